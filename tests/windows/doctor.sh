#!/usr/bin/env bash
# zamctl.exe doctor and ports --long under Wine, as a technician meets them on Windows: the virtual
# module behind COM5 (a Wine COM port on zam-sim's pseudo-terminal), the FTDI adapter's record of
# that port in the registry with the driver's default latency timer of 16 ms, and a CH340 adapter
# Windows has no driver for. The run makes its own Wine prefix in a temporary folder.
#
#   doctor.sh ZAMCTL.EXE ZAM-SIM
#
# ZAM_WINE_DLL_DIRS: the Linux folders (separated by ':') that hold the DLLs zamctl.exe loads.
set -euo pipefail
zamctl=$1
sim=$2

wine=${ZAM_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zam-doctor.XXXXXX")
export WINEPREFIX="$tmp/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
sim_pid=
finish() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    rm -rf "$tmp"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- zamctl $last (exit status $status)" >&2
    cat "$tmp/out" "$tmp/err" >&2
    exit 1
}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
winepath=
IFS=: read -r -a dirs <<<"${ZAM_WINE_DLL_DIRS:-}"
for dir in "${dirs[@]}"; do
    [ -n "$dir" ] && winepath+="$(windows_path "$dir");"
done
export WINEPATH="${winepath%;}"

if ! "$wine" wineboot -i >"$tmp/wineboot.log" 2>&1; then
    echo "the Wine prefix could not be made:" >&2
    cat "$tmp/wineboot.log" >&2
    exit 1
fi

"$sim" >"$tmp/sim.out" 2>"$tmp/sim.err" &
sim_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/sim.out" ] && break
    sleep 0.05
done
pts=$(head -n 1 "$tmp/sim.out")
[ -c "$pts" ] || { echo "zam-sim gave no terminal: $(cat "$tmp/sim.err")" >&2; exit 1; }

reg() { "$wine" reg add "$@" /f >/dev/null; }
# COM5 as Wine makes its ports: the device map's entry and the DOS device, made when the prefix's
# services start again.
reg 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$pts"
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
# The FT232R behind COM5 as FTDI's driver leaves its record.
ftdi='HKLM\SYSTEM\CurrentControlSet\Enum\FTDIBUS\VID_0403+PID_6001+A12345A\0000'
reg "$ftdi" /v Service /t REG_SZ /d FTSER2K
reg "$ftdi" /v DeviceDesc /t REG_SZ /d 'USB Serial Port'
reg "$ftdi" /v FriendlyName /t REG_SZ /d 'USB Serial Port (COM5)'
reg "$ftdi\\Device Parameters" /v PortName /t REG_SZ /d COM5
reg "$ftdi\\Device Parameters" /v LatencyTimer /t REG_DWORD /d 16
# A CH340 whose driver is not installed: no Service, the install marked failed.
ch340='HKLM\SYSTEM\CurrentControlSet\Enum\USB\VID_1A86&PID_7523\5&2B1C&0&2'
reg "$ch340" /v DeviceDesc /t REG_SZ /d 'USB Serial'
reg "$ch340" /v ConfigFlags /t REG_DWORD /d 64

last=
status=0
run() {
    last="$*"
    set +e
    "$wine" "$zamctl" "$@" >"$tmp/out" 2>"$tmp/err"
    status=$?
    set -e
}
expect_status() { [ "$status" = "$1" ] || fail "exit status $status, not $1"; }
says() { grep -qF -- "$1" "$tmp/out" || fail "does not say: $1"; }
says_not() { ! grep -qF -- "$1" "$tmp/out" || fail "says: $1"; }

timer_key='HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Enum\FTDIBUS\VID_0403+PID_6001+A12345A\0000\Device Parameters'

# Every port, and the adapter without a port.
run doctor
expect_status 1
says '\\.\COM5'
says '  ok      device: COM5: device \Device\Serial'
says '  ok      adapter: driver: FTSER2K; USB ids: 0403:6001 (USB Serial Port); serial number: A12345; in Device Manager: USB Serial Port (COM5); device instance: FTDIBUS\VID_0403+PID_6001+A12345A\0000'
says '  ok      holders: no other program has it open.'
says "  PROBLEM latency: latency timer 16 ms (LatencyTimer in $timer_key)."
says '          fix: Device Manager > Ports (COM & LPT) > USB Serial Port (COM5) > Properties > Port Settings > Advanced... > Latency Timer (msec): 1 > OK'
says '               or, in a Command Prompt run as administrator: reg add "HKLM\SYSTEM\CurrentControlSet\Enum\FTDIBUS\VID_0403+PID_6001+A12345A\0000\Device Parameters" /v LatencyTimer /t REG_DWORD /d 1 /f'
says '               then unplug the adapter and plug it in again'
says 'up to 2.27 s in all, against 0.74 s at 1 ms'
# A pseudo-terminal has no modem lines, under Wine as under Linux.
says '  ok      cts: the driver reports no modem lines; CTS not checked.'
# Wine's device tree does not say which recorded devices are plugged in: the check says so.
says 'USB\VID_1A86&PID_7523\5&2B1C&0&2'
says '  PROBLEM driver: Windows keeps a record of a USB serial adapter with a WCH CH340 or CH341 (1a86:7523, "USB Serial") that has no driver, and so no COM port; whether it is plugged in now, Windows did not say.'
says "          fix: install WCH's CH340/CH341 driver (CH341SER, on WCH's web site); or let Windows look for it: Device Manager > Other devices > USB Serial > Update driver > Search automatically for drivers"

# The same as JSON: one object a line, the members the manual names.
run doctor --json
expect_status 1
python3 - "$tmp/out" <<'EOF' || fail "the JSON lines are not as zamctl(1) says"
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
seen = set()
for line in lines:
    o = json.loads(line)
    assert {"port", "device", "check", "ok", "text"} <= set(o), o
    assert ("why" in o and "fix" in o) == (not o["ok"]), o
    seen.add((o["port"], o["device"], o["check"], o["ok"]))
    if o["check"] == "latency":
        assert o["fix"][1].startswith("or, in a Command Prompt run as administrator: reg add"), o
assert ("\\\\.\\COM5", "\\\\.\\COM5", "latency", False) in seen, seen
assert ("\\\\.\\COM5", "\\\\.\\COM5", "cts", True) in seen, seen
ch340 = "USB\\VID_1A86&PID_7523\\5&2B1C&0&2"
assert (ch340, ch340, "driver", False) in seen, seen
EOF

# A name Windows does not know: exit status 4, where to find the name, the adapter without a port.
run doctor --port COM7
expect_status 4
says '  PROBLEM device: COM7 does not exist: Windows lists no serial port of that name.'
grep -q '^          why: .* Windows lists: .*COM5' "$tmp/out" || fail "does not list COM5"
says 'look under Ports (COM & LPT)'
says '  PROBLEM driver: Windows keeps a record of a USB serial adapter with a WCH CH340'

# The timer set as the fix says, by the command it prints: the port is fine.
run doctor --port COM5
expect_status 1
fix=$(grep -o 'reg add .* /f$' "$tmp/out")
eval "\"\$wine\" $fix" >/dev/null
run doctor --port com5
expect_status 0
says '  ok      latency: latency timer 1 ms: replies come at once.'
says_not 'PROBLEM'
says_not 'VID_1A86'

# What Windows knows of each port's adapter, and of the adapter without one.
run ports --long
expect_status 0
says 'COM5  \\.\COM5'
says '  device instance: FTDIBUS\VID_0403+PID_6001+A12345A\0000'
says '  latency timer: 1 ms'
says 'USB\VID_1A86&PID_7523\5&2B1C&0&2'
says '  USB ids: 1a86:7523 (USB Serial)'
echo "zamctl.exe doctor under Wine: as zamctl(1) says"
