#include "klix/texts.h"

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/stream.h"
#include "version.h"

namespace {

constexpr const char* kHelpLines[] = {
    "Usage   : KLIX /u /h:n /d:drive /n /p",
    "   where: /U = removes a previous copy of KLIX from memory",
    "          /H:n = assigns alternate hotkey combo (Default: ALT-S)",
    "          /H:1 = Right Shift-S",
    "          /H:2 = Left Shift-S",
    "          /H:4 = Ctrl-S",
    "          /D:A = forces file writes to floppy drive A",
    "          /D:B = forces file writes to floppy drive B",
    "          /N = never replaces a file  /P = text screens as pictures",
    " -------------------------------------------------------",
    " To ensure proper operation of the /u switch make sure KLIX",
    " was the last program loaded. ALWAYS remove KLIX from the",
    " DOS prompt. NEVER invoke KLIX /U from a DOS batch file.",
    " KLIX saves files in the current directory unless you invoke",
    " /D:drive. Files are named: FRAMEnnn.PCX, where nnn is a number",
    " from 0 to 999. KLIX's internal counter advances each time you",
    "press the hotkey. The counter is reset to 0 each time you load",
    " KLIX. ALWAYS rename your files immediately after you snap",
    " a series of screen pictures. Example: REN FRAME1.PCX MYPIC.PCX",
    " -------------------------------------------------------",
    " NOTE: To change hotkey or forced drive write options you must",
    " remove the current copy of KLIX from memory by typing: KLIX /U",
    " then reinstall KLIX with the appropriate command line switches",
    "---------------------------------------- KLIX version " RELEASE_VERSION " ",
};

// Code page 437 frame characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA', kBlock = '\xDB';
constexpr uint8_t kInnerWidth = 33;

constexpr const char* kBannerTitle = "  KLIX - Screen Capture Utility  ";
constexpr const char* kBannerNotice1 = "  Saves screens as FRAMEnnn.PCX  ";
constexpr const char* kBannerNotice2 = "   Three tones confirm a snap    ";
constexpr const char* kBannerHelp = "      Type: KLIX ? for Help      ";

void Line(OutputStream& out, const char* text) {
  stream::PutText(out, text);
  stream::PutText(out, "\r\n");
}

void Border(OutputStream& out, char left, char right) {
  stream::Put(out, static_cast<uint8_t>(left));
  for (uint8_t i = 0; i < kInnerWidth; ++i) stream::Put(out, static_cast<uint8_t>(kHorizontal));
  stream::Put(out, static_cast<uint8_t>(right));
  stream::PutText(out, "\r\n");
}

void Framed(OutputStream& out, const char* inner) {
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, inner);
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, "\r\n");
}

}  // namespace

void ShowHelp() {
  // Every cell blank in light grey on black, over the screen's full size.
  bios::VideoMode mode = bios::GetVideoMode();
  uint8_t lastRow = farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne);
  uint8_t lastColumn = static_cast<uint8_t>(mode.columns == 0 ? 0 : mode.columns - 1);
  bios::ScrollUp(0, 0x07, 0, 0, lastRow, lastColumn);
  bios::SetCursor(mode.page, 0, 0);
  OutputStream& out = stream::StandardOutput();
  for (const char* line : kHelpLines) Line(out, line);
}

void ShowBanner(const char* hotkeyLabel) {
  OutputStream& out = stream::StandardOutput();
  Border(out, kTopLeft, kTopRight);
  Framed(out, kBannerTitle);
  Framed(out, kBannerNotice1);
  Framed(out, kBannerNotice2);
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, "   Press ");
  stream::Put(out, static_cast<uint8_t>(kBlock));
  stream::Write(out, hotkeyLabel, 7);
  stream::Put(out, static_cast<uint8_t>(kBlock));
  stream::PutText(out, " to activate   ");
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, "\r\n");
  Framed(out, kBannerHelp);
  Border(out, kBottomLeft, kBottomRight);
  stream::PutText(out, "\r\n\r\n");
}

void ReportUnknownSwitch(const char* text) {
  // Fields set one by one: an initializer would be a 134-byte constant.
  OutputStream error;
  error.handle = dos::kStderr;
  error.used = 0;
  error.isConsole = false;
  stream::PutText(error, "Unknown switch ");
  do stream::Put(error, static_cast<uint8_t>(*text++));
  while (*text && *text != ' ' && *text != '\t' && *text != '/');
  stream::PutText(error, ". Type KLIX ? for help\r\n");
  stream::Flush(error);
}
