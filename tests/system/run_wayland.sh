#!/bin/sh
# The real program shown on Wayland itself, on GNOME's compositor (mutter, headless, with a screen of its own)
# in a session bus of its own: every window it opens names the desktop entry as its app id in the protocol it
# speaks to the compositor, and while the title fades in, hands over to the new-game window (its button
# pressed through the accessibility bus, as a screen reader's user presses it) and fades out, and the
# new-game window fades in, neither the game nor Qt gives a single warning.
#   run_wayland.sh PROGRAM DESKTOP_ENTRY ARTIFACT_DIR
set -eu
program=$1
entry=$(basename "$2" .desktop)
artifacts=$3
mkdir -p "$artifacts"
fail() {
  echo "FAIL: $*" >&2
  grep -v '^\[' "$artifacts/game.log" >&2 || true
  exit 1
}

if [ -z "${MORASTORY_WAYLAND_BUS:-}" ]; then
  # Nothing of the player's own desktop: folders of its own, and a session bus that ends with the test (and
  # the accessibility bus it starts with it).
  state=$(mktemp -d)
  trap 'rm -rf "$state"' EXIT
  export HOME="$state" XDG_CONFIG_HOME="$state/config" XDG_CACHE_HOME="$state/cache" XDG_DATA_HOME="$state/data"
  export XDG_RUNTIME_DIR="$state/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  status=0
  MORASTORY_WAYLAND_BUS=1 dbus-run-session -- "$0" "$@" || status=$?
  exit $status
fi

unset DISPLAY
mutter --wayland --headless --no-x11 --virtual-monitor 1920x1080 --wayland-display=morastory \
  >"$artifacts/mutter.log" 2>&1 &
compositor=$!
trap 'kill ${game:-} "$compositor" 2>/dev/null; wait 2>/dev/null; true' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/morastory" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/morastory" ] || { cat "$artifacts/mutter.log" >&2; fail "mutter did not start"; }

# The protocol the game speaks, and Qt's messages among it, each marked with its level. A warning (or anything
# worse) ends the program on the spot. Without a sound server the game plays silently.
WAYLAND_DISPLAY=morastory QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client QT_FATAL_WARNINGS=1 \
  QT_MESSAGE_PATTERN='morastory %{type}: %{message}' QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  PULSE_SERVER=unix:/nowhere/pulse.sock "$program" 2>"$artifacts/game.log" &
game=$!
toplevels() { grep -o 'xdg_toplevel@[0-9]*\.set_title(.*' "$artifacts/game.log" || true; }
waits() { # until the log has the line, at most ten seconds
  for _ in $(seq 100); do
    grep -qF "$1" "$artifacts/game.log" && return 0
    sleep 0.1
  done
  return 1
}
waits 'set_title("모라벨 - Morabel Velunor")' || fail "no title window on the compositor"
title=$(toplevels | sed -n '1s/\.set_title.*//p')
sleep 2 # the fade-in
alive() { kill -0 "$game" 2>/dev/null && [ "$(ps -o stat= -p "$game" | cut -c1)" != Z ]; }
alive || fail "the program ended by itself"

# 새로운게임, pressed as a screen reader's user presses a button.
/usr/bin/python3 - "$game" <<'EOF' || fail "the title's new-game button could not be pressed"
import sys
import time

import pyatspi

pid = int(sys.argv[1])
for _ in range(100):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
            button = pyatspi.findDescendant(app, lambda o: o.getRoleName() == 'push button' and o.name == '새로운게임')
        except Exception:
            continue
        if button:
            button.queryAction().doAction(0)
            sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
EOF
waits 'set_title("모라벨 - 새로운게임")' || fail "the new-game window did not open"
waits "$title.destroy()" || fail "the title window did not go"
sleep 2 # the new-game window's fade-in

alive || fail "the program ended by itself"
kill "$game"
rc=0
wait "$game" || rc=$?
game=""
[ "$rc" = 143 ] || fail "the program ended with status $rc"
if grep -E '^morastory (warning|critical|fatal):' "$artifacts/game.log" >&2; then
  fail "warnings on Wayland"
fi
# Each window's app id is the desktop entry's name.
ids=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$artifacts/game.log" | sed 's/.*set_app_id("\(.*\)")/\1/')
echo "app ids: $(echo "$ids" | tr '\n' ' ')"
[ "$(echo "$ids" | wc -l)" -ge 2 ] || fail "fewer than two windows named an app id: $ids"
[ -z "$(echo "$ids" | grep -vxF "$entry")" ] || fail "an app id other than $entry: $ids"
echo "run_wayland: all checks passed"
