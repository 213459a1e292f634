#!/usr/bin/env bash
# Installs what is missing, builds NovaGauge and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh" "$root/build"
exec "$root/build/bin/NovaGauge" "$@"
