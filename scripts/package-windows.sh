#!/usr/bin/env bash
# Makes tarnwick-<version>-win64.zip from a Windows build folder (default
# build-win): tarnwick.exe (static, no DLLs needed), Data/ with an empty
# Text/ for the progress, the licences and a short README for players.
# Prints the zip's path on the last line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build-win}" && pwd)"
cd "$ROOT"

EXE="$BUILD/tarnwick.exe"
[ -f "$EXE" ] || { echo "package-windows: no $EXE (run scripts/test-windows.sh or build $BUILD first)" >&2; exit 1; }
[ -d Data/Image ] || { echo "package-windows: no Data/ (run scripts/setup.sh first)" >&2; exit 1; }
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
DEPS="$(sed -n 's/^TARNWICK_WIN_DEPS:[A-Z]*=//p' "$BUILD/CMakeCache.txt")"
NAME="tarnwick-$VERSION-win64"
OUT="$ROOT/$NAME.zip"

STAGE="$(mktemp -d /tmp/tarnwick-package-XXXXXX)"
trap 'rm -rf "$STAGE"' EXIT
DIR="$STAGE/$NAME"
mkdir -p "$DIR/Data/Text" "$DIR/licenses"
cp "$EXE" "$DIR/tarnwick.exe"
x86_64-w64-mingw32-strip "$DIR/tarnwick.exe"
# The content as the player gets it: no progress yet, no generator stamps.
for part in Image Sound Font; do cp -rL "Data/$part" "$DIR/Data/$part"; done
find "$DIR/Data" \( -name '.generated' -o -name 'Level.txt*' \) -exec rm -rf {} +
cp tools/windows/README-players.txt "$DIR/README.txt"

# Licences: the project's own (when the repository has one), the fonts',
# and those of every library linked into the program.
for f in LICENSE* COPYING*; do [ -f "$f" ] && cp "$f" "$DIR/licenses/Tarnwick-$f.txt"; done
cp Data/Font/LICENSE-fonts-nanum.txt "$DIR/licenses/Fonts-Nanum-OFL.txt"
cp "$DEPS"/licenses/*.txt "$DIR/licenses/"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$DIR/licenses/zlib.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$DIR/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$DIR/licenses/GCC-runtime.txt"
# Text files read well in Notepad with Windows line ends.
find "$DIR/licenses" "$DIR/README.txt" -type f -exec sed -i 's/\r*$/\r/' {} +

rm -f "$OUT"
(cd "$STAGE" && TZ=UTC find "$NAME" -exec touch -d '2011-07-07 00:00:00' {} + && zip -q -X -r -9 "$OUT" "$NAME")
# What a player needs must be in it.
ENTRIES="$(unzip -Z1 "$OUT")"
for entry in tarnwick.exe README.txt Data/Text/ Data/Font/으뜸체.ttf "Data/Sound/Where am i.mp3" \
  Data/Image/Lobby/0.png licenses/SDL2.txt licenses/Fonts-Nanum-OFL.txt; do
  grep -qxF "$NAME/$entry" <<<"$ENTRIES" || { echo "package-windows: $entry missing from $OUT" >&2; exit 1; }
done
echo "package-windows: $(du -h "$OUT" | cut -f1) $(wc -l <<<"$ENTRIES") entries" >&2
echo "$OUT"
