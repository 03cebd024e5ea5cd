#!/bin/sh
# Runs a command under a real Korean input method, as a Korean player types: a private session bus, the input
# method's daemon with its Hangul engine on the X server in DISPLAY, and Qt told to use it.
#   inputmethod.sh ibus COMMAND…     IBus with ibus-hangul (the engine starts in Latin mode; the Hangul key
#                                    switches it)
#   inputmethod.sh fcitx5 COMMAND…   fcitx 5 with fcitx5-hangul (the Hangul key turns it on)
# Nothing of the player's own desktop is used: the daemons keep their settings in a folder of their own.
set -eu
im=$1
shift
state=$(mktemp -d)
# The command's own status is the script's: the daemons write their settings while they go, so they are waited
# for before their folder is removed, and a folder that still will not go is left in the temporary folder.
cleanup() {
  status=$?
  set +e
  if [ -n "${im_pid:-}" ]; then
    kill "$im_pid" 2>/dev/null
    wait "$im_pid" 2>/dev/null
  fi
  # The speech server the game's voice started for this session, if it did (V), and its voices.
  pkill -u "$(id -u)" -f "speech-dispatcher.*$XDG_RUNTIME_DIR" 2>/dev/null
  sleep 0.2
  pkill -KILL -u "$(id -u)" -f "speech-dispatcher.*$XDG_RUNTIME_DIR" 2>/dev/null
  if [ -n "${bus_pid:-}" ]; then
    kill "$bus_pid" 2>/dev/null
    for _ in $(seq 50); do
      kill -0 "$bus_pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  for _ in 1 2 3 4 5; do
    rm -rf "$state" 2>/dev/null && break
    sleep 0.2
  done
  exit "$status"
}
trap cleanup EXIT
export HOME="$state" XDG_CONFIG_HOME="$state/config" XDG_RUNTIME_DIR="$state/run" XDG_CACHE_HOME="$state/cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" && chmod 700 "$XDG_RUNTIME_DIR"

eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID

ready() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "$im did not come up:" >&2
  cat "$state/im.log" >&2
  exit 1
}

case "$im" in
ibus)
  # ibus-memconf keeps the settings in memory: no dconf, no player's settings.
  ibus-daemon --xim --replace --panel=disable --config=/usr/libexec/ibus-memconf >"$state/im.log" 2>&1 &
  im_pid=$!
  ready ibus engine hangul
  # Programs find the daemon through a file under XDG_CONFIG_HOME, which each test program points elsewhere
  # for its own saved game: they are told where the file is (Qt takes IBus for absent without it) and the
  # address it holds.
  IBUS_ADDRESS_FILE=$(ls "$XDG_CONFIG_HOME"/ibus/bus/*)
  IBUS_ADDRESS=$(ibus address)
  export IBUS_ADDRESS_FILE IBUS_ADDRESS QT_IM_MODULE=ibus
  ;;
fcitx5)
  mkdir -p "$XDG_CONFIG_HOME/fcitx5"
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=hangul

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=hangul
Layout=

[GroupOrder]
0=Default
EOF
  # One Hangul mode for every window of the program, as a player who switched it on expects.
  cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'EOF'
[Behavior]
ShareInputState=All
EOF
  # Only what a Qt program on X needs: the keyboard, the Hangul engine, the bus and its front end, X.
  fcitx5 --disable=all --enable=keyboard,hangul,dbus,dbusfrontend,xcb >"$state/im.log" 2>&1 &
  im_pid=$!
  ready sh -c '[ -n "$(fcitx5-remote -n)" ]'
  export QT_IM_MODULE=fcitx
  ;;
*)
  echo "usage: $0 ibus|fcitx5 COMMAND…" >&2
  exit 2
  ;;
esac
export MORASTORY_INPUT_METHOD="$im"
"$@"
