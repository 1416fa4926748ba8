# Shared by the end-to-end scripts: arguments, a private settings and runtime
# folder, and the check counter. Source it with BUILD_DIR and SOURCE_DIR as $1 $2.
build=$1 source=$2
vistamoor=$build/src/app/vistamoor
tool=$build/tools/vistamoor-tool
shots=$build/e2e-screenshots
mkdir -p "$shots"

# Keep reaching the sound server when the runtime folder below changes.
server=$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')
[ -n "$server" ] && export PULSE_SERVER=$server

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export VISTAMOOR_CONFIG_DIR=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8 LC_ALL=

passed=0 failed=0
check() { # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok   - $what"; else failed=$((failed + 1)); echo "FAIL - $what"; fi
}

# screen_pixels X Y [X Y ...]: pixels of the root window as "r,g,b" lines, read
# straight from one xwd dump (fast enough for a photo that stays 300 ms).
screen_pixels() {
  local dump=$work/screen.xwd
  xwd -root -silent >"$dump" 2>/dev/null || return 1
  field() { od -An -t u1 -j "$1" -N 4 "$dump" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}'; }
  local header=$(field 0) order=$(field 28) line=$(field 48) colours=$(field 76)
  while [ $# -ge 2 ]; do
    local at=$((header + colours * 12 + $2 * line + $1 * 4))
    read -r b0 b1 b2 b3 < <(od -An -t u1 -j "$at" -N 4 "$dump")
    if [ "$order" -eq 0 ]; then echo "$b2,$b1,$b0"; else echo "$b1,$b2,$b3"; fi
    shift 2
  done
}

# Which of the test photos is on screen: R, G, B, Y (yellow) or "-" (one
# colour bright and the rest dark, or the point disagrees).
classify() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  [ -z "$b" ] && { echo -; return; }
  if [ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -lt 90 ]; then echo Y
  elif [ "$r" -gt 150 ] && [ "$g" -lt 90 ] && [ "$b" -lt 90 ]; then echo R
  elif [ "$g" -gt 150 ] && [ "$r" -lt 90 ] && [ "$b" -lt 90 ]; then echo G
  elif [ "$b" -gt 150 ] && [ "$r" -lt 90 ] && [ "$g" -lt 90 ]; then echo B
  else echo -; fi
}
# The photo when nine points over its area all show it; "-" during a transition.
photo_on_screen() {
  local kinds
  kinds=$(screen_pixels 250 200 512 200 770 200 250 384 512 384 770 384 250 560 512 560 770 560 |
          while read -r colour; do classify "$colour"; done | sort -u)
  [ "$(echo "$kinds" | wc -l)" -eq 1 ] && echo "$kinds" || echo -
}

# show_photos_of FOLDER: settings for a show of that folder alone, from this
# source tree's install folder, past the first-run set-up.
show_photos_of() {
  "$tool" store set Miscellaneous InstallPath "$source/data/"
  "$tool" store set Assistant FirstRun 0
  "$tool" store set PhotoRoot Count 1
  "$tool" store set PhotoRoot 1 "*$1"
}

# wait_for SECONDS COMMAND...: true as soon as the command succeeds.
wait_for() {
  local limit=$(( $(date +%s) + $1 )); shift
  while [ "$(date +%s)" -lt "$limit" ]; do
    eval "$@" && return 0
    sleep 0.2
  done
  return 1
}

finish() {
  echo "screenshots: $shots"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# The sound server is shared with whatever else runs on this machine, so only
# the streams a process opened count: prints the indexes of those of PID.
streams_of() {
  pactl list sink-inputs 2>/dev/null | awk -v pid="\"$1\"" '
    /^Sink Input #/ { index_ = substr($3, 2) }
    $1 == "application.process.id" && $3 == pid { print index_ }'
}

# colour_photos FOLDER COLOUR...: one plain 640 x 480 photo per colour (red, green,
# blue, yellow: what classify tells apart), named a-red.jpg, b-green.jpg, ... in
# the order given, so that the file-system order is the order of the arguments.
colour_photos() {
  local folder=$1 letters=abcd i=0 colour hex
  shift
  mkdir -p "$folder"
  for colour in "$@"; do
    case $colour in
      red) hex='#e01010' ;; green) hex='#10e010' ;; blue) hex='#1010e0' ;; yellow) hex='#e0e010' ;;
    esac
    convert -size 640x480 xc:"$hex" "$folder/${letters:$i:1}-$colour.jpg"
    i=$((i + 1))
  done
}
