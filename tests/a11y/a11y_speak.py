#!/usr/bin/python3
"""What a screen reader hears while nothing has the focus that would tell it: zamcfg's outcomes
caught by an event listener on the real accessibility bus.

Run under a virtual X server:
    tests/with-x.sh /usr/bin/python3 tests/a11y/a11y_speak.py ZAMCFG ZAM_SIM [AT_SPI_BUS_LAUNCHER]

Starts a private D-Bus session, the accessibility bus and zamcfg on two virtual modules (zam-sim
on pseudo-terminals, one of which keeps address 005 as it was, so that its verify fails), and
works the windows with real X key presses. It listens as a screen reader does and checks that
each outcome reaches the bus as words: a notification shown with the text as its name, and the
text itself in a text-changed event. The commands are Get, Send and Get Series & Revision in the
main window, the History Server's connection test, and a batch on both ports (module found, label
wanted, done, failed and why, each with its port). The focus must stay where it was, and when a
module is done it must not land on the empty label cell. Everything it starts is ended, and it
writes only in its temporary folder.
"""

import os
import re
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_walk import (become_subreaper, end_orphans, keys, label_names,  # noqa: E402
                       start, start_on_bus, stop, wait_for, window_named)

findings = []
heard = []  # (kind, text, role): every announcement the listener caught, in order
focused = []  # (role, name): every object that took the focus, in order


def finding(text):
    findings.append(text)
    print("FINDING: " + text, flush=True)


def listen(pyatspi):
    """Records what a reader would speak without the focus: a notification being shown, a text
    inserted into one, and where the focus goes."""

    def on_event(event):
        try:
            source = event.source
            role = source.getRoleName()
            if event.type.startswith("object:state-changed:focused"):
                if event.detail1:
                    focused.append((role, source.name))
                return
            if role != "notification":
                return
            # A reader drops an event whose source has no states (or is defunct), and speaks a
            # notification only when it is shown, reading its words from it.
            state = source.getState()
            import pyatspi
            if state.isEmpty() or state.contains(pyatspi.STATE_DEFUNCT):
                return
            if event.type.startswith("object:state-changed:showing") and event.detail1:
                heard.append(("shown", source.name, role))
            elif event.type.startswith("object:text-changed:insert"):
                heard.append(("text", str(event.any_data), role))
        except Exception as e:  # an object gone meanwhile: nothing a reader could say either
            print(f"listener: {e}", file=sys.stderr)

    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:showing", "object:text-changed:insert",
        "object:state-changed:focused")


def pump(seconds):
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_heard(pattern, seconds=20):
    """Waits until an announcement matching pattern has reached the bus both ways; returns its
    text, or None."""
    rx = re.compile(pattern)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.1)
        shown = [t for k, t, _ in heard if k == "shown" and rx.fullmatch(t)]
        texts = [t for k, t, _ in heard if k == "text" and rx.fullmatch(t)]
        if shown and texts:
            return shown[-1]
    shown = [t for k, t, _ in heard if k == "shown"]
    finding(f"not announced: {pattern!r} (announced so far: {shown})")
    return None


def heard_count(pattern):
    rx = re.compile(pattern)
    return len([t for k, t, _ in heard if k == "shown" and rx.fullmatch(t)])


def objects(obj, out, depth=0):
    if depth > 30:
        return out
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            out.append(child)
            objects(child, out, depth + 1)
    return out


def named(frame, name, role=None):
    for o in objects(frame, []):
        if o.name == name and (role is None or o.getRoleName() == role):
            return o
    return None


def free_tcp_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def check_main_window(env, pyatspi, app):
    main = window_named(app, "ZAM Series 2")
    series = named(main, "Current Series", "text")
    if series is None:
        finding("main window: no text named 'Current Series'")
    else:
        state = series.getState()
        if not state.contains(pyatspi.STATE_FOCUSABLE):
            finding("'Current Series' cannot take the focus")
        if not state.contains(pyatspi.STATE_READ_ONLY):
            finding("'Current Series' can be typed in")
        if not state.contains(pyatspi.STATE_ENABLED):
            finding("'Current Series' is disabled")

    commands = [
        ("alt+g", "Get Settings From ZAM", r"Settings read from module 2e"),
        ("alt+s", "Send Settings To ZAM", r"Settings sent"),
        ("alt+e", "Get Series & Revision", r"Series and revision read: 2e"),
    ]
    for key, button, said in commands:
        before = len(heard)
        keys(env, "ZAM Series 2", [key])
        if wait_heard(said) is None:
            continue
        pump(0.3)
        if heard_count(said) != 1 or len([h for h in heard[before:] if h[0] == "shown"]) != 1:
            finding(f"{button}: announced {[t for k, t, _ in heard[before:] if k == 'shown']},"
                    f" expected {said!r} once")
        # The command leaves the focus on its button; the announcement must not take it.
        if not focused or focused[-1] != ("push button", button):
            finding(f"{button}: the focus is on {focused[-1] if focused else None},"
                    " not on the button")

    # Tab reaches the box, and a reader then reads its text.
    keys(env, "ZAM Series 2", ["alt+e"])  # the focus on Get Series & Revision, the box next
    pump(1)
    keys(env, "ZAM Series 2", ["Tab"])
    pump(0.5)
    if not focused or focused[-1] != ("text", "Current Series"):
        finding(f"Tab from Get Series & Revision reached {focused[-1] if focused else None},"
                " not 'Current Series'")
    elif series is not None and series.queryText().getText(0, -1) != "2e":
        finding(f"'Current Series' reads {series.queryText().getText(0, -1)!r}, expected '2e'")
    keys(env, "ZAM Series 2", ["shift+Tab"])


def check_server_test(env, app):
    keys(env, "ZAM Series 2", ["alt+f", "r"])
    frame = wait_for(lambda: window_named(app, "History Server"), 10)
    if frame is None:
        finding("History Server did not open")
        return
    port = free_tcp_port()  # nothing listens there: the connection is refused
    address = f"postgresql://tech@127.0.0.1:{port}/zamcfg?sslmode=disable"
    keys(env, "History Server", ["alt+s", "ctrl+a"])
    subprocess.run(["xdotool", "type", "--delay", "5", address], env=env, timeout=30)
    keys(env, "History Server", ["alt+l", "alt+t"])
    said = wait_heard(r".*[Rr]efused.*", 30)
    answer = named(frame, "Connection test", "label")
    if said is not None and answer is not None and answer.description != said:
        finding(f"the test announced {said!r}, the dialog shows {answer.description!r}")
    if focused and focused[-1][0] == "notification":
        finding("the test's announcement took the focus")
    keys(env, "History Server", ["Escape"])
    wait_for(lambda: window_named(app, "History Server") is None, 5)


def check_batch(env, pyatspi, app, good, bad):
    keys(env, "ZAM Series 2", ["alt+f", "t"])
    frame = wait_for(lambda: window_named(app, "Batch Programming"), 10)
    if frame is None:
        finding("Batch Programming did not open")
        return
    # Tick the two ports with the keyboard: Home, then Down to the port's place in the list.
    ports = named(frame, "Ports", "list")
    if ports is None:
        finding("batch: no list named 'Ports'")
        return
    items = [ports.getChildAtIndex(i) for i in range(ports.childCount)]
    items = [i for i in items if i is not None and i.getRoleName() == "list item"]
    places = [i.name for i in items]
    for port in (good, bad):
        if port not in places:
            finding(f"batch: {port} is not in the port list {places}")
            return
        item = items[places.index(port)]
        keys(env, "Batch Programming", ["alt+p", "Home"] + ["Down"] * places.index(port))
        if not wait_for(lambda: item.getState().contains(pyatspi.STATE_FOCUSED), 5):
            finding(f"batch: the port list never reached {port} (focus went to {focused[-3:]})")
            return
        keys(env, "Batch Programming", ["space"])
        if not wait_for(lambda: item.getState().contains(pyatspi.STATE_CHECKED), 5):
            finding(f"batch: {port} is not ticked after Space")
            return
    keys(env, "Batch Programming", ["alt+l", "alt+s"])

    for port in (good, bad):
        wait_heard(re.escape(port) + r": module 2e found")
    labelled = []
    for _ in range(2):
        rx = "(" + re.escape(good) + "|" + re.escape(bad) + r"): scan the module's label"
        if wait_heard(rx) is None:
            return
        # The scanner types where the focus is: the field of the port that waits.
        field = wait_for(lambda: focused and focused[-1][0] == "text"
                         and focused[-1][1].startswith("Label for ")
                         and focused[-1][1][len("Label for "):] not in labelled
                         and focused[-1], 10)
        if not field:
            finding(f"batch: no label field took the focus (focus {focused[-1:]})")
            return
        port = field[1][len("Label for "):]
        if port not in (good, bad):
            finding(f"batch: the label field is named {field[1]!r}")
            return
        labelled.append(port)
        subprocess.run(["xdotool", "type", "--delay", "20", "L-" + port.rsplit("/", 1)[-1]],
                       env=env, timeout=30)
        # From the last label on: a module that needs few writes may end within a second.
        since = len(focused)
        keys(env, "Batch Programming", ["Return"])
        pump(0.5)

    wait_heard(re.escape(good) + r": done: remove the module", 30)
    wait_heard(re.escape(bad) + r": failed: verify mismatch at 005; remove the module", 30)
    pump(1)
    # The field of the port labelled last kept the focus until its module ended: then the focus
    # goes to that row's state (the cell, then the table that holds it), never on to the empty
    # label cell.
    last = labelled[-1] if labelled else None
    ends = {good: "done: remove the module",
            bad: "failed: verify mismatch at 005; remove the module"}
    moved = focused[since:]
    cells = [f for f in moved if f[0] == "table cell"]
    if last and (cells != [("table cell", ends[last])]
                 or moved[-1] not in (("table cell", ends[last]), ("table", "Jobs"))):
        finding(f"batch: when {last}'s module ended the focus went to {moved},"
                f" not to its state {ends[last]!r}")
    # The table offers its cells, not the widgets in them: the cells say what those show.
    jobs = named(frame, "Jobs", "table")
    cells = [] if jobs is None else [jobs.getChildAtIndex(i) for i in range(jobs.childCount)]
    cells = [c.name for c in cells if c is not None and c.getRoleName() == "table cell"]
    for port in (good, bad):
        for wanted in (f"Progress on {port}", f"Label for {port}"):
            if wanted not in cells:
                finding(f"batch: no cell named {wanted!r} (cells {cells})")
    keys(env, "Batch Programming", ["alt+t"])  # Stop
    pump(2)


def main():
    zamcfg, sim = sys.argv[1], sys.argv[2]
    launcher = sys.argv[3] if len(sys.argv) > 3 else "/usr/libexec/at-spi-bus-launcher"
    work = tempfile.mkdtemp(prefix="zam-speak-")
    procs = []
    become_subreaper()
    try:
        run = os.path.join(work, "run")
        os.mkdir(run, 0o700)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORMTHEME", None)
        # The second module keeps its byte at 005, which is not what the window sends there.
        memory = os.path.join(work, "memory.txt")
        with open(memory, "w") as f:
            f.writelines(f"{a:03d} {201 if a == 5 else 0}\n" for a in range(100))
        sims = []
        for extra in ([], ["--stuck", "005", "--memory", memory]):
            p = start([sim, "--no-delay", *extra], env, stdout=subprocess.PIPE, text=True)
            procs.append(p)
            sims.append(p.stdout.readline().strip())
        good, bad = sims
        env.update({
            "HOME": work, "XDG_RUNTIME_DIR": run,
            "XDG_CONFIG_HOME": os.path.join(work, "config"),
            "XDG_DATA_HOME": os.path.join(work, "data"),
            "XDG_CACHE_HOME": os.path.join(work, "cache"),
            "ZAMCFG_HISTORY": os.path.join(work, "history.sqlite"),
            "ZAMCFG_EXTRA_PORTS": good + ":" + bad,
            "GSETTINGS_BACKEND": "memory", "NO_AT_BRIDGE": "0",
            "LANG": "C.UTF-8", "LANGUAGE": "en", "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        pyatspi, app = start_on_bus(work, env, launcher, zamcfg, procs, before=listen)
        if app is None:
            return 1
        pump(1)
        # The window's port: the first module's, chosen with the keyboard from the top of the list.
        combo = [o for o in objects(window_named(app, "ZAM Series 2"), [])
                 if o.getRoleName() == "combo box" and "COM Port" in label_names(o)]
        if combo:
            keys(env, "ZAM Series 2", ["alt+o", "Home"])
            for _ in range(8):
                if wait_for(lambda: combo[0].name == good, 1):
                    break
                keys(env, "ZAM Series 2", ["Down"])
        if not combo or combo[0].name != good:
            finding(f"the window's port is {combo[0].name if combo else None}, expected {good}")
        else:
            check_main_window(env, pyatspi, app)
            check_server_test(env, app)
            check_batch(env, pyatspi, app, good, bad)

        print("announced: " + "; ".join(t for k, t, _ in heard if k == "shown"))
        print("focus at the end: " + str(focused[-1] if focused else None))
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
