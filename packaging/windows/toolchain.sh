#!/bin/sh
# What the Windows edition is built with, made once per machine from Debian's own sources:
#
#   packaging/windows/toolchain.sh          builds it if it is missing, then prints its folder
#   packaging/windows/toolchain.sh --where  prints the folder it would be in, builds nothing
#
# Qt (Core, Gui, Widgets, Test, the windows platform plug-in and its styles), mpg123, and FluidSynth with
# what it needs (pcre2, libffi, glib), cross-compiled with Debian's mingw-w64 from the source packages
# `apt-get source` fetches, with Debian's patches applied. Qt's host tools are Debian's own (qt6-base-dev-tools).
# Nothing prebuilt comes from anywhere else.
#
# The folder is under ${XDG_CACHE_HOME:-~/.cache}/morastory/, named after a digest of this script and the
# toolchain file: the versions and options below are all in them, so changing one makes a new folder. A lock
# keeps two builds from racing; the folder is marked complete only once everything in it is built, and a
# folder left unmarked by a build stopped half-way is built again from nothing. Apt is given a sources list and lists folder of its own
# under the cache: the machine's apt sources are left alone.
#
# Environment: MORASTORY_WINDOWS_CACHE overrides the cache folder; JOBS the parallel jobs (nproc);
# DEBIAN_MIRROR the archive (http://deb.debian.org).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
toolchain_file=$here/mingw.cmake
triple=x86_64-w64-mingw32

# The source packages, at the versions Debian 12 serves. If the archive has moved on, the download says so;
# put the archive's version here (a new cache folder follows).
sources="
  qt6-base=6.4.2+dfsg-10
  mpg123=1.31.2-1+deb12u1
  pcre2=10.42-1+deb12u2
  libffi=3.4.4-1
  glib2.0=2.74.6-2+deb12u9
  fluidsynth=2.3.1-2
"

base=${MORASTORY_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/morastory}
key=$(cat "$0" "$toolchain_file" | sha256sum | cut -c1-12)
prefix=$base/windows-$key
if [ "${1:-}" = "--where" ]; then
    echo "$prefix"
    exit 0
fi
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

mkdir -p "$base"
exec 9>"$base/.lock"
echo "toolchain: waiting for the lock on $base" >&2
flock 9
# Another build may have finished while this one waited.
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

jobs=${JOBS:-$(nproc)}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org}
work=$base/build-$key
# What builds of other versions of this script left half-done.
for stale in "$base"/build-*; do
    [ "$stale" = "$work" ] || rm -rf "$stale"
done
stage=$prefix # where everything installs: pkg-config files and the like keep the path they were built for
rm -rf "$work" "$stage"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src" "$stage"
log=$work/build.log
echo "toolchain: building into $prefix (the log is $log)" >&2
started=$(date +%s)
step() {
    echo "toolchain: $1 ($(( $(date +%s) - started )) s)" >&2
}

# Apt with sources of its own: only deb-src lines, only here.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/apt/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror/debian bookworm main
deb-src [signed-by=$keyring] $mirror/debian bookworm-updates main
deb-src [signed-by=$keyring] $mirror/debian-security bookworm-security main
EOF
apt_private() {
    apt-get -q -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
        -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" \
        -o APT::Sandbox::User="$(id -un)" "$@"
}
step "fetching the sources"
apt_private update >>"$log" 2>&1
cd "$work/src"
for s in $sources; do
    if ! apt_private source --only-source "$s" >>"$log" 2>&1; then
        echo "toolchain: Debian no longer serves $s; put the version it serves in $0" >&2
        exit 1
    fi
done
source_dir() { # the unpacked folder of a source package
    find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -n 1
}

# Each library's licence, with the source package and version it was built from, for the edition to ship.
mkdir -p "$stage/licences"
for s in $sources; do
    name=${s%%=*}
    mkdir -p "$stage/licences/$name"
    cp "$(source_dir "$name")/debian/copyright" "$stage/licences/$name/copyright"
    echo "$name ${s#*=} (Debian 12 source package, cross-built for Windows)" >"$stage/licences/$name/SOURCE"
done

cross_env() {
    env CC=$triple-gcc-posix CXX=$triple-g++-posix AR=$triple-ar RANLIB=$triple-ranlib \
        WINDRES=$triple-windres RC=$triple-windres STRIP=$triple-strip \
        PKG_CONFIG_LIBDIR="$stage/lib/pkgconfig" PKG_CONFIG_PATH= "$@"
}
cmake_cross() { # source folder, build folder, options...
    src=$1 bld=$2
    shift 2
    MORASTORY_WINDOWS_PREFIX=$stage cmake -G Ninja -S "$src" -B "$bld" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" "$@" >>"$log" 2>&1
    cmake --build "$bld" -j "$jobs" >>"$log" 2>&1
    cmake --install "$bld" >>"$log" 2>&1
}

# mpg123: the decoder only, no audio output of its own (the game plays what it decodes).
step "mpg123"
cd "$(source_dir mpg123)"
cross_env ./configure --host=$triple --prefix="$stage" --with-audio=dummy --with-default-audio=dummy \
    --enable-modules=no --disable-static --enable-shared >>"$log" 2>&1
make -j "$jobs" >>"$log" 2>&1
make install >>"$log" 2>&1

# pcre2, libffi and glib, which FluidSynth needs.
step "pcre2"
cmake_cross "$(source_dir pcre2)" "$work/pcre2" -DBUILD_SHARED_LIBS=ON -DPCRE2_SUPPORT_JIT=OFF \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF

step "libffi"
cd "$(source_dir libffi)"
cross_env ./configure --host=$triple --prefix="$stage" --disable-docs --disable-static --enable-shared \
    >>"$log" 2>&1
make -j "$jobs" >>"$log" 2>&1
make install >>"$log" 2>&1

# glib wants libintl, which Debian has no mingw build of. Nothing here reads message catalogues, so a libintl
# whose functions give back their message is enough.
step "libintl (the functions alone)"
mkdir -p "$work/intl"
cat >"$work/intl/libintl.h" <<'EOF'
#ifndef LIBINTL_H
#define LIBINTL_H
#include <locale.h>
/* As GNU gettext's own header gives it, where the C library has none (Windows). */
#ifndef LC_MESSAGES
#define LC_MESSAGES 1729
#endif
#ifdef __cplusplus
extern "C" {
#endif
char *gettext(const char *msgid);
char *dgettext(const char *domain, const char *msgid);
char *dcgettext(const char *domain, const char *msgid, int category);
char *ngettext(const char *msgid, const char *plural, unsigned long n);
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n);
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n, int category);
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dir);
char *bind_textdomain_codeset(const char *domain, const char *codeset);
#ifdef __cplusplus
}
#endif
#endif
EOF
cat >"$work/intl/intl.c" <<'EOF'
#include "libintl.h"
char *gettext(const char *m) { return (char *)m; }
char *dgettext(const char *d, const char *m) { (void)d; return (char *)m; }
char *dcgettext(const char *d, const char *m, int c) { (void)d; (void)c; return (char *)m; }
char *ngettext(const char *m, const char *p, unsigned long n) { return (char *)(n == 1 ? m : p); }
char *dngettext(const char *d, const char *m, const char *p, unsigned long n) { (void)d; return (char *)(n == 1 ? m : p); }
char *dcngettext(const char *d, const char *m, const char *p, unsigned long n, int c) { (void)d; (void)c; return (char *)(n == 1 ? m : p); }
static char domain[] = "messages";
char *textdomain(const char *d) { (void)d; return domain; }
char *bindtextdomain(const char *d, const char *dir) { (void)d; return (char *)dir; }
char *bind_textdomain_codeset(const char *d, const char *c) { (void)d; return (char *)c; }
EOF
mkdir -p "$stage/include" "$stage/lib"
$triple-gcc-posix -O2 -c "$work/intl/intl.c" -o "$work/intl/intl.o"
$triple-ar rcs "$stage/lib/libintl.a" "$work/intl/intl.o"
cp "$work/intl/libintl.h" "$stage/include/"

step "glib"
cat >"$work/meson-cross.txt" <<EOF
[binaries]
c = '$triple-gcc-posix'
cpp = '$triple-g++-posix'
ar = '$triple-ar'
strip = '$triple-strip'
windres = '$triple-windres'
pkgconfig = 'pkg-config'

[built-in options]
c_args = ['-I$stage/include', '-Wno-error=format-nonliteral']
c_link_args = ['-L$stage/lib']
cpp_args = ['-I$stage/include']
cpp_link_args = ['-L$stage/lib']

[properties]
pkg_config_libdir = '$stage/lib/pkgconfig'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
cd "$(source_dir glib2.0)"
PKG_CONFIG_LIBDIR="$stage/lib/pkgconfig" meson setup "$work/glib" --cross-file "$work/meson-cross.txt" \
    --prefix="$stage" --buildtype=release --wrap-mode=nodownload -Dtests=false -Dinstalled_tests=false \
    -Dman=false -Dgtk_doc=false -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dlibelf=disabled \
    -Dnls=disabled -Dglib_debug=disabled >>"$log" 2>&1
ninja -C "$work/glib" -j "$jobs" >>"$log" 2>&1
ninja -C "$work/glib" install >>"$log" 2>&1

# FluidSynth: the synthesizer alone; the game renders the music itself, so none of its audio drivers.
step "fluidsynth"
cmake_cross "$(source_dir fluidsynth)" "$work/fluidsynth" -DBUILD_SHARED_LIBS=ON \
    -Denable-libsndfile=OFF -Denable-dsound=OFF -Denable-wasapi=OFF -Denable-waveout=OFF -Denable-winmidi=OFF \
    -Denable-sdl2=OFF -Denable-pulseaudio=OFF -Denable-pipewire=OFF -Denable-jack=OFF -Denable-portaudio=OFF \
    -Denable-readline=OFF -Denable-openmp=OFF -Denable-network=OFF -Denable-ipv6=OFF -Denable-dbus=OFF \
    -Denable-libinstpatch=OFF -Denable-systemd=OFF -Denable-lash=OFF -Denable-alsa=OFF -Denable-oss=OFF \
    -Denable-midishare=OFF -Denable-opensles=OFF -Denable-oboe=OFF

# Qt, with Debian's host tools (moc, rcc, uic: qt6-base-dev-tools). The parts the game does not use are off;
# Qt's own copies of zlib, libpng, libjpeg, FreeType, HarfBuzz, PCRE2 and double-conversion are built in.
# OpenGL off needs dynamicgl off too, or the windows plug-in fails to build; Debian's source has no wintab,
# so no tablet events; Direct2D stays on, since the windows plug-in's DirectWrite font database needs it.
step "Qt"
cmake_cross "$(source_dir qt6-base)" "$work/qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_pkg_config=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_testlib=ON -DFEATURE_accessibility=ON

step "done"
du -sh "$stage" >>"$log"
rm -rf "$work/src" "$work/qt" "$work/glib" "$work/fluidsynth" "$work/pcre2"
# The build's log stays in the folder, for the record.
mv "$log" "$prefix/build.log"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
