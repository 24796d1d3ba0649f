#include "pcxkit/display_types.h"

namespace pcxkit {

uint8_t kitTypeCount = kDisplayTypeCount;

// Type 2 is the one standard EGA mode that the other numbers leave out,
// 320 x 200 in 16 colours (BIOS mode 0Dh); it sits between the CGA and the
// 640-wide EGA types as the modes do.  Types 6 and 15 keep one bit per
// pixel.  Type 4, mode 0Fh, shows planes 0 and 2 through the palette
// registers (black, grey, white and blinking levels on a VGA): it is saved
// with four planes, the ones the colour plane enable leaves out as zeros,
// and the 16 colours the palette registers give.  The chipsets' rows,
// from kStandardTypeCount on, lie last: in KLIX the table ends the part
// that always stays resident, and those rows begin the part that stays
// only with a chipset (klix/klix.ld).
const DisplayType kDisplayTypes[kDisplayTypeCount] = {
    // mode  w    h   bpp pl memory                            chipset            palette                   pages pageBytes
    {0x04, 320, 200, 2, 1, VideoMemory::CgaInterleaved, Chipset::None, PaletteSource::CgaColors, 1, 0},        // 0 CGA 320x200x4
    {0x06, 640, 200, 1, 1, VideoMemory::CgaInterleaved, Chipset::None, PaletteSource::CgaColors, 1, 0},        // 1 CGA 640x200x2
    {0x0D, 320, 200, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 8, 0x2000},           // 2 EGA 320x200x16
    {0x0E, 640, 200, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 4, 0x4000},           // 3 EGA 640x200x16
    {0x0F, 640, 350, 1, 4, VideoMemory::Planar, Chipset::None, PaletteSource::Attribute, 2, 0x8000},           // 4 EGA 640x350x2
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

// klix/klix.ld cuts the table after the standard types.
static_assert(kStandardTypeCount * sizeof(DisplayType) == 10 * 14);

}  // namespace pcxkit
