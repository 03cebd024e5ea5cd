#!/bin/sh
# Checks the Windows installer under Wine, each desktop in a Wine prefix of its own on an X server of its own:
#
#   packaging/windows/check-installer.sh [FOLDER [VERSION]]
#
# packs FOLDER (default build/windows/morastory, from `make windows`) as VERSION (default the project's) with
# pack.sh, and a newer version from a copy of it that has one folder less and one file more. Then
#  1. on an English desktop and on a Korean one, the installer run silently (/S) puts exactly the folder's
#     files into %LOCALAPPDATA%\Programs\morastory, a start-menu entry named as the game names itself there
#     (Morabel, 모라벨) that points at the installed morastory.exe, and its entry among the installed apps;
#  2. (Korean) the game started from that entry comes up, and a new game writes its saved record;
#  3. (Korean) the newer installer run silently over it leaves exactly the newer version's files, and the
#     entries name the newer version;
#  4. the uninstaller run silently leaves nothing of the game in the install folder, the start menu or the
#     list of installed apps, and the saved record where it was.
# Under Wine the player is in effect an administrator, so that it all works without administrator rights is
# not shown here. Prints what each check saw; exits non-zero at the first that fails.
# Needs: Wine (wine64), makensis, zip, python3, Xvfb, metacity, xdotool, xwininfo, import, localedef with
# Debian's locale sources (locales).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
folder=$(cd "${1:-$top/build/windows/morastory}" && pwd)
version=${2:-$(sed -n 's/^project(morastory VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")}
newer=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\morastory'
record_key='HKCU\Software\morastory\morastory\game'

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}
ok() { printf 'ok: %s\n' "$*"; }

work=$(mktemp -d /tmp/morastory-installer.XXXXXX)
# The screenshots, to look at.
out=$top/build/windows/check
mkdir -p "$out"
prefix=
cleanup() {
    status=$?
    [ -n "$prefix" ] && WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || :
    sh "$top/testbed/xvfb.sh" stop "$work/x" || :
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT INT TERM

# The two installers, and what each should leave: the folder's files and the uninstaller.
echo "packing $version and $newer ..."
"$here/pack.sh" "$folder" "$version" "$work/old" >/dev/null
cp -a "$folder" "$work/newer"
dropped=licences/mingw-w64
[ -d "$work/newer/$dropped" ] || fail "the folder has no $dropped to leave out of the newer version"
rm -r "${work:?}/newer/$dropped"
echo "$newer" >"$work/newer/res/newer.txt"
"$here/pack.sh" "$work/newer" "$newer" "$work/new" >/dev/null
tree() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }
{ tree "$folder"; echo ./uninstall.exe; } | LC_ALL=C sort >"$work/old.files"
{ tree "$work/newer"; echo ./uninstall.exe; } | LC_ALL=C sort >"$work/new.files"

# The desktops' languages, as their locales (compiled here: a bare system has none but C).
mkdir -p "$work/locales"
for locale in ko_KR en_US; do
    localedef -i $locale -f UTF-8 "$work/locales/$locale.UTF-8"
done

sh "$top/testbed/xvfb.sh" start "$work/x"
DISPLAY=$(cat "$work/x/display")
export DISPLAY

# A Windows program on the desktop being checked, run to its end.
win() {
    env -u LC_ALL -u LANGUAGE -u LC_MESSAGES WINEPREFIX="$prefix" HOME="$work/home" LOCPATH="$work/locales" \
        LANG="$lang" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all "$wine" "$@"
}
# Until every program started in the prefix has ended (an uninstaller goes on from a copy of itself).
settle() { WINEPREFIX=$prefix "$wineserver" -w; }
# A value of a registry key, or nothing; reg export writes UTF-16, whatever the console's code page.
reg_value() { # KEY NAME
    rm -f "$work/value.reg"
    win reg export "$1" 'C:\value.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$prefix/drive_c/value.reg" | tr -d '\r' |
        sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\\\/\\/g; s/\\"/"/g'
    rm -f "$prefix/drive_c/value.reg"
}
key_exists() { win reg query "$1" >/dev/null 2>&1; }
unix_path() { win winepath -u "$1" 2>/dev/null | tr -d '\r'; }
expect_value() { # KEY NAME EXPECTED
    got=$(reg_value "$1" "$2")
    [ "$got" = "$3" ] || fail "$2 is \"$got\", not \"$3\""
    ok "$2 = $got"
}

# The installed folder holds exactly what LIST names.
installed_as() { # LIST WHAT
    tree "$install_unix" >"$work/installed.files"
    diff "$1" "$work/installed.files" >"$work/diff" ||
        { cat "$work/diff" >&2; fail "the install folder does not hold exactly $2"; }
    ok "$install_dir holds exactly $2 ($(wc -l <"$1") files and folders)"
}
# The start menu has the entry named for this desktop and none named for the other, and it starts the game.
entry_is_right() {
    [ ! -e "$programs_unix/$other.lnk" ] || fail "the start menu has $other.lnk on this desktop"
    [ -f "$programs_unix/$entry.lnk" ] || fail "no $entry.lnk in the start menu: $(ls "$programs_unix")"
    target=$(python3 "$here/lnk-target.py" "$programs_unix/$entry.lnk" | sed -n 's/^target=//p')
    [ "$target" = "$install_dir\\morastory.exe" ] || fail "$entry.lnk points at \"$target\""
    ok "start menu: $entry.lnk (no $other.lnk), pointing at $target"
}
installed_entry_is() { # VERSION
    expect_value "$uninstall_key" DisplayName "$entry"
    expect_value "$uninstall_key" DisplayVersion "$1"
    expect_value "$uninstall_key" InstallLocation "$install_dir"
    expect_value "$uninstall_key" UninstallString "\"$install_dir\\uninstall.exe\""
}
# LC_ALL for xdotool alone: the captions are Korean.
window_named() {
    for _ in $(seq 300); do
        id=$(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# Until the window manager has framed the window: the window a player clicks on.
framed() { # WINDOW
    for _ in $(seq 300); do
        xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && return 0
        sleep 0.1
    done
    return 1
}
click() { # WINDOW X Y (in its client area)
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "x=" $4 } /Absolute upper-left Y:/ { print "y=" $4 }')"
    xdotool mousemove "$((x + $2))" "$((y + $3))" click 1
}

for desktop in en ko; do
    case $desktop in
    en) lang=en_US.UTF-8 entry=Morabel other=모라벨 ;;
    ko) lang=ko_KR.UTF-8 entry=모라벨 other=Morabel ;;
    esac
    echo "== a desktop in LANG=$lang"
    prefix=$work/prefix-$desktop
    mkdir -p "$work/home"
    win wineboot -i >/dev/null 2>&1
    settle
    local_app_data=$(win cmd /c echo %LOCALAPPDATA% | tr -d '\r')
    install_dir="$local_app_data\\Programs\\morastory"
    install_unix=$(unix_path "$install_dir")
    programs_unix=$(unix_path "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Programs)")
    [ -d "$programs_unix" ] || fail "no start-menu folder found"

    # 1. Installed.
    win "$work/old/morastory-$version-setup.exe" /S
    settle
    installed_as "$work/old.files" "the folder of $version and the uninstaller"
    entry_is_right
    installed_entry_is "$version"

    if [ $desktop = ko ]; then
        # 2. The game from its start-menu entry, and a new game's record.
        key_exists "$record_key" && fail "a saved record before the game ever ran"
        (cd "$install_unix" && win "$(unix_path "$target")" >"$work/game.log" 2>&1) &
        title=$(window_named "모라벨 - Morabel Velunor") || fail "the game's title window did not come up"
        framed "$title" || fail "the title window was never framed"
        ok "the game from $entry.lnk shows its title window"
        sleep 2 # its fade-in
        import -window root "$out/title.png"
        click "$title" 332 318 # 새로운게임
        form=$(window_named "모라벨 - 새로운게임") || { import -window root "$out/no-newgame.png"; fail "no new-game window"; }
        framed "$form" || fail "the new-game window was never framed"
        sleep 2
        LC_ALL=C.UTF-8 xdotool type --delay 100 wine1
        import -window root "$out/newgame.png"
        click "$form" 536 372 # start
        for _ in $(seq 100); do
            [ "$(reg_value "$record_key" name)" = wine1 ] && break
            sleep 0.2
        done
        expect_value "$record_key" name wine1
        expect_value "$record_key" story 1
        WINEPREFIX=$prefix "$wineserver" -k
        settle

        # 3. The newer version over it.
        win "$work/new/morastory-$newer-setup.exe" /S
        settle
        installed_as "$work/new.files" "the folder of $newer and the uninstaller, without $dropped"
        entry_is_right
        installed_entry_is "$newer"
    fi

    # 4. Uninstalled, by what the list of installed apps names.
    win reg add "$record_key" /v kept /d yes /f >/dev/null
    uninstaller=$(reg_value "$uninstall_key" UninstallString | tr -d '"')
    win "$(unix_path "$uninstaller")" /S
    settle
    [ ! -e "$install_unix" ] || fail "left in the install folder: $(tree "$install_unix" | tr '\n' ' ')"
    ok "the install folder is gone"
    [ ! -e "$programs_unix/$entry.lnk" ] || fail "$entry.lnk is still in the start menu"
    ok "no $entry.lnk in the start menu"
    key_exists "$uninstall_key" && fail "the Uninstall key is still there"
    ok "no Uninstall key"
    expect_value "$record_key" kept yes
    [ $desktop = en ] || expect_value "$record_key" name wine1
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || :
    prefix=
done
echo "check-installer: all checks passed"
