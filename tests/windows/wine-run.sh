#!/usr/bin/env bash
# Runs a Windows program under Wine in a Wine prefix of its own, made in a temporary folder and
# removed with it afterwards, so no two tests share a prefix and none touches the machine's.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# ZAM_WINE_QTEST=1: the program is a Qt Test program. Without a console Qt writes its log to the
# debugger's channel, not to standard output, so the results go to a file shown afterwards.
# ZAM_WINE_DLL_DIRS: the Linux folders (separated by ':') that hold the DLLs the program loads; they
# reach Wine as WINEPATH. ZAM_WINE_QT_PLUGINS: Qt's plugin folder. The program's exit status is
# this script's.
set -uo pipefail
program=$1
shift

wine=${ZAM_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zam-wine.XXXXXX")
export WINEPREFIX="$tmp/prefix" WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    rm -rf "$tmp"
}
trap finish EXIT

# Wine's first boot of a prefix now and then fails while many are made at once (a DLL of its own
# "not found", c0000135): the prefix is then made anew, a few times at most.
for try in 1 2 3; do
    "$wine" wineboot -i >"$tmp/wineboot.log" 2>&1 && break
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
    if [ "$try" = 3 ]; then
        echo "wine-run: the Wine prefix could not be made:" >&2
        cat "$tmp/wineboot.log" >&2
        exit 1
    fi
    echo "wine-run: the Wine prefix could not be made; making it again" >&2
done

# Linux folders as Wine's Z: drive names them.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
winepath=
IFS=: read -r -a dirs <<<"${ZAM_WINE_DLL_DIRS:-}"
for dir in "${dirs[@]}"; do
    [ -n "$dir" ] && winepath+="$(windows_path "$dir");"
done
export WINEPATH="${winepath%;}"
if [ -n "${ZAM_WINE_QT_PLUGINS:-}" ]; then
    export QT_PLUGIN_PATH
    QT_PLUGIN_PATH=$(windows_path "$ZAM_WINE_QT_PLUGINS")
fi

# Wine hands a program every variable of ours but those that begin with QT_: those reach it through
# the user's environment in the prefix's registry.
export QT_FORCE_STDERR_LOGGING=1
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n'
    while IFS='=' read -r -d '' name value; do
        case $name in
        QT_*)
            value=${value//\\/\\\\}
            printf '"%s"="%s"\r\n' "$name" "${value//\"/\\\"}"
            ;;
        esac
    done < <(env -0)
} >"$tmp/environment.reg"
"$wine" regedit /S "$(windows_path "$tmp/environment.reg")" >/dev/null 2>&1
if [ "${ZAM_WINE_QTEST:-}" = 1 ]; then
    "$wine" "$program" "$@" -o "$tmp/results.txt,txt"
    status=$?
    cat "$tmp/results.txt" 2>/dev/null
    exit "$status"
fi
"$wine" "$program" "$@"
