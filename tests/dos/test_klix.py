"""KLIX in DOSBox and on FreeDOS: installation, its messages, captures by
real key presses (under Xvfb, or through QEMU's monitor) at the prompt and
in programs waiting for keys, and removal."""

import subprocess
import time

import pytest

from dosbox import find_program
from klix_frame import IMAGE_HEADER, frame_screen
from pcx_pattern import DAC, assert_shows_pattern
from test_klix_graphics import capture_once


def banner_lines(label, target="the current directory", ways="Three tones confirm a snap"):
    return ["╔" + "═" * 33 + "╗",
            "║  KLIX - Screen Capture Utility  ║",
            "║" + f"  Saves to {target}".ljust(33) + "║",
            "║" + f"   {ways}".ljust(33) + "║",
            f"║   Press █{label}█ to activate   ║",
            "║      Type: KLIX ? for Help      ║",
            "╚" + "═" * 33 + "╝"]


@pytest.mark.parametrize("tail, label, target, ways", [
    ("", " ALT-S ", "the current directory", "Three tones confirm a snap"),
    (" /h:1 /H:4 /N", "CTRL-S ", "the current directory", "/N: takes the next free name"),
    (" /H:12 /d:{drive} /q", "RSHFT-S", "drive {DRIVE}:\\", "/Q: quiet, a click if it fails"),
])
def test_install_shows_the_banner_and_a_second_run_finds_the_copy(dos, tail, label, target,
                                                                  ways):
    # The drive of the batch: C: in DOSBox, A: on FreeDOS.
    drive = "c" if dos.machine == "dosbox" else "a"
    tail = tail.format(drive=drive)
    target = target.format(DRIVE=drive.upper())
    run = dos(["@echo off", "cls", "KLIX" + tail, "KLIX > AGAIN.TXT", "SCRDUMP"],
              programs=["KLIX", "SCRDUMP"])
    rows = run.screen().text_rows
    assert rows[:9] == banner_lines(label, target, ways) + ["", ""]
    assert run.text("AGAIN.TXT") == "KLIX already installed .."


def test_help_clears_the_screen_and_leaves_room_for_the_prompt(dos):
    # At the prompt the shell writes a line end and its prompt after the
    # help (two echo lines stand in for them here): the usage line must
    # still be on the screen's first row, the prompt on the screen.
    run = dos(["@echo off", "cls", "echo OLD TEXT", "KLIX /D:?", "echo.", "echo PROMPT",
               "SCRDUMP", "KLIX /U > U.TXT"], programs=["KLIX", "SCRDUMP"])
    rows = run.screen().text_rows
    assert rows[0] == "Usage   : KLIX /u /h:n /d:drive /n /p /q   or: KLIX /v file (show a capture)"
    assert rows[7] == "          /Q   = quiet: no tones, a short click when a snap fails"
    assert rows[21] == "-" * 40 + " KLIX version 1.0"  # rows lose trailing blanks
    assert rows[23] == "PROMPT"
    assert "OLD TEXT" not in run.screen().text
    assert run.text("U.TXT") == "KLIX is not resident "


def test_slash_question_mark_shows_the_help_and_an_unknown_switch_installs_nothing(dosbox):
    run = dosbox(["@echo off", "cls", "KLIX /? > HELP.TXT",
                  "KLIX /H:4 /X > OUT.TXT", "if errorlevel 255 echo 255> LEVEL.TXT",
                  "KLIX /U > U.TXT", "SCRDUMP"], programs=["KLIX", "SCRDUMP"])
    assert run.lines("HELP.TXT")[0] == "Usage   : KLIX /u /h:n /d:drive /n /p /q   or: KLIX /v file (show a capture)"
    assert run.text("OUT.TXT") == ""  # the message goes to standard error
    assert run.screen().text_rows[0] == "Unknown switch /X. Type KLIX ? for help"
    assert run.text("LEVEL.TXT") == "255\r\n"
    assert run.text("U.TXT") == "KLIX is not resident "


def conventional_bytes_kept(chipsets=False):
    """What KLIX keeps of conventional memory when it stays low: its PSP and
    resident part (up to __resident_end, from the linked image, rounded up
    to a paragraph), on a machine with an SVGA chipset the chipsets' part
    after it (up to __chipsets_end), and their memory-control block; its
    environment block goes back."""
    listing = subprocess.run(["nm", str(find_program("KLIX").with_suffix(".elf"))],
                             capture_output=True, text=True, check=True).stdout
    symbols = {parts[2]: int(parts[0], 16) for parts in map(str.split, listing.splitlines())
               if len(parts) == 3}
    end = symbols["__chipsets_end"] if chipsets else (symbols["__resident_end"] + 15) & ~15
    return end + 16


def test_removal_when_last_gives_all_memory_back(dos):
    # DOSBox offers an upper memory block, where KLIX goes by itself and
    # keeps no conventional memory; FreeDOS here has none.
    run = dos(["@echo off", "MEMFREE > BEFORE.TXT", "KLIX > NUL", "MEMFREE > DURING.TXT",
               "KLIX /U > U1.TXT", "MEMFREE > AFTER.TXT", "KLIX /U > U2.TXT"],
              programs=["KLIX", "MEMFREE"])
    before, during, after = (int(run.text(n)) for n in ("BEFORE.TXT", "DURING.TXT", "AFTER.TXT"))
    assert run.text("U1.TXT") == "KLIX removed from memory .."
    assert after == before
    if dos.machine == "dosbox":
        assert during == before
    else:
        assert before - during == conventional_bytes_kept()
        # Within 8 KB where no SVGA chipset of its own is found (QEMU's).
        assert before - during <= 8192
    assert run.text("U2.TXT") == "KLIX is not resident "


# DOSBox's S3 and plain VGA have no chipset KLIX knows: its part is given
# back with the transient part, and the VESA and standard modes are still
# saved.  The ET4000 and the Paradise keep it and save their own modes.
CHIPSET_MACHINES = [("svga_s3", False, 0x101, (640, 480)), ("svga_s3", False, 0x12, (640, 480)),
                    ("vgaonly", False, 0x13, (320, 200)), ("svga_et4000", True, 0x2E, (640, 480)),
                    ("svga_paradise", True, 0x5F, (640, 480))]


@pytest.mark.parametrize("machine, chipset, mode, size", CHIPSET_MACHINES,
                         ids=[f"{m}-{n:02X}h" for m, _, n, _ in CHIPSET_MACHINES])
def test_the_chipsets_part_stays_resident_only_on_a_chipset(dosbox_x, machine, chipset, mode, size):
    run = dosbox_x(["@echo off", "MEMFREE > BEFORE.TXT", "KLIX > NUL", "MEMFREE > DURING.TXT",
                    f"DRAWWAIT {mode:02X} P > NUL", "KLIX /U > U.TXT", "MEMFREE > AFTER.TXT"],
                   programs=["KLIX", "MEMFREE", "DRAWWAIT"], machine=machine,
                   extra_config={"dos": {"umb": "false"}}, marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    before, during, after = (int(run.text(n)) for n in ("BEFORE.TXT", "DURING.TXT", "AFTER.TXT"))
    assert before - during == conventional_bytes_kept(chipsets=chipset)
    colours = 16 if mode == 0x12 else 256
    assert_shows_pattern(run.path("FRAME0.PCX"), size, colours, DAC[:colours])
    assert run.text("U.TXT") == "KLIX removed from memory .."
    assert after == before


@pytest.mark.parametrize("umb, install", [("true", "KLIX"), ("true", "LH KLIX"),
                                          ("false", "KLIX"), ("false", "LH KLIX")])
def test_klix_loads_high_by_itself_where_dos_offers_upper_memory(dosbox_x, umb, install):
    # In upper memory KLIX keeps no conventional memory at all; without
    # it, only its resident part (its environment goes back).  Either way
    # it is found, captures and is removed.
    def ready(session):
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key("x")

    run = dosbox_x(["@echo off", "cls", "MEMFREE > BEFORE.TXT", "mem > MEM1.TXT",
                    f"{install} > NUL", "MEMFREE > DURING.TXT", "mem > MEM2.TXT",
                    "KLIX > AGAIN.TXT", "echo IN KEYWAIT", "SIGNAL READY.TXT", "KEYWAIT",
                    "KLIX /U > U.TXT", "MEMFREE > AFTER.TXT", "mem > MEM3.TXT"],
                   programs=["KLIX", "MEMFREE", "SIGNAL", "KEYWAIT"],
                   extra_config={"dos": {"umb": umb}}, marker="READY.TXT", on_ready=ready,
                   timeout=30)
    before, during, after = (int(run.text(n)) for n in ("BEFORE.TXT", "DURING.TXT", "AFTER.TXT"))
    # DOSBox's MEM: "63 Kb free upper memory in 1 blocks (largest UMB 63 Kb)".
    upper = [next((line for line in run.lines(f"MEM{n}.TXT") if "upper memory" in line), "")
             for n in (1, 2, 3)]
    if umb == "true":
        assert during == before
        assert int(upper[1].split()[0]) < int(upper[0].split()[0])
    else:
        assert before - during == conventional_bytes_kept()
    assert upper[2] == upper[0]  # the upper memory block is given back too
    assert run.text("AGAIN.TXT") == "KLIX already installed .."
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "IN KEYWAIT"
    assert run.text("U.TXT") == "KLIX removed from memory .."
    assert after == before


def test_removal_refused_after_a_later_program_hooked_the_timer_leaves_klix_whole(dos):
    # The refusal gives no vector back: the hotkey still captures, and every
    # later removal is refused alike while the later program stays.
    def ready(session):
        session.wait_for("READY.TXT")
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key("x")

    run = dos(["@echo off", "cls", "KLIX > NUL", "HOOK08", "KLIX /U > U1.TXT",
               "KLIX > AGAIN.TXT", "echo STILL CAPTURING", "SIGNAL READY.TXT", "KEYWAIT",
               "KLIX /U > U2.TXT"],
              programs=["KLIX", "HOOK08", "SIGNAL", "KEYWAIT"], on_ready=ready, timeout=30)
    assert run.text("U1.TXT") == "Cannot remove KLIX from memory .."
    assert run.text("AGAIN.TXT") == "KLIX already installed .."
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "STILL CAPTURING"
    assert run.lines("KEYS.TXT") == ["2D78"]
    assert run.text("U2.TXT") == "Cannot remove KLIX from memory .."


def press_and_wait(keys, frames, finish=()):
    """on_ready: presses each key group, waiting for its FRAME file when one
    is expected, then presses the keys that end the waiting program."""
    def ready(session):
        time.sleep(0.3)
        for key, frame in zip(keys, frames):
            session.key(key)
            if frame:
                session.wait_for(frame, timeout=10)
            time.sleep(0.4)
        if finish:
            session.key(*finish)
    return ready


def test_alt_s_at_the_prompt_writes_frame0_then_frame1(dos):
    run = dos(["@echo off", "cls", "echo HELLO KLIX", "KLIX > NUL",
               "SIGNAL READY.TXT", "command"],
              programs=["SIGNAL", "KLIX"], marker="READY.TXT", timeout=30,
              on_ready=press_and_wait(["alt+s", "alt+s"], ["FRAME0.PCX", "FRAME1.PCX"],
                                      ["e", "x", "i", "t", "Return"]))
    first = frame_screen(run.read("FRAME0.PCX"))
    assert first.text_rows[0] == "HELLO KLIX"
    assert any(row[1:3] == ":\\" and row.endswith(">") for row in first.text_rows)
    assert first.attr(0, 0) == 0x07
    assert len(run.read("FRAME1.PCX")) == 4007
    assert not run.exists("FRAME2.PCX")


@pytest.mark.parametrize("tail, captures, passes", [
    ("", "alt+s", "alt+shift+s"),
    (" /H:4", "ctrl+s", "alt+s"),
])
def test_a_capture_in_a_bios_key_wait_matches_the_screen(dos, tail, captures, passes):
    # The other combination reaches the waiting program and captures nothing.
    run = dos(["@echo off", "cls", "echo WAITING IN THE BIOS", "KLIX" + tail + " > NUL",
               "SCRDUMP", "SIGNAL READY.TXT", "KEYWAIT 2"],
              programs=["SIGNAL", "KLIX", "SCRDUMP", "KEYWAIT"], marker="READY.TXT", timeout=30,
              on_ready=press_and_wait([captures, passes], ["FRAME0.PCX", None],
                                      ["x"]))
    data = run.read("FRAME0.PCX")
    assert data[:7] == IMAGE_HEADER
    assert data[7:] == run.screen().raw[:4000]
    assert not run.exists("FRAME1.PCX")
    keys = run.lines("KEYS.TXT")
    assert len(keys) == 2 and keys[0][:2] == "1F" and keys[1] == "2D78"


def test_a_capture_while_a_program_waits_in_dos_character_input(dos):
    run = dos(["@echo off", "cls", "echo WAITING IN DOS", "KLIX > NUL",
               "SIGNAL READY.TXT", "DOSWAIT"],
              programs=["SIGNAL", "KLIX", "DOSWAIT"], marker="READY.TXT", timeout=30,
              on_ready=press_and_wait(["alt+s"], ["FRAME0.PCX"], ["q"]))
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "WAITING IN DOS"
    assert run.lines("DOSKEY.TXT") == ["71"]  # the S never reached the program


def levels(name):
    """Batch lines that write the ERRORLEVEL of the command before them to
    NAME.TXT, as the highest of the levels tested that it reaches."""
    return [f"if errorlevel {n} echo {n}>> {name}" for n in (0, 1, 2, 3, 4, 255)]


# Each outcome with its own ERRORLEVEL, in one session: a batch file tells
# them apart.
ERRORLEVEL_TABLE = [
    ("KLIX /U", "L1.TXT", 2, "KLIX is not resident "),
    ("KLIX /Z", "L2.TXT", 255, ""),
    ("KLIX /D:Q", "L3.TXT", 4, ""),
    ("KLIX", "L4.TXT", 0, None),
    ("KLIX", "L5.TXT", 1, "KLIX already installed .."),
    ("KLIX /X", "L6.TXT", 255, ""),
    ("HOOK08", None, None, None),
    ("KLIX /U", "L7.TXT", 3, "Cannot remove KLIX from memory .."),
]


def test_every_outcome_has_its_own_errorlevel(dos):
    lines = ["@echo off"]
    for command, name, _, _ in ERRORLEVEL_TABLE:
        if name is None:
            lines.append(command)
            continue
        lines.append(f"{command} > O{name}")
        lines += levels(name)
    run = dos(lines, programs=["KLIX", "HOOK08"])
    for command, name, level, output in ERRORLEVEL_TABLE:
        if name is None:
            continue
        reached = [int(line) for line in run.lines(name)]
        assert max(reached) == level, command
        if output is not None:
            assert run.text("O" + name) == output, command
    assert run.text("OL4.TXT").startswith("╔")


def test_klix_u_finds_and_removes_a_copy_loaded_above_it(dos):
    # HOLDMEM keeps a block below while KLIX goes resident above it, and gives
    # it back: the next KLIX loads below the resident copy.
    run = dos(["@echo off", "MEMFREE > BEFORE.TXT", "HOLDMEM KLIX > NUL", "KLIX > AGAIN.TXT",
               "KLIX /U > U1.TXT", "MEMFREE > AFTER.TXT", "KLIX /U > U2.TXT"],
              programs=["KLIX", "MEMFREE", "HOLDMEM"])
    assert run.text("AGAIN.TXT") == "KLIX already installed .."
    assert run.text("U1.TXT") == "KLIX removed from memory .."
    assert run.text("U2.TXT") == "KLIX is not resident "
    assert run.text("AFTER.TXT") == run.text("BEFORE.TXT")


def test_the_klix_variable_gives_defaults_that_the_command_line_overrides(dos):
    # The drive of the batch: C: in DOSBox, A: on FreeDOS.
    drive = "C" if dos.machine == "dosbox" else "A"
    run = dos(["@echo off", "cls", "set KLIX=/N /Q /D:Q", f"KLIX /d:{drive.lower()}",
               "set KLIX=", "KLIX /U > U.TXT", "set KLIX=/X", "KLIX > X.TXT",
               "if errorlevel 255 echo 255> LEVEL.TXT", "set KLIX=", "SCRDUMP"],
              programs=["KLIX", "SCRDUMP"])
    rows = run.screen().text_rows
    assert rows[:4] == banner_lines(" ALT-S ", f"drive {drive}:\\", "/N next free name, /Q quiet")[:4]
    assert run.text("U.TXT") == "KLIX removed from memory .."
    assert run.text("X.TXT") == ""
    assert "Unknown switch /X in the KLIX variable. Type KLIX ? for help" in rows
    assert run.lines("LEVEL.TXT") == ["255"]
