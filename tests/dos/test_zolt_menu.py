"""ZOLT's menu with real key presses: arrows, Home, End, letters, Enter and
Esc through xdotool in DOSBox (both builds) and through QEMU's monitor on
FreeDOS (the BIOS build; the boot floppy loads no ANSI console driver)."""

import time

import pytest

START = ["@echo off", "cls"]
ITEMS = '"Apple|Banana|Cherry|Date"'
# keys pressed at each menu, the ERRORLEVEL it gives
MENU_CASES = [
    (["Down", "Down", "Return"], 3),
    (["Up", "Return"], 4),              # Up from the first wraps to the last
    (["End", "Up", "Home", "Down", "Return"], 2),
    (["c", "Return"], 3),               # a first letter jumps
    (["Down", "Escape"], 0),
]


def levels(name, most):
    return [f"if errorlevel {n} echo {n}>> {name}" for n in range(0, most + 1)]


def menu_batch(program):
    lines = list(START)
    for number, _ in enumerate(MENU_CASES):
        lines += [f"SIGNAL M{number}", f"{program} menu 5 10 {ITEMS} 14 1",
                  *levels(f"L{number}.TXT", 4)]
    return lines + ["SCRDUMP"]


def press_each(session):
    for number, (keys, _) in enumerate(MENU_CASES):
        session.wait_for(f"M{number}")
        time.sleep(0.8)  # the menu drawn and waiting
        session.key(*keys, delay_ms=250)


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_menu_chosen_with_real_key_presses(dos, program):
    if program == "ZOLTANSI" and dos.machine == "freedos":
        pytest.skip("the FreeDOS boot floppy loads no ANSI console driver")
    run = dos(menu_batch(program), programs=[program, "SIGNAL", "SCRDUMP"],
              on_ready=press_each, timeout=90)
    for number, (_, level) in enumerate(MENU_CASES):
        assert len(run.lines(f"L{number}.TXT")) == level + 1, number
    screen = run.screen()
    # The last menu: Banana chosen, then Esc.  Items padded to the widest.
    assert [screen.row_text(row)[9:15] for row in range(4, 8)] == [
        "Apple ", "Banana", "Cherry", "Date  "]
    # ZOLT.COM: yellow on blue, the chosen one blue on brown; ZOLTANSI's
    # SGR numbers 14 1 are cyan on red, the chosen one red on cyan.
    normal, chosen = (0x1E, 0x61) if program == "ZOLT" else (0x43, 0x34)
    assert screen.row_attrs(4)[9:15] == [normal] * 6
    assert screen.row_attrs(5)[9:15] == [chosen] * 6
    assert screen.cursor == (8, 0)


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_menu_from_redirected_keys_and_its_time_out(dos, program):
    if program == "ZOLTANSI" and dos.machine == "freedos":
        pytest.skip("the FreeDOS boot floppy loads no ANSI console driver")
    run = dos(START + [
        f"{program} menu 2 1 {ITEMS} < KEYS.TXT", *levels("L1.TXT", 4),
        f"{program} menu 8 1 {ITEMS} /T:1,3", *levels("L2.TXT", 4),
        f"{program} menu 14 1 {ITEMS} /T:0,3", *levels("L3.TXT", 255)[-1:],
        "SCRDUMP"], programs=[program, "SCRDUMP"], timeout=30,
        files={"KEYS.TXT": b"\x00\x50\x00\x50\x00\x48\r"})
    assert len(run.lines("L1.TXT")) == 2 + 1   # Down, Down, Up, Enter
    assert len(run.lines("L2.TXT")) == 3 + 1   # the clock's item
    assert run.lines("L3.TXT") == ["255"]      # an unusable /T waits for nothing
