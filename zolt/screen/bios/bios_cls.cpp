// cls of the BIOS build: the whole screen blanked through the BIOS in the
// current attribute, which also paints the top-left cell that the next run
// takes its start-up attribute from.
#include "platform/bios.h"
#include "zolt/core/command.h"
#include "zolt/screen/screen.h"

void ClsHandler(int16_t count, char** vector) {
  TextScreen& s = ScreenState;
  if (count - 2 == 2 && !SetColorWords(vector[2], vector[3])) return;
  // AL = 0 blanks the window instead of moving lines.
  bios::ScrollUp(0, static_cast<uint8_t>(s.attribute), 0, 0, static_cast<uint8_t>(s.rows - 1),
                 static_cast<uint8_t>(s.columns - 1));
  SetCursor(0, 0);
}
