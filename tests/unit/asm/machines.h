// The machines the twins are compared on: every display type's screen
// painted with a pattern of the seed, its palette registers, DAC and the
// BIOS's CGA copies filled from the seed too, on a VGA or an EGA.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "pcxkit/display_types.h"
#include "tests/pcx/vesa_modes.h"

namespace asmcheck {

enum class Registers16 : uint8_t { Vga, Ega };  // an EGA's registers read FFh

void PaintScreen(const pcxkit::DisplayType& type, uint32_t seed, uint8_t page = 0, uint16_t lineBytes = 0);
// The adapter's palette registers, DAC, graphics and sequencer indexes and
// the BIOS's CGA copies, from the seed.
void FillAdapter(uint32_t seed, Registers16 registers = Registers16::Vga);
// A table type's screen.
void BuildScreen(int16_t type, uint32_t seed, Registers16 registers = Registers16::Vga);
// A VESA mode's screen (the mode in force, its block, its picture).
void BuildVesaScreen(const pcxtest::VesaMode& mode, uint32_t seed);

// The VESA modes of the cases: usable ones and each reason for refusing.
const std::vector<pcxtest::VesaMode>& VesaModes();

std::string TypeName(int16_t type);

}  // namespace asmcheck
