#!/usr/bin/env bash
# End-to-end: a photo folder as an unlucky or hostile user leaves it. A FIFO named
# like a photo, a PNG whose name is not UTF-8, a FIFO "descript.ion" and a
# /dev/zero ".hidden" beside good photos: the show cycles through the good
# photos and the PNG, never stops, and a click still ends it.
# Usage: hostile.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run)
set -u
. "$(dirname "$0")/lib.sh"


photos=$work/photos
mkdir -p "$photos"
convert -size 640x480 xc:'#e01010' "$photos/a-red.jpg"
convert -size 640x480 xc:'#10e010' "$photos/c-green.jpg"
convert -size 640x480 xc:'#1010e0' "$photos/e-blue.jpg"
convert -size 640x480 xc:'#e0e010' "$work/yellow.png"
mv "$work/yellow.png" "$photos/$(printf 'd-gelb-\xe4\xf6\xfc.png')" # Latin-1 bytes: not UTF-8
mkfifo "$photos/b-fifo.jpg"
mkfifo "$photos/descript.ion"
ln -s /dev/zero "$photos/.hidden"

show_photos_of "$photos"
"$tool" store set Miscellaneous RandomShow 0
"$tool" store set Miscellaneous Stay 300
"$tool" store set Miscellaneous Speed 10
"$tool" store set Assistant SpeakDescript 0
"$tool" store set Miscellaneous MusicOn 0

"$vistamoor" /S 2>"$work/show.err" & show=$!
seen="" last="-"
# Each of the four readable photos, twice over: the show went round and on.
went_round() {
  local kind
  for kind in R G B Y; do
    [ "$(grep -o "$kind" <<<"$seen" | wc -l)" -ge 2 ] || return 1
  done
}
deadline=$(( $(date +%s) + 90 ))
while [ "$(date +%s)" -lt "$deadline" ]; do
  now=$(photo_on_screen)
  if [ "$now" != "-" ] && [ "$now" != "$last" ]; then
    seen="$seen$now"; last=$now
    [ ${#seen} -le 4 ] && import -window root "$shots/hostile-${#seen}-$now.png"
  fi
  went_round && break
  # A box over the show (a photo that failed) is a stop: look at it and end.
  if xdotool search --onlyvisible --name '^(Error|Vistamoor)$' >/dev/null 2>&1; then
    import -window root "$shots/hostile-box.png"
    break
  fi
  kill -0 $show 2>/dev/null || break
done
check "the show cycles through the good photos and the non-UTF-8 PNG and goes on (saw $seen)" went_round
check "the show still runs" kill -0 $show

xdotool mousemove 300 300 click 1
timeout 20 tail --pid=$show -f /dev/null
check "a click ends the show" bash -c "! kill -0 $show 2>/dev/null"
kill -9 $show 2>/dev/null
check "the FIFOs and the device link are still what they were" \
  bash -c "test -p '$photos/b-fifo.jpg' && test -p '$photos/descript.ion' && test -L '$photos/.hidden'"

finish
