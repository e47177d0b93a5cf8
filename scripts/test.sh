#!/usr/bin/env bash
# Set everything up and run every test: the normal build, then the sanitizer build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"
export SDL_AUDIODRIVER=dummy

run_x() {  # run a command with an X display, starting Xvfb when there is none
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

run_x ctest --test-dir build --output-on-failure -j 2 --timeout 600

# Sanitizer build (ASan + UBSan): the same tests, engine and game compiled with checks.
if [ "${TARNWICK_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_WERROR=ON >/dev/null
  cmake --build build-asan -j "$(nproc)"
  export ASAN_OPTIONS="detect_leaks=1:suppressions=$ROOT/tests/asan.supp"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  run_x ctest --test-dir build-asan --output-on-failure -j 2 --timeout 900 -LE no-sanitize
fi
echo "test: all passed"
