// The graphics controller routines.  The DOS build has them in assembly
// (pcxkit/pc/graphics_controller.S): they are resident, and compiled 16-bit
// code is mostly operand-size prefixes.  This is their meaning, for the host
// build and the unit tests.
#include "pcxkit/graphics_controller.h"

#include "platform/vga_ports.h"
#include "platform/ports.h"

namespace pcxkit {

bool GraphicsRegistersReadBack() {
  uint8_t saved = ports::In(vga::kGraphicsIndex);
  ports::Out(vga::kGraphicsIndex, vga::kReadMapSelect);
  bool readsBack = (ports::In(vga::kGraphicsIndex) & 0x0F) == vga::kReadMapSelect;
  if (readsBack) ports::Out(vga::kGraphicsIndex, saved);
  return readsBack;
}

uint8_t ReadGraphics(uint8_t index) {
  ports::Out(vga::kGraphicsIndex, index);
  return ports::In(vga::kGraphicsData);
}

void WriteGraphics(uint8_t index, uint8_t value) {
  ports::Out(vga::kGraphicsIndex, index);
  ports::Out(vga::kGraphicsData, value);
}

uint8_t ReadAttributeControl(uint16_t status, uint8_t index) {
  ports::In(status);  // the flip-flop back to "index"
  ports::Out(vga::kAttribute, static_cast<uint8_t>(index | vga::kPaletteSource));
  uint8_t value = ports::In(vga::kAttributeRead);
  ports::In(status);
  return value;
}

void BeginPlaneReads(PlaneReadState& state) {
  state.index = ports::In(vga::kGraphicsIndex);
  state.readsBack = GraphicsRegistersReadBack();
  state.readMap = 0;
  if (!state.readsBack) return;
  state.readMap = ReadGraphics(vga::kReadMapSelect);
  state.mode = ReadGraphics(vga::kGraphicsMode);
  WriteGraphics(vga::kGraphicsMode, static_cast<uint8_t>(state.mode & ~vga::kReadModeCompare));
}

void SelectPlane(uint8_t plane) { WriteGraphics(vga::kReadMapSelect, plane); }

void EndPlaneReads(const PlaneReadState& state) {
  if (state.readsBack) WriteGraphics(vga::kGraphicsMode, state.mode);
  WriteGraphics(vga::kReadMapSelect, static_cast<uint8_t>(state.readMap & 3));
  if (state.readsBack) ports::Out(vga::kGraphicsIndex, state.index);
}

}  // namespace pcxkit
