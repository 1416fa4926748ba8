#!/usr/bin/env bash
# End-to-end: photos deleted from the folder while the show runs. The show goes on
# with what is left (a photo gone at its turn is reported, and the box answered).
# Usage: deleted.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run at 1024x768)
set -u
. "$(dirname "$0")/lib.sh"

# Three points are enough here: each photo is one colour.
photo_on_screen() {
  local kinds
  kinds=$(screen_pixels 250 200 512 384 770 560 | while read -r c; do classify "$c"; done | sort -u)
  [ "$(echo "$kinds" | wc -l)" -eq 1 ] && echo "$kinds" || echo -
}

photos=$work/photos
colour_photos "$photos" red green blue yellow

show_photos_of "$photos"
"$tool" store set Assistant ShowAssistant 0
"$tool" store set Miscellaneous RandomShow 0
"$tool" store set Miscellaneous MusicOn 0
"$tool" store set Miscellaneous Stay 400
"$tool" store set Miscellaneous Speed 1

"$vistamoor" /S & show=$!
check "the show starts" wait_for 30 '[ "$(photo_on_screen)" != - ]'
rm -f "$photos/b-green.jpg" "$photos/c-blue.jpg"
seen="" last=- deadline=$(( $(date +%s) + 40 ))
while [ "$(date +%s)" -lt "$deadline" ]; do
  now=$(photo_on_screen)
  if [ "$now" != - ] && [ "$now" != "$last" ]; then seen="$seen$now"; last=$now; fi
  case $seen in *Y*R*Y*) break ;; esac
  # A box for a photo gone at its turn: answered as a user would.
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" != "" ] && xdotool key --window "$w" Return 2>/dev/null
  done
  sleep 0.2
done
import -window root "$shots/deleted-goes-on.png"
check "the show goes on over the photos left, round after round (saw $seen)" \
  bash -c "case '$seen' in *Y*R*Y*) true;; *) false;; esac"
check "the show is still running" kill -0 $show
xdotool mousemove 300 300 click 1
timeout 30 tail --pid=$show -f /dev/null
check "a click ends the show" bash -c "! kill -0 $show 2>/dev/null"
finish
