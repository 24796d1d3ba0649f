// The CGA, Hercules, EGA/VGA and SVGA registers and video memory the PCX
// kit reads the screen and its colours through, and the simulated PC's
// adapter answers at.  On an EGA every register is write-only: a read
// returns what the bus floats to (FFh), which is how the kit tells the two
// apart.  The DOS build's assembly reads them through the generated
// asm_offsets.h.
#pragma once
#include <cstdint>

namespace vga {

constexpr uint16_t kAttribute = 0x3C0;       // index and data writes (flip-flop)
constexpr uint16_t kAttributeRead = 0x3C1;   // data reads (VGA only)
constexpr uint16_t kMiscOutputWrite = 0x3C2;
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;   // reads back the write index
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kMiscOutputRead = 0x3CC;
constexpr uint16_t kTsengSegment = 0x3CD;    // ET4000: bits 0-3 write bank, 4-7 read bank
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint16_t kGraphicsData = 0x3CF;
constexpr uint16_t kStatusFromCrtc = 6;      // input status 1 = CRTC base (40:63) + 6
constexpr uint16_t kMonoCrtc = 0x3B4;        // CRT controller index of the monochrome adapters
constexpr uint16_t kColorCrtc = 0x3D4;       // and of the colour ones; the data port follows

// Sequencer indexes.
constexpr uint8_t kClockingMode = 0x01;   // bit 0 set: cells 8 dots wide, else 9; bits 2 and 4 shift loads
constexpr uint8_t kEightDots = 0x01;
constexpr uint8_t kMapMask = 0x02;        // the planes a write reaches
constexpr uint8_t kCharacterMaps = 0x03;  // the fonts of attribute bit 3, in plane 2
constexpr uint8_t kMemoryMode = 0x04;     // bit 2: odd/even off; bit 3 chain 4

// Attribute controller indexes.
constexpr uint8_t kModeControl = 0x10;   // bit 0 graphics, 3 blink, 6 eight-bit pixels, 7: DAC bits 4-5 from the colour select
constexpr uint8_t kLineGraphics = 0x04;  // mode control: a 9-dot cell's ninth column repeats C0h-DFh's eighth
constexpr uint8_t kBlinkEnable = 0x08;   // mode control: attribute bit 7 blinks
constexpr uint8_t kColorPlaneEnable = 0x12;
constexpr uint8_t kPixelPanning = 0x13;
constexpr uint8_t kColorSelect = 0x14;
constexpr uint8_t kPaletteSource = 0x20;  // set: the display uses the palette again

// Graphics controller indexes.
constexpr uint8_t kReadMapSelect = 0x04;
constexpr uint8_t kGraphicsMode = 0x05;   // bit 3: read mode 1 (colour compare)
constexpr uint8_t kReadModeCompare = 0x08;
constexpr uint8_t kMiscellaneous = 0x06;  // bit 0 graphics, bits 2-3 memory map
constexpr uint8_t kParadiseBankA = 0x09;  // PR0A: bank in 4 KB units
constexpr uint8_t kParadiseLock = 0x0F;   // PR5: 05h unlocks PR0 to PR4
constexpr uint8_t kParadiseUnlocked = 0x05;

// CRT controller indexes, at the base the BIOS data area names (40:63).
constexpr uint8_t kHorizontalDisplayEnd = 0x01;
constexpr uint8_t kOverflow = 0x07;      // bit 1 VDE bit 8, 4 line compare bit 8, 6 VDE bit 9
constexpr uint8_t kMaxScanLine = 0x09;   // bits 0-4 scan lines a row less one, 6 line compare bit 9, 7 doubling
constexpr uint8_t kStartHigh = 0x0C;
constexpr uint8_t kStartLow = 0x0D;
constexpr uint8_t kVerticalDisplayEnd = 0x12;
constexpr uint8_t kOffset = 0x13;        // the line step in words (byte mode)
constexpr uint8_t kUnderline = 0x14;     // bit 5 count by 4, bit 6 doubleword addresses
constexpr uint8_t kCrtcMode = 0x17;      // bits 0-1 no CGA/Hercules rows, 2 and 3 halved counts, 6 byte addresses
constexpr uint8_t kLineCompare = 0x18;

// The bits of those registers that tell whether a screen is plain lines
// of pixels (the kit's shown screen, pcxkit/shown_screen.h).
constexpr uint8_t kAttributeGraphics = 0x01;        // mode control
constexpr uint8_t kAttributeEightBitPixels = 0x40;  // mode control: 256 colours, two dots a pixel
constexpr uint8_t kAllPlanes = 0x0F;                // colour plane enable
// Clocking mode: eight-dot characters, no shift loads every 2nd or 4th
// clock (bit 3, the halved dot clock of 320-wide modes, only doubles each
// pixel).
constexpr uint8_t kClockingChecked = 0x15;
constexpr uint8_t kEightDotClocks = 0x01;
constexpr uint8_t kChain4 = 0x08;                   // memory mode
// Graphics mode register: bit 4 odd/even reads, bit 5 CGA-style shifts,
// bit 6 the 256-colour shift.
constexpr uint8_t kOddEvenShifts = 0x30;
constexpr uint8_t kColorShift = 0x40;
// Miscellaneous register: graphics, no odd/even chaining, memory at A000h.
constexpr uint8_t kMiscChecked = 0x0B;
constexpr uint8_t kMiscGraphicsAtA000 = 0x01;
// CRTC mode control: rows of CGA and Hercules style off (bits 0-1 set), no
// halved counts (bits 2-3 clear); bit 6 byte addresses.
constexpr uint8_t kCrtcModeChecked = 0x0F;
constexpr uint8_t kPlainRows = 0x03;
constexpr uint8_t kByteAddresses = 0x40;
constexpr uint8_t kCountByFour = 0x20;              // underline location
constexpr uint8_t kDoublewordAddresses = 0x40;      // underline location
constexpr uint8_t kDoubleScan = 0x80;               // maximum scan line
constexpr uint8_t kRowScanLines = 0x1F;             // maximum scan line
constexpr uint8_t kLineCompareBit9 = 0x40;          // maximum scan line
constexpr uint8_t kDisplayEndBit8 = 0x02;           // overflow
constexpr uint8_t kDisplayEndBit9 = 0x40;           // overflow
constexpr uint8_t kLineCompareBit8 = 0x10;          // overflow

// Video Seven sequencer extensions.
constexpr uint8_t kVideo7Extensions = 0x06;  // write EAh enables, AEh disables; bit 0 reads the state
constexpr uint8_t kVideo7Enable = 0xEA;
constexpr uint8_t kVideo7Disable = 0xAE;
constexpr uint8_t kVideo7BankHigh = 0xF6;    // bits 0-1 write, bits 2-3 read: bank bits 2-3
constexpr uint8_t kVideo7PageSelect = 0xF9;  // bit 0: bank bit 0
constexpr uint8_t kMiscPageBit = 0x20;       // misc output bit 5: bank bit 1

constexpr uint16_t kGraphicsSegment = 0xA000;
constexpr uint16_t kCgaSegment = 0xB800;       // also the Hercules card's page 1
constexpr uint16_t kHerculesSegment = 0xB000;
// The CGA keeps even rows from 0000h and odd rows from 2000h; the Hercules
// card row y in bank y % 4 of 2000h bytes.
constexpr uint16_t kInterleaveBank = 0x2000;
constexpr uint16_t kCgaRowBytes = 80;
constexpr uint16_t kHerculesRowBytes = 90;

// The CGA's write-only mode select and colour select registers, whose
// copies the BIOS keeps at 40:65 and 40:66.
constexpr uint16_t kCgaModeSelectPort = 0x3D8;
constexpr uint8_t kCgaBlink = 0x20;       // mode select: attribute bit 7 blinks
constexpr uint8_t kCgaBurstOff = 0x04;    // mode select: colour burst off (BIOS mode 5)
constexpr uint8_t kCgaColor = 0x0F;       // colour select: the background (640 x 200: foreground)
constexpr uint8_t kCgaBright = 0x10;      // colour select: the bright colours of the set
constexpr uint8_t kCgaPaletteOne = 0x20;  // colour select: cyan, magenta, white instead of green, red, brown

}  // namespace vga
