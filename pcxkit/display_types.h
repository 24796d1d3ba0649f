// The kit's display types: for each one, where the screen's pixels lie in
// video memory and which PCX form the picture takes.  The numbers 0 to 25
// are the kit's interface; callers choose one with KitSetDisplay.
#pragma once
#include <cstdint>

namespace pcxkit {

// How a display type keeps its pixels.
enum class VideoMemory : uint8_t {
  CgaInterleaved,       // B800h: even rows from 0000h, odd rows from 2000h
  HerculesInterleaved,  // B000h (page 1 at B800h): row y in bank y % 4 of 2000h bytes
  Planar,               // A000h: one bit per pixel in each plane, read map at 3CEh index 4
  Linear,               // A000h: one byte per pixel, the whole screen in 64 KB
  Banked,               // A000h: one byte per pixel, 64 KB windows chosen by the chipset
  Direct,               // a VESA window: red, green and blue fields in 2, 3 or 4 bytes a pixel
  Unchained,            // A000h: one byte per pixel, pixel x in plane x % 4 at x / 4 (chain 4 off)
};

// The SVGA chipset whose extended modes a display type is, for its bank
// registers (Banked types) and nothing else.
// Vesa: a mode of a VESA BIOS, whose window is moved through int 10h 4F05h.
enum class Chipset : uint8_t { None, Tseng, Paradise, Video7, Vesa };

// Where the colours of the screen come from.
enum class PaletteSource : uint8_t {
  None,       // monochrome Hercules: black and white, nothing to read
  CgaColors,  // the BIOS's copy of the CGA colour select register (40:66)
  Attribute,  // attribute controller palette registers (through the DAC on a VGA)
  Dac,        // the 256 DAC registers
};

struct DisplayType {
  uint8_t biosMode;  // the mode that shows it (0 for Hercules, which has none)
  uint16_t width;
  uint16_t height;
  uint8_t bitsPerPixel;  // per plane, as the PCX header has it
  uint8_t planes;        // PCX colour planes: 4 for 16 colours, else 1
  VideoMemory memory;
  Chipset chipset;
  PaletteSource palette;
  uint8_t pages;         // display pages the adapter offers in this mode
  uint16_t pageBytes;    // distance between pages (per plane for Planar)
};

// Bytes from one scan line of the screen to the next (per plane) when they
// follow each other without a gap, as in every type of the table; a VESA
// mode may say otherwise (vesa.h).
constexpr uint16_t RowBytes(const DisplayType& type) {
  return type.memory == VideoMemory::Linear || type.memory == VideoMemory::Banked ? type.width
                                                                                  : static_cast<uint16_t>(type.width >> 3);
}

constexpr int16_t kDisplayTypeCount = 25;  // the table's types, 0 to 24
// Types 0 to 9 are the CGA's, EGA's, VGA's and Hercules' modes; from 10 on
// the table holds the SVGA chipsets' modes.
constexpr int16_t kStandardTypeCount = 10;
// Display type 25 is no row of the table: the VESA BIOS mode in force, as
// its mode information describes it (see vesa.h).
constexpr int16_t kVesaDisplayType = 25;

// The kit's display types, by number (display_types.cpp).  One copy in the
// program, which the DOS build's assembly reads too.
extern "C" const DisplayType kDisplayTypes[kDisplayTypeCount];

// The types the kit offers: the whole table, or the standard types alone
// once KeepChipsetTypes(false) has cut the chipsets' rows off (KLIX keeps
// them resident only where installation found a chipset).  Every lookup
// of a type, or of a mode's row (capture_modes.h), stops here.
extern "C" uint8_t kitTypeCount;
inline void KeepChipsetTypes(bool kept) {
  kitTypeCount = static_cast<uint8_t>(kept ? kDisplayTypeCount : kStandardTypeCount);
}

// The widest screen the kit reads: 1280 pixels, 160 bytes a plane.
inline constexpr uint16_t kWidestScreen = 1280;

}  // namespace pcxkit
