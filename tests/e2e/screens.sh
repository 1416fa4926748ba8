#!/usr/bin/env bash
# End-to-end: a display of two screens (Xvfb with two -screen entries, which Qt sees
# as two screens): the show covers both, each with its own photos, and a click on the
# second screen ends the whole show.
# Usage: screens.sh BUILD_DIR SOURCE_DIR   (starts its own Xvfb: xvfb-run's status
# after a two-screen server is not the script's)
set -u
. "$(dirname "$0")/lib.sh"

display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x600x24 -screen 1 640x480x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display.0"
for i in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

photos=$work/photos
colour_photos "$photos" red green blue
# The screens share one order: with a few photos more, neither screen brings the
# same photo twice in a row (a transition that changes nothing on the screen).
for hex in a01010 10a010 1010a0 a0a010; do convert -size 640x480 xc:"#$hex" "$photos/e-$hex.jpg"; done

show_photos_of "$photos"
"$tool" store set Assistant ShowAssistant 0
"$tool" store set Miscellaneous MusicOn 0
# Long transitions and short stays: most of the time both screens are animating.
"$tool" store set Miscellaneous Stay 500
"$tool" store set Miscellaneous Speed 10

main=${DISPLAY%.*}
# One of our photos fills the middle of the given X screen.
photo_on() { # screen
  local r g b
  IFS=, read -r r g b < <(DISPLAY=$main.$1 screen_pixels 320 240)
  [ -n "$b" ] && { [ "$r" -gt 150 ] || [ "$g" -gt 150 ] || [ "$b" -gt 150 ]; } &&
    [ $((r > 150)) -eq 1 -o $((g > 150)) -eq 1 -o $((b > 150)) -eq 1 ] && [ $((r + g + b)) -lt 400 ]
}

check "the display has two screens" bash -c "DISPLAY=$main.1 xdpyinfo >/dev/null 2>&1"
"$vistamoor" /S & show=$!
check "a photo on the first screen" wait_for 30 photo_on 0
check "a photo on the second screen" wait_for 30 photo_on 1
DISPLAY=$main.0 import -window root "$shots/screens-first.png"
DISPLAY=$main.1 import -window root "$shots/screens-second.png"
seen=""
for i in $(seq 1 40); do
  seen="$seen $(DISPLAY=$main.1 screen_pixels 320 240)"
  sleep 0.25
done
check "the second screen changes photos on its own ($(echo $seen | tr ' ' '\n' | sort -u | tr '\n' ' '))" \
  bash -c "[ $(echo $seen | tr ' ' '\n' | sort -u | wc -l) -ge 2 ]"

# Both screens move at the same moments: neither stands still while the other's
# photo comes in.
screen_hash() { DISPLAY=$main.$1 xwd -root -silent 2>/dev/null | md5sum | cut -c1-8; }
both=0 last0=$(screen_hash 0) last1=$(screen_hash 1)
for i in $(seq 1 40); do
  sleep 0.2
  now0=$(screen_hash 0) now1=$(screen_hash 1)
  [ "$now0" != "$last0" ] && [ "$now1" != "$last1" ] && both=$((both + 1))
  last0=$now0 last1=$now1
done
check "both screens animate at the same time ($both of 40 moments)" test $both -ge 10

DISPLAY=$main.1 xdotool mousemove --screen 1 300 300 click 1
timeout 30 tail --pid=$show -f /dev/null
check "a click on the second screen ends the whole show" bash -c "! kill -0 $show 2>/dev/null"
finish
