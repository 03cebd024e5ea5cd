#!/bin/sh
# Follows the README on a bare, minimal Debian 12, word for word:
#
#   packaging/check-bare.sh [OUTPUT_DIR]
#
#  1. debootstraps a minimal bookworm (no make, no git) into a temporary folder under /var/tmp,
#  2. runs there, as root, the one command the README gives for such a system (read from the README of the
#     commit being checked, so the two cannot drift apart),
#  3. clones this repository (its committed HEAD, through a bare copy),
#  4. runs `make run` in the clone on an X server and times it, from the command's start until the title
#     window is on screen: installing (until the build folder appears), configuring and building (until the
#     game's process starts) and the game's own start; then closes the game,
#  5. runs `make test` in the clone.
#
# The X server of step 4 is an Xvfb on this machine, reached through its socket folder (/tmp/.X11-unix,
# bound into the system), as a player's desktop would be: the bare system gets nothing that the README's
# command and `make run` do not install themselves, so the time is all theirs, and a package the game
# needs but `make run` leaves out shows up here. The window is looked for from this machine too.
#
# The log of every step goes to OUTPUT_DIR (default build/bare); the last lines of make test end it. The
# times are printed, never judged.
# Runs as root; on 2 cores the whole check takes about half an hour, `make run` a few minutes of it.
# Environment: MIRROR and CACHE as for packaging/check-deb.sh (the downloaded packages are kept in
# CACHE, default /var/cache/morastory-check, for the next run); KEEP_ROOT=1 keeps the system afterwards;
# RUN_ONLY=1 stops after timing `make run`, without `make test`.
# Needs on this machine: debootstrap, git, Xvfb (xvfb), xdotool, xwininfo (x11-utils), pgrep (procps).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
out=${1:-$top/build/bare}
. "$here/chroot.sh"

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
for tool in debootstrap git Xvfb xdotool xwininfo pgrep; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool not found"
done

choose_mirror

# The README's command for a bare system: the line of its first code block that installs make and git.
commit=$(git -C "$top" rev-parse HEAD)
bare_command=$(git -C "$top" show "$commit:README.md" | sed -n 's/^    \(apt-get .*install.* make .*git.*\)$/\1/p' | head -n 1)
[ -n "$bare_command" ] || fail "the README gives no command for a bare system"

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.log
new_root morastory-bare
xvfb_pid=
run_pid=

# The ids of the processes whose root is the system (make and what it started, such as a test's screen
# reader that outlived it).
root_processes() {
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}" || :
    done
}
# Stops them by their ids: asked first, then, after five seconds, made to.
stop_root_processes() {
    pids=$(root_processes)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill $pids 2>/dev/null || :
    i=0
    while [ "$i" -lt 50 ] && [ -n "$(root_processes)" ]; do
        i=$((i + 1))
        sleep 0.1
    done
    pids=$(root_processes)
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -9 $pids 2>/dev/null || :
}

cleanup() {
    status=$?
    [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null || :
    stop_root_processes
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || :
    remove_root
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "commit:  $commit"
echo "mirror:  $MIRROR"
echo "system:  $root"
echo "output:  $out"

# 1. A minimal Debian 12, as a bare machine has it: the system's own mounts, nothing of this project.
debootstrap_root
for tool in make git; do
    if chroot "$root" sh -c "command -v $tool" >/dev/null 2>&1; then
        fail "the fresh system already has $tool"
    fi
done
ok "debootstrapped a minimal $suite, without make and without git"

# The repository as another machine would reach it: a bare copy of the committed history.
git clone --quiet --bare "$top" "$root/srv/morastory.git"

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM=dumb "$@"
}
installed() {
    in_root dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'
}
minutes() { # SECONDS
    if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# 2. The README's command for a bare system.
echo "# $bare_command (log: $out/bare-command.log) ..."
in_root sh -c "$bare_command" >"$out/bare-command.log" 2>&1 || {
    tail -n 20 "$out/bare-command.log" >&2
    fail "the README's command for a bare system failed"
}
ok "$bare_command"

# 3. A clone.
in_root git clone --quiet /srv/morastory.git /root/morastory >"$out/clone.log" 2>&1 ||
    fail "git clone failed, see $out/clone.log"
ok "cloned $(in_root git -C /root/morastory rev-parse --short HEAD)"
clone=$root/root/morastory
game=$clone/build/dev/morastory

# The system shares this machine's network, and with it the names X servers listen on besides their
# sockets in /tmp/.X11-unix: a display that is free in the system's own folder may be taken here, and a
# test would draw on another's screen. So the system sees this machine's socket folder from now on, and
# the displays the tests start for themselves are ones that nobody here has.
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# 4. make run on a display of this machine's, as from a desktop session (a UTF-8 locale, DISPLAY set).
display=
for n in 61 62 63 64 65 66 67 68 69; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 </dev/null &
xvfb_pid=$!
i=0
until DISPLAY=$display xwininfo -root >/dev/null 2>&1; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || fail "Xvfb did not start, see $out/xvfb.log"
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb stopped, see $out/xvfb.log"
    sleep 0.1
done
# The captions are Korean: xdotool matches them only under a UTF-8 locale.
find_title() {
    LC_ALL=C.UTF-8 DISPLAY=$display xdotool search --onlyvisible --name '^모라벨 - Morabel Velunor$' 2>/dev/null |
        head -n 1
}

packages_before=$(installed)
echo "# cd morastory && make run (on $display; log: $out/make-run.log) ..."
started=$(date +%s)
in_root LANG=C.UTF-8 DISPLAY="$display" sh -c 'cd /root/morastory && make run' >"$out/make-run.log" 2>&1 &
run_pid=$!
# Until the title window is up: the build folder appears once the packages are in, the game's process once
# it is built.
configuring=''
game_started=''
game_pid=''
window=''
while [ -z "$window" ]; do
    if ! kill -0 "$run_pid" 2>/dev/null; then
        wait "$run_pid" && status=0 || status=$?
        run_pid=
        tail -n 20 "$out/make-run.log" | sed 's/^/   /' >&2
        fail "make run ended (status $status) before the title window was on screen, see $out/make-run.log"
    fi
    now=$(date +%s)
    [ -n "$configuring" ] || [ ! -d "$clone/build/dev" ] || configuring=$now
    if [ -z "$game_pid" ] && [ -n "$configuring" ]; then
        for p in $(pgrep -x morastory); do
            [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$game" ] && game_pid=$p game_started=$now
        done
    fi
    if [ -n "$game_pid" ]; then
        window=$(find_title)
        [ -n "$window" ] && break
        [ $((now - game_started)) -lt 120 ] || fail "the game has shown no title window after 120 s, see $out/make-run.log"
        sleep 0.1
    else
        sleep 0.5
    fi
done
shown=$(date +%s)
[ "$(DISPLAY=$display xdotool getwindowpid "$window")" = "$game_pid" ] ||
    fail "the title window is not the game's (process $game_pid)"
ok "make run: the title window '$(LC_ALL=C.UTF-8 DISPLAY=$display xdotool getwindowname "$window")' after $(minutes $((shown - started)))"
echo "   installing $(minutes $((configuring - started))) ($(($(installed) - packages_before)) packages)," \
    "configuring and building $(minutes $((game_started - configuring)))," \
    "the game's start $(minutes $((shown - game_started)))"

# The game closed by its process id; make run ends with it.
kill "$game_pid"
i=0
while kill -0 "$run_pid" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || fail "make run did not end after the game was closed"
    sleep 0.1
done
wait "$run_pid" && status=0 || status=$?
run_pid=
ok "the game closed, make run ended (status $status)"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || :
xvfb_pid=

if [ "${RUN_ONLY:-0}" = 1 ]; then
    echo "RUN_ONLY=1: make test skipped"
    exit 0
fi

# 5. The README's make test from the clone's top.
echo "# cd morastory && make test (log: $out/make-test.log) ..."
started=$(date +%s)
if in_root sh -c 'cd /root/morastory && make test' >"$out/make-test.log" 2>&1; then
    status=0
else
    status=$?
fi
echo "   $(minutes $(($(date +%s) - started))); the last lines:"
tail -n 15 "$out/make-test.log" | sed 's/^/   /'
left=$(for p in $(root_processes); do cat "/proc/$p/comm" 2>/dev/null; done | sort | uniq -c | tr -s ' \n' ' ')
[ -z "$left" ] || echo "   left running in the system:$left"
[ "$status" -eq 0 ] || fail "make test failed (status $status), see $out/make-test.log"
ok "make test passed on a bare Debian 12"
