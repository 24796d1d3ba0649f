"""KLIX's files and presses as a user meets them: one capture per press of
the hotkey however long it is held, /N never replacing a file, and no
half-written file when a capture does not fit on the disk.  Keys are real
presses (Xvfb for DOSBox, the monitor for QEMU)."""

import time

import pytest

from klix_frame import frame_screen

# A 1.44 MB floppy's data area, 2847 clusters of 512 bytes: a filler leaves
# this much free, enough for a text capture and not for a VGA picture.
FLOPPY_DATA_BYTES = 2847 * 512
ROOM_LEFT = 16 * 1024


def test_holding_the_hotkey_gives_one_capture_per_press(dosbox_x):
    # DOSBox repeats a held key's make code; the repeats must start nothing
    # and must not reach the program either (KEYWAIT notes the one key it
    # gets).  A second press after the release captures again.
    def ready(session):
        time.sleep(0.3)
        session.hold("alt+s", 1.5)
        session.wait_for("FRAME0.PCX", timeout=15)
        time.sleep(1.0)
        session.key("alt+s")
        session.wait_for("FRAME1.PCX", timeout=15)
        time.sleep(1.0)
        session.key("x")

    run = dosbox_x(["@echo off", "cls", "KLIX > NUL", "echo ready> READY.TXT", "KEYWAIT"],
                   programs=["KLIX", "KEYWAIT"], marker="READY.TXT", on_ready=ready, timeout=40)
    assert sorted(n for n in run.names() if n.upper().startswith("FRAME")) == ["FRAME0.PCX", "FRAME1.PCX"]
    assert run.lines("KEYS.TXT") == ["2D78"]  # x, and no S from the held hotkey


@pytest.mark.parametrize("tail, hotkey, written", [("/N", "alt+s", "FRAME2.PCX"),
                                                   ("/h:4 /n", "ctrl+s", "FRAME2.PCX"),
                                                   ("", "alt+s", "FRAME0.PCX")])
def test_with_n_a_capture_takes_the_next_free_name(dos, tail, hotkey, written):
    def ready(session):
        time.sleep(0.3)
        session.key(hotkey)
        time.sleep(2.0)  # FRAME0.PCX is there from the start: no file to wait for
        session.key("x")

    run = dos(["@echo off", "cls", f"KLIX {tail} > NUL", "echo waiting", "SIGNAL READY.TXT", "KEYWAIT"],
              programs=["KLIX", "SIGNAL", "KEYWAIT"], files={"FRAME0.PCX": b"mine", "FRAME1.PCX": b"mine too"},
              marker="READY.TXT", on_ready=ready, timeout=40)
    assert frame_screen(run.read(written)).text_rows[0] == "waiting"
    if written != "FRAME0.PCX":
        assert run.read("FRAME0.PCX") == b"mine"
    assert run.read("FRAME1.PCX") == b"mine too"
    assert not run.exists("FRAME3.PCX")


def test_a_capture_that_does_not_fit_on_the_disk_leaves_no_file(freedos):
    # Drive B: has room for a text capture, not for a VGA picture.  The
    # picture's partial file is deleted, so the next capture, a text
    # screen, finds the room again; the counter moved on all the same.
    # (DOSBox's own DOS cannot be used: a floppy image filled to the byte
    # is damaged by DOSBox itself.)
    def ready(session):
        time.sleep(0.3)
        session.key("alt+s")
        time.sleep(3.0)
        session.key("x")
        session.wait_for("TEXT.TXT", timeout=15)
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME1.PCX", timeout=15)
        time.sleep(0.3)
        session.key("x")

    filler = bytes(FLOPPY_DATA_BYTES - ROOM_LEFT)
    run = freedos(["@echo off", "KLIX /D:B > NUL", "DRAWWAIT 13 P > NUL", "cls", "echo text screen",
                   "SIGNAL TEXT.TXT", "KEYWAIT"],
                  programs=["KLIX", "DRAWWAIT", "SIGNAL", "KEYWAIT"], drive_b="writable",
                  b_files={"FILLER.BIN": filler}, marker="READY.TXT", on_ready=ready, timeout=60)
    on_b = sorted(p.name.upper() for p in run.drive_b.iterdir())
    assert on_b == ["FILLER.BIN", "FRAME1.PCX"]
    assert frame_screen((run.drive_b / "FRAME1.PCX").read_bytes()).text_rows[0] == "text screen"
