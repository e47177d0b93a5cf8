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

# Runs a build's tests. A test whose X connection failed at start-up (seen
# rarely with many GL clients on one Xvfb), or whose leak checker's tracer
# crashed at exit, runs once more (scripts/x-start-failures.py); any other failure
# fails the run at once, and so does a second failure of the same test.
run_tests() {  # build folder, then more ctest arguments
  local dir="$1"
  shift
  local report="$ROOT/$dir/ctest-report.xml"
  if run_x ctest --test-dir "$dir" --output-on-failure -j 2 --output-junit "$report" "$@"; then return 0; fi
  local again
  again="$(python3 "$ROOT/scripts/x-start-failures.py" "$report")" || return 1
  [ -n "$again" ] || return 1
  run_x ctest --test-dir "$dir" --output-on-failure -j 2 -R "$again" "$@"
}

run_tests build --timeout 600

# Sanitizer build (ASan + UBSan): the same tests, engine and game compiled with checks.
if [ "${TARNWICK_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_WERROR=ON >/dev/null
  cmake --build build-asan -j "$(nproc)"
  # intercept_tls_get_addr=0: this libsanitizer misreads the dynamic TLS blocks
  # glibc 2.36 hands out to Mesa's driver (one showed as 0xd16-0x1800001e18), and
  # its leak checker's tracer then crashes at exit in about half the runs of a
  # GL test. Those blocks are heap chunks the leak checker still scans as such.
  export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0:suppressions=$ROOT/tests/asan.supp"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  run_tests build-asan --timeout 900 -LE no-sanitize
fi
# The browser build in headless Chromium, compared with the native driver.
bash scripts/test-web.sh
# The Debian package: validators, lintian, install, play as a player, remove, reinstall.
bash scripts/test-deb.sh
# The Windows build under Wine: its unit tests, the driver scripts compared with Linux's, the zip.
[ "${TARNWICK_SKIP_WINDOWS:-0}" = 1 ] || bash scripts/test-windows.sh
echo "test: all passed"
