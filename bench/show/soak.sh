#!/usr/bin/env bash
# Soak: the real show, with the character speaking every caption and music playing,
# cycling as fast as it can over 500 large photos, while its resident memory, open
# file descriptors and threads are sampled. Not a test: run it by hand with a sound
# server (scripts/sound-server.sh), e.g.
#   xvfb-run -a -s '-screen 0 1920x1080x24' bench/show/soak.sh build . 3600
# Arguments: BUILD_DIR SOURCE_DIR [SECONDS=600] [SAMPLE_EVERY=3]
set -u
build=$1 source=$2 seconds=${3:-600} every=${4:-3}
vistamoor=$build/src/app/vistamoor tool=$build/tools/vistamoor-tool
# Keep reaching the sound server when the runtime folder below changes.
server=$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')
[ -n "$server" ] && export PULSE_SERVER=$server
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export VISTAMOOR_CONFIG_DIR=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$work/photos" && chmod 700 "$XDG_RUNTIME_DIR"

# 20 different 12-megapixel photos of both shapes, linked to 500 names.
for i in $(seq 0 19); do
  size=4000x3000; [ $((i % 4)) -eq 3 ] && size=3000x4000
  convert -size "$size" plasma:fractal -seed "$i" -quality 85 "$work/src-$i.jpg" 2>/dev/null ||
    convert -size "$size" gradient:"hsl($((i * 18)),80%,40%)-hsl($((i * 18 + 90)),80%,70%)" -quality 85 "$work/src-$i.jpg"
done
for n in $(seq -w 1 500); do ln "$work/src-$((10#$n % 20)).jpg" "$work/photos/p$n.jpg"; done

"$tool" store set Miscellaneous InstallPath "$source/data/" >/dev/null
"$tool" store set Assistant FirstRun 0 >/dev/null
"$tool" store set Assistant ShowAssistant 1 >/dev/null
"$tool" store set Assistant SpeakDescript 1 >/dev/null
"$tool" store set Assistant AssistantPath "$build/data/rudiva.elf" >/dev/null
"$tool" store set Descript NoExifFormat "%FileName% (%Size%)" >/dev/null # a balloon for every photo
"$tool" store set PhotoRoot Count 1 >/dev/null
"$tool" store set PhotoRoot 1 "*$work/photos" >/dev/null
"$tool" store set Miscellaneous RandomShow 1 >/dev/null
"$tool" store set Miscellaneous MusicOn 1 >/dev/null
"$tool" store set Music MusicCounter 1 >/dev/null
"$tool" store set Music Music0 "$source/data/Music/frontiers.mp3" >/dev/null
# A stay of 0 keeps the show on the desktop; 1 ms steps as soon as a transition ends.
"$tool" store set Miscellaneous Stay 1 >/dev/null
"$tool" store set Miscellaneous Speed 1 >/dev/null
"$tool" store set Miscellaneous Fill 1 >/dev/null

"$vistamoor" /S & show=$!
# What runs besides the photos: the character's window and the show's sound streams.
presence() {
  local frog streams
  frog=$(xwininfo -root -tree 2>/dev/null | grep -c '"Vistamoor character')
  streams=$(pactl list sink-inputs 2>/dev/null | grep -c "application.process.id = \"$show\"")
  echo "character windows $frog, sound streams of the show $streams" >&2
}
( sleep 30; presence ) &
echo "seconds,rss_kib,fds,threads,screen_changed"
previous=""
end=$(( $(date +%s) + seconds )) start=$(date +%s)
while [ "$(date +%s)" -lt "$end" ] && kill -0 $show 2>/dev/null; do
  sleep "$every"
  rss=$(awk '/^VmRSS/ {print $2}' /proc/$show/status 2>/dev/null) || break
  threads=$(awk '/^Threads/ {print $2}' /proc/$show/status)
  fds=$(ls /proc/$show/fd 2>/dev/null | wc -l)
  screen=$(xwd -root -silent 2>/dev/null | md5sum | cut -c1-12) # the show really moves on
  changed=0; [ "$screen" != "$previous" ] && changed=1; previous=$screen
  echo "$(( $(date +%s) - start )),$rss,$fds,$threads,$changed"
done | tee "$work/samples.csv"
kill -0 $show 2>/dev/null && presence || echo "the show ended early"
xdotool mousemove 10 10 click 1 2>/dev/null
timeout 20 tail --pid=$show -f /dev/null
# After a warm-up of a fifth of the run: the spread of the resident memory.
# Flatness: the means of the two halves after warm-up; single samples dip while a
# step frees its old picture.
awk -F, '/^[0-9]+,[0-9]+,/ { n++; rss[n] = $2; fd[n] = $3; th[n] = $4; moved += $5 }
  END {
    w = int(n / 5) + 1; lo = hi = rss[w]; sum = 0
    for (i = w; i <= n; i++) { if (rss[i] < lo) lo = rss[i]; if (rss[i] > hi) hi = rss[i]; sum += rss[i] }
    mean = sum / (n - w + 1); h = int((n + w) / 2)
    for (i = w; i <= n; i++) if (i < h) { a += rss[i]; na++ } else { b += rss[i]; nb++ }
    printf "samples %d (screen changed in %d), after warm-up: RSS %d..%d KiB, halves %.0f then %.0f KiB (%+.2f%%), fds %d -> %d, threads %d -> %d\n",
      n, moved, lo, hi, a / na, b / nb, 100 * (b / nb - a / na) / (a / na), fd[w], fd[n], th[w], th[n]
  }' "$work/samples.csv"
