// DRAWWAIT MODE [P] [S] [T] [L] [K] [X [R] [G]]: draws the test pattern of
// test_pattern.h in BIOS video mode MODE, or in VESA mode MODE from 100h on
// (P: with the known palette in the DAC; S: in modes 04h and 05h with the
// other CGA colours of test_pattern.h; modes 0 to 3 are only set; X: MODE
// is a text mode, filled with the text pattern, R with the 8 x 8 font, G on
// page 1), writes and signals READY.TXT
// and waits for a key while KLIX captures the screen.  It waits in the
// BIOS (16h/00h, which KLIX turns into idle calls) or, with T, in a loop
// that reads the BIOS keyboard buffer and the clock straight from the
// machine, so that only KLIX's timer handler can pop up.  A pop-up inside
// the timer interrupt freezes the loop for as long as it runs, so the
// longest step of the clock between two of its turns is the time the
// capture held the program.  The clock is the tick count with timer 0's
// counter below it, to the microsecond.  The loop also watches the speaker
// (port 61h), which KLIX's tones drive after the pop-up.  Then back to text
// mode; the longest step and the time the loop saw the speaker on, both in
// microseconds (0 0 without T), go to standard output.  With L it is a
// program loading the DAC from register 80h on, which the capture
// interrupts with the write index set: after the key it writes one colour,
// 3Fh 00h 2Ah, and reads DAC register 80h back, whose three parts follow on
// a second line.  With K the chipset's bank registers are left as
// bank_registers.h says before READY.TXT, and what they hold after the key
// is a further line of three numbers.
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "platform/vga_ports.h"
#include "tests/dos/helpers/bank_registers.h"
#include "tests/dos/helpers/hold_clock.h"
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/test_pattern.h"

namespace {

constexpr uint8_t kDacLoadedFrom = 0x80;
constexpr uint8_t kDacColor[3] = {0x3F, 0x00, 0x2A};

}  // namespace

void ProgramMain() {
  stream::Init();
  testpattern::Request request = testpattern::ReadRequest();
  const pcxkit::CaptureMode* row =
      request.mode < 0x100 ? pcxkit::FindCaptureMode(static_cast<uint8_t>(request.mode)) : nullptr;
  // 3: the adapter has no such mode.
  if (request.text) {
    if (!testpattern::FillTextScreen(request)) dos::Terminate(3);
  } else if (request.mode < 4) {
    testpattern::SetMode(static_cast<uint8_t>(request.mode));
  } else if (request.mode >= 0x100) {
    if (!testpattern::DrawVesa(request.mode, request.loadDac)) dos::Terminate(3);
  } else if (!row) {
    dos::Terminate(2);
  } else if (!testpattern::DrawScreen(*row, request)) {
    dos::Terminate(3);
  }
  if (request.banks) bankregs::Leave(request.mode);
  note::Report("READY.TXT", "");

  if (request.dacWrite) ports::Out(vga::kDacWriteIndex, kDacLoadedFrom);
  holdclock::Watch watch = request.poll ? holdclock::WatchTheClock() : holdclock::Watch{0, 0};
  testkeys::WaitKey();
  bankregs::Seen banks = request.banks ? bankregs::Read(request.mode) : bankregs::Seen{};
  uint8_t loaded[3] = {0, 0, 0};
  if (request.dacWrite) {
    for (uint8_t part : kDacColor) ports::Out(vga::kDacData, part);
    ports::Out(vga::kDacReadIndex, kDacLoadedFrom);
    for (uint8_t& part : loaded) part = ports::In(vga::kDacData);
  }
  testpattern::LeaveGraphics(static_cast<uint8_t>(request.mode == 8 ? 8 : 3));
  stream::Print(stream::StandardOutput(), "%u %u\r\n", static_cast<unsigned>(watch.longestStep),
                static_cast<unsigned>(watch.speakerOn));
  if (request.dacWrite)
    stream::Print(stream::StandardOutput(), "%u %u %u\r\n", static_cast<unsigned>(loaded[0]),
                  static_cast<unsigned>(loaded[1]), static_cast<unsigned>(loaded[2]));
  if (request.banks)
    stream::Print(stream::StandardOutput(), "%u %u %u\r\n", static_cast<unsigned>(banks.values[0]),
                  static_cast<unsigned>(banks.values[1]), static_cast<unsigned>(banks.values[2]));
  ExitProgram(0);
}
