#!/usr/bin/env bash
# Builds the libraries the browser program links (static WebAssembly objects,
# through Debian's emscripten) from Debian's own source packages, the versions
# the Linux build uses: SDL2, SDL2_mixer (WAV and MP3 through its bundled
# dr_mp3 only, whose header the engine streams music with too), FreeType,
# FTGL (patched for WebGL), Box2D, libspng and zlib.
# Emscripten's own "ports" download their sources, so none is used. The
# settings parser (inih) has no source on the mirror: tools/web/ini_string.c
# stands in for its one function the program calls, with the system's header.
#
# The result goes to a folder outside the clone, keyed by the versions, by this
# script and its patch and by the compiler, and is reused when present. Prints
# that folder on the last line of standard output.
#
#   TARNWICK_WEB_DEPS_CACHE  parent folder (default /var/cache/tarnwick-web-deps,
#                            or ~/.cache/tarnwick-web-deps when that cannot be written)
#   TARNWICK_WEB_DEPS_JOBS   parallel compile jobs (default 2)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FTGL_PATCH="$ROOT/tools/web/ftgl-2.4.0-webgl.patch"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JavaScript tools need acorn from here

# Source package = Debian version (bookworm).
SOURCES=(
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "ftgl=2.4.0-2.1"
  "box2d=2.4.1-3"
  "libspng=0.7.3-3"
  "zlib=1:1.2.13.dfsg-1"
)

KEY_TEXT="$(printf '%s\n' "${SOURCES[@]}"; cat "$ROOT/scripts/web-deps.sh" "$FTGL_PATCH" "$ROOT/tools/web/ini_string.c" /usr/include/ini.h; emcc --version | sed -n 1p)"
KEY="$(printf '%s' "$KEY_TEXT" | sha256sum | cut -c1-16)"

CACHE="${TARNWICK_WEB_DEPS_CACHE:-/var/cache/tarnwick-web-deps}"
if ! mkdir -p "$CACHE" 2>/dev/null || [ ! -w "$CACHE" ]; then
  CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-web-deps"
  mkdir -p "$CACHE"
fi
PREFIX="$CACHE/$KEY"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

# One builder at a time per key; a second caller waits and reuses the result.
exec 9>"$CACHE/$KEY.lock"
flock 9
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }
JOBS="${TARNWICK_WEB_DEPS_JOBS:-2}"
NICE=(nice -n 10)
WORK="$CACHE/$KEY.work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/src" "$PREFIX"
START=$(date +%s)

# 1. Sources through apt (a deb-src entry next to the system's deb entries).
source "$ROOT/scripts/deb-src.sh"
ensure_deb_src

cd "$WORK/src"
for s in "${SOURCES[@]}"; do
  # Only the upstream tarballs are used, so a Debian packaging file that the
  # mirror lacks does not stop the build: the tarball is checked against the
  # .dsc's SHA-256 below.
  apt-get source -q --download-only "$s" >&2 || log "apt-get source $s reported an error; checking its tarball"
done

# Unpacks the upstream tarball named in a .dsc after checking its SHA-256.
unpack() {
  local dsc="$1" orig sum
  orig="$(awk '/^Checksums-Sha256:/{on=1;next} /^[^ ]/{on=0} on && $3 ~ /\.orig\.tar\./ && $3 !~ /-ft2(demos|docs)/ {print $3}' "$dsc")"
  sum="$(awk -v f="$orig" '/^Checksums-Sha256:/{on=1;next} /^[^ ]/{on=0} on && $3==f {print $1}' "$dsc")"
  [ -n "$orig" ] && [ -f "$orig" ] || { log "missing upstream tarball for $dsc"; exit 1; }
  echo "$sum  $orig" | sha256sum -c --quiet - >&2 || { log "checksum mismatch: $orig"; exit 1; }
  tar xf "$orig"
}
for dsc in *.dsc; do unpack "$dsc"; done
patch -d ftgl-2.4.0 -p1 <"$FTGL_PATCH" >&2

COMMON=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)

build() {  # build NAME SOURCE_DIR [cmake options...]
  local name="$1" dir="$2"
  shift 2
  log "building $name"
  "${NICE[@]}" emcmake cmake -S "$dir" -B "$WORK/build-$name" "${COMMON[@]}" "$@" >"$WORK/$name.log" 2>&1 \
    && "${NICE[@]}" cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 \
    && cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 \
    || { tail -40 "$WORK/$name.log" >&2; log "$name failed (log: $WORK/$name.log)"; exit 1; }
}

ZLIB=(-DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include")
# zlib's CMake file names a Windows resource the Debian tarball leaves out: its sources are compiled directly.
log "building zlib"
mkdir -p "$WORK/build-zlib" "$PREFIX/lib" "$PREFIX/include"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
         uncompr zutil; do
  "${NICE[@]}" emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "zlib-1.2.13.dfsg/$c.c" -o "$WORK/build-zlib/$c.o"
done
emar rcs "$PREFIX/lib/libz.a" "$WORK"/build-zlib/*.o
cp zlib-1.2.13.dfsg/zlib.h zlib-1.2.13.dfsg/zconf.h "$PREFIX/include/"
build sdl2 SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build sdl2-mixer SDL2_mixer-2.6.2 -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
# The mixer's MP3 decoder as a header of its own: the engine streams music through it.
cp SDL2_mixer-2.6.2/src/codecs/dr_libs/dr_mp3.h "$PREFIX/include/"
build freetype freetype-2.12.1 -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE -DFT_DISABLE_BZIP2=TRUE \
  -DFT_DISABLE_PNG=TRUE -DFT_REQUIRE_ZLIB=TRUE "${ZLIB[@]}"
build ftgl ftgl-2.4.0 -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DCMAKE_DISABLE_FIND_PACKAGE_Doxygen=TRUE \
  -DCMAKE_DISABLE_FIND_PACKAGE_CxxTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_GLUT=TRUE
build box2d box2d-2.4.1 -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# libspng 0.7.3's static-only configuration names the shared target, so both are built; the program links the static one.
build spng libspng-0.7.3 -DSPNG_SHARED=ON -DSPNG_STATIC=ON -DBUILD_EXAMPLES=OFF "${ZLIB[@]}"

log "building the settings parser"
cp /usr/include/ini.h "$PREFIX/include/"
"${NICE[@]}" emcc -O2 -I"$PREFIX/include" -c "$ROOT/tools/web/ini_string.c" -o "$WORK/ini_string.o"
emar rcs "$PREFIX/lib/libinih.a" "$WORK/ini_string.o"

# The libraries' licences, to ship beside the page.
mkdir -p "$PREFIX/licenses"
cp SDL2-2.26.5/LICENSE.txt "$PREFIX/licenses/SDL2.txt"
cp SDL2_mixer-2.6.2/LICENSE.txt "$PREFIX/licenses/SDL2_mixer.txt"
cp SDL2_mixer-2.6.2/src/codecs/dr_libs/LICENSE "$PREFIX/licenses/dr_mp3.txt"
cp freetype-2.12.1/docs/FTL.TXT "$PREFIX/licenses/FreeType.txt"
cp ftgl-2.4.0/COPYING "$PREFIX/licenses/FTGL.txt"
cp box2d-2.4.1/LICENSE "$PREFIX/licenses/Box2D.txt"
cp libspng-0.7.3/LICENSE "$PREFIX/licenses/libspng.txt"
printf '%s\n' "${SOURCES[@]}" >"$PREFIX/versions.txt"

rm -rf "$WORK"
touch "$PREFIX/.complete"
log "built in $(( $(date +%s) - START )) s"
echo "$PREFIX"
