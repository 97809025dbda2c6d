#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's icon in a real notification area.

Runs inside dbus-run-session and xvfb-run (see CMakeLists.txt); the window and
the icon are driven with xdotool, the StatusNotifierItem over D-Bus.
Scenarios:
  xembed  a trayer panel docks the icon: it shows, a right click opens the
          menu, "隱藏" hides the window, a double click brings it back,
          "動畫" changes the icon's pixels, a message box closed while the
          window is hidden leaves the program running, the panel can go and
          come back, "離開" ends the program at once
  sni     a StatusNotifierWatcher with a host: the item, its tip, its menu over
          dbusmenu, hide and show (one activation, the host's left click),
          the animation in its pixmap, "離開"
  none    no notification area: "隱藏" minimises the window
"""
import os
import subprocess
import sys
import time

import dbus

import harness
from harness import control

APP, SCENARIO, ARTIFACTS = sys.argv[1], sys.argv[2], sys.argv[3]
MAIN_TITLE = "^定時關機$"
CLOSE_QUERY_TITLE = "^關閉程式$"
SHUTDOWN_TITLE = "^關閉電腦$"
# Menu items, top to bottom, as the keyboard reaches them (separators skipped).
ITEMS = ["顯示", "隱藏", "動畫", "立即關機", "離開"]

children = []
app = None


RUN = harness.Run(ARTIFACTS, f"e2e-tray-{SCENARIO}")
fail, shot, wait_for = RUN.fail, RUN.shot, RUN.wait_for


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=10).stdout.split()


def visible(title):
    return bool(xdotool("search", "--onlyvisible", "--name", title))


def app_windows():
    """The program's windows on screen (its menu is one of them)."""
    return xdotool("search", "--onlyvisible", "--pid", str(app.pid))


def alive():
    return app.poll() is None


def group_box_right_click():
    """A right click on an empty spot of the group box, right of the date
    picker."""
    wid = xdotool("search", "--onlyvisible", "--name", MAIN_TITLE)[0]
    x, y = control("DateTimePicker1")
    return lambda: xdotool("mousemove", "--window", wid, str(x + 70), str(y), "click", "3")


def start_app(tmp):
    """A copy of the program with its data files beside it."""
    program = harness.copy_program(APP, os.path.join(tmp, "app"))
    global app
    app = subprocess.Popen([program],
                           env=dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/ts-e2e"))
    children.append(app)
    wait_for(lambda: visible(MAIN_TITLE), 20, "the main window")


def open_menu(click):
    """Opens the program's menu with `click` and waits for it."""
    before = len(app_windows())
    click()
    wait_for(lambda: len(app_windows()) > before, 10, "the menu")


def choose(item):
    """Chooses an item of the open menu with the keyboard."""
    xdotool("key", *(["Down"] * (ITEMS.index(item) + 1)), "Return")
    time.sleep(0.5)


def expect_exit():
    """The program ends by itself, at once and without asking."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and alive():
        if visible(CLOSE_QUERY_TITLE):
            fail("the close query appeared")
        time.sleep(0.1)
    if alive():
        fail("the program did not end")
    if app.returncode != 0:
        fail(f"the program ended with {app.returncode}")


def crop(path, geometry):
    out = path[:-4] + "-icon.png"
    subprocess.run(["convert", path, "-crop", geometry, "+repage", out], check=True, timeout=20)
    return out


def differing_pixels(a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True, timeout=20)
    return int(float(r.stderr.split()[0]))


def colours(path):
    r = subprocess.run(["convert", path, "-format", "%k", "info:"], capture_output=True, text=True, timeout=20)
    return int(r.stdout.strip())


# XEmbed ---------------------------------------------------------------------

def start_trayer():
    trayer = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                               "--height", "24", "--transparent", "false", "--tint", "0xc0c0c0"])
    children.append(trayer)
    return trayer


def panel():
    """The trayer panel's geometry as WxH+X+Y, or None."""
    out = subprocess.run(["xwininfo", "-name", "panel"], capture_output=True, text=True, timeout=10).stdout
    if "Absolute upper-left X" not in out:
        return None
    value = {line.split(":")[0].strip(): line.split(":")[1].strip() for line in out.splitlines() if ":" in line}
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def icon_docked():
    p = panel()
    if not p or p[2] < 16:
        return False
    x, y, w, h = p
    return colours(crop(shot("docking"), f"{w}x{h}+{x}+{y}")) > 4


def xembed():
    tmp = harness.scratch("ts-tray-")
    trayer = start_trayer()
    start_app(tmp)
    wait_for(icon_docked, 20, "the icon in the panel")
    x, y, w, h = panel()
    icon = (x + w // 2, y + h // 2)
    region = f"{w}x{h}+{x}+{y}"
    static = crop(shot("icon"), region)
    print("the icon is docked at", panel())

    def right_click():
        xdotool("mousemove", str(icon[0]), str(icon[1]), "click", "3")

    open_menu(right_click)
    shot("menu")
    choose("隱藏")
    wait_for(lambda: not visible(MAIN_TITLE), 5, "the window to hide")
    shot("hidden")
    xdotool("mousemove", str(icon[0]), str(icon[1]), "click", "--repeat", "2", "--delay", "80", "1")
    wait_for(lambda: visible(MAIN_TITLE), 5, "a double click to show the window")
    print("hidden from the menu, shown by a double click")

    open_menu(right_click)
    choose("動畫")
    first = crop(shot("frame-a"), region)
    time.sleep(2)
    second = crop(shot("frame-b"), region)
    if differing_pixels(static, first) == 0:
        fail("switching the animation on did not change the icon")
    if differing_pixels(first, second) == 0:
        fail("the icon did not move on to its next frame")
    print("the animation changes the icon:", differing_pixels(first, second), "pixels")
    open_menu(right_click)
    choose("動畫")

    # A box closed while the window is hidden does not end the program.
    open_menu(right_click)
    choose("隱藏")
    wait_for(lambda: not visible(MAIN_TITLE), 5, "the window to hide")
    open_menu(right_click)
    choose("立即關機")
    wait_for(lambda: visible(SHUTDOWN_TITLE), 10, "the shut-down dialog")
    shot("shutdown-dialog")
    wid = xdotool("search", "--onlyvisible", "--name", SHUTDOWN_TITLE)[0]
    xdotool("windowfocus", "--sync", wid, "key", "Escape")
    wait_for(lambda: not visible(SHUTDOWN_TITLE), 5, "the shut-down dialog to close")
    time.sleep(1)
    if not alive():
        fail("closing a box while the window was hidden ended the program")
    xdotool("mousemove", str(icon[0]), str(icon[1]), "click", "--repeat", "2", "--delay", "80", "1")
    wait_for(lambda: visible(MAIN_TITLE), 5, "the window to come back")

    # The panel goes and comes back.
    trayer.terminate()
    trayer.wait(5)
    time.sleep(1)
    if not alive():
        fail("the program ended with the panel")
    start_trayer()
    wait_for(icon_docked, 20, "the icon back in the new panel")
    shot("panel-back")
    print("the icon came back with the panel")

    open_menu(right_click)
    choose("離開")
    expect_exit()
    print("離開 ended the program at once")


# StatusNotifierItem ---------------------------------------------------------

def sni():
    tmp = harness.scratch("ts-tray-")
    bus = dbus.SessionBus()
    children.append(subprocess.Popen(["status-notifier-watcher"], stdout=subprocess.DEVNULL))
    wait_for(lambda: bus.name_has_owner("org.kde.StatusNotifierWatcher"), 10, "the watcher")
    watcher_object = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    watcher = dbus.Interface(watcher_object, "org.kde.StatusNotifierWatcher")
    watcher.RegisterStatusNotifierHost("org.kde.StatusNotifierHost-fake")
    properties = dbus.Interface(watcher_object, "org.freedesktop.DBus.Properties")
    start_app(tmp)

    def items():
        return [str(i) for i in properties.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")]
    wait_for(items, 10, "the item to register")
    service = items()[0].split("/")[0]
    item_object = bus.get_object(service, "/StatusNotifierItem")
    item = dbus.Interface(item_object, "org.kde.StatusNotifierItem")
    item_properties = dbus.Interface(item_object, "org.freedesktop.DBus.Properties")

    def prop(name):
        return item_properties.Get("org.kde.StatusNotifierItem", name)
    tip = str(prop("ToolTip")[2])
    if tip != "定時關機程式":
        fail(f"the tip reads {tip!r}")
    menu_path = str(prop("Menu"))
    static = bytes(bytearray(prop("IconPixmap")[-1][2]))
    print("the item", service, "has its tip, its menu at", menu_path, "and a", len(static), "byte picture")

    menu = dbus.Interface(bus.get_object(service, menu_path), "com.canonical.dbusmenu")
    layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"))
    ids = {str(child[1].get("label", "")): int(child[0]) for child in layout[1][2]}
    if [label for label in ITEMS if label not in ids]:
        fail(f"the menu holds {sorted(ids)}")

    def click(label):
        menu.Event(ids[label], "clicked", dbus.String("", variant_level=1), dbus.UInt32(0))
        time.sleep(0.5)

    click("隱藏")
    wait_for(lambda: not visible(MAIN_TITLE), 5, "the window to hide")
    # The host's left click activates the item: that shows the window, as a
    # double click on a docked icon does.
    item.Activate(0, 0)
    wait_for(lambda: visible(MAIN_TITLE), 5, "an activation to show the window")
    print("hidden from the host's menu, shown by one activation")

    # A host that asks the item to show its menu gets the program's menu; the
    # group box's context menu is the same menu and still pops up.
    xdotool("mousemove", "400", "300")
    open_menu(lambda: item.ContextMenu(400, 300))
    shot("menu")
    xdotool("key", "Escape")
    time.sleep(0.5)
    open_menu(group_box_right_click())
    shot("group-box-menu")
    xdotool("key", "Escape")
    time.sleep(0.5)

    click("動畫")
    toggle = menu.GetGroupProperties([ids["動畫"]], ["toggle-state"])[0][1].get("toggle-state")
    if toggle != 1:
        fail(f"the animation item's check mark is {toggle}")
    first = bytes(bytearray(prop("IconPixmap")[-1][2]))
    time.sleep(2)
    second = bytes(bytearray(prop("IconPixmap")[-1][2]))
    if first == static or first == second:
        fail("the animation did not change the item's picture")
    print("the animation changes the item's picture")

    click("離開")
    expect_exit()
    print("離開 ended the program at once")


# No notification area -------------------------------------------------------

def none():
    tmp = harness.scratch("ts-tray-")
    children.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
    time.sleep(1)
    start_app(tmp)
    wid = xdotool("search", "--onlyvisible", "--name", MAIN_TITLE)[0]
    right_click = group_box_right_click()
    open_menu(right_click)
    shot("menu")
    choose("隱藏")
    time.sleep(1)
    state = subprocess.run(["xprop", "-id", wid, "WM_STATE"], capture_output=True, text=True, timeout=10).stdout
    shot("minimised")
    if "Iconic" not in state:
        fail(f"the window was not minimised: {state.strip()}")
    if not alive():
        fail("the program ended")
    print("without a notification area 隱藏 minimised the window")
    xdotool("windowactivate", "--sync", wid)
    wait_for(lambda: visible(MAIN_TITLE), 5, "the window to come back")
    open_menu(right_click)
    choose("離開")
    expect_exit()


try:
    {"xembed": xembed, "sni": sni, "none": none}[SCENARIO]()
finally:
    harness.end(children)
