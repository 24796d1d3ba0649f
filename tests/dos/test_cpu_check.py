"""The refusal on processors before the 386.

No emulator at hand runs an 8086 or a 286 (DOSBox's cputype and QEMU start
at the 386), so the check is shown two ways:
- the programs' own first bytes run in the small 8086 interpreter below,
  which knows only 8086 instructions (an operand-size prefix or any other
  386 instruction before the verdict stops it) and models how each
  processor keeps flags bits 12-15;
- in DOSBox, a copy of each program with the verdict's jump taken out (the
  answer "not a 386" forced) shows the message and ERRORLEVEL 255.
"""

import subprocess

import pytest

from dosbox import REPO, find_program

PROGRAMS = {"ZOLT": "ZOLT", "ZOLTANSI": "ZOLT", "KLIX": "KLIX"}
ORIGIN = 0x100  # a .COM image is loaded at PSP:0100h
START_FLAGS = 0x0202  # IF set, as DOS starts a program


# How each processor stores a value written to the flags by popf in real mode.
FLAG_MODELS = {
    "8086": lambda value: value | 0xF002,           # bits 12-15 always set (8088, 186 too)
    "286": lambda value: (value & 0x0FFF) | 0x0002,  # bits 12-15 always clear
    "386": lambda value: (value & 0x7FFF) | 0x0002,  # NT and IOPL writable
}


class Unknown8086Instruction(Exception):
    pass


class Cpu:
    """Just enough of an 8086 to run the start-up code up to its first
    cld, which follows the check on the road of a 386."""

    def __init__(self, image, model):
        self.memory = bytearray(0x10000)
        self.memory[ORIGIN:ORIGIN + len(image)] = image
        self.regs = [0] * 8  # ax cx dx bx sp bp si di
        self.regs[4] = 0xFFFE
        self.store_flags = FLAG_MODELS[model]
        self.flags = self.store_flags(START_FLAGS)
        self.ip = ORIGIN
        self.output = b""
        self.exit_code = None

    def byte(self):
        value = self.memory[self.ip]
        self.ip += 1
        return value

    def word(self):
        return self.byte() | self.byte() << 8

    def reg8(self, n):
        return self.regs[n & 3] >> (8 if n & 4 else 0) & 0xFF

    def set_reg8(self, n, value):
        shift = 8 if n & 4 else 0
        self.regs[n & 3] = self.regs[n & 3] & ~(0xFF << shift) | value << shift

    def push(self, value):
        self.regs[4] = (self.regs[4] - 2) & 0xFFFF
        self.memory[self.regs[4]:self.regs[4] + 2] = value.to_bytes(2, "little")

    def pop(self):
        value = int.from_bytes(self.memory[self.regs[4]:self.regs[4] + 2], "little")
        self.regs[4] = (self.regs[4] + 2) & 0xFFFF
        return value

    def set_zf_cf(self, result, carry=False):
        self.flags = self.flags & ~0x41 | (0x40 if result & 0xFF == 0 else 0) | int(carry)

    def jump_if(self, condition):
        offset = self.byte()
        if condition:
            self.ip += offset - 0x100 if offset & 0x80 else offset

    def dos(self):
        ah, al = self.regs[0] >> 8, self.regs[0] & 0xFF
        if ah == 0x30:
            self.set_reg8(0, 5)  # DOS 5
        elif ah == 0x09:
            end = self.memory.index(b"$", self.regs[2])
            self.output += bytes(self.memory[self.regs[2]:end])
        elif ah == 0x4C:
            self.exit_code = al
        else:
            raise Unknown8086Instruction(f"int 21h AH={ah:02X}h")

    def run(self):
        """Runs until the program ends or reaches its first cld; returns
        "cld" or "exit"."""
        while self.exit_code is None:
            at, op = self.ip, self.byte()
            if 0xB8 <= op <= 0xBF:
                self.regs[op - 0xB8] = self.word()
            elif 0xB0 <= op <= 0xB7:
                self.set_reg8(op - 0xB0, self.byte())
            elif 0x50 <= op <= 0x57:
                self.push(self.regs[op - 0x50])
            elif 0x58 <= op <= 0x5F:
                self.regs[op - 0x58] = self.pop()
            elif op == 0x9C:
                self.push(self.flags)
            elif op == 0x9D:
                self.flags = self.store_flags(self.pop())
            elif op == 0x31 and self.memory[self.ip] >> 6 == 3:  # xor r16, r16
                modrm = self.byte()
                self.regs[modrm & 7] ^= self.regs[modrm >> 3 & 7]
                self.set_zf_cf(self.regs[modrm & 7] | self.regs[modrm & 7] >> 8)
            elif op == 0x3C:  # cmp al, imm8
                value = self.byte()
                self.set_zf_cf(self.reg8(0) - value, self.reg8(0) < value)
            elif op in (0x80, 0xF6) and self.memory[self.ip] >> 6 == 3:
                modrm = self.byte()
                kind, register, value = modrm >> 3 & 7, modrm & 7, self.byte()
                if op == 0x80 and kind == 4:    # and r8, imm8
                    self.set_reg8(register, self.reg8(register) & value)
                    self.set_zf_cf(self.reg8(register))
                elif op == 0x80 and kind == 7:  # cmp r8, imm8
                    self.set_zf_cf(self.reg8(register) - value, self.reg8(register) < value)
                elif op == 0xF6 and kind == 0:  # test r8, imm8
                    self.set_zf_cf(self.reg8(register) & value)
                else:
                    raise Unknown8086Instruction(f"{op:02X} /{kind} at {at:04X}h")
            elif op == 0x73:
                self.jump_if(not self.flags & 0x01)
            elif op == 0x74:
                self.jump_if(self.flags & 0x40)
            elif op == 0x75:
                self.jump_if(not self.flags & 0x40)
            elif op == 0xE9:  # jmp near
                offset = self.word()
                self.ip = (self.ip + offset) & 0xFFFF
            elif op == 0xCD and self.memory[self.ip] == 0x21:
                self.ip += 1
                self.dos()
            elif op == 0xFC:
                return "cld"
            else:
                raise Unknown8086Instruction(f"{op:02X} at {at:04X}h")
        return "exit"


def verdict_offset(program):
    """The file offset of the check's last jump, from the linked program."""
    symbols = subprocess.run(["nm", str(REPO / "build" / "dos" / f"{program}.elf")],
                             check=True, capture_output=True, text=True).stdout
    for line in symbols.splitlines():
        address, _, name = line.split()
        if name == "CpuCheckVerdict":
            return int(address, 16) - ORIGIN
    raise AssertionError(f"{program} has no CpuCheckVerdict")


@pytest.mark.parametrize("program", PROGRAMS)
@pytest.mark.parametrize("model", ["8086", "286"])
def test_a_processor_before_the_386_is_refused_by_8086_code(program, model):
    cpu = Cpu(find_program(program).read_bytes(), model)
    assert cpu.run() == "exit"
    assert cpu.output == f"{PROGRAMS[program]} needs a 386 or later processor\r\n".encode()
    assert cpu.exit_code == 255


@pytest.mark.parametrize("program", PROGRAMS)
def test_a_386_passes_with_its_flags_and_stack_as_they_were(program):
    cpu = Cpu(find_program(program).read_bytes(), "386")
    assert cpu.run() == "cld"
    assert cpu.output == b""
    assert cpu.regs[4] == 0xFFFE
    assert cpu.flags == FLAG_MODELS["386"](START_FLAGS)


def test_the_refusal_shows_in_dos_with_errorlevel_255(dosbox):
    files, lines = {}, ["@echo off", "cls"]
    for program in PROGRAMS:
        image = bytearray(find_program(program).read_bytes())
        at = verdict_offset(program)
        assert image[at] == 0x75  # jnz: taken on a 386
        image[at:at + 2] = b"\x90\x90"  # nop, nop: as if not
        files[f"{program[:6]}86.COM"] = bytes(image)
        lines += [f"{program[:6]}86 > {program[:6]}.TXT",
                  f"if errorlevel 255 echo {program}>> LEVEL.TXT"]
    run = dosbox(lines, files=files)
    for program, name in PROGRAMS.items():
        assert run.text(f"{program[:6]}.TXT") == f"{name} needs a 386 or later processor\r\n"
    assert run.lines("LEVEL.TXT") == list(PROGRAMS)
