// The known pictures of the capture tests, one definition for every side
// that draws or expects them: the DOS helpers that draw them on DOSBox's and
// QEMU's adapters (tests/dos/helpers/test_pattern.h), the host build's kit
// tests, benchmarks and sample pictures, and the Python checks, which ask
// build/host/pattern_shot for them.
#pragma once
#include <cstdint>

namespace testpattern {

// Colour of pixel (x, y) on a screen of `colors` colours (2, 4, 16 or 256):
// solid bands two rows high (runs of the whole line), a run of y % 70
// pixels from the left edge (runs of every length, of a colour from C0h
// up in the 256-colour modes, which the encoder must write as runs), and
// busy stretches of every colour between.
constexpr uint8_t PatternColor(uint32_t x, uint32_t y, uint32_t colors) {
  if ((y & 15) < 2) return static_cast<uint8_t>((y >> 4) & (colors - 1));
  if (x < y % 70) return static_cast<uint8_t>((colors - 1) & 0xC5);
  return static_cast<uint8_t>(((x >> 2) + (y >> 1) * 3 + ((x * y) >> 7)) & (colors - 1));
}

// The known palette: part (0 red, 1 green, 2 blue) of DAC register i, 6 bits.
constexpr uint8_t DacPart(uint32_t i, uint32_t part) {
  return static_cast<uint8_t>(part == 0 ? i * 5 % 64 : part == 1 ? i * 11 % 64 : 63 - i % 64);
}

// The text pattern: every cell of the screen its own character and attribute.
constexpr uint8_t TextChar(uint32_t row, uint32_t column) { return static_cast<uint8_t>(33 + (row * 7 + column) % 90); }
constexpr uint8_t TextAttr(uint32_t row, uint32_t column) { return static_cast<uint8_t>(1 + (row * 3 + column * 5) % 127); }

// Direct colour: field f (0 red, 1 green, 2 blue) of pixel (x, y) in its
// `size` bits, every value in every field; runs of 16 pixels keep a 1280 x
// 1024 picture small enough for a floppy.
constexpr uint32_t DirectField(uint32_t x, uint32_t y, uint32_t f, uint32_t size) {
  uint32_t run = x >> 4;
  return (run * (f + 1) + (y >> f) * 3 + (f == 1 ? run * (y >> 4) : 0)) & ((1u << size) - 1);
}

// The text screen in a font of the tests' own (KLIX /P): glyph line `line`
// of each character, and every character and attribute on the screen.
// Characters B0h-BFh keep their eighth column clear: VGAs differ on whether
// their ninth column repeats it (C0h-DFh) or not.
constexpr uint8_t OwnGlyph(uint32_t character, uint32_t line) {
  uint8_t glyph = static_cast<uint8_t>((character * 13 + line * 71) ^ (line << 4) ^ (character >> 2));
  return character >= 0xB0 && character <= 0xBF ? static_cast<uint8_t>(glyph & 0xFE) : glyph;
}
constexpr uint8_t OwnChar(uint32_t row, uint32_t column) { return static_cast<uint8_t>(row * 80 + column); }
constexpr uint8_t OwnAttr(uint32_t row, uint32_t column) { return static_cast<uint8_t>(row * 7 + column * 3 + (column >> 4)); }

// The inner window the capture tests save besides the whole screen: from an
// x that is no multiple of 8, so that the bits of a bit-packed line are
// shifted into place, to 6 pixels before the right edge and down to row 150
// (every mode has 200 rows or more).
constexpr int16_t kWindowLeft = 3, kWindowTop = 5, kWindowRightInset = 6, kWindowBottom = 150;
// The same window from x = 8, a byte's first pixel in every mode: its whole
// bytes are read where they lie, and only the last byte's pixels and the
// line's padding go the other way.
constexpr int16_t kAlignedWindowLeft = 8;

}  // namespace testpattern
