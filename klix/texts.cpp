/*
 * Writes what the user reads on the command line: the help screen, the framed installation banner
 * and two refusal messages. Help and banner go to the shared standard output stream and are not
 * flushed here, so whatever is still buffered waits for a later flush, such as the one
 * StayResident makes before the process ends. The two reports each build their own stream on
 * standard error and flush it before returning, so redirecting standard output does not hide them.
 * The banner is put together line by line, and its frame closes only if each line fills the same
 * inner width.
 */
#include "klix/texts.h"

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/stream.h"
#include "version.h"

namespace {

// 22 lines: after them the shell's prompt still fits on a 25-row screen.
constexpr const char* kHelpLines[] = {
    "Usage   : KLIX /u /h:n /d:drive /n /p /q   or: KLIX /v file (show a capture)",
    "   where: /U   = removes a previous copy of KLIX from memory",
    "          /H:n = assigns alternate hotkey combo (Default: ALT-S)",
    "                 /H:1 Right Shift-S, /H:2 Left Shift-S, /H:4 Ctrl-S",
    "          /D:x = forces file writes to drive x (a local drive)",
    "          /N   = never replaces a file: takes the next free name",
    "          /P   = saves colour text screens as pictures",
    "          /Q   = quiet: no tones, a short click when a snap fails",
    "          SET KLIX=switches gives defaults; the command line wins",
    " -------------------------------------------------------",
    " KLIX saves files in the current directory unless you invoke",
    " /D:drive. Files are named: FRAMEnnn.PCX, where nnn is a number",
    " from 0 to 999. KLIX's internal counter advances each time you",
    "press the hotkey. The counter is reset to 0 each time you load",
    " KLIX. ALWAYS rename your files immediately after you snap",
    " a series of screen pictures. Example: REN FRAME1.PCX MYPIC.PCX",
    " -------------------------------------------------------",
    " To change the hotkey or a switch, remove KLIX first: KLIX /U.",
    " It is removed only when no later program took over its",
    " interrupts. ERRORLEVEL: 0 done, 1 already installed, 2 not",
    " resident, 3 cannot remove, 4 drive refused, 5 not shown, 255 bad switch",
    "---------------------------------------- KLIX version " RELEASE_VERSION " ",
};

// Code page 437 frame characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA', kBlock = '\xDB';
// Cells between the two side bars. The title and the help line are written out to exactly this
// length; shorter texts are padded by Framed.
constexpr uint8_t kInnerWidth = 33;

constexpr const char* kBannerTitle = "  KLIX - Screen Capture Utility  ";
// The notice lines: where the captures go, then how a capture is
// confirmed, or the switches that change it.
constexpr const char* kBannerCurrentDirectory = "  Saves to the current directory";
constexpr const char* kBannerDrive = "  Saves to drive ";
// The order is the index ShowBanner computes, /N counting 1 and /Q counting 2, so the lines cannot
// be rearranged on their own.
constexpr const char* kBannerWays[] = {
    "   Three tones confirm a snap",
    "   /N: takes the next free name",
    "   /Q: quiet, a click if it fails",
    "   /N next free name, /Q quiet",
};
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

// The frame around text that fills its inner width with blanks after it.
void Framed(OutputStream& out, const char* first, const char* second = "") {
  // Text longer than kInnerWidth is not cut: the padding loop then adds nothing and the right bar
  // moves outward. A new banner text must therefore fit in 33 characters, both parts together.
  stream::Put(out, static_cast<uint8_t>(kVertical));
  uint8_t used = 0;
  for (; *first; ++first, ++used) stream::Put(out, static_cast<uint8_t>(*first));
  for (; *second; ++second, ++used) stream::Put(out, static_cast<uint8_t>(*second));
  for (; used < kInnerWidth; ++used) stream::Put(out, ' ');
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, "\r\n");
}

OutputStream ErrorStream() {
  // Fields set one by one: an initializer would be a 134-byte constant.
  OutputStream error;
  error.handle = dos::kStderr;
  error.used = 0;
  error.isConsole = false;
  return error;
}

}  // namespace

void ShowHelp() {
  // Every cell blank in light grey on black, over the screen's full size.
  bios::VideoMode mode = bios::GetVideoMode();
  uint8_t lastRow = farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne);
  // Columns are numbered from 0, so 80 columns give 79. A reported width of 0 stays 0, as
  // subtracting one would wrap to 255 in the byte.
  uint8_t lastColumn = static_cast<uint8_t>(mode.columns == 0 ? 0 : mode.columns - 1);
  // A scroll count of 0 makes the BIOS blank the whole window instead of moving lines.
  bios::ScrollUp(0, 0x07, 0, 0, lastRow, lastColumn);
  // The BIOS scroll leaves the cursor where it was, so it is sent home for the help to start at
  // the top.
  bios::SetCursor(mode.page, 0, 0);
  OutputStream& out = stream::StandardOutput();
  for (const char* line : kHelpLines) Line(out, line);
}

void ShowBanner(const InstallOptions& options) {
  OutputStream& out = stream::StandardOutput();
  Border(out, kTopLeft, kTopRight);
  Framed(out, kBannerTitle);
  if (options.forcedDriveSet)
    Framed(out, kBannerDrive, options.forcedDrivePrefix);
  else
    Framed(out, kBannerCurrentDirectory);
  // Neither switch gives 0, the tones line; /N alone 1; /Q alone 2; both 3.
  Framed(out, kBannerWays[options.nextFreeName + 2 * options.quiet]);
  // Written piece by piece, without Framed's padding: 9 + 1 + 7 + 1 + 15 characters make the 33 of
  // the inner width.
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, "   Press ");
  stream::Put(out, static_cast<uint8_t>(kBlock));
  // Exactly seven bytes are taken, whatever the label holds, so it must be blank-padded to that
  // length.
  stream::Write(out, options.hotkeyLabel, 7);
  stream::Put(out, static_cast<uint8_t>(kBlock));
  stream::PutText(out, " to activate   ");
  stream::Put(out, static_cast<uint8_t>(kVertical));
  stream::PutText(out, "\r\n");
  Framed(out, kBannerHelp);
  Border(out, kBottomLeft, kBottomRight);
  stream::PutText(out, "\r\n\r\n");
}

void ReportUnknownSwitch(const char* text, bool inVariable) {
  OutputStream error = ErrorStream();
  stream::PutText(error, "Unknown switch ");
  // The first character is written before the test because it is the slash itself, which would
  // otherwise end the loop at once. From "/x/n" this prints "/x".
  do stream::Put(error, static_cast<uint8_t>(*text++));
  while (*text && *text != ' ' && *text != '\t' && *text != '/');
  if (inVariable) stream::PutText(error, " in the KLIX variable");
  stream::PutText(error, ". Type KLIX ? for help\r\n");
  stream::Flush(error);
}

void ReportRefusedDrive(char drive, char answeredBy) {
  OutputStream error = ErrorStream();
  stream::PutText(error, "Drive ");
  stream::Put(error, static_cast<uint8_t>(drive));
  // The value 0 is no letter but the mark for a drive that is not local. With B and A the whole
  // line reads "Drive B: is the same disk drive as A:. KLIX not installed".
  if (answeredBy == 0) {
    stream::PutText(error, ": is not a local drive");
  } else {
    // One disk drive serving two letters: a file call on the other one
    // makes DOS ask for the diskette, in the middle of another program.
    stream::PutText(error, ": is the same disk drive as ");
    stream::Put(error, static_cast<uint8_t>(answeredBy));
    stream::PutText(error, ":");
  }
  stream::PutText(error, ". KLIX not installed\r\n");
  stream::Flush(error);
}
