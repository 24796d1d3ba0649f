"""Runs DOS programs inside DOSBox for the end-to-end tests.

One run: a scratch folder is mounted as drive C, the programs and files are
copied into it, the batch file T.BAT is written from a list of lines and
DOSBox runs `call T.BAT` and exits.  The files that the batch wrote are read
back afterwards through the returned `DosRun`; `Screen` decodes the text
screen dump that the helper SCRDUMP writes.

Facts about DOSBox 0.74 that the code relies on:
- a batch file must be started with `call`, or the commands after it (and
  `exit`) never run;
- DOSBox stuck inside its own code ignores SIGTERM, hence `timeout -k`;
- with SDL_VIDEODRIVER=dummy it needs no display at all; real key presses
  need an X server (Xvfb) and xdotool, and keys are lost unless the window
  has the input focus first.
"""

import os
import select
import shutil
import signal
import subprocess
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
PROGRAM_DIRS = (REPO / "build" / "dos", REPO / "build" / "dos" / "helpers")
BATCH_NAME = "T.BAT"
SCREEN_CELLS = 2000


class DosboxError(AssertionError):
    """DOSBox did not finish the batch file in time, or did not start."""


# ---------------------------------------------------------------------------
# The text screen dump


class Screen:
    """SCREEN.BIN: 4000 bytes of video memory from the active page
    (character, attribute per cell), then cursor row, cursor column,
    columns, rows - 1."""

    def __init__(self, data):
        if len(data) != 2 * SCREEN_CELLS + 4:
            raise ValueError(f"screen dump of {len(data)} bytes")
        self.raw = bytes(data)
        self.cells = [(data[i], data[i + 1]) for i in range(0, 2 * SCREEN_CELLS, 2)]
        tail = data[2 * SCREEN_CELLS:]
        self.cursor = (tail[0], tail[1])  # row, column, 0-based
        self.columns = tail[2]
        self.rows = tail[3] + 1
        # Rows that the 4000 bytes hold completely (25 at 80 columns, 50 at 40).
        self._stored_rows = SCREEN_CELLS // self.columns if self.columns else 0

    @property
    def cursor_row(self):
        return self.cursor[0]

    @property
    def cursor_column(self):
        return self.cursor[1]

    def cell(self, row, column):
        """(character code, attribute) at 0-based row and column."""
        if not (0 <= column < self.columns and 0 <= row < self._stored_rows):
            raise IndexError((row, column))
        return self.cells[row * self.columns + column]

    def char(self, row, column):
        return bytes([self.cell(row, column)[0]]).decode("cp437")

    def attr(self, row, column):
        return self.cell(row, column)[1]

    def row_cells(self, row):
        return [self.cell(row, c) for c in range(self.columns)]

    def row_attrs(self, row):
        return [a for _, a in self.row_cells(row)]

    def row_text(self, row):
        """The whole row as text (code page 437), trailing blanks kept."""
        return bytes(ch for ch, _ in self.row_cells(row)).decode("cp437")

    @property
    def text_rows(self):
        """Every screen row, trailing blanks removed."""
        return [self.row_text(r).rstrip(" \0")
                for r in range(min(self.rows, self._stored_rows))]

    @property
    def text(self):
        return "\n".join(self.text_rows).rstrip("\n")

    def find(self, needle):
        """(row, column) of the first occurrence of the text, or None."""
        for r, line in enumerate(self.text_rows):
            c = line.find(needle)
            if c >= 0:
                return (r, c)
        return None

    def __repr__(self):
        return (f"<Screen {self.columns}x{self.rows} cursor={self.cursor}>\n"
                + self.text)


# ---------------------------------------------------------------------------
# The result of a run


def _find_case_insensitive(folder, name):
    wanted = name.upper()
    for entry in folder.iterdir():
        if entry.name.upper() == wanted:
            return entry
    return None


class DosRun:
    """What a finished run left behind, in the folder mounted as C:."""

    def __init__(self, folder, drive, returncode, timed_out, log):
        self.folder = folder  # scratch folder of the run
        self.drive = drive    # the folder that DOSBox saw as C:
        self.returncode = returncode
        self.timed_out = timed_out
        self.log = log        # DOSBox's own console output
        self.captures = folder / "captures"

    def path(self, name):
        """Path of the file on C: (DOS names: letter case ignored), or None."""
        return _find_case_insensitive(self.drive, name)

    def exists(self, name):
        return self.path(name) is not None

    def names(self):
        return sorted(entry.name.upper() for entry in self.drive.iterdir())

    def read(self, name):
        found = self.path(name)
        if found is None:
            raise FileNotFoundError(f"{name} not written; C: holds {self.names()}")
        return found.read_bytes()

    def text(self, name, missing=None):
        """A text file as the batch wrote it, CR LF kept, code page 437.
        With MISSING given, a file that was never written reads as MISSING.
        (DOSBox creates the file of `if ... echo x> F` even when the
        condition is false: test the contents, not the existence.)"""
        if missing is not None and self.path(name) is None:
            return missing
        return self.read(name).decode("cp437")

    def lines(self, name):
        """A text file split at CR LF (or LF), without the line ends."""
        text = self.text(name).replace("\r\n", "\n")
        if text.endswith("\n"):
            text = text[:-1]
        return text.split("\n") if text else []

    def screen(self, name="SCREEN.BIN"):
        return Screen(self.read(name))


# ---------------------------------------------------------------------------
# Xvfb and key presses


class Xvfb:
    """An X server without a screen for DOSBox runs that need real key
    presses.  -displayfd lets the server pick a free display number, so
    parallel test workers (and parallel test sessions) never collide."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.stop()
            raise DosboxError("Xvfb did not start")
        self.display = ":" + number.strip().decode()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Session:
    """A DOSBox run in progress under Xvfb, handed to the on_ready callback."""

    def __init__(self, display, drive, process, deadline):
        self.display = display
        self.drive = drive
        self.process = process
        self.deadline = deadline
        self._window = None

    def _xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(["xdotool", *args], env=env, capture_output=True,
                              text=True, timeout=10)

    def window(self):
        """DOSBox's window id (one DOSBox per X server)."""
        while self._window is None:
            found = self._xdotool("search", "--class", "dosbox").stdout.split()
            if found:
                self._window = found[0]
            elif time.monotonic() > self.deadline or self.process.poll() is not None:
                raise DosboxError("no DOSBox window appeared")
            else:
                time.sleep(0.05)
        return self._window

    def key(self, *keys, delay_ms=50):
        """Presses keys by X keysym names: "x", "Return", "alt+s", "ctrl+F5".
        The window gets the input focus first, or keys can be lost."""
        window = self.window()
        result = self._xdotool("windowfocus", "--sync", window, "key",
                               "--delay", str(delay_ms), *keys)
        if result.returncode != 0:
            raise DosboxError(f"xdotool key failed: {result.stderr}")

    def hold(self, keys, seconds):
        """Holds keys ("alt+s") down for a while: DOSBox repeats the last
        key's make code (typematic) until they are released."""
        window = self.window()
        for action in ("keydown", "keyup"):
            result = self._xdotool("windowfocus", "--sync", window, action, keys)
            if result.returncode != 0:
                raise DosboxError(f"xdotool {action} failed: {result.stderr}")
            if action == "keydown":
                time.sleep(seconds)

    def type(self, text, delay_ms=50):
        """Types text character by character."""
        window = self.window()
        result = self._xdotool("windowfocus", "--sync", window, "type",
                               "--delay", str(delay_ms), text)
        if result.returncode != 0:
            raise DosboxError(f"xdotool type failed: {result.stderr}")

    def exists(self, name):
        """Whether file NAME is on C: now."""
        return _find_case_insensitive(self.drive, name) is not None

    def wait_for(self, name, timeout=None):
        """Waits until the batch or a program has written file NAME on C:
        and returns its path."""
        deadline = self.deadline if timeout is None else min(
            self.deadline, time.monotonic() + timeout)
        while True:
            found = _find_case_insensitive(self.drive, name)
            if found is not None:
                return found
            if self.process.poll() is not None:
                raise DosboxError(f"DOSBox ended before {name} was written")
            if time.monotonic() > deadline:
                raise DosboxError(f"{name} not written in time")
            time.sleep(0.05)


# ---------------------------------------------------------------------------
# The run


def find_program(name):
    """A built .COM program (build/dos, then build/dos/helpers)."""
    file_name = name if "." in name else name + ".COM"
    for folder in PROGRAM_DIRS:
        candidate = folder / file_name
        if candidate.is_file():
            return candidate
    raise FileNotFoundError(f"{file_name} not built: run `make dos` first")


def _config_text(drive, captures, machine, cycles, extra_config):
    sections = {
        "sdl": {"fullscreen": "false", "output": "surface", "autolock": "false"},
        "dosbox": {"machine": machine, "captures": str(captures), "memsize": "16"},
        "render": {"frameskip": "0", "aspect": "false", "scaler": "none"},
        "cpu": {"core": "auto", "cputype": "auto", "cycles": str(cycles)},
        "mixer": {"nosound": "true"},
        "midi": {"mpu401": "none", "mididevice": "none"},
        "sblaster": {"sbtype": "none"},
        "gus": {"gus": "false"},
        "joystick": {"joysticktype": "none"},
        "dos": {"xms": "true", "ems": "true", "umb": "true",
                "keyboardlayout": "none"},
    }
    for section, values in (extra_config or {}).items():
        sections.setdefault(section, {}).update(
            {key: str(value) for key, value in values.items()})
    lines = []
    for section, values in sections.items():
        lines.append(f"[{section}]")
        lines.extend(f"{key}={value}" for key, value in values.items())
        lines.append("")
    lines += ["[autoexec]", f'mount c "{drive}"', "c:", f"call {BATCH_NAME}",
              "exit", ""]
    return "\n".join(lines)


def _stop(process):
    # timeout(1) passes SIGTERM on to DOSBox and kills it 2 s later; it runs
    # in a process group of its own, which is the last resort.
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def _as_bytes(content):
    if isinstance(content, (bytes, bytearray)):
        return bytes(content)
    if isinstance(content, Path):
        return content.read_bytes()
    return content.encode("cp437")


def run_dosbox(folder, lines, programs=(), files=None, machine="svga_s3",
               cycles="max", timeout=20, extra_config=None, display=None,
               marker=None, on_ready=None, check=True):
    """Runs the batch LINES in DOSBox with FOLDER/c mounted as C:.

    programs  names of built programs ("ZOLT", "SCRDUMP.COM") copied to C:
    files     {DOS name: bytes, str (code page 437) or Path} copied to C:
              (a name with "/" goes into that folder)
    machine   DOSBox machine= (svga_s3, vgaonly, ega, cga, hercules, ...)
    cycles    "max" or a fixed count
    timeout   seconds for the whole run; DOSBox is killed after it
    extra_config  {section: {key: value}} merged into the generated config
    display   an X display (":5") to run under instead of headless
    marker, on_ready  with a display: once file MARKER exists on C:,
              on_ready(Session) is called (to press keys and wait for
              more files) while DOSBox keeps running
    check     raise DosboxError when DOSBox did not end by itself in time

    Returns a DosRun.
    """
    folder = Path(folder)
    drive = folder / "c"
    captures = folder / "captures"
    home = folder / "home"  # keeps DOSBox's user config out of the real home
    for path in (drive, captures, home):
        path.mkdir(parents=True, exist_ok=True)
    for name in programs:
        source = find_program(name)
        shutil.copyfile(source, drive / source.name)
    for name, content in (files or {}).items():
        (drive / name).parent.mkdir(parents=True, exist_ok=True)
        (drive / name).write_bytes(_as_bytes(content))
    batch = "".join(line + "\r\n" for line in lines)
    (drive / BATCH_NAME).write_bytes(batch.encode("cp437"))
    config = folder / "dosbox.conf"
    config.write_text(_config_text(drive, captures, machine, cycles, extra_config))

    env = dict(os.environ, HOME=str(home), SDL_AUDIODRIVER="dummy")
    if display is None:
        env["SDL_VIDEODRIVER"] = "dummy"
        env.pop("DISPLAY", None)
    else:
        env["SDL_VIDEODRIVER"] = "x11"
        env["DISPLAY"] = display
    log_path = folder / "dosbox.log"
    deadline = time.monotonic() + timeout
    with open(log_path, "wb") as log:
        process = subprocess.Popen(
            ["timeout", "-k", "2", str(timeout), "dosbox", "-conf", str(config)],
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            env=env, cwd=folder)
        try:
            if on_ready is not None:
                if display is None:
                    raise ValueError("on_ready needs a display")
                session = Session(display, drive, process, deadline)
                if marker is not None:
                    session.wait_for(marker)
                on_ready(session)
            returncode = process.wait(max(1.0, deadline - time.monotonic() + 5))
        except DosboxError as error:
            _stop(process)
            raise DosboxError(f"{error}\n{log_path.read_text(errors='replace')}") \
                from None
        except BaseException:
            _stop(process)
            raise
    # timeout(1) answers 124 when it had to stop DOSBox, 137 after SIGKILL.
    timed_out = returncode in (124, 137)
    result = DosRun(folder, drive, returncode, timed_out,
                    log_path.read_text(errors="replace"))
    if check and returncode != 0:
        what = "timed out" if timed_out else f"ended with {returncode}"
        raise DosboxError(f"DOSBox {what}; C: holds {result.names()}\n{result.log}")
    return result
