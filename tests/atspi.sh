#!/bin/sh
# Runs the keyboard play-through with a real accessibility client: the accessibility bus on the session bus
# already running (inputmethod.sh starts one), Qt's bridge always on, and the client that listens.
#   atspi.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "atspi.sh: no session bus" >&2; exit 1; }
# The launcher and its bus end with the session bus, which the caller ends.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$artifacts/bus.log" 2>&1 &
sleep 1
# Debian's pyatspi is for Debian's own Python.
exec /usr/bin/python3 "$(dirname "$0")/atspi_play.py" "$program" "$artifacts"
