// The kit's names for its display types, by number.  Kept apart from the
// table the kit reads at run time, so that the resident kit carries no text
// it never shows.
#pragma once
#include "pcxkit/display_types.h"

namespace pcxkit {

inline constexpr const char* kDisplayTypeNames[kDisplayTypeCount] = {
    "CGA 320x200x4",        "CGA 640x200x2",        "EGA 320x200x16",      "EGA 640x200x16",
    "EGA 640x350x2",        "EGA 640x350x16",       "VGA 640x480x2",       "VGA 640x480x16",
    "VGA 320x200x256",      "Hercules 720x348x2",   "Tseng 800x600x16",    "Tseng 640x350x256",
    "Tseng 640x480x256",    "Tseng 800x600x256",    "Paradise 800x600x16", "Paradise 800x600x2",
    "Paradise 640x400x256", "Paradise 640x480x256", "Video7 800x600x16",   "Video7 640x400x256",
    "Video7 640x480x256",   "Video7 800x600x256",   "Tseng 640x400x256",   "Tseng 1024x768x256",
    "Paradise 1024x768x16",
};

}  // namespace pcxkit
