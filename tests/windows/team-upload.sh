#!/usr/bin/env bash
# zamctl.exe uploads the team history to a real PostgreSQL server on 127.0.0.1 over TLS, as a
# Windows program under Wine; without libpq beside it, the server is unavailable with a clear
# message and the rest of zamctl works.
#
#   team-upload.sh ZAMCTL.exe HISTORY_WRITER.exe LIBPQ_DIR OPENSSL_BIN_DIR SOURCE_DIR
#
# The server is a cluster of the test's own that takes TLS connections alone (hostssl, no host
# line), with a certificate for 127.0.0.1 signed by a CA made for the test; zamctl checks it with
# sslmode=verify-full against that CA. history_writer.exe records the local entries to upload.
set -uo pipefail
zamctl=$1
writer=$2
libpq_dir=$3
openssl_dir=$4
source_dir=$5
pg_bin=${ZAM_PG_BIN:-/usr/lib/postgresql/15/bin}
technician=tech1
password='Tech-1 secret'

source "$(dirname "$0")/wineprefix.sh"
zam_wine_prefix

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Nothing of the user's own PostgreSQL setup may reach the test.
unset PGPASSWORD PGSERVICE PGHOST PGPORT PGUSER PGDATABASE PGSSLMODE PGSSLROOTCERT PGSERVICEFILE

# The server's folder belongs to the user who runs it: "postgres" when this is root, as CI runs.
pg=$(mktemp -d "${TMPDIR:-/tmp}/zam-pg-tls.XXXXXX")
as_server=()
if [ "$(id -u)" = 0 ]; then
    chown postgres:postgres "$pg"
    as_server=(setpriv --reuid=postgres --regid=postgres --clear-groups)
fi
zam_at_exit "$(printf '%q ' "${as_server[@]}" "$pg_bin/pg_ctl" -D "$pg/data" -m immediate -w stop)"' >/dev/null 2>&1'
zam_at_exit "rm -rf $(printf '%q' "$pg")"

# A CA of the test's own, and the server's certificate for 127.0.0.1 signed by it; another CA that
# signed nothing of the server's.
certs="$ZAM_TMP/certs"
mkdir "$certs"
(
    cd "$certs" || exit 1
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=zamcfg test CA" \
        -keyout ca.key -out ca.crt
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=another CA" \
        -keyout other.key -out other.crt
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server.key -out server.csr
    printf 'subjectAltName=IP:127.0.0.1\n' >san.ext
    openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
        -extfile san.ext -out server.crt
) >"$ZAM_TMP/openssl.log" 2>&1 || {
    cat "$ZAM_TMP/openssl.log"
    exit 1
}
install -m 0600 "$certs/server.key" "$pg/server.key"
install -m 0644 "$certs/server.crt" "$pg/server.crt"
[ ${#as_server[@]} -gt 0 ] && chown postgres:postgres "$pg/server.key" "$pg/server.crt"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"${as_server[@]}" "$pg_bin/initdb" -D "$pg/data" -U postgres -E UTF8 --no-locale --no-sync \
    --no-instructions --auth-local=trust >"$ZAM_TMP/initdb.log" 2>&1 || {
    cat "$ZAM_TMP/initdb.log"
    exit 1
}
printf 'local all all trust\nhostssl all all 127.0.0.1/32 scram-sha-256\n' >"$pg/hba.conf"
[ ${#as_server[@]} -gt 0 ] && chown postgres:postgres "$pg/hba.conf"
options="-c listen_addresses=127.0.0.1 -p $port -k $pg -c fsync=off -c ssl=on"
options+=" -c ssl_cert_file=$pg/server.crt -c ssl_key_file=$pg/server.key"
options+=" -c hba_file=$pg/hba.conf -c log_connections=on"
"${as_server[@]}" "$pg_bin/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w -t 60 -o "$options" \
    start >"$ZAM_TMP/pg_ctl.log" 2>&1 || {
    cat "$ZAM_TMP/pg_ctl.log" "$pg/server.log"
    exit 1
}
psql() {
    "$pg_bin/psql" -X -q -A -t -v ON_ERROR_STOP=1 -h "$pg" -p "$port" -U postgres -d zamcfg "$@"
}
"$pg_bin/psql" -X -q -h "$pg" -p "$port" -U postgres -d postgres -c "CREATE DATABASE zamcfg" &&
    psql -c "SET client_min_messages = warning" -f "$source_dir/packaging/server/history.sql" &&
    psql -c "CREATE ROLE $technician LOGIN PASSWORD '$password' IN ROLE zam_technician" || {
    echo "the team's schema could not be loaded"
    exit 1
}

# zamctl.exe in a folder of its own: once with libpq and its TLS libraries beside it, once alone.
# And once with libpq alone beside it, its TLS libraries only on the search path: a copy found
# there may be another program's, of another version, so it is not taken.
with="$ZAM_TMP/with-libpq"
without="$ZAM_TMP/without-libpq"
alone="$ZAM_TMP/libpq-alone"
elsewhere="$ZAM_TMP/elsewhere"
mkdir "$with" "$without" "$alone" "$elsewhere"
for folder in "$with" "$without" "$alone"; do
    cp "$zamctl" "$folder/zamctl.exe"
done
cp "$libpq_dir/libpq.dll" "$openssl_dir/libssl-3-x64.dll" "$openssl_dir/libcrypto-3-x64.dll" "$with/"
cp "$libpq_dir/libpq.dll" "$alone/"
cp "$libpq_dir/libpq.dll" "$openssl_dir/libssl-3-x64.dll" "$openssl_dir/libcrypto-3-x64.dll" \
    "$elsewhere/"

history="$ZAM_TMP/history.sqlite"
said=$(zam_wine "$writer" write "$(zam_winpath "$history")" 3 tls 2>&1)
[ -f "$history" ] || {
    echo "history_writer.exe made no history: $said"
    exit 1
}

uri() { # sslmode, CA file
    printf 'postgresql://%s@127.0.0.1:%s/zamcfg?sslmode=%s&sslrootcert=%s' "$technician" "$port" \
        "$1" "$(zam_winpath "$2" | sed 's/\\/%5C/g; s/:/%3A/g')"
}
zamctl_run() { # folder, server address, arguments...
    local folder=$1 server=$2
    shift 2
    ZAMCFG_HISTORY="$(zam_winpath "$history")" ZAMCFG_HISTORY_SERVER="$server" \
        PGPASSWORD="$password" zam_wine "$folder/zamctl.exe" "$@" 2>&1 | tr -d '\r'
}
on_server() {
    psql -c "SELECT count(*) FROM zam_history.entries WHERE port LIKE 'tls-%'"
}

# A CA that did not sign the server's certificate: refused, nothing uploaded.
said=$(zamctl_run "$with" "$(uri verify-full "$certs/other.crt")" history sync)
case $said in
*certificate*) ;;
*) fail "a server the CA did not sign: zamctl said '$said'" ;;
esac
[ "$(on_server)" = 0 ] || fail "entries went to a server whose certificate failed the check"

# No libpq beside zamctl: a clear message naming what is missing, and the local history works.
said=$(zamctl_run "$without" "$(uri verify-full "$certs/ca.crt")" history sync)
case $said in
*"PostgreSQL client library"*libpq.dll*) ;;
*) fail "without libpq: zamctl said '$said'" ;;
esac
said=$(WINEPATH="$WINEPATH;$(zam_winpath "$elsewhere")" \
    zamctl_run "$alone" "$(uri verify-full "$certs/ca.crt")" history sync)
case $said in
*"PostgreSQL client library"*libpq.dll*) ;;
*) fail "libpq's TLS libraries only on the search path: zamctl said '$said'" ;;
esac
[ "$(on_server)" = 0 ] || fail "entries went up through libraries from the search path"
listed=$(ZAMCFG_HISTORY="$(zam_winpath "$history")" zam_wine "$without/zamctl.exe" history 2>&1 |
    tr -d '\r')
[ "$(grep -c 'tls-' <<<"$listed")" = 3 ] || fail "without libpq the local history lists '$listed'"

# The upload itself, verified against the CA, over TLS.
said=$(zamctl_run "$with" "$(uri verify-full "$certs/ca.crt")" history sync)
case $said in
"3 entries uploaded to "*) ;;
*) fail "the upload said '$said'" ;;
esac
[ "$(on_server)" = 3 ] || fail "the server holds $(on_server) of the 3 entries"
ports=$(psql -c "SELECT string_agg(port, ' ' ORDER BY port) FROM zam_history.entries")
[ "$ports" = "tls-0 tls-1 tls-2" ] || fail "the server holds the ports '$ports'"
grep -q "connection authorized: user=$technician database=zamcfg.*SSL enabled" "$pg/server.log" ||
    fail "the server logged no TLS connection of $technician"
said=$(zamctl_run "$with" "$(uri verify-full "$certs/ca.crt")" history sync)
case $said in
"0 entries uploaded to "*) ;;
*) fail "a second sync said '$said'" ;;
esac
# An address that would take any server's word for it is refused before anything is sent.
said=$(zamctl_run "$with" "$(uri require "$certs/ca.crt")" history sync)
case $said in
*"does not check the server's certificate"*) ;;
*) fail "an address with sslmode=require: zamctl said '$said'" ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "PASS: zamctl.exe uploads over TLS to a server it has verified; without libpq it says so"
