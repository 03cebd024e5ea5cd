#!/bin/sh
# Runs the keyboard play-through with real accessibility clients: the accessibility bus on the session bus
# already running (inputmethod.sh starts one), Qt's bridge always on, the screen reader Orca with its debug
# log (what it speaks is in it), and the client that listens and plays.
#   atspi.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "atspi.sh: no session bus" >&2; exit 1; }
# The launcher and its bus end with the session bus, which the caller ends.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$artifacts/bus.log" 2>&1 &
sleep 1

# Orca keeps its settings under HOME, which inputmethod.sh made a folder of its own; it starts
# speech-dispatcher itself.
speech="$artifacts/orca.debug"
rm -f "$speech"
orca --replace --debug-file="$speech" >"$artifacts/orca.log" 2>&1 &
orca_pid=$!
trap 'kill "$orca_pid" 2>/dev/null; pkill -u "$(id -u)" -f "speech-dispatcher.*$XDG_RUNTIME_DIR" 2>/dev/null; true' EXIT
for _ in $(seq 300); do
  grep -q "SPEECH OUTPUT: 'Screen reader on" "$speech" 2>/dev/null && break
  sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Screen reader on" "$speech" || { echo "atspi.sh: Orca did not start" >&2; cat "$artifacts/orca.log" >&2; exit 1; }

# Debian's pyatspi is for Debian's own Python.
ORCA_SPEECH="$speech" /usr/bin/python3 "$(dirname "$0")/atspi_play.py" "$program" "$artifacts"
