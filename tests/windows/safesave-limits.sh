#!/usr/bin/env bash
# The safe save of a Windows program whose writes fail part-way, as on a full disk: the file size
# limit is set from the Linux side, which a Windows program cannot do for itself.
#
#   safesave-limits.sh TST_SAFESAVE.exe
#
# Each save reports that it failed and leaves the previous file byte for byte with nothing beside
# it; with room to spare the same save goes through.
set -uo pipefail
program=$1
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
printf '[ZAM SETTINGS FILES]\n\nMemory004 = 99\n' >"$target"
before=$(sha256sum <"$target")

# ulimit -f counts blocks of 1024 bytes; the settings saved are 1422 bytes long.
for blocks in 0 1; do
    said=$(
        trap '' XFSZ
        ulimit -f "$blocks"
        zam_wine "$program" --save "$(zam_winpath "$target")" 2>&1 | tr -d '\r'
    )
    [ "$said" = WriteFailed ] || fail "limit of $blocks KiB: the save said '$said', not WriteFailed"
    [ "$(sha256sum <"$target")" = "$before" ] || fail "limit of $blocks KiB: the previous file changed"
    left=$(ls -A "$folder")
    [ "$left" = kept.zam ] || fail "limit of $blocks KiB: the folder holds $(echo $left)"
done

said=$(zam_wine "$program" --save "$(zam_winpath "$target")" 2>&1 | tr -d '\r')
[ "$said" = Done ] || fail "with room to spare the save said '$said'"
[ "$(wc -c <"$target")" = 1422 ] || fail "with room to spare the file holds $(wc -c <"$target") bytes"
[ "$(ls -A "$folder")" = kept.zam ] || fail "with room to spare the folder holds $(ls -A "$folder")"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "PASS: a save that fails part-way leaves the previous file whole, one with room goes through"
