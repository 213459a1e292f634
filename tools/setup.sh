#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs what is missing, configures and builds.
# Usage: tools/setup.sh <build-folder>
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc libgl-dev
  qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  postgresql odbc-postgresql unixodbc unixodbc-dev
  libxlsxwriter-dev libfreexl-dev libzip-dev mdbtools mdbtools-dev
  python3-xlwt
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "These packages are missing. Install them, then run this command again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build"}
cmake -S "$root" -B "$build" -G Ninja ${NOVAGAUGE_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
