// VESAREAD: the kit's VESA mode reader against a VESA BIOS of the test's
// making.  CASES.BIN holds records of the mode in force, the mode the
// BIOS has a mode information block for, and that block (2 + 2 + 256
// bytes).  For each record a stand-in for int 10h answers 4F03h with the
// mode in force (FFFFh: no VESA BIOS, AX comes back as it was) and 4F01h
// with the block when CX asks for its mode (else AX = 014Fh, failed), as
// a VESA BIOS does: every register but AX (and BX for 4F03h) kept.  Every
// other function goes to the BIOS.  The VesaScreen that ReadVesaScreen
// gives for each record and the kitDirect it fills go to SCREENS.BIN
// (22 + 8 bytes each); exit code 2
// when a file cannot be opened.
#include <cstdint>

#include "pcxkit/vesa.h"
#include "platform/dos.h"
#include "platform/program.h"

struct [[gnu::packed]] VesaCase {
  uint16_t currentMode;
  uint16_t infoMode;
  uint8_t info[256];
};
extern "C" VesaCase Case;
VesaCase Case;
extern "C" dos::FarPointer PreviousVideo;
dos::FarPointer PreviousVideo;

asm(R"(
        .section .text.StandInVesa, "ax"
        .code16
        .globl  StandInVesa
StandInVesa:
        cmpw    $0x4F03, %ax
        je      1f
        cmpw    $0x4F01, %ax
        je      2f
        ljmpw   *%cs:PreviousVideo
1:      cmpw    $0xFFFF, %cs:Case+0
        je      9f
        movw    %cs:Case+0, %bx
        movw    $0x004F, %ax
9:      iretw
2:      movw    $0x014F, %ax
        cmpw    %cs:Case+2, %cx
        jne     9b
        pushw   %ds
        pushw   %si
        pushw   %di
        pushw   %cx
        pushw   %cs
        popw    %ds
        movw    $Case+4, %si
        movw    $128, %cx
        cld
        rep     movsw
        popw    %cx
        popw    %di
        popw    %si
        popw    %ds
        movw    $0x004F, %ax
        iretw
        .code16gcc
)");
extern "C" char StandInVesa[];

namespace {
uint8_t infoBuffer[256];
}  // namespace

void ProgramMain() {
  int16_t cases = dos::Open("CASES.BIN");
  int16_t screens = dos::Create("SCREENS.BIN");
  if (cases < 0 || screens < 0) dos::Terminate(2);
  PreviousVideo = dos::GetVector(0x10);
  dos::SetVector(0x10, dos::FarPointer{static_cast<uint16_t>(reinterpret_cast<uintptr_t>(StandInVesa)), dos::OwnPsp()});
  while (dos::Read(static_cast<uint16_t>(cases), &Case, sizeof Case) == static_cast<int16_t>(sizeof Case)) {
    pcxkit::kitDirect = pcxkit::DirectColour{};
    pcxkit::VesaScreen screen = pcxkit::ReadVesaScreen(infoBuffer);
    dos::Write(static_cast<uint16_t>(screens), &screen, sizeof screen);
    dos::Write(static_cast<uint16_t>(screens), &pcxkit::kitDirect, sizeof pcxkit::kitDirect);
  }
  dos::SetVector(0x10, PreviousVideo);
  dos::Close(static_cast<uint16_t>(cases));
  dos::Close(static_cast<uint16_t>(screens));
  dos::Terminate(0);
}
