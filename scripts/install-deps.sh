#!/bin/sh
# Installs what building, running and testing the game needs, from Debian's packages only; with the
# argument "package" also what checking the Debian package needs (packaging/check-deb.sh).
# Quick when everything is already there: apt is only asked when a package is missing.
set -eu

packages="
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  qt6-multimedia-dev libqt6multimedia6 gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  libfluidsynth-dev timgm6mb-soundfont fluidsynth lame python3 libmpg123-dev libpulse-dev
  fonts-nanum fonts-nanum-extra librsvg2-bin librsvg2-common
  xvfb xauth x11-utils xdotool imagemagick
  pulseaudio pulseaudio-utils sox libsox-fmt-mp3 bc
  dpkg-dev file desktop-file-utils appstream
  libxcb1-dev reuse clang-format clang-14 libclang-rt-14-dev
  ibus ibus-hangul dbus-x11 fcitx5 fcitx5-hangul fcitx5-frontend-qt6
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca speech-dispatcher speech-dispatcher-espeak-ng
"
if [ "${1:-}" = package ]; then
  packages="$packages lintian debootstrap"
fi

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
