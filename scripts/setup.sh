#!/usr/bin/env bash
# Shared set-up: install the Debian packages, build the program and generate Data/.
# Idempotent: each step is skipped or incremental when nothing changed.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

# 1. Debian packages (the list lives in scripts/packages.txt only).
mapfile -t PACKAGES < <(grep -v '^\s*#' scripts/packages.txt | sed '/^\s*$/d')
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# 2. Build.
BUILD="${TARNWICK_BUILD_DIR:-build}"
JOBS="$(nproc)"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=ON ${TARNWICK_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD" -j "$JOBS"

# 3. Game content.
if [ -f tools/content/generate.py ]; then
  python3 tools/content/generate.py --out Data --driver "$BUILD/tarnwick-driver"
fi
