# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests and the application benchmark share: where a
window's controls are (read from the window's own description), a copy of the
program with its data files, and a private PulseAudio server."""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time
from xml.etree import ElementTree

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
UNIT1_UI = os.path.join(TOP, "src", "app", "ui", "Unit1.ui")
MLIST_UI = os.path.join(TOP, "src", "music", "ui", "MListUnit.ui")
LOADDIR_UI = os.path.join(TOP, "src", "music", "ui", "LoadDirUnit.ui")


def control(name, ui_file=UNIT1_UI):
    """The centre of a control of a window (the main window unless told), in
    window coordinates, from the window's own description."""
    def find(node, x, y):
        for child in node.findall("widget"):
            rect = child.find("property[@name='geometry']/rect")
            if rect is None:  # placed by its own code, such as a title strip
                continue
            cx = x + int(rect.find("x").text)
            cy = y + int(rect.find("y").text)
            if child.get("name") == name:
                return cx + int(rect.find("width").text) // 2, cy + int(rect.find("height").text) // 2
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


def start_pulseaudio(tmp, children, timeout=20):
    """A PulseAudio server of our own with only a null sink; its address, or
    None when it did not come up in time."""
    socket = os.path.join(tmp, "pulse.sock")
    env = dict(os.environ, HOME=tmp, XDG_RUNTIME_DIR=tmp)
    children.append(subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
         "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
         "-L", "module-null-sink sink_name=null"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    server = f"unix:{socket}"
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if subprocess.run(["pactl", "info"], env=dict(os.environ, PULSE_SERVER=server),
                          capture_output=True).returncode == 0:
            return server
        time.sleep(0.1)
    return None


def start_system_bus(tmp, children):
    """A private system bus anyone may own names on; its address."""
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


def streams(server):
    """The streams playing into the server's sink."""
    out = subprocess.run(["pactl", "list", "short", "sink-inputs"], capture_output=True, text=True,
                         env=dict(os.environ, PULSE_SERVER=server), timeout=10)
    return [line for line in out.stdout.splitlines() if line.strip()]


def scratch(prefix):
    """A folder of the run's own, removed when the run ends."""
    folder = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, folder, True)
    return folder


class Run:
    """One run's screenshots, its failure and its waits. Screenshots are
    ARTIFACTS/PREFIX-NAME.png."""

    def __init__(self, artifacts, prefix):
        self.artifacts = artifacts
        self.prefix = prefix

    def shot(self, name):
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, f"{self.prefix}-{name}.png")
        subprocess.run(["import", "-window", "root", path], check=False, timeout=20)
        return path

    def fail(self, message):
        self.shot("failure")
        print("FAIL:", message)
        sys.exit(1)

    def wait_for(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate():
                return
            time.sleep(0.1)
        self.fail(f"timed out waiting for {what}")


def end(children):
    """Ends the processes a run started, last first."""
    for p in reversed(children):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
