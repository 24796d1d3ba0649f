// The EGA/VGA and SVGA registers the kit reads the screen and its colours
// through.  On an EGA every one of them is write-only: a read returns what
// the bus floats to (FFh), which is how the kit tells the two apart.
#pragma once
#include <cstdint>

namespace pcxkit::vga {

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

// Attribute controller indexes.
constexpr uint8_t kModeControl = 0x10;   // bit 7: DAC bits 4-5 from the colour select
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

// Video Seven sequencer extensions.
constexpr uint8_t kVideo7Extensions = 0x06;  // write EAh enables, AEh disables; bit 0 reads the state
constexpr uint8_t kVideo7Enable = 0xEA;
constexpr uint8_t kVideo7Disable = 0xAE;
constexpr uint8_t kVideo7BankHigh = 0xF6;    // bits 0-1 write, bits 2-3 read: bank bits 2-3
constexpr uint8_t kVideo7PageSelect = 0xF9;  // bit 0: bank bit 0
constexpr uint8_t kMiscPageBit = 0x20;       // misc output bit 5: bank bit 1

constexpr uint16_t kGraphicsSegment = 0xA000;
constexpr uint16_t kCgaSegment = 0xB800;
constexpr uint16_t kHerculesSegment = 0xB000;

}  // namespace pcxkit::vga
