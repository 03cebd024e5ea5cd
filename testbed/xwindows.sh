# The game's windows as a player finds them on the X server, by their exact captions, and the keys that type
# into them: shared by the tests that drive the real program from outside and by bench/idle.sh. Sourced; needs
# xdotool, xwininfo and xprop, and xmodmap.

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
# The window's client area on the screen, as shell assignments: X, Y, WIDTH, HEIGHT. Under a window manager
# the client sits in its frame, and xdotool's getwindowgeometry counts the frame's edge twice; xwininfo's
# absolute place is where the game's own pixels are.
client_area() { # WINDOW
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "X=" $4 } /Absolute upper-left Y:/ { print "Y=" $4 }
    /^ +Width:/ { print "WIDTH=" $2 } /^ +Height:/ { print "HEIGHT=" $2 }'
}

# xdotool types a character that no key has by putting it on a spare key for that one press and taking it off
# again at once. Each change of the keyboard's map makes the window manager grab its shortcuts anew, and the
# game may read the press with the map as it stands after the next change: a syllable is lost, or comes out as
# the next one. So every character that is not on the keyboard goes on a spare key of its own before any is
# typed, and stays there until keys_back.
typable=
# The next key that types nothing now; a test may choose among fewer (spare_key is a function it can replace).
spare_key() { xmodmap -pke | awk 'NF == 3 && $2 > 8 { print $2; exit }'; }
keys_for() { # TEXT
  for c in $(printf '%s' "$1" | grep -o '[^ -~]' | sort -u); do
    keysym=U$(printf '%s' "$c" | iconv -f UTF-8 -t UTF-32BE | od -An -tx1 | tr -d ' \n' | sed 's/^0*//' | tr a-f A-F)
    xmodmap -pke | grep -q " = $keysym " && continue
    code=$(spare_key)
    [ -n "$code" ] || return 1
    xmodmap -e "keycode $code = $keysym" || return 1
    typable="$typable $code"
  done
}
keys_back() {
  for code in $typable; do xmodmap -e "keycode $code =" 2>/dev/null; done
  typable=
}
# Types TEXT as a keyboard does, DELAY ms between keys (100 unless given), its characters put on keys first.
type_text() { # TEXT [DELAY]
  keys_for "$1" || { echo "no spare keys for \"$1\"" >&2; return 1; }
  xdotool type --delay "${2:-100}" "$1"
}
# The window's frame as the window manager draws it around the client area (without any invisible edge): its
# first and last columns and rows on the screen, as LEFT TOP RIGHT BOTTOM.
frame_of() { # WINDOW
  xwininfo -id "$1" | awk -v extents="$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')" '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ +Width:/ { w = $2 } /^ +Height:/ { h = $2 }
    END { split(extents, e, ", "); print x - e[1], y - e[3], x + w - 1 + e[2], y + h - 1 + e[4] }'
}
