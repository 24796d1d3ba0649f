"""The DOSBox harness itself: the screen dump, key input and time limits."""

import pytest

from dosbox import DosboxError


def test_screen_dump_shows_echoed_text_and_cursor(dosbox):
    run = dosbox(["@echo off", "cls", "echo HELLO", "SCRDUMP",
                  "if errorlevel 1 echo failed> FAILED.TXT"],
                 programs=["SCRDUMP"])
    assert run.text("FAILED.TXT", missing="") == ""
    screen = run.screen()
    assert (screen.columns, screen.rows) == (80, 25)
    assert screen.text_rows[0] == "HELLO"
    assert screen.row_attrs(0)[:5] == [0x07] * 5
    assert screen.cursor == (1, 0)
    assert all(row == "" for row in screen.text_rows[1:])


def test_screen_dump_reads_monochrome_memory_in_mode_7(dosbox):
    run = dosbox(["@echo off", "cls", "echo MONO SCREEN", "SCRDUMP"],
                 programs=["SCRDUMP"], machine="hercules")
    screen = run.screen()
    assert screen.columns == 80
    assert screen.text_rows[0] == "MONO SCREEN"
    assert screen.cursor == (1, 0)


def test_keyput_keys_reach_the_bios_keyboard_buffer(dosbox):
    run = dosbox(["@echo off", r"KEYPUT aZ\x0d\x1b", "KEYWAIT 4"],
                 programs=["KEYPUT", "KEYWAIT"])
    assert run.lines("KEYS.TXT") == ["1E61", "2C5A", "1C0D", "011B"]


def test_key_presses_through_xvfb_reach_the_program(dosbox_x):
    run = dosbox_x(["@echo off", "echo ready> READY.TXT", "KEYWAIT 2"],
                   programs=["KEYWAIT"], marker="READY.TXT",
                   on_ready=lambda session: session.key("x", "alt+s"))
    assert run.lines("KEYS.TXT") == ["2D78", "1F00"]


def test_a_program_that_never_ends_is_stopped_at_the_time_limit(dosbox):
    lines = ["@echo off", "KEYWAIT", "echo after> AFTER.TXT"]
    with pytest.raises(DosboxError, match="timed out"):
        dosbox(lines, programs=["KEYWAIT"], timeout=3)
    run = dosbox(lines, programs=["KEYWAIT"], timeout=3, check=False)
    assert run.timed_out
    assert not run.exists("AFTER.TXT")
