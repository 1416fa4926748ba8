#!/usr/bin/env bash
# End-to-end: the order kept across starts. Ten short shows of three photos each
# see thirty different photos of thirty; a photo copied into the folder while a
# show runs comes within its cycle; Delete moves a photo into the desktop's trash
# and Backspace brings it back.
# Usage: order.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run at 1024x768)
set -u
. "$(dirname "$0")/lib.sh"

# Photo n shows n in five stripes, red for a 1 and blue for a 0 (lowest bit left).
stripe_photo() {
  local n=$1 file=$2 bit draw=()
  for bit in 0 1 2 3 4; do
    (( (n >> bit) & 1 )) && draw+=(-draw "rectangle $((bit * 128)),0 $((bit * 128 + 127)),479")
  done
  convert -size 640x480 xc:'#1010e0' -fill '#e01010' "${draw[@]}" "$file"
}
# The number on screen, or "-" when a stripe is neither (a transition, the desktop).
# The 640 x 480 photo stands in the middle of the screen, unscaled.
number_on_screen() {
  local n=0 bit=0 colour kind
  local -a points=()
  for bit in 0 1 2 3 4; do points+=($((192 + 64 + bit * 128)) 250 $((192 + 64 + bit * 128)) 520); done
  bit=0
  local -a kinds=()
  while read -r colour; do
    kind=$(classify "$colour")
    case $kind in R) kinds+=(1) ;; B) kinds+=(0) ;; *) echo -; return ;; esac
  done < <(screen_pixels "${points[@]}")
  for bit in 0 1 2 3 4; do
    [ "${kinds[$((bit * 2))]}" = "${kinds[$((bit * 2 + 1))]}" ] || { echo -; return; }
    n=$(( n | (kinds[bit * 2] << bit) ))
  done
  echo $n
}
# settled_numbers SHOW_PID COUNT [STOP_AT]: prints each number that has stood on
# screen for longer than a transition lasts (0.4 s), until COUNT were seen (or
# STOP_AT was). The screen is read again and again; the clock says how long.
settled_numbers() {
  local pid=$1 count=$2 stop=${3:-} seen=0 last=- since=0 told=- now ms
  local deadline=$(( $(date +%s) + 120 ))
  while [ "$seen" -lt "$count" ] && [ "$(date +%s)" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    now=$(number_on_screen) ms=$(( $(date +%s%N) / 1000000 ))
    [ "$now" != "$last" ] && { last=$now; since=$ms; }
    if [ "$now" != - ] && [ $((ms - since)) -ge 600 ] && [ "$now" != "$told" ]; then
      echo "$now"; told=$now; seen=$((seen + 1))
      [ "$now" = "$stop" ] && return
    fi
  done
}
end_show() {
  xdotool mousemove 300 300 click 1
  timeout 30 tail --pid="$1" -f /dev/null
}

photos=$work/photos
mkdir -p "$photos"
for n in $(seq 0 29); do stripe_photo "$n" "$photos/$(printf %02d "$n").jpg"; done
show_photos_of "$photos"
"$tool" store set Assistant ShowAssistant 0
"$tool" store set Assistant SpeakDescript 0
"$tool" store set Miscellaneous MusicOn 0
"$tool" store set Miscellaneous RandomShow 1
"$tool" store set Miscellaneous Stay 2000
"$tool" store set Miscellaneous Speed 1
"$tool" store set Shortcut Delete 1

# Ten starts, each ended by the mouse after its third photo.
all=""
for start in $(seq 1 10); do
  "$vistamoor" /S & show=$!
  shown=$(settled_numbers $show 3 | tr '\n' ' ')
  end_show $show
  echo "start $start: $shown"
  all="$all $shown"
done
import -window root "$shots/order-last-start.png"
distinct=$(tr ' ' '\n' <<<"$all" | grep -c . )
unique=$(tr ' ' '\n' <<<"$all" | grep . | sort -u | wc -l)
check "ten starts of three photos showed 30 photos ($distinct)" test "$distinct" -eq 30
check "... and all 30 different ones ($unique)" test "$unique" -eq 30

# A photo copied in while the show runs comes within the cycle.
"$vistamoor" /S & show=$!
check "the show starts again" wait_for 30 '[ "$(number_on_screen)" != - ]'
stripe_photo 31 "$work/new.jpg"
cp "$work/new.jpg" "$photos/31.jpg"
shown=$(settled_numbers $show 32 31 | tr '\n' ' ')
check "the photo added mid-show came ($shown)" bash -c "grep -qw 31 <<<'$shown'"

# Delete: into the trash with its .trashinfo; Backspace: back in its folder.
xdotool key ctrl
check "paused on a photo" wait_for 10 '[ "$(number_on_screen)" != - ]'
before=$(ls "$photos" | wc -l)
xdotool key Delete
check "Delete asks first" wait_for 10 'xdotool search --onlyvisible --name "Are you sure" >/dev/null 2>&1'
xdotool key Return
check "Yes moves the photo out of its folder" wait_for 5 '[ "$(ls "$photos" | wc -l)" -eq $((before - 1)) ]'
trashed=$(ls "$XDG_DATA_HOME/Trash/files" 2>/dev/null | head -1)
check "... into the trash ($trashed)" test -n "$trashed"
check "... with its .trashinfo" grep -q "^Path=$photos/$trashed$" "$XDG_DATA_HOME/Trash/info/$trashed.trashinfo"
xdotool key BackSpace
check "Backspace brings it back" wait_for 5 '[ -f "$photos/$trashed" ] && [ "$(ls "$photos" | wc -l)" -eq $before ]'
check "... and empties the trash of it" bash -c "[ ! -e '$XDG_DATA_HOME/Trash/info/$trashed.trashinfo' ]"
check "the show is still running" kill -0 $show
end_show $show
check "a click ends the show" bash -c "! kill -0 $show 2>/dev/null"
finish
