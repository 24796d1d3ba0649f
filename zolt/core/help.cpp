// The banner and the help screens.  Written through standard output, so
// they go where it is redirected, and never through the screen state.
#include "platform/dos.h"
#include "platform/stream.h"
#include "version.h"
#include "zolt/core/entry.h"
#include "zolt/core/input_source.h"

namespace {

constexpr const char* kBanner[] = {
    "Morvane's Vantrel",
    "Type ZOLT HELP for help",
};

// The first page (up to the pause) fills 25 rows with its prompt.
constexpr const char* kHelpFirstPage[] = {
    "              Morvane's Vantrel",
    ("                 version " RELEASE_VERSION),
    "Supported functions:",
    "--------------------",
    "",
    "Take input from file:",
    "   ZOLT filename",
    "",
    "Print on screen with optional colors:",
    "   ZOLT SAY \"text\" [fg bg]",
    "   ZOLT SAY@ row col \"text\" [fg bg]",
    "",
    "Prompt and get errorlevel response with optional colors:",
    "   ZOLT ASK \"prompt\" \"answers\" [fg bg]",
    "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg]",
    "",
    "Other screen functions:",
    "   ZOLT SKIPLINE [count]                   move down one line or more",
    "   ZOLT CLS [fg bg]                        clear the screen",
    "   ZOLT COLOR fg bg                        set new colors",
    "   ZOLT BOX top left bottom right [fg bg]  draw a box",
    "   ZOLT REPTCHAR char n [fg bg]            displays char n times",
    "",
    "",
};

constexpr const char* kHelpSecondPage[] = {
    "Time functions:",
    "   ZOLT WAIT hh:mm                         waits until given time",
    "   ZOLT DELAY n                            waits for n seconds",
    "",
    "Printer functions:",
    "   ZOLT TYPE LF [count]                    types 1 or more linefeeds",
    "   ZOLT TYPE FF [count]                    types 1 or more formfeeds",
    "   ZOLT TYPE \"text\"                        types text on printer",
    "   ZOLT TYPECHAR n [n ...]                 types 1 or more ASCII values",
    "",
    "Environment variable functions:",
    "   ZOLT INC var                            adds 1 to var",
    "   ZOLT DEC var                            subtracts 1 from var",
    "",
    "   ZOLT BEEP f d                           makes a tone of frequency f",
    "                                          lasting for d tenths of a second",
    "",
    "   ZOLT INPUT NAME \"prompt\" [fg bg]        sets NAME to a typed line",
    "   ZOLT ASK \"prompt\" \"answers\" [fg bg] /T:seconds,key",
    "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg] /T:seconds,key",
    "Colors by number or name: black blue green cyan red magenta brown lightgray",
    "   darkgray lightblue lightgreen lightcyan lightred lightmagenta yellow white",
};

template <int N>
void WriteLines(const char* const (&lines)[N]) {
  OutputStream& out = stream::StandardOutput();
  for (const char* line : lines) {
    stream::PutText(out, line);
    stream::PutText(out, "\r\n");
  }
}

}  // namespace

void ShowBanner() {
  WriteLines(kBanner);
  ExitProgram(0);
}

void ShowHelp() {
  OutputStream& out = stream::StandardOutput();
  WriteLines(kHelpFirstPage);
  // Only a reader at the console can answer the pause: redirected to a
  // file, a device or a pipe (IOCTL 4400h), the help is written straight
  // through.
  if (out.isConsole) {
    stream::PutText(out, "Press a key...");
    stream::Flush(out);
    // At the keyboard DOS handles Ctrl-C; keys redirected from a file come
    // through a handle read, a 03h among them.
    ReadInputKey(InputCanEnd());
    stream::PutText(out, "\r\n");
  }
  WriteLines(kHelpSecondPage);
  ExitProgram(0);
}
