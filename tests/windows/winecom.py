"""A Wine prefix in a temporary folder with COM ports that lead to zam-sim, for the drivers that
run Windows programs against the virtual module (zamctl-wine.py, comport-wine.py).

The prefix is made once for a driver and its wineserver kept running while the driver runs, so
that each program starts in a fraction of a second; everything is removed at the end. The DLL
folders come from ZAM_WINE_DLL_DIRS (':'-separated) and Qt's plugins from ZAM_WINE_QT_PLUGINS, as
ctest gives them to every Windows test; run by hand, they are taken from the toolchain.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def windows_path(path):
    """A Linux path as Wine's Z: drive names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def toolchain_folders():
    """The DLL folders and the plugin folder, from ctest's environment or the toolchain."""
    dlls = os.environ.get("ZAM_WINE_DLL_DIRS", "")
    plugins = os.environ.get("ZAM_WINE_QT_PLUGINS", "")
    if dlls:
        return [d for d in dlls.split(":") if d], plugins
    found = {}
    text = subprocess.run([os.path.join(SOURCE, "scripts", "windows", "toolchain")],
                          capture_output=True, text=True, check=True).stdout
    for line in text.splitlines():
        name, _, value = line.partition("=")
        found[name] = value.strip("'")
    runtime = []
    for dll in ("libstdc++-6.dll", "libwinpthread-1.dll"):
        path = subprocess.run(["x86_64-w64-mingw32-g++-posix", "-print-file-name=" + dll],
                              capture_output=True, text=True).stdout.strip()
        runtime.append(os.path.dirname(path))
    qt = found["ZAM_WIN_QT"]
    return [qt + "/bin", found["ZAM_WIN_SQLITE"] + "/bin"] + runtime, qt + "/plugins"


class Sim:
    """zam-sim on a pseudo-terminal of its own, with a frame log and a memory dump."""

    def __init__(self, zam_sim, folder, arguments=(), name="sim"):
        self.log = os.path.join(folder, name + ".log")
        self.dump_path = os.path.join(folder, name + ".dump")
        for path in (self.log, self.dump_path):
            if os.path.exists(path):
                os.remove(path)
        self.process = subprocess.Popen(
            [zam_sim, *arguments, "--log", self.log, "--dump", self.dump_path],
            stdout=subprocess.PIPE, text=True)
        self.path = self.process.stdout.readline().strip()
        if not self.path.startswith("/dev/"):
            raise RuntimeError("zam-sim gave no terminal")

    def frames(self):
        try:
            with open(self.log, encoding="latin-1") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def requests(self):
        return [line[2:].split("  (")[0] for line in self.frames() if line.startswith("< ")]

    def toggle(self):
        """Pulls the module out or plugs a new one in, and waits until it has."""
        before = sum(1 for line in self.frames() if line.startswith("# module"))
        self.process.send_signal(signal.SIGUSR1)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if sum(1 for line in self.frames() if line.startswith("# module")) > before:
                return
            time.sleep(0.02)
        raise AssertionError("zam-sim did not plug or pull its module")

    def dump(self):
        """The memory as last dumped (at exit or by the last module pulled out)."""
        image = [0] * 100
        with open(self.dump_path) as f:
            for line in f:
                address, value = line.split()
                image[int(address, 10)] = int(value)
        return image

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


class LockedTerminal:
    """A pseudo-terminal whose far end refuses every open: its slave is never unlocked."""

    def __init__(self):
        import fcntl
        import struct
        self.fd = os.open("/dev/ptmx", os.O_RDWR | os.O_NOCTTY)
        tiocgptn = 0x80045430
        number = struct.unpack("I", fcntl.ioctl(self.fd, tiocgptn, b"\0\0\0\0"))[0]
        self.path = "/dev/pts/%d" % number

    def close(self):
        os.close(self.fd)


class WinePrefix:
    """A prefix in a temporary folder, its wineserver kept until close()."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="zam-winecom.")
        self.prefix = os.path.join(self.folder, "prefix")
        wine = os.environ.get("ZAM_WINE", "/usr/lib/wine/wine64")
        self.wine = wine if os.access(wine, os.X_OK) else shutil.which("wine64") or "wine"
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH="win64",
                        WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        dlls, plugins = toolchain_folders()
        self.env["WINEPATH"] = ";".join(windows_path(d) for d in dlls)
        # Kept running, in a session of its own so that no signal meant for us reaches it, from
        # before the prefix is made until close().
        os.mkdir(self.prefix)
        self._start_server()
        subprocess.run([self.wine, "wineboot", "-i"], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
        # Wine hands a program none of our QT_ variables: they reach it through the user's
        # environment in the prefix's registry.
        if plugins:
            self.reg(["add", "HKCU\\Environment", "/v", "QT_PLUGIN_PATH", "/t", "REG_SZ",
                      "/d", windows_path(plugins), "/f"])

    def _start_server(self):
        self.server = subprocess.Popen(["wineserver", "-f", "-p"], env=self.env,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)

    def _stop_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if self.server:
            try:
                self.server.wait(20)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        self.server = None

    def register_port(self, port, target):
        """Registers COM port `port` for the Linux device `target` as Wine's own ports are: the
        prefix starts again, and lists it among the system's serial ports (SERIALCOMM)."""
        self.reg(["add", "HKLM\\Software\\Wine\\Ports", "/v", port, "/t", "REG_SZ", "/d", target,
                  "/f"])
        self._stop_server()
        self._start_server()
        # The prefix's devices are made again when a program first starts in it.
        subprocess.run([self.wine, "wineboot"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        # The system lists it once its device is made, which on a busy machine may come after
        # wineboot has returned.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            _, listed = self.reg(["query", "HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM"])
            if re.search(r"\b%s\s*$" % re.escape(port), listed, re.I | re.M):
                return
            time.sleep(0.2)
        raise AssertionError("%s was never listed in SERIALCOMM:\n%s" % (port, listed))

    def dosdevice(self, name):
        return os.path.join(self.prefix, "dosdevices", name.lower())

    def link(self, port, target):
        """Makes COM port `port` (COM5) lead to the Linux path `target`."""
        path = self.dosdevice(port)
        if os.path.lexists(path):
            os.remove(path)
        os.symlink(target, path)

    def unlink(self, port):
        path = self.dosdevice(port)
        if os.path.lexists(path):
            os.remove(path)

    def run(self, program, arguments, timeout=60, env=None, stdin=None):
        """Runs a Windows program; its exit status, standard output and standard error."""
        full = dict(self.env, **(env or {}))
        done = subprocess.run([self.wine, program, *arguments], env=full, timeout=timeout,
                              input=stdin, capture_output=True)
        return done.returncode, done.stdout.decode("utf-8", "replace"), \
            done.stderr.decode("utf-8", "replace")

    def start(self, program, arguments, env=None):
        full = dict(self.env, **(env or {}))
        return subprocess.Popen([self.wine, program, *arguments], env=full,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def reg(self, arguments):
        """wine reg ...; its exit status and output."""
        done = subprocess.run([self.wine, "reg", *arguments], env=self.env, capture_output=True,
                              timeout=60)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    def path(self, name):
        """A file in the driver's folder, and its Windows path."""
        linux = os.path.join(self.folder, name)
        return linux, windows_path(linux)

    def close(self):
        self._stop_server()
        shutil.rmtree(self.folder, ignore_errors=True)


def run_cases(cases, selected):
    """Runs the named cases (all when none are named) and prints each outcome; the exit status."""
    failed = []
    for name, case in cases:
        if selected and name not in selected:
            continue
        started = time.monotonic()
        try:
            case()
            print("PASS   : %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
        except Exception:  # noqa: BLE001 - every failure of a case is reported, then the next runs
            failed.append(name)
            print("FAIL!  : %s" % name, flush=True)
            traceback.print_exc(file=sys.stdout)
    print("Totals: %d failed" % len(failed))
    return 1 if failed else 0
