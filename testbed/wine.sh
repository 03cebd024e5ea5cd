#!/bin/sh
# The Windows tests' Wine: one prefix, made once for a run of the tests and shared by all of them.
#   wine.sh start STATE_DIR            makes the prefix in STATE_DIR/prefix (wineboot)
#   wine.sh stop STATE_DIR             stops its wineserver and removes STATE_DIR
#   wine.sh run STATE_DIR PROGRAM…     runs a Windows program in it, with its arguments
# Wine's own HOME and caches are under STATE_DIR, its menu builder is off and Mono and Gecko are never asked
# for: nothing lands in this machine's menus or home folder. Wine hands no QT_* variable on to the program, so
# those set (QT_SCALE_FACTOR) are set again inside, through cmd.
set -eu
action=$1 state=$2
shift 2
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX="$state/prefix" HOME="$state/home" XDG_CACHE_HOME="$state/home/.cache"
export XDG_DATA_HOME="$state/home/.local/share" XDG_CONFIG_HOME="$state/home/.config"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all
# No window system: the tests draw on Qt's offscreen platform.
unset DISPLAY WAYLAND_DISPLAY
case "$action" in
start)
  rm -rf "$state"
  mkdir -p "$HOME"
  "$wine" wineboot -i >"$state/wineboot.log" 2>&1 || { cat "$state/wineboot.log" >&2; exit 1; }
  ;;
stop)
  if [ -d "$WINEPREFIX" ]; then
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  fi
  rm -rf "$state"
  ;;
run)
  program=$1
  shift
  qt=$(env | grep '^QT_' || true)
  if [ -z "$qt" ]; then
    exec "$wine" "$program" "$@"
  fi
  line=
  for assignment in $qt; do
    line="${line}set ${assignment}&& "
  done
  exec "$wine" cmd /c "${line}$("$wine" winepath -w "$program") $*"
  ;;
esac
