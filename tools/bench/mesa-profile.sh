#!/usr/bin/env bash
# Where a frame's drawing goes inside Mesa. Debian's Mesa has no symbols, so
# this builds its source package (llvmpipe only, optimised, with debug info)
# and runs the benchmark against it: callgrind's instructions per frame of one
# scene (the rasteriser on the main thread) and perf's sampled time of the
# main thread, each with the engine's draw calls broken down. A profiling aid,
# not a test: root for apt, about 40 minutes on 2 cores the first time.
#
#   tools/bench/mesa-profile.sh [SCENE (Level19)] [BUILD (build)]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SCENE="${1:-Level19}"
BUILD="${2:-$ROOT/build}"
WORK="${TARNWICK_MESA_PROFILE_DIR:-/var/cache/tarnwick-mesa-profile}"
log() { echo "mesa-profile: $*" >&2; }

source "$ROOT/scripts/deb-src.sh"
ensure_deb_src
DEBIAN_FRONTEND=noninteractive apt-get install -y -q dpkg-dev meson ninja-build llvm-15-dev python3-mako bison flex \
  glslang-tools pkg-config libdrm-dev libexpat1-dev zlib1g-dev libzstd-dev libelf-dev libglvnd-dev \
  libx11-dev libxext-dev libxdamage-dev libxfixes-dev libxshmfence-dev libxxf86vm-dev libxrandr-dev \
  libx11-xcb-dev libxcb-glx0-dev libxcb-dri2-0-dev libxcb-dri3-dev libxcb-present-dev libxcb-sync-dev \
  libxcb-randr0-dev libxcb-shm0-dev valgrind linux-perf >&2

mkdir -p "$WORK"
cd "$WORK"
if ! ls -d mesa-*/ >/dev/null 2>&1; then
  log "fetching Debian's Mesa source"
  apt-get source -q mesa >&2
fi
SRC="$(ls -d "$WORK"/mesa-*/ | head -1)"
# Meson wants the system's Python (with mako), not one a version manager put first.
export PATH="/usr/bin:$PATH"
if [ ! -f build/build.ninja ]; then
  meson setup build "$SRC" -Dbuildtype=debugoptimized -Dgallium-drivers=swrast -Dvulkan-drivers= \
    -Dglx=dri -Dglvnd=true -Dplatforms=x11 -Dllvm=enabled -Dshared-llvm=enabled -Dshared-glapi=enabled \
    -Dgbm=disabled -Degl=disabled -Dgles1=disabled -Dgles2=disabled -Dosmesa=false -Dvalgrind=disabled \
    -Dlibunwind=disabled -Dbuild-tests=false -Dgallium-vdpau=disabled -Dgallium-va=disabled \
    -Dgallium-xa=disabled -Dgallium-nine=false -Dgallium-opencl=disabled -Dmicrosoft-clc=disabled \
    -Dintel-clc=disabled >&2
fi
log "building Mesa (only what changed after the first time)"
nice ninja -C build >&2
mkdir -p lib
ln -sf ../build/src/glx/libGLX_mesa.so.0.0.0 lib/libGLX_mesa.so.0
ln -sf ../build/src/mapi/shared-glapi/libglapi.so.0.0.0 lib/libglapi.so.0
ln -sf ../build/src/gallium/targets/dri/swrast_dri.so lib/swrast_dri.so

cmake -S "$ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target tarnwick-bench >/dev/null
BENCH="$BUILD/tools/bench/tarnwick-bench"
export SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
export LD_LIBRARY_PATH="$WORK/lib" LIBGL_DRIVERS_PATH="$WORK/lib"
OUT="$(mktemp -d /tmp/tarnwick-mesa-profile.XXXXXX)"
trap 'rm -rf "$OUT"' EXIT
strip_paths() { sed -e 's#[^ ]*/mesa-[0-9.]*/src/##g' -e "s#$ROOT/##g" -e 's# \[/[^]]*\]##g'; }

FRAMES=50
echo "== Callgrind: $SCENE, $FRAMES frames, instructions (a rep-prefixed copy counts each byte) =="
LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x1024x24" valgrind --tool=callgrind --instr-atstart=no \
  --callgrind-out-file="$OUT/callgrind.out" "$BENCH" --callgrind "$SCENE" --settle 60 --frames "$FRAMES" \
  >"$OUT/callgrind.txt" 2>"$OUT/valgrind.err"
callgrind_annotate --inclusive=yes --threshold=100 "$OUT/callgrind.out" >"$OUT/inclusive.txt"
callgrind_annotate --inclusive=yes --tree=calling --threshold=100 "$OUT/callgrind.out" >"$OUT/tree.txt"
echo "-- inclusive, the engine's drawing and what it calls in Mesa:"
grep -E 'CKivPlane::Draw\(\)|vbo_exec_vtx_flush|llvmpipe_draw_vbo|try_update_scene_state|st_validate_state|lp_setup_draw_arrays|draw_pt_emit_linear' \
  "$OUT/inclusive.txt" | strip_paths | head -12
echo "-- called from try_update_scene_state (the fragment state stored for each new texture):"
grep -A4 '\*  .*lp_setup.c:try_update_scene_state' "$OUT/tree.txt" | strip_paths | head -5

echo
echo "== perf: $SCENE, main thread, 1500 frames, share of its samples =="
xvfb-run -a -s "-screen 0 1280x1024x24" perf record -q -F 2000 --call-graph dwarf,16384 -o "$OUT/perf.data" \
  "$BENCH" --scenes "$SCENE" --rounds 1 --no-references --frames 1500 >/dev/null 2>&1
perf report -i "$OUT/perf.data" --comm tarnwick-bench --percentage relative --children --sort sym --stdio \
  -g none 2>/dev/null | grep -E 'CKivPlane::Draw|CKivPlane4Draw|vbo_exec_vtx_flush$|llvmpipe_draw_vbo|try_update_scene_state|__memmove|st_validate_state|lp_setup_bin_triangle|draw_pt_emit_linear' | head -12
