#include "tests/unit/asm/services.h"

#include <unicorn/unicorn.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/emulator.h"

namespace asmcheck {
namespace {

constexpr uint32_t kFlagCarry = 0x0001;

std::string DosName(uint16_t segment, uint16_t offset) {
  std::string name;
  for (uint8_t c; (c = sim::Byte(segment, offset)) != 0 && name.size() < 128; ++offset) name += static_cast<char>(c);
  return name;
}

void SetCarry(Emulator& e, bool carry) {
  uint32_t flags = e.Reg(UC_X86_REG_EFLAGS);
  e.SetReg(UC_X86_REG_EFLAGS, carry ? flags | kFlagCarry : flags & ~kFlagCarry);
}

}  // namespace

// DOS's error codes in AX with the carry set: 2 file not found, 3 path not
// found, 5 access denied, 1 bad function (a seek).
bool ServeDos(Emulator& e) {
  uint16_t ax = static_cast<uint16_t>(e.Reg(UC_X86_REG_AX));
  uint16_t bx = static_cast<uint16_t>(e.Reg(UC_X86_REG_BX));
  uint16_t cx = static_cast<uint16_t>(e.Reg(UC_X86_REG_CX));
  uint16_t dx = static_cast<uint16_t>(e.Reg(UC_X86_REG_DX));
  uint16_t ds = static_cast<uint16_t>(e.Reg(UC_X86_REG_DS));
  auto result = [&](int32_t value, uint16_t error) {
    SetCarry(e, value < 0);
    e.SetReg(UC_X86_REG_AX, value < 0 ? error : static_cast<uint16_t>(value));
  };
  std::vector<uint8_t> buffer(cx);
  switch (ax >> 8) {
    case 0x3C: result(dos::Create(DosName(ds, dx).c_str()), 3); return true;
    case 0x3D:
      result((ax & 0xFF) == 2 ? dos::OpenReadWrite(DosName(ds, dx).c_str()) : dos::Open(DosName(ds, dx).c_str()), 2);
      return true;
    case 0x3E: dos::Close(bx); SetCarry(e, false); return true;
    // A file the capture deleted.
    case 0x41: result(dos::Delete(DosName(ds, dx).c_str()) ? 0 : -1, 2); return true;
    // The capture's steps: whether a name is taken (4300h: its attributes
    // in CX), the current drive, the letter a disk drive answers to now
    // (440Eh; error 0Fh for a drive DOS does not have).
    case 0x43: {
      if (ax != 0x4300) return false;
      const std::string name = DosName(ds, dx);
      const bool exists = dos::Exists(name.c_str());
      std::optional<std::string> full = sim::ResolveName(name);
      auto& files = sim::M().files;
      auto found = full ? files.find(*full) : files.end();
      // The root has no entry of its own.
      if (exists) e.SetReg(UC_X86_REG_CX, found != files.end() ? found->second.attributes : dos::kAttrDirectory);
      result(exists ? 0 : -1, 2);
      return true;
    }
    case 0x19: e.SetReg(UC_X86_REG_AL, static_cast<uint8_t>(sim::M().currentDirectory[0] - 'A')); return true;
    case 0x44:
      if (ax != 0x440E) return false;
      result((bx & 0xFF) < 27 ? dos::DriveAnsweredNow(static_cast<uint8_t>(bx)) : -1, 0x0F);
      return true;
    // The process state the pop-up switches around the capture.
    case 0x1A: dos::SetDta(dos::FarPointer{dx, ds}); return true;
    case 0x2F: {
      dos::FarPointer dta = dos::GetDta();
      e.SetReg(UC_X86_REG_ES, dta.segment);
      e.SetReg(UC_X86_REG_BX, dta.offset);
      return true;
    }
    case 0x50: dos::SetCurrentPsp(bx); return true;
    case 0x51: e.SetReg(UC_X86_REG_BX, dos::GetCurrentPsp()); return true;
    case 0x3F: {
      int16_t read = dos::Read(bx, buffer.data(), cx);
      if (read > 0) sim::PutBytes(ds, dx, std::string(reinterpret_cast<char*>(buffer.data()), read));
      result(read, 5);
      return true;
    }
    case 0x40: {
      std::string bytes = sim::Bytes(ds, dx, cx);
      result(dos::Write(bx, bytes.data(), cx), 5);
      return true;
    }
    case 0x42: {
      int32_t at = dos::Seek(bx, static_cast<int32_t>(static_cast<uint32_t>(cx) << 16 | dx),
                             static_cast<dos::SeekFrom>(ax & 0xFF));
      result(at, 1);
      if (at >= 0) e.SetReg(UC_X86_REG_DX, static_cast<uint32_t>(at) >> 16);
      return true;
    }
    default: return false;
  }
}
bool ServeVideo(Emulator& e) {
  uint16_t ax = static_cast<uint16_t>(e.Reg(UC_X86_REG_AX));
  uint16_t bx = static_cast<uint16_t>(e.Reg(UC_X86_REG_BX));
  constexpr uint16_t kVesaDone = 0x004F, kVesaFailed = 0x014F;
  switch (ax) {
    case 0x1200:  // the EGA BIOS's information (BL = 10h): BL changes only with an EGA BIOS
      if ((bx & 0xFF) != 0x10) return false;
      if (bios::HasEgaBios()) e.SetReg(UC_X86_REG_BX, bx & 0xFF00);
      return true;
    case 0x4F03: {
      uint16_t mode = 0;
      if (bios::VesaCurrentMode(&mode)) {
        e.SetReg(UC_X86_REG_AX, kVesaDone);
        e.SetReg(UC_X86_REG_BX, mode);
      }
      return true;  // no VESA BIOS: AX as it was
    }
    case 0x4F01: {
      uint8_t info[256] = {};
      if (!sim::M().graphics.vesaBios) return true;
      bool known = bios::VesaModeInfo(static_cast<uint16_t>(e.Reg(UC_X86_REG_CX)), info);
      if (known)
        sim::PutBytes(static_cast<uint16_t>(e.Reg(UC_X86_REG_ES)), static_cast<uint16_t>(e.Reg(UC_X86_REG_DI)),
                      std::string(reinterpret_cast<char*>(info), sizeof info));
      e.SetReg(UC_X86_REG_AX, known ? kVesaDone : kVesaFailed);
      return true;
    }
    case 0x4F05:
      if (!sim::M().graphics.vesaBios) return true;
      if ((bx >> 8) == 1) e.SetReg(UC_X86_REG_DX, bios::VesaWindowPosition(static_cast<uint8_t>(bx)));
      else bios::SetVesaWindowPosition(static_cast<uint8_t>(bx), static_cast<uint16_t>(e.Reg(UC_X86_REG_DX)));
      e.SetReg(UC_X86_REG_AX, kVesaDone);
      return true;
    // The shown screen's questions (BL = 1, get): the logical line, the
    // display start, the DAC's width; refused as the simulated BIOS says.
    case 0x4F06: {
      uint16_t lineBytes = bios::VesaLineBytes();
      if (!sim::M().graphics.vesaBios) return true;
      if (lineBytes) e.SetReg(UC_X86_REG_BX, lineBytes);
      e.SetReg(UC_X86_REG_AX, lineBytes ? kVesaDone : kVesaFailed);
      return true;
    }
    case 0x4F07: {
      uint16_t x = 0, y = 0;
      if (!sim::M().graphics.vesaBios) return true;
      bool answered = bios::VesaDisplayStart(&x, &y);
      if (answered) {
        e.SetReg(UC_X86_REG_CX, x);
        e.SetReg(UC_X86_REG_DX, y);
      }
      e.SetReg(UC_X86_REG_AX, answered ? kVesaDone : kVesaFailed);
      return true;
    }
    case 0x4F08:
      if (!sim::M().graphics.vesaBios) return true;
      if (sim::M().graphics.vesaDacBits) {
        e.SetReg(UC_X86_REG_BX, static_cast<uint32_t>(bios::VesaDacBits()) << 8 | (bx & 0xFF));
        e.SetReg(UC_X86_REG_AX, kVesaDone);
      } else {
        e.SetReg(UC_X86_REG_AX, kVesaFailed);
      }
      return true;
    default: return false;
  }
}

}  // namespace asmcheck
