// The case groups of each part of the resident assembly, one file each.
#pragma once
#include <vector>

#include "tests/unit/asm/twin.h"

namespace asmcheck {

std::vector<CaseGroup> KitGroups();                 // kit_cases.cpp: palette.S, palette_registers.S, the kit
std::vector<CaseGroup> RleGroups();                 // rle_cases.cpp
std::vector<CaseGroup> HeaderGroups();              // header_cases.cpp
std::vector<CaseGroup> GraphicsControllerGroups();  // graphics_controller_cases.cpp
std::vector<CaseGroup> ReaderGroups();              // reader_cases.cpp
std::vector<CaseGroup> VesaGroups();                // vesa_cases.cpp
std::vector<CaseGroup> TextGroups();                // text_cases.cpp: text_draw.S, text_font.S
std::vector<CaseGroup> StepGroups();                // step_cases.cpp: klix/resident/pc, the capture's steps
std::vector<CaseGroup> CaptureGroups();             // capture_cases.cpp: klix/resident/pc

}  // namespace asmcheck
