#!/usr/bin/env bash
# End-to-end: the show with "Background: Blurred photo" over photos of other shapes
# than the screen: no black bars, the photo itself sharp and unchanged in the middle.
# Usage: fill.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run at 1024x768)
set -u
. "$(dirname "$0")/lib.sh"

photos=$work/photos
mkdir -p "$photos"
# Fine stripes show any softening; each photo has its own colour.
striped() { # size, gradient, stripes, file
  convert -size "$1" gradient:"$2" \( -size "$1" "pattern:$3" -fill gray75 -opaque black \) \
    -compose multiply -composite -depth 8 "$4"
}
striped 400x700 '#f03010-#f0e040' vertical2 "$photos/a-portrait.png"
striped 1000x300 '#10c010-#1040f0' horizontal2 "$photos/b-panorama.png"

show_photos_of "$photos"
"$tool" store set Assistant ShowAssistant 0
"$tool" store set Miscellaneous RandomShow 0
"$tool" store set Miscellaneous MusicOn 0
"$tool" store set Miscellaneous Stay 2500
"$tool" store set Miscellaneous Speed 1
"$tool" store set Miscellaneous Fill 1
"$tool" store set Assistant SpeakDescript 0

not_black() { local r g b; IFS=, read -r r g b <<<"$1"; [ $((r + g + b)) -gt 45 ]; }

# The photo is on screen, finished, when its middle matches the file exactly.
photo_sharp() { # file, crop geometry
  import -window root -crop "$2" +repage "$work/crop.png" 2>/dev/null &&
    [ "$(compare -metric AE -fuzz 1% "$1" "$work/crop.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}

"$vistamoor" /S & show=$!
check "the portrait photo comes, sharp and unchanged in the middle" \
  wait_for 30 photo_sharp "$photos/a-portrait.png" 400x700+312+34
bars=$(screen_pixels 10 384 150 100 870 700 1014 384)
import -window root "$shots/fill-portrait.png"
check "no black bar beside the portrait ($(echo $bars))" \
  bash -c "$(declare -f not_black); for p in $(echo $bars); do not_black \$p || exit 1; done"

check "the panorama comes, sharp and unchanged in the middle" \
  wait_for 30 photo_sharp "$photos/b-panorama.png" 1000x300+12+234
bars=$(screen_pixels 512 10 100 150 900 600 512 758 5 384)
import -window root "$shots/fill-panorama.png"
check "no black bar above or below the panorama ($(echo $bars))" \
  bash -c "$(declare -f not_black); for p in $(echo $bars); do not_black \$p || exit 1; done"

xdotool mousemove 300 300 click 1
timeout 30 tail --pid=$show -f /dev/null
check "a click ends the show" bash -c "! kill -0 $show 2>/dev/null"
finish
