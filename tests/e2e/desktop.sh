#!/usr/bin/env bash
# End-to-end: the program as a citizen of the desktop -- command line
# conventions, the XScreenSaver hack mode drawing into a window made here,
# orderly ends on signals, and the per-user lock (two users side by side).
# Usage: desktop.sh BUILD_DIR SOURCE_DIR   (run under xvfb-run)
set -u
. "$(dirname "$0")/lib.sh"

# A client that stays connected, as a desktop session has: without one the
# server resets its settings whenever the last client leaves.
xprop -spy -root >/dev/null 2>&1 &
sleep 0.5

"$tool" store set Miscellaneous InstallPath "$source/data/"
"$tool" store set Assistant FirstRun 0
"$tool" store set Assistant SpeakDescript 0
"$tool" store set PhotoRoot Count 1
"$tool" store set PhotoRoot 1 "*$source/data/Demo"
"$tool" store set Miscellaneous Preview "$source/data/Demo"
"$tool" store set Music MusicCounter 0

window_of() { xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1; }
ended_within() { timeout "$1" tail --pid="$2" -f /dev/null; }
# The mean colour of a screen area as "r g b" (0..255).
mean_colour() { import -window root -crop "$1" -resize 1x1\! -depth 8 txt:- | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'; }
colourful() { read -r r g b <<<"$(mean_colour "$1")"; [ $((r + g + b)) -gt 120 ]; }

# --- the command line -------------------------------------------------------
"$vistamoor" --help >"$work/out" 2>"$work/err"; status=$?
check "--help: usage on standard output, status 0" bash -c "[ $status -eq 0 ] && grep -q '^Usage: vistamoor' '$work/out' && grep -q -- '-window-id' '$work/out' && [ ! -s '$work/err' ]"
"$vistamoor" --version >"$work/out"; status=$?
check "--version: name and version, status 0" bash -c "[ $status -eq 0 ] && grep -qE '^vistamoor [0-9]+\.[0-9]+\.[0-9]+$' '$work/out'"
for args in "/X" "-s" "--frobnicate" "-window-id" "-root extra"; do
  "$vistamoor" $args >"$work/out" 2>"$work/err"; status=$?
  check "unknown '$args': usage on standard error, status 2" bash -c "[ $status -eq 2 ] && grep -q 'Usage: vistamoor' '$work/err' && [ ! -s '$work/out' ]"
done

# --- the XScreenSaver hack, drawing into a window made here -------------------
xlogo -geometry 480x320+60+60 >/dev/null 2>&1 & host=$!
wait_for 10 "xwininfo -name xlogo >/dev/null 2>&1"
id=$(( $(xwininfo -name xlogo | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p') ))
import -window root -crop 480x320+60+60 "$shots/hack-window-before.png"
check "the test's window is plain grey before" bash -c "read -r r g b <<<\"\$($(declare -f mean_colour); mean_colour 480x320+60+60)\"; [ \$r -gt 150 ] && [ \$r -eq \$g ] && [ \$g -eq \$b ]"
"$vistamoor" -window-id "$id" 2>"$work/err" & hack=$!
check "the hack draws photos into the window" wait_for 20 "$(declare -f mean_colour colourful); ! colourful 1x1+1000+700 && read -r r g b <<<\"\$(mean_colour 480x320+60+60)\" && [ \$b -lt 200 ] && [ \$r -ne \$g -o \$g -ne \$b ]"
sleep 1.5
import -window root "$shots/hack-window-id.png"
check "nothing is drawn outside the window" bash -c "$(declare -f mean_colour colourful); ! colourful 400x200+600+500"
kill -TERM $hack
check "SIGTERM ends the hack within 5 s" ended_within 5 $hack
wait $hack; status=$?
check "... with status 0 and no complaint" bash -c "[ $status -eq 0 ] && [ ! -s '$work/err' ]"

# The same through -root and $XSCREENSAVER_WINDOW (hexadecimal, as the daemon writes it).
XSCREENSAVER_WINDOW=$(printf '0x%x' "$id") "$vistamoor" -root 2>"$work/err" & hack=$!
sleep 3
check "-root with \$XSCREENSAVER_WINDOW runs in that window" kill -0 $hack
# The window goes away under the running hack: a message and an end.
kill $host; wait $host 2>/dev/null
check "a window that disappears ends the hack within 5 s" ended_within 5 $hack
wait $hack; status=$?
check "... with a message and status 1" bash -c "[ $status -eq 1 ] && grep -q 'was closed' '$work/err'"

for id in 12345 0x7fffffff abc 0; do
  "$vistamoor" -window-id "$id" 2>"$work/err" & pid=$!
  ended_within 10 $pid; ended=$?
  wait $pid; status=$?
  check "-window-id $id that is no window: a message and status 2, never a hang" bash -c "[ $ended -eq 0 ] && [ $status -eq 2 ] && [ -s '$work/err' ]"
done

# --- signals: an orderly end, nothing left behind --------------------------
"$tool" store set Miscellaneous Stay 1000
for signal in TERM INT HUP; do
  "$vistamoor" /S 2>"$work/err" & show=$!
  win=$(timeout 20 bash -c "$(declare -f window_of); window_of $show")
  sleep 1
  kill -$signal $show
  ended_within 15 $show; ended=$?
  wait $show; status=$?
  check "SIG$signal ends the show in order (status 0)" bash -c "[ -n '$win' ] && [ $ended -eq 0 ] && [ $status -eq 0 ]"
done

# --- the lock: per user, in a private folder, and never left blocking ------
unset XDG_RUNTIME_DIR
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
"$vistamoor" /S & show=$!
win=$(timeout 20 bash -c "$(declare -f window_of); window_of $show")
check "without XDG_RUNTIME_DIR the show starts" test -n "$win"
check "... its lock sits in a private folder of this user in the temp folder" \
  bash -c "[ \"\$(stat -c '%a %u' '$TMPDIR/vistamoor-$(id -u)')\" = '700 $(id -u)' ] && [ -f '$TMPDIR/vistamoor-$(id -u)/RedarIre' ]"
"$vistamoor" /S; status=$?
check "a second start of the same user ends at once, silently" test $status -eq 0
kill -KILL $show; wait $show 2>/dev/null
"$vistamoor" /S & show=$!
win=$(timeout 20 bash -c "$(declare -f window_of); window_of $show")
check "after a SIGKILL the next start runs" test -n "$win"
kill $show; wait $show 2>/dev/null

# A private folder of the temp dir that belongs to someone else: an error, not "already running".
if [ "$(id -u)" -eq 0 ]; then
  rm -rf "$TMPDIR/vistamoor-0"; mkdir -m 700 "$TMPDIR/vistamoor-0"; chown 65534 "$TMPDIR/vistamoor-0"
  "$vistamoor" /S 2>"$work/err"; status=$?
  check "a lock folder owned by another user: a message and status 1" bash -c "[ $status -eq 1 ] && grep -q 'another user' '$work/err'"
  rm -rf "$TMPDIR/vistamoor-0"
fi
unset TMPDIR

# Two users, each with a show of their own, side by side.
if [ "$(id -u)" -ne 0 ]; then
  echo "skip - two users side by side: needs root to create a test user"
else
  user=vmdesktoptest
  id "$user" >/dev/null 2>&1 || useradd --no-create-home --shell /usr/sbin/nologin "$user"
  other=$(mktemp -d /tmp/vistamoor-e2e-user.XXXXXX); chmod 755 "$other"
  cp "$vistamoor" "$tool" "$other/"
  mkdir -p "$other/data"; cp -r "$source/data/Language" "$source/data/Demo" "$other/data/"
  cp "$XAUTHORITY" "$other/Xauthority"
  chown -R "$user" "$other"
  as_other() {
    runuser -u "$user" -- env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="$other/Xauthority" \
      HOME="$other" XDG_CONFIG_HOME="$other/config" XDG_DATA_HOME="$other/share" LANG=C.UTF-8 \
      XDG_RUNTIME_DIR="$1" "${@:2}"
  }
  as_other "" "$other/vistamoor-tool" store set Miscellaneous InstallPath "$other/data/"
  as_other "" "$other/vistamoor-tool" store set Assistant FirstRun 0
  as_other "" "$other/vistamoor-tool" store set Assistant SpeakDescript 0
  as_other "" "$other/vistamoor-tool" store set PhotoRoot Count 1
  as_other "" "$other/vistamoor-tool" store set Miscellaneous Stay 1000
  as_other "" "$other/vistamoor-tool" store set PhotoRoot 1 "*$other/data/Demo"
  "$vistamoor" /S & mine=$!
  win1=$(timeout 20 bash -c "$(declare -f window_of); window_of $mine")
  # The other user even inherits this user's runtime folder, as after su: not theirs, so not used.
  mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
  as_other "$work/runtime" "$other/vistamoor" /S 2>"$work/err" & theirs=$!
  sleep 0.5
  theirpid=$(pgrep -u "$user" -f "$other/vistamoor" | head -1)
  win2=$(timeout 20 bash -c "$(declare -f window_of); window_of ${theirpid:-0}")
  # The show on top draws photos (the screen starts black: the captured desktop).
  drawn() { read -r r g b <<<"$(mean_colour 1024x768+0+0)"; [ $((r + g + b)) -gt 45 ]; }
  check "... and draw photos" wait_for 30 drawn
  import -window root "$shots/two-users.png"
  check "two users' shows run side by side" bash -c "[ -n '$win1' ] && [ -n '$win2' ] && kill -0 $mine && kill -0 $theirs"
  kill $mine; [ -n "$theirpid" ] && kill "$theirpid"
  wait $mine $theirs 2>/dev/null
  rm -rf "$other"
  userdel "$user" 2>/dev/null
fi

finish
