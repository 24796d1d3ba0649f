"""Runs DOS programs on FreeDOS in QEMU for the end-to-end tests.

The second machine beside DOSBox: a real DOS kernel (FreeDOS) and shell
(FreeCOM) on an emulated PC (SeaBIOS, QEMU's VGA).  One run: the boot
floppy is copied into the run's folder, the programs, the files and the
batch file T.BAT are put on the copy with mtools, its AUTOEXEC.BAT calls
T.BAT and then QUIT, which ends QEMU through its debug-exit port.  Once QEMU
has ended, every file of drive A: (and of a data floppy in B:) is copied out
into the run's folder, where the same `DosRun` as DOSBox's reads them.

While QEMU runs its disks cannot be read (DOS keeps sectors in its
buffers), so a program tells the test how far it has come through port E9h
(QEMU's -debugcon): the helpers' marker files are signalled there by name,
and `SIGNAL NAME` does it from a batch file.  Keys are pressed through the
QEMU monitor, and the monitor's screendump shows the screen as a picture.

The boot floppy lives in ../shared/freedos beside the repository (or where
FREEDOS_IMAGE points); without it, `image()` says so and the tests skip.
"""

import os
import shutil
import signal
import socket
import subprocess
import time
from pathlib import Path

from dosbox import BATCH_NAME, DosboxError, DosRun, _as_bytes, find_program

REPO = Path(__file__).resolve().parents[2]
DEFAULT_IMAGE = REPO.parent / "shared" / "freedos" / "freedos-boot.img"
EXIT_PORT = 0x501
# QUIT.COM: mov dx,501h; mov al,0; out dx,al; jmp $ (QEMU ends at the out).
QUIT_PROGRAM = bytes([0xBA, EXIT_PORT & 0xFF, EXIT_PORT >> 8, 0xB0, 0x00, 0xEE, 0xEB, 0xFE])
# QEMU's exit status for a byte b written to the debug-exit port.
QUIT_STATUS = (0 << 1) | 1
AUTOEXEC = ["@echo off", f"call {BATCH_NAME}", "A:\\QUIT"]
FLOPPY_BYTES = 1474560
TEXT_MEMORY = 0xB8000
TEXT_CELLS = 80 * 25


class FreedosError(DosboxError):
    """QEMU did not finish the batch file in time, or did not start."""


def image_path():
    return Path(os.environ.get("FREEDOS_IMAGE", DEFAULT_IMAGE))


def image():
    """The FreeDOS boot floppy, or None when it is not there."""
    path = image_path()
    return path if path.is_file() else None


def missing_image_reason():
    return (f"FreeDOS boot floppy not found at {image_path()} "
            "(set FREEDOS_IMAGE): the FreeDOS tests cannot run")


# ---------------------------------------------------------------------------
# Floppy images through mtools


def _mtools(*args):
    result = subprocess.run(list(args), capture_output=True, text=True,
                            env=dict(os.environ, MTOOLS_NO_VFAT="1", MTOOLS_SKIP_CHECK="1"))
    if result.returncode != 0:
        raise FreedosError(f"{' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def _put(img, name, content):
    source = img.parent / ("put-" + name)
    source.write_bytes(content)
    _mtools("mcopy", "-o", "-i", str(img), str(source), "::" + name)
    source.unlink()


def _copy_out(img, folder):
    folder.mkdir(parents=True, exist_ok=True)
    listing = _mtools("mdir", "-b", "-i", str(img), "::")
    if listing.strip():
        _mtools("mcopy", "-s", "-n", "-m", "-i", str(img), "::*", str(folder))


def _listed(img, name):
    """Whether NAME is in the root directory of IMG with some bytes, read
    while QEMU runs.  DOS may write a new file's entry when it creates the
    file, with length 0, and gives it its length when it closes it; a
    failed read, of sectors being written, counts as not yet."""
    result = subprocess.run(["mdir", "-i", str(img), "::" + name], capture_output=True,
                            text=True, env=dict(os.environ, MTOOLS_SKIP_CHECK="1"))
    if result.returncode != 0:
        return False
    base, _, extension = name.upper().partition(".")
    for line in result.stdout.splitlines():
        fields = line.split()
        if fields[:2] == [base, extension] and len(fields) > 2 and fields[2].isdigit():
            return int(fields[2]) > 0
    return False


def blank_floppy(path):
    """A formatted, empty 1.44 MB data floppy."""
    path.write_bytes(bytes(FLOPPY_BYTES))
    _mtools("mformat", "-i", str(path), "-f", "1440", "::")
    return path


# ---------------------------------------------------------------------------
# Keys through the monitor

# X keysym names, as the DOSBox tests give them, to QEMU's key names.
_KEY_NAMES = {"return": "ret", "escape": "esc", "space": "spc", "backspace": "backspace",
              "tab": "tab", "ctrl": "ctrl", "alt": "alt", "shift": "shift"}
_CHAR_KEYS = {" ": "spc", "\r": "ret", "\n": "ret", ".": "dot", ",": "comma", "/": "slash",
              "\\": "backslash", "-": "minus", "=": "equal", ";": "semicolon",
              "'": "apostrophe", ":": "shift-semicolon", '"': "shift-apostrophe",
              "*": "shift-8", "?": "shift-slash", "_": "shift-minus", ">": "shift-dot",
              "<": "shift-comma", "%": "shift-5", "@": "shift-2", "!": "shift-1", "\x1b": "esc",
              "\x1a": "ctrl-z", "\x03": "ctrl-c"}


def qemu_key(keys):
    """"alt+s" -> "alt-s", "Return" -> "ret", "S" -> "shift-s"."""
    parts = []
    for part in keys.split("+"):
        lower = part.lower()
        if lower in _KEY_NAMES:
            parts.append(_KEY_NAMES[lower])
        elif len(part) == 1 and part.isupper():
            parts += ["shift", lower]
        else:
            parts.append(lower)
    return "-".join(parts)


def char_key(character):
    if character in _CHAR_KEYS:
        return _CHAR_KEYS[character]
    if character.isupper():
        return "shift-" + character.lower()
    return character


class Session:
    """A FreeDOS run in progress, handed to the on_ready callback."""

    def __init__(self, monitor_path, debug_log, process, deadline, images):
        self.process = process
        self.images = images
        self.deadline = deadline
        self.debug_log = debug_log
        self._monitor = self._connect(monitor_path)

    def _connect(self, path):
        while True:
            try:
                sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                sock.connect(str(path))
                sock.settimeout(10)
                self._read_prompt(sock)
                return sock
            except (FileNotFoundError, ConnectionRefusedError):
                if self.process.poll() is not None or time.monotonic() > self.deadline:
                    raise FreedosError("QEMU's monitor did not open") from None
                time.sleep(0.05)

    @staticmethod
    def _read_prompt(sock):
        seen = b""
        while not seen.endswith(b"(qemu) "):
            chunk = sock.recv(4096)
            if not chunk:
                raise FreedosError("QEMU's monitor closed")
            seen += chunk
        return seen

    def command(self, text):
        """One monitor command; its answer."""
        self._monitor.sendall(text.encode() + b"\n")
        return self._read_prompt(self._monitor).decode(errors="replace")

    def sendkey(self, name):
        answer = self.command(f"sendkey {name}")
        if any(word in answer for word in ("nvalid", "nknown", "rror")):
            raise FreedosError(f"QEMU does not know the key {name!r}: {answer}")

    def key(self, *keys, delay_ms=50):
        """Presses keys given as X keysym names ("x", "Return", "alt+s")."""
        for keys_down in keys:
            self.sendkey(qemu_key(keys_down))
            time.sleep(delay_ms / 1000)

    def type(self, text, delay_ms=50):
        for character in text:
            self.sendkey(char_key(character))
            time.sleep(delay_ms / 1000)

    def signals(self):
        """The names signalled on port E9h so far, in order."""
        if not self.debug_log.exists():
            return []
        return self.debug_log.read_bytes().decode("cp437").upper().split("\n")[:-1]

    def wait_for(self, name, timeout=None, count=1):
        """Waits until NAME has been signalled COUNT times, or (for a file
        that no helper signals, such as KLIX's captures) until a file of
        that name shows in a drive's directory.  DOS writes a file's
        directory entry when it closes the file, so one that shows is
        whole; its bytes are read only once QEMU has ended."""
        deadline = self.deadline if timeout is None else min(
            self.deadline, time.monotonic() + timeout)
        while self.signals().count(name.upper()) < count and not (
                count == 1 and self.exists(name)):
            if self.process.poll() is not None:
                raise FreedosError(f"QEMU ended before {name} was signalled")
            if time.monotonic() > deadline:
                raise FreedosError(f"{name} not signalled in time; signals: {self.signals()}")
            time.sleep(0.05)

    def exists(self, name):
        """Whether file NAME shows in a drive's directory now."""
        return any(_listed(img, name) for img in self.images)

    def screen_rows(self):
        """The text rows of page 0 of an 80-column colour text screen, read
        from video memory through the monitor while DOS runs."""
        answer = self.command(f"xp /{TEXT_CELLS}hx {TEXT_MEMORY:#x}")
        cells = [int(word, 16) for line in answer.splitlines() if ": " in line
                 for word in line.split(": ", 1)[1].split()]
        text = bytes(cell & 0xFF for cell in cells[:TEXT_CELLS]).decode("cp437")
        return [text[i:i + 80].rstrip() for i in range(0, len(text), 80)]

    def wait_for_text(self, needle, timeout=10):
        """Waits until NEEDLE shows on the text screen; its row."""
        deadline = min(self.deadline, time.monotonic() + timeout)
        while True:
            for row, line in enumerate(self.screen_rows()):
                if needle in line:
                    return row
            if self.process.poll() is not None:
                raise FreedosError(f"QEMU ended before {needle!r} showed")
            if time.monotonic() > deadline:
                raise FreedosError(f"{needle!r} not on the screen:\n"
                                   + "\n".join(self.screen_rows()))
            time.sleep(0.1)

    def screendump(self, path):
        """The emulated screen as QEMU shows it, as a PPM picture."""
        self.command(f"screendump {path}")
        return Path(path)

    def close(self):
        self._monitor.close()


# ---------------------------------------------------------------------------
# The run


class FreedosRun(DosRun):
    """What a finished run left behind: drive A: (and B:) copied out."""

    def __init__(self, folder, drive, returncode, timed_out, log, drive_b=None):
        super().__init__(folder, drive, returncode, timed_out, log)
        self.drive_b = drive_b


def run_freedos(folder, lines, programs=(), files=None, timeout=30, on_ready=None,
                marker=None, drive_a="writable", drive_b=None, b_files=None, check=True,
                trace_ports=False, record_speaker=False):
    """Runs the batch LINES on FreeDOS, from the root of drive A:.

    programs  names of built programs ("ZOLT", "SCRDUMP.COM") copied to A:
    files     {DOS name: bytes, str (code page 437) or Path} copied to A:
    timeout   seconds for the whole run; QEMU is killed after it
    on_ready  on_ready(Session) is called once QEMU runs (after MARKER has
              been signalled, when given), to press keys and wait for
              signals while the batch goes on
    drive_a   "writable", or "readonly" (QEMU refuses every write to A:)
    drive_b   None (no second drive), "empty" (a drive without a disk),
              "writable" or "readonly" (a data floppy holding B_FILES)
    check     raise FreedosError when QEMU did not end through QUIT in time
    trace_ports  QEMU logs every access to a device's registers (I/O ports
              among them) into `run.folder / "trace.log"`, one a line
    record_speaker  what the PC speaker sounds goes into
              `run.folder / "speaker.wav"` (speaker_tones reads it)

    Returns a FreedosRun; `run.log` holds what was signalled on port E9h.
    """
    boot = image()
    if boot is None:
        raise FreedosError(missing_image_reason())
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    img = folder / "a.img"
    shutil.copyfile(boot, img)
    img.chmod(0o644)
    for name in programs:
        source = find_program(name)
        _put(img, source.name, source.read_bytes())
    for name, content in (files or {}).items():
        _put(img, name, _as_bytes(content))
    _put(img, "QUIT.COM", QUIT_PROGRAM)
    _put(img, "AUTOEXEC.BAT", "".join(line + "\r\n" for line in AUTOEXEC).encode("cp437"))
    _put(img, BATCH_NAME, "".join(line + "\r\n" for line in lines).encode("cp437"))

    readonly = ",readonly=on" if drive_a == "readonly" else ""
    drives = ["-drive", f"file={img},format=raw,if=floppy,index=0{readonly}"]
    b_img = None
    if drive_b == "empty":
        drives += ["-drive", "if=floppy,index=1"]
    elif drive_b in ("writable", "readonly"):
        b_img = blank_floppy(folder / "b.img")
        for name, content in (b_files or {}).items():
            _put(b_img, name, _as_bytes(content))
        readonly = ",readonly=on" if drive_b == "readonly" else ""
        drives += ["-drive", f"file={b_img},format=raw,if=floppy,index=1{readonly}"]
    elif drive_b is not None:
        raise ValueError(f"drive_b={drive_b!r}")

    debug_log = folder / "debugcon.log"
    monitor = folder / "monitor.sock"
    command = ["timeout", "-k", "2", str(timeout), "qemu-system-i386", *drives,
               "-boot", "a", "-m", "16", "-display", "none", "-no-reboot", "-nic", "none",
               "-device", f"isa-debug-exit,iobase={EXIT_PORT:#x},iosize=2",
               "-debugcon", f"file:{debug_log}",
               "-monitor", f"unix:{monitor},server,nowait"]
    if record_speaker:
        command += ["-audiodev", f"wav,id=speaker,path={folder / 'speaker.wav'}",
                    "-machine", "pcspk-audiodev=speaker"]
    if trace_ports:
        command += ["-trace", "memory_region_ops_read", "-trace", "memory_region_ops_write",
                    "-D", str(folder / "trace.log")]
    deadline = time.monotonic() + timeout
    with open(folder / "qemu.log", "wb") as log:
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, cwd=folder,
                                   start_new_session=True)
        session = None
        try:
            if on_ready is not None:
                session = Session(monitor, debug_log, process, deadline,
                                  [path for path in (img, b_img) if path is not None])
                if marker is not None:
                    session.wait_for(marker)
                on_ready(session)
            returncode = process.wait(max(1.0, deadline - time.monotonic() + 5))
        except FreedosError as error:
            _stop(process)
            raise FreedosError(f"{error}\n{_signalled(debug_log)}") from None
        except BaseException:
            _stop(process)
            raise
        finally:
            if session is not None:
                session.close()
    timed_out = returncode in (124, 137)
    drive = folder / "a"
    _copy_out(img, drive)
    drive_b_folder = None
    if b_img is not None:
        drive_b_folder = folder / "b"
        _copy_out(b_img, drive_b_folder)
    result = FreedosRun(folder, drive, returncode, timed_out, _signalled(debug_log),
                        drive_b_folder)
    if check and returncode != QUIT_STATUS:
        what = "timed out" if timed_out else f"ended with {returncode}"
        raise FreedosError(f"QEMU {what}; A: holds {result.names()}\n{result.log}")
    return result


def _signalled(debug_log):
    return debug_log.read_bytes().decode("cp437") if debug_log.exists() else ""


def _stop(process):
    # timeout(1) and QEMU share a process group of their own.
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def speaker_tones(path, window_ms=20):
    """The tones in a recording of the PC speaker, in order: (frequency in
    Hz, length in ms) for each run of sounding windows of about one
    frequency.  A window sounds when its samples swing; its frequency comes
    from the span of its zero crossings, so a window across two tones gives
    a passing value of its own."""
    import array
    import wave
    with wave.open(str(path)) as recording:
        rate, width, channels = (recording.getframerate(), recording.getsampwidth(),
                                 recording.getnchannels())
        frames = recording.readframes(recording.getnframes())
    samples = array.array({2: "h", 4: "i"}[width], frames)[::channels]
    size = max(1, rate * window_ms // 1000)
    tones = []
    quiet = True
    for start in range(0, len(samples) - size + 1, size):
        window = samples[start:start + size]
        middle = (max(window) + min(window)) / 2
        if max(window) - min(window) < 0.05 * (1 << (8 * width - 1)):
            quiet = True
            continue
        crossings = [i for i, (a, b) in enumerate(zip(window, window[1:]))
                     if (a - middle) * (b - middle) < 0]
        if len(crossings) < 2:
            quiet = True
            continue
        # Half a period from one crossing to the next.
        frequency = (len(crossings) - 1) * rate / (2 * (crossings[-1] - crossings[0]))
        if not quiet and abs(tones[-1][0] - frequency) < 0.2 * frequency:
            tones[-1][1] += window_ms
        else:
            tones.append([frequency, window_ms])
        quiet = False
    return [(round(frequency), length) for frequency, length in tones]
