#!/usr/bin/env bash
# End to end on Windows, as a technician meets the program: zamcfg.exe under Wine on a virtual X
# server, driven with real X input (xdotool), against zam-sim behind two Wine COM ports, COM3 and
# COM12. Run it under a virtual X server of its own:
#   tests/with-x.sh tests/windows/window-e2e.sh ZAMCFG.EXE ZAM_SIM DATA_DIR ICON_DIR [SHOT_DIR]
# ICON_DIR holds the build's renderings of the icon (SIZE.png), which the title bar must show.
# ZAM_WINE_DLL_DIRS (Linux folders separated by ':') and ZAM_WINE_QT_PLUGINS name the DLLs and
# Qt's plugins, as for wine-run.sh. The Wine prefix is made in a temporary folder and removed with
# it (ZAM_KEEP_WORK=1 keeps the folder to look into); its wineserver is ended at the end. The
# window's serial port must not depend on overlapped comm events: Wine 8 never completes those.
set -euo pipefail

zamcfg=$1
zamsim=$2
data=$3
icons=$4
shots=${5:-}

wine=${ZAM_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-window-e2e.XXXXXX")
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer dialogs
# The window's language and the Windows locale: English, whatever the machine's.
export LANG=C.UTF-8
unset LC_ALL LANGUAGE
unset ZAMCFG_EXTRA_PORTS # the ports are the system's, as Windows lists them
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -n "${ZAM_KEEP_WORK:-}" ]; then
        echo "kept: $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$shots" ]; then
        import -window root "$shots/window-e2e-failure.png" 2>/dev/null || true
        echo "screen at the failure: $shots/window-e2e-failure.png" >&2
    fi
    for log in "$work"/zamcfg-*.log; do
        [ -f "$log" ] || continue
        echo "--- $(basename "$log"), without the plugin loader's lines:" >&2
        grep -v '^qt\.core\.\|^ \|^[{}]\|^[[:space:]]*$' "$log" | tail -n 20 >&2 || true
    done
    exit 1
}

# wait_until SECONDS COMMAND...: polls until the command succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A Linux path as Wine's Z: drive names it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

reg() { "$wine" reg "$@" >/dev/null 2>&1; }

# The remembered port as "TYPE VALUE" ("REG_SZ COM12"), or nothing when there is no value.
key='HKCU\Software\Orvane\ZAMCFG'
stored_port() {
    "$wine" reg query "$key" /v ComPort 2>/dev/null | tr -d '\r' \
        | awk '$1 == "ComPort" { print $2, $3 }'
}
port_is() { [ "$(stored_port)" = "$1" ]; }
expect_port() {
    wait_until 10 port_is "$1" || fail "$2: the registry holds '$(stored_port)', not '$1'"
}

echo "== a Wine prefix of its own"
mkdir -p "$WINEPREFIX"
# A server that outlives each program: the port register below is volatile and lives as long as
# the server does.
wineserver -p >"$work/wineserver.log" 2>&1
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -n 5 "$work/wineboot.log")"
# Windows' own faces (Tahoma, the caption buttons' Marlett), which Debian's Wine ships but does
# not load from its data folder; a prefix's Fonts folder it always reads.
for font in /usr/share/wine/fonts/*; do
    [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
done
# With no window manager on the virtual display, Wine draws the frames itself, with the title bar
# and its icon as Windows draws them.
reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f
# Wine hands a program every variable of ours but those that begin with QT_: those reach it through
# the user's environment in the prefix's registry. The plugin loader's report shows the style.
winepath=
IFS=: read -r -a dirs <<<"${ZAM_WINE_DLL_DIRS:-}"
for dir in "${dirs[@]}"; do
    [ -n "$dir" ] && winepath+="$(windows_path "$dir");"
done
export WINEPATH="${winepath%;}"
if [ -n "${ZAM_WINE_QT_PLUGINS:-}" ]; then
    reg add 'HKCU\Environment' /v QT_PLUGIN_PATH /d "$(windows_path "$ZAM_WINE_QT_PLUGINS")" /f
fi
reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f
reg add 'HKCU\Environment' /v QT_DEBUG_PLUGINS /d 1 /f

# Starts a virtual module; sets sim_path and sim_pid. Its frames go to $work/$1.log and its
# memory to $work/$1.dump when it stops.
start_sim() {
    local name=$1
    shift
    rm -f "$work/$name.out" # not to read an earlier module's line
    "$zamsim" --no-delay --log "$work/$name.log" --dump "$work/$name.dump" "$@" \
        >"$work/$name.out" &
    sim_pid=$!
    pids+=("$sim_pid")
    wait_until 10 test -s "$work/$name.out" || fail "zam-sim did not start"
    sim_path=$(head -n 1 "$work/$name.out")
}

stop_sim() {
    kill -TERM "$1"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "zam-sim ended with status $status"
}

# memory_of FILE DUMP: the memory a module holds once FILE is loaded onto it, as zam-sim loads it.
memory_of() {
    start_sim loaded --file "$1"
    stop_sim "$sim_pid"
    mv "$work/loaded.dump" "$2"
}

same() { cmp -s "$1" "$2" || fail "$3: $(diff "$1" "$2" | head -n 10)"; }

# lines FILE: how many lines a sim's log holds; seen FILE LINE N: whether LINE is there N times.
lines() { wc -l <"$1" 2>/dev/null || echo 0; }
seen() { [ "$(grep -cxF -- "$2" "$1" 2>/dev/null || true)" -ge "$3" ]; }
# written FILE NNN: whether the module was asked to write address NNN.
written() { grep -q "^< \*$2" "$1" 2>/dev/null; }

# The memories the checks expect: the module's, and the same with Site Code (020-023) at 4242.
start_sim builtin
stop_sim "$sim_pid"
memory_of "$data/handwritten.zam" "$work/module.image"
cmp -s "$work/module.image" "$work/builtin.dump" && fail "the module would hold the built-in settings"
awk '$1 == "020" || $1 == "021" { $2 = 0 } $1 == "022" { $2 = 16 } $1 == "023" { $2 = 146 } 1' \
    "$work/module.image" >"$work/edited.image"
cmp -s "$work/module.image" "$work/edited.image" && fail "the edit would change nothing"

echo "== COM3 and COM12, each a virtual module"
start_sim com3 --file "$data/handwritten.zam"
com3_path=$sim_path
start_sim com12 --file "$data/handwritten.zam"
com12_pid=$sim_pid com12_path=$sim_path
# Only these two: Wine links COM1 and on to the machine's own serial ports.
rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
ln -s "$com3_path" "$WINEPREFIX/dosdevices/com3"
ln -s "$com12_path" "$WINEPREFIX/dosdevices/com12"
# The system's register of serial ports, where Windows programs find them.
serialcomm='HKLM\HARDWARE\DEVICEMAP\SERIALCOMM'
reg delete "$serialcomm" /va /f
reg add "$serialcomm" /v '\Device\ZamSim3' /d COM3 /f
reg add "$serialcomm" /v '\Device\ZamSim12' /d COM12 /f

# Starts the window and gives it the keyboard; sets window and window_pid. Its output goes to
# $work/zamcfg-$1.log.
start_window() {
    local name=$1
    shift
    "$wine" "$zamcfg" "$@" >"$work/zamcfg-$name.log" 2>&1 &
    window_pid=$!
    pids+=("$window_pid")
    window=$(find_window 30 '^ZAM Series 2$') || fail "the main window did not appear"
    focus "$window"
}

# find_window SECONDS NAME: the first visible window whose title matches NAME, once there is one.
# xdotool's own --sync gives up on an X error, which Wine causes whenever a short-lived window of
# its own goes away during the search; a search that fails is asked again.
find_window() {
    local deadline=$((SECONDS + $1)) id
    while :; do
        id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && printf '%s\n' "$id" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    wait_until 5 bash -c "[ \"\$(xdotool getwindowfocus)\" = $1 ]" \
        || fail "window $1 did not take the focus"
}

window_closed() { ! kill -0 "$window_pid" 2>/dev/null; }
expect_closed() {
    wait_until 20 window_closed || fail "$1 did not end the program"
    wait "$window_pid" 2>/dev/null || true
}

# Another window of the program than the main one: a dialog or a message box. Sets dialog.
other_window() {
    dialog=
    local id
    for id in $(xdotool search --onlyvisible --class . 2>/dev/null); do
        [ "$id" != "$window" ] && dialog=$id && return 0
    done
    return 1
}

# menu LETTER ITEM: opens the menu of the main window's menu bar whose caption has LETTER
# underlined, and once it shows, picks the item whose caption has ITEM underlined.
menu() {
    xdotool key "alt+$1"
    wait_until 10 other_window || fail "the menu of Alt+$1 did not open"
    xdotool key "$2"
}

# save_as FILE: in the save dialog that has opened, types the file's Windows name and saves.
save_as() {
    wait_until 20 other_window || fail "the save dialog did not appear"
    local title
    title=$(xdotool getwindowname "$dialog" 2>/dev/null || true)
    # A message box carries the program's title; the system's save dialog, none here.
    [ "$title" = "ZAM Series 2" ] && fail "a message box came instead of the save dialog"
    focus "$dialog"
    sleep 0.5 # the dialog puts the keyboard into its file name box once it stands
    xdotool key Home shift+End # over the name it proposes
    xdotool type --delay 20 "$(windows_path "$1")"
    xdotool key Return
    wait_until 20 test -s "$1" || fail "the window saved no file"
    wait_until 10 bash -c "! xdotool search --onlyvisible --class . | grep -qvx $window" \
        || fail "the save dialog stayed open"
    focus "$window"
}

echo "== no port remembered: the first listed, COM12 (before COM3), written at once"
start_window first
expect_port "REG_SZ COM12" "right after start"
grep -q 'qwindowsvistastyle\.dll" loaded library' "$work/zamcfg-first.log" \
    || fail "the window does not use the Windows style: $(grep -i 'styles/' "$work/zamcfg-first.log" | tail -n 3)"

echo "== Get from COM12, saved through the save dialog"
xdotool key alt+g
# A revision e module: every address is read and written, 099 last.
last_read='< ?099'
wait_until 20 seen "$work/com12.log" "$last_read" 1 || fail "Get did not read COM12"
# The window shows the image once Get has returned; a shortcut queued behind it proves that.
xdotool key ctrl+s
save_as "$work/get.zam"
[ "$(lines "$work/com3.log")" -eq 0 ] || fail "the Get talked to COM3"
memory_of "$work/get.zam" "$work/get.image"
same "$work/get.image" "$work/module.image" "the window shows other settings than the module's"

if [ -n "$shots" ]; then
    # The window as Get left it, once it has repainted where the dialog was: two shots alike.
    geometry=$(xdotool getwindowgeometry --shell "$window")
    eval "$geometry"
    shot_settled() {
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/shot.png"
        cmp -s "$work/shot.png" "$work/shot-before.png" && return 0
        mv "$work/shot.png" "$work/shot-before.png"
        return 1
    }
    wait_until 10 shot_settled || true
    cp "$work/shot-before.png" "$shots/window-after-get.png"
    echo "the window after the Get: $shots/window-after-get.png"
fi

echo "== the title bar's icon is the program's"
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/wm-icon.txt" 2>/dev/null \
    || fail "the window has no icon"
python3 "$here/iconmatch.py" "$work/wm-icon.txt" "$icons" \
    || fail "the title bar shows another icon than the program's"

echo "== Site Code typed, Send to COM12"
xdotool key alt+w # the Wiegand group: its first control is Site Code (020-023)
xdotool key ctrl+a
xdotool type --delay 20 4242
xdotool key Tab
xdotool key alt+s
wait_until 20 written "$work/com12.log" 099 || fail "Send did not write COM12"
xdotool key ctrl+s
save_as "$work/sent.zam"
memory_of "$work/sent.zam" "$work/sent.image"
same "$work/sent.image" "$work/edited.image" "the window shows another Site Code than typed"
stop_sim "$com12_pid"
same "$work/com12.dump" "$work/edited.image" "the window sent another memory"
start_sim com12 --file "$data/handwritten.zam" # the same node is gone: relink
com12_pid=$sim_pid
ln -sfn "$sim_path" "$WINEPREFIX/dosdevices/com12"

echo "== COM3 picked: used at once, written only at close (Alt+F4)"
xdotool key alt+o # the COM port list
xdotool key Down
xdotool key alt+g
wait_until 20 seen "$work/com3.log" "$last_read" 1 || fail "Get did not read COM3"
expect_port "REG_SZ COM12" "picking a port"
xdotool key alt+F4
expect_closed "Alt+F4"
expect_port "REG_SZ COM3" "after Alt+F4"

echo "== com3 remembered, COM3 listed: COM3 chosen, com3 kept as written"
reg add "$key" /v ComPort /t REG_SZ /d com3 /f
com12_lines=$(lines "$work/com12.log")
start_window kept
xdotool key alt+g
wait_until 20 seen "$work/com3.log" "$last_read" 2 || fail "Get did not read COM3"
[ "$(lines "$work/com12.log")" -eq "$com12_lines" ] || fail "the Get talked to COM12"
expect_port "REG_SZ com3" "a remembered com3"

echo "== Help, About: the version from the executable's version resource"
menu h a
about=$(find_window 10 '^About\.\.\.$') || fail "the About box did not appear"
sleep 0.5 # its first paint
import -window "$about" "$work/about.png"
[ -n "$shots" ] && cp "$work/about.png" "$shots/about.png"
# Read as a person reads it: the box's picture, enlarged for the text recogniser.
convert "$work/about.png" -resize 400% -colorspace Gray "$work/about-large.png"
tesseract "$work/about-large.png" "$work/about" >/dev/null 2>&1 || fail "tesseract could not read the About box"
about_text=$(tr -s ' \n' ' ' <"$work/about.txt")
for line in "Version 1.10" "Copyright (C) 2026 Orvane"; do
    [[ $about_text == *"$line"* ]] || fail "the About box does not show '$line': $about_text"
done
xdotool key Escape
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^About\.\.\.$' >/dev/null" \
    || fail "the About box stayed open"
focus "$window"

echo "== COM12 picked, File, Exit"
xdotool key alt+o
xdotool key Up
menu f x
expect_closed "File, Exit"
expect_port "REG_SZ COM12" "after File, Exit"

echo "== a ComPort that is not a string: the first port, and a string written in its place"
reg add "$key" /v ComPort /t REG_DWORD /d 3 /f
start_window dword
expect_port "REG_SZ COM12" "a ComPort of REG_DWORD"
xdotool key alt+o
xdotool key Down
# The close button, which Wine draws at the right of the title bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH - 12)) 12 click 1
expect_closed "the close button"
expect_port "REG_SZ COM3" "after the close button"

echo "window-e2e: all scenarios passed"
