#!/usr/bin/env bash
# Runs the whole benchmark under Xvfb with Mesa's llvmpipe at 1024 x 768:
# start-up, scene switches, peak memory and the per-scene table beside the two
# references; the paced frame rate on the real clock in the menu and in level
# 19; and the instructions per frame of the busiest scene under callgrind.
# Usage: tools/bench/run.sh [BUILD_DIR]   (default: build; built here if needed)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${1:-$ROOT/build}"
BENCH="$BUILD/tools/bench/tarnwick-bench"
cmake -S "$ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target tarnwick-bench >/dev/null

export SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
run_x() {  # an X display for the command, starting Xvfb when there is none
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

OUT="$(mktemp -d /tmp/tarnwick-bench-run.XXXXXX)"
trap 'rm -rf "$OUT"' EXIT

echo "== Scenes (virtual clock) =="
run_x "$BENCH" | tee "$OUT/table.txt"
BUSIEST="$(sed -n 's/^busiest: \([A-Za-z0-9]*\).*/\1/p' "$OUT/table.txt")"

echo
echo "== Pacing on the real clock, 10 s each =="
run_x "$BENCH" --paced Menu --seconds 10
run_x "$BENCH" --paced Level19 --seconds 10

echo
FRAMES=50
echo "== Instructions per frame under callgrind: $BUSIEST, $FRAMES frames (rasteriser on the main thread) =="
LP_NUM_THREADS=0 run_x valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$OUT/callgrind.out" \
  "$BENCH" --callgrind "$BUSIEST" --settle 60 --frames "$FRAMES" 2>"$OUT/valgrind.err"
callgrind_annotate --inclusive=yes "$OUT/callgrind.out" >"$OUT/annotate.txt" 2>/dev/null
TOTAL="$(sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' "$OUT/annotate.txt" | tr -d ,)"
ir_of() {  # inclusive instructions of the first function matching $1
  { grep -m1 -E "$1" "$OUT/annotate.txt" || true; } | sed -n 's/^ *\([0-9,]*\) .*/\1/p' | tr -d ,
}
BODY="$(ir_of ':CKivWorld::FrameBody\(\) ')"
UPDATE="$(ir_of ':CSceneWork::Update\(float\) ')"
# Debian's Mesa has no symbols: the rasteriser's share is what the frame costs
# outside its body (the clear, glFinish and the buffer swap).
FRAME="$(ir_of ':CKivWorld::RunFrame\(\) ')"
OUTSIDE=""
if [ -n "$FRAME" ] && [ -n "$BODY" ]; then OUTSIDE=$(( FRAME - BODY )); fi
per_frame() { if [ -n "$1" ]; then echo $(( $1 / FRAMES )); else echo "n/a"; fi; }
echo "all instructions (engine, game, GL front end, rasteriser): $(per_frame "$TOTAL") per frame"
echo "  frame body (update + issuing the draw calls, with Mesa's front end): $(per_frame "$BODY") per frame"
echo "  scene update alone: $(per_frame "$UPDATE") per frame"
echo "  outside the body (clear, glFinish, swap: the rasteriser's work): $(per_frame "$OUTSIDE") per frame"
