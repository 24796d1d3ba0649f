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
// Display type 25 is no row of the table: the VESA BIOS mode in force, as
// its mode information describes it (see vesa.h).
constexpr int16_t kVesaDisplayType = 25;

// Type 2 is the one standard EGA mode that the other numbers leave out,
// 320 x 200 in 16 colours (BIOS mode 0Dh); it sits between the CGA and the
// 640-wide EGA types as the modes do.  Types 4, 6 and 15 keep one bit per pixel: mode 0Fh's intensity
// plane (plane 2) is not part of a two-colour picture.
inline constexpr DisplayType kDisplayTypes[kDisplayTypeCount] = {
    // mode  w    h   bpp pl memory                            chipset            palette                   pages pageBytes
    {0x04, 320, 200, 2, 1, VideoMemory::CgaInterleaved, Chipset::None, PaletteSource::CgaColors, 1, 0},        // 0 CGA 320x200x4
    {0x06, 640, 200, 1, 1, VideoMemory::CgaInterleaved, Chipset::None, PaletteSource::CgaColors, 1, 0},        // 1 CGA 640x200x2
    {0x0D, 320, 200, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 8, 0x2000},           // 2 EGA 320x200x16
    {0x0E, 640, 200, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 4, 0x4000},           // 3 EGA 640x200x16
    {0x0F, 640, 350, 1, 1, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 2, 0x8000},           // 4 EGA 640x350x2
    {0x10, 640, 350, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 2, 0x8000},           // 5 EGA 640x350x16
    {0x11, 640, 480, 1, 1, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 1, 0},                // 6 VGA 640x480x2
    {0x12, 640, 480, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 1, 0},                // 7 VGA 640x480x16
    {0x13, 320, 200, 8, 1, VideoMemory::Linear, Chipset::None, PaletteSource::Dac, 1, 0},                      // 8 VGA 320x200x256
    {0x00, 720, 348, 1, 1, VideoMemory::HerculesInterleaved, Chipset::None, PaletteSource::None, 2, 0},        // 9 Hercules 720x348x2
    {0x29, 800, 600, 1, 4, VideoMemory::Planar, Chipset::Tseng, PaletteSource::Attribute, 1, 0},               // 10 Tseng 800x600x16
    {0x2D, 640, 350, 8, 1, VideoMemory::Banked, Chipset::Tseng, PaletteSource::Dac, 1, 0},                     // 11 Tseng 640x350x256
    {0x2E, 640, 480, 8, 1, VideoMemory::Banked, Chipset::Tseng, PaletteSource::Dac, 1, 0},                     // 12 Tseng 640x480x256
    {0x30, 800, 600, 8, 1, VideoMemory::Banked, Chipset::Tseng, PaletteSource::Dac, 1, 0},                     // 13 Tseng 800x600x256
    {0x58, 800, 600, 1, 4, VideoMemory::Planar, Chipset::Paradise, PaletteSource::Attribute, 1, 0},            // 14 Paradise 800x600x16
    {0x59, 800, 600, 1, 1, VideoMemory::Planar, Chipset::Paradise, PaletteSource::Attribute, 1, 0},            // 15 Paradise 800x600x2
    {0x5E, 640, 400, 8, 1, VideoMemory::Banked, Chipset::Paradise, PaletteSource::Dac, 1, 0},                  // 16 Paradise 640x400x256
    {0x5F, 640, 480, 8, 1, VideoMemory::Banked, Chipset::Paradise, PaletteSource::Dac, 1, 0},                  // 17 Paradise 640x480x256
    {0x62, 800, 600, 1, 4, VideoMemory::Planar, Chipset::Video7, PaletteSource::Attribute, 1, 0},              // 18 Video7 800x600x16
    {0x66, 640, 400, 8, 1, VideoMemory::Banked, Chipset::Video7, PaletteSource::Dac, 1, 0},                    // 19 Video7 640x400x256
    {0x67, 640, 480, 8, 1, VideoMemory::Banked, Chipset::Video7, PaletteSource::Dac, 1, 0},                    // 20 Video7 640x480x256
    {0x69, 800, 600, 8, 1, VideoMemory::Banked, Chipset::Video7, PaletteSource::Dac, 1, 0},                    // 21 Video7 800x600x256
    {0x2F, 640, 400, 8, 1, VideoMemory::Banked, Chipset::Tseng, PaletteSource::Dac, 1, 0},                     // 22 Tseng 640x400x256
    {0x38, 1024, 768, 8, 1, VideoMemory::Banked, Chipset::Tseng, PaletteSource::Dac, 1, 0},                    // 23 Tseng 1024x768x256
    {0x5D, 1024, 768, 1, 4, VideoMemory::Planar, Chipset::Paradise, PaletteSource::Attribute, 1, 0},           // 24 Paradise 1024x768x16
};

// The widest screen the kit reads: 1280 pixels, 160 bytes a plane.
inline constexpr uint16_t kWidestScreen = 1280;

}  // namespace pcxkit
