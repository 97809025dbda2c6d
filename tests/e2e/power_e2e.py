#!/usr/bin/python3
"""The real program at its shutdown target, with a mock logind.

Runs inside dbus-run-session and xvfb-run (see CMakeLists.txt). A private
system bus carries python-dbusmock's logind template; the program's clock is
moved to just before its default target with libfaketime, the window is
driven with xdotool. Scenarios:
  poweroff  logind accepts: PowerOff(false) is asked for exactly once
  refused   logind refuses: a notice appears and the program keeps running
  nobus     no system bus at all: the same notice, the program keeps running
"""
import datetime
import glob
import os
import subprocess
import sys
import tempfile
import time

import dbus

APP, SCENARIO, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
LOGIN = "org.freedesktop.login1"
LOGIN_PATH = "/org/freedesktop/login1"
MANAGER = "org.freedesktop.login1.Manager"
MOCK = "org.freedesktop.DBus.Mock"
MAIN_TITLE = "^定時關機$"
NOTICE_TITLE = "^定時關機程式$"
# Window coordinates of two controls of the main window.
TIME_CKBOX = (20, 43)
START_BUTTON = (189, 204)

children = []


def fail(message):
    shot("failure")
    print("FAIL:", message)
    sys.exit(1)


def shot(name):
    os.makedirs(ARTIFACTS, exist_ok=True)
    subprocess.run(["import", "-window", "root", os.path.join(ARTIFACTS, f"e2e-{SCENARIO}-{name}.png")],
                   check=False, timeout=20)


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def window(title, timeout):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                         capture_output=True, text=True, timeout=timeout)
    ids = out.stdout.split()
    if not ids:
        fail(f"no window named {title}")
    return ids[0]


def click(wid, xy):
    subprocess.run(["xdotool", "mousemove", "--window", wid, str(xy[0]), str(xy[1]), "click", "1"],
                   check=True, timeout=10)
    time.sleep(0.3)


def start_system_bus(tmp):
    config = os.path.join(tmp, "system.conf")
    with open(config, "w") as f:
        f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={tmp}/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
""")
    daemon = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, text=True)
    children.append(daemon)
    return daemon.stdout.readline().strip()


def main():
    tmp = tempfile.mkdtemp(prefix="ts-e2e-")
    address = start_system_bus(tmp)
    bus = dbus.bus.BusConnection(address)
    env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=address)
    children.append(subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", "--system", "-t", "logind"], env=env))
    wait_for(lambda: bus.name_has_owner(LOGIN), 20, "the mock logind")
    mock = dbus.Interface(bus.get_object(LOGIN, LOGIN_PATH), MOCK)
    if SCENARIO == "refused":
        mock.AddMethod(MANAGER, "PowerOff", "b", "",
                       "raise dbus.exceptions.DBusException('Permission denied', "
                       "name='org.freedesktop.DBus.Error.AccessDenied')")

    # Seven seconds before the default target 23:55:55, in real time from there.
    today = datetime.date.today().isoformat()
    faketime = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")[0]
    app_env = dict(os.environ, LD_PRELOAD=faketime, FAKETIME=f"@{today} 23:55:48",
                   FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC",
                   DBUS_SYSTEM_BUS_ADDRESS=address if SCENARIO != "nobus" else "unix:path=/nonexistent/ts-e2e")
    app = subprocess.Popen([APP], env=app_env)
    children.append(app)

    main_window = window(MAIN_TITLE, 20)
    click(main_window, TIME_CKBOX)
    click(main_window, START_BUTTON)
    shot("armed")

    def power_offs():
        return [c for c in mock.GetCalls() if c[1] == "PowerOff"]

    if SCENARIO == "poweroff":
        wait_for(lambda: power_offs(), 30, "PowerOff at the target")
        time.sleep(2)  # a second request would come within the next tick
        calls = power_offs()
        if len(calls) != 1 or [bool(a) for a in calls[0][2]] != [False]:
            fail(f"expected one PowerOff(false), got {calls}")
        if not any(c[1] == "CanPowerOff" for c in mock.GetCalls()):
            fail("CanPowerOff was not asked before the power-off")
        print("PowerOff(false) reached logind exactly once")
    else:
        notice = window(NOTICE_TITLE, 30)
        shot("notice")
        if app.poll() is not None:
            fail("the program ended")
        expected = 1 if SCENARIO == "refused" else 0
        if len(power_offs()) != expected:
            fail(f"expected {expected} PowerOff calls, got {power_offs()}")
        subprocess.run(["xdotool", "windowactivate", "--sync", notice, "key", "Return"], check=False, timeout=10)
        time.sleep(1)
        if app.poll() is not None:
            fail("the program ended after the notice")
        print("the failed power-off was reported and the program kept running")


try:
    main()
finally:
    for p in reversed(children):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
