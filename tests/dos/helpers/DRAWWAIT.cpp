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
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/test_pattern.h"

namespace {

constexpr uint16_t kBufferHead = 0x1A;  // 40:1A, 40:1C: equal when no key waits
constexpr uint16_t kBufferTail = 0x1C;
constexpr uint16_t kTickLow = 0x6C;     // 40:6C, read as one word: no torn reads
constexpr uint16_t kTimer0 = 0x40;
constexpr uint8_t kLatchTimer0 = 0x00;
constexpr uint8_t kTimer0RateGenerator = 0x34;  // mode 2: counts down by one, 65536 to 1
constexpr uint8_t kTimer0SquareWave = 0x36;     // mode 3, the BIOS's
constexpr uint8_t kReadRequests = 0x0A;         // OCW3: the PIC's request register next
constexpr uint8_t kSpeakerBits = 0x03;
constexpr uint8_t kDacLoadedFrom = 0x80;
constexpr uint8_t kDacColor[3] = {0x3F, 0x00, 0x2A};

void SetTimer0(uint8_t mode) {
  ports::Out(ports::kTimerMode, mode);
  ports::Out(kTimer0, 0);  // 65536: the BIOS's 18.2 ticks a second
  ports::Out(kTimer0, 0);
}

// Timer 0 clocks (1.193182 MHz) since midnight, in 32 bits.  A counter that
// has just wrapped while interrupts are off has a tick waiting at the PIC
// that the count does not hold yet.
uint32_t Now() {
  cpu::DisableInterrupts();
  ports::Out(ports::kTimerMode, kLatchTimer0);
  uint16_t counter = ports::In(kTimer0);
  counter = static_cast<uint16_t>(counter | ports::In(kTimer0) << 8);
  uint32_t ticks = farmem::PeekWord(0x40, kTickLow);
  ports::Out(ports::kPicCommand, kReadRequests);
  bool tickWaiting = ports::In(ports::kPicCommand) & 1;
  cpu::EnableInterrupts();
  uint32_t inTick = static_cast<uint16_t>(-counter);  // 0 stands for 65536
  if (tickWaiting && inTick < 0x8000) ++ticks;
  return ticks << 16 | inTick;
}

// 0.838 microseconds a clock, in 32 bits up to about 4 s.
uint32_t Microseconds(uint32_t clocks) { return clocks < 5000000 ? clocks * 838 / 1000 : clocks / 1193 * 1000; }

struct Watch {
  uint32_t longestStep;
  uint32_t speakerOn;
};

// The clock is read after every look at the keyboard buffer, so a pop-up
// that a key ends is still measured; the speaker counts for the steps it
// was on at both ends of, which leaves out the pop-up that turned it on.
Watch WatchTheClock() {
  SetTimer0(kTimer0RateGenerator);
  uint32_t last = Now();
  Watch watch{0, 0};
  bool keyWaiting, speaker = false;
  do {
    keyWaiting = farmem::PeekWord(0x40, kBufferHead) != farmem::PeekWord(0x40, kBufferTail);
    bool wasOn = speaker;
    speaker = (ports::In(ports::kSystemControl) & kSpeakerBits) == kSpeakerBits;
    uint32_t now = Now();
    uint32_t step = now - last;
    if (step < 0x80000000u && step > watch.longestStep) watch.longestStep = step;  // not across midnight
    if (wasOn && speaker) watch.speakerOn += step;
    last = now;
  } while (!keyWaiting || speaker);  // the key may come while the tones still sound
  SetTimer0(kTimer0SquareWave);
  return Watch{Microseconds(watch.longestStep), Microseconds(watch.speakerOn)};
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
  } else if (!testpattern::DrawScreen(*row, request)) {
    dos::Terminate(3);
  }
  if (request.banks) bankregs::Leave(request.mode);
  note::Report("READY.TXT", "");

  if (request.dacWrite) ports::Out(vga::kDacWriteIndex, kDacLoadedFrom);
  Watch watch = request.poll ? WatchTheClock() : Watch{0, 0};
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
