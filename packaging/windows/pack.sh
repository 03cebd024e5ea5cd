#!/bin/sh
# Packs the installed folder of the Windows edition as a zip and as an installer:
#
#   packaging/windows/pack.sh FOLDER VERSION OUTPUT_DIR
#
# writes OUTPUT_DIR/morastory-VERSION-windows.zip (the folder, to unpack anywhere) and
# OUTPUT_DIR/morastory-VERSION-setup.exe (installer.nsi), and prints their sizes.
# Needs: makensis (nsis), zip.
set -eu

[ $# -eq 3 ] || { echo "usage: $0 FOLDER VERSION OUTPUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "$1" && pwd)
version=$2
mkdir -p "$3"
out=$(cd "$3" && pwd)
zip_file=$out/morastory-$version-windows.zip
setup=$out/morastory-$version-setup.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the folder holds, as the installer's File lines (folder by folder) and the uninstaller's Delete lines
# (every file, then every folder, the deepest first): the uninstaller removes what was put there, and no more.
files=$work/files.nsh
removals=$work/removals.nsh
: >"$files"
: >"$removals"
(cd "$folder" && find . -type d | LC_ALL=C sort) | while read -r dir; do
    sub=$(printf '%s' "${dir#.}" | tr / '\\')
    printf 'SetOutPath "$INSTDIR%s"\n' "$sub" >>"$files"
    find "$folder/$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
        printf 'File "%s"\n' "$file" >>"$files"
        name=$(printf '%s' "${file#"$folder"}" | tr / '\\')
        printf 'Delete "$INSTDIR%s"\n' "$name" >>"$removals"
    done
done
printf 'SetOutPath "$INSTDIR"\n' >>"$files"
(cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r dir; do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(printf '%s' "${dir#./}" | tr / '\\')" >>"$removals"
done

size_kb=$(du -sk "$folder" | cut -f1)
makensis -INPUTCHARSET UTF8 -V2 -DVERSION="$version" -DFOLDER="$folder" -DOUTFILE="$setup" -DFILES="$files" \
    -DREMOVALS="$removals" -DSIZE_KB="$size_kb" "$here/installer.nsi"

rm -f "$zip_file"
(cd "$(dirname "$folder")" && zip -q -r -X "$zip_file" "$(basename "$folder")")

du -sh "$folder" | sed 's/\t/\t(the folder) /'
du -h "$zip_file" "$setup"
