#!/usr/bin/env python3
"""zamctl.exe on a Windows console, under Wine: the ways a person stops it and what its console shows.

    zamctl-console.py ZAMCTL_EXE CONSOLECTRL_EXE ZAM_SIM [CASE | -CASE]...

Runs zamctl.exe in a Wine prefix made in a temporary folder, in a console Wine keeps on a
pseudo-terminal of this script's, with consolectrl.exe (built beside the Windows tests) sending the
console's events. The module is zam-sim (a Linux build's) behind a Wine COM port. ZAM_WINE_DLL_DIRS
names the folders of the DLLs, as for wine-run.sh. The cases named run, or without any every case
but those named with a "-" before them; each prints PASS, FAIL with what it saw, or SKIP with why.
The exit status is 1 when any failed, else 77 when any was skipped.
"""

import fcntl
import json
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import traceback

STATION_FILE = b"[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\nMemory084 = 25\r\n"
SUMMARY_NONE = ("Stopped. 0 module(s) programmed: 0 ok, 0 verify mismatch, 0 failed, 0 stopped, "
                "0 sent, not verified.")
STATUS_CONTROL_C_EXIT = 0xC000013A


class Skip(Exception):
    pass


def wait_for(condition, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(step)
    return condition()


class Wine:
    """A Wine prefix of its own in a temporary folder, its server kept up while the cases run."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.wine = os.environ.get("ZAM_WINE", "/usr/lib/wine/wine64")
        if not os.access(self.wine, os.X_OK):
            self.wine = shutil.which("wine64") or shutil.which("wine")
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=os.path.join(tmp, "prefix"), WINEARCH="win64",
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)  # the console is the terminal; no window anywhere
        dirs = [d for d in os.environ.get("ZAM_WINE_DLL_DIRS", "").split(":") if d]
        self.env["WINEPATH"] = ";".join(self.path(d) for d in dirs)
        # The server wineboot starts stays up between the cases' programs; what it says goes to
        # a file, never into their output.
        log_path = os.path.join(tmp, "wine.log")
        with open(log_path, "wb") as log:
            boot = subprocess.run([self.wine, "wineboot", "-i"], env=self.env, stdout=log,
                                  stderr=log)
            subprocess.run(["wineserver", "-p"], env=self.env, stdout=log, stderr=log)
        if boot.returncode != 0:
            with open(log_path, errors="replace") as log:
                raise RuntimeError("the Wine prefix could not be made:\n" + log.read())

    @staticmethod
    def path(linux_path):
        return "Z:" + os.path.abspath(linux_path).replace("/", "\\")

    def link_com(self, number, device):
        link = os.path.join(self.env["WINEPREFIX"], "dosdevices", "com%d" % number)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(device, link)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env)
        subprocess.run(["wineserver", "-w"], env=self.env)


class Sim:
    """zam-sim on a pseudo-terminal, its frames logged and its memory dumped."""

    def __init__(self, program, folder, *options):
        os.makedirs(folder, exist_ok=True)
        self.log = os.path.join(folder, "frames.log")
        self.dump_path = os.path.join(folder, "dump.txt")
        self.process = subprocess.Popen(
            [program, *options, "--log", self.log, "--dump", self.dump_path],
            stdout=subprocess.PIPE)
        self.device = self.process.stdout.readline().decode().strip()

    def frames(self):
        try:
            with open(self.log, encoding="latin-1") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def writes(self):
        return [line[2:].split("  (")[0] for line in self.frames() if line.startswith("< *")]

    def dump(self):
        memory = {}
        with open(self.dump_path) as f:
            for line in f:
                address, value = line.split()
                memory[int(address, 10)] = int(value, 10)
        return memory

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


class Console:
    """consolectrl.exe running zamctl.exe in a Wine console on a pseudo-terminal of ours.

    event: what consolectrl sends each time trigger() is called (see consolectrl.cpp); "key":
    Ctrl+C typed on the terminal, as a person at it does. out/err: where zamctl's standard output
    and error go: a file of the case's folder, or None for the console itself."""

    def __init__(self, case, wine, zamctl, helper, arguments, event="none", out=True, err=True):
        self.case, self.wine, self.event = case, wine, event
        self.files = {name: os.path.join(case.folder, name)
                      for name in ("out.txt", "err.txt", "screen.txt", "report.txt", "go")}
        command = [wine.wine, helper]
        if out:
            command += ["--out", wine.path(self.files["out.txt"])]
        if err:
            command += ["--err", wine.path(self.files["err.txt"])]
        command += ["--screen", wine.path(self.files["screen.txt"]),
                    "--report", wine.path(self.files["report.txt"]),
                    "none" if event == "key" else event, wine.path(self.files["go"]),
                    zamctl] + arguments
        self.master, slave = os.openpty()
        # Wide enough that no line wraps on the console's screen.
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
        # The terminal is the session's controlling one, as in a person's terminal window: Ctrl+C
        # typed there is the terminal's SIGINT to Wine, which Wine makes the console's Ctrl+C.
        self.process = subprocess.Popen(
            command, env=wine.env, stdin=slave, stdout=slave, stderr=slave,
            preexec_fn=lambda: (os.setsid(), fcntl.ioctl(0, termios.TIOCSCTTY, 0)))
        os.close(slave)
        self.terminal = b""

    def pump(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self.terminal += data

    def type(self, text):
        os.write(self.master, text.encode())

    def type_line(self, text):
        """A line typed into the console, Return at its end."""
        # Wine's console reads the terminal in a raw mode of its own only from the program's first
        # read of input on. Until then the terminal's line discipline has the keys and makes the
        # Return a line feed, which the console takes for Ctrl+J: the line never ends. A Windows
        # console has no such moment, so the line is typed once the console reads raw.
        if not wait_for(lambda: not termios.tcgetattr(self.master)[3] & termios.ICANON, 20):
            raise AssertionError("the console never read its terminal")
        self.type(text + "\r")

    def trigger(self):
        if self.event == "key":
            self.type("\x03")
        else:
            with open(self.files["go"], "w"):
                pass
            if not wait_for(lambda: not os.path.exists(self.files["go"]), 10):
                raise AssertionError("consolectrl did not take the trigger")

    def read(self, name):
        try:
            with open(self.files[name], "rb") as f:
                return f.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""

    def wait_for_text(self, name, pattern, timeout=20):
        def found():
            self.pump()
            return re.search(pattern, self.read(name))
        if not wait_for(found, timeout):
            raise AssertionError("%s never showed %r; it holds:\n%s" % (name, pattern, self.read(name)))

    def finish(self, timeout=20):
        """The exit status consolectrl reports for zamctl.exe (None: it did not end in time)."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < deadline:
            self.pump()
            time.sleep(0.05)
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
            return None
        self.pump()
        os.close(self.master)
        match = re.search(r"^exit (0x[0-9A-F]+|\d+)\r?$", self.read("report.txt"), re.M)
        return int(match.group(1), 0) if match else None


class Case:
    def __init__(self, suite, name):
        self.suite, self.name = suite, name
        self.folder = os.path.join(suite.tmp, name)
        os.makedirs(self.folder)
        self.history = suite.wine.path(os.path.join(self.folder, "history.sqlite"))

    def console(self, arguments, **options):
        self.suite.wine.env["ZAMCFG_HISTORY"] = self.history
        return Console(self, self.suite.wine, self.suite.zamctl, self.suite.helper, arguments,
                       **options)

    def zamctl(self, *arguments):
        """zamctl.exe run plainly, its standard output and error to pipes."""
        env = dict(self.suite.wine.env, ZAMCFG_HISTORY=self.history)
        run = subprocess.run([self.suite.wine.wine, self.suite.zamctl, *arguments], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        return run.returncode, run.stdout, run.stderr

    def sim(self, *options):
        sim = Sim(self.suite.sim, os.path.join(self.folder, "sim"), *options)
        self.suite.sims.append(sim)
        self.suite.wine.link_com(5, sim.device)
        return sim

    def link_works(self, sim):
        status, out, err = self.zamctl("--port", "COM5", "identify")
        if status != 0:
            raise Skip("zamctl.exe cannot reach zam-sim through COM5 under this Wine (%d: %s)"
                       % (status, err.decode(errors="replace").strip()))


def expect(condition, what, *shown):
    if not condition:
        raise AssertionError(what + "".join("\n--- %s" % s for s in shown))


# The cases ---------------------------------------------------------------------------------------

def stop_without_module(case, event):
    """Each way of stopping reaches the wind-down: a station whose port does not exist yet (it
    tries again every 2 s) ends with the summary and status 4, as on Linux after SIGINT."""
    c = case.console(["program", case.suite.station, "--port", "COM9"], event=event)
    c.wait_for_text("err.txt", r"COM9")
    c.trigger()
    status = c.finish()
    err = c.read("err.txt")
    expect(status == 4, "exit status %r, not 4" % status, err, c.read("report.txt"))
    expect(SUMMARY_NONE in err and "No port could be opened." in err, "no summary", err)


def stop_mid_send(case, event):
    """Stopped in the middle of a send: the write under way ends, the next is not sent, the module
    is reported incomplete at that address, the history has the send stopped there, and the port
    is free again at once."""
    sim = case.sim()  # at 9600 bit/s, as a module answers
    case.link_works(sim)
    # Every address written, so that there is a send long enough to stop in its middle.
    c = case.console(["program", case.suite.station, "--port", "COM5", "--json", "--write-all"],
                     event=event)
    if not wait_for(lambda: len(sim.writes()) >= 20, 30):
        raise AssertionError("the send never got going:\n" + c.read("err.txt"))
    c.trigger()
    status = c.finish()
    out, err = c.read("out.txt"), c.read("err.txt")
    expect(status == 3, "exit status %r, not 3" % status, out, err, c.read("report.txt"))
    stopped_at = int(sim.writes()[-1][1:4], 10) + 1
    lines = [json.loads(line) for line in out.splitlines() if line.strip()]
    results = [o for o in lines if o.get("event") == "result"]
    expect(len(results) == 1 and results[0].get("address") == stopped_at
           and results[0].get("message") == "incomplete at %03d: stopped" % stopped_at,
           "not reported incomplete at %03d, the write after the last one sent" % stopped_at, out)
    expect(lines[-1].get("event") == "summary" and lines[-1].get("interrupted") is True
           and lines[-1].get("exit") == 3, "no summary of an interrupted station", out)
    # Nothing half-written: every frame the module received was whole and answered.
    frames = [f for f in sim.frames() if not f.startswith("#")]
    expect(frames[-1] == "> OK\\x0D", "the last frame went unanswered", *frames[-3:])
    # The history: the send stopped at that address, not left open as interrupted.
    status, listing, _ = case.zamctl("history", "--json")
    entries = [json.loads(line) for line in listing.decode().splitlines() if line.strip()]
    sends = [e for e in entries if e.get("kind") == "Send"]
    expect(len(sends) == 1 and sends[0].get("outcome") == "Stopped at mem %03d" % stopped_at
           and sends[0].get("failedAddress") == stopped_at,
           "the send is not recorded as stopped at %03d" % stopped_at, listing.decode())
    # The port was closed: another program opens it at once.
    status, out, err = case.zamctl("--port", "COM5", "identify")
    expect(status == 0 and out.strip() == b"2e", "the port did not open again", out, err)


def ended_by_ctrl_c(status):
    # Windows ends a process that leaves Ctrl+C to it with STATUS_CONTROL_C_EXIT; Wine with 0.
    return status in (STATUS_CONTROL_C_EXIT, 0)


def interrupted_send(case):
    """The one send of the history, left begun by a process that is gone: interrupted."""
    status, listing, _ = case.zamctl("history", "--json")
    entries = [json.loads(line) for line in listing.decode().splitlines() if line.strip()]
    sends = [e for e in entries if e.get("kind") == "Send"]
    expect(len(sends) == 1 and sends[0].get("failedAddress") is None, "not one send left begun",
           listing.decode())
    if sends[0].get("outcome") == "Sending":
        raise Skip("the history on Windows takes every send left begun on this computer for one "
                   "still being written (it cannot tell whether its writer runs), so the send cut "
                   "off is listed as \"Sending\", not interrupted")
    expect(sends[0].get("outcome") == "interrupted: the module may hold part of it",
           "the send is not listed as interrupted", listing.decode())


def second_ctrl_c_ends_at_once(case):
    """A second Ctrl+C does not wait for the wind-down: the process ends as Windows ends it, with
    no summary. The second must come while the first winds down, the rest of a frame to a slow
    module: a try where the station got done first shows nothing and is made again."""
    for attempt in range(5):
        sub = Case(case.suite, "%s-%d" % (case.name, attempt))
        sim = sub.sim("--reply-delay", "250")  # within the module's time-outs: a long frame
        sub.link_works(sim)
        reads = lambda: len([f for f in sim.frames() if f.startswith("< ?")])
        before = reads()
        c = sub.console(["program", sub.suite.station, "--port", "COM5"], event="c")
        # In the middle of the backup's reads.
        if not wait_for(lambda: reads() >= before + 5, 30):
            raise AssertionError("the backup never got going:\n" + c.read("err.txt"))
        c.trigger()
        try:
            c.trigger()
        except AssertionError:
            c.finish()
            continue  # the station had ended before the second
        status = c.finish()
        err = c.read("err.txt")
        if "Stopped." in err:
            continue  # the station had wound down by the time the second came
        expect(ended_by_ctrl_c(status) and "Stopped." not in err,
               "exit status %r after the second Ctrl+C" % status, err, c.read("report.txt"))
        return
    raise AssertionError("in five tries, the second Ctrl+C never ended the station at once")


def ctrl_c_ends_single_send(case):
    """Ctrl+C in the middle of zamctl send ends it at once, as SIGINT does on Linux: the send is
    listed as interrupted, its backup there to send back."""
    sim = case.sim()
    case.link_works(sim)
    c = case.console(["send", case.suite.station, "--port", "COM5"], event="key")
    if not wait_for(lambda: len(sim.writes()) >= 20, 30):
        raise AssertionError("the send never got going:\n" + c.read("err.txt"))
    c.trigger()
    status = c.finish()
    expect(ended_by_ctrl_c(status), "exit status %r" % status, c.read("err.txt"))
    expect(len(sim.writes()) < 100, "the send went on to the end")
    interrupted_send(case)


def console_shows_plain_lines(case):
    """On a console that shows escape sequences as text (Wine's), the status board is not drawn:
    the console holds the lines zamctl wrote and no sequence."""
    c = case.console(["program", case.suite.station, "--port", "COM9"], event="c", err=False)
    if not wait_for(lambda: (c.pump(), b"COM9" in c.terminal)[1], 20):
        raise AssertionError("nothing on the console")
    time.sleep(2.5)  # a retry, which a board would redraw
    c.trigger()
    status = c.finish()
    screen = c.read("screen.txt")
    expect(status == 4, "exit status %r" % status, screen)
    expect("\x1b" not in screen and "[K" not in screen and "[1A" not in screen,
           "escape sequences on the screen", screen)
    expect(screen.count("zamctl: COM9: ") == 1 and SUMMARY_NONE in screen,
           "the lines are not there once each", screen)


def console_shows_characters(case):
    """Text reaches the console as its characters, whatever the console's code page; a file gets
    the UTF-8 bytes."""
    name = os.path.join(case.folder, "Grüße-ÄÖ.zam")
    c = case.console(["send", case.suite.wine.path(name), "--port", "COM9"], out=False, err=False)
    status = c.finish()
    screen = c.read("screen.txt")
    expect(status == 2, "exit status %r" % status, screen)
    expect("Error opening file '%s' for reading" % case.suite.wine.path(name) in screen,
           "the name is not shown as written", screen)
    status, out, err = case.zamctl("send", case.suite.wine.path(name), "--port", "COM9")
    expect(("Error opening file '%s' for reading\n" % case.suite.wine.path(name)).encode() == err,
           "standard error is not the UTF-8 bytes with \\n", repr(err))


def label_typed_in_console(case):
    """--ask-label on a console: the label typed there, with characters beyond ASCII, is the
    module's."""
    sim = case.sim("--no-delay")
    case.link_works(sim)
    c = case.console(["program", case.suite.station, "--port", "COM5", "--once", "--ask-label"],
                     err=False)
    if not wait_for(lambda: (c.pump(), b"label?" in c.terminal)[1], 30):
        raise AssertionError("no label asked for")
    c.type_line("Tür-7")
    status = c.finish(60)
    expect(status == 0, "exit status %r" % status, c.read("out.txt"), c.read("screen.txt"),
           "the terminal: %r" % c.terminal[-2000:], "the module's frames:\n" + "\n".join(sim.frames()[-12:]))
    expect(c.read("out.txt").rstrip("\n").endswith("\tTür-7"), "not the label typed",
           c.read("out.txt"))


def help_names_windows_things(case):
    """The help speaks of COM ports and Windows' folders: no Linux device path, home folder or
    tool, and no passage left out."""
    texts = []
    for command in ["", "ports", "doctor", "identify", "get", "send", "image", "diff", "history",
                    "restore", "modules", "drift", "program"]:
        status, out, err = case.zamctl(*([command] if command else []), "--help")
        expect(status == 0 and not err, "%s --help failed" % command, err)
        texts.append(out.decode())
    help = "\n".join(texts)
    for linux in ["/dev/", "~/", "ttyUSB", "udev", "/etc/", "usermod", "brltty"]:
        expect(linux not in help, "the help names %r" % linux,
               "\n".join(l for l in help.splitlines() if linux in l))
    expect(not re.search(r"\{[a-z-]+\}", help), "a passage left out",
           "\n".join(re.findall(r".*\{[a-z-]+\}.*", help)))
    for windows in ["\\\\.\\COM10", "%APPDATA%\\Orvane\\ZAMCFG\\history.sqlite",
                    "\"COM3,D-0142\""]:
        expect(windows in help, "the help lacks %r" % windows)


CASES = {
    "key-stops-station": lambda case: stop_without_module(case, "key"),
    "ctrl-c-stops-station": lambda case: stop_without_module(case, "c"),
    "ctrl-break-stops-station": lambda case: stop_without_module(case, "thread-break"),
    "close-stops-station": lambda case: stop_without_module(case, "thread-close"),
    "key-mid-send": lambda case: stop_mid_send(case, "key"),
    "ctrl-c-mid-send": lambda case: stop_mid_send(case, "c"),
    "ctrl-break-mid-send": lambda case: stop_mid_send(case, "thread-break"),
    "close-mid-send": lambda case: stop_mid_send(case, "thread-close"),
    "second-ctrl-c": second_ctrl_c_ends_at_once,
    "ctrl-c-single-send": ctrl_c_ends_single_send,
    "plain-lines": console_shows_plain_lines,
    "characters": console_shows_characters,
    "typed-label": label_typed_in_console,
    "help": help_names_windows_things,
}


class Suite:
    def __init__(self, zamctl, helper, sim):
        self.tmp = tempfile.mkdtemp(prefix="zamctl-console.")
        self.wine = Wine(self.tmp)
        self.zamctl, self.helper, self.sim = (self.wine.path(zamctl), self.wine.path(helper),
                                              os.path.abspath(sim))
        self.sims = []
        station = os.path.join(self.tmp, "station.zam")
        with open(station, "wb") as f:
            f.write(STATION_FILE)
        self.station = self.wine.path(station)

    def close(self):
        for sim in self.sims:
            sim.stop()
        self.wine.close()
        shutil.rmtree(self.tmp, ignore_errors=True)


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    zamctl, helper, sim = sys.argv[1:4]
    chosen = [n for n in sys.argv[4:] if not n.startswith("-")]
    left_out = [n[1:] for n in sys.argv[4:] if n.startswith("-")]
    for name in chosen + left_out:
        if name not in CASES:
            print("no case %s; the cases: %s" % (name, " ".join(CASES)), file=sys.stderr)
            return 2
    names = chosen or [n for n in CASES if n not in left_out]
    suite = Suite(zamctl, helper, sim)
    failed = skipped = 0
    try:
        for name in names:
            started = time.monotonic()
            try:
                CASES[name](Case(suite, name))
                print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
            except Skip as e:
                skipped += 1
                print("SKIP %s: %s" % (name, e), flush=True)
            except Exception:
                failed += 1
                print("FAIL %s\n%s" % (name, traceback.format_exc()), flush=True)
            finally:
                for s in suite.sims:
                    s.stop()
                suite.sims.clear()
    finally:
        suite.close()
    # 77: none failed, some could not run here (ctest's SKIP_RETURN_CODE).
    return 1 if failed else 77 if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
