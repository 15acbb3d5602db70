#!/usr/bin/env bash
# The window's Save in a Windows program whose writes fail part-way, as on a full disk: the file
# size limit is set from the Linux side, which a Windows program cannot do for itself.
#
#   safesave-limits.sh TST_SETTINGSSAVE.exe
#
# Each save reports "Error writing to settings file" and leaves the previous file byte for byte
# with nothing beside it; with room to spare the same save goes through.
set -uo pipefail
program=$1
builtin="$(cd "$(dirname "$0")/../data/settings" && pwd)/builtin.zam"
export QT_QPA_PLATFORM=offscreen
source "$(dirname "$0")/wineprefix.sh"
zam_wine_prefix

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

folder="$ZAM_TMP/folder"
mkdir "$folder"
target="$folder/kept.zam"
sed 's/^Memory004 = 2$/Memory004 = 99/' "$builtin" >"$target"
before=$(sha256sum <"$target")
overwrite='Warning|Overwrite existing file?'

# Limits in bytes, as tst_settingssave sets them for itself on Linux: no byte fits, part-way, all
# but the last byte.
size=$(wc -c <"$builtin")
for limit in 0 100 $((size - 1)); do
    said=$(
        trap '' XFSZ
        # Into a pipe: the limit would bar the program's output from a file as well.
        prlimit --fsize="$limit" -- "$ZAM_WINE" "$program" --save "$(zam_winpath "$target")" \
            2>/dev/null | tr -d '\r'
    )
    expected=$(printf '%s\nError|Error writing to settings file' "$overwrite")
    [ "$said" = "$expected" ] || fail "a limit of $limit bytes: the window said '$said'"
    [ "$(sha256sum <"$target")" = "$before" ] || fail "a limit of $limit bytes: the file changed"
    left=$(ls -A "$folder")
    [ "$left" = kept.zam ] || fail "a limit of $limit bytes: the folder holds $(echo $left)"
done

said=$(zam_wine "$program" --save "$(zam_winpath "$target")" 2>/dev/null | tr -d '\r')
[ "$said" = "$overwrite" ] || fail "with room to spare the window said '$said'"
cmp -s "$target" "$builtin" || fail "with room to spare the file is not the built-in settings"
[ "$(ls -A "$folder")" = kept.zam ] || fail "with room to spare the folder holds $(ls -A "$folder")"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "PASS: a save that fails part-way leaves the previous file whole; one with room goes through"
