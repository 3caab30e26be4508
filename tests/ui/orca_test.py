#!/usr/bin/python3
"""What Orca says while a user walks Tormik by keyboard.

Run as
    /usr/bin/python3 orca_test.py build/ui/tormik
It runs itself again in a process namespace of its own with a D-Bus session of its own: Orca
starts only where no other Orca of the user runs and "--replace" kills any it finds, so outside
such a namespace it would stop the user's own screen reader, or a test beside this one. Where no
namespace can be made it says why and exits with 77, which CTest reports as a skip. Inside, it
starts an X server of its own (Xvfb), the openbox window manager, an accessibility bus, the
hostile test agent at the walk's first device (127.0.0.2), which answers with a description far
taller than the screen, and Orca itself with speech and braille off: Orca still writes each utterance to its debug log as a
"SPEECH OUTPUT:" line. The program is then driven with xdotool through the walk of WALK, and
after each step the lines Orca wrote are compared with the step's expected utterances. A silent
step, a text said twice or a wrong word fails the test. It ends with the table of what Orca
said at each step; --log FILE keeps Orca's whole debug log.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from screen_reader_test import start_accessibility_bus

AGENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "hostile_agent.py")
sys.path.insert(0, os.path.dirname(AGENT))
from hostile_agent import LONG_TEXT  # noqa: E402 (found through the path above)

# Orca's first words come once it has started and the window has shown.
START_TIMEOUT_S = 20.0
# How long a step may wait for what Orca has yet to say, and how long Orca must then stay quiet
# for the step to count as finished: its utterances for one event come within milliseconds.
STEP_TIMEOUT_S = 5.0
QUIET_S = 0.4
# A click may be silent by Orca's own rule (see silent_click), so it is given less time to speak.
CLICK_TIMEOUT_S = 2.0
POLL_S = 0.02

# Qt 6.4's line edit answers every offset with an empty run of text attributes, and Orca 43 ends
# a text where its last run ends: "public" selected by Tab is read as "publi selected", and "127"
# as "12 selected". A bare QLineEdit reads the same, so these words are Qt's and Orca's, not ours.
COMMUNITY = ["public", "Community text.", "publi selected."]
ADDRESS_ENTERED = ["IP Address panel.", "IP Address, field 1 of 4 text."]
MAIN_WINDOW_BACK = ["Tormik - Belvane dialog.", "Add push button."]
# Back from the closed menu into the window, which Orca names without its role.
MENU_CLOSED = ["Tormik - Belvane dialog", "Add push button."]


def key(*names):
    return [("key", name) for name in names]


def type_text(text):
    return [("type", text)]


def click(name):
    """A click into the middle of the text field of that name."""
    return [("click", name)]


def field(n):
    return f"IP Address, field {n} of 4 text."


# "127.0.0." typed into the address: the third digit moves on to the next field, and so does a
# dot after fewer. A field of its own per step, so that Orca reaches each field's focus event
# while the field still has the focus; it rightly passes over a field already left.
TYPING_127_0_0 = [
    ('type "127."', type_text("127."), [field(2)]),
    ('type "0."', type_text("0."), [field(3)]),
    ('type "0."', type_text("0."), [field(4)]),
]


# Where an expected utterance names the program's home folder, a fresh one for each run.
HOME_MARK = "<home>"

# Each step: what the user does, and what Orca says then, in order. Typing with key echo off is
# silent, so text is typed as the start of the step that moves on from its field.
WALK = [
    ("main window opens", [], ["Tormik - Belvane dialog.", "Exit push button."]),
    ("Tab", key("Tab"), ["Add push button."]),
    ("Menu key", key("Menu"), ["About Tormik..."]),
    ("Escape", key("Escape"), MENU_CLOSED),
    ("Shift+F10", key("shift+F10"), ["About Tormik..."]),
    ("a: the item's mnemonic opens About", key("a"),
     ["About Tormik dialog Tormik Utility Version 1.0.0.1 Belvane Ltd. All rights reserved.",
      "OK push button."]),
    ("Return: About closes", key("Return"), MAIN_WINDOW_BACK),
    ("Return: Device Settings opens", key("Return"), ["Device Settings dialog.", "OK push button."]),
    ("Tab", key("Tab"), ["Cancel push button."]),
    ("Tab to Name", key("Tab"), ["Name text."]),
    ('type "lab", Tab into the address', type_text("lab") + key("Tab"), ADDRESS_ENTERED),
    *TYPING_127_0_0,
    ('type "2", Tab to Community', type_text("2") + key("Tab"), COMMUNITY),
    ("Shift+Tab back into the address", key("shift+Tab"),
     ["127", "IP Address panel.", "IP Address, field 1 of 4 text.", "12 selected."]),
    ("Tab to Community", key("Tab"), COMMUNITY),
    ("Tab to the OID list", key("Tab"), ["OIDs.", "table with 0 rows 2 columns."]),
    ("Tab", key("Tab"), ["Add push button."]),
    ("Return: the OID dialog opens", key("Return"), ["OID dialog.", "OK push button."]),
    ("Tab", key("Tab"), ["Cancel push button."]),
    ("Tab", key("Tab"), ["Test push button."]),
    ("Return: Test with no OID", key("Return"), ["alert tormik.", "No OID set.", "OK push button."]),
    ("Return: the box closes", key("Return"), ["OID dialog.", "Test push button."]),
    ("Tab to the OID", key("Tab"), ["OID text."]),
    ('type "1..3", Shift+Tab to Test', type_text("1..3") + key("shift+Tab"), ["Test push button."]),
    ("Return: Test of a text that is not an OID", key("Return"),
     ["alert tormik.",
      'Not an OID: "1..3"\nAn OID is numbers or names joined by dots, for example:\n'
      "1.3.6.1.2.1.1.5.0\nSNMPv2-MIB::sysName.0.",
      "OK push button."]),
    ("Return: the box closes", key("Return"), ["OID dialog.", "Test push button."]),
    # Tab selects the text, which the next text typed replaces; read as Community's is.
    ("Tab to the OID", key("Tab"), ["1..3", "OID text.", "1.. selected."]),
    ('type "noSuchName.0", Shift+Tab to Test', type_text("noSuchName.0") + key("shift+Tab"),
     ["Test push button."]),
    ("Return: Test of a name no module defines", key("Return"),
     ["alert tormik.",
      "No MIB module on this machine defines noSuchName.0\nFolders read:\n"
      f"{HOME_MARK}/.snmp/mibs\n/usr/share/snmp/mibs/ietf\n/usr/share/snmp/mibs/iana\n"
      "/usr/share/snmp/mibs\nThe package snmp-mibs-downloader brings Debian's standard "
      "modules.\nNames are read again once a module is added.",
      "OK push button."]),
    ("Return: the box closes", key("Return"), ["OID dialog.", "Test push button."]),
    ("Escape: the OID dialog closes", key("Escape"), ["Device Settings dialog.", "Add push button."]),
    ("Tab", key("Tab"), ["Edit push button."]),
    ("Tab", key("Tab"), ["Delete push button."]),
    ("Tab", key("Tab"), ["Test push button."]),
    # The box shows a value taller than the screen in a view that scrolls, read as its label.
    ("Return: Test of a device with a long description", key("Return"),
     ["alert tormik.", "System: " + LONG_TEXT.decode(), "OK push button."]),
    ("Return: the box closes", key("Return"), ["Device Settings dialog.", "Test push button."]),
    ("Shift+Tab", key("shift+Tab"), ["Delete push button."]),
    ("Shift+Tab", key("shift+Tab"), ["Edit push button."]),
    ("Shift+Tab", key("shift+Tab"), ["Add push button."]),
    ("Shift+Tab", key("shift+Tab"), ["OIDs.", "table with 0 rows 2 columns."]),
    ("Shift+Tab", key("shift+Tab"), COMMUNITY),
    ("Return: the device is added", key("Return"), MAIN_WINDOW_BACK),
    ("Return: Device Settings opens", key("Return"), ["Device Settings dialog.", "OK push button."]),
    ("click into Name", click("Name"), ["Name text."]),
    ("click into the address", click("IP Address, field 1 of 4"), ADDRESS_ENTERED),
    *TYPING_127_0_0,
    ('type "3", Shift+Tab to Name', type_text("3") + key("shift+Tab"), ["Name text."]),
    ('type "core", Return: the device is added', type_text("core") + key("Return"),
     MAIN_WINDOW_BACK),
    ("Tab", key("Tab"), ["Edit push button."]),
    ("Tab", key("Tab"), ["Delete push button."]),
    ("Tab", key("Tab"), ["About push button."]),
    # The first row is the current one as the list takes the focus.
    ("Tab to the device list", key("Tab"), ["Devices.", "table with 2 rows 4 columns."]),
    ("Down", key("Down"), ["core.", "127.0.0.3.", "public.", "0."]),
    ("Up", key("Up"), ["lab.", "127.0.0.2.", "public.", "0."]),
    # Closing with devices asks first, No the default; Escape answers No and keeps them.
    ("Escape: the question on closing", key("Escape"),
     ["alert tormik.", "Close Tormik? The 2 devices in the list will be lost.", "No push button."]),
    ("Tab", key("Tab"), ["Yes push button."]),
    ("Escape: No keeps the window", key("Escape"),
     ["Tormik - Belvane dialog.", "Devices.", "table with 2 rows 4 columns."]),
]

# Orca's own settings for the run: its log written line by line, so that each line can be read
# as it comes, and no key echo, so that only what the program makes Orca say is heard.
CUSTOMIZATIONS = """\
from orca import debug, settings
debug.debugFile.reconfigure(line_buffering=True)
settings.enableKeyEcho = False
"""

# Where X servers keep their sockets.
X_SOCKETS = "/tmp/.X11-unix"
# Set inside the namespace; and the exit code that CTest takes for a skip.
ISOLATED = "TORMIK_ORCA_ISOLATED"
SKIPPED = 77

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=\{|\s|$)", re.DOTALL)
# Orca writes an utterance of several lines as several lines of its log, each after the first
# indented as far as the log's time stamp reaches.
CONTINUATION = " " * len("02:17:49.184643 - ")


class Failure(Exception):
    pass


def wait_until(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while not (result := probe()):
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_S)
    return result


class OrcaLog:
    """Orca's debug log, read as it grows: the utterances since the last read."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        # An utterance whose closing quote is yet to come.
        self.open_utterance = None

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                text = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return []
        text = self.partial + text
        complete, _, self.partial = text.rpartition("\n")
        return complete.splitlines() if complete else []

    def contains(self, text):
        return any(text in line for line in self.lines())

    def utterances(self, lines):
        """What Orca said in these lines of its log, an utterance of several lines as one."""
        said = []
        for line in lines:
            if self.open_utterance is not None and line.startswith(CONTINUATION):
                self.open_utterance += "\n" + line[len(CONTINUATION):]
            elif "SPEECH OUTPUT: '" in line:
                self.open_utterance = line
            else:
                self.open_utterance = None
                continue
            if m := SPEECH.search(self.open_utterance):
                said.append(m[1])
                self.open_utterance = None
        return said

    def listen(self, timeout, expected):
        """What Orca says from now on, with every line it wrote meanwhile. It listens until Orca
        has said as much as expected, or something else, and then has been quiet for QUIET_S;
        it waits at most timeout for what is missing, so a busy machine only slows a step."""
        heard, lines = [], []
        start = last = time.monotonic()
        while True:
            new = self.lines()
            lines.extend(new)
            said = self.utterances(new)
            now = time.monotonic()
            if said:
                heard.extend(said)
                last = now
            elif heard and now - last >= QUIET_S and heard != expected[:len(heard)]:
                return heard, lines
            elif len(heard) >= len(expected) and now - last >= QUIET_S:
                return heard, lines
            elif now - start >= timeout:
                return heard, lines
            time.sleep(POLL_S)


class Desktop:
    """Xvfb, openbox, the accessibility bus, Orca and the program, each stopped at the end."""

    def __init__(self, program, workdir):
        self.processes = []
        self.workdir = workdir
        self.env = dict(os.environ, XDG_RUNTIME_DIR=workdir, XDG_CONFIG_HOME=workdir,
                        XDG_DATA_HOME=workdir, XDG_CACHE_HOME=workdir, HOME=workdir)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["DISPLAY"] = self.start_x_server()
        self.start(["openbox", "--sm-disable"])
        self.processes.append(start_accessibility_bus(self.env))
        self.start_agent()
        self.log = self.start_orca()
        self.app = self.start([program], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                              QT_QPA_PLATFORM="xcb")

    def start_agent(self):
        """The hostile agent on 127.0.0.2:161, in the namespace's own network."""
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        agent = self.start([sys.executable, AGENT, "long-text", "--address", "127.0.0.2"])

        def ready():
            with open(agent.output, encoding="utf-8") as f:
                return "ready" in f.read()
        wait_until("the agent", ready, START_TIMEOUT_S)

    def check_running(self):
        """Every step of the walk needs all of them; one that ended fails the walk at once."""
        for process in self.processes:
            if process.poll() is not None:
                said = ""
                if output := getattr(process, "output", None):
                    with open(output, encoding="utf-8", errors="replace") as f:
                        said = f.read()[-2000:]
                raise Failure(f"{process.args[0]} ended with status {process.returncode}:\n{said}")

    def start(self, command, pass_fds=(), **extra):
        """Starts a process with its output kept in a file of its own, shown if it ends."""
        output = os.path.join(self.workdir, f"{len(self.processes)}-{os.path.basename(command[0])}")
        with open(output, "w", encoding="utf-8") as out:
            process = subprocess.Popen(command, env=dict(self.env, **extra), pass_fds=pass_fds,
                                       stdout=out, stderr=subprocess.STDOUT)
        process.output = output
        self.processes.append(process)
        return process

    def start_x_server(self):
        """Xvfb with sockets of its own and no lock file, and no reset.

        In its own process namespace it would take another server's lock for a stale one, and
        its sockets for its own: the network namespace keeps its abstract socket apart, a folder
        of sockets mounted here keeps its socket file apart. A server resets when its last client
        leaves, which a client that looks in and goes while the desktop starts can make happen
        under the next client's feet.
        """
        os.makedirs(X_SOCKETS, mode=0o1777, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", X_SOCKETS], check=True)
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-nolock", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb ended before it chose a display")
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()

    def start_orca(self):
        prefs = os.path.join(self.workdir, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as f:
            f.write(CUSTOMIZATIONS)
        path = os.path.join(self.workdir, "orca.log")
        self.start(["orca", "--replace", "-d", "speech", "-d", "braille", "-u", prefs,
                    "--debug-file", path])
        log = OrcaLog(path)
        # Its last line before it listens for events.
        wait_until("Orca to start", lambda: log.contains("ORCA: Starting ATSPI registry."),
                   START_TIMEOUT_S)
        return log

    def act(self, action):
        for kind, arg in action:
            if kind == "key":
                self.xdotool("key", arg)
            elif kind == "type":
                self.xdotool("type", "--delay", "120", arg)
            else:
                # The pointer is there before the press, so that Orca sees what was clicked.
                x, y = self.centre_of(arg)
                self.xdotool("mousemove", "--sync", str(x), str(y))
                self.xdotool("click", "1")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def centre_of(self, name):
        """Where on the screen the program shows the text field of that name."""
        import pyatspi

        def find(acc):
            if acc.name == name and acc.getRoleName() == "text":
                return acc
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child and (found := find(child)):
                    return found
            return None

        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app and app.name == "tormik" and (found := find(app)):
                box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return box.x + box.width // 2, box.y + box.height // 2
        raise Failure(f'no text field "{name}" in the program')

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def silent_click(action, heard, lines):
    """Whether Orca kept quiet on a click by its own rule: a click onto a field that has the
    focus by the time Orca handles the press moves Orca's focus there without a word, whatever
    the program. Its log then shows it followed the focus into the clicked field."""
    clicked = [arg for kind, arg in action if kind == "click"]
    followed = f"to [text | {clicked[-1]}]. Notify: False" if clicked else None
    return not heard and followed is not None and any(followed in line for line in lines)


def walk(desktop):
    """Runs each step; returns (step, expected, heard, passed) for every step."""
    results = []
    for name, action, expected in WALK:
        expected = [u.replace(HOME_MARK, desktop.workdir) for u in expected]
        desktop.act(action)
        if not action:
            timeout = START_TIMEOUT_S
        elif any(kind == "click" for kind, _ in action):
            timeout = CLICK_TIMEOUT_S
        else:
            timeout = STEP_TIMEOUT_S
        heard, lines = desktop.log.listen(timeout, expected)
        desktop.check_running()
        passed = heard == expected or silent_click(action, heard, lines)
        results.append((name, expected, heard, passed))
    return results


def isolate():
    """Runs this script again in process, mount and network namespaces and a D-Bus session of
    its own."""
    # A user other than root owns the namespace through a user namespace of its own.
    unshare = ["unshare", "--pid", "--fork", "--mount-proc", "--net"]
    if os.getuid() != 0:
        unshare.append("--map-root-user")
    refusal = subprocess.run(unshare + ["true"], capture_output=True, text=True)
    if refusal.returncode != 0:
        print("orca_test: skipped, no private process namespace can be made here: "
              + refusal.stderr.strip(), file=sys.stderr)
        sys.exit(SKIPPED)
    command = unshare + ["env", f"{ISOLATED}=1", "dbus-run-session", "--", sys.executable,
                         os.path.abspath(__file__), *sys.argv[1:]]
    sys.exit(subprocess.run(command).returncode)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--log", help="keep Orca's debug log in this file")
    args = parser.parse_args()
    if os.environ.get(ISOLATED) != "1":
        isolate()

    workdir = tempfile.mkdtemp(prefix="tormik-orca-")
    desktop = None
    try:
        desktop = Desktop(os.path.abspath(args.program), workdir)
        results = walk(desktop)
    finally:
        if desktop:
            desktop.stop()
        if args.log and os.path.exists(os.path.join(workdir, "orca.log")):
            shutil.copy(os.path.join(workdir, "orca.log"), args.log)
        shutil.rmtree(workdir, ignore_errors=True)

    failed = 0
    print("| step | what Orca said |\n|---|---|")
    # A table row is one line: an utterance's line breaks are shown as "\n".
    def quoted(utterances):
        return " ".join('"' + u.replace("\n", "\\n") + '"' for u in utterances)

    for name, expected, heard, passed in results:
        said = quoted(heard) or "(nothing)"
        mark = ""
        if passed and heard != expected:
            mark = " (Orca's silent click: its focus followed into the field)"
        elif not passed:
            failed += 1
            mark = " **expected** " + quoted(expected)
        print(f"| {name} | {said}{mark} |")
    if failed:
        sys.exit(f"FAIL: {failed} of {len(results)} steps were not heard as expected")
    print("every step heard as expected")


if __name__ == "__main__":
    main()
