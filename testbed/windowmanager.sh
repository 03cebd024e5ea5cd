#!/bin/sh
# Starts or stops the window manager on the X server the tests and benchmarks share: Debian's metacity, as a
# desktop has one. It frames and places the game's windows and gives each new window the keyboard; the tests
# never do that themselves.
#   windowmanager.sh start STATE_DIR   on the display in DISPLAY; returns once it manages the screen; writes
#                                      STATE_DIR/wm.pid
#   windowmanager.sh stop STATE_DIR    stops it by its own process id
# MORASTORY_WM_COMPOSITOR=xrender turns its compositing on, to look at the fades in screenshots.
set -eu
action=$1 state=$2
case "$action" in
start)
  mkdir -p "$state/wm"
  # Nothing of the player's desktop: settings in memory (no dconf writes), no session manager, a session bus
  # of its own that ends with it. Without NO_AT_BRIDGE its toolkit starts an accessibility bus of its own
  # and names it on the root window (AT_SPI_BUS), where the screen reader and the tests' AT-SPI client look
  # before their session bus: they would listen where the game does not speak.
  # Compositing is off. With it on, the fades and the frames as a compositing desktop draws them show in a
  # screenshot, but every screenshot then waits on the compositor's own repaint of what the game drew. Tried
  # both ways, the screenshot tests compared the same pixels of the game's client area and the game's CPU at
  # rest was the same; the fades are checked by the opacity the X server holds, which needs no compositor.
  compositor=${MORASTORY_WM_COMPOSITOR:-none}
  rm -f "$state/wm.pid"
  HOME="$state/wm" XDG_CONFIG_HOME="$state/wm" XDG_CACHE_HOME="$state/wm" XDG_DATA_HOME="$state/wm" \
    GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
    dbus-run-session -- sh -c 'echo $$ >"$1/wm.pid"; exec metacity --sm-disable --replace --compositor="$2"' \
    sh "$state" "$compositor" >"$state/wm.log" 2>&1 </dev/null &
  # It manages the screen once the root window names its check window and that window names itself.
  for _ in $(seq 100); do
    if [ -s "$state/wm.pid" ] && ! kill -0 "$(cat "$state/wm.pid")" 2>/dev/null; then
      break
    fi
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    if [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "# $check\$"; then
      exit 0
    fi
    sleep 0.1
  done
  echo "the window manager did not take the screen:" >&2
  cat "$state/wm.log" >&2
  exit 1
  ;;
stop)
  if [ -f "$state/wm.pid" ]; then
    wm=$(cat "$state/wm.pid")
    kill "$wm" 2>/dev/null || true
    # Gone before its X server goes; its session bus ends with it.
    for _ in $(seq 50); do
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
    rm -f "$state/wm.pid"
  fi
  ;;
esac
