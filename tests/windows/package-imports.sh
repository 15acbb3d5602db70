#!/usr/bin/env bash
# The import check on the package's staged folder, and on copies of it with the faults it is there
# to catch, each named in its message:
#   package-imports.sh PACKAGE_ENV
# PACKAGE_ENV is the build's packaging/windows/package.env.
# shellcheck disable=SC2154 # the folders and programs come from PACKAGE_ENV
set -euo pipefail
test_name=package-imports
# shellcheck disable=SC1090
source "${1:?usage: package-imports.sh PACKAGE_ENV}"
export ZAM_OBJDUMP=$objdump
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zam-imports.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "$test_name: FAIL: $*" >&2
    exit 1
}

"$check_imports" "$stage" || fail "the package's own folder does not pass"

# refused CASE MESSAGE: the check fails on the copy in $tmp/CASE and says MESSAGE.
refused() {
    local out
    if out=$("$check_imports" "$tmp/$1" 2>&1); then
        fail "$1: the check passed: $out"
    fi
    grep -qF "$2" <<<"$out" || fail "$1: the check said '$out', not '$2'"
    echo "$test_name: ok: $1: $2"
}
copy() {
    cp -r "$stage" "$tmp/$1"
}

copy missing-library
rm "$tmp/missing-library/Qt6Gui.dll"
refused missing-library \
    "zamcfg.exe imports Qt6Gui.dll, which is neither in the folder nor part of Windows"

copy missing-tls
rm "$tmp/missing-tls/libcrypto-3-x64.dll"
refused missing-tls "libpq.dll imports libcrypto-3-x64.dll, which is neither"

# Windows finds a program's DLLs beside it, not in a folder below.
copy library-in-subfolder
mkdir "$tmp/library-in-subfolder/lib"
mv "$tmp/library-in-subfolder/sqlite3.dll" "$tmp/library-in-subfolder/lib/"
refused library-in-subfolder "qsqlite.dll imports sqlite3.dll, which is neither"

copy stray-library
cp "$qt/bin/Qt6Test.dll" "$tmp/stray-library/"
refused stray-library "Qt6Test.dll is in the folder, but nothing imports it"

copy 32-bit-library
cp /usr/share/nsis/Plugins/x86-unicode/System.dll "$tmp/32-bit-library/plugins/styles/"
refused 32-bit-library "plugins/styles/System.dll: not a 64-bit Windows file"

copy system-library
# Wine's own copy of a Windows library
wine_msvcrt=$(find /usr/lib -path '*/wine/x86_64-windows/msvcrt.dll' -print -quit)
[ -n "$wine_msvcrt" ] || fail "Wine's msvcrt.dll is not under /usr/lib"
cp "$wine_msvcrt" "$tmp/system-library/"
refused system-library "msvcrt.dll is part of Windows and must come from the system"
