#!/usr/bin/env bash
# End-to-end: the frog guides a first-time user through the settings dialog.
# The introduction opens by itself; its first topic starts the tour, which
# follows the user from page to page while a red bar blinks under the control
# to use next. The second opening does not introduce again.
# Usage: tour.sh BUILD_DIR SOURCE_DIR [LANGUAGE]   (run under xvfb-run; en, cn or tw)
set -u
. "$(dirname "$0")/lib.sh"
lang=${3:-en}

value() { "$tool" store get "$1" "$2" 2>/dev/null; }
titled() { xdotool search --name "$1" 2>/dev/null | head -1; }
text() { sed -n "s/^$1=//p" "$source/data/Language/$lang.lng" | tr -d '\r'; }

# An install folder as a first run finds it: languages and the frog.
install=$work/install
mkdir -p "$install" "$work/Photos/Summer" "$work/Music"
ln -s "$(readlink -f "$source/data/Language")" "$install/Language"
cp "$build/data/rudiva.elf" "$install/"
touch "$work/Photos/Summer/beach.jpg" "$work/Music/song.wav"
"$tool" store set Miscellaneous InstallPath "$install/"
"$tool" store set Miscellaneous Language "$install/Language/$lang.lng"

"$vistamoor" /C & dialog=$!
check "the first opening introduces the frog: a hint dialog titled \"$(text strWelcome)\"" \
  wait_for 30 'test -n "$(titled "^$(text strWelcome)")"'
hint=$(titled "^$(text strWelcome)")
sleep 0.5
import -window root "$shots/tour-$lang-0-introduction.png"

# The first topic, "Start the tour", sits above "Read the help" and the OK button.
eval "$(xdotool getwindowgeometry --shell "$hint")"
xdotool mousemove $((X + 60)) $((Y + HEIGHT - 89)) click 1
step() { # number, then what the frog says must show up
  want=$2
  check "step $1: the frog says \"$2\"" wait_for 15 'test -n "$(titled "^$want")"'
  shots_of "tour-$lang-$1"
  bar=$(lit_bar "tour-$lang-$1")
  check "step $1: the red bar blinks under the control to use (${bar:-none})" test "${bar#*x}" != "$bar" -a "$(echo "$bar" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/')" = 2
}
# lit_bar NAME: size and place of the red bar in whichever of the three shots shows it.
lit_bar() {
  for part in a b c; do
    local found
    found=$(convert "$shots/$1-$part.png" -fuzz 10% -fill black +opaque '#ff0000' -trim -format '%wx%h%O' info: 2>/dev/null)
    case $found in 1x1*) ;; *) echo "$found"; return ;; esac
  done
}
# Three shots 350 ms apart: the bar blinks every 500 ms, so one shows it lit.
shots_of() {
  sleep 0.4
  for part in a b c; do import -window root "$shots/$1-$part.png"; sleep 0.35; done
}
# type_into TITLE TEXT: the chooser is a window of its own; give it the keys.
type_into() {
  local chooser
  wait_for 10 "xdotool search --onlyvisible --name \"$1\" >/dev/null 2>&1"
  chooser=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  xdotool windowfocus --sync "$chooser" 2>/dev/null
  sleep 0.3
  xdotool type --delay 20 "$2"
  xdotool key Return
}
step 1 "$(text strStep1 | cut -c1-30)"

# The user follows the bar: a click just above its middle hits the control it marks.
click_bar() {
  local w=${bar%%x*} rest=${bar#*+}
  local x=${rest%%+*} y=${rest#*+}
  xdotool mousemove $((x + w / 2)) $((y - 8)) click 1
}
click_bar # the Photo tab (the dialog may open on another page)
step 2 "$(text strStep2 | cut -c1-30)"

# Add a folder through the folder chooser: its name field takes a typed path.
click_bar # Add
type_into "^$(text strSelectDirectory)" "$work/Photos/Summer"
step 3 "$(text strStep3 | cut -c1-30)"

click_bar # the Music tab
step 4 "$(text strStep4 | cut -c1-30)"

click_bar # Add to list
type_into "^Open" "$work/Music/song.wav"
check "step 5: a hint dialog says \"$(text strStep5 | cut -c1-30)\"" \
  wait_for 15 'test -n "$(titled "$(text strStep5 | cut -c1-30)")"'
shots_of tour-$lang-5
bar=$(lit_bar tour-$lang-5)
check "step 5: the red bar blinks under OK (${bar:-none})" test -n "$bar"

click_bar # OK
timeout 15 tail --pid=$dialog -f /dev/null
check "OK closes the dialog" bash -c "! kill -0 $dialog 2>/dev/null"
check "the folder added during the tour is stored" test "$(value PhotoRoot 2)" = "*$work/Photos/Summer/"
check "the music added during the tour is stored" test "$(value Music Music0)" = "$work/Music/song.wav"
check "the introduction is over" test "$(value Assistant FirstRun)" = 0
check "the frog's place is stored" test -n "$(value Assistant AssistantX)"

# Second opening: the frog comes, but introduces nothing.
"$vistamoor" /C & dialog=$!
check "the second opening brings the frog" wait_for 30 'test -n "$(titled "^Vistamoor character$")"'
[ -n "$(titled "^Vistamoor character$")" ] || { for v in ShowAssistant AssistantX AssistantY AssistantPath FirstRun; do echo "  $v=$(value Assistant $v)"; done; }
sleep 3
import -window root "$shots/tour-$lang-second-run.png"
check "the second opening does not introduce again" test -z "$(titled "^$(text strWelcome)")"

# Resting the mouse on OK: the frog says what OK does.
hint_of() { sed -n "s/^frmConfig.$1.Hint=//p" "$source/data/Language/$lang.lng" | tr -d '\r'; }
want=$(hint_of btnOk)
win=$(titled "^$(text strFormCaption)")
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH - 96)) $((Y + HEIGHT - 21))
sleep 0.2
xdotool mousemove_relative 2 0
check "resting the mouse on OK speaks its hint \"$want\"" wait_for 10 'test -n "$(titled "^$want")"'
sleep 0.5
import -window root "$shots/tour-$lang-hint.png"
kill $dialog 2>/dev/null
wait $dialog 2>/dev/null
finish
