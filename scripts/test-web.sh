#!/usr/bin/env bash
# The browser lane: builds the game for the browser (optimised, and once more
# with emscripten's GL assertions), plays scripted rounds in headless Chromium
# through the browser driver and compares them with the native driver's run
# of the same scripts (build/tarnwick-driver must exist): the dumped state must
# be equal, the screenshots may differ in at most 0.5 % of their pixels. A
# second page load checks that the progress survives in the browser's storage.
# Results in build-web/test-out/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" TARNWICK_NO_MESSAGEBOX=1
START=$(date +%s)
OUT="$ROOT/build-web/test-out"
rm -rf "$OUT"
mkdir -p "$OUT/native" "$OUT/web" "$OUT/checks"

run_x() {  # as in test.sh: an X display for the native driver
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-ac -screen 0 1280x1024x24" "$@"; fi
}

WWW="$(bash scripts/web-build.sh | tail -1)"
CHECKS="$(bash scripts/web-build.sh --gl-checks | tail -1)"
for site in "$WWW" "$CHECKS"; do
  mkdir -p "$site/tests"
  cp tests/web/*.txt "$site/tests/"
done

# The native driver's run: a fresh folder with the content and no progress.
NATIVE_ROOT="$(mktemp -d)"
trap 'rm -rf "$NATIVE_ROOT"' EXIT
mkdir -p "$NATIVE_ROOT/Data/Text" "$NATIVE_ROOT/out"
for d in Font Image Sound; do ln -s "$ROOT/Data/$d" "$NATIVE_ROOT/Data/$d"; done
for run in play reload; do
  run_x build/tarnwick-driver --root "$NATIVE_ROOT" --script "tests/web/$run.txt" >"$OUT/native/$run.dumps"
done
cp "$NATIVE_ROOT"/out/*.png "$OUT/native/"

CDP=(/usr/bin/python3 tools/web/cdp_run.py --driver tests/play.txt --wait-stored tests/play.txt
     --driver tests/reload.txt)
"${CDP[@]}" --serve "$WWW" --out "$OUT/web"
/usr/bin/python3 tools/web/compare_runs.py --web "$OUT/web" --native "$OUT/native" --runs play,reload \
  --shots menu,level1,lobby
# The same rounds with GL assertions: a wrong glBegin block fails the page.
"${CDP[@]}" --serve "$CHECKS" --out "$OUT/checks" --timeout 600
/usr/bin/python3 tools/web/compare_runs.py --web "$OUT/checks" --native "$OUT/native" --runs play,reload

for f in "$WWW/tarnwick.wasm" "$WWW/tarnwick.data"; do
  echo "test-web: $(basename "$f"): $(stat -c %s "$f") bytes, $(gzip -9c "$f" | wc -c) gzipped"
done
echo "test-web: passed in $(( $(date +%s) - START )) s"
