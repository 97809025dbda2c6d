#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's icon in a real notification area.

Starts its own X server and session bus (harness.py); the window and the
icon are driven with xdotool, the StatusNotifierItem over D-Bus.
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

app = None
shown_menu = None  # the window of the menu last opened

SESSION = harness.Session(ARTIFACTS, f"e2e-tray-{SCENARIO}")
fail, shot, wait_for = SESSION.fail, SESSION.shot, SESSION.wait_for


def xdotool(*args):
    return SESSION.run(["xdotool", *args], capture_output=True, text=True, timeout=10).stdout.split()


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
    app = SESSION.spawn([program],
                        env=dict(SESSION.env, DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/ts-e2e"))
    wait_for(lambda: visible(MAIN_TITLE), 20, "the main window")


# Longer than Qt's double-click interval (400 ms unless a desktop sets it).
DOUBLE_CLICK_GAP = 1.0
last_open = -DOUBLE_CLICK_GAP


def open_menu(click):
    """Opens the program's menu with `click` and waits until it is drawn: a
    menu takes the keyboard as it is first drawn, and keys sent before go to
    the window that has the focus."""
    global shown_menu, last_open
    # Two presses at one spot within the double-click interval make a double
    # click, which opens no menu:
    # the next menu is asked for only once that interval has passed.
    time.sleep(max(0.0, last_open + DOUBLE_CLICK_GAP - time.monotonic()))
    before = set(app_windows())
    last_open = time.monotonic()
    click()
    wait_for(lambda: set(app_windows()) - before, 10, "the menu")
    shown_menu = sorted(set(app_windows()) - before)[0]
    picture = os.path.join(SESSION.dir, "menu.png")

    def drawn():
        done = SESSION.run(["import", "-window", shown_menu, picture], capture_output=True,
                           timeout=20)
        return done.returncode == 0 and colours(picture) > 4
    wait_for(drawn, 10, "the menu to be drawn")


def menu_closed():
    wait_for(lambda: shown_menu not in app_windows(), 10, "the menu to close")


def choose(item):
    """Chooses an item of the open menu with the keyboard."""
    xdotool("key", *(["Down"] * (ITEMS.index(item) + 1)), "Return")
    menu_closed()


def close_menu():
    xdotool("key", "Escape")
    menu_closed()


def expect_exit():
    """The program ends by itself, at once and without asking."""
    deadline = time.monotonic() + 10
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
    SESSION.run(["convert", path, "-crop", geometry, "+repage", out], check=True, timeout=20)
    return out


def differing_pixels(a, b):
    r = SESSION.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True, timeout=20)
    return int(float(r.stderr.split()[0]))


def animation_frame(take, previous, failure, differ=lambda a, b: differing_pixels(a, b) > 0,
                    timeout=10):
    """The icon's next picture, different from `previous`; the animation's
    timer runs on the program's time, which a busy machine stretches."""
    frames = []
    if not SESSION.poll(lambda: frames.append(take()) or differ(previous, frames[-1]), timeout):
        fail(failure)
    return frames[-1]


def colours(path):
    r = SESSION.run(["convert", path, "-format", "%k", "info:"], capture_output=True, text=True, timeout=20)
    return int(r.stdout.strip())


# XEmbed ---------------------------------------------------------------------

def panel():
    """The trayer panel's geometry as WxH+X+Y, or None."""
    out = SESSION.run(["xwininfo", "-name", "panel"], capture_output=True, text=True, timeout=10).stdout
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
    trayer = SESSION.start_panel("trayer")
    start_app(SESSION.dir)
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
    first = animation_frame(lambda: crop(shot("frame-a"), region), static,
                            "switching the animation on did not change the icon")
    second = animation_frame(lambda: crop(shot("frame-b"), region), first,
                             "the icon did not move on to its next frame")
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
    SESSION.stop_panel(trayer)
    time.sleep(1)  # time for the program to stumble, were it to
    if not alive():
        fail("the program ended with the panel")
    SESSION.start_panel("trayer")
    wait_for(icon_docked, 20, "the icon back in the new panel")
    shot("panel-back")
    print("the icon came back with the panel")

    open_menu(right_click)
    choose("離開")
    expect_exit()
    print("離開 ended the program at once")


# StatusNotifierItem ---------------------------------------------------------

def sni():
    SESSION.start_status_notifier_watcher()
    bus = SESSION.session_bus()
    watcher_object = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    watcher = dbus.Interface(watcher_object, "org.kde.StatusNotifierWatcher")
    watcher.RegisterStatusNotifierHost("org.kde.StatusNotifierHost-fake")
    properties = dbus.Interface(watcher_object, "org.freedesktop.DBus.Properties")
    start_app(SESSION.dir)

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
    close_menu()
    open_menu(group_box_right_click())
    shot("group-box-menu")
    close_menu()

    click("動畫")

    def toggle():
        return menu.GetGroupProperties([ids["動畫"]], ["toggle-state"])[0][1].get("toggle-state")
    SESSION.poll(lambda: toggle() == 1, 5)  # the program handles a click in its own time
    if toggle() != 1:
        fail(f"the animation item's check mark is {toggle()}")

    def picture():
        return bytes(bytearray(prop("IconPixmap")[-1][2]))
    first = animation_frame(picture, static, "the animation did not change the item's picture",
                            differ=lambda a, b: a != b)
    animation_frame(picture, first, "the animation did not change the item's picture",
                    differ=lambda a, b: a != b)
    print("the animation changes the item's picture")

    click("離開")
    expect_exit()
    print("離開 ended the program at once")


# No notification area -------------------------------------------------------

def none():
    SESSION.start_wm()
    start_app(SESSION.dir)
    wid = xdotool("search", "--onlyvisible", "--name", MAIN_TITLE)[0]
    right_click = group_box_right_click()
    open_menu(right_click)
    shot("menu")
    choose("隱藏")

    def state():
        return SESSION.run(["xprop", "-id", wid, "WM_STATE"], capture_output=True, text=True,
                           timeout=10).stdout
    SESSION.poll(lambda: "Iconic" in state(), 10)
    shot("minimised")
    if "Iconic" not in state():
        fail(f"the window was not minimised: {state().strip()}")
    if not alive():
        fail("the program ended")
    print("without a notification area 隱藏 minimised the window")
    xdotool("windowactivate", "--sync", wid)
    wait_for(lambda: visible(MAIN_TITLE), 5, "the window to come back")
    open_menu(right_click)
    choose("離開")
    expect_exit()


with SESSION:
    SESSION.start_x()
    SESSION.start_session_bus()
    {"xembed": xembed, "sni": sni, "none": none}[SCENARIO]()
