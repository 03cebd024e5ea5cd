#!/bin/sh
# Renders the game's icon for the desktop, from the window-icon art, into a hicolor icon theme tree:
#
#   sh packaging/render-icons.sh ICON_ID OUTPUT_DIR
#
# writes OUTPUT_DIR/hicolor/<N>x<N>/apps/ICON_ID.png for every size a desktop asks for, and
# OUTPUT_DIR/hicolor/scalable/apps/ICON_ID.svg. The window icons are drawn on the dark ground of the title
# bar; on a desktop the rounded tile stands on its own, so the ground is left out here.
# Needs: rsvg-convert (librsvg2-bin).
set -eu

if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
    echo "usage: $0 ICON_ID OUTPUT_DIR" >&2
    exit 2
fi
ID=$1
OUT=$2
ART=$(cd "$(dirname "$0")/../assets/art/app" && pwd)

command -v rsvg-convert >/dev/null 2>&1 || {
    echo "render-icons.sh: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
}

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# without_ground SIZE: the icon drawn for SIZE pixels, minus the full-size rectangle of its ground
without_ground() {
    src="$ART/icon-$1.svg"
    ground="<rect width=\"$1\" height=\"$1\" fill=\"#0b1633\"/>"
    if [ "$(grep -cF "$ground" "$src")" != 1 ]; then
        echo "render-icons.sh: $src no longer has exactly one ground rectangle $ground" >&2
        exit 1
    fi
    grep -vF "$ground" "$src" >"$TMP/icon-$1.svg"
}
without_ground 16
without_ground 32

# png_size FILE -> "WIDTH HEIGHT" read from the PNG header
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# The 16-pixel drawing is made for its size; every larger size is drawn from the 32-pixel one.
for size in 16 22 24 32 48 64 128 256; do
    source=32
    [ "$size" -lt 22 ] && source=16
    dir="$OUT/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" -o "$dir/$ID.png.tmp" "$TMP/icon-$source.svg"
    got=$(png_size "$dir/$ID.png.tmp")
    if [ "$got" != "$size $size" ]; then
        echo "render-icons.sh: the ${size}px icon came out $got" >&2
        exit 1
    fi
    mv "$dir/$ID.png.tmp" "$dir/$ID.png"
done
mkdir -p "$OUT/hicolor/scalable/apps"
cp "$TMP/icon-32.svg" "$OUT/hicolor/scalable/apps/$ID.svg"
