#!/usr/bin/env bash
# The portable zip as a user meets it: unpacked anywhere, its programs run from there in a fresh
# Wine prefix, under an X server (tests/with-x.sh):
#   portable.sh zamcfg-<version>-win64.zip
# shellcheck source-path=SCRIPTDIR disable=SC2034,SC2154 # test_name, tmp, wine: package-lib.sh
set -euo pipefail
test_name=portable
here=$(cd "$(dirname "$0")" && pwd)
source "$here/package-lib.sh"

zip=$(realpath "${1:?usage: portable.sh ZIP}")
name=$(basename "$zip" .zip)
version=$(sed -n 's/^zamcfg-\(.*\)-win64$/\1/p' <<<"$name")
[ -n "$version" ] || fail "$(basename "$zip") is not named zamcfg-<version>-win64.zip"

mkdir "$tmp/unpacked"
unzip -q "$zip" -d "$tmp/unpacked"
top=$(cd "$tmp/unpacked" && ls -A)
[ "$top" = "$name" ] || fail "the zip holds '$top', not the one folder $name"
folder="$tmp/unpacked/$name"
"$here/../../scripts/windows/check-imports" "$folder" ||
    fail "the unpacked folder fails the import check"
for f in zamcfg.exe zamctl.exe help/index.html help/help.css plugins/platforms/qwindows.dll; do
    [ -f "$folder/$f" ] || fail "the zip has no $name/$f"
done
[ ! -e "$folder/uninstall.exe" ] || fail "the portable folder holds an uninstaller"

new_prefix portable
out=$("$wine" "$(windows_path "$folder/zamctl.exe")" --version 2>&1) || fail "zamctl.exe: $out"
[ "${out%$'\r'}" = "zamctl $version" ] || fail "zamctl.exe --version printed '$out'"
pass "zamctl.exe --version prints $version from the unpacked folder"

("$wine" "$(windows_path "$folder/zamcfg.exe")" >"$tmp/zamcfg.log" 2>&1 &)
expect_main_window "$(windows_path "$folder/zamcfg.exe")"
stop_wine
pass "zamcfg.exe shows its window from the unpacked folder"
