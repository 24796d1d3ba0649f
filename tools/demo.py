#!/usr/bin/python3
"""Shows the programs at work: each scene under tools/demo/ is a batch file
run in DOSBox; its final screen is shown here in colour and written as a PNG
picture under build/demo/.

A scene is a folder holding RUN.BAT (which ends by running SCRDUMP, so that
the screen can be read back), a one-line TITLE.TXT and any files the batch
needs.  Scenes run in the order of their folder names.

A scene with HOTKEYS.TXT runs under Xvfb: once the batch has written
READY.TXT, each line of HOTKEYS.TXT is pressed as a real key (xdotool
names, "alt+s") and FRAME0.PCX, FRAME1.PCX, ... are awaited in turn; then
"x" ends the batch's KEYWAIT (or DRAWWAIT), and the last capture is shown
instead of the final screen: a text capture in colour, a PCX picture of a
graphics screen converted to PNG.

A scene with MACHINE.TXT saying "freedos" runs on FreeDOS in QEMU instead:
its batch signals READY.TXT through SIGNAL, its hotkeys are pressed, and
"y" answers the prompt that the batch waits in.  The last capture KLIX
wrote there is shown and converted to the PNG picture, as for DOSBox;
QEMU's own picture of the screen at the moment of the capture is saved
beside it (NAME-qemu.png), to compare with.
"""

import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "dos"))

import dosbox  # noqa: E402
import freedos  # noqa: E402

SCENES = ROOT / "tools" / "demo"
OUT = ROOT / "build" / "demo"
PROGRAMS = ["ZOLT", "ZOLTANSI", "KLIX", "SCRDUMP", "KEYWAIT", "DRAWWAIT", "CHART", "SWATCHES", "SIGNAL"]
# The programs that draw the demo's own screens (tools/demo/programs).
dosbox.PROGRAM_DIRS += (ROOT / "build" / "dos" / "demo",)
DIST = ROOT / "build" / "dist"
PCX_MANUFACTURER = 0x0A  # the first byte of every PCX picture
SCENE_CONTROL = ("RUN.BAT", "TITLE.TXT", "HOTKEYS.TXT", "MACHINE.TXT")


def available_programs():
    found = []
    for name in PROGRAMS:
        try:
            dosbox.find_program(name)
            found.append(name)
        except FileNotFoundError:
            pass
    return found


def show(screen_file, picture):
    viewer = [sys.executable, str(ROOT / "tools" / "textscreen.py"), str(screen_file)]
    subprocess.run(viewer, check=True)
    subprocess.run(viewer + ["--png", str(picture), "--nine"], check=True)


def show_pcx(pcx_file, picture):
    from PIL import Image

    with Image.open(pcx_file) as image:
        image.convert("RGB").save(picture)
        print(f"{pcx_file.name}: a {image.width} x {image.height} PCX picture"
              f" in {len(image.getcolors(1 << 16) or [])} colours")


def run_scene(folder, programs):
    title = (folder / "TITLE.TXT").read_text().strip()
    lines = (folder / "RUN.BAT").read_text().splitlines()
    files = {p.name: p for p in folder.iterdir() if p.name not in SCENE_CONTROL}
    work = OUT / folder.name
    shutil.rmtree(work, ignore_errors=True)
    hotkeys = folder / "HOTKEYS.TXT"
    picture = OUT / f"{folder.name}.png"
    machine = folder / "MACHINE.TXT"
    if machine.exists() and machine.read_text().strip() == "freedos":
        print(f"\n=== {title}\n")
        if freedos.image() is None:
            print(freedos.missing_image_reason())
            return
        keys = hotkeys.read_text().split()
        screen = OUT / f"{folder.name}-qemu.png"
        run = run_on_freedos(work, lines, programs, files, keys, screen)
        show_capture(run.path(f"FRAME{len(keys) - 1}.PCX"), picture)
        print(f"\n(picture: {picture.relative_to(ROOT)}, converted from the capture;"
              f" QEMU's own picture of the screen then: {screen.relative_to(ROOT)})")
        return
    if hotkeys.exists():
        run, shown = run_with_hotkeys(work, lines, programs, files,
                                      hotkeys.read_text().split())
    else:
        run = dosbox.run_dosbox(work, lines, programs=programs, files=files, timeout=60)
        shown = "SCREEN.BIN"
    print(f"\n=== {title}\n")
    show_capture(run.path(shown), picture)
    print(f"\n(picture: {picture.relative_to(ROOT)})")


def show_capture(capture, picture):
    """A PCX picture converted to PNG, a text image or screen dump shown in
    colour and drawn as PNG."""
    if capture.read_bytes()[:1] == bytes([PCX_MANUFACTURER]):
        show_pcx(capture, picture)
    else:
        show(capture, picture)


def run_with_hotkeys(work, lines, programs, files, keys):
    frames = [f"FRAME{n}.PCX" for n in range(len(keys))]

    def press(session):
        time.sleep(0.3)
        for key, frame in zip(keys, frames):
            session.key(key)
            session.wait_for(frame, timeout=10)
            time.sleep(0.4)
        session.key("x")

    server = dosbox.Xvfb()
    try:
        run = dosbox.run_dosbox(work, lines, programs=programs, files=files, timeout=60,
                                display=server.display, marker="READY.TXT", on_ready=press)
    finally:
        server.stop()
    return run, frames[-1]


def run_on_freedos(work, lines, programs, files, keys, picture):
    """Runs the scene, pressing KEYS; PICTURE gets QEMU's picture of the
    screen taken just before the last key, the moment of its capture."""
    from PIL import Image

    def press(session):
        for number, key in enumerate(keys):
            time.sleep(0.5)
            if number == len(keys) - 1:
                dump = session.screendump(work / "screen.ppm")
            session.key(key)
            session.wait_for(f"FRAME{number}.PCX", timeout=10)
        with Image.open(dump) as image:
            image.save(picture)
        session.key("y")

    return freedos.run_freedos(work, lines, programs=programs, files=files, timeout=60,
                               marker="READY.TXT", on_ready=press)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    programs = available_programs()
    for folder in sorted(p for p in SCENES.iterdir() if (p / "RUN.BAT").exists()):
        run_scene(folder, programs)
    print("\n=== The release (make dist)\n")
    for name in ("ZOLTKLIX.ZIP", "ZOLTKLIX.IMG"):
        release = DIST / name
        if release.exists():
            print(f"  {release.relative_to(ROOT)}")
    print("\nThe FreeDOS package installs with FDINST, with its source if you want it;\n"
          "the floppy image mounts in DOSBox (imgmount a ZOLTKLIX.IMG -t floppy) or\n"
          "QEMU. The manuals are ZOLT.TXT and KLIX.TXT on both.")


if __name__ == "__main__":
    main()
