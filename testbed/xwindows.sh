# The game's windows as a player finds them on the X server, by their exact captions: shared by the tests
# that drive the real program from outside and by bench/idle.sh. Sourced; needs xdotool.

# The captions are Korean. Under a locale that is not UTF-8 (a bare system has none at all) the program
# hands X its caption in Latin-1 and xdotool no longer finds it; every Debian 12 has C.UTF-8.
export LC_ALL=C.UTF-8

# Waits until a visible window with exactly this name exists, for TENTHS tenths of a second (default 100);
# prints its id.
window_named() { # NAME [TENTHS]
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits until no visible window has this name, for ten seconds at the most.
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
