#!/usr/bin/env bash
# Set everything up and run every test: the normal build, then the sanitizer build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"
bash scripts/check-format.sh
export SDL_AUDIODRIVER=dummy
# Nobody can answer a message box under Xvfb: failures go to standard error only.
export TARNWICK_NO_MESSAGEBOX=1

run_x() {  # run a command with an X display, starting Xvfb (no access control) when there is none
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-ac -screen 0 1280x1024x24" "$@"; fi
}

# A test whose X connection fails at start-up (seen rarely with many GL clients
# on one Xvfb) gets one more run; a real fault fails both.
run_x ctest --test-dir build --output-on-failure -j 2 --timeout 600 --repeat until-pass:2

# Sanitizer build (ASan + UBSan): the same tests, engine and game compiled with checks.
if [ "${TARNWICK_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_WERROR=ON >/dev/null
  cmake --build build-asan -j "$(nproc)"
  export ASAN_OPTIONS="detect_leaks=1:suppressions=$ROOT/tests/asan.supp"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  run_x ctest --test-dir build-asan --output-on-failure -j 2 --timeout 900 --repeat until-pass:2 -LE no-sanitize
fi
# The Debian package: validators, lintian, install, play as a player, remove, reinstall.
bash scripts/test-deb.sh
echo "test: all passed"
