// KLIX's resident record: every variable that the resident copy keeps and
// that a later run reads in it, in one packed block at the same offset of
// every copy's segment (see platform/resident.h).  The interrupt handlers
// reach it through CS, which in a .COM program is also the data segment.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos.h"
#include "platform/resident.h"

// Slots of the saved vectors, in the order the record keeps them.
enum VectorSlot : uint8_t {
  kSlot08, kSlot09, kSlot10, kSlot13, kSlot14, kSlot16, kSlot17, kSlot21, kSlot25, kSlot26, kSlot28,
};
constexpr uint8_t kVectorSlots = 11;
// The interrupt of each saved-vector slot.
constexpr uint8_t kHookedInterrupts[kVectorSlots] = {0x08, 0x09, 0x10, 0x13, 0x14, 0x16,
                                                     0x17, 0x21, 0x25, 0x26, 0x28};
constexpr uint16_t kNotHooked = 0xFFFF;
constexpr uint8_t kIdLength = 8;
constexpr uint16_t kResidentMarkOn = 0xFFFF;

struct [[gnu::packed]] ResidentRecord {
  char residentId[kIdLength];
  dos::FarPointer savedVectors[kVectorSlots];
  dos::FarPointer inDos;
  uint32_t interruptedEsp;
  uint16_t interruptedSs;
  uint16_t diskFlags[2];
  uint8_t biosBusyCount;
  uint8_t poppedUpFlag;
  uint8_t consoleIoFlag;
  uint8_t hotkeyScanCode;
  uint8_t hotkeyShiftMask;
  uint8_t popupRequest;
  uint16_t residentCodeSegment;
  uint16_t ownPsp;
  uint16_t ownStackTop;
  uint16_t residentFlag;
  dos::FarPointer errorMode;  // DOS's critical-error flag: set while int 24h runs
  // The fields the capture reads most lie below 80h, where compiled code
  // reaches them with a one-byte displacement.
  uint8_t toneTicks;
  uint8_t toneStep;
  // 1 with /N: a capture never replaces a file and takes the next free name.
  uint8_t nextFreeName;
  // The SVGA chipsets found at installation (pcxkit/chipset_id.h).
  uint8_t chipsets;
  dos::FarPointer savedCriticalVector;  // 0000:0000 when none is saved
  uint16_t errorNumber;
  char forcedDrivePrefix[4];  // "A:\" or "B:\", NUL-terminated
  int16_t forcedDriveSet;
  int16_t captureCounter;
  int16_t capturedMode;
  char captureFileName[16];
  // The PCX kit's display type and window of the last graphics capture;
  // only a mode of CaptureModeTable changes them.
  int16_t kitMode;
  int16_t captureWidth;
  int16_t captureHeight;
  // Only the installation uses it.
  uint16_t hotkeyCode;
  // FFh while the hotkey that made a request is still down: the keyboard's
  // repeated make codes start nothing.
  uint8_t hotkeyHeld;
  // FFh when a Ctrl-Break (1Bh) or DOS's break handling (23h) came during
  // the capture: the pop-down hands it to the program.
  uint8_t breakSeen;
  // With /Q the first step of the quiet tunes (no tone for a whole file,
  // a short click for none), else 0.
  uint8_t quietTunes;
  // 1 with /P: colour text screens are saved as pictures.
  uint8_t textPictures;
  uint32_t residentCall;  // only the assembly uses it
};

static_assert(sizeof(ResidentRecord) <= resident::kRecordCapacity);

// The record's place: the resident copy's own PSP, from 60h to F0h.  That
// part of a PSP holds the two FCBs DOS fills from the command line (5Ch,
// 6Ch), the command tail and the default DTA (80h); KLIX uses no FCB, reads
// its tail before it builds the record, and makes no DOS call that writes
// the default DTA (its searches set a DTA of their own).  The memory stays
// resident with the PSP, so the record costs no bytes of its own.
constexpr uint16_t kRecordPspOffset = 0x60;
static_assert(kRecordPspOffset >= 0x5C && kRecordPspOffset + resident::kRecordCapacity <= 0x100,
              "the record fits between the FCBs' start and the image");

// The pop-up's copy of DOS's extended error information: the fields of a
// DOS parameter list that 5D0Ah reads (AX, BX, CX, DX, SI, DI, DS, ES),
// in the last 16 bytes of the PSP after the record.  The list's last three
// words (reserved, computer, PSP), which 5D0Ah does not read, lie over the
// image's first bytes and are never written.
constexpr uint16_t kErrorListPspOffset = 0xF0;
static_assert(kRecordPspOffset + resident::kRecordCapacity <= kErrorListPspOffset &&
              kErrorListPspOffset + 16 == 0x100);

// A hotkey request lives this many timer ticks (about a second) of a busy
// DOS before it expires.
constexpr uint8_t kPopupRequestTicks = 18;

// The running copy's own record.
inline ResidentRecord& Own() { return *reinterpret_cast<ResidentRecord*>(resident::Record()); }

// The offset of a field of the record in any copy's segment, for a field
// offset given with offsetof(ResidentRecord, field).
inline uint16_t RecordField(size_t fieldOffset) {
  return static_cast<uint16_t>(resident::RecordOffset() + fieldOffset);
}
