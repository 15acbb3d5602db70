# Sourced by the Linux-side tests that drive Windows programs under Wine. zam_wine_prefix makes a
# Wine prefix of the test's own in a temporary folder ($ZAM_TMP, removed at exit with everything
# the test made there) and starts its wineserver at once, so that it stays up for the whole test:
# a program the test starts under limits of its own (a file size limit) then never starts the
# server under them. The toolchain's DLLs and Qt's plugins come from ZAM_WINE_DLL_DIRS and
# ZAM_WINE_QT_PLUGINS, as for wine-run.sh. Afterwards: zam_wine PROGRAM ARGS... runs a program
# ("$ZAM_WINE" PROGRAM when its output must not pass through a file), zam_winpath PATH names a
# Linux path as Windows programs see it (Z:\...), zam_at_exit COMMAND undoes more at the end.

zam_wine_prefix() {
    ZAM_WINE=${ZAM_WINE:-/usr/lib/wine/wine64}
    [ -x "$ZAM_WINE" ] || ZAM_WINE=$(command -v wine64 || command -v wine)
    ZAM_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zam-wine-test.XXXXXX")
    export WINEPREFIX="$ZAM_TMP/prefix" WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # What undoes the test's work, run when it exits, or by a watcher of its own once the test is
    # gone without its trap (killed at a time-out): a persistent wineserver would stay for good.
    # zam_at_exit COMMAND adds to it.
    printf 'WINEPREFIX=%q wineserver -k >/dev/null 2>&1\n' "$WINEPREFIX" >"$ZAM_TMP/at-exit.sh"
    trap zam_wine_finish EXIT
    setsid -f bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done
        [ -d "$2" ] && bash "$2/at-exit.sh"; rm -rf "$2"' zam-wine-watch "$$" "$ZAM_TMP" \
        </dev/null >/dev/null 2>&1
    # Wine's first boot of a prefix now and then fails while many are made at once: the prefix
    # is then made anew, a few times at most.
    local try
    for try in 1 2 3; do
        "$ZAM_WINE" wineboot -i >"$ZAM_TMP/wineboot.log" 2>&1 && break
        wineserver -k >/dev/null 2>&1
        wineserver -w >/dev/null 2>&1
        rm -rf "$WINEPREFIX"
        if [ "$try" = 3 ]; then
            echo "the Wine prefix could not be made:" >&2
            cat "$ZAM_TMP/wineboot.log" >&2
            exit 1
        fi
        echo "the Wine prefix could not be made; making it again" >&2
    done
    wineserver -p
    local winepath= dir
    IFS=: read -r -a dirs <<<"${ZAM_WINE_DLL_DIRS:-}"
    for dir in "${dirs[@]}"; do
        [ -n "$dir" ] && winepath+="$(zam_winpath "$dir");"
    done
    export WINEPATH="${winepath%;}"
    # Wine hands a program every variable of ours but those that begin with QT_: those reach it
    # through the user's environment in the prefix's registry.
    [ -n "${ZAM_WINE_QT_PLUGINS:-}" ] && export QT_PLUGIN_PATH="$(zam_winpath "$ZAM_WINE_QT_PLUGINS")"
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n'
        local name value
        while IFS='=' read -r -d '' name value; do
            case $name in
            QT_*)
                value=${value//\\/\\\\}
                printf '"%s"="%s"\r\n' "$name" "${value//\"/\\\"}"
                ;;
            esac
        done < <(env -0)
    } >"$ZAM_TMP/environment.reg"
    "$ZAM_WINE" regedit /S "$(zam_winpath "$ZAM_TMP/environment.reg")" >/dev/null 2>&1
}

zam_at_exit() {
    printf '%s\n' "$1" >>"$ZAM_TMP/at-exit.sh"
}

zam_wine_finish() {
    local status=$?
    bash "$ZAM_TMP/at-exit.sh"
    wineserver -w >/dev/null 2>&1
    rm -rf "$ZAM_TMP"
    exit "$status"
}

# Output goes through files, never straight into a pipe: Wine's own helper processes, which a
# program may start, keep the descriptors they inherit open for seconds after it has ended, and
# a $(...) around it would wait for them.
zam_run() {
    "$@" >"$ZAM_TMP/stdout" 2>"$ZAM_TMP/stderr"
    local status=$?
    cat "$ZAM_TMP/stdout"
    cat "$ZAM_TMP/stderr" >&2
    return "$status"
}

zam_wine() {
    zam_run "$ZAM_WINE" "$@"
}

zam_winpath() {
    printf 'Z:%s' "${1//\//\\}"
}
