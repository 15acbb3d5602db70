#!/usr/bin/env bash
# Runs a command under a virtual X server of its own:
#   tests/with-x.sh COMMAND [ARG...]
# Xvfb picks a free display itself and names it only once it accepts connections (-displayfd),
# so no two tests race for a display number, and nothing starts before the server is up. It never
# resets when its last client leaves (a client that connects during a reset can be refused), and
# it is waited for at the end, so a server still going away cannot take a later one's socket with
# it. On failure the server's own log follows the command's output.
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
read -r -t 30 display <"$work/display" || true
if [ -z "$display" ]; then
    echo "with-x.sh: the virtual X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

set +e
DISPLAY=":$display" "$@"
status=$?
set -e
if [ "$status" -ne 0 ]; then
    echo "with-x.sh: the command ended with status $status on display :$display; X server log:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
