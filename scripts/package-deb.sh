#!/usr/bin/env bash
# Builds the Debian package tarnwick_<version>_<arch>.deb from this tree:
# sets up (packages, build, content), builds the program with Debian's
# hardening flags, installs it into a staging tree laid out as Debian games
# are, and packs that tree with dpkg-deb. The runtime dependencies are
# computed from the program by dpkg-shlibdeps.
#
#   bash scripts/package-deb.sh [OUT_DIR]     (default: the repository's root)
#
# Prints the package's path as its last line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
OUT="$(mkdir -p "${1:-$ROOT}" && cd "${1:-$ROOT}" && pwd)"

MAINTAINER="The Tarnwick developers <tarnwick@example.org>"

# 1. Packages, the normal build and Data/ (the content generator needs the game).
if [ "${TARNWICK_DEB_SKIP_SETUP:-0}" != 1 ]; then
  bash scripts/setup.sh
fi

# 2. The packaged program, compiled as Debian compiles: dpkg-buildflags gives
#    the optimisation and hardening flags (stack protector, fortify, relro).
BUILD=build-deb
LAUNCHER_ARGS=()
if command -v ccache >/dev/null; then
  LAUNCHER_ARGS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# hardening=+all adds immediate binding (-z now) to the default set.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr "${LAUNCHER_ARGS[@]}" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target tarnwick

# 3. The staging tree: what `cmake --install` lays out, stripped as Debian
#    strips (no symbols, no compiler notes), with the manual page and the
#    changelog compressed and ownership left to dpkg-deb.
STAGE="$BUILD/stage"
rm -rf "$STAGE"
DESTDIR="$ROOT/$STAGE" cmake --install "$BUILD" >/dev/null
strip --remove-section=.comment --remove-section=.note "$STAGE/usr/lib/games/tarnwick/tarnwick"
for icon in 48x48/apps/tarnwick.png 64x64/apps/tarnwick.png 128x128/apps/tarnwick.png \
  256x256/apps/tarnwick.png scalable/apps/tarnwick.svg; do
  [ -f "$STAGE/usr/share/icons/hicolor/$icon" ] ||
    { echo "package-deb: icon $icon missing: Data/ predates the icons, run the content generator" >&2; exit 1; }
done
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
DATE="$(sed -n 's/^set(TARNWICK_RELEASE_DATE \(.*\))$/\1/p' CMakeLists.txt)"
ARCH="$(dpkg --print-architecture)"
[ -n "$VERSION" ] && [ -n "$DATE" ] || { echo "package-deb: no version or release date in the build" >&2; exit 1; }

DOC="$STAGE/usr/share/doc/tarnwick"
# A native package: its changelog is changelog.gz, one entry per release.
{
  echo "tarnwick ($VERSION) stable; urgency=medium"
  echo
  echo "  * Release $VERSION."
  echo
  echo " -- $MAINTAINER  $(LC_ALL=C date -u -d "$DATE" -R)"
} | gzip -9n >"$DOC/changelog.gz"
gzip -9n "$STAGE/usr/share/man/man6/tarnwick.6"
# Reproducible: every file dated at the release, so the same tree packs into
# the same bytes (dpkg-deb dates its own members by SOURCE_DATE_EPOCH).
export SOURCE_DATE_EPOCH="$(date -u -d "$DATE" +%s)"
find "$STAGE" -type d -exec chmod 0755 {} +
find "$STAGE" -type f -exec chmod 0644 {} +
chmod 0755 "$STAGE/usr/games/tarnwick" "$STAGE/usr/lib/games/tarnwick/tarnwick"

# 4. Control data. dpkg-shlibdeps reads the package's name from a
#    debian/control, so it runs in a scratch folder holding a minimal one.
mkdir -p "$STAGE/DEBIAN"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -p "$SCRATCH/debian"
printf 'Source: tarnwick\n\nPackage: tarnwick\nArchitecture: any\n' >"$SCRATCH/debian/control"
DEPENDS="$(cd "$SCRATCH" && dpkg-shlibdeps -O "-e$ROOT/$STAGE/usr/lib/games/tarnwick/tarnwick" 2>"$SCRATCH/shlibdeps.err" |
  sed -n 's/^shlibs:Depends=//p')" || { cat "$SCRATCH/shlibdeps.err" >&2; exit 1; }
[ -n "$DEPENDS" ] || { echo "package-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
SIZE="$(du -sk --exclude=DEBIAN "$STAGE" | cut -f1)"
cat >"$STAGE/DEBIAN/control" <<EOF
Package: tarnwick
Version: $VERSION
Architecture: $ARCH
Maintainer: $MAINTAINER
Installed-Size: $SIZE
Depends: $DEPENDS
Section: games
Priority: optional
Description: find the spy among the look-alikes
 Tarnwick is a single-player puzzle game played with the mouse. Each of its
 nineteen levels fills the screen with look-alike characters and one spy
 that differs slightly: it stands still while the others hop, hops at
 another pace, plays its animation backwards, casts another shadow or wears
 a slightly different picture. Click the spy before the countdown runs out.
 .
 A click on a look-alike costs one of three lives; three hints per game
 point the spy out. Each player's progress is kept in their own folder
 (~/.local/share/tarnwick).
EOF
(cd "$STAGE" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$STAGE/DEBIAN/md5sums"
chmod 0644 "$STAGE/DEBIAN/control" "$STAGE/DEBIAN/md5sums"
find "$STAGE" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# 5. The package.
DEB="$OUT/tarnwick_${VERSION}_${ARCH}.deb"
dpkg-deb --root-owner-group -Zxz --build "$STAGE" "$DEB" >/dev/null
echo "package-deb: Depends: $DEPENDS"
echo "$DEB"
