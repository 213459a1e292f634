#!/usr/bin/env bash
# Stops the test server that start.sh started and removes its folders.
# Usage: stop.sh <state-folder>
set -uo pipefail
state=${1:?state folder}
[ -f "$state/server-folder" ] || { echo "pgtest: no test server to stop"; exit 0; }
server=$(cat "$state/server-folder")
bindir=$(cat "$state/bindir" 2>/dev/null || true)
run=()
[ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
if [ -n "$bindir" ] && [ -d "$server/data" ]; then
  "${run[@]}" "$bindir/pg_ctl" -D "$server/data" -m fast -w -t 60 stop >/dev/null 2>&1 || true
fi
case "$server" in
  /tmp/ngpgtest.*) rm -rf "$server" ;;
esac
rm -f "$state/server-folder"
echo "pgtest: test server stopped"
