set -u
B=/work/wt/desktop/build S=/work/wt/desktop
U=vmxsscheck
id $U >/dev/null 2>&1 || useradd --no-create-home --shell /bin/sh $U
W=$(mktemp -d /tmp/desktop-xss.XXXX); chmod 755 $W; mkdir -p $W/home $W/bin
ln -s $B/src/app/vistamoor $W/bin/vistamoor
cp $XAUTHORITY $W/xauth; chown -R $U $W
cp $S/data/desktop/vistamoor.xml /usr/share/xscreensaver/config/vistamoor.xml
as() { runuser -u $U -- env -i PATH=$W/bin:/usr/bin:/bin DISPLAY=$DISPLAY XAUTHORITY=$W/xauth HOME=$W/home LANG=C.UTF-8 "$@"; }
as $B/tools/vistamoor-tool store set Miscellaneous InstallPath "$S/data/"
as $B/tools/vistamoor-tool store set Assistant FirstRun 0
as $B/tools/vistamoor-tool store set Miscellaneous Preview "$S/data/Demo"
as $S/data/desktop/vistamoor-xscreensaver-setup
printf 'mode:\t\tone\nselected:\t0\n' >> $W/home/.xscreensaver
as xscreensaver -no-splash > $W/daemon.log 2>&1 &
sleep 3
as xscreensaver-settings > $W/settings.log 2>&1 &
sleep 8
import -window root /tmp/desktop-xss-settings.png
echo "settings preview runs:"; ps ax -o pid,user,args | grep '[v]istamoor' | grep -v character
pkill -u $U -x xscreensaver-settings 2>/dev/null || pkill -u $U -f xscreensaver-sett
sleep 1
as xscreensaver-command -activate; sleep 8
import -window root /tmp/desktop-xss-daemon.png
echo "daemon runs:"; ps ax -o pid,user,args | grep '[v]istamoor' | grep -v character
as xscreensaver-command -deactivate; sleep 3
echo "after deactivate:"; ps ax -o pid,user,args | grep '[v]istamoor' | grep -v character
as xscreensaver-command -exit
tail -5 $W/daemon.log
rm -f /usr/share/xscreensaver/config/vistamoor.xml
rm -rf $W
userdel $U
