"""ZOLT where only a real DOS kernel and shell decide: Ctrl-C at a prompt
or in a typed line goes through DOS's break handling to FreeCOM, and inc,
dec and input change FreeCOM's master environment even when that is full."""

import pytest


@pytest.mark.parametrize("command", ['ZOLT ask "Go on?" yn', "ZOLT HELP"])
@pytest.mark.parametrize("answer, goes_on", [("n", True), ("y", False)])
def test_ctrl_c_at_a_prompt_ends_zolt_and_the_shell_asks_about_the_batch(
        freedos, command, answer, goes_on):
    def ready(session):
        session.wait_for("READY")
        session.wait_for_text("Go on?" if "ask" in command else "Press a key...")
        session.key("ctrl+c")
        session.wait_for_text("Terminate batch")
        session.key(answer)

    # DOS ends ZOLT from its key read; the exit code is then DOS's own.
    run = freedos(["@echo off", "cls", "SIGNAL READY", command, "echo after> A.TXT"],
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


@pytest.mark.parametrize("answer, goes_on", [("n", True), ("y", False)])
def test_ctrl_c_while_a_line_is_typed_leaves_the_environment(freedos, answer, goes_on):
    def ready(session):
        session.wait_for("READY")
        session.wait_for_text("Name?")
        session.key("a", "b", "ctrl+c")
        session.wait_for_text("Terminate batch")
        session.key(answer)

    # DOS 0Ah breaks; ZOLT ends before it has written anything.
    run = freedos(["@echo off", "cls", "set NAME=old", "SIGNAL READY", "ZOLT input NAME Name?",
                   "set > SET.TXT"],
                  programs=["ZOLT", "SIGNAL"], on_ready=ready)
    assert run.exists("SET.TXT") == goes_on
    if goes_on:
        assert "NAME=old" in run.lines("SET.TXT")


def test_input_in_a_full_master_environment_keeps_every_other_variable(freedos):
    # FreeCOM's master environment (/E:512) filled until SET refuses: the
    # typed line is cut to the room that is left, and nothing else changes.
    fill = [f"set F{n:02}={'x' * 40}" for n in range(10)] + [f"set G{n}=xxxxx" for n in range(5)]
    run = freedos(["@echo off"] + fill
                  + ["set > FULL.TXT", r"KEYPUT abcdefghijklmn\x0d", "ZOLT input N Q",
                     "if errorlevel 1 echo refused> E.TXT", "set > SET.TXT"],
                  programs=["ZOLT", "KEYPUT"])
    full = run.lines("FULL.TXT")
    assert "G4=xxxxx" not in full  # SET refused the last ones: the block is full
    room = 512 - (sum(len(entry) + 1 for entry in full) + 1) - len("N=") - 1
    assert 0 < room < 14
    assert run.lines("SET.TXT") == full + ["N=" + "abcdefghijklmn"[:room]]
    assert run.text("E.TXT", missing="") == ""
