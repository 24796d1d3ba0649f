// The banner and the help screens.  Written through standard output, so
// they go where it is redirected, and never through the screen state.
#include <cstring>

#include "platform/dos.h"
#include "platform/stream.h"
#include "version.h"
#include "zolt/core/entry.h"
#include "zolt/core/input_source.h"

namespace {

// The texts as one string a page, lines ending in LF, packed at compile time:
// a run of three or more blanks becomes one byte of 80h + its length, a
// phrase of kPhrases one byte of its number (1 to 31, never 10, the LF),
// and WriteText writes each line end as CR LF.  The help is most of ZOLT's
// data, and much of it is blanks and phrases said again on many lines.
constexpr uint8_t kBlankRun = 0x80;
constexpr uint8_t kLineFeed = '\n';

// A phrase may hold shorter ones.  Picked by what they save, which is
// also why some are pieces of words.
constexpr const char* kPhrases[] = {
    " \"prompt\" \"answers\" [fg bg]",
    " with optional colors:\n",
    " /T:seconds,key\n",
    "types 1 or more ",
    "   ZOLT ",
    " functions:\n",
    "Morvane's Vantrel\n",
    " [fg bg]",
    " [count]",
    "light",
    "@ row col",
    " \"text\"",
    " screen",
    " var",
    "----",
    "or ",
    "second",
    "TYPE",
    "rom",
    "olors",
    "magenta ",
    "ASK",
    " to",
    "rint",
    "line",
    " char n",
    "ts ",
    "ype",
    "reen",
};
constexpr uint8_t kPhraseCount = sizeof kPhrases / sizeof kPhrases[0];
static_assert(kPhraseCount <= 30, "phrase codes are control codes: 1 to 31 without the LF");

// The code of phrase i: 1 to 9, then 11 on, passing over the LF.
consteval uint8_t PhraseCode(uint8_t i) { return static_cast<uint8_t>(i + 1 < kLineFeed ? i + 1 : i + 2); }

consteval uint16_t Length(const char* text) {
  uint16_t n = 0;
  while (text[n]) ++n;
  return n;
}

consteval bool StartsWith(const char* text, const char* phrase) {
  for (uint16_t i = 0; phrase[i]; ++i)
    if (text[i] != phrase[i]) return false;
  return true;
}

// Packs text into out (when given) and returns the packed length: at each
// place the longest phrase that matches, other than phrase `self`.
consteval uint16_t PackInto(const char* text, char* out, uint8_t self) {
  uint16_t at = 0;
  for (uint16_t i = 0; text[i];) {
    uint8_t code = 0;
    uint16_t skip = 1;
    for (uint8_t p = 0; p < kPhraseCount; ++p)
      if (p != self && StartsWith(text + i, kPhrases[p]) && (code == 0 || Length(kPhrases[p]) > skip))
        code = PhraseCode(p), skip = Length(kPhrases[p]);
    uint16_t run = 0;
    while (code == 0 && text[i + run] == ' ' && run < 0x7F) ++run;
    if (code == 0 && run >= 3) code = static_cast<uint8_t>(kBlankRun | run), skip = run;
    if (out) out[at] = code ? static_cast<char>(code) : text[i];
    ++at;
    i = static_cast<uint16_t>(i + skip);
  }
  return at;
}

template <uint16_t N>
struct PackedText {
  char bytes[N];
};

template <uint16_t N>
consteval PackedText<N> Pack(const char* text) {
  PackedText<N> packed{};
  PackInto(text, packed.bytes, kPhraseCount);
  return packed;
}

#define PACKED(text) Pack<PackInto(text, nullptr, kPhraseCount) + 1>(text)

// The phrases one after another, each ending in a NUL.
consteval uint16_t PhrasesSize() {
  uint16_t size = 0;
  for (uint8_t p = 0; p < kPhraseCount; ++p) size = static_cast<uint16_t>(size + PackInto(kPhrases[p], nullptr, p) + 1);
  return size;
}

consteval PackedText<PhrasesSize()> PackPhrases() {
  PackedText<PhrasesSize()> packed{};
  uint16_t at = 0;
  for (uint8_t p = 0; p < kPhraseCount; ++p)
    at = static_cast<uint16_t>(at + PackInto(kPhrases[p], packed.bytes + at, p) + 1);
  return packed;
}

constexpr char kBannerText[] =
    "Morvane's Vantrel\n"
    "Type ZOLT HELP for help\n";

// The first page (up to the pause) fills 25 rows with its prompt.
constexpr char kFirstPageText[] =
    "              Morvane's Vantrel\n"
    "                 version " RELEASE_VERSION "\n"
    "Supported functions:\n"
    "--------------------\n"
    "\n"
    "Take input from file:\n"
    "   ZOLT filename\n"
    "\n"
    "Print on screen with optional colors:\n"
    "   ZOLT SAY \"text\" [fg bg]\n"
    "   ZOLT SAY@ row col \"text\" [fg bg]\n"
    "\n"
    "Prompt and get errorlevel response with optional colors:\n"
    "   ZOLT ASK \"prompt\" \"answers\" [fg bg]\n"
    "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg]\n"
    "\n"
    "Other screen functions:\n"
    "   ZOLT SKIPLINE [count]                   move down one line or more\n"
    "   ZOLT CLS [fg bg]                        clear the screen\n"
    "   ZOLT COLOR fg bg                        set new colors\n"
    "   ZOLT BOX top left bottom right [fg bg]  draw a box\n"
    "   ZOLT REPTCHAR char n [fg bg]            displays char n times\n"
    "\n"
    "\n";

constexpr char kSecondPageText[] =
    "Time functions:\n"
    "   ZOLT WAIT hh:mm                         waits until given time\n"
    "   ZOLT DELAY n                            waits for n seconds\n"
    "\n"
    "Printer functions:\n"
    "   ZOLT TYPE LF [count]                    types 1 or more linefeeds\n"
    "   ZOLT TYPE FF [count]                    types 1 or more formfeeds\n"
    "   ZOLT TYPE \"text\"                        types text on printer\n"
    "   ZOLT TYPECHAR n [n ...]                 types 1 or more ASCII values\n"
    "\n"
    "Environment variable functions:\n"
    "   ZOLT INC var                            adds 1 to var\n"
    "   ZOLT DEC var                            subtracts 1 from var\n"
    "\n"
    "   ZOLT BEEP f d                           makes a tone of frequency f\n"
    "                                          lasting for d tenths of a second\n"
    "\n"
    "   ZOLT INPUT NAME \"prompt\" [fg bg]        sets NAME to a typed line\n"
    "   ZOLT ASK \"prompt\" \"answers\" [fg bg] /T:seconds,key\n"
    "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg] /T:seconds,key\n"
    "   ZOLT MENU row col \"item|item...\" [fg bg] /T:seconds,n\n"
    "Colors by number or name: black blue green cyan red magenta brown lightgray\n"
    "   darkgray lightblue lightgreen lightcyan lightred lightmagenta yellow white\n";

constexpr auto kBanner = PACKED(kBannerText);
constexpr auto kFirstPage = PACKED(kFirstPageText);
constexpr auto kSecondPage = PACKED(kSecondPageText);
constexpr auto kPackedPhrases = PackPhrases();

void WriteText(const char* packed) {
  OutputStream& out = stream::StandardOutput();
  for (; *packed; ++packed) {
    uint8_t c = static_cast<uint8_t>(*packed);
    if (c & kBlankRun) {
      for (uint8_t n = c & 0x7F; n > 0; --n) stream::Put(out, ' ');
    } else if (c < ' ' && c != kLineFeed) {
      const char* phrase = kPackedPhrases.bytes;
      for (uint8_t n = c < kLineFeed ? c : c - 1; --n;) phrase += strlen(phrase) + 1;
      WriteText(phrase);
    } else {
      if (c == '\n') stream::Put(out, '\r');
      stream::Put(out, c);
    }
  }
}

}  // namespace

void ShowBanner() {
  WriteText(kBanner.bytes);
  ExitProgram(0);
}

void ShowHelp() {
  OutputStream& out = stream::StandardOutput();
  WriteText(kFirstPage.bytes);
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
  WriteText(kSecondPage.bytes);
  ExitProgram(0);
}
