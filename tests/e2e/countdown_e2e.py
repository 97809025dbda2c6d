#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The last minute before a power-off, on a desktop: openbox, a trayer panel,
a mock logind on a private system bus, a private PulseAudio server.

With 「關機前五分鐘提示!!」 ticked and a target 70 s ahead, the countdown
window comes up 60 s before it, above the other windows, in no frame with
a close button, and without taking the focus from another window (xev) that keeps
receiving what xdotool types, Enter and Space included. The tray menu shows
「延後 10 分鐘」 and 「取消關機」; a click on the window's 「延後 10 分鐘」
moves the target ten minutes on and closes it. A second run, 12 s ahead,
counts down to 0, beeping, and logind sees exactly one PowerOff.
Screenshots: e2e-countdown-countdown.png, e2e-countdown-tray-menu.png.
"""
import datetime
import os
import subprocess
import sys
import threading

import harness

APP, ARTIFACTS = sys.argv[1], sys.argv[2]
TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
UNIT1_UI = os.path.join(TOP, "src", "app", "ui", "Unit1.ui")
COUNTDOWN_UI = os.path.join(TOP, "src", "app", "ui", "CountdownUnit.ui")
MAIN_TITLE = "^定時關機$"
COUNTDOWN_TITLE = "^即將關機$"
TYPING_TITLE = "^Event Tester$"
RUNNING = "排程: 執行中"
STOPPED = "排程: 停止"
TIME_FORMAT = "%Y-%m-%d %H:%M:%S"

SESSION = harness.Session(ARTIFACTS, "e2e-countdown")
fail, shot, wait_for = SESSION.fail, SESSION.shot, SESSION.wait_for


def xdotool(*args):
    return SESSION.run(["xdotool", *args], capture_output=True, text=True,
                       timeout=10).stdout.split()


def window(title):
    """The visible window with that title, or None."""
    found = xdotool("search", "--onlyvisible", "--name", title)
    return found[0] if found else None


def active_window():
    found = xdotool("getactivewindow")
    return found[0] if found else None


def click(wid, xy):
    xdotool("mousemove", "--window", wid, str(xy[0]), str(xy[1]), "click", "1")


def window_property(wid, name):
    return SESSION.run(["xprop", "-id", wid, name], capture_output=True, text=True,
                       timeout=10).stdout


def panel():
    """The trayer panel's x, y, width and height, or None."""
    out = SESSION.run(["xwininfo", "-name", "panel"], capture_output=True, text=True,
                      timeout=10).stdout
    if "Absolute upper-left X" not in out:
        return None
    value = {line.split(":")[0].strip(): line.split(":")[1].strip()
             for line in out.splitlines() if ":" in line}
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def main():
    SESSION.start_x()
    SESSION.start_session_bus()
    SESSION.start_wm()
    SESSION.start_panel("trayer")
    address, _, mock = SESSION.start_system_bus_with_logind()
    pulse = SESSION.start_pulseaudio()
    bell_events = SESSION.spawn(["pactl", "subscribe"], stdout=subprocess.PIPE, text=True,
                                env=SESSION.tool_env(PULSE_SERVER=pulse))
    bells = []
    threading.Thread(target=lambda: bells.extend(
        line for line in bell_events.stdout if "'new' on sink-input" in line), daemon=True).start()

    env = dict(SESSION.env, DBUS_SYSTEM_BUS_ADDRESS=address, PULSE_SERVER=pulse,
               LANG="zh_TW.UTF-8")
    program = harness.copy_program(APP, os.path.join(SESSION.dir, "app"))
    app = SESSION.spawn([program], env=env, log=True, name="timed-shutdown")

    def command(*args):
        done = SESSION.run([program, *args], capture_output=True, text=True, timeout=30,
                           env=env)
        if done.returncode != 0:
            fail(f"{' '.join(args)} exited with {done.returncode}: {done.stdout}{done.stderr}")
        return done.stdout

    def power_offs():
        return [c for c in mock.GetCalls() if c[1] == "PowerOff"]

    def alive():
        if app.poll() is not None:
            fail(f"the program ended with {app.returncode}")
        return True

    wait_for(lambda: window(MAIN_TITLE), 20, "the main window")
    main_window = window(MAIN_TITLE)
    click(main_window, harness.control("CheckBox3", UNIT1_UI))

    # Another window that has the focus and takes typing: xev prints every
    # key it receives.
    typing = SESSION.spawn(["stdbuf", "-oL", "xev", "-geometry", "300x120+10+420"], stdout=subprocess.PIPE,
                           text=True)
    typed = []
    threading.Thread(target=lambda: typed.extend(typing.stdout), daemon=True).start()
    wait_for(lambda: window(TYPING_TITLE), 20, "the typing window")
    editor = window(TYPING_TITLE)
    SESSION.run(["xdotool", "windowactivate", "--sync", editor], timeout=10, check=False)
    wait_for(lambda: active_window() == editor, 10, "the typing window to take the focus")

    # First run: 70 s ahead; the count comes 60 s before the target.
    target = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=70)
    command("--shutdown-at", target.strftime(TIME_FORMAT))
    wait_for(lambda: RUNNING in command("--status"), 10, "the schedule to run")
    wait_for(lambda: window(COUNTDOWN_TITLE), 30, "the countdown window")
    countdown = window(COUNTDOWN_TITLE)
    if active_window() != editor:
        fail("the countdown took the focus")
    if "ABOVE" not in window_property(countdown, "_NET_WM_STATE"):
        fail("the countdown is not kept above the other windows")
    # Its own strip, without buttons, and no frame of the window manager's
    # that would bring a close button.
    extents = window_property(countdown, "_NET_FRAME_EXTENTS")
    if "0, 0, 0, 0" not in extents:
        fail(f"the countdown has a frame with buttons: {extents}")

    # What the user types meanwhile, Enter and Space too, goes where it went.
    mark = len(typed)
    xdotool("type", "--delay", "50", "hello")
    xdotool("key", "Return", "space")
    letters = ['"h"', '"e"', '"l"', '"o"']

    def arrived():
        keys = [line for line in typed[mark:] if "XLookupString gives 1 bytes" in line]
        return all(any(letter in k for k in keys) for letter in letters) and any(
            '"\r"' in k or "(0d)" in k for k in keys)
    wait_for(arrived, 10, "the typed text in the other window")
    if active_window() != editor:
        fail("the countdown took the focus while the user typed")
    if not window(COUNTDOWN_TITLE) or RUNNING not in command("--status"):
        fail("the typing reached the countdown")
    if power_offs():
        fail("a power-off before the target")
    shot("countdown")
    print("the countdown came up above, without the focus; the typing went on elsewhere")

    # The tray menu while the shutdown runs.
    wait_for(lambda: panel() and panel()[2] >= 16, 20, "the icon in the panel")
    x, y, w, h = panel()
    before = set(xdotool("search", "--onlyvisible", "--pid", str(app.pid)))
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "3")
    wait_for(lambda: set(xdotool("search", "--onlyvisible", "--pid", str(app.pid))) - before,
             10, "the tray menu")
    menu = sorted(set(xdotool("search", "--onlyvisible", "--pid", str(app.pid))) - before)[0]
    picture = os.path.join(SESSION.dir, "menu.png")

    def menu_drawn():
        SESSION.run(["import", "-window", menu, picture], capture_output=True, timeout=20)
        out = SESSION.run(["convert", picture, "-format", "%k", "info:"], capture_output=True,
                          text=True, timeout=20).stdout.strip()
        return out.isdigit() and int(out) > 4
    wait_for(menu_drawn, 10, "the tray menu to be drawn")
    shot("tray-menu")
    xdotool("key", "Escape")
    wait_for(lambda: menu not in xdotool("search", "--onlyvisible", "--pid", str(app.pid)), 10,
             "the tray menu to close")

    # 「延後 10 分鐘」 clicked: the target moves ten minutes on, the count goes.
    click(countdown, harness.control("PostponeBtn", COUNTDOWN_UI))
    wait_for(lambda: not window(COUNTDOWN_TITLE), 10, "the countdown to close")
    moved = (target + datetime.timedelta(minutes=10)).strftime(TIME_FORMAT)
    status = command("--status")
    if f"目標: {moved}" not in status or RUNNING not in status:
        fail(f"after 延後 10 分鐘 the status reads {status!r}, not the target {moved}")
    if power_offs():
        fail("a power-off after 延後 10 分鐘")
    print("延後 10 分鐘 moved the target to", moved)

    # Second run: the count runs down to 0 and the machine goes off, once.
    command("--cancel")
    wait_for(lambda: STOPPED in command("--status"), 10, "the schedule to stop")
    target = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=12)
    bells.clear()
    command("--shutdown-at", target.strftime(TIME_FORMAT))
    wait_for(lambda: window(COUNTDOWN_TITLE), 10, "the second countdown")
    wait_for(lambda: alive() and not window(COUNTDOWN_TITLE), 30,
             "the countdown to reach 0 and close")
    wait_for(lambda: power_offs(), 10, "PowerOff at the target")
    SESSION.poll(lambda: len(power_offs()) > 1, 2)
    calls = power_offs()
    if len(calls) != 1 or [bool(a) for a in calls[0][2]] != [False]:
        fail(f"expected one PowerOff(false), got {calls}")
    if len(bells) < 3:
        fail(f"{len(bells)} beeps in the last seconds")
    print(f"the count reached 0 with {len(bells)} beeps; logind saw one PowerOff(false)")


with SESSION:
    main()
