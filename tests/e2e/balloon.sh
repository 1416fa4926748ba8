#!/usr/bin/env bash
# The character's balloon on a real X display beside a stand-in stage: the
# window the tool's placement predicts, the tail into the stage, the border,
# the title, the flip near the corner, closing by click, Escape and time-out.
set -u
. "$(dirname "$0")/lib.sh" "$1" "$2"
demo=$build/tests/e2e/balloon-demo
text="Sunset over the lake at Vistamoor, taken on a misty morning in late autumn with the old camera"

window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
geometry_of() { # L,T,R,B of a window
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
                           END{print x "," y "," x+w "," y+h}'
}
# is_colour X Y R,G,B: one pixel of the screen, read through ImageMagick.
# open_demo PATTERN ARGS...: starts the demo and waits for its window named
# PATTERN; sets $pid. A start that dies before its window shows (the shared
# machine's display may refuse a connection now and then) is tried again.
open_demo() {
  local pattern=$1; shift
  local try
  for try in 1 2 3; do
    "$demo" "$@" >"$work/demo.out" 2>&1 &
    pid=$!
    wait_for 15 '[ -n "$(window_of "$pattern")" ] || ! kill -0 $pid 2>/dev/null'
    [ -n "$(window_of "$pattern")" ] && return 0
    kill -0 $pid 2>/dev/null && return 1
    echo "     demo ended early (try $try): $(head -1 "$work/demo.out")"
  done
  return 1
}

is_colour() {
  local got
  got=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
  [ "$got" = "$3" ] || { echo "     pixel $1,$2 is $got, not $3"; return 1; }
}

# Speech beside a stage in the middle of the screen, with a red border.
check "the speech balloon opens, named after its text" open_demo "^Sunset over" --stage 700,500 --border 0x0000FF --speech "$text"
speech=$pid
sleep 0.5
id=$(window_of "^Sunset over")
import -window root "$shots/balloon-speech.png"
check "its title is the whole text" [ "$(xdotool getwindowname "$id")" = "$text" ]
read -r L T R B < <(geometry_of "$id" | tr , ' ')
W=$((R - L)) H=$((B - T - 17))
placed=$("$tool" balloon place --anchor 700,500,828,628 --work 0,0,1600,1000 --panel $((W - 7)),$((H - 7)))
echo "$placed"
check "the window is where the tool places it" [ "$(sed -n 2p <<<"$placed")" = "window $L,$T,$R,$B" ]
check "above the stage (position 1)" [ "$(sed -n 1p <<<"$placed")" = "position 1" ]
read -r _ p1 p2 p3 <<<"$(sed -n 3p <<<"$placed")"
bx=${p1%,*} by=${p1#*,} tipx=${p3%,*} tipy=${p3#*,}
check "inside the tail is balloon yellow" is_colour $((L + bx + 2)) $((T + by + 4)) "255,255,192"
check "the tail's tip reaches into the stage" [ $((T + tipy)) -ge 500 ]
check "beside the tail is background" is_colour $((L + bx - 3)) $((T + by + 8)) "0,0,0"
check "the body's top edge is the red border" is_colour $((L + W / 2)) "$T" "255,0,0"
check "just inside the border is balloon yellow" is_colour $((L + W / 2)) $((T + 1)) "255,255,192"
check "the rounded corner is cut away" is_colour "$L" "$T" "0,0,0"
xdotool mousemove $((L + W / 2)) $((T + H / 2)) click 1
check "a click closes the speech balloon" wait_for 8 '! kill -0 $speech 2>/dev/null'

# Near the top-right corner the balloon flips to the stage's left.
check "the corner balloon opens" open_demo "^Near the corner$" --stage 1450,30 --speech "Near the corner"
corner=$pid
sleep 0.5
read -r L T R B < <(geometry_of "$(window_of "^Near the corner$")" | tr , ' ')
import -window root "$shots/balloon-corner.png"
check "it stands left of the stage" [ "$R" -le 1455 ]
check "its top aligns with the stage's" [ "$T" -eq 30 ]
kill $corner

# A hint dialog with more topics than fit: See more..., Escape closes it.
check "the hint dialog opens, named after title and description" open_demo "Tick the folders whose photos the show uses" \
  --stage 100,500 --hint "Photo folders" "Tick the folders whose photos the show uses." 30
hint=$pid
sleep 0.5
id=$(window_of "Tick the folders")
import -window root "$shots/balloon-hint.png"
read -r L T R B < <(geometry_of "$id" | tr , ' ')
check "it opens right of the stage" [ "$L" -eq 223 ]
check "it keeps within three fifths of the screen and its buttons" [ $((B - T)) -le 700 ]
xdotool windowfocus --sync "$id" 2>/dev/null
xdotool key --window "$id" Escape
check "Escape closes the hint dialog" wait_for 8 '! kill -0 $hint 2>/dev/null'

# A time-out closes the balloon by itself.
check "the timed balloon opens" open_demo "^Gone soon$" --stage 700,500 --speech "Gone soon" --timeout 800
timed=$pid
check "its time-out closes it" wait_for 8 '! kill -0 $timed 2>/dev/null'

# The description editor beside the stage: typed text, Enter writes it; a
# line from another system's code page stays byte for byte when unedited.
photos=$work/photos
mkdir -p "$photos"
printf 'IMG_1.jpg Caf\xe9 au lait\t\nz.jpg Z\n' >"$photos/descript.ion"
cp "$photos/descript.ion" "$work/descript.before"
check "the description editor opens as a balloon" open_demo "^Description" \
  --stage 700,500 --describe "$photos/IMG_1.jpg" "$source/data/Language/en.lng"
editor=$pid
sleep 0.5
id=$(window_of "^Description")
import -window root "$shots/balloon-describe.png"
read -r L T R B < <(geometry_of "$id" | tr , ' ')
check "beside the stage, with a tail" [ "$((R - L))" -eq 337 ] # 330 + 7
xdotool windowfocus --sync "$id" 2>/dev/null
xdotool key --window "$id" Return
check "Enter closes it and resumes the show" wait_for 8 'grep -q "show resumed" "$work/demo.out"'
check "unedited, the file keeps every byte" cmp -s "$work/descript.before" "$photos/descript.ion"
wait $editor

check "it opens for a photo without a line" open_demo "^Description" \
  --stage 700,500 --describe "$photos/new.jpg" "$source/data/Language/en.lng"
editor=$pid
sleep 0.5
id=$(window_of "^Description")
xdotool windowfocus --sync "$id" 2>/dev/null
xdotool type --window "$id" "Heron"
xdotool key --window "$id" Return
check "typed text and Enter add its line" wait_for 8 'grep -q "^new.jpg Heron" "$photos/descript.ion"'
wait $editor

finish
