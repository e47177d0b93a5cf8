#!/usr/bin/env bash
# The Windows lane: cross-builds the game, the driver and the Windows test
# program with mingw-w64, then under Wine (one prefix for this run, one Xvfb,
# one persistent wineserver):
#   1. the unit tests through ctest (the toolchain's emulator is Wine);
#   2. the driver scripts of tests/windows/, each played by the Linux driver
#      and the Windows driver, their dumps and screenshots compared;
#   3. the player's zip made and checked.
# Needs the Linux build (scripts/setup.sh) for the Linux driver and Data/.
# Prints the time of each step; the whole lane on stdout's last line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
LANE_START=$(date +%s)
step() { echo "windows: $1 ($(( $(date +%s) - LANE_START )) s)"; }

LINUX_BUILD="${TARNWICK_BUILD_DIR:-build}"
WIN_BUILD="${TARNWICK_WIN_BUILD_DIR:-build-win}"
JOBS="${TARNWICK_WIN_JOBS:-2}"

# 1. Libraries (cached by version) and the Windows build.
DEPS="$(bash scripts/windows-deps.sh | tail -n 1)"
step "libraries in $DEPS"
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=true
cmake -S . -B "$WIN_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DTARNWICK_WIN_DEPS="$DEPS" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=ON "${LAUNCHER[@]}" >/dev/null
nice -n 10 cmake --build "$WIN_BUILD" -j "$JOBS"
step "built"

# 2. One Wine prefix for this run, one X server, one wineserver for every program.
WORK="$(mktemp -d /tmp/tarnwick-wine-XXXXXX)"
XVFB_PID=""
cleanup() {
  WINEPREFIX="$WORK/prefix" wineserver -k 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
export WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: the game needs neither, and nothing may be downloaded.
export WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1
exec 5>"$WORK/display"
Xvfb -displayfd 5 -ac -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$WORK/display")"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
step "wine prefix ready on $DISPLAY"

# 3. Unit tests (no display needed, but the X server is there anyway).
ctest --test-dir "$WIN_BUILD" --output-on-failure -j "$JOBS" --timeout 300
step "unit tests passed"

# 4. The same scripts through both drivers.
/usr/bin/python3 tests/windows/compare.py --linux-driver "$LINUX_BUILD/tarnwick-driver" \
  --windows-driver "$WIN_BUILD/tarnwick-driver.exe" --data Data ${TARNWICK_WIN_KEEP:+--keep "$TARNWICK_WIN_KEEP"}
step "driver runs agree"

# 5. The player's zip.
ZIP="$(bash scripts/package-windows.sh "$WIN_BUILD" | tail -n 1)"
step "packaged $ZIP"
echo "windows: lane took $(( $(date +%s) - LANE_START )) s"
