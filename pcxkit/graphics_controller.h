// The EGA/VGA graphics controller as the kit uses it: choosing the plane
// that reads at A000h return (read map select, index 4) in read mode 0,
// and giving the interrupted program its registers back afterwards.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pcxkit {

// True on a VGA or SVGA, whose graphics controller index reads back; an
// EGA's registers are write-only.  A VGA keeps the index it had.
extern "C" bool GraphicsRegistersReadBack();

extern "C" uint8_t ReadGraphics(uint8_t index);
extern "C" void WriteGraphics(uint8_t index, uint8_t value);

// An attribute controller register from index 10h up (VGA only), through
// input status 1 at `status`: its index goes out with the palette address
// source bit set, so the screen stays on.
extern "C" uint8_t ReadAttributeControl(uint16_t status, uint8_t index);

struct PlaneReadState {
  bool readsBack;
  uint8_t index;
  uint8_t readMap;
  uint8_t mode;
};

// On a VGA the index, the read map and the mode register are saved and read
// mode 0 is chosen.  On an EGA nothing can be saved: the read map goes back
// to 0, as the BIOS leaves it, and the mode register (whose write mode the
// program may rely on) is not touched, so the BIOS's read mode 0 is assumed.
extern "C" void BeginPlaneReads(PlaneReadState& state);
extern "C" void SelectPlane(uint8_t plane);
extern "C" void EndPlaneReads(const PlaneReadState& state);

}  // namespace pcxkit
