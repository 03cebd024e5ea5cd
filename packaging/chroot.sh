# Shared by the checks that try the game on a fresh Debian 12 (check-deb.sh, check-bare.sh): a minimal
# bookworm debootstrapped into a folder of its own, with what a running system has mounted, and taken down
# again. Sourced; the logs go to $out.
# Environment: MIRROR (default: the Debian mirror this machine's apt uses); CACHE, a folder that keeps the
# downloaded packages for the next run (default /var/cache/morastory-check; empty: download afresh);
# KEEP_ROOT=1 keeps the system afterwards (unmounted) for a closer look.

suite=bookworm

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() {
    echo "ok: $*"
}

# The mirror apt on this machine uses, else Debian's own; $security, the security archive beside it.
choose_mirror() {
    if [ -z "${MIRROR:-}" ]; then
        MIRROR=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
            grep -Eo 'https?://[^ ]+/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ')
        MIRROR=${MIRROR:-http://deb.debian.org/debian}
    fi
    security=$(echo "$MIRROR" | sed 's|/debian/*$|/debian-security|')
}

# $root, a new folder under /var/tmp named after NAME, for the system; open to every user of that system,
# who must reach its files.
new_root() { # NAME
    root=$(mktemp -d "/var/tmp/$1.XXXXXX")
    chmod 755 "$root"
    cache=${CACHE-/var/cache/morastory-check}
}

# A minimal $suite in $root, with its apt sources and this machine's name servers, no services starting,
# /proc, /sys, /dev/shm and /dev/pts mounted, and the downloaded packages kept in $cache.
debootstrap_root() {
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
}

# Unmounts everything under $root, the deepest first, then removes it (or keeps it with KEEP_ROOT=1; WHAT
# names it in the message). Whatever will not unmount keeps the folder in place.
remove_root() { # [WHAT]
    [ -n "${root:-}" ] || return 0
    for m in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/self/mounts | sort -r); do
        umount "$m" 2>/dev/null || umount -l "$m" || :
    done
    if grep -q " $root/" /proc/self/mounts; then
        echo "still mounted under $root; left in place" >&2
    elif [ "${KEEP_ROOT:-0}" = 1 ]; then
        echo "${1:-the system} is kept in $root"
    else
        rm -rf "$root"
    fi
}
