#!/bin/sh
# Starts or stops the sound server that the audio tests share: PulseAudio with a null sink whose monitor
# the tests record.
#   pulse.sh start STATE_DIR   starts PulseAudio, writes STATE_DIR/pid; its socket is STATE_DIR/pulse.sock
#   pulse.sh stop STATE_DIR    stops it by its own process id
#   pulse.sh run STATE_DIR COMMAND…   runs COMMAND with PULSE_SERVER set to it
set -eu
action=$1 state=$2
shift 2
export PULSE_SERVER="unix:$state/pulse.sock"
case "$action" in
start)
  mkdir -p "$state/runtime"
  chmod 700 "$state/runtime"
  export XDG_RUNTIME_DIR="$state/runtime" HOME="$state"
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr --disallow-exit \
    --load="module-native-protocol-unix socket=$state/pulse.sock auth-anonymous=1" \
    --load="module-null-sink sink_name=nullsink rate=44100 channels=2" \
    >"$state/pulse.log" 2>&1 </dev/null &
  echo $! >"$state/pid"
  for _ in $(seq 100); do
    if pactl info >/dev/null 2>&1; then
      pactl set-default-sink nullsink
      pactl set-default-source nullsink.monitor
      exit 0
    fi
    sleep 0.1
  done
  echo "PulseAudio did not come up:" >&2
  cat "$state/pulse.log" >&2
  exit 1
  ;;
stop)
  if [ -f "$state/pid" ]; then
    kill "$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid"
  fi
  ;;
run)
  exec "$@"
  ;;
esac
