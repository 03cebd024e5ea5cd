#!/bin/sh
# Starts or stops the X server that the tests needing a real display share.
#   xvfb.sh start STATE_DIR   picks a free display, starts Xvfb, writes STATE_DIR/display and STATE_DIR/pid
#   xvfb.sh stop STATE_DIR    stops that Xvfb by its own process id
#   xvfb.sh run STATE_DIR COMMAND…   runs COMMAND with DISPLAY set to it
set -eu
action=$1 state=$2
shift 2
case "$action" in
start)
  mkdir -p "$state"
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 </dev/null &
  echo $! >"$state/pid"
  echo ":$n" >"$state/display"
  for _ in $(seq 100); do
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && exit 0
    sleep 0.1
  done
  echo "Xvfb did not come up:" >&2
  cat "$state/xvfb.log" >&2
  exit 1
  ;;
stop)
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
