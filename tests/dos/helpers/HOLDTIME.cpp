// HOLDTIME MODE [P] [X]: the benchmark of a capture's hold.  Draws the
// test pattern of test_pattern.h in BIOS video mode MODE, or VESA mode MODE
// from 100h on (P: with the known palette; X: MODE is a text mode, filled
// with the text pattern), signals READY.TXT and polls the clock
// (hold_clock.h) until a key comes, so that only a pop-up inside the timer
// interrupt can stop it: the longest step is how long the capture held
// the program.  Then, on the same screen, it times the two bounds of such
// a capture by its own code: the limit, every plane of every line read out
// of video memory and written to a file in 32 KB writes; and the floor,
// the same with each plane's line run-length encoded as PCX has it by a
// tight encoder.  A text screen's limit is its 4000 bytes written in one
// go, and it has no floor.  Standard output gets one line: the hold, the
// limit, the floor and the time the loop saw the speaker on, all in
// microseconds.  Planar screens are read a plane at a time through the
// graphics controller's read map; banked ones move the window through the
// VESA BIOS (4F05h), so a chipset's own modes above 64 KB are not timed.
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "tests/dos/helpers/hold_clock.h"
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/test_pattern.h"

namespace {

constexpr uint16_t kWriteBytes = 0x8000;
constexpr uint16_t kHeaderBytes = 128;  // a PCX header's size, written first
constexpr uint16_t kTextBytes = 4000;
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint16_t kGraphicsData = 0x3CF;
constexpr uint8_t kReadMapSelect = 0x04;
constexpr uint8_t kLongestRun = 63;

uint8_t output[kWriteBytes];
uint8_t line[2048];

struct Geometry {
  uint16_t segment;
  uint16_t lineBytes;  // of one plane
  uint16_t height;
  uint8_t planes;
  bool vesa;
  uint16_t banksPerWindow;  // VESA: window positions a 64 KB bank
};

uint16_t Int10(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, void* di) {
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
               : "D"(di)
               : "cc", "memory");
  return ax;
}

bool Describe(const testpattern::Request& request, Geometry& screen) {
  screen = Geometry{0xA000, 0, 0, 1, false, 1};
  if (request.mode >= 0x100) {
    static uint8_t info[256];
    if (Int10(0x4F01, 0, request.mode, 0, info) != 0x004F) return false;
    auto word = [](int at) { return static_cast<uint16_t>(info[at] | info[at + 1] << 8); };
    screen.segment = word(8);
    screen.lineBytes = word(0x10);
    screen.height = word(0x14);
    screen.planes = info[0x19] == 4 ? 4 : 1;
    screen.vesa = true;
    screen.banksPerWindow = static_cast<uint16_t>(64 / (word(4) ? word(4) : 64));
    return true;
  }
  const pcxkit::CaptureMode* row = pcxkit::FindCaptureMode(static_cast<uint8_t>(request.mode));
  if (!row) return false;
  uint16_t colors = testpattern::ColorsOf(row->kitMode);
  screen.height = static_cast<uint16_t>(row->height);
  screen.lineBytes = static_cast<uint16_t>(colors == 256 ? row->width : row->width / 8);
  screen.planes = colors == 16 ? 4 : 1;
  return true;
}

// One plane's line, the bytes as many bank pieces as it lies in.
void ReadLine(const Geometry& screen, uint8_t plane, uint16_t y, uint8_t* out, uint16_t& bank) {
  if (screen.planes > 1) {
    ports::Out(kGraphicsIndex, kReadMapSelect);
    ports::Out(kGraphicsData, plane);
  }
  uint32_t address = static_cast<uint32_t>(y) * screen.lineBytes;
  uint16_t left = screen.lineBytes;
  while (left > 0) {
    uint16_t wanted = static_cast<uint16_t>(address >> 16);
    if (screen.vesa && wanted != bank) {
      bank = wanted;
      Int10(0x4F05, 0, 0, static_cast<uint16_t>(wanted * screen.banksPerWindow), nullptr);
    }
    uint32_t inBank = 0x10000u - (address & 0xFFFF);
    uint16_t piece = left < inBank ? left : static_cast<uint16_t>(inBank);
    farmem::CopyIn(screen.segment, static_cast<uint16_t>(address), out, piece);
    address += piece;
    out += piece;
    left = static_cast<uint16_t>(left - piece);
  }
}

uint16_t Offset(const void* pointer) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer)); }

// count bytes (at least one) from `from` as PCX runs at `to`; returns where
// the encoded bytes end.  The byte after the line must differ from its last
// (the caller puts it there), so a byte's look at its neighbour never needs
// the count: a single byte costs seven instructions, and each run is
// measured with one repe scasb.
uint16_t EncodeLine(uint16_t from, uint16_t count, uint16_t to) {
  asm volatile(
      "1:   lodsb\n\t"
      "     cmpb  (%%si), %%al\n\t"
      "     je    3f\n\t"
      "     cmpb  $0xC0, %%al\n\t"
      "     jae   2f\n\t"
      "4:   stosb\n\t"
      "     loop  1b\n\t"
      "     jmp   9f\n\t"
      "2:   movb  %%al, %%ah\n\t"          // a single byte that looks like a count
      "     movb  $0xC1, %%al\n\t"
      "     stosb\n\t"
      "     movb  %%ah, %%al\n\t"
      "     jmp   4b\n\t"
      "3:   decw  %%cx\n\t"                // the bytes after the run's first
      "     movw  %%cx, %%dx\n\t"
      "     cmpw  %[more], %%cx\n\t"
      "     jbe   5f\n\t"
      "     movw  %[more], %%cx\n\t"
      "5:   movw  %%cx, %%bx\n\t"
      "     xchgw %%si, %%di\n\t"
      "     repe  scasb\n\t"
      "     je    6f\n\t"
      "     decw  %%di\n\t"                // scasb stepped past the first other byte
      "     incw  %%cx\n\t"
      "6:   xchgw %%si, %%di\n\t"
      "     subw  %%cx, %%bx\n\t"          // the bytes the run took after its first
      "     subw  %%bx, %%dx\n\t"
      "     incw  %%bx\n\t"
      "     movb  %%al, %%ah\n\t"
      "     movb  %%bl, %%al\n\t"
      "     orb   $0xC0, %%al\n\t"
      "     stosw\n\t"
      "     movw  %%dx, %%cx\n\t"
      "     jcxz  9f\n\t"
      "     jmp   1b\n\t"
      "9:\n\t"
      : "+S"(from), "+c"(count), "+D"(to)
      : [more] "i"(kLongestRun - 1)
      : "ax", "bx", "dx", "cc", "memory");
  return to;
}

// Reading the whole screen into a file, encoded or as it is; the time it
// took, in microseconds.
uint32_t TimeSave(const Geometry& screen, bool encode, const char* name) {
  uint32_t start = holdclock::Now();
  int16_t handle = dos::Create(name);
  if (handle < 0) return 0;
  uint16_t used = kHeaderBytes, bank = 0xFFFF;
  uint16_t room = static_cast<uint16_t>(encode ? 2 * screen.lineBytes : screen.lineBytes);
  for (uint16_t y = 0; y < screen.height; ++y)
    for (uint8_t plane = 0; plane < screen.planes; ++plane) {
      if (kWriteBytes - used < room) {
        dos::Write(static_cast<uint16_t>(handle), output, used);
        used = 0;
      }
      if (encode) {
        ReadLine(screen, plane, y, line, bank);
        line[screen.lineBytes] = static_cast<uint8_t>(~line[screen.lineBytes - 1]);
        used = static_cast<uint16_t>(EncodeLine(Offset(line), screen.lineBytes, Offset(output + used)) - Offset(output));
      } else {
        ReadLine(screen, plane, y, output + used, bank);
        used = static_cast<uint16_t>(used + screen.lineBytes);
      }
    }
  dos::Write(static_cast<uint16_t>(handle), output, used);
  dos::Close(static_cast<uint16_t>(handle));
  uint32_t spent = holdclock::ClocksSince(start);
  if (screen.planes > 1) {
    ports::Out(kGraphicsIndex, kReadMapSelect);
    ports::Out(kGraphicsData, 0);
  }
  return holdclock::Microseconds(spent);
}

uint32_t TimeTextSave() {
  uint32_t start = holdclock::Now();
  int16_t handle = dos::Create("LIMIT.BIN");
  if (handle < 0) return 0;
  farmem::CopyIn(0xB800, 0, output, kTextBytes);
  dos::Write(static_cast<uint16_t>(handle), output, kTextBytes + 7);
  dos::Close(static_cast<uint16_t>(handle));
  return holdclock::Microseconds(holdclock::ClocksSince(start));
}

}  // namespace

void ProgramMain() {
  stream::Init();
  testpattern::Request request = testpattern::ReadRequest();
  const pcxkit::CaptureMode* row =
      request.mode < 0x100 ? pcxkit::FindCaptureMode(static_cast<uint8_t>(request.mode)) : nullptr;
  // 3: the adapter has no such mode; 2: no picture mode of the table.
  bool text = request.text || request.mode < 4;
  if (text) {
    request.text = true;
    if (!testpattern::FillTextScreen(request)) dos::Terminate(3);
  } else if (request.mode >= 0x100) {
    if (!testpattern::DrawVesa(request.mode, request.loadDac)) dos::Terminate(3);
  } else if (!row) {
    dos::Terminate(2);
  } else if (!testpattern::DrawScreen(*row, request)) {
    dos::Terminate(3);
  }
  Geometry screen{};
  if (!text && !Describe(request, screen)) dos::Terminate(3);
  note::Report("READY.TXT", "");

  holdclock::Watch watch = holdclock::WatchTheClock();
  testkeys::WaitKey();
  holdclock::BeginTiming();
  uint32_t limit = text ? TimeTextSave() : TimeSave(screen, false, "LIMIT.BIN");
  uint32_t floor = text ? 0 : TimeSave(screen, true, "FLOOR.BIN");
  holdclock::EndTiming();
  testpattern::LeaveGraphics(0x03);
  stream::Print(stream::StandardOutput(), "%u %u %u %u\r\n", static_cast<unsigned>(watch.longestStep),
                static_cast<unsigned>(limit), static_cast<unsigned>(floor), static_cast<unsigned>(watch.speakerOn));
  ExitProgram(0);
}
