"""Fixtures for the end-to-end tests in DOSBox and on FreeDOS in QEMU.

    def test_hello(dosbox):
        run = dosbox(["@echo off", "cls", "echo HELLO", "SCRDUMP"],
                     programs=["SCRDUMP"])
        assert run.screen().text_rows[0] == "HELLO"

`dosbox(lines, **options)` runs headless; `dosbox_x(lines, marker=...,
on_ready=...)` runs under this worker's Xvfb for tests that need real key
presses.  The options are those of dosbox.run_dosbox.

`freedos(lines, **options)` runs the batch on FreeDOS in QEMU (options of
freedos.run_freedos); it skips, saying why, when the boot floppy is missing.
`dos(lines, **options)` runs on each machine in turn (the test is
collected once per machine): for tests whose outcome the kernel, the BIOS
or the shell decide.  Its options are the ones both machines take
(programs, files, timeout, marker, on_ready, check); `dos.machine` names
the machine.
"""

import itertools
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import dosbox as dosbox_module  # noqa: E402
import freedos as freedos_module  # noqa: E402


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


@pytest.fixture
def freedos(tmp_path):
    """Runs a batch on FreeDOS in QEMU; each call gets a folder of its own."""
    if freedos_module.image() is None:
        pytest.skip(freedos_module.missing_image_reason())
    numbers = itertools.count(1)

    def run(lines, **options):
        return freedos_module.run_freedos(tmp_path / f"qrun{next(numbers)}", lines,
                                          **options)

    return run


@pytest.fixture(params=["dosbox", "freedos"])
def dos(request, tmp_path):
    """Runs a batch on DOSBox (under Xvfb when keys are pressed) or on
    FreeDOS, once each."""
    machine = request.param
    if machine == "freedos":
        runner = request.getfixturevalue("freedos")
    else:
        numbers = itertools.count(1)

        def runner(lines, **options):
            if options.get("on_ready") is not None:
                options["display"] = request.getfixturevalue("xvfb").display
            return dosbox_module.run_dosbox(tmp_path / f"run{next(numbers)}", lines,
                                            **options)
    runner.machine = machine
    return runner
