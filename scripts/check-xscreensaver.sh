#!/usr/bin/env bash
# By hand, as root, under xvfb-run, with Debian's xscreensaver installed: a test
# user adds Vistamoor with vistamoor-xscreensaver-setup; xscreensaver-settings
# lists it (screenshot), and the daemon runs it in its window on -activate and
# ends it on -deactivate. XScreenSaver refuses to run hacks as root, hence the user.
# Usage: xvfb-run -a -s '-screen 0 1024x768x24' scripts/check-xscreensaver.sh BUILD_DIR [OUT_DIR]
set -u
build=$(realpath "$1") source=$(realpath "$(dirname "$0")/..") out=${2:-$build/xscreensaver-check}
user=vmxsscheck
mkdir -p "$out"
id $user >/dev/null 2>&1 || useradd --no-create-home --shell /bin/sh $user
work=$(mktemp -d /tmp/vistamoor-xss.XXXXXX); chmod 755 "$work"; mkdir -p "$work/home" "$work/bin"
ln -s "$build/src/app/vistamoor" "$work/bin/vistamoor"
cp "$XAUTHORITY" "$work/xauth"; chown -R $user "$work"
config=/usr/share/xscreensaver/config/vistamoor.xml
cp "$source/data/desktop/vistamoor.xml" $config
as() { runuser -u $user -- env -i PATH="$work/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" XAUTHORITY="$work/xauth" \
       HOME="$work/home" LANG=C.UTF-8 "$@"; }
running() { ps -u $user -o args= | grep -q '^vistamoor'; }

as "$build/tools/vistamoor-tool" store set Miscellaneous InstallPath "$source/data/"
as "$build/tools/vistamoor-tool" store set Assistant FirstRun 0
as "$build/tools/vistamoor-tool" store set Miscellaneous Preview "$source/data/Demo"
as "$source/data/desktop/vistamoor-xscreensaver-setup"
printf 'mode:\t\tone\nselected:\t0\n' >>"$work/home/.xscreensaver"

as xscreensaver -no-splash >"$work/daemon.log" 2>&1 & daemon=$!
sleep 3
as xscreensaver-settings >/dev/null 2>&1 & settings=$!
sleep 8
import -window root "$out/xscreensaver-settings.png"
running && echo "ok   - the settings' preview runs: $(ps -u $user -o args= | grep '^vistamoor')" ||
  echo "FAIL - the settings program started no preview"
# runuser does not pass a signal on: end the settings program itself, by its pid.
settings_pid=$(ps -u $user -o pid=,comm= | awk '$2 == "xscreensaver-se" {print $1}')
[ -n "$settings_pid" ] && kill "$settings_pid"
wait $settings 2>/dev/null
for _ in $(seq 25); do running || break; sleep 0.2; done
as xscreensaver-command -activate; sleep 8
import -window root "$out/xscreensaver-daemon.png"
running && echo "ok   - the daemon runs: $(ps -u $user -o args= | grep '^vistamoor')" || echo "FAIL - the daemon did not start vistamoor"
as xscreensaver-command -deactivate; sleep 3
running && echo "FAIL - vistamoor still runs after -deactivate" || echo "ok   - -deactivate ended it"
as xscreensaver-command -exit; wait $daemon 2>/dev/null
for _ in $(seq 50); do ps -u $user >/dev/null || break; sleep 0.2; done # its helpers end a moment later
rm -f $config; rm -rf "$work"; userdel $user
echo "screenshots in $out"
