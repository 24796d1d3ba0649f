// The PCX kit's four operations.  Each returns 0 for success or a negative
// code.  A file name is a counted text: its length in the first byte, then
// that many characters (the kit makes its own zero-terminated copy).  The
// palette buffer is a near pointer: in KLIX's tiny model the buffer lies in
// the one segment that the kit shares with its caller.
#pragma once
#include <cstdint>

namespace pcxkit {

constexpr int16_t kKitDone = 0;
constexpr int16_t kCannotCreate = -1;  // also: a name too long for DOS
constexpr int16_t kWriteFailed = -2;   // the file holds what was written before
constexpr int16_t kEmptyWindow = -3;   // nothing of the window lies on the screen
constexpr int16_t kCannotOpen = -4;
constexpr int16_t kNotOurPicture = -5;  // not a PCX header of this display type
constexpr int16_t kBadDisplayType = -6;
constexpr int16_t kBadPage = -8;
constexpr int16_t kNoPalette = -9;

constexpr uint8_t kLongestName = 79;  // DOS paths are far shorter; the rest is refused

// Makes displayType (0 to 24, or 25 for the VESA mode in force, read from
// the VESA BIOS now) the type of the following KitGetPalette and
// KitSaveWindow calls.  Any other number, and 25 while no VESA mode the
// kit can read is in force, leaves no type chosen, so that they refuse
// rather than read the screen the wrong way.
extern "C" int16_t KitSetDisplay(int16_t displayType);

// Fills palette with the current screen's colours in the form the PCX file
// keeps them (see palette.h): the 48 bytes of the header's colour map.  The
// 256-colour types keep their 768 bytes in the VGA's DAC, which
// KitWritePalette copies into the file itself: nothing is written to the
// buffer for them, so a buffer of 48 bytes serves every type.  kNoPalette,
// and nothing written, for the Hercules type.
extern "C" int16_t KitGetPalette(uint8_t* palette);

// Writes the window (x1, y1) to (x2, y2) of the display page as a PCX
// picture, creating or truncating the file.  The window is clipped to the
// screen of the display type; one that misses it entirely, or a page the
// mode does not have, writes no file.
extern "C" int16_t KitSaveWindow(const uint8_t* countedName, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                 int16_t page);

// Puts the palette into a picture that KitSaveWindow wrote: the 48-byte
// colour map at offset 16 of the header, or for 256-colour types the byte
// 0Ch and the DAC's 768 palette bytes appended at the end.
extern "C" int16_t KitWritePalette(int16_t displayType, const uint8_t* countedName, const uint8_t* palette);

// The kit's line buffer holds nothing between its calls: a caller short of
// memory (a resident program) may lend it to KitGetPalette and
// KitWritePalette as the palette buffer, read after KitSaveWindow, which
// fills it with pieces of scan lines.
constexpr uint16_t kKitIdleBufferBytes = 48;
extern "C" uint8_t* KitIdleBuffer();

}  // namespace pcxkit
