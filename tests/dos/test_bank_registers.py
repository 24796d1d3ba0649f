"""The PCX kit's bank code as each SVGA chipset sees it, register access by
register access.  BANKWALK runs the DOS build's bank code for the Tseng,
the Paradise and the Video Seven on QEMU's VGA, whose trace logs every port
access: none of them is QEMU's chipset, but the accesses are what the
chipset would get.  Video Seven is on no emulator, so this is its check.
The values read come from the machine; what is written, and the order of
everything, must be as below."""

import re

import pytest

from freedos import image, missing_image_reason, run_freedos

# The banks BANKWALK chooses (kWalk); a bank equal to the one before moves
# nothing.
WALK = [0, 1, 1, 2, 4, 8, 15, 0]
ACCESS = re.compile(r"memory_region_ops_(read|write) .* addr (0x[0-9a-f]+) value (0x[0-9a-f]+) "
                    r"size 1 name '(vga|isa-debugcon)'")
DEBUG_CONSOLE = 0xE9


def walked(trace):
    """{signal name: [(kind, port, value)]}: the VGA port accesses after
    each name BANKWALK signalled on the debug console."""
    parts, name, current = {}, "", None
    for line in trace.splitlines():
        match = ACCESS.match(line)
        if not match:
            continue
        kind, port, value = match[1], int(match[2], 16), int(match[3], 16)
        if port == DEBUG_CONSOLE:
            if value != 0x0A:
                name += chr(value)
                continue
            current = parts.setdefault(name, [])
            name = ""
        elif current is not None and 0x3C0 <= port <= 0x3CF:
            current.append((kind, port, value))
    return parts


class Chipset:
    """What the bank code must do to a chipset's registers, answered with
    the values the machine gave (SEEN, in order)."""

    def __init__(self, seen):
        self.seen, self.accesses = seen, []

    def inb(self, port):
        at = len(self.accesses)
        value = self.seen[at][2] if at < len(self.seen) else 0
        self.accesses.append(("read", port, value))
        return value

    def outb(self, port, value):
        self.accesses.append(("write", port, value))

    def read_indexed(self, port, index):
        self.outb(port, index)
        return self.inb(port + 1)

    def write_indexed(self, port, index, value):
        self.outb(port, index)
        self.outb(port + 1, value)


def moves():
    return [bank for i, bank in enumerate(WALK) if i == 0 or bank != WALK[i - 1]]


def tseng(c):
    saved = c.inb(0x3CD)  # segment select: bits 0-3 write bank, 4-7 read bank
    for bank in moves():
        c.outb(0x3CD, saved & 0x0F | bank << 4 & 0xF0)
    c.outb(0x3CD, saved)


def paradise(c):
    index = c.inb(0x3CE)
    lock = c.read_indexed(0x3CE, 0x0F)  # PR5
    c.write_indexed(0x3CE, 0x0F, 0x05)
    bank_a = c.read_indexed(0x3CE, 0x09)  # PR0A, in 4 KB units
    for bank in moves():
        c.write_indexed(0x3CE, 0x09, bank << 4 & 0xF0)
    c.write_indexed(0x3CE, 0x09, bank_a)
    c.write_indexed(0x3CE, 0x0F, lock)
    c.outb(0x3CE, index)


def video7(c):
    index = c.inb(0x3C4)
    extensions = c.read_indexed(0x3C4, 0x06)
    c.write_indexed(0x3C4, 0x06, 0xEA)
    page = c.read_indexed(0x3C4, 0xF9)  # bank bit 0
    high = c.read_indexed(0x3C4, 0xF6)  # bank bits 2-3, for writes and for reads
    misc = c.inb(0x3CC)  # bank bit 1 in bit 5
    for bank in moves():
        c.write_indexed(0x3C4, 0xF9, page & 0xFE | bank & 1)
        c.outb(0x3C2, misc & 0xDF | (0x20 if bank & 2 else 0))
        bits = bank >> 2 & 3
        c.write_indexed(0x3C4, 0xF6, high & 0xF0 | bits << 2 | bits)
    c.write_indexed(0x3C4, 0xF9, page)
    c.write_indexed(0x3C4, 0xF6, high)
    c.outb(0x3C2, misc)
    if not extensions & 1:
        c.write_indexed(0x3C4, 0x06, 0xAE)
    c.outb(0x3C4, index)


@pytest.fixture(scope="module")
def walk(tmp_path_factory):
    if image() is None:
        pytest.skip(missing_image_reason())
    run = run_freedos(tmp_path_factory.mktemp("bankwalk"), ["@echo off", "BANKWALK"],
                      programs=["BANKWALK"], timeout=60, trace_ports=True)
    return walked((run.folder / "trace.log").read_text())


@pytest.mark.parametrize("signal,chipset", [("TSENG", tseng), ("PARADISE", paradise),
                                            ("VIDEO7", video7)], ids=["tseng", "paradise", "video7"])
def test_the_bank_code_saves_moves_and_gives_back_the_registers_in_order(walk, signal, chipset):
    seen = walk[signal]
    expected = Chipset(seen)
    chipset(expected)
    assert seen == expected.accesses
