# Sourced by the scripts that build from Debian's source packages: makes
# `apt-get source` work by adding a deb-src entry next to the system's deb
# entries when there is none. The caller defines log().
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/tarnwick-deb-src.sources sudo=""
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log "adding $list"
  $sudo tee "$list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -q -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0 >&2
}
