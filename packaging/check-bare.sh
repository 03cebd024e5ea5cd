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
. "$here/chroot.sh"

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
for tool in debootstrap git; do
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

cleanup() {
    status=$?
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
