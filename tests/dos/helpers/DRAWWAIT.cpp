// DRAWWAIT MODE [P] [T] [X [R] [G]]: draws the test pattern of
// test_pattern.h in BIOS video mode MODE, or in VESA mode MODE from 100h on
// (P: with the known palette in the DAC; modes 0 to 3 are only set; X: MODE
// is a text mode, filled with the text pattern, R with the 8 x 8 font, G on
// page 1), writes READY.TXT
// and waits for a key while KLIX captures the screen.  It waits in the
// BIOS (16h/00h, which KLIX turns into idle calls) or, with T, in a loop
// that reads the BIOS keyboard buffer and tick count straight from memory,
// so that only KLIX's timer handler can pop up.  A pop-up inside the timer
// interrupt freezes the loop for as long as it runs, so the longest step of
// the tick count between two of its reads is the capture's time.  Then back
// to text mode; that longest step (0 without T) goes to standard output.
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/test_pattern.h"

namespace {

constexpr uint16_t kBufferHead = 0x1A;  // 40:1A, 40:1C: equal when no key waits
constexpr uint16_t kBufferTail = 0x1C;
constexpr uint16_t kTickLow = 0x6C;     // 40:6C, read as one word: no torn reads

// The tick count is read after every look at the keyboard buffer, so a
// pop-up that a key ends is still measured.
uint16_t LongestTickStep() {
  uint16_t last = farmem::PeekWord(0x40, kTickLow);
  uint16_t longest = 0;
  bool keyWaiting;
  do {
    keyWaiting = farmem::PeekWord(0x40, kBufferHead) != farmem::PeekWord(0x40, kBufferTail);
    uint16_t now = farmem::PeekWord(0x40, kTickLow);
    if (static_cast<uint16_t>(now - last) > longest) longest = static_cast<uint16_t>(now - last);
    last = now;
  } while (!keyWaiting);
  return longest;
}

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
  } else if (!testpattern::DrawScreen(*row, request.loadDac)) {
    dos::Terminate(3);
  }
  int16_t ready = dos::Create("READY.TXT");
  if (ready >= 0) dos::Close(static_cast<uint16_t>(ready));

  uint16_t longest = request.poll ? LongestTickStep() : 0;
  testkeys::WaitKey();
  testpattern::LeaveGraphics(static_cast<uint8_t>(request.mode == 8 ? 8 : 3));
  stream::Print(stream::StandardOutput(), "%u\r\n", static_cast<unsigned>(longest));
  ExitProgram(0);
}
