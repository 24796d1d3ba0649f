// PCXSHOT MODE [P] [W|V]: draws the test pattern of test_pattern.h in BIOS
// video mode MODE (hexadecimal), with the known palette in the DAC when P
// is given (VGA and SVGA), saves the screen through the PCX kit as SHOT.PCX
// with the display type and window of CaptureModeTable (with W the inner
// window of tests/pattern.h, with V the same from x = 8), goes back to text
// mode and writes the kit's results to standard output: "set palette save
// write", the mode's type, and the result of writing a palette of a type
// of other bits per pixel into the picture, which the kit must refuse
// without touching the file (kNotOurPicture, or kBadDisplayType where the
// adapter's registers show that the type is not the screen).
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "platform/dos.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "tests/dos/helpers/test_pattern.h"

namespace {
uint8_t palette[768];
const uint8_t kName[] = {8, 'S', 'H', 'O', 'T', '.', 'P', 'C', 'X'};
}  // namespace

void ProgramMain() {
  stream::Init();
  testpattern::Request request = testpattern::ReadRequest();
  const pcxkit::CaptureMode* row = pcxkit::FindCaptureMode(static_cast<uint8_t>(request.mode));
  if (!row) dos::Terminate(2);
  if (!testpattern::DrawScreen(*row, request)) dos::Terminate(3);  // the adapter has no such mode

  int16_t set = pcxkit::KitSetDisplay(row->kitMode);
  int16_t got = pcxkit::KitGetPalette(palette);
  int16_t saved = request.window
                      ? pcxkit::KitSaveWindow(kName,
                                              request.alignedWindow ? testpattern::kAlignedWindowLeft
                                                                    : testpattern::kWindowLeft,
                                              testpattern::kWindowTop,
                                              static_cast<int16_t>(row->width - testpattern::kWindowRightInset),
                                              testpattern::kWindowBottom, 0)
                      : pcxkit::KitSaveWindow(kName, 0, 0, static_cast<int16_t>(row->width - 1),
                                              static_cast<int16_t>(row->height - 1), 0);
  int16_t wrote = pcxkit::KitWritePalette(row->kitMode, kName, palette);
  int16_t otherDepth = pcxkit::kDisplayTypes[row->kitMode].bitsPerPixel == 8 ? 7 : 8;
  int16_t refused = pcxkit::KitWritePalette(otherDepth, kName, palette);

  testpattern::LeaveGraphics(static_cast<uint8_t>(request.mode));
  stream::Print(stream::StandardOutput(), "%d %d %d %d type %d %d\r\n", set, got, saved, wrote, row->kitMode,
                refused);
  ExitProgram(0);
}
