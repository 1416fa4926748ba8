#!/usr/bin/env bash
# End-to-end: the show's keys, pressed with xdotool on a virtual display.
# Usage: keys.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run)
set -u
. "$(dirname "$0")/lib.sh"

# stays_on PHOTO SECONDS: the photo is on screen at every look for that long.
stays_on() {
  local end=$(( $(date +%s) + $2 ))
  while [ "$(date +%s)" -lt "$end" ]; do
    [ "$(photo_on_screen)" = "$1" ] || return 1
    sleep 0.2
  done
}
# A photo can fill all nine points before its transition ends, and some effects
# (turning, sweeping) uncover a point again: the rest of the transition goes by
# before a "stays" check.
settle() { sleep 2.5; }
# next_photo_after PHOTO SECONDS: prints the first other photo that fully shows.
next_photo_after() {
  local end=$(( $(date +%s) + $2 )) now
  while [ "$(date +%s)" -lt "$end" ]; do
    now=$(photo_on_screen)
    if [ "$now" != - ] && [ "$now" != "$1" ]; then echo "$now"; return 0; fi
    sleep 0.05
  done
  echo -; return 1
}

photos=$work/photos
colour_photos "$photos" red green blue yellow

show_photos_of "$photos"
"$tool" store set Miscellaneous RandomShow 0
"$tool" store set Miscellaneous Stay 2000
"$tool" store set Miscellaneous Speed 9          # transitions of about 2 s
"$tool" store set Miscellaneous IgnoreMouseMove 1
"$tool" store set Assistant SpeakDescript 0
"$tool" store set Shortcut Delete 1
"$tool" store set Music MusicCounter 1
"$tool" store set Music Music0 "$source/data/Music/frontiers.mp3"
sound=no
pactl info >/dev/null 2>&1 && sound=yes
show_streams() { streams_of "$show"; }
streams() { show_streams | wc -l; }
# The loudest sample of half a second of what the show's streams play: a
# paused player keeps its stream open, so silence is what tells.
loud() {
  local stream loudest=0 level
  for stream in $(show_streams); do
    level=$(timeout 2 parec --monitor-stream="$stream" --raw --format=s16le --channels=1 --rate=8000 2>/dev/null |
      head -c 8000 | od -An -t d2 -v | tr -s ' ' '\n' | awk 'BEGIN{m=0} $1!=""{v=$1<0?-$1:$1; if(v>m)m=v} END{print m}')
    [ "$level" -gt "$loudest" ] && loudest=$level
  done
  echo "$loudest"
}

# The desktop's settings: GNOME's own, kept in GSettings' key file.
export XDG_CONFIG_HOME=$work/xdg-config XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME"

"$vistamoor" /S & show=$!
first=$(next_photo_after - 20)
check "the show brings a first photo ($first)" test "$first" != -

# Ctrl during the next transition: the photo before it comes back and stays.
# The transition has begun when the screen first leaves the photo.
check "the first photo stays, then the next transition begins" \
  wait_for 15 '[ "$(photo_on_screen)" = "$first" ] && ! stays_on "$first" 4'
xdotool key ctrl
import -window root "$shots/keys-ctrl-pressed.png"
check "after Ctrl in a transition the photo before it ($first) comes back" wait_for 6 '[ "$(photo_on_screen)" = "$first" ]'
settle
check "and stays while paused" stays_on "$first" 6
xdotool key ctrl
second=$(next_photo_after "$first" 8)
check "Ctrl again resumes: the next photo follows ($second)" test "$second" != -

# The arrows, paused: Right brings another photo at once and it stays; Left goes back.
sleep 2.5
xdotool key ctrl
sleep 2.5
paused_on=$(photo_on_screen)
xdotool key Right
right=$(next_photo_after "$paused_on" 6)
check "Right while paused brings the next photo ($paused_on -> $right)" test "$right" != -
settle
check "and the show stays paused on it" stays_on "$right" 5
xdotool key Left
check "Left goes back to the photo before ($paused_on)" wait_for 6 '[ "$(photo_on_screen)" = "$paused_on" ]'
settle
check "and stays there" stays_on "$paused_on" 4
import -window root "$shots/keys-left.png"

# A held arrow repeats, but brings one photo, not one per repeat.
xdotool keydown Right
sequence=""
for i in $(seq 1 25); do now=$(photo_on_screen); [ "$now" != - ] && [ "${sequence: -1}" != "$now" ] && sequence=$sequence$now; sleep 0.1; done
xdotool keyup Right
check "a held Right brings one photo ($sequence)" test ${#sequence} -le 2
sleep 2.5
paused_on=$(photo_on_screen)

# W: the bitmap in the data folder, and GNOME's picture-uri points at it.
bitmap="$XDG_DATA_HOME/vistamoor/Vistamoor Wallpaper.bmp"
xdotool key w
check "W writes the wallpaper bitmap" wait_for 10 'test -s "$bitmap"'
check "the bitmap is the whole photo (640x480)" \
  bash -c "[ \"\$(identify -format '%w x %h' '$bitmap')\" = '640 x 480' ]"
want="'file://${XDG_DATA_HOME// /%20}/vistamoor/Vistamoor%20Wallpaper.bmp'"
uri() { gsettings get org.gnome.desktop.background picture-uri; }
check "GNOME's picture-uri is the bitmap" wait_for 10 '[ "$(uri)" = "$want" ]'
echo "     picture-uri: $(uri)"
check "GNOME's picture-options is stretched" \
  test "$(gsettings get org.gnome.desktop.background picture-options)" = "'stretched'"
colour=$(convert "$bitmap" -format '%[fx:int(255*p{320,240}.r)],%[fx:int(255*p{320,240}.g)],%[fx:int(255*p{320,240}.b)]' info:)
check "the bitmap shows the paused photo ($paused_on, $colour)" test "$(classify "$colour")" = "$paused_on"

# D: the editor opens, Enter writes the description and resumes the show.
xdotool key d
check "D opens the description editor" wait_for 10 'xdotool search --name "^Description" >/dev/null 2>&1'
sleep 0.5
import -window root "$shots/keys-editor.png"
xdotool type --delay 50 "Sunset"
xdotool key Return
check "Enter writes descript.ion" wait_for 5 'grep -q " Sunset" "$photos/descript.ion"'
check "the line is the photo's name, a space and the text" \
  grep -qaE "^[a-d]-[a-z]+\.jpg Sunset"$'\r'"\$" "$photos/descript.ion"
check "the editor closes" wait_for 5 '! xdotool search --onlyvisible --name "^Description" >/dev/null 2>&1'
resumed=$(next_photo_after "$(photo_on_screen)" 10)
check "closing the editor resumes the show ($resumed)" test "$resumed" != -

# Delete, "Delete" on: the box asks, Enter (Yes) deletes the file on screen.
xdotool key ctrl
sleep 2
before=$(ls "$photos"/*.jpg | wc -l)
xdotool key Delete
check "Delete asks first" wait_for 10 'xdotool search --onlyvisible --name "Are you sure" >/dev/null 2>&1'
import -window root "$shots/keys-delete-box.png"
xdotool key Return
check "Yes deletes the photo's file" wait_for 5 '[ "$(ls "$photos"/*.jpg | wc -l)" -eq $((before - 1)) ]'
check "the show is still running" kill -0 $show
xdotool key ctrl

# M pauses and resumes the music.
if [ $sound = yes ]; then
  check "the music plays" wait_for 10 'test "$(streams)" -ge 1 && test "$(loud)" -gt 500'
  xdotool key m
  check "M pauses the music" wait_for 5 'test "$(loud)" -eq 0'
  xdotool key m
  check "M again resumes it" wait_for 5 'test "$(loud)" -gt 500'
else
  echo "(no sound server: music checks skipped)"
fi

# Modifiers alone end nothing; another key ends the show.
xdotool key shift alt super
sleep 0.5
check "Shift, Alt and Super alone leave the show running" kill -0 $show
xdotool key q
timeout 30 tail --pid=$show -f /dev/null
check "a key without a command ends the show" bash -c "! kill -0 $show 2>/dev/null"

# With the character: the bulb shows while paused, and the editor is its balloon.
if [ -f "$build/data/rudiva.elf" ]; then
  "$tool" store set Assistant SpeakDescript 1
  "$tool" store set Assistant AssistantPath "$build/data/rudiva.elf"
  "$tool" store set Miscellaneous Stay 3000
  "$vistamoor" /S & show=$!
  check "the character's window appears" wait_for 20 'xdotool search --name "^Vistamoor character$" >/dev/null 2>&1'
  check "a photo comes" wait_for 20 '[ "$(photo_on_screen)" != - ]'
  xdotool key ctrl
  sleep 1.5
  import -window root "$shots/keys-bulb-paused.png"
  xdotool key d
  check "D opens the editor beside the character" wait_for 10 'xdotool search --onlyvisible --name "^Description" >/dev/null 2>&1'
  sleep 1
  import -window root "$shots/keys-editor-balloon.png"
  xdotool key Escape
  check "Escape closes the editor" wait_for 5 '! xdotool search --onlyvisible --name "^Description" >/dev/null 2>&1'
  xdotool key Escape
  timeout 30 tail --pid=$show -f /dev/null
  check "Escape ends the show" bash -c "! kill -0 $show 2>/dev/null"
fi

finish
