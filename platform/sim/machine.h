// The simulated PC of the host build: one machine in memory that the
// platform functions of farmem.h, ports.h, bios.h, dos.h and runtime.h act
// on, and that tests build and inspect.  It models what the programs expect
// of DOS and the BIOS, not the processor.
//
// A test starts with Reset(), shapes the machine (screen, clock, keys,
// files, memory chain), calls Run() with a command tail, and looks at the
// machine afterwards.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace sim {

// ---------------------------------------------------------------------------
// How a run ends.  The platform call that ends it records the ending in
// Machine::ending and jumps straight back to RunEntry, as DOS takes the
// machine back from a program: none of the frames in between returns.

enum class Ending : uint8_t {
  NotRun,          // no run since Reset, or one is under way
  Exited,          // through DOS 4Ch; exitCode holds the code
  InputExhausted,  // waited for a key that never came
  Break,           // Ctrl-C; DOS gives exit code 0
  ClockStalled,    // polled the clock past the limit
  Returned,        // the entry returned, which a DOS program never does
  StayedResident,  // through DOS 31h; exitCode and keptParagraphs hold its values
};

// ---------------------------------------------------------------------------
// Records kept by the machine.

// One interrupt 10h call as the registers that carried it.
struct BiosCall {
  uint8_t ah, al, bh, bl;
  uint16_t cx, dx;
};

struct PortWrite {
  uint16_t port;
  uint8_t value;
  uint64_t at;  // Machine::elapsed when written: hundredths since Reset
};

struct FileEntry {
  std::string data;  // empty for a directory
  uint8_t attributes;
  uint16_t time;  // DOS packed time and date of the last write
  uint16_t date;
};

enum class HandleKind : uint8_t { Closed, Input, Output, Error, Aux, Printer, File };

struct Handle {
  HandleKind kind = HandleKind::Closed;
  std::string file;  // full name, for File
  uint32_t position = 0;
  bool writable = false;
};

// Each block an allocation of its own, so that the host's address
// sanitizer sees a program read or write past one.
struct HeapBlock {
  std::unique_ptr<uint8_t[]> bytes;
  uint16_t size;
};

constexpr uint16_t kHandleCount = 20;  // the PSP's job file table
constexpr uint32_t kReadsPastEndLimit = 1000;

// The graphics adapter behind A000h and ports 3C0h to 3CFh, 3DAh: as much
// of an EGA, a VGA and three SVGA chipsets as the PCX kit relies on.
enum class GraphicsMemory : uint8_t {
  Flat,    // A000h is plain memory (mode 13h; the CGA and Hercules use B800h, B000h)
  Planar,  // four 64 KiB planes; reads return the plane of the read map select
  Banked,  // 8 MiB of packed pixels; A000h shows the chipset's read bank
};
// Vesa: an adapter whose bank is the VESA BIOS's window A (int 10h 4F05h).
enum class SvgaChip : uint8_t { None, Tseng, Paradise, Video7, Vesa };

struct GraphicsAdapter {
  GraphicsMemory memory = GraphicsMemory::Flat;
  SvgaChip chip = SvgaChip::None;
  bool readsBack = true;  // false: an EGA, whose registers all read FFh
  // True while the adapter shows text (with Planar memory): the graphics
  // controller's memory map (index 06h bits 2-3) decides what the
  // processor reaches, as on the hardware: map 3 the text buffer at B800h
  // (plain memory here), map 0 or 1 the planes at A000h, read in read mode
  // 0 through the read map only with odd/even (index 05h bit 4) off.  What
  // the map leaves out reads FFh, as an empty bus does.
  bool textMode = false;
  // Four planes of 256 KiB; A000h shows 64 KiB of each from the read bank.
  std::array<std::vector<uint8_t>, 4> planes;
  std::vector<uint8_t> banked;
  // Attribute controller: 3DAh resets the flip-flop, 3C0h takes an index
  // (bit 5: palette address source) and then data, 3C1h reads.
  std::array<uint8_t, 32> attribute{};
  uint8_t attributeIndex = 0x20;
  bool attributeData = false;
  // DAC: 6-bit red, green, blue.
  std::array<uint8_t, 768> dac{};
  uint8_t dacReadIndex = 0, dacWriteIndex = 0, dacPart = 0;
  // Graphics controller (index 2 colour compare, 4 read map, 5 mode,
  // 7 colour don't care; Paradise PR0A 09h and PR5 0Fh) and sequencer.
  std::array<uint8_t, 256> graphics{};
  uint8_t graphicsIndex = 0;
  std::array<uint8_t, 256> sequencer{};
  uint8_t sequencerIndex = 0;
  // CRT controller at the base the BIOS data area names (3D4h, or 3B4h
  // for a monochrome screen): index, then data.
  std::array<uint8_t, 256> crtc{};
  uint8_t crtcIndex = 0;
  bool video7Extensions = false;
  uint8_t miscOutput = 0x63;
  uint8_t tsengSegment = 0;  // 3CDh
  uint32_t bankChanges = 0;  // writes that moved the read bank
  // The adapter's BIOS: a Video Seven one answers 6F00h; a VESA BIOS
  // answers 4F03h with vesaMode and 4F01h with the block of vesaModeInfo
  // for that mode (any other mode is refused).  vesaWindow holds the
  // positions of windows A and B.
  bool video7Bios = false;
  bool egaBios = true;  // answers int 10h AH = 12h: false for a CGA or MDA
  bool vesaBios = false;
  uint16_t vesaMode = 0x0003;
  std::map<uint16_t, std::array<uint8_t, 256>> vesaModeInfo;
  std::array<uint16_t, 2> vesaWindow{};
  uint32_t vesaWindowMoves = 0;
  // 4F06h BL = 1 answers vesaLineBytes (0: the call is refused); 4F07h
  // BL = 1 the display start (refused unless vesaAnswersStart); 4F08h
  // BL = 1 the DAC's width (0: refused, as DOSBox does).
  uint16_t vesaLineBytes = 0;
  bool vesaAnswersStart = false;
  uint16_t vesaStartX = 0, vesaStartY = 0;
  uint8_t vesaDacBits = 0;
};

// ---------------------------------------------------------------------------

// Everything of the machine but its memory, heap and handles, which Reset
// brings back apart.
struct MachineState {
  uint64_t farReads = 0;   // bytes the program read through farmem
  uint64_t farWrites = 0;  // bytes the program wrote through farmem
  // The BIOS tick count at 0040:006C advances by one after every
  // tickReadsPerTick reads of its low byte through farmem, as the timer
  // keeps ticking while a program polls it; 0 stops the clock.
  uint32_t tickReadsPerTick = 4;
  uint32_t tickReads = 0;

  // Video BIOS.  Its state lives in the BIOS data area, as on a PC.
  std::vector<BiosCall> biosCalls;
  uint32_t setCursorCalls = 0;
  uint32_t writeCharCalls = 0;
  uint32_t scrollCalls = 0;

  // Clock: DOS date and time of day.  Each GetTime returns the time and then
  // advances the clock by timeStep hundredths, each GetDate by dateStep, so
  // that busy waits end.  onClockRead runs before every read.  A read past
  // clockReadLimit ends the run (a whole-day wait at step 1 takes about
  // 8.6 million reads).
  dos::Date date{1995, 3, 14};
  uint32_t timeOfDay = 0;  // hundredths of a second since midnight
  uint64_t elapsed = 0;    // hundredths the clock has advanced since Reset
  uint32_t timeStep = 1;
  uint32_t dateStep = 0;
  uint64_t clockReads = 0;
  uint64_t clockReadLimit = 20'000'000;
  std::function<void()> onClockRead;

  // I/O ports.  In returns portValues[port], FFh for a port without a value;
  // a write to 61h (system control) becomes the value read back.
  std::vector<PortWrite> portWrites;
  std::vector<uint16_t> portReads;
  std::map<uint16_t, uint8_t> portValues;

  GraphicsAdapter graphics;

  // Keyboard (DOS 08h, 06h with DL = FFh, reads from handle 0, and the
  // BIOS's 16h/00h, which takes a 0 and the byte after it as an extended
  // key's scan code).
  std::deque<uint8_t> keys;
  bool ctrlCBreaks = true;  // 03h through 08h ends the program, as DOS does
  // The program's int 23h handler (SetBreakHandler), run for such a Ctrl-C
  // instead of DOS's own ending; nullptr for DOS's.
  dos::BreakHandler breakHandler = nullptr;
  uint32_t keyReads = 0;
  uint32_t directConsoleReads = 0;  // 06h calls with DL = FFh
  // Standard input redirected from a file holding the keys: 4400h reports
  // a file, 4406h its end once the keys are used up, and 08h past the end
  // gives the last byte again, as DOSBox's DOS does; after
  // kReadsPastEndLimit such reads the run ends as InputExhausted.
  bool stdinIsFile = false;
  uint8_t lastKey = 0;
  uint32_t readsPastEnd = 0;

  // Standard output: every byte written to handle 1 and through 06h.
  std::string out;
  std::string err;  // handle 2
  bool stdoutIsConsole = true;  // else standard output is a file
  uint32_t directConsoleWrites = 0;
  // Runs for every character written through 06h: the test's stand-in for
  // a console driver that puts it on the screen.
  std::function<void(uint8_t)> onConsoleWrite;

  // The printer PRN on handle 4.
  std::string printer;
  bool printerRaw = false;

  // Files, keyed by full upper-case name ("C:\DIR\NAME.EXT").  The root of
  // every drive exists without an entry.
  std::map<std::string, FileEntry> files;
  std::string currentDirectory = "C:\\";
  uint32_t findFirstCalls = 0;
  std::string lastFound;  // full name of the entry the last FindFirst found
  // Runs before every write to a file: the test's stand-in for what DOS may
  // do meanwhile, such as a critical error answered by the handler that the
  // program put into vector 24h.
  std::function<void()> onFileWrite;
  // Bytes the disk can still take; none for a disk that never fills.
  std::optional<uint32_t> diskFree;
  // Reads, writes and seeks of files, counted; the one numbered
  // failingFileCall (1 the first, 0 none) fails with the carry set, as
  // DOS reports a disk error that int 24h was told to fail.
  uint32_t fileCalls = 0;
  uint32_t failingFileCall = 0;

  // Heap of runtime::Allocate (its blocks in Machine::heap).  heapLimit
  // caps the bytes live at once.
  uint32_t heapInUse = 0;
  std::optional<uint32_t> heapLimit;
  uint32_t allocations = 0;

  // The running program and DOS.
  uint16_t psp = 0;             // dos::OwnPsp
  uint16_t shellPsp = 0;        // the root shell of the machine Reset builds
  dos::FarPointer listOfLists;  // DOS 52h
  uint16_t currentPsp = 0;      // DOS 50h and 51h; RunEntry sets it to psp
  dos::FarPointer dta{};        // DOS 1Ah and 2Fh; RunEntry sets it to psp:0080
  std::vector<uint16_t> freedBlocks;  // segments released through DOS 49h
  uint16_t keptParagraphs = 0;  // of the last DOS 31h
  // Drives by number (1 = A:): bit n set in localDrives for a local drive,
  // in networkDrives for a redirected one (4409h); driveAnswers[n] is what
  // 440Eh reports for it (0 for a drive with one letter).
  uint32_t localDrives = 0b1110;  // A:, B:, C:
  uint32_t networkDrives = 0;
  std::array<uint8_t, 27> driveAnswers{};
  // The UMB link of 5802h and 5803h; kNoUpperMemoryLink for a DOS that has
  // none (5803h is refused).  The simulated arena has no upper memory.
  uint8_t upperMemoryLink = dos::kNoUpperMemoryLink;
  uint16_t allocationStrategy = 0;  // 5800h, 5801h: low memory, first fit
  bool interruptsEnabled = true;
  // Bytes of the vector table that the program wrote itself (not through
  // DOS 25h) with interrupts enabled: an interrupt between the two words
  // of such a write would jump through half a vector.
  uint32_t vectorWritesWithInterruptsOn = 0;
  Ending ending = Ending::NotRun;
  int exitCode = -1;            // of the last run; -1 when it did not exit
};

constexpr uint32_t kMemoryBytes = 0x100000;
constexpr uint32_t kPageBytes = 0x1000;

struct Machine : MachineState {
  // Conventional memory and the upper area: vector table, BIOS data area,
  // DOS's list of lists, the MCB arena with PSPs and environments, video
  // memory at B000h and B800h.  Every write goes through MemoryAt, which
  // notes its 4 KiB page, so that Reset copies back only the pages written.
  std::array<uint8_t, kMemoryBytes> memory{};
  std::array<bool, kMemoryBytes / kPageBytes> writtenPages{};  // a byte a page: cheap to test
  std::vector<HeapBlock> heap;  // live blocks, in the order allocated
  // The job file table: Reset and every run open the standard handles on
  // it afresh, touching only those a run changed.
  std::array<Handle, kHandleCount> handles;
};

// Where every vector of a fresh machine points: an IRET in the BIOS.
constexpr dos::FarPointer kBiosIret{0xFF53, 0xF000};

// The machine every platform call acts on, built by the first call of M()
// or Reset().  M() is called for every far byte a program reads: inline,
// it costs a load and a test.
extern Machine* current;
Machine& FirstMachine();
inline Machine& M() { return current ? *current : FirstMachine(); }
// Whether the last run ended as the program chose: through DOS 4Ch, DOS
// 31h or by returning, rather than cut short by the machine.
bool EndedByItself();
// The byte at a linear address, for writing: its page is noted as written.
uint8_t& MemoryAt(uint32_t linear);
// BYTES bytes from a linear address, for writing, inside the megabyte.
uint8_t* WritableRange(uint32_t linear, uint32_t bytes);

// A fresh machine (built once, then restored in place: only what a test or
// run changed is copied back): mode 03h, 80 x 25, page 0, every cursor at 0,0, the screen
// blank in attribute 07h; the clock at 1995-03-14 10:00:00.00; no files,
// keys or output; a DOS memory chain holding a system block, the root shell
// (COMMAND.COM, its own parent, environment COMSPEC, PATH, PROMPT in a
// 160-byte block) and the program, a child of the shell with a copy of that
// environment and the path C:\PROGRAM.COM, in the last block.
void Reset();
// Whether the whole memory is as Reset leaves it (for the test of Reset).
bool MemoryIsAsBuilt();

// ---------------------------------------------------------------------------
// Memory, as the test sees it (not counted in farReads or farWrites).

uint32_t Linear(uint16_t segment, uint16_t offset);  // wraps at 1 MiB
uint8_t Byte(uint16_t segment, uint16_t offset);
uint16_t Word(uint16_t segment, uint16_t offset);
void SetByte(uint16_t segment, uint16_t offset, uint8_t value);
void SetWord(uint16_t segment, uint16_t offset, uint16_t value);
void PutBytes(uint16_t segment, uint16_t offset, std::string_view bytes);
std::string Bytes(uint16_t segment, uint16_t offset, uint32_t count);

// ---------------------------------------------------------------------------
// Screen.  Rows and columns are 0-based, row first, as the BIOS has them.

// A text mode as a mode set leaves it: the mode byte, columns, rows - 1 in
// the BIOS data area, page 0 active, every cursor at 0,0, the video memory
// of the mode blank in attribute 07h.
void SetTextMode(uint8_t mode, uint8_t columns, uint8_t rowsMinusOne);
void SetActivePage(uint8_t page);
void SetCursor(uint8_t row, uint8_t column, uint8_t page = 0);
bios::CursorPosition CursorOf(uint8_t page = 0);
// Cells of the active page as the user sees them.
std::string TextAt(uint8_t row, uint8_t column, uint16_t length);
std::string RowText(uint8_t row);
uint8_t AttrAt(uint8_t row, uint8_t column);
void PutText(uint8_t row, uint8_t column, std::string_view text, uint8_t attribute);

// Graphics: the adapter model starts empty (Flat) and is chosen by the test;
// the mode byte of 40:49 is the test's to set.
void SetGraphicsAdapter(GraphicsMemory memory, SvgaChip chip = SvgaChip::None, bool readsBack = true);
// The bank that reads at A000h show now (Banked memory).
uint32_t ReadBankBase();
// What the adapter models answer for a port, or none for another port.
// The registers a VGA BIOS sets for mode 0Dh, 0Eh, 0Fh, 10h, 11h, 12h or
// 13h (the IBM VGA's parameter tables): CRTC 00h-18h, sequencer 01h-04h,
// graphics 05h-06h, attribute 10h-13h.  Any other mode changes nothing.
void SetVgaRegisters(uint8_t mode);
// Mode 13h tweaked as programs did: chain 4 off and byte addresses (with
// rows of one scan line for 320 x 400), and the timing of 480 lines for
// 320 x 240 and 360 x 480.
enum class Unchained : uint8_t { Mode320x200, Mode320x240, Mode320x400, Mode360x480 };
void SetUnchainedRegisters(Unchained geometry);
std::optional<uint8_t> GraphicsPortIn(uint16_t port);
bool GraphicsPortOut(uint16_t port, uint8_t value);
// A read of video memory at a linear address that the adapter answers.
std::optional<uint8_t> GraphicsMemoryRead(uint32_t linear);

// ---------------------------------------------------------------------------
// Clock.

void SetDate(uint16_t year, uint8_t month, uint8_t day);
void SetTime(uint8_t hour, uint8_t minute, uint8_t second = 0, uint8_t hundredths = 0);
void AdvanceClock(uint32_t hundredths);

// ---------------------------------------------------------------------------
// Keyboard and ports.

void PushKeys(std::string_view keys);
bool SpeakerOn();  // bits 0 and 1 of port 61h both set

// ---------------------------------------------------------------------------
// Files.  Names are DOS names: letter case does not matter, each part is cut
// to 8.3, relative names start from the current directory.

// The full name a DOS name stands for; none for a malformed name or one with
// a wildcard.
std::optional<std::string> ResolveName(std::string_view name);
// Creates the missing directories on the way.
void AddFile(std::string_view name, std::string_view data, uint8_t attributes = 0x20);
void AddDirectory(std::string_view name, uint8_t attributes = dos::kAttrDirectory);
std::optional<std::string> FileContents(std::string_view name);
void SetCurrentDirectory(std::string_view name);
uint16_t OpenFileCount();

// ---------------------------------------------------------------------------
// Heap.

uint32_t LiveBlocks();

// ---------------------------------------------------------------------------
// DOS memory: PSPs, memory control blocks, environments.

void AddMcb(uint16_t segment, uint8_t type, uint16_t owner, uint16_t size);
// The word below the list of lists names the first MCB.
void SetFirstMcb(uint16_t segment);

// Writes the NUL-terminated entries, the empty entry (two NULs when there
// are no entries, as DOS writes it), and, when programPath is not empty, the
// count 0001h and the path.  Returns the bytes used.
// Throws std::length_error when the MCB in front of the block is too small.
uint16_t PutEnvironment(uint16_t segment, const std::vector<std::string>& entries,
                        std::string_view programPath = {});
std::vector<std::string> ReadEnvironment(uint16_t segment);
std::string EnvironmentProgramPath(uint16_t segment);
uint16_t EnvironmentOf(uint16_t psp);  // the word at PSP:2Ch

// A PSP as DOS builds it: INT 20h, top of memory, parent, handle table,
// environment, the command tail with its CR at 80h.
void PutPsp(uint16_t psp, uint16_t parent, uint16_t environment, uint16_t topOfMemory,
            std::string_view commandTail);
// The tail as DOS places it (normally beginning with the blank that followed
// the program name); cut to 126 characters.
void WriteCommandTail(uint16_t psp, std::string_view commandTail);

// One program in memory as DOS loads it: its environment and its PSP, each
// behind its own MCB, both owned by the PSP.
struct ProgramImage {
  uint16_t parent = 0;  // 0: its own parent, as a root shell is
  std::string_view commandTail{};
  std::string_view programPath{};  // empty: no count and path after the entries
  std::vector<std::string> environment{};
  uint16_t environmentParagraphs = 0;  // 0: just large enough
  uint16_t memoryParagraphs = 0;       // the PSP's block; 0: up to A000h
  bool environmentBehind = false;      // the root shell's layout: PSP block first
};

// Writes the image with its PSP at psp; its last MCB is marked 'Z'.
void PutProgram(uint16_t psp, const ProgramImage& image);
void PutProgram(uint16_t psp, std::string_view commandTail, std::string_view programPath,
                const std::vector<std::string>& environment, uint16_t parent = 0);

// Lays blocks out one after another, as DOS's arena: the last one added is
// marked 'Z', the one before it turned to 'M'.
struct Chain {
  uint16_t next;      // where the next MCB goes
  uint16_t last = 0;  // the last MCB written, 0 for none
};
Chain StartChain(uint16_t firstMcb);  // also SetFirstMcb
uint16_t AppendBlock(Chain& chain, uint16_t owner, uint16_t paragraphs);  // data segment
uint16_t AppendProgram(Chain& chain, const ProgramImage& image);         // PSP segment

// The InDOS byte that DOS 34h points at.
dos::FarPointer InDosByte();

// ---------------------------------------------------------------------------
// Running the program.

// Writes the tail into the PSP of M().psp, gives the run fresh standard
// handles, calls entry, and records how it ended.  The ending jumps back
// here past the entry's frames: an entry keeps no object with a destructor
// across a call that may end the run.
// Files the run left open are closed, as DOS does.  Returns the exit code;
// 0 after Ctrl-C; -1 when the run did not end through DOS.
int RunEntry(const std::function<void()>& entry, std::string_view commandTail);
// The program linked into the test: ProgramMain.
inline int Run(std::string_view commandTail) { return RunEntry(ProgramMain, commandTail); }

}  // namespace sim
