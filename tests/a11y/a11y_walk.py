#!/usr/bin/python3
"""What a screen reader meets: zamcfg's windows walked through the real accessibility bus.

Run under a virtual X server:
    tests/with-x.sh /usr/bin/python3 tests/a11y/a11y_walk.py ZAMCFG [AT_SPI_BUS_LAUNCHER] [--dump]

Starts a private D-Bus session, the accessibility bus (at-spi-bus-launcher) and zamcfg with
Qt's bridge always on, opens each window with real X key presses (xdotool), and checks that every
control, focusable or not, has a non-empty name and the expected role; that every window says it
is a frame or a dialog; that every setting control is labelled by its caption (both lines); that
edit boxes describe their bounds; that tables name their columns; that the Batch window's ports say
whether they are ticked; and that each window but the main one closes with Escape. The Modules view
is opened from the History window. Every finding is printed
before the test fails. Everything it starts is ended, and it writes only in its temporary folder.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

# The 29 setting controls: caption lines, role, and the bounds an edit box describes.
LIST, EDIT = "combo box", "text"
SETTINGS = [
    ("Baud Rate (mem 000)", "", LIST, None),
    ("Parity (mem 001)", "", LIST, None),
    ("Handshaking (mem 002)", "", LIST, None),
    ("Send Data Config (mem 003)", "", LIST, None),
    ("Start Data Character (mem 004)", "", EDIT, (0, 255)),
    ("End Data Character (mem 005)", "", EDIT, (0, 255)),
    ("Separator Character (mem 006)", "", EDIT, (0, 255)),
    ("Site Code (mem 020-023)", "", EDIT, (0, 4294967295)),
    ("No. Bits in Site Code (mem 024)", "", EDIT, (0, 32)),
    ("No. Bits in User Code (mem 025)", "", EDIT, (8, 64)),
    ("No. Bits for Start Parity (mem 026)", "", EDIT, (0, 64)),
    ("No. Bits for End Parity (mem 027)", "", EDIT, (0, 64)),
    ("Start Parity Polarity (mem 028)", "", LIST, None),
    ("End Parity Polarity (mem 029)", "", LIST, None),
    ("RS232 Conversion Format (mem 030)", "(Binary (ASCII) revision 2g onwards)", LIST, None),
    ("Check Received Parity (mem 031)", "(revision 2b onwards)", LIST, None),
    ("No. Characters to Read  (mem 040)", "", EDIT, (1, 32)),
    ("Track Data Type (mem 041)", "", LIST, None),
    ("Read from Start or End (mem 042)", "(rev 2b, after Seperator 2e onwards)", LIST, None),
    ("Type of Data Bits to Read (mem 060)", "", LIST, None),
    ("No. bits to Read (mem 061)", "", EDIT, (8, 64)),
    ("Memory Read Address (mem 062-063)", "", EDIT, (0, 65535)),
    ("RS232 Conversion Format (mem 064)", "", LIST, None),
    ("Tarvik Conversion Format (mem 065)", "", LIST, None),
    ("RS232 Filter Type (mem 080)", "", LIST, None),
    ("Good Response Character (mem 081)", "", LIST, None),
    ("Bad Response Character (mem 082)", "", LIST, None),
    ("Wiegand Conversion Mode (mem 083)", "(burst modes valid revision 2c onwards)", LIST, None),
    ("Burst Mode Delay in 0.1secs (mem 084)", "(revision 2e onwards)", EDIT, (0, 255)),
]

BUTTON, RADIO, CHECK = "push button", "radio button", "check box"
MAIN = {
    "Get Settings From ZAM": BUTTON,
    "Send Settings To ZAM": BUTTON,
    "Get Series & Revision": BUTTON,
    "COM Port": LIST,
    "Current Series": EDIT,
    "Module Label": EDIT,
    # Shown once the field holds a text: the walk types one first.
    "Clear Module Label": BUTTON,
}
for caption, second, role, _ in SETTINGS:
    MAIN[(caption + " " + second).strip()] = role

# Every other window: the name and role of each control, and the columns of its tables.
WINDOWS = {
    "History": {
        "keys": ["alt+f", "h"],
        "controls": {
            "Port:": LIST, "Kind:": LIST, "Text:": EDIT, "Label:": EDIT, "Entries": "tree",
            "Clear Text Filter": BUTTON, "Clear Label Filter": BUTTON,
            "Settings": "table", "Site of new entries:": EDIT, "Load into Window": BUTTON,
            "Save As...": BUTTON, "Send to Module": BUTTON, "Restore Backup": BUTTON,
            "Modules": BUTTON, "Compare Modules with Settings File...": BUTTON, "Close": BUTTON,
        },
        "columns": {
            "Entries": ["Time", "Kind", "Port", "Series", "Outcome", "Label", "Program", "User",
                        "Host", "Site", "Server", "Uploaded By"],
            "Settings": ["Setting", "Value"],
        },
    },
    "History Server": {
        "keys": ["alt+f", "r"],
        "controls": {
            "Server:": EDIT, "Password:": "password text", "Test Connection": BUTTON,
            "Lab server: use it without checking that it is the team's": CHECK,
            "Connection test": "label",
            "OK": BUTTON, "Cancel": BUTTON,
        },
    },
    "Batch Programming": {
        "keys": ["alt+f", "t"],
        "controls": {
            "The settings in the window": RADIO, "Settings file:": RADIO,
            "Settings file": EDIT, "Browse...": BUTTON, "Ports": "list", "Verify": CHECK,
            "Write all addresses": CHECK, "Require a label for each module": CHECK,
            "Start": BUTTON, "Stop": BUTTON, "Jobs": "table", "Last results": "list",
        },
        "columns": {"Jobs": ["Port", "State", "Progress", "Label"]},
        # The first port ticked by keyboard (the group's accelerator, then Space).
        "before": ["alt+p", "space"],
    },
    "Print Settings": {
        "keys": ["ctrl+p"],
        "controls": {
            "Left Margin": EDIT, "Top Margin": EDIT, "Paper Orientation": "panel",
            "Portrait": RADIO, "Landscape": RADIO,
            "Print": BUTTON, "Select Printer": BUTTON, "Cancel": BUTTON, "Font": BUTTON,
        },
    },
    "Check Serial Ports": {
        "keys": ["alt+h", "p"],
        "controls": {
            "Port:": LIST, "Report": EDIT, "Check Again": BUTTON, "Close": BUTTON,
        },
    },
    "Modules": {
        "keys": ["alt+f", "h"],
        "from": ("History", ["alt+m"]),
        "controls": {
            "Site Code:": EDIT, "All Modules": BUTTON,
            "Compare Modules with Settings File...": BUTTON, "Modules": "table",
            "Settings": "table", "Show the Module's Entries": BUTTON, "Close": BUTTON,
            "Clear Site Code": BUTTON, "Relabel Module...": BUTTON, "Retire Module": BUTTON,
        },
        "columns": {"Modules": ["Label", "Site", "Site Code", "From", "Entry", "When", "By"]},
    },
    "About...": {
        "keys": ["alt+h", "a"],
        "controls": {"OK": BUTTON},
    },
}

# Roles of objects a user operates; such an object needs a name even when it cannot take focus.
CONTROL_ROLES = {LIST, EDIT, BUTTON, RADIO, CHECK, "password text", "table", "tree table",
                 "list", "tree", "spin button", "slider", "toggle button", "page tab list"}

findings = []


def finding(window, text):
    findings.append(f"{window}: {text}")


def start(argv, env, **kw):
    # A session of its own, so that ending it ends whatever it started too.
    return subprocess.Popen(argv, env=env, start_new_session=True, **kw)


def stop(proc):
    """Ends the process, then whatever it left in its session. The process first, alone: the
    bus launcher ends and reaps the bus and registry it started."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def become_subreaper():
    """Orphans of what this test starts (the launcher's bus and registry) become its children,
    so that it can end and reap them instead of leaving them to an init that may not."""
    import ctypes
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def children():
    mine = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == os.getpid():
                mine.append(int(entry))
    return mine


def end_orphans():
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in children():
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 3
        while children() and time.monotonic() < deadline:
            try:
                os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            time.sleep(0.05)
        if not children():
            return


def wait_for(what, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = what()
        if value:
            return value
        time.sleep(0.1)
    return None


def keys(env, window_name, sequence):
    """Focuses the X window titled window_name and presses the keys, as a person would."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{window_name}$"],
                           env=env, capture_output=True, text=True).stdout.split()
    if not found:
        return False
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=env, timeout=10)
    for key in sequence:
        subprocess.run(["xdotool", "key", key], env=env, timeout=10)
        time.sleep(0.15)
    return True


def controls_of(obj, out):
    """The controls below obj: a combo box or a table counts as one, its inner parts with it."""
    import pyatspi
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        role = child.getRoleName()
        focusable = child.getState().contains(pyatspi.STATE_FOCUSABLE)
        if role in CONTROL_ROLES or focusable or role == "panel":
            out.append(child)
        # An edit box holds its clear button; a list or a table holds only its items.
        if (role not in CONTROL_ROLES or role == EDIT) and role != "menu bar":
            controls_of(child, out)
    return out


def column_names(table_obj):
    table = table_obj.queryTable()
    names = []
    for c in range(table.nColumns):
        names.append(table.getColumnDescription(c))
    return names


def label_names(obj):
    import pyatspi
    labels = []
    for rel in obj.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [rel.getTarget(i) for i in range(rel.getNTargets())]
    return [t.name for t in labels if t is not None and t.getRoleName() == "label"]


def identity(obj):
    """What a screen reader says the control is. Qt names a combo box on Linux by its chosen
    item and ties its caption to it through the labelled-by relation, as Orca expects."""
    if obj.getRoleName() == LIST:
        return " ".join(label_names(obj))
    return obj.name


def check_window(title, frame, expected, columns, dump):
    controls = controls_of(frame, [])
    if dump:
        for c in controls:
            print(f"  {title}: {c.getRoleName()!r} {c.name!r} desc={c.description!r}"
                  f" labelled-by={label_names(c)}")
    seen = set()
    for c in controls:
        role, name = c.getRoleName(), identity(c)
        if not name.strip():
            if role == "panel":
                continue  # a group without a title only holds controls
            if role == LIST:
                finding(title, f"a {role} with no label (it says only {c.name!r})")
            else:
                finding(title, f"a {role} without a name")
            continue
        if role in ("label", "panel") and expected.get(name) != role:
            continue  # a label that may be selected, or a group: its text is its name
        if name not in expected:
            finding(title, f"{role} {name!r}: not a name the window's controls have")
            continue
        seen.add(name)
        if role != expected[name]:
            finding(title, f"{name!r} is a {role}, expected a {expected[name]}")
    for name in expected:
        if name not in seen:
            finding(title, f"no control named {name!r}")
    for name, wanted in (columns or {}).items():
        for c in controls:
            if identity(c) == name:
                got = column_names(c)
                if got[: len(wanted)] != wanted:
                    finding(title, f"table {name!r} columns {got}, expected {wanted}")
    return controls


def check_settings(controls):
    import pyatspi
    by_name = {identity(c): c for c in controls}
    for caption, second, role, bounds in SETTINGS:
        name = (caption + " " + second).strip()
        c = by_name.get(name)
        if c is None:
            continue  # already a finding
        labels = label_names(c)
        for line in (caption, second):
            if line and line not in labels:
                finding("ZAM Series 2", f"{name!r} is not labelled by its caption {line!r}"
                        f" (labelled by {labels})")
        if bounds:
            low, high = bounds
            if f"from {low} to {high}" not in c.description:
                finding("ZAM Series 2", f"{name!r} does not describe its bounds {low} to {high}"
                        f" (description {c.description!r})")


def check_window_role(title, frame):
    """A window says it is one: a main window or other window is a frame, a dialog a dialog."""
    role = frame.getRoleName()
    if role not in ("frame", "dialog"):
        finding(title, f"the window's role is {role!r}, expected a frame or a dialog")


def check_ticks(title, controls):
    """Every port in the list says whether it is ticked: a ticked one by its checked state and
    its description, one not ticked by its description, since the bus has no state for it."""
    import pyatspi
    ports = [c for c in controls if c.name == "Ports" and c.getRoleName() == "list"]
    if not ports:
        return
    ticked = 0
    items = [ports[0].getChildAtIndex(i) for i in range(ports[0].childCount)]
    items = [i for i in items if i is not None and i.getRoleName() == "list item"]
    if not items:
        finding(title, "the Ports list shows no port")
    for item in items:
        checked = item.getState().contains(pyatspi.STATE_CHECKED)
        ticked += checked
        wanted = "ticked" if checked else "not ticked"
        if item.description != wanted:
            finding(title, f"port {item.name!r} describes itself as {item.description!r},"
                    f" expected {wanted!r}")
    if items and ticked != 1:
        finding(title, f"{ticked} ports ticked after Space on the first, expected 1")


def window_named(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title:
            import pyatspi
            if w.getState().contains(pyatspi.STATE_SHOWING):
                return w
    return None


def start_on_bus(work, env, launcher, zamcfg, procs, before=None):
    """A session bus and accessibility registry of the test's own in work, then zamcfg on them;
    before(pyatspi) runs just before zamcfg starts. Gives pyatspi and zamcfg's application once
    its main window shows; the application is None, the failure said, when it never does."""
    bus = start(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                 f"--address=unix:path={work}/bus", "--print-address=1"],
                env, stdout=subprocess.PIPE, text=True)
    procs.append(bus)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    procs.append(start([launcher, "--launch-immediately"], env))
    os.environ.update(env)
    import pyatspi  # after the environment names the private bus
    if before:
        before(pyatspi)
    program = start([zamcfg], env)
    procs.append(program)
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if program.poll() is not None:
            return "ended"
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == "zamcfg" and window_named(a, "ZAM Series 2"):
                return a
        return None

    app = wait_for(application, 15)
    if app is None or app == "ended":
        print("FAIL: zamcfg " + ("ended" if app else "did not show on the accessibility bus"),
              file=sys.stderr)
        return pyatspi, None
    return pyatspi, app


def main():
    args = [a for a in sys.argv[1:] if a != "--dump"]
    zamcfg = args[0]
    launcher = args[1] if len(args) > 1 else "/usr/libexec/at-spi-bus-launcher"
    dump = "--dump" in sys.argv
    work = tempfile.mkdtemp(prefix="zam-a11y-")
    procs = []
    become_subreaper()
    try:
        run = os.path.join(work, "run")
        os.mkdir(run, 0o700)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.update({
            "HOME": work, "XDG_RUNTIME_DIR": run,
            "XDG_CONFIG_HOME": os.path.join(work, "config"),
            "XDG_DATA_HOME": os.path.join(work, "data"),
            "XDG_CACHE_HOME": os.path.join(work, "cache"),
            "ZAMCFG_HISTORY": os.path.join(work, "history.sqlite"),
            # One port the Batch window lists wherever the test runs.
            "ZAMCFG_EXTRA_PORTS": os.path.join(work, "ttyZAM0"),
            "GSETTINGS_BACKEND": "memory", "NO_AT_BRIDGE": "0",
            "LANG": "C.UTF-8", "LANGUAGE": "en", "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        pyatspi, app = start_on_bus(work, env, launcher, zamcfg, procs)
        if app is None:
            return 1
        # A label typed, so that the field shows its clear button.
        keys(env, "ZAM Series 2", ["ctrl+b", "a", "1"])
        time.sleep(0.3)
        main_window = window_named(app, "ZAM Series 2")
        check_window_role("ZAM Series 2", main_window)
        controls = check_window("ZAM Series 2", main_window, MAIN, None, dump)
        check_settings(controls)
        walked = {"ZAM Series 2": len(controls)}

        for title, plan in WINDOWS.items():
            if not keys(env, "ZAM Series 2", plan["keys"]):
                finding(title, "the main window is gone")
                break
            via = plan.get("from")
            if via and (not wait_for(lambda: window_named(app, via[0]), 10)
                        or not keys(env, via[0], via[1])):
                finding(title, f"{via[0]} did not open with {' '.join(plan['keys'])}")
                continue
            frame = wait_for(lambda: window_named(app, title), 10)
            if frame is None:
                finding(title, f"did not open with {' '.join(plan['keys'] + (via or ('', []))[1])}")
                continue
            if plan.get("before"):
                keys(env, title, plan["before"])
                time.sleep(0.3)
            check_window_role(title, frame)
            if title == "History":
                # One row selected, so that the settings table has its columns.
                entries = [c for c in controls_of(frame, []) if c.name == "Entries"]
                if entries:
                    entries[0].queryTable().addRowSelection(0)
                    time.sleep(0.3)
            walked_controls = check_window(title, frame, plan["controls"],
                                           plan.get("columns"), dump)
            walked[title] = len(walked_controls)
            check_ticks(title, walked_controls)
            for window in [title] + ([via[0]] if via else []):
                keys(env, window, ["Escape"])
                if not wait_for(lambda: window_named(app, window) is None, 3):
                    finding(window, "did not close with Escape")
                    # Closed another way, so the next window opens from the main one.
                    subprocess.run(["xdotool", "search", "--name", f"^{window}$", "windowunmap"],
                                   env=env)

        print("walked: " + ", ".join(f"{t} ({n} controls)" for t, n in walked.items()))
        for f in findings:
            print("FINDING: " + f)
        if findings:
            print(f"FAIL: {len(findings)} findings", file=sys.stderr)
            return 1
        print("PASS")
        return 0
    finally:
        for p in reversed(procs):
            stop(p)
        end_orphans()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())
