#!/bin/sh
# Starts an installed Tarnwick. The game reads Data/ from its working folder
# and keeps the player's progress in Data/Text/Level.txt, so it runs from a
# folder of the player's own whose pictures, sounds and fonts point at the
# installed ones.
set -e
HERE="$(dirname "$(readlink -f "$0")")"
DATA="$(readlink -f "$HERE/../share/tarnwick/Data")"
PLAYER_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/tarnwick"
mkdir -p "$PLAYER_DIR/Data/Text"
for part in Image Sound Font; do
    ln -sfn "$DATA/$part" "$PLAYER_DIR/Data/$part"
done
cd "$PLAYER_DIR"
exec "$HERE/tarnwick"
