#!/usr/bin/env python3
"""tst_comport.exe under Wine: each of its functions against zam-sim started as that function
needs it, through a Wine COM port.

    comport-wine.py TST_COMPORT.EXE ZAM-SIM [FUNCTION...]

ZAM-SIM is a Linux build's tools/zam-sim. The prefix is made in a temporary folder.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winecom  # noqa: E402

# Each function and the module it talks to; the ports it is given (COM12 and COM256 are beyond
# COM9, which only the \\.\ device path opens).
CASES = [
    ("transfers", ["--no-delay"], "COM12"),
    ("transfers", ["--no-delay"], "COM256"),
    ("waitingInputCounted", ["--no-delay"], "COM12"),
    ("secondReplyCounted", ["--no-delay"], "COM12"),
    # At the line's pace, so the byte too many comes after the reply it follows.
    ("extraByteDiscarded", ["--fault", "extra@read:007"], "COM12"),
    ("doubledReplyAtLinePace", ["--fault", "double@read:010"], "COM12"),
    ("getAtLinePace", [], "COM12"),
    ("silentModuleTimesOut", ["--silent"], "COM12"),
    ("readIntervalTimeout", ["--no-delay", "--fault", "short@read:005"], "COM12"),
    ("writeTimeoutWhenTheLineStalls", ["--deaf"], "COM12"),
    ("openFailures", ["--no-delay"], "COM12"),
]


# The functions whose outcome depends on the module keeping the line's pace.
PACED = {"extraByteDiscarded", "doubledReplyAtLinePace"}


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, zam_sim = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    selected = sys.argv[3:]
    wine = winecom.WinePrefix()
    # A port the system refuses as Windows refuses one another program holds (access denied:
    # a folder), and one it fails to open otherwise (a locked terminal).
    held = os.path.join(wine.folder, "held")
    os.mkdir(held)
    wine.link("COM13", held)
    locked = winecom.LockedTerminal()
    wine.link("COM14", locked.path)

    def attempt(function, arguments, port):
        """One run of the function against a module of its own; whether the module kept the
        line's pace throughout, and the failure, if any."""
        sim = winecom.Sim(zam_sim, wine.folder, arguments)
        try:
            wine.link(port, sim.path)
            results, results_win = wine.path("results.txt")
            if os.path.exists(results):
                os.remove(results)
            status, out, err = wine.run(
                program, [function, "-o", results_win + ",txt"], timeout=90,
                env={"ZAM_TEST_COMPORT": port,
                     "ZAM_TEST_SIMLOG": winecom.windows_path(sim.log),
                     "ZAM_TEST_HELDPORT": "COM13", "ZAM_TEST_FAILINGPORT": "COM14"})
            with open(results, encoding="utf-8", errors="replace") as f:
                report = f.read()
            print(report, end="")
            failure = None
            if status != 0:
                failure = "%s on %s: exit status %d\n%s" % (function, port, status, err)
            elif "PASS   : TestComPort::%s()" % function not in report:
                failure = report
            stalls = [line for line in sim.frames() if line.startswith("# stalled")]
            return stalls, failure
        finally:
            sim.stop()
            wine.unlink(port)

    def case(function, arguments, port):
        def run():
            # A case that times the line proves nothing where the module itself fell behind it
            # (a busy machine kept zam-sim waiting mid-reply, which no UART does): such a run is
            # made again, a few times at most. Any other failure counts at once.
            for tries in range(1, 4):
                stalls, failure = attempt(function, arguments, port)
                if failure is None:
                    return
                if not (function in PACED and stalls) or tries == 3:
                    raise AssertionError(failure + "".join("\n" + s for s in stalls))
                print("AGAIN  : %s: the module fell behind the line (%s)" % (function, stalls[0]))
        return run

    cases = [("%s %s" % (function, port), case(function, arguments, port))
             for function, arguments, port in CASES
             if not selected or function in selected]
    try:
        return winecom.run_cases(cases, [])
    finally:
        locked.close()
        wine.close()


if __name__ == "__main__":
    sys.exit(main())
