# shellcheck shell=bash
# Shared by the tests of the Windows package (sourced, after setting test_name): Wine prefixes of
# the test's own in one temporary folder, removed with it, and the checks the tests make.
#
# The programs under test must find every DLL and plugin in their own folder, as on a machine
# that has nothing else: nothing here names the toolchain's folders to Wine.
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM

wine=${ZAM_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zam-package.XXXXXX")
prefixes=()
finish() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix "$wineserver" -k >/dev/null 2>&1 || true
        WINEPREFIX=$prefix "$wineserver" -w >/dev/null 2>&1 || true
    done
    rm -rf "$tmp"
}
trap finish EXIT

# shellcheck disable=SC2154 # test_name: the sourcing test's
fail() {
    echo "$test_name: FAIL: $*" >&2
    exit 1
}
pass() { echo "$test_name: ok: $* [${SECONDS}s]"; }

# new_prefix NAME: a fresh Wine prefix, WINEPREFIX from here on.
new_prefix() {
    export WINEPREFIX="$tmp/$1"
    prefixes+=("$WINEPREFIX")
    "$wine" wineboot -i >"$tmp/$1-wineboot.log" 2>&1 ||
        fail "the Wine prefix could not be made: $(cat "$tmp/$1-wineboot.log")"
}

# in_prefix PID: the program runs in this test's prefix.
in_prefix() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; }

# wait_for_uninstaller: until the uninstaller has ended. The one started copies itself into a
# temporary folder, starts the copy (with _?= naming the install folder) and returns at once.
wait_for_uninstaller() {
    local pid running
    for _ in $(seq 1 120); do
        running=
        for pid in $(pgrep -f '_\?=' || true); do
            in_prefix "$pid" && running=$pid
        done
        [ -n "$running" ] || return 0
        sleep 0.25
    done
    fail "the uninstaller did not end within 30 s"
}
# stop_wine: ends every program in this prefix.
stop_wine() { "$wineserver" -k >/dev/null 2>&1 || true; }

# Linux folders as Wine's Z: drive names them, and the prefix's C: drive as Linux sees it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
unix_path() {
    local p=${1#[Cc]:}
    printf '%s/drive_c%s' "$WINEPREFIX" "${p//\\//}"
}

# win_env NAME: a Windows environment variable as a new program in the prefix sees it.
win_env() {
    local value
    value=$("$wine" cmd /c echo "%$1%")
    printf '%s' "${value%$'\r'}"
}

# reg_query KEY NAME: "TYPE VALUE" of a registry value (NAME empty: the key's default value);
# fails when there is none.
reg_query() {
    local out
    if [ -z "$2" ]; then
        out=$("$wine" reg query "$1" /ve 2>/dev/null) || return 1
    else
        out=$("$wine" reg query "$1" /v "$2" 2>/dev/null) || return 1
    fi
    out=${out//$'\r'/}
    out=$(sed -n -E 's/^    .*    (REG_[A-Z_]+)    ?(.*)$/\1 \2/p' <<<"$out" | head -1)
    [ -n "$out" ] || return 1
    printf '%s' "$out"
}
reg_value() {
    local typed
    typed=$(reg_query "$1" "$2") || return 1
    printf '%s' "${typed#* }"
}
reg_key_exists() { "$wine" reg query "$1" >/dev/null 2>&1; }

expect_value() { # KEY NAME EXPECTED
    local actual
    actual=$(reg_query "$1" "$2") || fail "$1 has no value ${2:-(default)}"
    [ "$actual" = "$3" ] || fail "$1 ${2:-(default)} is '$actual', not '$3'"
}
expect_no_key() {
    if reg_key_exists "$1"; then
        fail "$1 is still there: $("$wine" reg query "$1" /s 2>&1 | tr -d '\r')"
    fi
}

# wait_for_window: the id of the visible window titled "ZAM Series 2", within 60 s.
wait_for_window() {
    local id
    for _ in $(seq 1 120); do
        id=$(xdotool search --onlyvisible --name '^ZAM Series 2$' 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then
            printf '%s' "$id"
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# zamcfg_arguments: the command lines of the zamcfg.exe programs running in this prefix, one a
# line, their arguments separated by "|".
zamcfg_arguments() {
    local pid
    for pid in $(pgrep -f 'zamcfg\.exe' || true); do
        in_prefix "$pid" || continue
        tr '\0' '|' <"/proc/$pid/cmdline" | sed 's/|*$//'
        echo
    done
}

# expect_main_window ARGUMENTS: zamcfg's main window stands, started with exactly these
# arguments ("|" between them). The window is at least its designed 705 x 552; the only other
# window of that title, a message box, is far smaller: the file was opened without complaint.
expect_main_window() {
    local id geometry width height
    id=$(wait_for_window) || fail "no window titled \"ZAM Series 2\" appeared"
    geometry=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')
    width=${geometry%x*}
    height=${geometry#*x}
    if [ "$width" -lt 705 ] || [ "$height" -lt 500 ]; then
        fail "the window titled \"ZAM Series 2\" is $geometry: a message box, not the main window"
    fi
    local running
    running=$(zamcfg_arguments)
    grep -qxF "$1" <<<"$running" ||
        fail "zamcfg.exe runs as '${running:-nothing}', not as '$1'"
}
