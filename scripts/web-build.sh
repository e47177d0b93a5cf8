#!/usr/bin/env bash
# Builds the game for the browser: build-web/www/ holds tarnwick.html (the
# game), driver.html (the test driver), their .js and .wasm and the packed
# content, ready for any static web server. With --gl-checks the build goes to
# build-web-checks/ instead, unoptimised, with emscripten's run-time and GL
# assertions (a wrong glBegin block stops the page).
# Needs Data/ (scripts/setup.sh makes it). Prints the folder on the last line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JavaScript tools need acorn from here
BUILD="$ROOT/build-web"
CHECKS=OFF
if [ "${1:-}" = "--gl-checks" ]; then
  BUILD="$ROOT/build-web-checks"
  CHECKS=ON
fi
DEPS="$(bash "$ROOT/scripts/web-deps.sh" | tail -1)"
emcmake cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_WERROR=ON -DTARNWICK_WEB_DEPS="$DEPS" \
  -DTARNWICK_WEB_GL_CHECKS="$CHECKS" >/dev/null
cmake --build "$BUILD" -j "${TARNWICK_WEB_JOBS:-2}" >&2
echo "$BUILD/www"
