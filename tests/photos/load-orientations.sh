#!/usr/bin/env bash
# vistamoor-tool load on a photo stored in each of the eight EXIF orientations
# (turned and mirrored by ImageMagick, tagged by our script) gives the same
# upright picture every time, at the size the show would use.
# Usage: load-orientations.sh TOOL SOURCE_DIR
set -eu
tool=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Upright: red, blue / green, grey quarters, 300 x 200.
convert -size 150x100 xc:'#dc1e1e' -size 150x100 xc:'#1e1edc' +append \
        \( -size 150x100 xc:'#1ec81e' -size 150x100 xc:'#e6e6e6' +append \) -append PNG24:upright.png
# How a camera stores the upright picture for each orientation.
store=("" "" "-flop" "-rotate 180" "-flip" "-transpose" "-rotate 270" "-transverse" "-rotate 90")
failed=0
for o in 1 2 3 4 5 6 7 8; do
  convert upright.png ${store[$o]} -quality 95 "stored-$o.jpg"
  python3 "$source/tests/support/set-exif-orientation.py" "stored-$o.jpg" "photo-$o.jpg" "$o"
  size=$("$tool" load "photo-$o.jpg" --screen 150x150 --out "shown-$o.png")
  [ "$size" = 150x100 ] || { echo "orientation $o: size $size, want 150x100"; failed=1; }
  if [ "$o" != 1 ]; then
    differ=$(compare -metric AE -fuzz 15% shown-1.png "shown-$o.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || { echo "orientation $o: $differ pixels differ from orientation 1"; failed=1; }
  fi
done
# And the picture is the upright one, not only the same eight times.
convert upright.png -sample 150x100 reference.png
differ=$(compare -metric AE -fuzz 15% reference.png shown-1.png null: 2>&1 || true)
[ "$differ" = 0 ] || { echo "orientation 1: $differ pixels differ from the upright picture"; failed=1; }
# Unreadable: exit 1 with the reason.
echo "not a photo" >text.jpg
if "$tool" load text.jpg --screen 150x150 --out x.png 2>err.txt; then echo "text.jpg loaded"; failed=1; fi
grep -q 'text.jpg": its content is no picture' err.txt || { echo "reason: $(cat err.txt)"; failed=1; }
[ $failed = 0 ] && echo "all eight orientations upright"
exit $failed
