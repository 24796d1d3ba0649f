// MS-DOS services (interrupt 21h) and the DOS structures the programs read.
#pragma once
#include <cstdint>

namespace psp {
constexpr uint16_t kInt20 = 0x00;        // CD 20: every PSP starts with INT 20h
constexpr uint16_t kBreakVector = 0x0E;  // far pointer: int 23h as at the start
constexpr uint16_t kParent = 0x16;       // word: parent's PSP segment
constexpr uint16_t kHandles = 0x18;      // 20 bytes: the job file table, FFh a closed handle
constexpr uint16_t kHandleCount = 0x32;  // word (DOS 3+): entries of the table in use
constexpr uint16_t kHandleTable = 0x34;  // far pointer (DOS 3+): the table in use
constexpr uint8_t kOwnHandles = 20;
constexpr uint16_t kEnvironment = 0x2C;  // word: environment segment
constexpr uint16_t kTailLength = 0x80;   // byte: length of the command tail
constexpr uint16_t kTailCapacity = 127;  // bytes of the tail, its CR included
constexpr uint16_t kTail = 0x81;         // the tail, ended by CR
}  // namespace psp

namespace mcb {
constexpr uint16_t kType = 0;   // byte: 'M', or 'Z' for the last block
constexpr uint16_t kOwner = 1;  // word: owner's PSP, 0 when free
constexpr uint16_t kSize = 3;   // word: size in paragraphs, MCB excluded
constexpr uint16_t kName = 8;   // DOS 4 and later: the owner's program name, 8 bytes
constexpr uint8_t kMiddle = 0x4D;
constexpr uint8_t kLast = 0x5A;
}  // namespace mcb

namespace dos {

constexpr uint16_t kStdin = 0;
constexpr uint16_t kStdout = 1;
constexpr uint16_t kStderr = 2;
constexpr uint16_t kPrinter = 4;

constexpr uint16_t kAttrHidden = 0x02;
constexpr uint16_t kAttrSystem = 0x04;
constexpr uint16_t kAttrDirectory = 0x10;

constexpr uint16_t kDeviceIsDevice = 0x80;  // IOCTL 4400h: handle is a device
constexpr uint16_t kDeviceIsConsoleOut = 0x02;
constexpr uint16_t kDeviceIsNul = 0x04;
constexpr uint16_t kDeviceRaw = 0x20;

struct Date {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

struct Time {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t hundredths;
};

struct FarPointer {
  uint16_t offset;
  uint16_t segment;
  bool operator==(const FarPointer&) const = default;
};

uint8_t ReadKeyNoEcho();                // 08h (Ctrl-C checked by DOS)
// 0Ah: buffered input of a line, with DOS's editing keys and its echo.
// buffer[0] is the room, the CR included; DOS puts the count of characters
// (without the CR) into buffer[1] and the line, ended by CR, from buffer[2].
void BufferedInput(uint8_t* buffer);
void DirectConsoleOut(uint8_t character);  // 06h (DL = FFh would read a key)
Date GetDate();                         // 2Ah
Time GetTime();                         // 2Ch
// 4Eh; true and the entry's size (0 for a directory) when an entry exists.
// The DOS build makes its own buffer the DTA (1Ah) first, so the command
// tail in the default DTA at PSP:80h survives the search.
bool FindFirst(const char* name, uint16_t attributes, uint32_t* size);
int16_t Open(const char* name);         // 3Dh read only; handle or -1
int16_t OpenReadWrite(const char* name);  // 3Dh AL = 2; handle or -1
int16_t Create(const char* name);       // 3Ch normal attributes; handle or -1
int16_t Read(uint16_t handle, void* buffer, uint16_t count);         // 3Fh; -1 on error
int16_t Write(uint16_t handle, const void* buffer, uint16_t count);  // 40h; -1 on error
void Close(uint16_t handle);            // 3Eh
bool Delete(const char* name);          // 41h; false when DOS refuses
// 4300h (get attributes): true when the name is a file or a directory.  It
// takes no handle and leaves the DTA alone, which a resident program that
// borrows another program's DTA needs.
bool Exists(const char* name);
enum class SeekFrom : uint8_t { Start = 0, Current = 1, End = 2 };
// 42h: moves the file pointer; the new position from the start, or -1.
int32_t Seek(uint16_t handle, int32_t distance, SeekFrom from);
uint16_t GetDeviceInfo(uint16_t handle);   // 4400h; 0 on error
// 4406h: true when a byte can be read.  A file handle at its end, and a
// handle that cannot be asked, report false; a character device reports
// whether it has a byte waiting now.
bool InputReady(uint16_t handle);
void SetDeviceInfo(uint16_t handle, uint16_t info);  // 4401h
uint16_t OwnPsp();                      // the running program's PSP segment
FarPointer ListOfLists();               // 52h: ES:BX
// A write of bytes that lie outside the program's segment (video memory).
int16_t WriteFar(uint16_t handle, FarPointer buffer, uint16_t count);  // 40h; -1 on error

// Services of a resident program.
FarPointer GetVector(uint8_t number);                 // 35h: ES:BX
void SetVector(uint8_t number, FarPointer handler);   // 25h: DS:DX
FarPointer InDosAddress();                            // 34h: ES:BX, the InDOS byte
// DOS's critical-error flag, non-zero while int 24h runs (when DOS has also
// lowered InDOS): the byte after InDOS in DOS 2, the byte before it later.
FarPointer CriticalErrorFlagAddress();
bool FreeMemory(uint16_t segment);                    // 49h; false when DOS refuses
uint16_t LargestFreeBlock();                          // 48h with BX = FFFFh: paragraphs
bool ResizeMemory(uint16_t segment, uint16_t paragraphs);  // 4Ah; false when refused
uint16_t GetCurrentPsp();                             // 51h
void SetCurrentPsp(uint16_t psp);                     // 50h
FarPointer GetDta();                                  // 2Fh
void SetDta(FarPointer dta);                          // 1Ah
// 440Eh: the drive (1 = A:) that a block device answers to now, when it
// serves several letters (one floppy drive as A: and B:), else 0; 0 also
// when DOS or the driver cannot tell.  A file call on a letter the device
// does not answer to makes DOS ask for the other diskette.
uint8_t DriveAnsweredNow(uint8_t drive);
// The same question in a pop-up, in few bytes: false only when `drive`
// (1 = A:, 0 the current drive, 19h) is a letter of such a disk drive and
// the drive answers to another letter now.
bool DriveAnswersToItself(uint8_t drive);
// 4409h: true when the drive (1 = A:) exists and is local, not a network
// drive; also on a DOS too old to tell (before 3.1).
bool IsLocalDrive(uint8_t drive);
// 48h: a block of `paragraphs`, its segment, or 0 when DOS has none.
uint16_t AllocateMemory(uint16_t paragraphs);
// DOS's memory allocation strategy (5800h, 5801h): bits 0-1 first, best or
// last fit; bit 6 upper memory only, bit 7 upper memory first.
constexpr uint16_t kUpperMemoryOnly = 0x40;
uint16_t GetAllocationStrategy();
void SetAllocationStrategy(uint16_t strategy);
// The UMB link (DOS 5 and later): while it is on, the upper memory blocks
// are part of the one chain of MCBs that starts at the first MCB; while
// off, that chain ends at the top of conventional memory.
constexpr uint8_t kNoUpperMemoryLink = 0xFF;
uint8_t GetUpperMemoryLink();                         // 5802h: 0, 1, or kNoUpperMemoryLink
void SetUpperMemoryLink(uint8_t linked);              // 5803h; refused where there are no UMBs
// 31h: ends the program and keeps its first `paragraphs` paragraphs (from
// the PSP on) in memory.
[[noreturn]] void KeepProcess(uint8_t exitCode, uint16_t paragraphs);
[[noreturn]] void Terminate(uint8_t exitCode);  // 4Ch

// 2523h: a Ctrl-C or Ctrl-Break that DOS notices (at a console read, or at
// any call while BREAK is ON) runs handler instead of DOS's own break
// handling, which would end the program and leave the shell to ask
// "Terminate batch file?".  The handler runs on the program's own stack and
// segment and must end the program; DOS puts the old vector back from the
// PSP when the program ends.  nullptr gives DOS's break handling back: the
// handler the program was started with, which the PSP keeps at 0Eh.
using BreakHandler = void (*)();
void SetBreakHandler(BreakHandler handler);

}  // namespace dos
