#!/usr/bin/env bash
# End-to-end: the settings dialog's pages in a real window on a virtual display.
# Usage: dialog.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run)
set -u
. "$(dirname "$0")/lib.sh"

value() { "$tool" store get "$1" "$2" 2>/dev/null; }
window_of() { xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1; }

"$tool" store set Miscellaneous InstallPath "$source/data/"
"$tool" store set Assistant FirstRun 0

# A photo tree with a link loop and a folder nobody may read.
photos=$work/Photos
mkdir -p "$photos/A" "$photos/B/C" "$photos/locked/deep"
touch "$photos/x.jpg" "$photos/A/a.jpg" "$photos/B/C/c.png" "$photos/locked/deep/d.jpg"
ln -s .. "$photos/B/C/up"
chmod 000 "$photos/locked"
"$tool" folders run add "$photos" click "$photos/B/C" save >/dev/null
photo_values() { "$tool" store list PhotoRoot; "$tool" store list PhotoPath; }
before=$(photo_values)
"$tool" store set Miscellaneous Skin 2

"$vistamoor" /C & dialog=$!
win=$(timeout 20 bash -c "$(declare -f window_of); window_of $dialog")
check "the dialog opens over a tree with a link loop and an unreadable folder" test -n "$win"
sleep 1.5
import -window root "$shots/dialog-photo-deepblue.png"

# The DeepBlue skin paints the page dark navy.
eval "$(xdotool getwindowgeometry --shell "$win")"
pixel=$(screen_pixels $((X + 20)) $((Y + HEIGHT - 8)))
check "the DeepBlue skin is on the whole dialog ($pixel)" test "$pixel" = "20,33,61"

# Minimise and restore, then OK: the tree read in the background is stored as it was.
xdotool windowminimize --sync "$win" 2>/dev/null
xdotool windowactivate --sync "$win" 2>/dev/null
sleep 0.5
xdotool key --window "$win" Return
timeout 10 tail --pid=$dialog -f /dev/null
check "OK closes the dialog" bash -c "! kill -0 $dialog 2>/dev/null"
check "the checked root is stored" test "$(value PhotoRoot 1)" = "*$photos/"
check "the checked folders are stored as they were" test "$(photo_values)" = "$before"
check "a folder unchecked by a click stays unchecked" test -z "$(value PhotoPath "$photos/B/C")"
chmod 700 "$photos/locked"
finish
