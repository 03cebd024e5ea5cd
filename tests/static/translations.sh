#!/bin/sh
# The English catalogue is complete and up to date with the code: lupdate over the sources finds nothing
# new and drops nothing, and no entry is unfinished, vanished or obsolete.
#   translations.sh LUPDATE SOURCE_DIR CATALOGUE
set -eu
lupdate=$1 sources=$2 catalogue=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if grep -nE 'type="(unfinished|vanished|obsolete)"' "$catalogue"; then
    echo "translations.sh: the entries above are not finished (Qt Linguist, or edit $catalogue)" >&2
    exit 1
fi
cp "$catalogue" "$work/catalogue.ts"
find "$sources" \( -name '*.cpp' -o -name '*.h' \) | sort >"$work/sources"
# The options the build's update_translations target uses (src/CMakeLists.txt).
"$lupdate" -silent -source-language ko_KR -no-obsolete -locations none -I "$sources" "@$work/sources" -ts "$work/catalogue.ts"
if ! diff -u "$catalogue" "$work/catalogue.ts"; then
    echo "translations.sh: the code's words and the catalogue differ; run the update_translations target" >&2
    echo "and translate what it adds" >&2
    exit 1
fi
echo "translations.sh: $(grep -c '<message' "$catalogue") entries, all translated, none missing"
