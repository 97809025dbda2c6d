#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One running copy per user, and the command line, with the real program.

Starts its own X server and session bus (harness.py), runs under openbox,
with python-dbusmock's logind on a private system bus. Every later start is
the real program too; the test reads only what a user in a terminal would:
exit statuses, what is printed (also on a Big5 terminal), the windows and what
reaches logind (the power-off and the idle lock). Another program holding the
program's name on the session bus is never believed; a command with no copy
running starts one in the background and returns; --hidden starts minimised
without a notification area and unseen with one.
"""
import datetime
import os
import signal
import subprocess
import sys
import time

import dbus

import harness

APP, ARTIFACTS = sys.argv[1], sys.argv[2]
LOGIN = "org.freedesktop.login1"
LOGIN_PATH = "/org/freedesktop/login1"
MAIN_TITLE = "^定時關機$"
BOX_TITLE = "^定時關機程式$"
NAME = "io.github.timedshutdown.TimedShutdown"
NAME_PATH = "/io/github/timedshutdown/TimedShutdown"
RUNNING, STOPPED = "排程: 執行中", "排程: 停止"
NOT_RUNNING = "定時關機程式沒有在執行"
detached = []  # copies started in the background by a command, by pid

SESSION = harness.Session(ARTIFACTS, "e2e-instance")
fail, shot, wait_for = SESSION.fail, SESSION.shot, SESSION.wait_for


def main_windows(visible=True):
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", MAIN_TITLE]
    return SESSION.run(args, capture_output=True, text=True, timeout=10).stdout.split()


def window_state(window):
    """The window's WM_STATE: "Normal", "Iconic", or "" when it has none."""
    out = SESSION.run(["xprop", "-id", window, "WM_STATE"], capture_output=True, text=True,
                      timeout=10).stdout
    for state in ("Normal", "Iconic", "Withdrawn"):
        if f"window state: {state}" in out:
            return state
    return ""


def owner_pid(session):
    """The pid of the program that owns the name on the session bus, or None."""
    if not session.name_has_owner(NAME):
        return None
    return int(session.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "GetConnectionUnixProcessID", "s", [NAME]))


def later(seconds):
    at = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=seconds)
    return at, at.strftime("%Y-%m-%d %H:%M:%S")


def main():
    tmp = SESSION.dir
    SESSION.start_x()
    SESSION.start_session_bus()
    address, bus, mock = SESSION.start_system_bus_with_logind()
    env = dict(SESSION.env, DBUS_SYSTEM_BUS_ADDRESS=address, LANG="zh_TW.UTF-8")

    def power_offs():
        return [c for c in mock.GetCalls() if c[1] == "PowerOff"]

    def idle_locks():
        manager = dbus.Interface(bus.get_object(LOGIN, LOGIN_PATH), "org.freedesktop.login1.Manager")
        return [tuple(str(x) for x in lock[:4]) for lock in manager.ListInhibitors()]

    SESSION.start_wm()
    program = harness.copy_program(APP, os.path.join(tmp, "app"))
    slowest = [0.0]

    def start(*args, timeout=20, **changes):
        began = time.monotonic()
        run_env = {k: v for k, v in dict(env, **changes).items() if v is not None}
        done = SESSION.run([program, *args], env=run_env, capture_output=True, text=True,
                           timeout=timeout)
        slowest[0] = max(slowest[0], time.monotonic() - began)
        print(f"$ timed-shutdown {' '.join(args)} -> {done.returncode}\n{done.stdout}{done.stderr}",
              end="")
        return done

    def expect(done, status, out="", err=""):
        if done.returncode != status or out not in done.stdout or err not in done.stderr:
            fail(f"expected status {status} with {out!r} / {err!r}")
        # A command's output is its answer only: the error line, if any, and
        # nothing of Qt's beside it.
        if done.stderr and (not done.stderr.startswith("timed-shutdown: ") or
                            done.stderr.count("\n") != 1):
            fail(f"stderr holds more than the answer: {done.stderr!r}")

    session = SESSION.session_bus()

    def end_detached():
        while detached:
            pid = detached.pop()
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                continue
            harness_wait_gone(pid)

    def harness_wait_gone(pid):
        wait_for(lambda: not os.path.exists(f"/proc/{pid}") or
                 open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[0] == "Z", 10,
                 f"process {pid} to end")

    # No copy runs: asking does not start one. The bus says so with an error
    # reply; ending right after it, several times over, prints the answer
    # only, also where there is no display to start a copy on.
    _, text = later(86400)
    expect(start("--status"), 0, "沒有在執行")
    for _ in range(5):
        expect(start("--cancel"), 0, "沒有在執行")
        expect(start("--shutdown-at", text, DISPLAY=None, WAYLAND_DISPLAY=None,
                     TZ="Europe/Berlin"), 1, err="沒有可以開啟視窗的顯示器")
    expect(start("--postpone", "10m"), 1, err="沒有執行中的排程可以延後")
    if main_windows(visible=False):
        fail("asking started a copy")

    # A terminal in Big5 reads Big5.
    big5 = SESSION.run([program, "--status"], env=dict(env, LC_ALL="zh_TW.BIG5"), capture_output=True,
                       timeout=20)
    if big5.returncode != 0 or big5.stdout != (NOT_RUNNING + "\n").encode("big5"):
        fail(f"--status on a Big5 terminal printed {big5.stdout!r}")
    bad = SESSION.run([program, "--alarm-at", "tomorrow"], env=dict(env, LC_ALL="zh_TW.BIG5"),
                      capture_output=True, timeout=20)
    if bad.returncode != 2 or "已經過去了".encode("big5") in bad.stderr or \
            "不是有效的日期時間".encode("big5") not in bad.stderr:
        fail(f"a bad value on a Big5 terminal printed {bad.stderr!r}")

    # The desktop's language reaches the command line, Qt's own words of
    # --help included.
    for language, not_running, usage in (("en", "Timed Shutdown is not running", "Usage:"),
                                         ("zh_CN", "定时关机程序没有在运行", "用法：")):
        spoken = dict(env, LANGUAGE=language)
        status = SESSION.run([program, "--status"], env=spoken, capture_output=True, text=True,
                             timeout=20)
        helped = SESSION.run([program, "--help"], env=spoken, capture_output=True, text=True,
                             timeout=20)
        if status.returncode != 0 or status.stdout != not_running + "\n" or \
                not helped.stdout.startswith(usage):
            fail(f"under LANGUAGE={language} --status printed {status.stdout!r} and --help "
                 f"began {helped.stdout[:40]!r}")

    # Another program holds the name and answers anything: it is never asked,
    # and nothing it could say reaches the terminal.
    squatter = SESSION.spawn(["/usr/bin/python3", "-m", "dbusmock", NAME, NAME_PATH, NAME],
                             stdout=subprocess.DEVNULL)
    wait_for(lambda: session.name_has_owner(NAME), 20, "the squatter")
    squat = dbus.Interface(session.get_object(NAME, NAME_PATH), "org.freedesktop.DBus.Mock")
    squat.AddMethod(NAME, "Status", "", "s", "ret = '\\x1b[2J排程: 執行中'")
    squat.AddMethod(NAME, "ShutdownAt", "sb", "s", "ret = '\\x1b[2J排程: 執行中'")
    squat.AddMethod(NAME, "Activate", "", "", "")
    done = start("--status")
    expect(done, 1, err="佔用")
    _, text = later(3600)
    done2 = start("--shutdown-at", text)
    expect(done2, 1, err="佔用")
    if "\x1b" in done.stdout + done.stderr + done2.stdout + done2.stderr or RUNNING in done.stdout + done2.stdout:
        fail("the squatter's answer reached the terminal")
    if squat.GetCalls():
        fail(f"the squatter was asked: {squat.GetCalls()}")
    # A start from the desktop says so in a box.
    desktop = SESSION.spawn([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: SESSION.run(["xdotool", "search", "--onlyvisible", "--name", BOX_TITLE],
                                 capture_output=True, timeout=10).stdout.strip(), 20, "the box")
    box = SESSION.run(["xdotool", "search", "--onlyvisible", "--name", BOX_TITLE], capture_output=True,
                      text=True, timeout=10).stdout.split()[0]
    shot("squatted")
    SESSION.run(["xdotool", "windowactivate", "--sync", box, "key", "Return"], check=True, timeout=10)
    if desktop.wait(20) != 1:
        fail(f"a start that reached no copy ended with {desktop.returncode}")
    if main_windows(visible=False):
        fail("a start opened a main window beside the squatter")
    SESSION.stop(squatter)
    wait_for(lambda: not session.name_has_owner(NAME), 10, "the squatter to leave")

    first = SESSION.spawn([program], env=env)
    wait_for(lambda: main_windows(), 20, "the main window")
    window = main_windows()[0]

    # A second plain start brings the minimised window back and ends.
    SESSION.run(["xdotool", "windowminimize", "--sync", window], check=True, timeout=10)
    wait_for(lambda: not main_windows(), 10, "the window to be minimised")
    expect(start(), 0)
    wait_for(lambda: main_windows() == [window], 10, "the window to come back")
    if len(main_windows(visible=False)) != 1:
        fail("a second main window")
    if first.poll() is not None:
        fail("the first copy ended")

    # Bad values change nothing and say why.
    expect(start("--shutdown-at", "2026-13-01 00:00:00"), 2, err="不是有效的日期時間")
    expect(start("--shutdown-at", "2001-01-01 00:00:00"), 2, err="已經過去了")
    expect(start("--shutdown-in", "soon"), 2, err="不是有效的時間長度")
    expect(start("--alarm-at"), 2)
    expect(start("--cancel", "--status"), 2)
    expect(start("--status"), 0, STOPPED)

    # Armed from the terminal: logind is asked at the target, not before;
    # far enough ahead for the four starts below, however slow they have been.
    target, text = later(max(8, round(8 * slowest[0])))
    expect(start("--shutdown-at", text), 0, RUNNING)
    done = start("--status")
    expect(done, 0, f"目標: {text}")
    if "模式: 定時關機" not in done.stdout:
        fail("the status does not name the mode")
    shot("armed")
    # A bad value while it runs leaves the schedule as it was.
    expect(start("--shutdown-at", "tomorrow"), 2)
    expect(start("--status"), 0, f"目標: {text}")
    wait_for(lambda: power_offs(), 30, "PowerOff at the target")
    asked = datetime.datetime.fromtimestamp(int(power_offs()[0][0]))
    if asked < target - datetime.timedelta(seconds=1):
        fail(f"PowerOff asked at {asked}, before the target {target}")
    time.sleep(2)  # a second request would come within the next tick
    if len(power_offs()) != 1:
        fail(f"expected one PowerOff, got {power_offs()}")

    # Armed, kept awake, postponed and cancelled.
    target, text = later(3600)
    expect(start("--alarm-at", text), 0, "模式: 音樂鬧鐘")
    reason = f"音樂鬧鐘 {target:%H:%M:%S}"
    wait_for(lambda: idle_locks() == [("idle", "定時關機程式", reason, "block")], 10, "the idle lock")
    moved = (target + datetime.timedelta(minutes=10)).strftime("%Y-%m-%d %H:%M:%S")
    expect(start("--postpone", "10m"), 0, f"目標: {moved}")
    expect(start("--cancel"), 0, STOPPED)
    wait_for(lambda: idle_locks() == [], 10, "the idle lock to go")
    expect(start("--status"), 0, STOPPED)
    expect(start("--postpone", "10m"), 1, err="沒有執行中的排程可以延後")
    if len(power_offs()) != 1:
        fail("a cancelled alarm reached logind")

    # A copy killed outright does not block the next start. With no copy
    # running, a command starts one in the background and returns at once
    # with its answer: the terminal is free.
    first.send_signal(signal.SIGKILL)
    first.wait(10)
    wait_for(lambda: not main_windows(visible=False), 10, "the killed copy's window to go")
    _, text = later(3600)
    began = time.monotonic()
    done = start("--alarm-in", "1h")
    took = time.monotonic() - began
    expect(done, 0, RUNNING)
    if "模式: 音樂鬧鐘" not in done.stdout:
        fail("the started copy is not armed for the alarm")
    print(f"--alarm-in with no copy running returned after {took:.1f} s")
    pid = owner_pid(session)
    if not pid:
        fail("no copy runs after the command returned")
    detached.append(pid)
    wait_for(lambda: main_windows(), 20, "the started copy's window")
    expect(start("--status"), 0, RUNNING)
    shot("started")
    end_detached()
    wait_for(lambda: not main_windows(visible=False), 10, "the started copy's window to go")

    # Hidden with no notification area: minimised, so it can be found.
    hidden = SESSION.spawn([program, "--hidden"], env=env)
    wait_for(lambda: main_windows(visible=False), 20, "the hidden copy's window")
    window = main_windows(visible=False)[0]
    wait_for(lambda: window_state(window) == "Iconic", 10, "the window to be minimised")
    if main_windows():
        fail("--hidden showed the window")
    expect(start("--hidden"), 0)
    if main_windows():
        fail("a second --hidden start showed the window")
    expect(start(), 0)
    wait_for(lambda: main_windows() == [window], 10, "the window to come to the front")
    SESSION.stop(hidden)

    # Hidden with a notification area: nothing on screen but the icon.
    SESSION.start_panel("trayer")
    hidden = SESSION.spawn([program, "--hidden"], env=env)
    wait_for(lambda: STOPPED in start("--status").stdout, 20, "the hidden copy to answer")
    shot("hidden")
    if main_windows(visible=False) and any(window_state(w) in ("Normal", "Iconic") for w in main_windows(False)):
        fail("--hidden put the window on screen beside a notification area")
    expect(start(), 0)
    wait_for(lambda: main_windows(), 10, "the window to show")
    print("one copy per user; the command line arms, reports, postpones and cancels it")


with SESSION:
    try:
        main()
    finally:
        # Started by the program in a session of their own: not the run's.
        for pid in detached:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
