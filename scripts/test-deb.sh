#!/usr/bin/env bash
# The Debian package as a player gets it. Builds tarnwick_<version>_<arch>.deb,
# validates its desktop entry and AppStream metadata, runs lintian (no errors
# allowed; every tag is printed), then, as root on a throwaway machine:
# installs it with apt-get, starts the installed `tarnwick` as an unprivileged
# user on its own Xvfb and plays from the logos into level 1 with real X input
# (xdotool), checks that progress was written only in that user's folder and
# nothing under /usr, removes the package (progress stays), installs it again
# (progress is kept and opens level 1 in the lobby), and removes it at the end.
#
#   bash scripts/test-deb.sh        (after scripts/setup.sh; run by scripts/test.sh)
#
# TARNWICK_KEEP_SHOTS=DIR keeps the screenshots taken along the way.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

# Its own X server: the game's pointer and keyboard are nobody else's.
if [ -z "${TARNWICK_DEB_IN_X:-}" ]; then
  exec xvfb-run -a -s "-ac -screen 0 1280x1024x24" env TARNWICK_DEB_IN_X=1 bash "$0" "$@"
fi

PLAYER_UID=65534 # nobody
WORK="$(mktemp -d /tmp/tarnwick-deb.XXXXXX)"
chmod 0755 "$WORK"
GAME=""
INSTALLED_BY_US=0
cleanup() {
  stop_game || true
  if [ "$INSTALLED_BY_US" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 tarnwick >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "test-deb: FAIL: $*" >&2
  [ -f "$WORK/game.log" ] && sed 's/^/  game: /' "$WORK/game.log" >&2
  exit 1
}

# --- the package ----------------------------------------------------------
TARNWICK_DEB_SKIP_SETUP=1 bash scripts/package-deb.sh "$WORK" | tee "$WORK/package.log"
DEB="$(tail -n 1 "$WORK/package.log")"
[ -f "$DEB" ] || fail "no package built"
VERSION="$(dpkg-deb -f "$DEB" Version)"
dpkg-deb -x "$DEB" "$WORK/tree"

echo "== desktop-file-validate"
desktop-file-validate "$WORK/tree/usr/share/applications/tarnwick.desktop" || fail "desktop entry"
echo "ok"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$WORK"/tree/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
echo "== lintian"
# Lintian warns once that it runs as root; that line is not a finding.
LINTIAN_STATUS=0
LC_ALL=C.UTF-8 lintian --fail-on error --display-info "$DEB" >"$WORK/lintian.log" 2>&1 || LINTIAN_STATUS=$?
grep -v 'running with root privileges' "$WORK/lintian.log" || true
[ "$LINTIAN_STATUS" = 0 ] || fail "lintian reports errors (status $LINTIAN_STATUS)"
echo "lintian: no errors"

if [ "$(id -u)" -ne 0 ]; then
  echo "test-deb: installing needs root (a throwaway machine); package checks passed, install checks skipped"
  exit 0
fi

# --- playing the installed game ----------------------------------------------
PLAYER_HOME="$WORK/home"
mkdir -p "$PLAYER_HOME"
chown "$PLAYER_UID:$PLAYER_UID" "$PLAYER_HOME"
PROGRESS="$PLAYER_HOME/.local/share/tarnwick/Data/Text/Level.txt"
SHOTS="${TARNWICK_KEEP_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"

install_package() {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 "$DEB" >"$WORK/apt.log" 2>&1 ||
    { cat "$WORK/apt.log" >&2; fail "apt-get install"; }
  INSTALLED_BY_US=1
  [ "$(dpkg-query -W -f='${Version}' tarnwick)" = "$VERSION" ] || fail "version $VERSION not installed"
}

remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 tarnwick >"$WORK/apt.log" 2>&1 ||
    { cat "$WORK/apt.log" >&2; fail "apt-get remove"; }
  INSTALLED_BY_US=0
}

# Starts the installed command as the player, found on the player's PATH, and
# waits for its window.
start_game() {
  setpriv --reuid="$PLAYER_UID" --regid="$PLAYER_UID" --clear-groups \
    env -i HOME="$PLAYER_HOME" DISPLAY="$DISPLAY" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 tarnwick >"$WORK/game.log" 2>&1 &
  GAME=$!
  WINDOW="$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick$' | head -n 1)" || true
  [ -n "$WINDOW" ] || fail "the installed game opened no window"
  sleep 0.7
}

stop_game() {
  [ -n "$GAME" ] || return 0
  kill -TERM "$GAME" 2>/dev/null || true # SDL makes it a quit request
  for _ in $(seq 50); do
    kill -0 "$GAME" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL "$GAME" 2>/dev/null || true
  wait "$GAME" 2>/dev/null || true
  GAME=""
}

press_space() {
  xdotool windowfocus --sync "$WINDOW"
  xdotool keydown space
  sleep 0.15 # held across several polled frames
  xdotool keyup space
}

click_at() { # window pixel
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.1
  xdotool click 1
}

# Saves the screen as NAME.png and prints the window's mean colour as
# "r g b"; the window is the screen's only one, at its top left.
look() {
  /usr/bin/python3 - "$SHOTS/$1.png" <<'EOF'
import os, sys
from PIL import ImageGrab, ImageStat
shot = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).crop((0, 0, 1024, 768))
shot.save(sys.argv[1])
print(" ".join(f"{v:.1f}" for v in ImageStat.Stat(shot).mean))
EOF
}

differs() { # two "r g b" means: true when they differ by more than 6 in sum
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x); split(b, y); d = 0
    for (i = 1; i <= 3; i++) d += (x[i] > y[i] ? x[i] - y[i] : y[i] - x[i]); exit !(d > 6) }'
}

# The logos, the menu's start row and the lobby: the window pixels of the
# scene layout (the start row at (768, 384), the lobby's tutorial icon at
# (578, 184), level 1's icon beside it at (685, 184)).
to_lobby() {
  press_space
  sleep 1.5
  press_space
  sleep 1.5
  click_at 768 384
  sleep 1.0
}

wait_for_progress() {
  for _ in $(seq 100); do
    [ -s "$PROGRESS" ] && return 0
    sleep 0.1
  done
  return 1
}

# A copy left by an earlier run goes first, so that this package's files are the ones tested.
if dpkg-query -W -f='${Status}' tarnwick 2>/dev/null | grep -q 'install ok installed'; then remove_package; fi
install_package
[ "$(PATH=/usr/bin:/bin:/usr/games tarnwick --version)" = "Tarnwick $VERSION" ] || fail "tarnwick --version"
touch "$WORK/stamp"
sleep 1 # files written from now on are newer than the stamp

echo "== first game: the tutorial's two pages lead into level 1"
start_game
to_lobby
LOBBY="$(look 1-lobby)"
click_at 578 184 # the tutorial
sleep 2.0
click_at 512 651 # its next button: page two
sleep 1.0
click_at 512 651 # and on into level 1
wait_for_progress || fail "entering level 1 wrote no progress to $PROGRESS"
sleep 1.5
LEVEL="$(look 2-level1)"
differs "$LOBBY" "$LEVEL" || fail "the screen still shows the lobby"
kill -0 "$GAME" 2>/dev/null || fail "the game ended in level 1"
stop_game
[ "$(tr -d '[:space:]' <"$PROGRESS")" = 1 ] || fail "progress reads '$(cat "$PROGRESS")', expected 1"
echo "progress: $PROGRESS = $(cat "$PROGRESS")"

echo "== written only in the player's folder"
STRAY="$(find /usr /etc /var /opt -xdev -user "$PLAYER_UID" -newer "$WORK/stamp" 2>/dev/null | head -n 5)"
[ -z "$STRAY" ] || fail "the player wrote outside their folder: $STRAY"
CHANGED="$(dpkg --verify tarnwick || true)"
[ -z "$CHANGED" ] || fail "installed files changed: $CHANGED"
NEW="$(find /usr/games /usr/lib/games/tarnwick /usr/share/games/tarnwick -newer "$WORK/stamp" | head -n 5)"
[ -z "$NEW" ] || fail "files appeared under /usr: $NEW"
echo "ok: nothing under /usr written; the package's files verify"

echo "== removing the package keeps the progress"
remove_package
[ ! -e /usr/games/tarnwick ] || fail "the launcher is still installed"
[ "$(tr -d '[:space:]' <"$PROGRESS")" = 1 ] || fail "progress lost on removal"
echo "ok"

echo "== installing again: the kept progress opens level 1 in the lobby"
install_package
start_game
to_lobby
LOBBY="$(look 3-lobby-again)"
click_at 685 184 # level 1: locked (nothing happens) unless the progress was kept
sleep 2.5
LEVEL="$(look 4-level1-again)"
differs "$LOBBY" "$LEVEL" || fail "level 1 did not open: the progress was not kept"
stop_game
[ "$(tr -d '[:space:]' <"$PROGRESS")" = 1 ] || fail "progress changed after reinstalling"
for part in Image Sound Font; do
  [ -e "$PLAYER_HOME/.local/share/tarnwick/Data/$part/." ] || fail "Data/$part is not reachable from the player's folder"
done
remove_package
echo "test-deb: all passed ($(basename "$DEB"))"
