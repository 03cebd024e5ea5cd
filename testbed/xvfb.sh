#!/bin/sh
# Starts or stops the X server that the tests needing a real display share, with its window manager
# (windowmanager.sh), as a desktop has them.
#   xvfb.sh start STATE_DIR [WIDTHxHEIGHT]
#                             picks a free display, starts Xvfb (1280x1024 unless given) and the window manager,
#                             writes STATE_DIR/display and STATE_DIR/pid
#   xvfb.sh stop STATE_DIR    stops both by their own process ids
#   xvfb.sh run STATE_DIR COMMAND…   runs COMMAND with DISPLAY set to it
set -eu
action=$1 state=$2
shift 2
case "$action" in
start)
  size=${1:-1280x1024}
  mkdir -p "$state"
  # A display is taken when its files are here or a server answers on it: an X server in a chroot on this
  # machine keeps its files in its own /tmp but shares the abstract socket with ours.
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || xdpyinfo -display ":$n" >/dev/null 2>&1; do
    n=$((n + 1))
  done
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 </dev/null &
  xvfb=$!
  echo $xvfb >"$state/pid"
  echo ":$n" >"$state/display"
  export DISPLAY=":$n"
  # The server that answers is ours only while ours still runs.
  for _ in $(seq 100); do
    kill -0 $xvfb 2>/dev/null || break
    xdpyinfo >/dev/null 2>&1 && exec sh "$(dirname "$0")/windowmanager.sh" start "$state"
    sleep 0.1
  done
  echo "Xvfb did not come up:" >&2
  cat "$state/xvfb.log" >&2
  exit 1
  ;;
stop)
  sh "$(dirname "$0")/windowmanager.sh" stop "$state"
  if [ -f "$state/pid" ]; then
    kill "$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid"
  fi
  ;;
run)
  DISPLAY=$(cat "$state/display")
  export DISPLAY
  unset QT_QPA_PLATFORM
  exec "$@"
  ;;
esac
