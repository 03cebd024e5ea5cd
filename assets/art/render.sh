#!/bin/sh
# Renders every picture of 모라벨 listed in pictures.txt from its SVG source to a
# PNG of exact size, and writes pictures.qrc listing them.
#
#   sh assets/art/render.sh OUTPUT_DIR
#
# Needs: rsvg-convert (librsvg2-bin), librsvg2-common (without it rsvg-convert
# leaves out a picture that another one includes, as the title menu includes
# the sky), convert (imagemagick), fonts-nanum, fonts-nanum-extra.
set -eu

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 OUTPUT_DIR" >&2
    exit 2
fi
OUT=$1
ART=$(cd "$(dirname "$0")" && pwd)

command -v rsvg-convert >/dev/null 2>&1 || {
    echo "render.sh: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
}
command -v convert >/dev/null 2>&1 || {
    echo "render.sh: convert not found (install imagemagick)" >&2
    exit 1
}

# The lettering is set in these faces; without them the text would silently fall
# back to another font and no longer fit the places the game expects it in.
FONTDIR=${NANUM_FONT_DIR:-/usr/share/fonts/truetype/nanum}
for font in NanumGothic.ttf NanumGothicBold.ttf NanumGothicExtraBold.ttf \
            NanumMyeongjoBold.ttf NanumSquareB.ttf NanumSquareEB.ttf \
            NanumSquareRoundB.ttf NanumSquareRoundEB.ttf NanumPen.ttf; do
    if [ ! -f "$FONTDIR/$font" ]; then
        echo "render.sh: font $FONTDIR/$font missing (install fonts-nanum fonts-nanum-extra)" >&2
        exit 1
    fi
done

# identifier width height ground, one picture a line (see pictures.txt)
PICTURES=$(grep -v '^#' "$ART/pictures.txt")

mkdir -p "$OUT"
QRC="$OUT/pictures.qrc.tmp"
# leave no half-written files behind if anything fails
trap 'rm -f "$QRC"; find "$OUT" -name "*.png.tmp*" -exec rm -f {} + 2>/dev/null || :' EXIT
{
    echo '<RCC>'
    echo '  <qresource prefix="/pictures">'
} >"$QRC"

# png_size FILE -> "WIDTH HEIGHT" read from the PNG header
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# render SRC DST WIDTH HEIGHT GROUND
render() {
    src=$1 dst=$2 w=$3 h=$4 bg=$5
    if [ "$bg" = none ]; then
        rsvg-convert -w "$w" -h "$h" -o "$dst.tmp" "$src"
    else
        # Opaque pictures: flatten onto their ground colour, then store them as
        # RGBA with alpha 255 everywhere (rsvg-convert alone would drop the alpha
        # channel). Only IHDR/IDAT/IEND are written, so the output is reproducible.
        rsvg-convert -w "$w" -h "$h" -b "$bg" -o "$dst.tmp-flat.png" "$src"
        convert "png:$dst.tmp-flat.png" -alpha on -define png:exclude-chunks=all "PNG32:$dst.tmp"
        rm -f "$dst.tmp-flat.png"
    fi
    size=$(png_size "$dst.tmp")
    if [ "$size" != "$w $h" ]; then
        echo "render.sh: $id came out $size, expected $w $h" >&2
        exit 1
    fi
    mv "$dst.tmp" "$dst"
}

# Each picture at its size, and at twice its size for screens of twice the density (name@2x.png), so
# lettering in the art stays sharp there.
echo "$PICTURES" | while read -r id w h bg; do
    [ -n "$id" ] || continue
    src="$ART/$id.svg"
    if [ ! -f "$src" ]; then
        echo "render.sh: missing source $src" >&2
        exit 1
    fi
    mkdir -p "$(dirname "$OUT/$id")"
    render "$src" "$OUT/$id.png" "$w" "$h" "$bg"
    render "$src" "$OUT/$id@2x.png" $((w * 2)) $((h * 2)) "$bg"
    echo "    <file>$id.png</file>" >>"$QRC"
    echo "    <file>$id@2x.png</file>" >>"$QRC"
done

{
    echo '  </qresource>'
    echo '</RCC>'
} >>"$QRC"
mv "$QRC" "$OUT/pictures.qrc"
