"""ZOLT where only a real DOS kernel and shell decide: Ctrl-C at a prompt
or in a typed line reaches ZOLT's own break handler through DOS (the
help's pause keeps DOS's break handling, and FreeCOM's question), and inc,
dec and input change FreeCOM's master environment even when that is full."""

import time

import pytest

LEVELS = [f"if errorlevel {n} echo {n}>> L.TXT" for n in range(0, 4)]


@pytest.mark.parametrize("command, shown, level", [
    ('ZOLT ask "Go on?" yna', "Go on?", 0),
    ('ZOLT ask@ 5 5 "Go on?" yna /T:30,n', "Go on?", 0),
    ('ZOLT menu 5 5 "Go on|Stop|Wait"', "Wait", 0),
    ('ZOLT input N "Go on?"', "Go on?", 1),
])
def test_ctrl_c_at_a_prompt_ends_zolt_and_the_batch_goes_on(freedos, command, shown, level):
    # Was: FreeCOM asked "Terminate batch file?", and answered N the batch
    # went on with ERRORLEVEL 3, the third answer.  The level of an earlier
    # line (ask's 3) does not stay either.
    def ready(session):
        session.wait_for("READY")
        session.wait_for_text(shown)
        time.sleep(0.3)
        session.key("ctrl+c")

    run = freedos(["@echo off", "cls", "ZOLT ask first yna < A.TXT", "SIGNAL READY",
                   "set N=old", command, *LEVELS, "echo after> AFTER.TXT", "set > SET.TXT"],
                  programs=["ZOLT", "SIGNAL"], on_ready=ready, files={"A.TXT": "a"})
    assert run.exists("AFTER.TXT")
    assert len(run.lines("L.TXT")) == level + 1
    assert "N=old" in run.lines("SET.TXT")


@pytest.mark.parametrize("answer, goes_on", [("n", True), ("y", False)])
def test_ctrl_c_at_the_help_pause_goes_to_dos_and_the_shell_asks(freedos, answer, goes_on):
    def ready(session):
        session.wait_for("READY")
        session.wait_for_text("Press a key...")
        session.key("ctrl+c")
        session.wait_for_text("Terminate batch")
        session.key(answer)

    run = freedos(["@echo off", "cls", "SIGNAL READY", "ZOLT HELP", "echo after> A.TXT"],
                  programs=["ZOLT", "SIGNAL"], on_ready=ready)
    assert run.exists("A.TXT") == goes_on


def test_inc_and_dec_in_a_full_master_environment(freedos):
    # FreeCOM's master environment (/E:512) filled until SET refuses: inc and
    # dec keep the width, so they still work in place, and every other
    # variable stays as it was.
    fill = [f"set F{n:02}={'x' * 40}" for n in range(14)]
    run = freedos(["@echo off", "set N=009", "set M=10"] + fill
                  + ["ZOLT inc n", "if errorlevel 1 echo inc failed>> E.TXT",
                     "ZOLT dec M", "if errorlevel 1 echo dec failed>> E.TXT",
                     "set > SET.TXT"],
                  programs=["ZOLT"])
    entries = run.lines("SET.TXT")
    assert run.text("E.TXT", missing="") == ""
    assert "N=010" in entries and "M=09" in entries
    filled = [entry for entry in entries if entry.startswith("F")]
    assert 0 < len(filled) < len(fill)  # SET refused the rest: the block is full
    assert all(entry.endswith("=" + "x" * 40) for entry in filled)


def test_input_in_a_full_master_environment_keeps_every_other_variable(freedos):
    # FreeCOM's master environment (/E:512) filled until SET refuses: a
    # line that fits the room is kept; a longer one changes nothing and
    # gives 2 (was: cut to the room with 0).
    fill = [f"set F{n:02}={'x' * 40}" for n in range(10)] + [f"set G{n}=xxxxx" for n in range(5)]
    run = freedos(["@echo off"] + fill
                  + ["set > FULL.TXT", r"KEYPUT abcdefghijklmn\x0d", "ZOLT input N Q",
                     "if errorlevel 2 echo 2> E.TXT", "set > CUT.TXT",
                     "ZOLT T.ZLT < LINE.TXT", "if errorlevel 1 echo 1>> E.TXT",
                     "set > SET.TXT"],
                  programs=["ZOLT", "KEYPUT"], files={"T.ZLT": "input N Q\r\n",
                                                      "LINE.TXT": "a\r\n"})
    full = run.lines("FULL.TXT")
    assert "G4=xxxxx" not in full  # SET refused the last ones: the block is full
    room = 512 - (sum(len(entry) + 1 for entry in full) + 1) - len("N=") - 1
    assert 0 < room < 14
    assert run.lines("CUT.TXT") == full
    assert run.lines("SET.TXT") == full + ["N=a"]
    assert run.lines("E.TXT") == ["2"]
