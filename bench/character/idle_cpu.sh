#!/usr/bin/env bash
# CPU of the whole show while it waits between photos, with the frog shown
# (idling) and without it, in one run. Usage (under a display, e.g.
#   xvfb-run -a -s '-screen 0 1920x1080x24' bench/character/idle_cpu.sh BUILD_DIR SOURCE_DIR)
set -u
build=$1 source=$2
vistamoor=$build/src/app/vistamoor tool=$build/tools/vistamoor-tool
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export VISTAMOOR_CONFIG_DIR=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$work/photos" && chmod 700 "$XDG_RUNTIME_DIR"
convert -size 1920x1080 gradient:'#3a6ea5-#e8c070' "$work/photos/dunes.jpg"

"$tool" store set Miscellaneous InstallPath "$source/data/" >/dev/null
"$tool" store set Assistant FirstRun 0
"$tool" store set PhotoRoot Count 1
"$tool" store set PhotoRoot 1 "*$work/photos"
"$tool" store set Miscellaneous Stay 40000 # no photo change while we measure
"$tool" store set Miscellaneous MusicOn 0
"$tool" store set Miscellaneous IgnoreMouseMove 1
"$tool" store set Assistant AssistantPath "$build/data/rudiva.elf"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() { # SpeakDescript value -> percent of one core over 20 s, after 10 s to settle
  "$tool" store set Assistant SpeakDescript "$1"
  "$vistamoor" /S >/dev/null 2>&1 & local pid=$!
  sleep 10
  local a=$(cpu_ticks $pid) start=$(date +%s.%N)
  sleep 20
  local b=$(cpu_ticks $pid) end=$(date +%s.%N)
  kill $pid; wait $pid 2>/dev/null
  awk -v t="$((b - a))" -v hz="$ticks" -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'
}

with=$(measure 1)
without=$(measure 0)
echo "show idle between photos, frog shown:  $with % of one core"
echo "show idle between photos, no character: $without % of one core"
