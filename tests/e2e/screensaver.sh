#!/usr/bin/env bash
# End-to-end: a show holds the X server's own screensaver off for its whole
# run, and the screensaver works again once the show has ended. The server's
# timeout is 15 s; the show runs 22 s, then the screensaver must come within
# 22 s. Takes about 45 seconds.
# Usage: screensaver.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run)
set -u
. "$(dirname "$0")/lib.sh"

# A client that stays connected, as a desktop session has: without one the
# server resets its settings whenever the last client leaves.
xprop -spy -root >/dev/null 2>&1 &
sleep 0.5
xset s 15 15
check "the server's screensaver timeout is 15 s" bash -c "xset q | grep -q 'timeout:  15 '"

"$tool" store set Miscellaneous InstallPath "$source/data/"
"$tool" store set Assistant FirstRun 0
"$tool" store set Assistant SpeakDescript 0
"$tool" store set PhotoRoot Count 1
"$tool" store set PhotoRoot 1 "*$source/data/Demo"
"$tool" store set Miscellaneous Stay 3000
"$tool" store set Music MusicCounter 0

saver_state() { "$tool" screensaver | sed -n 's/^state //p'; }
idle_ms() { "$tool" screensaver | sed -n 's/^idle-ms //p'; }

xset s reset # the timeout counts from here, not from the server's start
"$vistamoor" /S & show=$!
blanked=0
end=$(( $(date +%s) + 22 ))
while [ "$(date +%s)" -lt "$end" ]; do
  [ "$(saver_state)" = on ] && blanked=1
  sleep 1
done
import -window root "$shots/screensaver-after-22s.png"
check "after 22 s of show the screen was never blanked" test $blanked -eq 0
check "... though nobody touched it for over 15 s" test "$(idle_ms)" -gt 15000
check "... and the show still runs" kill -0 $show

kill -TERM $show
timeout 15 tail --pid=$show -f /dev/null
wait $show; status=$?
check "the show ends on SIGTERM with status 0" test $status -eq 0
ended=$(date +%s)
check "the screensaver comes back within 22 s of the show's end" wait_for 22 '[ "$(saver_state)" = on ]'
echo "screensaver on $(( $(date +%s) - ended )) s after the show ended"

finish
