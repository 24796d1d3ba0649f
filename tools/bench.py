#!/usr/bin/python3
"""make bench: the sizes of the DOS programs and the host-side benchmarks."""

import io
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DOS = ROOT / "build" / "dos"
HOST = ROOT / "build" / "host"


def program_sizes():
    print("DOS programs:")
    for program in sorted(DOS.glob("*.COM")):
        size = program.stat().st_size
        print(f"  {program.name:<13} {size:6d} bytes ({size / 1024:.1f} KB)")


def pcx_kit_size():
    """What the kit adds to a resident program: its code and data, and its
    buffers (BSS), from the DOS build's objects."""
    objects = sorted((DOS / "obj" / "pcxkit").glob("*.o"))
    if not objects:
        return
    lines = subprocess.run(["size", *map(str, objects)], check=True, capture_output=True,
                           text=True).stdout.splitlines()[1:]
    code = sum(int(line.split()[0]) + int(line.split()[1]) for line in lines)
    buffers = sum(int(line.split()[2]) for line in lines)
    print(f"  PCX kit       {code:6d} bytes of code and data, {buffers} bytes of buffers"
          " (before unused sections are dropped)")
def klix_resident_size():
    """The drop in the largest free block of conventional memory when KLIX
    installs, measured in DOSBox: without upper memory the resident part and
    its memory-control block (the environment block goes back); with
    DOSBox's upper memory block, where KLIX moves by itself, nothing."""
    sys.path.insert(0, str(ROOT / "tests" / "dos"))
    import dosbox
    import tempfile
    for umb, where in (("false", "without upper memory"), ("true", "with DOSBox's UMB")):
        with tempfile.TemporaryDirectory() as folder:
            run = dosbox.run_dosbox(folder, ["@echo off", "MEMFREE > BEFORE.TXT", "KLIX > NUL",
                                             "MEMFREE > AFTER.TXT"], programs=["KLIX", "MEMFREE"],
                                    extra_config={"dos": {"umb": umb}})
            drop = int(run.text("BEFORE.TXT")) - int(run.text("AFTER.TXT"))
        print(f"  KLIX resident {drop:6d} bytes ({drop / 1024:.1f} KB) of conventional memory, "
              f"measured in DOSBox {where}")


def klix_capture_times(only=None):
    """How long KLIX's pop-up holds the interrupted program for one capture,
    in DOSBox at a fixed speed, beside the two bounds of such a capture on
    the same screen, timed in the same run: HOLDTIME draws the screen and
    polls the BIOS tick count and timer 0's counter; the pop-up runs inside
    the timer interrupt, so the loop's longest step between two reads is
    the time the program stood still.  After the key it times its own
    reading of the screen with 32 KB writes (the limit) and the same with a
    tight run-length encoder (the floor).  The tones sound after the
    pop-up, while the loop runs: the loop reports how long it saw the
    speaker on."""
    sys.path.insert(0, str(ROOT / "tests" / "dos"))
    import dosbox

    def capture(session):
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=240)
        session.key("x")

    cycles = 20000
    # The helper's arguments, what it shows, KLIX's options, the machine,
    # and whether HOLDTIME times the screen's limit and floor beside the hold
    # (pictures of one plane a byte or bit; the others wait in DRAWWAIT's
    # polling loop, which gives the hold alone).
    screens = [("03", "text 80 x 25", "", "vgaonly", True),
               ("12 P", "VGA 640 x 480 x 16", "", "vgaonly", True),
               ("13 P", "VGA 320 x 200 x 256", "", "vgaonly", True),
               ("105 P", "VESA 1024 x 768 x 256", "", "svga_s3", True),
               ("03 X N", "text 80 x 25 with /P", " /P", "vgaonly", False),
               ("111", "VESA 640 x 480, 16 bits", "", "svga_s3", False),
               ("112", "VESA 640 x 480, 32 bits", "", "svga_s3", False)]
    print(f"\nKLIX capture in DOSBox (cycles=fixed {cycles}), as the interrupted program sees it:")
    print(f"  {'screen':<24} {'machine':<8} {'hold ms':>8} {'limit ms':>9} {'floor ms':>9} {'hold/floor':>10}"
          f" {'tones ms':>9}")
    server = dosbox.Xvfb()
    try:
        with tempfile.TemporaryDirectory() as folder:
            for number, (arguments, name, options, machine, bounds) in enumerate(screens):
                if only and only not in name:
                    continue
                helper = "HOLDTIME" if bounds else "DRAWWAIT"
                wait = "" if bounds else " T"
                run = dosbox.run_dosbox(Path(folder) / str(number),
                                        ["@echo off", f"KLIX{options} > NUL", f"{helper} {arguments}{wait} > GAP.TXT"],
                                        programs=["KLIX", helper], machine=machine,
                                        cycles=f"fixed {cycles}", display=server.display,
                                        marker="READY.TXT", on_ready=capture, timeout=300)
                values = [int(value) for value in run.text("GAP.TXT").split()]
                held, speaker = values[0], values[-1]
                limit, floor = (values[1], values[2]) if bounds else (0, 0)
                ratio = f"{held / floor:10.2f}" if floor else f"{'-':>10}"
                limit_text = f"{limit / 1000:9.1f}" if bounds else f"{'-':>9}"
                floor_text = f"{floor / 1000:9.1f}" if floor else f"{'-':>9}"
                print(f"  {name:<24} {machine:<8} {held / 1000:8.1f} {limit_text} {floor_text} {ratio}"
                      f" {speaker / 1000:9.1f}")
    finally:
        server.stop()


def klix_capture_times_qemu(repeats=3):
    """The same hold on FreeDOS in QEMU (software emulation, so a store
    near translated code is expensive there), for 640 x 480 x 16: the
    figure varies with the host's load, so the best of a few runs."""
    sys.path.insert(0, str(ROOT / "tests" / "dos"))
    import freedos

    def capture(session):
        time.sleep(0.5)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=60)
        session.key("x")

    print("\nKLIX capture on FreeDOS in QEMU (640 x 480 x 16), best of"
          f" {repeats}:")
    results = []
    with tempfile.TemporaryDirectory() as folder:
        for number in range(repeats):
            run = freedos.run_freedos(Path(folder) / str(number),
                                      ["@echo off", "KLIX > NUL", "HOLDTIME 12 P > GAP.TXT"],
                                      programs=["KLIX", "HOLDTIME"], marker="READY.TXT",
                                      on_ready=capture, timeout=120)
            results.append([int(value) for value in run.text("GAP.TXT").split()])
    held, limit, floor, _ = min(results)
    print(f"  hold {held / 1000:8.1f} ms   limit {limit / 1000:8.1f} ms   floor {floor / 1000:8.1f} ms")


def resident_instruction_counts():
    """The instructions KLIX's resident assembly executes for each capture,
    counted in an emulator running the DOS build's own machine code: exact
    and the same on every run, beside DOSBox's timings above."""
    counts = HOST / "resident_counts"
    if counts.exists():
        sys.stdout.flush()
        subprocess.run([str(counts)], check=True)


def zolt_start_up():
    """What one ZOLT call costs the machine, in DOSBox at a fixed speed: a
    batch runs it many times between two readings of the DOS clock.
    DOSBox's shell and program loader are its own code and take no
    emulated time, so what passes is the programs' own instructions; QUIT00,
    which ends at once, gives the floor of any program."""
    sys.path.insert(0, str(ROOT / "tests" / "dos"))
    import dosbox

    def clock(text):
        hours, minutes, seconds = text.split()[1].split(":")
        return (int(hours) * 60 + int(minutes)) * 60 + float(seconds)

    cycles, calls = 20000, 2000
    print(f"\nZOLT start-up in DOSBox (cycles=fixed {cycles}), {calls} calls of each:")
    for program, line in [("QUIT00", "QUIT00 0"), ("ZOLT", "ZOLT delay 0"), ("ZOLTANSI", "ZOLTANSI delay 0")]:
        with tempfile.TemporaryDirectory() as folder:
            run = dosbox.run_dosbox(folder, ["@echo off", "DOSTIME > T1.TXT", *[line] * calls,
                                             "DOSTIME > T2.TXT"],
                                    programs=[program, "DOSTIME"], cycles=f"fixed {cycles}", timeout=300)
            spent = clock(run.text("T2.TXT")) - clock(run.text("T1.TXT"))
        print(f"  {line:<18} {spent * 1e6 / calls:7.0f} us a call")


def zolt_script_lines():
    """A script line against a separate call of the same command, with and
    without its colour pair, in DOSBox at a fixed speed: the script's lines
    should cost no more than calls, and the colours' share shows beside."""
    sys.path.insert(0, str(ROOT / "tests" / "dos"))
    import dosbox

    def clock(text):
        hours, minutes, seconds = text.split()[1].split(":")
        return (int(hours) * 60 + int(minutes)) * 60 + float(seconds)

    # The DOS clock steps by a tick (55 ms): over 4000 runs that is 14 us.
    cycles, count = 20000, 4000
    print(f"\nZOLT commands in DOSBox (cycles=fixed {cycles}), {count} of each:")
    for command in ["say@ 1 1 x 14 1", "say@ 1 1 x", "say@ 1 1 x yellow blue"]:
        figures = []
        for way in ("calls", "script"):
            with tempfile.TemporaryDirectory() as folder:
                if way == "calls":
                    lines, files = [f"ZOLT {command}"] * count, {}
                else:
                    lines = ["ZOLT S.ZLT"]
                    files = {"S.ZLT": "".join(f"{command}\r\n" for _ in range(count))}
                run = dosbox.run_dosbox(folder, ["@echo off", "DOSTIME > T1.TXT", *lines,
                                                 "DOSTIME > T2.TXT"], files=files,
                                        programs=["ZOLT", "DOSTIME"], cycles=f"fixed {cycles}",
                                        timeout=300)
                spent = clock(run.text("T2.TXT")) - clock(run.text("T1.TXT"))
            figures.append(spent * 1e6 / count)
        print(f"  {command:<24} {figures[0]:6.0f} us a call   {figures[1]:6.0f} us a script line")


def host_benchmarks():
    for bench in sorted(HOST.glob("*_bench")):
        if bench.name == "pcx_bench":
            continue
        print()
        sys.stdout.flush()
        subprocess.run([str(bench)], check=True)


def best_seconds(action, repeats=20):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        action()
        best = min(best, time.perf_counter() - start)
    return best


def pcx_against_pillow():
    """The kit's encoder beside Pillow's PCX encoder on the same pixels, in
    one run: throughput ratio and file sizes."""
    from PIL import Image

    print()
    with tempfile.TemporaryDirectory() as folder:
        output = subprocess.run([str(HOST / "pcx_bench"), folder], check=True,
                                capture_output=True, text=True).stdout
        print(output.splitlines()[0])
        print(f"  {'image':<22} {'ours MB/s':>10} {'Pillow MB/s':>12} {'speed x':>8}"
              f" {'ours bytes':>11} {'Pillow bytes':>13}")
        for line in output.splitlines()[1:]:
            _, name, width, height, bits, seconds, size = line.split()
            width, height, bits = int(width), int(height), int(bits)
            seconds, size = float(seconds), int(size)
            raw = (Path(folder) / f"{name}.raw").read_bytes()
            if bits == 8:
                image = Image.frombytes("P", (width, height), raw)
                image.putpalette(bytes(range(256)) * 3)
            else:
                image = Image.frombytes("L", (width, height), bytes(255 if b else 0 for b in raw))
                image = image.convert("1")

            def pillow_save():
                image.save(io.BytesIO(), format="PCX")

            pillow = best_seconds(pillow_save)
            saved = io.BytesIO()
            image.save(saved, format="PCX")
            megabytes = width * height / 1e6
            print(f"  {name:<22} {megabytes / seconds:10.1f} {megabytes / pillow:12.1f}"
                  f" {pillow / seconds:8.2f} {size:11d} {len(saved.getvalue()):13d}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["holds"]:  # tools/bench.py holds [SCREEN]: the capture times alone
        klix_capture_times(sys.argv[2] if len(sys.argv) > 2 else None)
        klix_capture_times_qemu()
        resident_instruction_counts()
        sys.exit(0)
    program_sizes()
    pcx_kit_size()
    klix_resident_size()
    klix_capture_times()
    klix_capture_times_qemu()
    resident_instruction_counts()
    zolt_start_up()
    zolt_script_lines()
    host_benchmarks()
    pcx_against_pillow()
