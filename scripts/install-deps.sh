#!/bin/sh
# Installs what a job of the project needs, from Debian's packages only, without their recommends:
#   install-deps.sh game            building the game and running it (make run, make bench, make gallery)
#   install-deps.sh test            and every test (make check, make test; the benchmarks that play the game)
#   install-deps.sh package         building the Debian package (make package)
#   install-deps.sh package-check   and checking it (packaging/check-deb.sh)
#   install-deps.sh windows         building the Windows edition (make windows) and running it under Wine
# Quick when everything is already there: apt is only asked when a package is missing.
set -eu

# Building the game: the compiler, Qt and its translation tools, the sound libraries; drawing the pictures
# and recording the music and effects (librsvg, ImageMagick, the Nanum faces for the lettering, FluidSynth
# with its soundfont, sox, lame). Running it: the Nanum faces, OpenDyslexic for the reading aids, Qt's own
# English words.
game="
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libfluidsynth-dev timgm6mb-soundfont fluidsynth lame python3 libmpg123-dev libpulse-dev libxcb1-dev libspeechd-dev
  fonts-nanum fonts-nanum-extra fonts-opendyslexic librsvg2-bin librsvg2-common imagemagick sox
"
# The tests: Qt Multimedia (a second decoder for the recordings), an X server with a real window manager and
# a sound server to play on, tools that drive and watch them, the input methods and the screen reader with
# its bus, GNOME's compositor and Qt's Wayland platform to show the game on Wayland itself, the checks of the
# sources and of the desktop files, and clang for the fuzzing.
test="
  qt6-multimedia-dev libqt6multimedia6 gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  xvfb xauth x11-utils x11-xserver-utils xdotool metacity dbus-x11
  pulseaudio pulseaudio-utils libsox-fmt-mp3 bc
  desktop-file-utils appstream reuse clang-format clang-14 libclang-rt-14-dev
  ibus ibus-hangul fcitx5 fcitx5-hangul fcitx5-frontend-qt6
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca speech-dispatcher speech-dispatcher-espeak-ng iproute2
  mutter qt6-wayland
"
# The Windows edition: mingw-w64 (posix threads) and its zlib; what cross-builds Qt and the sound libraries from
# Debian's sources (apt-get source: dpkg-dev; Ninja, Meson, the archive's keys); the installer and the zip;
# Wine to run it and its tests; for the installer's check (packaging/windows/check-installer.sh) an X server
# with its window manager and the tools that drive it, and the locales' sources for a Korean and an English
# desktop.
windows="
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
  dpkg-dev ninja-build meson debian-archive-keyring xz-utils nsis zip wine64
  xvfb x11-utils xdotool metacity dbus-x11 locales
"
# The package: Debian's build flags and the shared-library dependencies (dpkg-dev), the file types (file).
package="dpkg-dev file"

case "${1:-}" in
game) packages=$game ;;
test) packages="$game $test" ;;
package) packages="$game $package" ;;
package-check) packages="$game $package lintian debootstrap" ;;
windows) packages="$game $windows" ;;
*)
  echo "usage: $0 game|test|package|package-check|windows" >&2
  exit 2
  ;;
esac

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
