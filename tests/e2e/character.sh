#!/usr/bin/env bash
# End-to-end: the frog in the show. It drops in with its sound, stands free on
# the photo in a window shaped to its pixels, says the caption in its balloon,
# and can be dragged.
# Usage: character.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run)
set -u
. "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

photos=$work/photos
mkdir -p "$photos"
# A photo with detail, so that a box around the frog would show.
convert -size 1024x768 gradient:'#3a6ea5-#e8c070' -swirl 60 "$photos/dunes.jpg"
printf 'dunes.jpg Evening over the dunes\r\n' >"$photos/descript.ion"

show_photos_of "$photos"
"$tool" store set Miscellaneous Stay 1500
"$tool" store set Miscellaneous Speed 10
"$tool" store set Miscellaneous MusicOn 0
"$tool" store set Miscellaneous IgnoreMouseMove 1
"$tool" store set Assistant SpeakDescript 1
"$tool" store set Assistant AssistantPath "$build/data/rudiva.elf"
"$tool" store set Descript NoExifFormat "%Comment%"
"$tool" store set Descript ExifFormat "%Comment%"
sound=no
pactl info >/dev/null 2>&1 && sound=yes
streams() { streams_of "$show" | wc -l; }

"$vistamoor" /S & show=$!
# Watch the sound server from the start: the drop-in's frame sound is short.
most_streams=$work/streams
echo 0 >"$most_streams"
if [ $sound = yes ]; then
  ( end=$(( $(date +%s) + 120 ))
    while [ "$(date +%s)" -lt "$end" ]; do
      n=$(streams); [ "$n" -gt "$(cat "$most_streams")" ] && echo "$n" >"$most_streams"
      sleep 0.05
    done ) & watcher=$!
fi
stage_id() { xdotool search --name '^Vistamoor character$' 2>/dev/null | head -1; }
# The first transition runs before the frog comes: generous waits for a busy machine.
check "the character's window appears" wait_for 90 'test -n "$(stage_id)"'
stage=$(stage_id)
check "the caption balloon opens with the caption as its title" \
  wait_for 60 'xdotool search --name "Evening over the dunes" >/dev/null 2>&1'
sleep 1
import -window root "$shots/character-on-photo.png"

rects=$(python3 "$here/shape_rects.py" "$stage" | wc -l)
check "the frog's window is shaped to its pixels ($rects rectangles)" test "$rects" -gt 20

geometry() { xdotool getwindowgeometry "$stage" | sed -n 's/ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p'; }
read -r x0 y0 < <(geometry)
check "the frog stands where the stored default puts it on a 1024 screen (at $x0,$y0)" \
  test "$x0,$y0" = "878,587"

# Grab the frog by its widest row of pixels and drag it 200 left, 150 up.
read -r rx ry rw rh < <(python3 "$here/shape_rects.py" "$stage" | sort -k3 -n -r | head -1)
gx=$((x0 + rx + rw / 2)) gy=$((y0 + ry + rh / 2))
xdotool mousemove $gx $gy sleep 0.2 mousedown 1 sleep 0.2
for step in $(seq 1 10); do xdotool mousemove $((gx - 20 * step)) $((gy - 15 * step)) sleep 0.05; done
xdotool mouseup 1 sleep 0.5
read -r x1 y1 < <(geometry)
check "dragging the frog moves it (from $x0,$y0 to $x1,$y1)" test "$x1,$y1" = "$((x0 - 200)),$((y0 - 150))"
import -window root "$shots/character-dragged.png"

if [ $sound = yes ]; then
  kill "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null # the frog dropped in long before the drag
  check "a frame sound played while the frog dropped in (at most $(cat "$most_streams") streams)" \
    test "$(cat "$most_streams")" -ge 1
else
  echo "(no sound server: frame sound check skipped)"
fi

check "the show is still running after the drag" kill -0 $show
xdotool mousemove 100 100 click 1
timeout 30 tail --pid=$show -f /dev/null
check "a click on the photo ends the show" bash -c "! kill -0 $show 2>/dev/null"

# A broken actor library: the show goes on without the frog, the caption still shows.
head -c 70000 /dev/urandom >"$work/broken.elf"
"$tool" store set Assistant AssistantPath "$work/broken.elf"
"$vistamoor" /S & show=$!
check "with a broken library the caption still opens" \
  wait_for 90 'xdotool search --name "Evening over the dunes" >/dev/null 2>&1'
import -window root "$shots/character-broken-library.png"
visible_stage=$(xdotool search --onlyvisible --name '^Vistamoor character$' 2>/dev/null | head -1)
check "with a broken library no character window shows" test -z "$visible_stage"
xdotool mousemove 100 100 click 1
timeout 30 tail --pid=$show -f /dev/null
check "with a broken library a click still ends the show" bash -c "! kill -0 $show 2>/dev/null"

# The first start of the preview: the frog drops in, walks to (500, 300) and
# asks for the settings, while the dialog stays hidden.
# The first run takes the frog from the install folder: one laid out as installed.
install=$work/install
mkdir -p "$install"
ln -s "$source/data/Language" "$source/data/Demo" "$install/"
cp "$build/data/rudiva.elf" "$install/"
"$tool" store set Miscellaneous InstallPath "$install/"
"$tool" store set Assistant FirstRun 1
xmessage -geometry 320x240+50+50 -name host " " & host=$!
hostwin=$(timeout 10 xdotool search --sync --onlyvisible --classname host | head -1)
"$vistamoor" /P "$hostwin" & preview=$!
check "on the first preview the frog asks for the settings" \
  wait_for 90 'xdotool search --name "Open the settings once" >/dev/null 2>&1'
stage=$(stage_id)
check "the frog walked to (500, 300) (at $(geometry | tr ' ' ,))" test "$(geometry)" = "500 300"
sleep 2
import -window root "$shots/character-first-preview.png"
kill $host; wait $host 2>/dev/null
timeout 10 tail --pid=$preview -f /dev/null
kill $preview 2>/dev/null
finish
