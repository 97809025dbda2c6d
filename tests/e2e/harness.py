#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests, the package check and the application benchmark
share: the servers a run needs, each started privately and waited for until it
answers; where a window's controls are (read from the window's own
description); a copy of the program with its data files.

A run is a Session, used as a context manager:

    session = harness.Session(artifacts, "e2e-name")
    with session:
        session.start_x()                       # Xvfb; DISPLAY in session.env
        session.start_session_bus()             # DBUS_SESSION_BUS_ADDRESS in session.env
        session.start_wm()                      # openbox
        panel = session.start_panel("trayer")   # or "tint2", config=TEXT (after start_wm)
        session.stop_panel(panel)               # and its tray is free again
        address, bus, mock = session.start_system_bus_with_logind()
        pulse = session.start_pulseaudio()      # PULSE_SERVER value
        session.start_status_notifier_watcher()
        clock = session.fake_clock("23:40:00")  # today; clock.env for the program
        app = session.spawn([program], env=dict(session.env, **clock.env))
        session.run(["xdotool", ...])           # subprocess.run in session.env
        bus = session.session_bus()             # a connection to the session bus
        clock.set("23:55:48")                   # the program's wall clock jumps
        session.clients()                       # managed windows: geometry, class, shape
        session.wait_for(predicate, timeout, "what"); session.poll(predicate, timeout)
        session.shot("name"); session.fail("message"); session.stop(process)

start_x() and start_session_bus() come first: the others and the program
use them through the session's environment, `session.env` (this script's as
it was, with the run's display, buses and language), which spawn() and run()
hand to every child unless told otherwise. This script's own environment is
never changed.
Every start waits until its server answers: the X server accepts a connection
(Xvfb picks a free display itself, -displayfd, so no number is assumed or
raced for), the window manager owns WM_S0, has set
_NET_SUPPORTING_WM_CHECK and has run its startup command, a panel owns the system tray selection (trayer,
tint2 with a tray) or has its window on screen, a bus answers GetId, a mock
or watcher owns its name and answers, PulseAudio answers `pactl info`. A
panel that does not come up is started once more. A server that does not
come up ends the run with SETUP FAILED, its name and its stderr; every
server's stderr is kept in a file of the run's scratch folder (`dir`), and a
failing run prints the stderr of any server that ended under it.

Servers and programs each start in a process group of their own and get
SIGTERM should this script die. When the session ends (also on failure, on
SIGTERM, SIGINT or SIGHUP) every group it started is ended, last first,
SIGTERM then SIGKILL, and the scratch folder removed.

As a command, for scripts: `harness.py [--screen WxHxD] [--wm] -- COMMAND...`
runs COMMAND on a private X server and session bus (and openbox with --wm),
ends them after it and exits with its status.
"""
import ctypes
import ctypes.util
import datetime
import glob
import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from xml.etree import ElementTree

import dbus

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
UNIT1_UI = os.path.join(TOP, "src", "app", "ui", "Unit1.ui")
MLIST_UI = os.path.join(TOP, "src", "music", "ui", "MListUnit.ui")
LOADDIR_UI = os.path.join(TOP, "src", "music", "ui", "LoadDirUnit.ui")
PYTHON = "/usr/bin/python3"  # another python3 may come first on PATH without dbusmock
LOGIN = "org.freedesktop.login1"
LOGIN_PATH = "/org/freedesktop/login1"
WATCHER = "org.kde.StatusNotifierWatcher"


def control(name, ui_file=UNIT1_UI):
    """The centre of a control of a window (the main window unless told), in
    window coordinates, from the window's own description."""
    x, y, width, height = control_rect(name, ui_file)
    return x + width // 2, y + height // 2


def control_rect(name, ui_file=UNIT1_UI):
    """A control's x, y, width and height in window coordinates."""
    def find(node, x, y):
        for child in node.findall("widget"):
            rect = child.find("property[@name='geometry']/rect")
            if rect is None:  # placed by its own code, such as a title strip
                continue
            cx = x + int(rect.find("x").text)
            cy = y + int(rect.find("y").text)
            if child.get("name") == name:
                return cx, cy, int(rect.find("width").text), int(rect.find("height").text)
            found = find(child, cx, cy)
            if found:
                return found
        return None
    found = find(ElementTree.parse(ui_file).getroot().find("widget"), 0, 0)
    if not found:
        raise SystemExit(f"no control {name} in {ui_file}")
    return found


def copy_program(program, directory, sound=None):
    """A copy of the program in `directory` with its data files, as installed:
    `sound` (or the build's default.wma) as default.wma, the empty notebook."""
    os.makedirs(directory, exist_ok=True)
    shutil.copy(program, directory)
    source = os.path.dirname(program)
    default = sound or os.path.join(source, "default.wma")
    if os.path.exists(default):
        shutil.copy(default, os.path.join(directory, "default.wma"))
    note = os.path.join(source, "..", "resources", "note.dat")
    if os.path.exists(note):
        shutil.copy(note, directory)
    return os.path.join(directory, os.path.basename(program))


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _ClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class _Xlib:
    """The few Xlib calls the waits need, each on a short connection of its
    own (a connection that outlives its server would end this process).
    Errors (a window gone between two calls) are ignored, not fatal."""

    _IS_VIEWABLE = 2

    def __init__(self):
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetSelectionOwner.restype = ctypes.c_ulong
        lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                             ctypes.POINTER(_WindowAttributes)]
        lib.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong)]
        lib.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_ClassHint)]
        self._on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, error: 0)
        lib.XSetErrorHandler(self._on_error)
        self.lib = lib
        ext = ctypes.CDLL(ctypes.util.find_library("Xext") or "libXext.so.6")
        int_p, uint_p = ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint)
        ext.XShapeQueryExtents.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           int_p, int_p, int_p, uint_p, uint_p,
                                           int_p, int_p, int_p, uint_p, uint_p]
        self.ext = ext

    def query(self, display, ask):
        """`ask(connection)`, or None when the server does not accept one."""
        connection = self.lib.XOpenDisplay(display.encode())
        if not connection:
            return None
        try:
            return ask(connection)
        finally:
            self.lib.XCloseDisplay(connection)

    def answers(self, display):
        return self.query(display, lambda c: True) is True

    def selection_owner(self, display, selection):
        """The window owning a selection; 0 when none does."""
        return self.query(display, lambda c: self.lib.XGetSelectionOwner(
            c, self.lib.XInternAtom(c, selection.encode(), 0))) or 0

    def _values(self, c, window, name, most=1):
        """A window's 32-bit property (the root's when `window` is None) as
        a list, empty when it is not set."""
        target = window if window is not None else self.lib.XDefaultRootWindow(c)
        atom = self.lib.XInternAtom(c, name.encode(), 0)
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.lib.XGetWindowProperty(c, target, atom, 0, most, 0, 0, ctypes.byref(kind),
                                       ctypes.byref(size), ctypes.byref(count),
                                       ctypes.byref(after), ctypes.byref(data)) != 0:
            return []
        try:
            if not data.value or size.value != 32:
                return []
            values = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            return [values[i] for i in range(count.value)]
        finally:
            if data.value:
                self.lib.XFree(data)

    def window_property(self, display, window, name):
        """The first 32-bit value of a window's property (the root when
        `window` is None); None when it is not set."""
        return self.query(display, lambda c: (self._values(c, window, name) or [None])[0])

    def _info(self, c, window):
        attributes = _WindowAttributes()
        if not self.lib.XGetWindowAttributes(c, window, ctypes.byref(attributes)):
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.lib.XTranslateCoordinates(c, window, attributes.root, 0, 0, ctypes.byref(x),
                                       ctypes.byref(y), ctypes.byref(child))
        hint = _ClassHint()
        names = ("", "")
        if self.lib.XGetClassHint(c, window, ctypes.byref(hint)):
            names = tuple(ctypes.string_at(p).decode(errors="replace") if p else ""
                          for p in (hint.res_name, hint.res_class))
            for p in (hint.res_name, hint.res_class):
                if p:
                    self.lib.XFree(p)
        shaped, clipped = ctypes.c_int(), ctypes.c_int()
        box = [ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint()]
        clip = [ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint()]
        shape = None
        if self.ext.XShapeQueryExtents(c, window, ctypes.byref(shaped),
                                       *(ctypes.byref(v) for v in box), ctypes.byref(clipped),
                                       *(ctypes.byref(v) for v in clip)) and shaped.value:
            shape = tuple(v.value for v in box)
        return {"id": window, "x": x.value, "y": y.value, "width": attributes.width,
                "height": attributes.height, "viewable": attributes.map_state == self._IS_VIEWABLE,
                "class": names, "shape": shape}

    def clients(self, display):
        """The windows the window manager manages (_NET_CLIENT_LIST), each as
        a dict: id, x, y (on the screen), width, height, viewable, class
        (WM_CLASS's two names) and shape (x, y, width, height of the bounding
        shape's extents, None when not shaped)."""
        def ask(c):
            found = (self._info(c, w) for w in self._values(c, None, "_NET_CLIENT_LIST", 4096))
            return [info for info in found if info]
        return self.query(display, ask) or []


class FakeClock:
    """The wall clock of the programs started with `env` (libfaketime, the
    monotonic clock left alone). It shows the time last `set` and runs on
    from there in real time, so a test can let a program start and settle
    far from its target and then move it to just before."""

    LIBRARY = "/usr/lib/*/faketime/libfaketime.so.1"

    def __init__(self, path, start, library):
        self.path = path
        self.set(start)
        self.env = {"LD_PRELOAD": library,
                    "FAKETIME_TIMESTAMP_FILE": path, "FAKETIME_NO_CACHE": "1",
                    "FAKETIME_DONT_FAKE_MONOTONIC": "1"}

    def set(self, when):
        """Moves the clock to `when`: a datetime, or "HH:MM:SS" today."""
        if not isinstance(when, datetime.datetime):
            when = datetime.datetime.combine(datetime.date.today(),
                                             datetime.time.fromisoformat(when))
        # Whole, so that the program never reads a half-written time.
        with open(self.path + ".new", "w") as f:
            f.write(when.strftime("@%Y-%m-%d %H:%M:%S\n"))
        os.replace(self.path + ".new", self.path)


class _SignalExit(SystemExit):
    pass


_PRCTL = ctypes.CDLL(None).prctl
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in the child before exec: SIGTERM when this script ends, even by
    # SIGKILL, so that no server outlives a run.
    _PRCTL(_PR_SET_PDEATHSIG, signal.SIGTERM)


class Session:
    """One run: its scratch folder, the servers and programs it started, its
    screenshots (ARTIFACTS/PREFIX-NAME.png; none without `artifacts`), its
    failure and its waits. `env` is the environment of everything it starts."""

    def __init__(self, artifacts, prefix, language="zh_TW"):
        self.artifacts = artifacts
        self.prefix = prefix
        # A copy: two sessions in one script, or the script itself, never see
        # each other's servers.
        self.env = dict(os.environ)
        # The program follows the desktop's language; the tests read its
        # windows and answers in its own, Traditional Chinese, whatever the
        # machine speaks. None leaves the caller's language alone.
        if language:
            self.env["LANGUAGE"] = language
        self.dir = tempfile.mkdtemp(prefix=f"ts-{prefix}-")
        self.display = None
        self.children = []  # (name, process, stderr file or None)
        self._xlib = None
        self._ended = False
        self._reported = set()
        self._clocks = 0

    # The run as a whole ------------------------------------------------------

    def __enter__(self):
        def on_signal(number, frame):
            raise _SignalExit(128 + number)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, on_signal)
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None and not (issubclass(kind, SystemExit) and not value.code):
            self._report_ended_servers()
        self.end()
        return False

    def end(self):
        """Ends every process group the run started, last first, and removes
        the scratch folder."""
        if self._ended:
            return
        self._ended = True
        for name, process, _ in reversed(self.children):
            self._end_group(process)
        self.children.clear()
        shutil.rmtree(self.dir, True)

    @staticmethod
    def _end_group(process, grace=5):
        def signal_group(number):
            try:
                os.killpg(process.pid, number)
            except (ProcessLookupError, PermissionError):
                pass
        signal_group(signal.SIGTERM)
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
        # Also what the leader left behind in its group.
        signal_group(signal.SIGKILL)
        process.wait()

    def stop(self, process):
        """Ends one process the run started (and its group)."""
        self._end_group(process)
        self.children[:] = [c for c in self.children if c[1] is not process]

    def spawn(self, args, name=None, env=None, log=False, **options):
        """Starts a process in a group of its own, ended with the run, in
        `env` (the session's unless given). With `log` its output goes to
        NAME.log in the scratch folder (printed when it fails us); else it is
        this script's."""
        name = name or os.path.basename(args[0])
        stderr = None
        if log:
            stderr = open(os.path.join(self.dir, f"{name}.log"), "w")
            options.setdefault("stdout", stderr)
            options["stderr"] = stderr
        process = subprocess.Popen(args, env=self.env if env is None else env,
                                   start_new_session=True,
                                   preexec_fn=_die_with_parent, **options)
        if stderr:
            stderr.close()
        self.children.append((name, process, stderr.name if stderr else None))
        return process

    def run(self, args, env=None, **options):
        """subprocess.run in `env`, the session's unless given: a tool that
        reaches the run's display or session bus."""
        return subprocess.run(args, env=self.env if env is None else env, **options)

    def tool_env(self, **extra):
        """The session's environment, with `extra`, for a tool whose words a
        test reads: in its own language, whatever language the program is
        given."""
        env = {name: value for name, value in self.env.items() if name != "LANGUAGE"}
        env.update(extra)
        return env

    def streams(self, server):
        """The streams playing into the server's sink."""
        out = self.run(["pactl", "list", "short", "sink-inputs"], capture_output=True, text=True,
                       env=self.tool_env(PULSE_SERVER=server), timeout=10)
        return [line for line in out.stdout.splitlines() if line.strip()]

    def session_bus(self):
        """A connection of this script's own to the run's session bus."""
        return dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])

    # Reporting ---------------------------------------------------------------

    def _log_of(self, process):
        for _, p, log in self.children:
            if p is process:
                return log
        return None

    def _print_log(self, name, log, lines=60):
        if not log or not os.path.exists(log) or log in self._reported:
            return
        self._reported.add(log)
        with open(log, errors="replace") as f:
            text = f.readlines()[-lines:]
        print(f"--- {name}'s stderr (last {len(text)} lines) ---")
        print("".join(text), end="" if not text or text[-1].endswith("\n") else "\n")
        print(f"--- end of {name}'s stderr ---")

    def _report_ended_servers(self):
        for name, process, log in self.children:
            if process.poll() is not None:
                print(f"{name} ended under the run with status {process.returncode}")
                self._print_log(name, log)

    def setup_failed(self, name, why, process=None):
        """Ends the run: a server did not come up."""
        print(f"SETUP FAILED: {name} {why}", flush=True)
        self._print_log(name, self._log_of(process) if process else None)
        sys.exit(1)

    def shot(self, name):
        if not self.artifacts or not self.display:
            return None
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, f"{self.prefix}-{name}.png")
        self.run(["import", "-window", "root", path], check=False, timeout=30)
        return path

    def fail(self, message):
        print("FAIL:", message, flush=True)
        try:
            self.shot("failure")
        except subprocess.TimeoutExpired:
            print("no screenshot: the X server did not answer")
        sys.exit(1)

    def wait_for(self, predicate, timeout, what):
        if not self.poll(predicate, timeout):
            self.fail(f"timed out waiting for {what}")

    @staticmethod
    def poll(predicate, timeout, interval=0.1, process=None):
        """Whether `predicate` held before `timeout` (or `process` ended)."""
        deadline = time.monotonic() + timeout
        while True:
            if predicate():
                return True
            if time.monotonic() >= deadline or (process and process.poll() is not None):
                return False
            time.sleep(interval)

    def _await_server(self, name, process, ready, timeout):
        if not self.poll(ready, timeout, process=process):
            if process.poll() is not None:
                self.setup_failed(name, f"ended with status {process.returncode} before it answered",
                                  process)
            self.setup_failed(name, f"did not answer within {timeout} s", process)

    def fake_clock(self, start):
        """A FakeClock at `start` (a datetime, or "HH:MM:SS" today)."""
        found = glob.glob(FakeClock.LIBRARY)
        if not found:
            self.setup_failed("libfaketime", f"not found: no {FakeClock.LIBRARY}")
        self._clocks += 1
        return FakeClock(os.path.join(self.dir, f"faketime-{self._clocks}"), start, found[0])

    # Servers -----------------------------------------------------------------

    def start_x(self, screen="800x600x24", timeout=30):
        """Xvfb on a display it picks itself; sets DISPLAY in the session's
        environment. Returns the display (":N")."""
        read_end, write_end = os.pipe()
        process = self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                              "-nolisten", "tcp", "-noreset"], name="Xvfb", log=True,
                             pass_fds=[write_end])
        os.close(write_end)
        deadline = time.monotonic() + timeout
        number = self._read_line(read_end, deadline)
        if not number.isdigit():
            self.setup_failed("Xvfb", "did not name its display", process)
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display
        for leftover in ("WAYLAND_DISPLAY", "XAUTHORITY"):
            self.env.pop(leftover, None)
        self._xlib = _Xlib()
        self._await_server("Xvfb", process, lambda: self._xlib.answers(self.display),
                           max(1.0, deadline - time.monotonic()))
        return self.display

    @staticmethod
    def _read_line(fd, deadline):
        """The first line a server writes to `fd` (closed after), stripped;
        what came by the deadline when no whole line did."""
        line = b""
        with os.fdopen(fd, "rb", buffering=0) as pipe:
            while not line.endswith(b"\n") and time.monotonic() < deadline:
                if not select.select([pipe], [], [], max(0.0, deadline - time.monotonic()))[0]:
                    break
                chunk = pipe.read(256)
                if not chunk:
                    break
                line += chunk
        return line.decode(errors="replace").strip()

    def _start_bus(self, name, config_args, timeout):
        read_end, write_end = os.pipe()
        process = self.spawn(["dbus-daemon", *config_args, "--nofork", "--nosyslog",
                              f"--print-address={write_end}"], name=name, log=True,
                             pass_fds=[write_end])
        os.close(write_end)
        deadline = time.monotonic() + timeout
        address = self._read_line(read_end, deadline)
        if not address:
            self.setup_failed(name, "did not print its address", process)
        self._await_server(name, process, lambda: self._bus_answers(address),
                           max(1.0, deadline - time.monotonic()))
        return address

    @staticmethod
    def _bus_answers(address):
        try:
            connection = dbus.bus.BusConnection(address)
        except dbus.exceptions.DBusException:
            return False
        try:
            dbus.Interface(connection.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                           "org.freedesktop.DBus").GetId(timeout=5)
            return True
        except dbus.exceptions.DBusException:
            return False
        finally:
            connection.close()

    def start_session_bus(self, timeout=20):
        """A session bus of the run's own, as dbus-run-session gives; sets
        DBUS_SESSION_BUS_ADDRESS in the session's environment, and
        XDG_RUNTIME_DIR to a folder of the run's own, as a desktop session
        has. Returns the bus's address."""
        runtime = os.path.join(self.dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        address = self._start_bus("session-bus", [
            "--session", f"--address=unix:path={self.dir}/session_bus_socket"], timeout)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        return address

    def start_system_bus(self, timeout=20):
        """A private system bus anyone may own names on; its address (the
        real system bus is never touched)."""
        config = os.path.join(self.dir, "system.conf")
        with open(config, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={self.dir}/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
""")
        return self._start_bus("system-bus", [f"--config-file={config}"], timeout)

    def start_system_bus_with_logind(self, timeout=30):
        """A private system bus with python-dbusmock's logind template on it:
        (the bus's address, a connection to it, the mock's
        org.freedesktop.DBus.Mock interface: GetCalls, AddMethod...)."""
        address = self.start_system_bus()
        bus = dbus.bus.BusConnection(address)
        process = self.spawn([PYTHON, "-m", "dbusmock", "--system", "-t", "logind"], name="logind",
                             log=True, env=dict(self.env, DBUS_SYSTEM_BUS_ADDRESS=address))
        mock = []

        def ready():
            if not bus.name_has_owner(LOGIN):
                return False
            try:
                interface = dbus.Interface(bus.get_object(LOGIN, LOGIN_PATH, introspect=False),
                                           "org.freedesktop.DBus.Mock")
                interface.GetCalls(timeout=5)
            except dbus.exceptions.DBusException:
                return False
            mock.append(interface)
            return True
        self._await_server("logind", process, ready, timeout)
        return address, bus, mock[0]

    def start_status_notifier_watcher(self, timeout=20):
        """status-notifier-watcher on the session bus, its name owned."""
        bus = self.session_bus()
        process = self.spawn(["status-notifier-watcher"], name="status-notifier-watcher", log=True)
        self._await_server("status-notifier-watcher", process,
                           lambda: bus.name_has_owner(WATCHER), timeout)
        return process

    def start_wm(self, timeout=30):
        """openbox, once it manages the screen: it owns WM_S0, its check
        window names itself in _NET_SUPPORTING_WM_CHECK, and it has run its
        startup command. (It claims the screen well before it has finished
        starting, and a window mapped in between may never be managed, nor
        shown.)"""
        started = os.path.join(self.dir, "openbox-started")
        process = self.spawn(["openbox", "--sm-disable", "--startup",
                              f"touch {shlex.quote(started)}"],
                             name="openbox", log=True, env=dict(self.env, HOME=self.dir))

        def ready():
            if not os.path.exists(started):
                return False
            check = self._xlib.window_property(self.display, None, "_NET_SUPPORTING_WM_CHECK")
            return (bool(self._xlib.selection_owner(self.display, "WM_S0")) and bool(check)
                    and self._xlib.window_property(self.display, check,
                                                   "_NET_SUPPORTING_WM_CHECK") == check)
        self._await_server("openbox", process, ready, timeout)
        return process

    def clients(self):
        """The windows the window manager manages, read in one go: a list of
        dicts with id, x, y, width, height, viewable, class and shape."""
        return self._xlib.clients(self.display)

    def tray_owner(self):
        """The window owning the system tray selection; 0 when none does."""
        return self._xlib.selection_owner(self.display, "_NET_SYSTEM_TRAY_S0")

    def start_panel(self, kind, config=None, timeout=20):
        """A panel: "trayer" (a notification area along the top right, no
        window manager needed) or "tint2" with `config` as its tint2rc (after
        start_wm). Ready when it owns the tray selection, or, for a tint2
        without a tray, when its window is on screen. Started once more if
        it does not come up."""
        if kind == "trayer":
            args = ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                    "--height", "24", "--transparent", "false", "--tint", "0xc0c0c0"]
            tray = True
        elif kind == "tint2":
            path = os.path.join(self.dir, "tint2rc")
            with open(path, "w") as f:
                f.write(config or "")
            args = ["tint2", "-c", path]
            items = next((line.split("=", 1)[1] for line in (config or "").splitlines()
                          if line.split("=", 1)[0].strip() == "panel_items"), "S")
            tray = "S" in items
        else:
            raise ValueError(f"no panel {kind}")

        def ready():
            if tray:
                return bool(self.tray_owner())
            out = self.run(["xdotool", "search", "--onlyvisible", "--classname", kind],
                           capture_output=True, text=True, timeout=10)
            return bool(out.stdout.split())

        for attempt in (1, 2):
            process = self.spawn(args, name=kind if attempt == 1 else f"{kind}-again", log=True)
            if self.poll(ready, timeout, process=process):
                return process
            why = (f"ended with status {process.returncode}" if process.poll() is not None
                   else f"did not come up within {timeout} s")
            if attempt == 1:
                print(f"{kind} {why}; starting it once more")
                self._print_log(kind, self._log_of(process))
                self.stop(process)
        self.setup_failed(kind, why, process)

    def stop_panel(self, process, timeout=10):
        """Ends a panel and waits until the X server has let go of its tray."""
        had_tray = bool(self.tray_owner())
        self.stop(process)
        if had_tray and not self.poll(lambda: not self.tray_owner(), timeout):
            self.fail("the ended panel still owns the system tray")

    def start_pulseaudio(self, timeout=30):
        """A PulseAudio server of the run's own with only a null sink; the
        value for PULSE_SERVER."""
        socket = os.path.join(self.dir, "pulse.sock")
        home = os.path.join(self.dir, "pulse-home")
        os.makedirs(home, exist_ok=True)
        process = self.spawn(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--log-target=stderr",
             "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
             "-L", "module-null-sink sink_name=null"],
            name="pulseaudio", log=True, env=self.tool_env(HOME=home, XDG_RUNTIME_DIR=home))
        server = f"unix:{socket}"

        def ready():
            try:
                return self.run(["pactl", "info"], env=self.tool_env(PULSE_SERVER=server),
                                capture_output=True, timeout=5).returncode == 0
            except subprocess.TimeoutExpired:
                return False
        self._await_server("pulseaudio", process, ready, timeout)
        return server


def main(argv):
    """harness.py [--screen WxHxD] [--wm] -- COMMAND..."""
    screen, wm = "800x600x24", False
    while argv and argv[0] != "--":
        option = argv.pop(0)
        if option == "--screen" and argv:
            screen = argv.pop(0)
        elif option == "--wm":
            wm = True
        else:
            raise SystemExit(f"harness.py: unknown option {option}\n{main.__doc__}")
    if not argv[1:]:
        raise SystemExit(main.__doc__)
    session = Session(None, "run", language=None)
    with session:
        session.start_x(screen)
        session.start_session_bus()
        if wm:
            session.start_wm()
        command = session.spawn(argv[1:], name="command")
        return command.wait()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
