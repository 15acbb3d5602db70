#!/usr/bin/env bash
# End to end, as a technician works: the real zamcfg window driven with real X input (xdotool)
# and the real zamctl, each against zam-sim on a pseudo-terminal. Run it under a virtual X server:
#   tests/with-x.sh tests/e2e/e2e.sh ZAMCFG ZAMCTL ZAM_SIM DATA_DIR [SHOT_DIR]
set -euo pipefail

zamcfg=$1
zamctl=$2
zamsim=$3
data=$4
shots=${5:-}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$work/config
export ZAMCFG_HISTORY=$work/history.sqlite # never the user's own history
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME # Qt's own file dialog, the same on every desktop

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$shots" ]; then
        import -window root "$shots/e2e-failure.png" 2>/dev/null || true
        echo "screen at the failure: $shots/e2e-failure.png" >&2
    fi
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

# Starts a virtual module; sets sim_path and sim_pid. Its frames go to $work/$1.log and its
# memory to $work/$1.dump when it stops.
start_sim() {
    local name=$1
    shift
    "$zamsim" --no-delay --log "$work/$name.log" --dump "$work/$name.dump" "$@" \
        >"$work/$name.out" &
    sim_pid=$!
    pids+=("$sim_pid")
    wait_until 10 test -s "$work/$name.out" || fail "zam-sim did not start"
    sim_path=$(head -n 1 "$work/$name.out")
}

stop_sim() {
    kill -TERM "$sim_pid"
    wait "$sim_pid" || fail "zam-sim did not end cleanly"
}

# count FILE PATTERN: how many lines of the sim's log match.
count() { grep -c -- "$2" "$1" 2>/dev/null || true; }
reached() { [ "$(count "$1" "$2")" -ge "$3" ]; }

same() { cmp -s "$1" "$2" || fail "$3: $(diff "$1" "$2" | head -n 10)"; }

# The image a file gives, to compare with a dump.
"$zamctl" image "$data/handwritten.zam" >"$work/handwritten.image"
sed 's/^Memory020-023 = .*/Memory020-023 = 4242/' "$data/handwritten.zam" >"$work/edited.zam"
"$zamctl" image "$work/edited.zam" >"$work/edited.image"
cmp -s "$work/handwritten.image" "$work/edited.image" && fail "the edit changed nothing"

echo "== zamctl: get, diff, send --verify"
start_sim cli --file "$data/handwritten.zam"
"$zamctl" get --port "$sim_path" -o "$work/cli.zam" || fail "zamctl get"
"$zamctl" image "$work/cli.zam" >"$work/cli.image"
same "$work/cli.image" "$work/handwritten.image" "zamctl get saved another memory"
"$zamctl" diff --port "$sim_path" module "$data/handwritten.zam" || fail "zamctl diff saw a difference"
# The last read and write requests show when the window's Get and Send have ended.
# On a terminal, get shows its progress on standard error; the file is the same.
script -qec "'$zamctl' get --port '$sim_path' -o '$work/tty.zam'" "$work/tty.txt" >/dev/null \
    || fail "zamctl get on a terminal"
grep -q $'\rReading 1/' "$work/tty.txt" || fail "no progress line on a terminal: $(cat -v "$work/tty.txt")"
same "$work/tty.zam" "$work/cli.zam" "zamctl get on a terminal saved another file"
last_read=$(grep '^< ?' "$work/cli.log" | tail -n 1)
"$zamctl" send --port "$sim_path" "$work/edited.zam" --verify || fail "zamctl send --verify"
last_write=$(grep '^< \*' "$work/cli.log" | tail -n 1 | cut -c1-6)
stop_sim
same "$work/cli.dump" "$work/edited.image" "zamctl send left another memory"
echo "zamctl: ok (last read '$last_read', last write '$last_write')"

# Starts the window and gives it the keyboard; sets window and window_pid.
start_window() {
    mkdir -p "$XDG_CONFIG_HOME/Orvane"
    printf '[General]\nComPort=%s\n' "$sim_path" >"$XDG_CONFIG_HOME/Orvane/ZAMCFG.conf"
    ZAMCFG_EXTRA_PORTS=$sim_path "$zamcfg" "$@" >"$work/zamcfg.out" 2>&1 &
    window_pid=$!
    pids+=("$window_pid")
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ZAM Series 2$' | head -n 1) \
        || fail "the main window did not appear"
    xdotool windowfocus --sync "$window"
    wait_until 5 bash -c "[ \"\$(xdotool getwindowfocus)\" = $window ]" \
        || fail "the main window did not take the focus"
}

stop_window() {
    kill "$window_pid"
    wait "$window_pid" 2>/dev/null || true
}

echo "== window: Get, save through the file dialog"
start_sim window --file "$data/handwritten.zam"
start_window
xdotool key alt+g
wait_until 20 reached "$work/window.log" "^$last_read\$" 1 || fail "Get did not read the module"
# The window shows the image once Get has returned; a shortcut queued behind it proves that.
xdotool key ctrl+s
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save As$' | head -n 1) \
    || fail "the save dialog did not appear"
xdotool windowfocus --sync "$dialog" || true
xdotool type --delay 20 "$work/window.zam"
xdotool key Return
wait_until 20 test -s "$work/window.zam" || fail "the window saved no file"
same "$work/window.zam" "$work/cli.zam" "the window saved another file than zamctl get"

echo "== window: type into Site Code, tab away, Send"
xdotool windowfocus --sync "$window"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Save As$' >/dev/null" \
    || fail "the save dialog stayed open"
if [ -n "$shots" ]; then
    # The window as Get left it, once it has repainted where the dialog was: two shots alike.
    shot_settled() {
        import -window "$window" "$work/shot.png"
        cmp -s "$work/shot.png" "$work/shot-before.png" && return 0
        mv "$work/shot.png" "$work/shot-before.png"
        return 1
    }
    wait_until 10 shot_settled || true
    cp "$work/shot-before.png" "$shots/e2e-after-get.png"
fi
xdotool key alt+w # the Wiegand group: its first control is Site Code (020-023)
xdotool key ctrl+a
xdotool type --delay 20 4242
xdotool key Tab
xdotool key alt+s
wait_until 20 reached "$work/window.log" "^${last_write//\*/\\*}" 1 || fail "Send did not write the module"
stop_sim
same "$work/window.dump" "$work/edited.image" "the window sent another memory"
stop_window

echo "== window: a file from the command line, Send"
start_sim start
start_window "$work/edited.zam"
xdotool key alt+s
wait_until 20 reached "$work/start.log" "^${last_write//\*/\\*}" 1 || fail "Send did not write the module"
stop_sim
same "$work/start.dump" "$work/edited.image" "the window sent another memory than the file's"
stop_window

echo "== zamctl program on a terminal: a status line per port"
start_sim station --absent
(sleep 1 && kill -USR1 "$sim_pid") &
script -qec "'$zamctl' program '$work/edited.zam' --port '$sim_path' --once --log '$work/station.csv'" \
    "$work/station.txt" >/dev/null || fail "zamctl program: $(cat -v "$work/station.txt")"
grep -q "$sim_path: waiting for a module" "$work/station.txt" \
    || fail "no waiting line on a terminal: $(cat -v "$work/station.txt")"
grep -Eq "$sim_path: (backing up|programming|verifying) [0-9]+/100" "$work/station.txt" \
    || fail "no progress line on a terminal: $(cat -v "$work/station.txt")"
grep -Eq $'\t2e\tok, [0-9]+ of 100 written\t' "$work/station.txt" || fail "zamctl program: no result line"
[ "$(wc -l <"$work/station.csv")" -eq 2 ] || fail "zamctl program: the log is not a header and a line"
stop_sim
same "$work/station.dump" "$work/edited.image" "zamctl program left another memory"

echo "e2e: all scenarios passed"
