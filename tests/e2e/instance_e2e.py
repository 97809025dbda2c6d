#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One running copy per user, and the command line, with the real program.

Runs inside dbus-run-session and xvfb-run (see CMakeLists.txt), under openbox,
with python-dbusmock's logind on a private system bus. Every later start is
the real program too; the test reads only what a user in a terminal would:
exit statuses, what is printed, the windows and what reaches logind.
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
RUNNING, STOPPED = "排程: 執行中", "排程: 停止"
children = []

RUN = harness.Run(ARTIFACTS, "e2e-instance")
fail, shot, wait_for = RUN.fail, RUN.shot, RUN.wait_for


def main_windows(visible=True):
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", MAIN_TITLE]
    return subprocess.run(args, capture_output=True, text=True, timeout=10).stdout.split()


def later(seconds):
    at = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=seconds)
    return at, at.strftime("%Y-%m-%d %H:%M:%S")


def main():
    tmp = harness.scratch("ts-e2e-instance-")
    address = harness.start_system_bus(tmp, children)
    bus = dbus.bus.BusConnection(address)
    env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=address, LANG="zh_TW.UTF-8")
    children.append(subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", "--system", "-t", "logind"],
                                     env=env))
    wait_for(lambda: bus.name_has_owner(LOGIN), 20, "the mock logind")
    mock = dbus.Interface(bus.get_object(LOGIN, LOGIN_PATH), "org.freedesktop.DBus.Mock")

    def power_offs():
        return [c for c in mock.GetCalls() if c[1] == "PowerOff"]

    children.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
    time.sleep(1)
    program = harness.copy_program(APP, os.path.join(tmp, "app"))

    def start(*args, timeout=20):
        done = subprocess.run([program, *args], env=env, capture_output=True, text=True,
                              timeout=timeout)
        print(f"$ timed-shutdown {' '.join(args)} -> {done.returncode}\n{done.stdout}{done.stderr}",
              end="")
        return done

    def expect(done, status, out="", err=""):
        if done.returncode != status or out not in done.stdout or err not in done.stderr:
            fail(f"expected status {status} with {out!r} / {err!r}")

    # No copy runs: asking does not start one.
    expect(start("--status"), 0, "沒有在執行")
    expect(start("--cancel"), 0, "沒有在執行")
    if main_windows(visible=False):
        fail("asking started a copy")

    first = subprocess.Popen([program], env=env)
    children.append(first)
    wait_for(lambda: main_windows(), 20, "the main window")
    window = main_windows()[0]

    # A second plain start brings the minimised window back and ends.
    subprocess.run(["xdotool", "windowminimize", "--sync", window], check=True, timeout=10)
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
    expect(start("--alarm-at"), 2)
    expect(start("--cancel", "--status"), 2)
    expect(start("--status"), 0, STOPPED)

    # Armed from the terminal: logind is asked at the target, not before.
    target, text = later(8)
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

    # Armed and cancelled.
    _, text = later(3600)
    expect(start("--alarm-at", text), 0, "模式: 音樂鬧鐘")
    expect(start("--cancel"), 0, STOPPED)
    expect(start("--status"), 0, STOPPED)
    if len(power_offs()) != 1:
        fail("a cancelled alarm reached logind")

    # A copy killed outright does not block the next start, which may arm
    # itself as it opens.
    first.send_signal(signal.SIGKILL)
    first.wait(10)
    wait_for(lambda: not main_windows(visible=False), 10, "the killed copy's window to go")
    _, text = later(3600)
    second = subprocess.Popen([program, "--alarm-at", text], env=env)
    children.append(second)
    wait_for(lambda: main_windows(), 20, "a new main window")
    wait_for(lambda: RUNNING in start("--status").stdout, 10, "the new copy to arm itself")
    if second.poll() is not None:
        fail("the new copy ended")
    done = start("--status")
    expect(done, 0, f"目標: {text}")
    if "模式: 音樂鬧鐘" not in done.stdout:
        fail("the new copy is not armed for the alarm")
    shot("restarted")
    print("one copy per user; the command line arms, reports and cancels it")


try:
    main()
finally:
    harness.end(children)
