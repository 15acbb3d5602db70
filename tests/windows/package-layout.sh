#!/usr/bin/env bash
# Runs tst_windowslayout from a copy of the package's staged folder, in a fresh Wine prefix,
# under an X server (tests/with-x.sh):
#   package-layout.sh PACKAGE_ENV tst_windowslayout.exe
# PACKAGE_ENV is the build's packaging/windows/package.env. Qt's test library joins the copy for
# the test's sake; everything else the test finds is the package's own.
# shellcheck source-path=SCRIPTDIR disable=SC2034,SC2154 # test_name, tmp, wine: package-lib.sh
set -euo pipefail
test_name=package-layout
source "$(dirname "$0")/package-lib.sh"
# shellcheck disable=SC1090
source "${1:?usage: package-layout.sh PACKAGE_ENV TEST.exe}"
test_program=${2:?usage: package-layout.sh PACKAGE_ENV TEST.exe}

cp -r "$stage" "$tmp/app"
cp "$test_program" "$qt/bin/Qt6Test.dll" "$tmp/app/"
new_prefix layout
set +e
"$wine" "$(windows_path "$tmp/app/$(basename "$test_program")")" \
    -o "$(windows_path "$tmp/results.txt"),txt"
status=$?
set -e
cat "$tmp/results.txt" 2>/dev/null || echo "$test_name: the test wrote no results" >&2
exit "$status"
