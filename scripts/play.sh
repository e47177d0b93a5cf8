#!/usr/bin/env bash
# Set everything up and start the game in a window.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"
exec "${TARNWICK_BUILD_DIR:-build}/tarnwick"
