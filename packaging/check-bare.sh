#!/bin/sh
# Follows the README on a bare, minimal Debian 12, word for word:
#
#   packaging/check-bare.sh [OUTPUT_DIR]
#
#  1. debootstraps a minimal bookworm (no make, no git) into a temporary folder under /var/tmp,
#  2. runs there, as root, the one command the README gives for such a system (read from the README of the
#     commit being checked, so the two cannot drift apart),
#  3. clones this repository (its committed HEAD, through a bare copy) and runs `make test` in the clone.
#
# The log of every step goes to OUTPUT_DIR (default build/bare); the last lines of make test end it.
# Runs as root; installing and building on 2 cores takes 30-40 minutes.
# Environment: MIRROR and CACHE as for packaging/check-deb.sh (the downloaded packages are kept in
# CACHE, default /var/cache/morastory-check, for the next run); KEEP_ROOT=1 keeps the system afterwards.
# Needs on this machine: debootstrap, git.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
out=${1:-$top/build/bare}
suite=bookworm

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() {
    echo "ok: $*"
}

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
for tool in debootstrap git; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool not found"
done

if [ -z "${MIRROR:-}" ]; then
    MIRROR=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -Eo 'https?://[^ ]+/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ')
    MIRROR=${MIRROR:-http://deb.debian.org/debian}
fi
security=$(echo "$MIRROR" | sed 's|/debian/*$|/debian-security|')

# The README's command for a bare system: the line of its first code block that installs make and git.
commit=$(git -C "$top" rev-parse HEAD)
bare_command=$(git -C "$top" show "$commit:README.md" | sed -n 's/^    \(apt-get .*install.* make .*git.*\)$/\1/p' | head -n 1)
[ -n "$bare_command" ] || fail "the README gives no command for a bare system"

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.log
root=$(mktemp -d /var/tmp/morastory-bare.XXXXXX)
chmod 755 "$root"
cache=${CACHE-/var/cache/morastory-check}

cleanup() {
    status=$?
    for m in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/self/mounts | sort -r); do
        umount "$m" 2>/dev/null || umount -l "$m" || :
    done
    if grep -q " $root/" /proc/self/mounts; then
        echo "still mounted under $root; left in place" >&2
    elif [ "${KEEP_ROOT:-0}" = 1 ]; then
        echo "the system is kept in $root"
    else
        rm -rf "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "commit:  $commit"
echo "mirror:  $MIRROR"
echo "system:  $root"
echo "output:  $out"

# 1. A minimal Debian 12, as a bare machine has it: the system's own mounts, nothing of this project.
echo "debootstrap $suite (log: $out/debootstrap.log) ..."
set --
if [ -n "$cache" ]; then
    mkdir -p "$cache/debootstrap" "$cache/apt"
    set -- --cache-dir="$(cd "$cache/debootstrap" && pwd)"
fi
debootstrap --variant=minbase "$@" "$suite" "$root" "$MIRROR" >"$out/debootstrap.log" 2>&1 ||
    fail "debootstrap failed, see $out/debootstrap.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $MIRROR $suite main
deb $MIRROR $suite-updates main
deb $security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# no services start inside the chroot
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mkdir -p "$root/dev/shm" "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
[ -z "$cache" ] || mount --bind "$cache/apt" "$root/var/cache/apt/archives"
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

# 2. The README's command for a bare system.
echo "# $bare_command (log: $out/bare-command.log) ..."
in_root sh -c "$bare_command" >"$out/bare-command.log" 2>&1 || {
    tail -n 20 "$out/bare-command.log" >&2
    fail "the README's command for a bare system failed"
}
ok "$bare_command"

# 3. A clone, and the README's make test from its top.
in_root git clone --quiet /srv/morastory.git /root/morastory >"$out/clone.log" 2>&1 ||
    fail "git clone failed, see $out/clone.log"
ok "cloned $(in_root git -C /root/morastory rev-parse --short HEAD)"
echo "# cd morastory && make test (log: $out/make-test.log) ..."
started=$(date +%s)
if in_root sh -c 'cd /root/morastory && make test' >"$out/make-test.log" 2>&1; then
    status=0
else
    status=$?
fi
echo "   $(($(date +%s) - started)) s; the last lines:"
tail -n 15 "$out/make-test.log" | sed 's/^/   /'
[ "$status" -eq 0 ] || fail "make test failed (status $status), see $out/make-test.log"
ok "make test passed on a bare Debian 12"
