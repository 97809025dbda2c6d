#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program at its target.

Starts its own X server and session bus (harness.py). A private system bus
carries python-dbusmock's logind template, a private PulseAudio server plays
into a null sink; the window is driven with xdotool. The program's clock
(libfaketime) starts a quarter of an hour before its default target and,
once the program says its schedule runs, is moved to just before the target.
Scenarios:
  poweroff       logind accepts: PowerOff(false) is asked for exactly once
  refused        logind refuses: a notice appears and the program keeps running
  nobus          no system bus at all: the same notice, the program keeps running
  alarm-default  the alarm plays the default sound
  alarm-list     the alarm plays the playlist
  editor         a playlist built in the editor from a folder of two tones plays
  alarm-skip     the playlist [good, corrupt, good] with repeat: the third plays,
                 the list goes round again, one notice names the corrupt file
  alarm-server-restart
                 the sound server is killed while the alarm plays and started
                 again: the music comes back, and one notice said why it stopped
  alarm-no-libmpv
                 libmpv hidden from the program (a mount namespace whose library
                 folder lacks it, as on a machine without the package): the
                 sound theme's alarm sound rings and a notice names libmpv2
  alarm-stalled  the playlist's file on a FUSE mount that stops answering (stat,
                 open and read wait): the window goes on drawing its clock, the
                 default sound plays in its place and a notice says why
  warning        under openbox with a tint2 panel at the bottom: five minutes
                 before the target three bells sound and the warning popup
                 slides up at the bottom-right corner above the panel, stays
                 five seconds and goes, and the main window keeps the focus
"""
import atexit
import os
import shutil
import subprocess
import sys
import time

import harness
from harness import control

APP, SCENARIO, ARTIFACTS, FIXTURES = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
MANAGER = "org.freedesktop.login1.Manager"
MAIN_TITLE = "^定時關機$"
RUNNING = "排程: 執行中"
NOTICE_TITLE = "^定時關機程式$"
SESSION = harness.Session(ARTIFACTS, f"e2e-{SCENARIO}")
fail, shot, wait_for = SESSION.fail, SESSION.shot, SESSION.wait_for


def window(title, timeout):
    try:
        out = SESSION.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                          capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        fail(f"no window named {title} within {timeout} s")
    ids = out.stdout.split()
    if not ids:
        fail(f"no window named {title}")
    return ids[0]


def click(wid, xy):
    SESSION.run(["xdotool", "mousemove", "--window", wid, str(xy[0]), str(xy[1]), "click", "1"],
                check=True, timeout=10)
    time.sleep(0.3)


STALL_FLAG = None


def mount_stalling(tmp):
    """A FUSE mount of a folder holding a five-second tone; the path of the
    tone on it. It answers until the flag file exists."""
    global STALL_FLAG
    source = os.path.join(tmp, "tones")
    mount = os.path.join(tmp, "stalled")
    os.makedirs(source)
    os.makedirs(mount)
    shutil.copy(os.path.join(FIXTURES, "tone-5s.mp3"), source)
    STALL_FLAG = os.path.join(tmp, "stall")
    SESSION.spawn(["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                    "stallfs.py"), source, mount, STALL_FLAG],
                  name="stallfs", log=True)
    atexit.register(lambda: SESSION.run(["umount", "-l", mount], capture_output=True))
    atexit.register(lambda: os.path.exists(STALL_FLAG) and os.remove(STALL_FLAG))
    wait_for(lambda: os.path.exists(os.path.join(mount, "tone-5s.mp3")), 20, "the FUSE mount")
    return os.path.join(mount, "tone-5s.mp3")


def app_dir(tmp):
    """A copy of the program with its data files, so the test's playlist and
    notebook stay out of the build tree."""
    appdir = os.path.join(tmp, "app")
    program = harness.copy_program(APP, appdir)
    if SCENARIO == "editor":
        os.makedirs(os.path.join(appdir, "tones"))
        for name in ("tone-1s.wma", "tone-1s.mp3"):
            shutil.copy(os.path.join(FIXTURES, name), os.path.join(appdir, "tones"))
    entries = {"alarm-list": ("tone-1s.mp3", "tone-1s.wma"),
               "alarm-skip": ("tone-1s.mp3", "corrupt.mp3", "tone-1s.wma")}.get(SCENARIO)
    if SCENARIO == "alarm-stalled":
        entries = (mount_stalling(tmp),)
    if entries:
        with open(os.path.join(appdir, "Mlist.txt"), "wb") as f:
            for name in entries:
                f.write(b"$" + os.path.join(FIXTURES, name).encode() + b";\r\n")
    return program


def build_playlist(main_window, appdir):
    """Opens the editor, imports the folder of tones beside the program and
    saves; returns the paths it saved."""
    click(main_window, control("ImgBtn3"))
    editor = window("^音樂清單$", 20)
    click(editor, control("LoadBtn", harness.MLIST_UI))
    importer = window("^讀入目錄$", 20)
    # The tree reads its way to the program's folder, and the file list
    # shows that folder's one sound, default.wma.
    wait_for(lambda: files_listed(importer) == 1, 20, "the program's folder in the importer")
    # The tree has the focus: open the program's folder and step into its one
    # subfolder, the tones (Right opens a folder, and on an open one moves to
    # its first subfolder, once the tree has read it).
    SESSION.run(["xdotool", "windowfocus", "--sync", importer], check=False, timeout=10)
    for _ in range(20):
        SESSION.run(["xdotool", "key", "Right"], check=True, timeout=10)
        if SESSION.poll(lambda: files_listed(importer) == 2, 1):
            break
    else:
        fail(f"the importer lists {files_listed(importer)} files, not the two tones")
    shot("import")
    click(importer, control("SkinButton1", harness.LOADDIR_UI))
    wait_for(lambda: not visible("^讀入目錄$"), 10, "the importer to close")
    shot("editor")
    click(editor, control("SaveBtn", harness.MLIST_UI))
    tones = os.path.join(appdir, "tones")
    expected = [os.path.join(tones, "tone-1s.mp3"), os.path.join(tones, "tone-1s.wma")]
    wait_for(lambda: os.path.exists(os.path.join(appdir, "Mlist.txt")), 10, "the saved playlist")
    with open(os.path.join(appdir, "Mlist.txt"), "rb") as f:
        saved = f.read()
    if saved != b"".join(b"$" + p.encode() + b";\r\n" for p in expected):
        fail(f"unexpected playlist {saved!r}")
    return expected


def visible(title):
    return bool(SESSION.run(["xdotool", "search", "--onlyvisible", "--name", title],
                            capture_output=True, text=True, timeout=10).stdout.split())


def files_listed(importer):
    """How many files the importer's file list shows: the bands of text right
    of the icons, each row's text apart from the next; None while the list
    shows anything taller than a line of text (not drawn yet)."""
    x, y, width, height = harness.control_rect("FileList1", harness.LOADDIR_UI)
    left, inset = 24, 2
    out = SESSION.run(["import", "-window", importer, "-crop",
                       f"{width - left - inset}x{height - 2 * inset}+{x + left}+{y + inset}",
                       "-colorspace", "gray", "-depth", "8", "gray:-"],
                      capture_output=True, timeout=20)
    columns = width - left - inset
    image = out.stdout
    if out.returncode != 0 or not columns or len(image) % columns:
        return None
    dark = "".join("x" if min(image[row:row + columns]) < 140 else "."
                   for row in range(0, len(image), columns))
    bands = [band for band in dark.split(".") if band]
    if any(len(band) > 16 for band in bands):
        return None
    return len(bands)


def stream_names(server):
    out = SESSION.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True,
                      env=SESSION.tool_env(PULSE_SERVER=server), timeout=10)
    return [line.split("=", 1)[1].strip().strip('"') for line in out.stdout.splitlines()
            if line.strip().startswith("media.name")]


def hidden_libmpv(command):
    """`command` run in a mount namespace of its own whose library folder has
    no libmpv: an overlay on it whose upper layer removes the library's files,
    as on a machine without the package."""
    listing = SESSION.run(["ldconfig", "-p"], capture_output=True, text=True).stdout
    paths = [line.split("=>")[1].strip() for line in listing.splitlines() if "libmpv.so" in line]
    if not paths:
        fail("libmpv is not installed, nothing to hide")
    folder = os.path.dirname(os.path.realpath(paths[0]))
    script = ('set -e; d=$(mktemp -d); mkdir "$d/up" "$d/work"; '
              'for f in "$0"/libmpv.so*; do mknod "$d/up/${f##*/}" c 0 0; done; '
              'mount -t overlay overlay -o "lowerdir=$0,upperdir=$d/up,workdir=$d/work" "$0"; '
              'exec "$@"')
    unshare = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-rm"]
    return unshare + ["sh", "-c", script, folder] + command


def root_property(name):
    out = SESSION.run(["xprop", "-root", name], capture_output=True, text=True, timeout=10)
    return out.stdout


def window_property(wid, name):
    out = SESSION.run(["xprop", "-id", wid, name], capture_output=True, text=True, timeout=10)
    return out.stdout


def active_window():
    out = SESSION.run(["xdotool", "getactivewindow"], capture_output=True, text=True, timeout=10)
    return out.stdout.strip()


def start_desktop():
    """openbox, then a tint2 panel 30 pixels high along the bottom, which
    reserves its strip of the screen."""
    SESSION.start_wm()
    SESSION.start_panel("tint2", "panel_items = TC\npanel_size = 100% 30\n"
                        "panel_position = bottom center horizontal\npanel_layer = top\n"
                        "strut_policy = follow_size\nautohide = 0\ntime1_format = %H:%M\n")
    wait_for(lambda: "0, 0, 800, 570" in root_property("_NET_WORKAREA"), 20, "the panel's work area")


def popup_windows(main_window):
    """The program's visible windows of the popup's width: the part of each
    that shows (a sliding popup is cut to its bounds by a shape). Read
    straight from the X server, fast enough to see the slide's steps."""
    found = {}
    for info in SESSION.clients():
        if (str(info["id"]) == main_window or not info["viewable"]
                or "timed-shutdown" not in " ".join(info["class"]).lower()):
            continue
        size = (info["width"], info["height"])
        if info["shape"] and info["shape"][:2] == (0, 0):
            size = info["shape"][2:]
        if size[0] == 148:
            found[str(info["id"])] = (info["x"], info["y"], *size)
    return found


def pixel(image, x, y):
    out = SESSION.run(["convert", image, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                       f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                      capture_output=True, text=True, timeout=20)
    return tuple(int(v) for v in out.stdout.strip().split(","))


def dark_pixels(image, x, y, w, h):
    """How many pixels of a region are much darker than the light gradient:
    drawn text."""
    out = SESSION.run(["convert", image, "-crop", f"{w}x{h}+{x}+{y}", "-colorspace", "gray",
                       "-threshold", "50%", "-format", "%[fx:int(w*h*(1-mean))]", "info:"],
                      capture_output=True, text=True, timeout=20)
    return int(out.stdout.strip())


def check_warning(app, main_window, pulse, power_offs, bells):
    # The popup: 148 x 121, 39 pixels from the work area's right edge and 61
    # above its bottom (the panel's top), gaps from the main window's size.
    final = (800 - 148 - 39, 570 - 61 - 121, 148, 121)
    samples = []
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = popup_windows(main_window)
        if found:
            popup = next(iter(found))
            if not samples or samples[-1] != found[popup]:
                samples.append(found[popup])
            if found[popup][3] == 121:
                break
        time.sleep(0.01)
    else:
        fail("no warning popup")
    full_at = time.monotonic()
    # The window manager may apply the last step's move after its resize:
    # the place is read once it has settled.
    settled_at = full_at
    while time.monotonic() - full_at < 2 and time.monotonic() - settled_at < 0.5:
        now = popup_windows(main_window).get(popup)
        if now and now != samples[-1]:
            samples.append(now)
            settled_at = time.monotonic()
        if samples[-1] == final:
            break
        time.sleep(0.01)
    print("slide-in seen as", samples)
    if len(samples) < 2:
        fail("the popup did not slide in")
    if samples[-1] != final:
        fail(f"the popup lies at {samples[-1]}, not at {final}")
    # Growing upwards out of the panel's side: the same column, each step
    # taller and its top higher. (The window manager may apply a step's move
    # and its resize a moment apart, so the bottom edge is not compared.)
    for (x, y, w, h), (_, next_y, _, next_h) in zip(samples, samples[1:]):
        if (x, w) != (final[0], 148) or not 0 < h <= next_h or not y >= next_y:
            fail(f"a slide step at {(x, y, w, h)} does not grow up from the panel's side")
    if not (samples[0][1] > final[1] and samples[0][3] < 121):
        fail(f"the slide started at {samples[0]}")
    if active_window() != main_window:
        fail("the popup took the focus")
    types = window_property(popup, "_NET_WM_WINDOW_TYPE")
    if "NOTIFICATION" not in types:
        fail(f"the popup is typed {types}")
    states = window_property(popup, "_NET_WM_STATE")
    if "ABOVE" not in states or "SKIP_TASKBAR" not in states:
        fail(f"the popup's states are {states}")

    # The picture once drawn: the program paints the full popup in its own
    # time.
    image = os.path.join(ARTIFACTS, f"e2e-{SCENARIO}-popup.png")
    left, top = final[0] + 3 + 2, final[1] + 3 + 2  # the dialog frame, the bevel
    SESSION.poll(lambda: shot("popup") and pixel(image, left + 70, top) == (153, 204, 255), 3)
    if pixel(image, left + 70, top) != (153, 204, 255):
        fail(f"the gradient starts at {pixel(image, left + 70, top)}")
    strip = {(0, 108): (0xFF, 0xFF, 0x33), (80, 109): (0xFF, 0x00, 0x00),
             (137, 110): (0x0F, 0x8D, 0x30), (100, 108): (0x33, 0x99, 0xCC)}
    for (x, y), colour in strip.items():
        if pixel(image, left + x, top + y) != colour:
            fail(f"the strip at {(x, y)} is {pixel(image, left + x, top + y)}, not {colour}")
    if dark_pixels(image, left + 8, top + 6, 60, 14) < 20:
        fail("no title drawn")
    if dark_pixels(image, left + 6, top + 35, 127, 45) < 40:
        fail("no text drawn")

    # Five seconds fully out, then a slide of a third of a second.
    wait_for(lambda: not popup_windows(main_window), 15, "the popup to go")
    stayed = time.monotonic() - full_at
    print(f"the popup was fully out for {stayed:.1f} s")
    if not 4.5 <= stayed <= 7.5:
        fail(f"the popup stayed {stayed:.1f} s")
    if active_window() != main_window:
        fail("the main window lost the focus")
    count = len(bells())
    if count != 3:
        fail(f"{count} bells, not 3")
    if power_offs():
        fail("a power-off five minutes early")
    if app.poll() is not None:
        fail("the program ended")
    print("the warning beeped three times and its popup came and went at the corner")


def played_names(pulse, until, timeout):
    """The files whose streams appeared, in order, until `until(names)`."""
    names = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and not until(names):
        for name in stream_names(pulse):
            if not names or names[-1] != name:
                names.append(name)
        time.sleep(0.05)
    return names


def notice_shown(timeout):
    """The notice's window, once one is on screen; None if none came."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = SESSION.run(["xdotool", "search", "--onlyvisible", "--name", NOTICE_TITLE],
                          capture_output=True, text=True, timeout=10)
        if out.stdout.split():
            return out.stdout.split()
        time.sleep(0.2)
    return None


def check_skip(app, pulse):
    def looped(names):
        seen = [n for n in names if "tone-1s" in n]
        kinds = [("wma" if "wma" in n else "mp3") for n in seen]
        return "wma" in kinds and "mp3" in kinds[kinds.index("wma"):]
    names = played_names(pulse, looped, 60)
    print("streams:", names)
    if not looped(names):
        fail(f"the third entry did not play or the list did not loop: {names}")
    notices = notice_shown(10)
    if not notices or len(notices) != 1:
        fail(f"expected one notice, found {notices}")
    shot("notice")
    if app.poll() is not None:
        fail("the program ended")
    print("the walk skipped the corrupt file, played the third and went round again")


def check_server_restart(app, pulse):
    wait_for(lambda: SESSION.streams(pulse), 60, "the alarm's sound")
    time.sleep(3)
    server = next(p for name, p, _ in SESSION.children if name == "pulseaudio")
    # Dies, not asked to end: as a crash would leave the program.
    server.kill()
    server.wait(10)
    SESSION.children[:] = [c for c in SESSION.children if c[1] is not server]
    time.sleep(3)
    if SESSION.start_pulseaudio() != pulse:
        fail("the sound server came back at another address")
    wait_for(lambda: SESSION.streams(pulse), 30, "the alarm's sound after the restart")
    notices = notice_shown(10)
    if not notices or len(notices) != 1:
        fail(f"expected one notice, found {notices}")
    shot("notice")
    # Still sounding a while later, and no second notice.
    time.sleep(4)
    if not SESSION.streams(pulse):
        fail("the sound stopped again")
    if len(notice_shown(1) or []) != 1:
        fail("more than one notice")
    if app.poll() is not None:
        fail("the program ended")
    print("the alarm came back with its sound server")


def check_no_libmpv(app, pulse):
    wait_for(lambda: SESSION.streams(pulse), 60, "the alarm's sound")
    names = stream_names(pulse)
    print("playing:", names)
    notices = notice_shown(10)
    if not notices:
        fail("no notice")
    shot("notice")
    # The tone goes on, stream after stream, while the notice is open (with
    # up to a second between one sound and the next).
    time.sleep(8)
    wait_for(lambda: SESSION.streams(pulse), 3, "the alarm's sound to go on")
    if app.poll() is not None:
        fail("the program ended")
    print("without libmpv the alarm rings the sound theme's alarm")


def window_image(wid):
    out = SESSION.run(["import", "-window", wid, "rgb:-"], capture_output=True, timeout=20)
    return out.stdout


def check_stalled(app, pulse, main_window):
    # Past the target, while the player waits on the mount: the window still
    # draws its clock every second.
    time.sleep(9)
    first = window_image(main_window)
    time.sleep(2.5)
    if window_image(main_window) == first:
        fail("the window stopped drawing while the mount hung")
    wait_for(lambda: stream_names(pulse) and not any("tone-5s" in n for n in stream_names(pulse)),
             30, "the default sound in place of the stalled file")
    print("playing:", stream_names(pulse))
    notices = notice_shown(10)
    if not notices:
        fail("no notice")
    shot("notice")
    if app.poll() is not None:
        fail("the program ended")
    print("the hung mount froze nothing, and the default sound played in its place")


def main():
    tmp = SESSION.dir
    SESSION.start_x()
    SESSION.start_session_bus()
    pulse = SESSION.start_pulseaudio()
    address, _, mock = SESSION.start_system_bus_with_logind()
    if SCENARIO == "refused":
        mock.AddMethod(MANAGER, "PowerOff", "b", "",
                       "raise dbus.exceptions.DBusException('Permission denied', "
                       "name='org.freedesktop.DBus.Error.AccessDenied')")

    bell_events = None
    if SCENARIO == "warning":
        start_desktop()
        bell_events = SESSION.spawn(["pactl", "subscribe"], stdout=subprocess.PIPE, text=True,
                                    env=SESSION.tool_env(PULSE_SERVER=pulse))

    # Time to start, build a playlist and arm, however busy the machine;
    # then seven seconds before the default target 23:55:55, in real time
    # from there; for the warning, nine seconds before it is due at 23:50:55.
    clock = SESSION.fake_clock("23:40:00")
    app_env = dict(SESSION.env, **clock.env, TZ="UTC", PULSE_SERVER=pulse,
                   DBUS_SYSTEM_BUS_ADDRESS=address if SCENARIO != "nobus" else "unix:path=/nonexistent/ts-e2e")
    program = app_dir(tmp)
    if SCENARIO == "editor":
        # The import window opens in the user's music folder: here the
        # program's own, with the tones in it.
        config = os.path.join(tmp, "config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
            f.write(f'XDG_MUSIC_DIR="{os.path.dirname(program)}"\n')
        app_env["XDG_CONFIG_HOME"] = config
    command = hidden_libmpv([program]) if SCENARIO == "alarm-no-libmpv" else [program]
    app = SESSION.spawn(command, name="timed-shutdown", env=app_env)

    main_window = window(MAIN_TITLE, 20)
    playlist = build_playlist(main_window, os.path.dirname(program)) if SCENARIO == "editor" else []
    if SCENARIO.startswith("alarm") or SCENARIO == "editor":
        click(main_window, control("MusicCkbox"))
        if SCENARIO in ("alarm-list", "editor", "alarm-skip", "alarm-stalled"):
            click(main_window, control("MListCbx"))
    else:
        click(main_window, control("TimeCkBox"))
        if SCENARIO == "warning":
            click(main_window, control("CheckBox3"))
    click(main_window, control("ImgBtn2"))

    def running():
        done = SESSION.run([program, "--status"], capture_output=True, text=True, timeout=30,
                           env=dict(SESSION.env, LANG="zh_TW.UTF-8"))
        return RUNNING in done.stdout
    wait_for(running, 30, "the schedule to run after 開始")
    clock.set("23:50:46" if SCENARIO == "warning" else "23:55:48")
    shot("armed")
    if SCENARIO == "alarm-stalled":
        # The mount stops answering before the target.
        open(STALL_FLAG, "w").close()

    def power_offs():
        return [c for c in mock.GetCalls() if c[1] == "PowerOff"]

    if SCENARIO == "warning":
        import threading
        lines = []
        threading.Thread(target=lambda: lines.extend(bell_events.stdout), daemon=True).start()
        if active_window() != main_window:
            fail("the main window does not have the focus")
        check_warning(app, main_window, pulse, power_offs,
                      lambda: [l for l in lines if "'new' on sink-input" in l])
    elif SCENARIO == "alarm-skip":
        check_skip(app, pulse)
    elif SCENARIO == "alarm-server-restart":
        check_server_restart(app, pulse)
    elif SCENARIO == "alarm-no-libmpv":
        check_no_libmpv(app, pulse)
    elif SCENARIO == "alarm-stalled":
        check_stalled(app, pulse, main_window)
    elif SCENARIO.startswith("alarm") or SCENARIO == "editor":
        if SESSION.streams(pulse):
            fail("sound before the target")
        # The names as the sound starts: the tones last a second, and the
        # second may follow before a slow look.
        names = []
        wait_for(lambda: names.extend(stream_names(pulse)) or names, 60, "the alarm's sound")
        shot("playing")
        if playlist:
            print("playing:", names)
            if not any(os.path.basename(playlist[0]) in n for n in names):
                fail(f"the first file of the playlist does not play: {names}")
        if power_offs():
            fail("an alarm asked for a power-off")
        if app.poll() is not None:
            fail("the program ended")
        print("the alarm plays at its target:", SESSION.streams(pulse))
    elif SCENARIO == "poweroff":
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
        SESSION.run(["xdotool", "windowactivate", "--sync", notice, "key", "Return"], check=False, timeout=10)
        time.sleep(1)
        if app.poll() is not None:
            fail("the program ended after the notice")
        print("the failed power-off was reported and the program kept running")


with SESSION:
    main()
