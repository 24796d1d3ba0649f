"""ZOLT where only a real DOS kernel and shell decide: Ctrl-C at a prompt
goes through DOS's break handling to FreeCOM, and inc changes FreeCOM's
master environment even when that is full."""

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
