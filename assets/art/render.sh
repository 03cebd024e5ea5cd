#!/bin/sh
# Renders every picture of 모라벨 listed in pictures.txt from its SVG source to
# PNGs of exact size, at its size and at 2, 3 and 4 times it, and writes
# pictures.qrc listing them. A picture with lettering also has an English
# variant, en/<identifier>.svg, drawn to en/<identifier>.png beside the others.
#
#   sh assets/art/render.sh OUTPUT_DIR
#
# The drawings run side by side, as many at once as there are processors
# (RENDER_JOBS, if set).
#
# Needs: rsvg-convert (librsvg2-bin), librsvg2-common (without it rsvg-convert
# leaves out a picture that another one includes, as the title menu includes
# the sky), convert (imagemagick), fonts-nanum, fonts-nanum-extra.
set -eu

# The size of each rendering, in times the picture's size: name.png, name@2x.png, name@3x.png, name@4x.png.
# A screen whose ratio lies between them is given the next larger one brought down to its size by the game
# (src/assets/assets.cpp), so lettering in the art stays sharp at any size.
SCALES="1 2 3 4"

# png_size FILE -> "WIDTH HEIGHT" read from the PNG header
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# render SRC DST WIDTH HEIGHT GROUND
render() {
    r_src=$1 r_dst=$2 r_w=$3 r_h=$4 r_bg=$5
    if [ "$r_bg" = none ]; then
        rsvg-convert -w "$r_w" -h "$r_h" -o "$r_dst.tmp" "$r_src"
    else
        # Opaque pictures: flatten onto their ground colour, then store them as
        # RGBA with alpha 255 everywhere (rsvg-convert alone would drop the alpha
        # channel). Only IHDR/IDAT/IEND are written, so the output is reproducible.
        rsvg-convert -w "$r_w" -h "$r_h" -b "$r_bg" -o "$r_dst.tmp-flat.png" "$r_src"
        convert "png:$r_dst.tmp-flat.png" -alpha on -define png:exclude-chunks=all "PNG32:$r_dst.tmp"
        rm -f "$r_dst.tmp-flat.png"
    fi
    r_size=$(png_size "$r_dst.tmp")
    if [ "$r_size" != "$r_w $r_h" ]; then
        echo "render.sh: $r_dst came out $r_size, expected $r_w $r_h" >&2
        rm -f "$r_dst.tmp"
        exit 1
    fi
    mv "$r_dst.tmp" "$r_dst"
}

# One drawing, as the side-by-side jobs below ask for it.
if [ "${1:-}" = --one ] && [ $# -eq 6 ]; then
    shift
    render "$@"
    exit 0
fi

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 OUTPUT_DIR" >&2
    exit 2
fi
OUT=$1
ART=$(cd "$(dirname "$0")" && pwd)
SELF=$ART/$(basename "$0")
JOBS=${RENDER_JOBS:-$(nproc 2>/dev/null || echo 2)}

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
trap 'rm -f "$QRC" "$OUT/pictures.tasks.tmp"; find "$OUT" -name "*.png.tmp*" -exec rm -f {} + 2>/dev/null || :' EXIT
{
    echo '<RCC>'
    echo '  <qresource prefix="/pictures">'
} >"$QRC"

# Each picture at each scale, and its English edition's variant where the picture has lettering:
# en/<identifier>.svg drawn to en/<identifier>.png at the same sizes and on the same ground. The list of
# drawings, five lines each, goes to the jobs; the largest first, so that no long one is left to run alone.
TASKS="$OUT/pictures.tasks.tmp"
: >"$TASKS"
echo "$PICTURES" | while read -r id w h bg; do
    [ -n "$id" ] || continue
    if [ ! -f "$ART/$id.svg" ]; then
        echo "render.sh: missing source $ART/$id.svg" >&2
        exit 1
    fi
    for edition in "" en/; do
        [ -f "$ART/$edition$id.svg" ] || continue
        mkdir -p "$(dirname "$OUT/$edition$id")"
        for n in $SCALES; do
            [ "$n" = 1 ] && name=$id.png || name=$id@${n}x.png
            echo "    <file>$edition$name</file>" >>"$QRC"
        done
    done
done
for n in $(echo "$SCALES" | tr ' ' '\n' | sort -rn); do
    echo "$PICTURES" | while read -r id w h bg; do
        [ -n "$id" ] || continue
        [ "$n" = 1 ] && name=$id.png || name=$id@${n}x.png
        for edition in "" en/; do
            [ -f "$ART/$edition$id.svg" ] || continue
            printf '%s\n' "$ART/$edition$id.svg" "$OUT/$edition$name" $((w * n)) $((h * n)) "$bg"
        done
    done
done >"$TASKS"
xargs -d '\n' -n 5 -P "$JOBS" sh "$SELF" --one <"$TASKS" || {
    echo "render.sh: a drawing failed" >&2
    exit 1
}
rm -f "$TASKS"

{
    echo '  </qresource>'
    echo '</RCC>'
} >>"$QRC"
mv "$QRC" "$OUT/pictures.qrc"
