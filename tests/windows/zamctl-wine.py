#!/usr/bin/env python3
"""zamctl.exe under Wine against zam-sim through a Wine COM port: identify, get, send --verify,
program with a module pulled out and another plugged in, the port the registry remembers, and
the status 7 message for a COM port that does not exist and for one the system refuses.

    zamctl-wine.py ZAMCTL.EXE ZAM-SIM [CASE...]

ZAM-SIM is a Linux build's tools/zam-sim. The prefix is made in a temporary folder; COM12 leads
to the module's terminal (a number above 9, which only the \\\\.\\ device path opens).
"""

import os
import queue
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winecom  # noqa: E402

PORT = "COM12"
ADVICE = "\n\nPort may be in use by another program.\n\n"


def image_text(image):
    return "".join("%03d %d\n" % (a, v) for a, v in enumerate(image))


def default_image(zam_sim, wine):
    """The module's built-in memory, as zam-sim dumps it."""
    sim = winecom.Sim(zam_sim, wine.folder, ["--no-delay"], name="defaults")
    sim.stop()
    return sim.dump()


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    zamctl, zam_sim = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    wine = winecom.WinePrefix()
    sims = []

    def sim(*arguments, name="sim"):
        s = winecom.Sim(zam_sim, wine.folder, ["--no-delay", *arguments], name=name)
        sims.append(s)
        wine.link(PORT, s.path)
        return s

    def ctl(*arguments, **kwargs):
        return wine.run(zamctl, list(arguments), **kwargs)

    defaults = default_image(zam_sim, wine)
    distinct = [(a * 37 + 11) % 256 for a in range(100)]
    distinct[10] = 0x0D

    def identify():
        s = sim()
        status, out, err = ctl("--port", PORT, "identify")
        assert (status, out) == (0, "2e\n"), (status, out, err)
        # The port's name in any case, as people type it and the registry may keep it.
        status, out, err = ctl("--port", PORT.lower(), "identify")
        assert (status, out) == (0, "2e\n"), (status, out, err)
        assert s.requests() == ["?000", "R"] * 2, s.requests()
        s.stop()

    def trace_says_nothing_asked():
        sim()
        status, out, err = ctl("--port", PORT, "--trace", "identify")
        assert status == 0, (status, err)
        lines = [line.split(" ", 1)[1] for line in err.splitlines()]
        assert lines[0].startswith("# low latency: not asked (Windows has no such setting"), lines
        assert not any("refused" in line for line in lines), lines
        assert lines[1:] == ["> 3F 30 30 30", "< %02X 0D" % defaults[0], "> 52",
                             "< 73 32 65 0D"], lines

    def get():
        memory, _ = wine.path("memory.txt")
        with open(memory, "w") as f:
            f.write(image_text(distinct))
        sim("--memory", memory)
        out_file, out_win = wine.path("got.zam")
        status, out, err = ctl("--port", PORT, "get", "-o", out_win)
        assert status == 0, (status, err)
        # The file holds what the window's boxes would show: the one-byte boxes as they are, the
        # four bytes of 020 to 023 as one number, first byte most significant.
        with open(out_file, encoding="latin-1", newline="") as f:
            text = f.read()
        for address in (4, 5, 6, 24, 25, 26, 27):
            assert "\nMemory%03d = %d\n" % (address, distinct[address]) in text, (address, text)
        wide = int.from_bytes(bytes(distinct[20:24]), "big")
        assert "\nMemory020-023 = %d\n" % wide in text, text
        # Line feeds alone, on Windows as anywhere: the file is the module's format, not a text
        # file of the system's.
        assert "\r" not in text, text
        # And to standard output, the same file.
        status, out, err = ctl("--port", PORT, "get")
        assert status == 0, (status, err)
        assert out == text, out

    def send_verify():
        settings, settings_win = wine.path("send.zam")
        with open(settings, "w", newline="") as f:
            f.write("[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\n")
        s = sim()
        status, out, err = ctl("--port", PORT, "--no-backup", "send", settings_win, "--verify")
        assert status == 0, (status, out, err)
        s.stop()
        written = s.dump()
        expected = list(defaults)
        expected[0], expected[4] = 3, 77
        assert written == expected, [(a, written[a], expected[a]) for a in range(100)
                                     if written[a] != expected[a]]
        # A module that acknowledges a write but keeps its byte: the read back says so.
        stuck = sim("--stuck", "004")
        status, out, err = ctl("--port", PORT, "--no-backup", "send", settings_win, "--verify")
        assert status == 1, (status, out, err)
        assert "004" in err, err
        stuck.stop()

    def program_with_module_swap():
        settings, settings_win = wine.path("station.zam")
        with open(settings, "w", newline="") as f:
            f.write("[ZAM SETTINGS FILES]\r\nMemory000 = 3\r\nMemory004 = 77\r\n")
        log, log_win = wine.path("station.csv")
        s = sim("--absent")
        station = wine.start(zamctl, ["program", settings_win, "--port", PORT, "--log", log_win])
        results = queue.Queue()
        threading.Thread(target=lambda: [results.put(line.decode("utf-8", "replace").rstrip())
                                         for line in station.stdout], daemon=True).start()
        expected = list(defaults)
        expected[0], expected[4] = 3, 77
        lines = []
        try:
            for module in (1, 2):
                s.toggle()  # plugged in
                try:
                    lines.append(results.get(timeout=30))
                except queue.Empty:
                    raise AssertionError("no result for module %d" % module) from None
                s.toggle()  # pulled out: its memory is dumped
                assert s.dump() == expected, (module, s.dump())
                # Out long enough for the station to see it gone before the next comes.
                time.sleep(1.5)
        finally:
            station.kill()
            station.wait(10)
        for line in lines:
            fields = line.split("\t")
            # Only the two addresses a fresh module holds otherwise are written.
            assert fields[1:4] == [PORT, "2e", "ok, 2 of 100 written"], line
        with open(log, encoding="utf-8") as f:
            rows = f.read().splitlines()
        assert len(rows) == 3, rows  # a header and a line for each module

    def remembered_port():
        sim()
        key = "HKCU\\Software\\Orvane\\ZAMCFG"
        # Kept in another case than the system lists it: used as kept.
        status, _ = wine.reg(["add", key, "/v", "ComPort", "/t", "REG_SZ", "/d", PORT.lower(),
                              "/f"])
        assert status == 0
        status, out, err = ctl("identify")
        assert (status, out) == (0, "2e\n"), (status, out, err)
        status, out = wine.reg(["query", key, "/v", "ComPort"])
        assert "REG_SZ" in out and PORT.lower() in out, out
        # A value that is no string is no port: nothing is opened, and the user is told.
        wine.reg(["add", key, "/v", "ComPort", "/t", "REG_DWORD", "/d", "3", "/f"])
        status, out, err = ctl("identify")
        assert status == 2, (status, out, err)
        assert "No port given and none remembered" in err, err
        wine.reg(["delete", key, "/v", "ComPort", "/f"])
        status, out, err = ctl("identify")
        assert status == 2 and "none remembered" in err, (status, err)

    def missing_port():
        status, out, err = ctl("--port", "COM250", "identify")
        assert status == 4, (status, out, err)
        assert err == ("Unable to open COM250." + ADVICE + "There is no port COM250 on this "
                       "computer: the adapter may be unplugged, or Windows may have given it "
                       "another COM number.\n"), err
        status, out, err = ctl("--port", "COM250", "--json", "identify")
        assert '"code":"no-such-port"' in out, out

    def held_port():
        # Wine lets any number of programs open one COM port; a folder behind the name gets the
        # answer Windows' serial driver gives for a port another program holds: access denied.
        folder = os.path.join(wine.folder, "held")
        os.makedirs(folder, exist_ok=True)
        wine.link("COM13", folder)
        status, out, err = ctl("--port", "COM13", "identify")
        assert status == 4, (status, out, err)
        assert err == ("Unable to open COM13." + ADVICE + "The port COM13 is busy: another "
                       "program is using it. Close that program, then try again.\n"), err
        status, out, err = ctl("--port", "COM13", "--json", "identify")
        assert '"code":"port-busy"' in out, out

    def failing_port():
        locked = winecom.LockedTerminal()
        try:
            wine.link("COM14", locked.path)
            status, out, err = ctl("--port", "COM14", "identify")
        finally:
            locked.close()
        assert status == 4, (status, out, err)
        head = "Unable to open COM14." + ADVICE + "COM14: "
        assert err.startswith(head) and len(err) > len(head) + 5, err

    def ports_as_the_system_lists_them():
        # Registered as Wine registers the machine's own serial ports, so that they are listed
        # among the system's, beside those of ZAMCFG_EXTRA_PORTS (';'-separated on Windows).
        first, second = sim(name="com10"), sim(name="com2")
        wine.register_port("COM10", first.path)
        wine.register_port("COM2", second.path)
        status, out, err = ctl("ports", env={"ZAMCFG_EXTRA_PORTS": "com30;\\\\.\\CNCA7"})
        assert status == 0, (status, err)
        names = out.splitlines()
        ours = [n for n in names if n in ("COM10", "COM2", "com30", "CNCA7")]
        # COM10 before COM2, and a name's case does not move it.
        assert ours == ["CNCA7", "COM10", "COM2", "com30"], names
        assert names == sorted(names, key=str.lower), names
        # A listed port opens under its name in any case.
        status, out, err = ctl("--port", "com10", "identify")
        assert (status, out) == (0, "2e\n"), (status, out, err)
        assert first.requests() == ["?000", "R"], first.requests()
        assert second.requests() == [], second.requests()

    cases = [
        ("identify", identify),
        ("trace_says_nothing_asked", trace_says_nothing_asked),
        ("get", get),
        ("send_verify", send_verify),
        ("program_with_module_swap", program_with_module_swap),
        ("remembered_port", remembered_port),
        ("ports_as_the_system_lists_them", ports_as_the_system_lists_them),
        ("missing_port", missing_port),
        ("held_port", held_port),
        ("failing_port", failing_port),
    ]
    try:
        return winecom.run_cases(cases, sys.argv[3:])
    finally:
        for s in sims:
            s.stop()
        wine.close()


if __name__ == "__main__":
    sys.exit(main())
