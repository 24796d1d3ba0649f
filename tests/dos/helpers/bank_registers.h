// The bank registers a drawing program leaves, which a capture must give
// back: DRAWWAIT K sets them before it waits and reads them after the key.
// The values are none a capture ends on by itself: the ET4000 reading bank 2
// and writing bank 1; the Paradise PR0A at 30h, PR0 to PR4 locked again
// (PR5 0) and the graphics index at 06h; a VESA mode's window A at unit 1.
#pragma once
#include <cstdint>

#include "platform/ports.h"
#include "platform/vbe.h"
#include "platform/vga_ports.h"

namespace bankregs {

using vga::kGraphicsData;
using vga::kGraphicsIndex;
using vga::kParadiseBankA;
using vga::kParadiseLock;
using vga::kParadiseUnlocked;
using vga::kTsengSegment;

constexpr uint8_t kTsengLeft = 0x21;
constexpr uint8_t kParadiseBankLeft = 0x30;
constexpr uint8_t kGraphicsIndexLeft = 0x06;
constexpr uint16_t kVesaPositionLeft = 1;

enum class Chip : uint8_t { None, Tseng, Paradise, Vesa };

// The modes of test_pattern.h's SelectWriteBank, and VESA's from 100h on.
inline Chip ChipOf(uint16_t mode) {
  if (mode >= 0x100) return Chip::Vesa;
  if ((mode >= 0x2D && mode <= 0x30) || mode == 0x38) return Chip::Tseng;
  if (mode >= 0x5D && mode <= 0x5F) return Chip::Paradise;
  return Chip::None;
}

inline void WriteGraphics(uint8_t index, uint8_t value) {
  ports::Out(kGraphicsIndex, index);
  ports::Out(kGraphicsData, value);
}

inline uint8_t ReadGraphics(uint8_t index) {
  ports::Out(kGraphicsIndex, index);
  return ports::In(kGraphicsData);
}

// int 10h 4F05h on window A: BH 0 sets, 1 gets.
inline uint16_t VesaWindowA(uint16_t bx, uint16_t position) {
  uint16_t ax = vbe::kWindowControl;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+d"(position) : "b"(bx) : "cx", "cc");
  return position;
}

inline void Leave(uint16_t mode) {
  switch (ChipOf(mode)) {
    case Chip::Tseng:
      ports::Out(kTsengSegment, kTsengLeft);
      break;
    case Chip::Paradise:
      WriteGraphics(kParadiseLock, kParadiseUnlocked);
      WriteGraphics(kParadiseBankA, kParadiseBankLeft);
      WriteGraphics(kParadiseLock, 0);
      ports::Out(kGraphicsIndex, kGraphicsIndexLeft);
      break;
    case Chip::Vesa:
      VesaWindowA(vbe::kSetWindow << 8, kVesaPositionLeft);
      break;
    case Chip::None:
      break;
  }
}

// What the registers hold now, up to three values, unused ones 0: the
// ET4000's segment select; the Paradise's graphics index, PR5 and PR0A
// (read last, as reading it needs PR5 open); the VESA window's position.
struct Seen {
  uint16_t values[3];
};

inline Seen Read(uint16_t mode) {
  Seen seen{{0, 0, 0}};
  switch (ChipOf(mode)) {
    case Chip::Tseng:
      seen.values[0] = ports::In(kTsengSegment);
      break;
    case Chip::Paradise:
      seen.values[0] = ports::In(kGraphicsIndex);
      seen.values[1] = ReadGraphics(kParadiseLock);
      WriteGraphics(kParadiseLock, kParadiseUnlocked);
      seen.values[2] = ReadGraphics(kParadiseBankA);
      break;
    case Chip::Vesa:
      seen.values[0] = VesaWindowA(vbe::kGetWindow << 8, 0);
      break;
    case Chip::None:
      break;
  }
  return seen;
}

}  // namespace bankregs
