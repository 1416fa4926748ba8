#!/usr/bin/env bash
# End-to-end: every photo upright and none that stops the show. A folder holds a
# portrait phone photo (stored on its side with EXIF orientation 6), a HEIC, a
# PNG whose name is not UTF-8, a truncated JPEG, a text file named .jpg and a
# FIFO named .jpg; the show must show the good ones upright, pass over the bad
# ones and keep cycling.
# Usage: photos.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run, 1024 x 768)
set -u
. "$(dirname "$0")/lib.sh"

photos=$work/photos
mkdir -p "$photos"
# Upright the portrait is red above, blue below; the camera stored it turned a quarter anticlockwise.
convert -size 480x320 xc:'#e01010' -size 480x320 xc:'#1010e0' -append -rotate 270 -quality 92 "$work/side.jpg"
python3 "$source/tests/support/set-exif-orientation.py" "$work/side.jpg" "$photos/a-portrait.jpg" 6
convert -size 640x480 xc:'#10e010' PNG24:"$work/green.png"
heif-enc -q 90 "$work/green.png" -o "$photos/b-green.heic" >/dev/null
convert -size 640x480 xc:'#e0e010' PNG24:"$photos/c-yellow-$(printf 'caf\xe9').png"
convert -size 640x480 xc:'#e01010' -quality 92 "$work/whole.jpg"
head -c 300 "$work/whole.jpg" >"$photos/d-truncated.jpg"
echo "not a photo" >"$photos/e-text.jpg"
mkfifo "$photos/f-fifo.jpg"
# The good ones in file-system order, the order the show takes them.
order=$(ls -U "$photos" | while read -r f; do
  case $f in a-portrait*) printf P;; b-green*) printf H;; c-yellow*) printf Y;; esac; done)

show_photos_of "$photos"
"$tool" store set Miscellaneous RandomShow 0
# Long enough to be seen on a busy machine: each photo is sampled between transitions.
"$tool" store set Miscellaneous Stay 1500
"$tool" store set Miscellaneous Speed 10
"$tool" store set Assistant SpeakDescript 0
"$tool" store set Miscellaneous MusicOn 0

near() { # "r,g,b" and the wanted r g b, each within 60
  local r g b
  IFS=, read -r r g b <<<"$1"
  [ -n "$b" ] && [ $((r - $2)) -gt -60 ] && [ $((r - $2)) -lt 60 ] && [ $((g - $3)) -gt -60 ] &&
    [ $((g - $3)) -lt 60 ] && [ $((b - $4)) -gt -60 ] && [ $((b - $4)) -lt 60 ]
}
# P: the portrait upright (480 x 640 centred: red above, blue below, black beside);
# S: the portrait on its side; H: the HEIC; Y: the PNG; "-": a transition or nothing.
photo_on_screen() {
  local top bottom left mid a b c
  { read -r top; read -r bottom; read -r left; read -r mid; read -r a; read -r b; read -r c; } < <(
    screen_pixels 620 150 620 650 200 384 512 384 300 250 700 500 512 100)
  if near "$top" 224 16 16 && near "$bottom" 16 16 224 && near "$left" 0 0 0; then echo P
  elif near "$mid" 16 224 16 && near "$a" 16 224 16 && near "$b" 16 224 16; then echo H
  elif near "$mid" 224 224 16 && near "$a" 224 224 16 && near "$b" 224 224 16; then echo Y
  elif near "$top" 16 16 224 && near "$c" 0 0 0 && near "$left" 0 0 0; then echo S
  else echo -; fi
}

"$vistamoor" /S 2>"$work/stderr.txt" & show=$!
seen="" last="-" shot_pids=()
limit=$(( $(date +%s) + 120 ))
while [ "$(date +%s)" -lt "$limit" ]; do
  now=$(photo_on_screen)
  if [ "$now" != "-" ] && [ "$now" != "$last" ]; then
    seen="$seen$now"; last=$now
    if [ ${#seen} -le 3 ]; then
      import -window root "$shots/photos-${#seen}-$now.png" & shot_pids+=($!)
    fi
  fi
  [ ${#seen} -ge 9 ] && break
  sleep 0.02
done
wait "${shot_pids[@]}" 2>/dev/null
import -window root "$shots/photos-last.png"
check "the show cycles the good photos in order ($order), upright, three rounds (saw $seen)" \
  bash -c "case '$order$order$order$order' in *'${seen:0:9}'*) [ ${#seen} -ge 9 ];; *) false;; esac"
check "the portrait never lies on its side" bash -c "case '$seen' in *S*) false;; *) true;; esac"
check "the show is still running" kill -0 $show
xdotool mousemove 300 300 click 1
timeout 30 tail --pid=$show -f /dev/null
check "a click still ends the show" bash -c "! kill -0 $show 2>/dev/null"
echo "--- the show's standard error:"; sort -u "$work/stderr.txt" | head -20
for bad in d-truncated.jpg e-text.jpg f-fifo.jpg; do
  check "$bad is passed over with its name and a reason" grep -q "$bad\": .*passed over" "$work/stderr.txt"
done
check "each pass over reports one line" bash -c "! grep -q 'b-green\|c-yellow\|a-portrait' '$work/stderr.txt'"

finish
