#!/usr/bin/python3
"""Tormik as a screen reader hears it: through the AT-SPI accessibility bus.

Run inside a D-Bus session of its own and an X server, for example
    xvfb-run -a dbus-run-session -- /usr/bin/python3 screen_reader_test.py build/ui/tormik res/dialogs
It starts the accessibility bus, runs the program, opens every window as a user would (buttons
pressed through their accessible actions, the context menu through the keyboard) and checks
the role and name of each control that a user reaches or reads, the focus told back to the
control a closed context menu returns to, the message box as an alert, and the About box's lines. With --dump FILE it also writes the tree of each window to FILE.

With --platform wayland (inside tests/ui/on-weston) the program runs on Wayland instead. The
headless compositor has no seat: no keyboard to type with and no window ever active, so the
context menu and the alert's activation are left out; in their place the test reads the
program's own Wayland requests and checks that every dialog is a child of its owner's window.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

TIMEOUT_S = 20.0
POLL_S = 0.05

# The role of each control, by template id, in each window; its name comes from the template.
MAIN_WINDOW = {
    2: "push button",
    1000: "push button",
    1001: "push button",
    1003: "text",
    1004: "push button",
    1005: "push button",
    1006: "push button",
    1007: "push button",
    1010: "push button",
    1012: "table",
}
DEVICE_SETTINGS = {
    1: "push button",
    2: "push button",
    1003: "text",
    1011: "panel",
    1004: "text",
    1013: "table",
    1000: "push button",
    1001: "push button",
    1002: "push button",
    1005: "push button",
    1006: "push button",
    1007: "text",
}
OID_ENTRY = {
    1: "push button",
    2: "push button",
    1000: "push button",
    1003: "text",
    1004: "text",
}


class Failure(AssertionError):
    pass


def wait_for(what, probe, timeout=TIMEOUT_S):
    """Polls probe until it returns something true, pumping AT-SPI events meanwhile."""
    deadline = time.monotonic() + timeout
    while True:
        pump_events()
        try:
            result = probe()
        except Exception:  # an object that went away between two calls: ask again
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_S)


def pump_events():
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def children(acc):
    return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def states(acc):
    import pyatspi
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def describe(acc, depth=0):
    """The tree under acc as text: role, name, description and the states a listener hears."""
    shown = ("focusable", "focused", "sensitive", "editable", "active", "modal")
    line = "  " * depth + f'{acc.getRoleName()} "{acc.name}"'
    if acc.description:
        line += f' description="{acc.description}"'
    line += " [" + ",".join(s for s in shown if s in states(acc)) + "]"
    lines = [line]
    for child in children(acc):
        lines.extend(describe(child, depth + 1))
    return lines


def load_template(templates, template_id):
    import json
    with open(os.path.join(templates, f"{template_id}.json"), encoding="utf-8") as f:
        return json.load(f)


def template_name(template, control_id):
    """What a reader must call a control: the text of the static that labels it, else the name
    its template gives it, else its own text."""
    controls = template["controls"]
    label = next((c for c in controls if c.get("buddy") == control_id), None)
    if label:
        return label["text"]
    control = next(c for c in controls if c["id"] == control_id)
    return control.get("accessibleName") or control.get("text", "")


def controls_by_id(window, template):
    """The window's accessible children are its controls in template order."""
    kids = children(window)
    ids = [c["id"] for c in template["controls"]]
    if len(kids) != len(ids):
        raise Failure(f'{window.name}: {len(kids)} accessible children, template has {len(ids)}')
    return {i: kid for i, kid in zip(ids, kids) if i != -1}


def check_controls(window, template, expected, problems):
    controls = controls_by_id(window, template)
    for control_id, role in expected.items():
        acc = controls[control_id]
        got = (acc.getRoleName(), acc.name)
        want = (role, template_name(template, control_id))
        if not want[1]:
            problems.append(f'{window.name}: control {control_id} has no name in its template')
        if got != want:
            problems.append(f'{window.name}: control {control_id} is {got}, expected {want}')
    return controls


# The headings of each list, by template id, read as the table's column descriptions.
TABLE_COLUMNS = {
    1012: ["Name", "IP", "Community", "OIDs"],
    1013: ["Name", "OID"],
}


def check_table(window, controls, control_id, rows, problems):
    """A list is a table of its rows under its headings."""
    table = controls[control_id].queryTable()
    got = (table.nRows, [table.getColumnDescription(c) for c in range(table.nColumns)])
    if got != (rows, TABLE_COLUMNS[control_id]):
        problems.append(f'{window.name}: table {control_id} has (rows, columns) {got}, expected '
                        f'{(rows, TABLE_COLUMNS[control_id])}')


def top_window(app, name, role=None):
    for window in children(app):
        if window.name == name and "showing" in states(window) and (
                role is None or window.getRoleName() == role):
            return window
    return None


def find(acc, role, name):
    if acc.getRoleName() == role and acc.name == name:
        return acc
    for child in children(acc):
        found = find(child, role, name)
        if found:
            return found
    return None


def label_texts(acc):
    """The texts of the labels under acc, in tree order."""
    own = [acc.name] if acc.getRoleName() == "label" and acc.name else []
    return own + [text for child in children(acc) for text in label_texts(child)]


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise Failure(f'"{acc.name}" has no Press action')


def press_button(window, name):
    button = find(window, "push button", name)
    if not button:
        raise Failure(f'{window.name}: no button "{name}"')
    press(button)


KEYSYMS = {"Menu": 0xFF67, "F10": 0xFFC7, "a": 0x61, "Escape": 0xFF1B}
SHIFT_MASK = 1


def type_key(name, shift=False):
    """Types a key into the focused window as the keyboard does (XTest, through the registry)."""
    import pyatspi
    if shift:
        pyatspi.Registry.generateKeyboardEvent(SHIFT_MASK, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[name], None, pyatspi.KEY_SYM)
    if shift:
        pyatspi.Registry.generateKeyboardEvent(SHIFT_MASK, None, pyatspi.KEY_UNLOCKMODIFIERS)


def gone(app, name):
    return lambda: top_window(app, name) is None


# The window each dialog belongs to, by title.
OWNERS = {
    "Device Settings": "Tormik - Belvane",
    "OID": "Device Settings",
    "tormik": "OID",
    "About Tormik": "Tormik - Belvane",
}


def wayland_parents(log):
    """Each toplevel's title and its parent's title, from a WAYLAND_DEBUG=1 log of the client."""
    titles, parents = {}, {}
    for line in log.splitlines():
        if m := re.search(r"-> xdg_toplevel@(\d+)\.set_title\(\"(.*)\"\)", line):
            titles[m[1]] = m[2]
        elif m := re.search(r"-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\)", line):
            parents[m[1]] = m[2]
        elif m := re.search(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
            # Object ids are reused once a window is gone: a new toplevel starts afresh.
            titles.pop(m[1], None)
            parents.pop(m[1], None)
        elif m := re.search(r"-> xdg_toplevel@(\d+)\.destroy\(\)", line):
            if m[1] in titles:
                yield titles.pop(m[1]), titles.get(parents.pop(m[1], None) or "")


class Session:
    def __init__(self, program, templates, dump, platform):
        self.templates = templates
        self.platform = platform
        self.dump_lines = [] if dump else None
        self.problems = []
        self.alerts = []
        self.popups = []
        self.focused = []
        import pyatspi
        pyatspi.Registry.registerEventListener(self.on_activate, "window:activate")
        # A popup menu is no child of the application; a reader learns of it as it shows.
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.on_focused, "object:state-changed:focused")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM=platform)
        self.wayland_log = None
        if platform == "wayland":
            env["WAYLAND_DEBUG"] = "1"
            self.wayland_log = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen([program], env=env, stderr=self.wayland_log)
        desktop = pyatspi.Registry.getDesktop(0)
        self.app = wait_for("the program on the accessibility bus", lambda: next(
            (a for a in children(desktop) if a.name == os.path.basename(program)), None))

    def on_activate(self, event):
        try:
            if event.source.getRoleName() == "alert":
                self.alerts.append((event.source.name, label_texts(event.source)))
        except Exception:
            pass

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRoleName() == "popup menu":
                self.popups.append(event.source)
        except Exception:
            pass

    def on_focused(self, event):
        try:
            if event.detail1:
                self.focused.append((event.source.getRoleName(), event.source.name))
        except Exception:
            pass

    def window(self, name, role="dialog"):
        return wait_for(f'the window "{name}"', lambda: top_window(self.app, name, role))

    def record(self, title, window):
        if self.dump_lines is not None:
            self.dump_lines.append(f"== {title}")
            self.dump_lines.extend(describe(window))
            self.dump_lines.append("")

    def check_transient_parents(self):
        self.wayland_log.seek(0)
        seen = dict(wayland_parents(self.wayland_log.read()))
        for dialog, owner in OWNERS.items():
            if dialog not in seen:
                self.problems.append(f'Wayland: no window "{dialog}" was made')
            elif seen[dialog] != owner:
                self.problems.append(f'Wayland: "{dialog}" is a child of {seen[dialog]!r}, '
                                     f'expected "{owner}"')

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def run(session):
    app = session.app
    main = session.window("Tormik - Belvane")
    session.record("main window (102)", main)
    controls = check_controls(main, load_template(session.templates, 102), MAIN_WINDOW,
                              session.problems)
    check_table(main, controls, 1012, 0, session.problems)

    # The context menu from the keyboard, closed with Escape, then its item chosen by its
    # mnemonic.
    for chord, shift in (("Menu", False), ("F10", True)) if session.platform == "xcb" else ():
        what = ("Shift+" if shift else "") + chord

        def open_menu():
            session.popups.clear()
            type_key(chord, shift)
            return wait_for(f"the context menu from {what}",
                            lambda: session.popups and session.popups[-1])

        focus = wait_for("the main window's focused control", lambda: next(
            ((c.getRoleName(), c.name) for c in children(main) if "focused" in states(c)), None))
        menu = open_menu()
        if not shift:
            session.record("context menu", menu)
        if not find(menu, "menu item", "About Tormik..."):
            session.problems.append(f'context menu from {what}: no item "About Tormik..."')
        # The focus never left the control, so the reader must be told it is back there.
        session.focused.clear()
        type_key("Escape")
        wait_for(f"the focus event of {focus} once the menu from {what} closed",
                 lambda: session.focused and session.focused[-1] == focus)
        open_menu()
        type_key("a")
        about = session.window("About Tormik")
        press_button(about, "OK")
        wait_for("the About box to close", gone(app, "About Tormik"))

    press_button(main, "Add")
    device = session.window("Device Settings")
    session.record("Device Settings (129)", device)
    device_template = load_template(session.templates, 129)
    controls = check_controls(device, device_template, DEVICE_SETTINGS, session.problems)
    label = template_name(device_template, 1011)
    address_fields = [("text", f"{label}, field {n} of 4") for n in range(1, 5)]
    check_table(device, controls, 1013, 0, session.problems)
    fields = [(c.getRoleName(), c.name) for c in children(controls[1011])
              if c.getRoleName() == "text"]
    if fields != address_fields:
        session.problems.append(f"IP address fields are {fields}, expected {address_fields}")

    press_button(device, "Add")
    entry = session.window("OID")
    session.record("OID (130)", entry)
    check_controls(entry, load_template(session.templates, 130), OID_ENTRY, session.problems)

    # Test with an empty OID shows "No OID set".
    press_button(entry, "Test")
    alert = session.window("tormik", role="alert")
    session.record("message box", alert)
    # A reader speaks the alert's labels with it; a description too would say the text twice.
    if label_texts(alert) != ["No OID set"]:
        session.problems.append(f"message box labels are {label_texts(alert)}")
    if alert.description:
        session.problems.append(f'message box has a description "{alert.description}"')
    # A reader speaks an alert when its window becomes active; a compositor without a seat
    # activates no window, so on Wayland here only the tree is read.
    if session.platform == "xcb":
        wait_for("the alert's activation event", lambda: session.alerts)
        if ("tormik", ["No OID set"]) not in session.alerts:
            session.problems.append(f"alerts announced: {session.alerts}")
    press_button(alert, "OK")
    wait_for("the message box to close", lambda: top_window(app, "tormik", "alert") is None)

    press_button(entry, "Cancel")
    wait_for("the OID dialog to close", gone(app, "OID"))
    press_button(device, "Cancel")
    wait_for("Device Settings to close", gone(app, "Device Settings"))

    press_button(main, "About")
    about = session.window("About Tormik")
    session.record("About box (100)", about)
    for line in ("Tormik Utility Version 1.0.0.1", "Belvane Ltd. All rights reserved."):
        if not find(about, "label", line):
            session.problems.append(f'About box: no label "{line}"')
    press_button(about, "OK")
    wait_for("the About box to close", gone(app, "About Tormik"))

    press_button(main, "Exit")
    wait_for("the program to end", lambda: session.process.poll() is not None)
    # Also how a sanitizer build reports a finding, a leak included.
    if session.process.returncode != 0:
        session.problems.append(f"the program ended with status {session.process.returncode}")
        if session.wayland_log:
            # Its standard error went to the protocol log: show what was not protocol.
            session.wayland_log.seek(0)
            sys.stderr.writelines(line for line in session.wayland_log
                                  if not re.match(r"\[\s*\d+\.\d+\]", line))
    if session.platform == "wayland":
        session.check_transient_parents()


def start_accessibility_bus(env=None):
    """The accessibility bus of this session, started here rather than on first use."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                env=env)
    wait_for("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], env=env, capture_output=True).returncode == 0)
    return launcher


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("templates", help="the folder of the dialog templates")
    parser.add_argument("--dump", help="write the tree of each window to this file")
    parser.add_argument("--platform", choices=("xcb", "wayland"), default="xcb")
    args = parser.parse_args()
    display = "DISPLAY" if args.platform == "xcb" else "WAYLAND_DISPLAY"
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ or display not in os.environ:
        sys.exit(f"needs a D-Bus session and {display} (dbus-run-session; xvfb-run or on-weston)")

    launcher = start_accessibility_bus()
    session = None
    try:
        session = Session(args.program, args.templates, args.dump, args.platform)
        run(session)
    finally:
        if session:
            session.close()
            if args.dump:
                with open(args.dump, "w", encoding="utf-8") as f:
                    f.write("\n".join(session.dump_lines) + "\n")
        launcher.terminate()
        launcher.wait()
    for problem in session.problems:
        print("FAIL:", problem)
    if session.problems:
        sys.exit(1)
    print("all windows read as expected")


if __name__ == "__main__":
    main()
