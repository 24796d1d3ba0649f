"""Fixtures for the end-to-end tests in DOSBox.

    def test_hello(dosbox):
        run = dosbox(["@echo off", "cls", "echo HELLO", "SCRDUMP"],
                     programs=["SCRDUMP"])
        assert run.screen().text_rows[0] == "HELLO"

`dosbox(lines, **options)` runs headless; `dosbox_x(lines, marker=...,
on_ready=...)` runs under this worker's Xvfb for tests that need real key
presses.  The options are those of dosbox.run_dosbox.
"""

import itertools
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import dosbox as dosbox_module  # noqa: E402


@pytest.fixture
def dosbox(tmp_path):
    """Runs a batch in DOSBox without a display; each call gets a folder of
    its own under tmp_path."""
    numbers = itertools.count(1)

    def run(lines, **options):
        return dosbox_module.run_dosbox(tmp_path / f"run{next(numbers)}", lines,
                                        **options)

    return run


@pytest.fixture(scope="session")
def xvfb():
    """One X server per test worker (pytest-xdist runs a session per worker)."""
    server = dosbox_module.Xvfb()
    yield server
    server.stop()


@pytest.fixture
def dosbox_x(tmp_path, xvfb):
    """Runs a batch in DOSBox under Xvfb; pass marker= and on_ready= to press
    keys once the batch has written the marker file."""
    numbers = itertools.count(1)

    def run(lines, **options):
        return dosbox_module.run_dosbox(tmp_path / f"xrun{next(numbers)}", lines,
                                        display=xvfb.display, **options)

    return run
