#!/usr/bin/env bash
# The installer as a technician and an administrator meet it, each in a fresh Wine prefix, run
# under an X server (tests/with-x.sh):
#   installer.sh zamcfg-<version>-win64-setup.exe
# For the user (the default, /S /ADDTOPATH): the programs, the Start menu entry, the entry in Apps
# & features, the PATH and the .zam association; zamctl and zamcfg started from where they were
# installed and a .zam file opened through the association; installed again over itself; then
# uninstalled, leaving the user's history and settings and what .zam and the PATH were before.
# For everyone (/S /ALLUSERS): Program Files and HKLM, a .zam file opened by Wine's own shell,
# the PATH left alone, and the uninstaller leaving nothing.
# shellcheck source-path=SCRIPTDIR disable=SC2034,SC2154 # test_name, tmp, wine: package-lib.sh
set -euo pipefail
test_name=installer
source "$(dirname "$0")/package-lib.sh"

setup=$(realpath "${1:?usage: installer.sh SETUP.exe}")
[ -f "$setup" ] || fail "no installer at $setup"
version=$(basename "$setup" | sed -n 's/^zamcfg-\(.*\)-win64-setup\.exe$/\1/p')
[ -n "$version" ] || fail "$(basename "$setup") is not named zamcfg-<version>-win64-setup.exe"

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zamcfg'
progid=Orvane.zamcfg.Settings
shortcut='Microsoft\Windows\Start Menu\Programs\ZAM Series 2.lnk'
installed_files=(zamcfg.exe zamctl.exe uninstall.exe help/index.html help/help.css Qt6Core.dll
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll
    plugins/sqldrivers/qsqlite.dll sqlite3.dll libpq.dll translations/qtbase_de.qm)

# A settings file where a technician keeps one: a folder and a name with spaces in them.
mkdir -p "$tmp/My Sites"
cp "$(dirname "$0")/../data/settings/builtin.zam" "$tmp/My Sites/site one.zam"
site=$(windows_path "$tmp/My Sites/site one.zam")

# expect_shortcut LNK TARGET: a shortcut that starts TARGET.
expect_shortcut() {
    [ -f "$1" ] || fail "no Start menu entry at $1"
    strings -a -el "$1" | grep -qF "$2" || fail "the Start menu entry does not start $2"
}
expect_installed() { # FOLDER (Windows path)
    local f
    for f in "${installed_files[@]}"; do
        [ -f "$(unix_path "$1")/$f" ] || fail "$1\\${f//\//\\} was not installed"
    done
}
expect_removed() { # FOLDER (Windows path)
    local left
    if [ -e "$(unix_path "$1")" ]; then
        left=$(cd "$(unix_path "$1")" && find . | head -20)
        fail "the uninstaller left $1 behind, with: $left"
    fi
}
expect_zamctl_version() { # COMMAND...
    local out
    out=$("$@" 2>&1) || fail "$* failed: $out"
    [ "${out%$'\r'}" = "zamctl $version" ] || fail "$* printed '$out', not 'zamctl $version'"
}

# --- for the user ------------------------------------------------------------------------------
new_prefix user
appdata=$(win_env APPDATA)
dir="$(win_env LOCALAPPDATA)\\Programs\\zamcfg"
# What the user had before: settings and a history of their own, a PATH of their own, and
# another program that opened .zam files.
"$wine" reg add 'HKCU\Software\Orvane\ZAMCFG' /v Marker /d "the user's" /f >/dev/null
mkdir -p "$(unix_path "$appdata")/Orvane/ZAMCFG"
# (a file of the user's own beside the history, which zamcfg would move aside as damaged)
echo "the user's notes" >"$(unix_path "$appdata")/Orvane/ZAMCFG/notes.txt"
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools;%USERPROFILE%\bin' \
    /f >/dev/null
"$wine" reg add 'HKCU\Software\Classes\.zam' /ve /d Other.Settings /f >/dev/null

"$wine" "$(windows_path "$setup")" /S /ADDTOPATH || fail "the silent install ended with $?"
expect_installed "$dir"
[ ! -e "$(unix_path 'C:\Program Files\zamcfg')" ] || fail "a user's install wrote to Program Files"
expect_no_key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zamcfg'
expect_shortcut "$(unix_path "$appdata\\$shortcut")" "$dir\\zamcfg.exe"
expect_value "$uninstall_key" DisplayName "REG_SZ ZAM Series 2 Programming Software"
expect_value "$uninstall_key" DisplayVersion "REG_SZ $version"
expect_value "$uninstall_key" Publisher "REG_SZ Orvane"
expect_value "$uninstall_key" DisplayIcon "REG_SZ $dir\\zamcfg.exe,0"
expect_value "$uninstall_key" InstallLocation "REG_SZ $dir"
expect_value "$uninstall_key" UninstallString "REG_SZ \"$dir\\uninstall.exe\""
expect_value "$uninstall_key" QuietUninstallString "REG_SZ \"$dir\\uninstall.exe\" /S"
expect_value "$uninstall_key" NoModify "REG_DWORD 0x1"
expect_value "$uninstall_key" NoRepair "REG_DWORD 0x1"
size=$(reg_value "$uninstall_key" EstimatedSize) || fail "no EstimatedSize"
[ $((size)) -gt 10000 ] || fail "EstimatedSize is $((size)) KB, less than the programs alone"
expect_value 'HKCU\Environment' Path "REG_EXPAND_SZ C:\\Tools;%USERPROFILE%\\bin;$dir"
pass "installed for the user into $dir, with its Start menu entry, Apps & features entry and PATH"

expect_zamctl_version "$wine" "$dir\\zamctl.exe" --version
# by its name alone, from another folder, through the PATH
expect_zamctl_version "$wine" cmd /c "cd /d C:\\ && zamctl --version"
pass "zamctl.exe --version prints $version, by its path and through the PATH"

# Opening a .zam file as Windows' shell does: the extension's program id, its open command, %1
# the file. (Wine's own shell reads only the machine's classes; the install for everyone below
# goes through it.)
expect_value 'HKCU\Software\Classes\.zam' "" "REG_SZ $progid"
expect_value "HKCU\\Software\\Classes\\$progid\\shell\\open\\command" "" \
    "REG_SZ \"$dir\\zamcfg.exe\" \"%1\""
expect_value "HKCU\\Software\\Classes\\$progid\\DefaultIcon" "" "REG_SZ \"$dir\\zamcfg.exe\",0"
("$wine" "$dir\\zamcfg.exe" "$site" >"$tmp/zamcfg-user.log" 2>&1 &)
expect_main_window "$dir\\zamcfg.exe|$site"
stop_wine
pass "zamcfg.exe opened \"site one.zam\" through the association"

# Installed again over itself: the earlier files go by their own uninstaller, and the PATH holds
# the folder once.
"$wine" "$(windows_path "$setup")" /S /ADDTOPATH || fail "the second install ended with $?"
expect_installed "$dir"
expect_value 'HKCU\Environment' Path "REG_EXPAND_SZ C:\\Tools;%USERPROFILE%\\bin;$dir"
pass "installed again over the first"

# The uninstall as Apps & features starts it: the program its quiet command line names, with /S.
quiet=$(reg_value "$uninstall_key" QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
"$wine" "$uninstaller" /S || fail "the silent uninstall ended with $?"
wait_for_uninstaller
expect_removed "$dir"
[ ! -e "$(unix_path "$appdata\\$shortcut")" ] || fail "the Start menu entry is still there"
expect_no_key "$uninstall_key"
expect_no_key "HKCU\\Software\\Classes\\$progid"
expect_no_key 'HKCU\Software\Classes\.zam\OpenWithProgids'
expect_value 'HKCU\Software\Classes\.zam' "" "REG_SZ Other.Settings"
expect_value 'HKCU\Environment' Path 'REG_EXPAND_SZ C:\Tools;%USERPROFILE%\bin'
expect_value 'HKCU\Software\Orvane\ZAMCFG' Marker "REG_SZ the user's"
[ "$(cat "$(unix_path "$appdata")/Orvane/ZAMCFG/notes.txt")" = "the user's notes" ] ||
    fail "the user's history folder is gone"
pass "uninstalled: no file, entry, association or PATH entry left; the history and settings kept"

# A PATH longer than the installer can hold whole: writing back what it read would cut it short,
# so it stays exactly as it was, and the uninstaller has nothing to take out.
long_path="C:\\Tools"
while [ ${#long_path} -lt 1100 ]; do long_path+=";C:\\Tools\\folder${#long_path}"; done
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f >/dev/null
"$wine" "$(windows_path "$setup")" /S /ADDTOPATH ||
    fail "the install with a long PATH ended with $?"
expect_value 'HKCU\Environment' Path "REG_EXPAND_SZ $long_path"
expect_value "$uninstall_key" AddedToPath "REG_DWORD 0x0"
# A file the user keeps in the program's folder is theirs: the uninstaller takes only its own.
echo "the user's" >"$(unix_path "$dir")/my site.zam"
"$wine" "$dir\\uninstall.exe" /S || fail "the silent uninstall ended with $?"
wait_for_uninstaller
expect_value 'HKCU\Environment' Path "REG_EXPAND_SZ $long_path"
left=$(cd "$(unix_path "$dir")" 2>/dev/null && find . -mindepth 1) ||
    left="nothing, not even the folder"
[ "$left" = "./my site.zam" ] || fail "the uninstall left $left, not only the user's ./my site.zam"
pass "a PATH of ${#long_path} characters left as it was; a file of the user's in the folder kept"
stop_wine

# --- for everyone ------------------------------------------------------------------------------
new_prefix everyone
all_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zamcfg'
dir='C:\Program Files\zamcfg'
system_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
system_path=$(reg_query "$system_environment" Path)
user_path=$(reg_query 'HKCU\Environment' Path || true)

"$wine" "$(windows_path "$setup")" /S /ALLUSERS || fail "the silent install ended with $?"
expect_installed "$dir"
expect_shortcut "$(unix_path "$(win_env ProgramData)\\$shortcut")" "$dir\\zamcfg.exe"
expect_value "$all_key" InstallLocation "REG_SZ $dir"
expect_value "$all_key" QuietUninstallString "REG_SZ \"$dir\\uninstall.exe\" /S"
expect_value "$all_key" Publisher "REG_SZ Orvane"
expect_no_key "$uninstall_key"
expect_value "$system_environment" Path "$system_path"
[ "$(reg_query 'HKCU\Environment' Path || true)" = "$user_path" ] ||
    fail "the PATH changed without /ADDTOPATH"
pass "installed for everyone into $dir, the PATH left alone"

expect_zamctl_version "$wine" "$dir\\zamctl.exe" --version
# Wine's shell finds the program through the machine's .zam association.
("$wine" start /unix "$tmp/My Sites/site one.zam" >"$tmp/zamcfg-all.log" 2>&1 &)
expect_main_window "$dir\\zamcfg.exe|$site"
stop_wine
pass "zamcfg.exe opened \"site one.zam\" through the shell's association"

"$wine" "$dir\\uninstall.exe" /S || fail "the silent uninstall ended with $?"
wait_for_uninstaller
expect_removed "$dir"
[ ! -e "$(unix_path "$(win_env ProgramData)\\$shortcut")" ] ||
    fail "the Start menu entry is still there"
expect_no_key "$all_key"
expect_no_key "HKLM\\Software\\Classes\\$progid"
expect_no_key 'HKLM\Software\Classes\.zam'
expect_value "$system_environment" Path "$system_path"
pass "uninstalled for everyone: nothing left"
