"""The DOS runtime (platform/pc) inside DOSBox, through the helper RTCHECK,
which prints one line per check: "name values"."""

import datetime

import pytest

DATA = bytes(range(256)) * 5
TEXT = b"one\r\ntwo\rthree-and-more\r\n\x1aignored"


def checksum(data):
    total = 0
    for byte in data:
        total = (total * 31 + byte) & 0xFFFFFFFF
    return total


@pytest.fixture(scope="module")
def report(tmp_path_factory):
    import dosbox
    run = dosbox.run_dosbox(
        tmp_path_factory.mktemp("rtcheck"),
        ["@echo off", "cls", "md SUBDIR", "KEYPUT k",
         "RTCHECK alpha  beta > OUT.TXT",
         "if errorlevel 7 echo exit 7>> OUT.TXT",
         "if errorlevel 8 echo exit 8>> OUT.TXT", "SCRDUMP"],
        programs=["RTCHECK", "KEYPUT", "SCRDUMP"],
        files={"DATA.BIN": DATA, "TEXT.TXT": TEXT})
    values = {}
    for line in run.lines("OUT.TXT"):
        name, _, rest = line.partition(" ")
        values.setdefault(name, []).append(rest)
    return run, {name: found[0] if len(found) == 1 else found
                 for name, found in values.items()}


def test_exit_code_reaches_the_batch(report):
    _, values = report
    assert values["exit"] == "7"


def test_find_first_reports_sizes_and_keeps_the_command_tail(report):
    _, values = report
    assert values["find"] == ["DATA.BIN 1280", "NOSUCH.BIN none", "SUBDIR 0"]
    assert values["tail"] == "[ alpha  beta]"


def test_files_open_read_create_and_device_info(report):
    run, values = report
    assert values["open-missing"] == "-1"
    assert values["read"] == f"1280 {checksum(DATA)}"
    # Text mode: CR LF reads as LF, a lone CR stays, Ctrl-Z ends the file;
    # a piece holds at most capacity - 1 = 15 characters.
    assert values["text"] == "4:one/ 15:two|three-and-m 4:ore/"
    assert values["create"] == "yes 15"
    assert run.read("MADE.TXT") == b"made by RTCHECK"
    # Standard output redirected to a file; handle 4 is the device PRN.
    assert values["device"] == "0 128"


def test_heap_reuses_released_memory(report):
    _, values = report
    # 1000-byte blocks between the image and 4 KB below the stack.
    assert 45 <= int(values["heap-count"]) <= 60
    for check in ("intact", "between", "reuse", "whole", "huge"):
        assert values["heap-" + check] == "yes", check


def test_memory_functions(report):
    _, values = report
    assert values["memmove"] == "0101234789 2345656789"
    assert values["memset"] == "012----789"
    assert values["memcmp"] == "-1 0 1"
    assert values["strlen"] == "12"


def test_far_memory_and_list_of_lists(report):
    _, values = report
    assert values["psp"] == "205 32"  # CD 20, int 20h
    assert values["far"] == f"{0x1234} {0x9A} {0xBEEF} {0x9A}"
    assert values["mcb"] == "M after"
    assert values["scan"] == "4 4 5 0 yes"


def test_bios_video_services(report):
    run, values = report
    assert values["mode"] == "3 80 0"
    # Written at row 5, column 10 without moving the cursor, then blanked by
    # a one-cell scroll window with the fill attribute 4Fh.
    assert values["write"] == f"Z {0x1E} 5 10"
    assert values["scroll"] == f"32 {0x4F}"
    screen = run.screen()
    assert screen.cell(5, 10) == (32, 0x4F)
    assert screen.cursor == (5, 10)


def test_ports_and_clock(report):
    _, values = report
    assert values["port"] == "yes yes"
    year, month, day = map(int, values["date"].split())
    seen = datetime.date(year, month, day)
    today = datetime.date.today()
    assert seen in (today, today - datetime.timedelta(days=1))
    hour, minute, second, hundredths = map(int, values["time"].split())
    assert 0 <= second < 60 and 0 <= hundredths < 100
    now = datetime.datetime.now()
    difference = (now.hour * 60 + now.minute) - (hour * 60 + minute)
    assert difference % 1440 <= 2


def test_console_key_input_and_direct_output(report):
    _, values = report
    assert values["key"] == str(ord("k"))
    assert values["direct"] == "Q"


def test_below_dos_2_a_program_ends_at_once(dosbox):
    run = dosbox(["@echo off", "ver set 1 0", "SCRDUMP", "ver set 5 0",
                  "echo between> BETWEEN.TXT", "if exist SCREEN.BIN echo early>> BETWEEN.TXT",
                  "SCRDUMP"],
                 programs=["SCRDUMP"])
    assert run.lines("BETWEEN.TXT") == ["between"]
    assert run.exists("SCREEN.BIN")
