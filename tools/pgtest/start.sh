#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server on a free loopback port for the database tests and
# registers the psqlODBC driver and a data source in <state-folder>/odbcinst.ini and
# odbc.ini (used through ODBCSYSINI/ODBCINI; no system file is changed).
# Usage: start.sh <state-folder> <dsn> <login> <password> <database>
# Run as root (as in CI), the server runs as the unprivileged "postgres" account.
set -uo pipefail

state=${1:?state folder}
dsn=${2:?dsn}
login=${3:?login}
password=${4:?password}
database=${5:?database}

fail() { echo "pgtest: the PostgreSQL test server could not be started: $*" >&2; exit 1; }

# A server left over from an interrupted run is stopped first.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -f "$state/server-folder" ] && "$here/stop.sh" "$state" >/dev/null 2>&1
rm -rf "$state"
mkdir -p "$state" || fail "cannot create $state"

bindir=
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { bindir=$d; break; }
done
[ -n "$bindir" ] || bindir=$(dirname "$(command -v initdb 2>/dev/null)" 2>/dev/null)
[ -x "$bindir/initdb" ] || fail "initdb not found (install the package postgresql)"

driver=
for f in /usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so /usr/lib/*/odbc/psqlodbcw.so /usr/lib/odbc/psqlodbcw.so; do
  [ -f "$f" ] && { driver=$f; break; }
done
[ -n "$driver" ] || fail "psqlodbcw.so not found (install the package odbc-postgresql)"

# The server's own folder lives under /tmp, reachable by the unprivileged account.
server=$(mktemp -d /tmp/ngpgtest.XXXXXX) || fail "cannot create a temporary folder"
echo "$server" > "$state/server-folder"
run=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || fail "running as root, but there is no unprivileged 'postgres' account"
  chown postgres: "$server" || fail "cannot hand $server to postgres"
  run=(runuser -u postgres --)
fi
chmod 700 "$server"

printf '%s\n' "$password" > "$server/pwfile.tmp" && chmod 600 "$server/pwfile.tmp"
[ ${#run[@]} -gt 0 ] && chown postgres: "$server/pwfile.tmp"
if ! "${run[@]}" "$bindir/initdb" -D "$server/data" -U "$login" --pwfile="$server/pwfile.tmp" \
      -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$server/initdb.log" 2>&1; then
  rm -f "$server/pwfile.tmp"
  cat "$server/initdb.log" >&2
  fail "initdb failed"
fi
rm -f "$server/pwfile.tmp"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()') \
  || fail "no free port"
echo "$port" > "$state/port"
if ! "${run[@]}" "$bindir/pg_ctl" -D "$server/data" -l "$server/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$server -c fsync=off" start >/dev/null; then
  cat "$server/server.log" >&2
  fail "pg_ctl start failed"
fi
echo "$bindir" > "$state/bindir"

export PGPASSWORD=$password
if ! "$bindir/psql" -h 127.0.0.1 -p "$port" -U "$login" -d postgres -v ON_ERROR_STOP=1 -q \
      -c "create database \"$database\"" >/dev/null 2>"$state/createdb.err"; then
  cat "$state/createdb.err" >&2
  fail "cannot create the test database"
fi

cat > "$state/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode) for the tests
Driver=$driver
INI
cat > "$state/odbc.ini" <<INI
[$dsn]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=$database
INI
echo "pgtest: PostgreSQL running on 127.0.0.1:$port (data source $dsn)"
