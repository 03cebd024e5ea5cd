#!/bin/sh
# Checks the Debian package with lintian, installs it on a fresh, minimal Debian 12 and starts the game from
# its desktop entry:
#
#   packaging/check-deb.sh [DEB [OUTPUT_DIR]]
#
#  0. lintian finds no error and no warning in the package (informational tags are listed, not failed on),
#  1. debootstraps a minimal bookworm into a temporary folder under /var/tmp,
#  2. installs the package there with apt (without recommends: what it depends on must be enough),
#  3. validates the installed desktop entry and AppStream metainfo,
#  4. starts the game, as an ordinary user of that system, with the command line of the desktop entry's
#     Exec= on an Xvfb display of its own, and waits for the title window,
#  5. takes a screenshot and checks that the window shows its art, then closes the game.
#
# DEB defaults to the newest build/package/morastory_*.deb (`make package`), OUTPUT_DIR (screenshot and
# logs) to build/package/check. Runs as root and takes a few minutes, most of them downloading.
# Environment: MIRROR (default: the Debian mirror this machine's apt uses); CACHE, a folder that keeps the
# downloaded packages for the next run (default /var/cache/morastory-check; empty: download afresh);
# KEEP_ROOT=1 keeps the installed system afterwards (unmounted) for a closer look.
# Needs on this machine: lintian, debootstrap, Xvfb (xvfb), xdotool, xwininfo (x11-utils), import and convert
# (imagemagick), desktop-file-validate (desktop-file-utils), appstreamcli (appstream).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
deb=${1:-$(ls -t "$top"/build/package/morastory_*.deb 2>/dev/null | head -n 1)}
out=${2:-$top/build/package/check}
app_id=io.github.morastory.Morabel
. "$here/chroot.sh"

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
[ -n "$deb" ] && [ -f "$deb" ] || fail "no package; build one with 'make package' or name it: $0 DEB"
for tool in lintian debootstrap Xvfb xdotool xwininfo import convert desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool not found"
done

choose_mirror

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.log "$out/screenshot.png"

# 0. What Debian's checker says of the package.
echo "lintian $(basename "$deb") (log: $out/lintian.log) ..."
lintian --info --display-info --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || {
    cat "$out/lintian.log" >&2
    fail "lintian reports errors or warnings"
}
sed 's/^/   /' "$out/lintian.log"
ok "lintian: no error, no warning"

new_root morastory-check # open to the player of step 4
xvfb_pid=
game_pid=

cleanup() {
    status=$?
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || :
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || :
    remove_root "the installed system"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "package: $deb"
echo "mirror:  $MIRROR"
echo "system:  $root"
echo "output:  $out"

# 1. A minimal Debian 12.
debootstrap_root
ok "debootstrapped a minimal $suite"

# 2. The package, and what it depends on.
cp "$deb" "$root/tmp/"
debname=$(basename "$deb")
echo "apt-get install ./$debname (log: $out/apt.log) ..."
chroot "$root" env DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 sh -c \
    "apt-get update && apt-get install -y --no-install-recommends ./tmp/$debname" >"$out/apt.log" 2>&1 ||
    fail "installing the package failed, see $out/apt.log"
status=$(chroot "$root" dpkg-query -W -f='${Status}' morastory)
[ "$status" = "install ok installed" ] || fail "morastory is not installed: $status"
ok "installed morastory $(chroot "$root" dpkg-query -W -f='${Version}' morastory)"
echo "   $(grep -Eo '[0-9]+ newly installed' "$out/apt.log" | head -n 1) packages"

# 3. The desktop entry and the metainfo, as installed.
desktop=$(chroot "$root" dpkg -L morastory | grep "^/usr/share/applications/.*\.desktop$" | head -n 1)
[ "$desktop" = "/usr/share/applications/$app_id.desktop" ] || fail "desktop entry: '$desktop'"
desktop-file-validate "$root$desktop" || fail "desktop-file-validate $desktop"
ok "desktop-file-validate $desktop"
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$root$metainfo" >"$out/appstream.log" 2>&1 || {
    cat "$out/appstream.log" >&2
    fail "appstreamcli validate $metainfo"
}
ok "appstreamcli validate --no-net $metainfo"
icon=$(sed -n 's/^Icon=//p' "$root$desktop" | head -n 1)
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon $icon.png"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
ok "icon $icon in every size"
for doc in /usr/share/man/man6/morastory.6.gz /usr/share/doc/morastory/copyright \
    /usr/share/doc/morastory/changelog.gz /usr/share/doc/morastory/README.md.gz; do
    [ -f "$root$doc" ] || fail "no $doc"
done
ok "manual page, copyright, changelog and README"

# 4. The game, started as the desktop entry says (field codes such as %f dropped: no files are passed).
exec_line=$(sed -n 's/^Exec=//p' "$root$desktop" | head -n 1 | sed -e 's/ *%[fFuUdDnNickvm]//g' -e 's/%%/%/g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec="
chroot "$root" useradd --create-home --shell /bin/sh player
runtime=/tmp/runtime-player
install -d -m 700 "$root$runtime"
chroot "$root" chown player:player "$runtime"

display=
for n in 71 72 73 74 75 76 77 78 79; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
until DISPLAY=$display xwininfo -root >/dev/null 2>&1; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || fail "Xvfb did not start, see $out/xvfb.log"
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb stopped, see $out/xvfb.log"
    sleep 0.1
done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

echo "starting: $exec_line (from Exec= of $desktop, on $display; log: $out/game.log)"
chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player USER=player LOGNAME=player \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
    /bin/sh -c "cd && exec $exec_line" >"$out/game.log" 2>&1 &
game_pid=$!

window=
i=0
while [ -z "$window" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        cat "$out/game.log" >&2
        fail "the game stopped without showing a window"
    fi
    i=$((i + 1))
    if [ "$i" -gt 600 ]; then
        cat "$out/game.log" >&2
        fail "no window named 모라벨 within 60 s"
    fi
    sleep 0.1
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '모라벨' 2>/dev/null | head -n 1) || :
done
[ "$(readlink "/proc/$game_pid/exe")" = "$root/usr/games/morastory" ] ||
    fail "the process started from the desktop entry is $(readlink "/proc/$game_pid/exe"), not $root/usr/games/morastory"
title=$(DISPLAY=$display xdotool getwindowname "$window")
ok "window '$title' (0x$(printf %x "$window")) of $(readlink "/proc/$game_pid/exe")"

# 5. A screenshot once the window has faded in, and its art in it.
sleep 3
DISPLAY=$display import -window root "$out/screenshot.png"
geometry=$(DISPLAY=$display xwininfo -id "$window" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { printf "%dx%d+%d+%d", w, h, x, y }')
colours=$(convert "$out/screenshot.png" -crop "$geometry" +repage -format %k info:)
echo "   window at $geometry, $colours colours in it"
[ "$colours" -ge 500 ] || fail "the window shows only $colours colours; its art is missing (see $out/screenshot.png)"
ok "the title window shows its art: $out/screenshot.png"
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped after showing its window"
# Which of the game's files it has open now (the title music, when a sound server lets it play).
open=$(ls -l "/proc/$game_pid/fd" 2>/dev/null | grep -o '/usr/share/morastory/[^ ]*' | sort -u | tr '\n' ' ')
echo "   open game files: ${open:-none}"

kill "$game_pid"
i=0
while kill -0 "$game_pid" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || break
    sleep 0.1
done
kill "$game_pid" 2>/dev/null || :
wait "$game_pid" 2>/dev/null || :
game_pid=
echo "all checks passed"
