#!/bin/sh
# Screenshots of every page of the settings dialog in every skin, and of the
# Chinese dialog, as one contact sheet per skin. Needs xvfb-run, ImageMagick.
#   scripts/dialog-screenshots.sh BUILD_DIR OUT_DIR
set -eu
build=$(cd "$1" && pwd) out=$2
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VISTAMOOR_CONFIG_DIR=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
tool=$build/tools/vistamoor-tool

# A small photo tree and a music list to show.
mkdir -p "$work/Photos/2004 Summer/Beach" "$work/Photos/2004 Summer/Notes" "$work/Photos/Family"
touch "$work/Photos/a.jpg" "$work/Photos/2004 Summer/Beach/b.jpg" "$work/Photos/Family/c.png"
$tool store set Miscellaneous InstallPath "$source/data/" >/dev/null
$tool store set Assistant FirstRun 0
$tool folders run add "$work/Photos" add "$source/data/Demo" save >/dev/null
$tool store set Music MusicCounter 3
$tool store set Music Music0 "$source/data/Music/Spring Morning.mp3"
$tool store set Music Music1 "/home/me/Music/A very long folder name of an album/01 - The first track of the album.mp3"
$tool store set Music Music2 "/home/me/Music/tune.wav"
$tool store set Descript ExifFormat "$(printf '%%Comment%%\r\nTaken %%DateTimeOriginal%%[dddddd] with a %%Model%%\r\n')"
$tool store set Descript NoExifFormat "$(printf '%%FileName%% from the folder %%Directory%%\r\n')"

shot() { # name, then settings to set as SECTION NAME VALUE triples
  name=$1; shift
  while [ $# -ge 3 ]; do $tool store set "$1" "$2" "$3"; shift 3; done
  xvfb-run -a -s '-screen 0 640x620x24' sh -c "
    '$build/src/app/vistamoor' /C & pid=\$!
    sleep 2.5
    import -window root '$out/$name.png'
    kill \$pid" 2>/dev/null
}

pages="Photo Music Elf Description Mis Shortcut About"
# ONLY=SKIN [TAB=N]: one trial shot.
if [ -n "${ONLY:-}" ]; then shot trial Miscellaneous Skin "$ONLY" Miscellaneous TabIndex "${TAB:-0}"; exit 0; fi
skin=0
for skinName in MacOS WinXP DeepBlue Protein BlueGlass Theme CoolSummer; do
  tab=0
  for page in $pages; do
    shot "$skin-$skinName-$tab-$page" Miscellaneous Skin $skin Miscellaneous TabIndex $tab
    tab=$((tab + 1))
  done
  montage "$out/$skin-$skinName"-*.png -tile 4x2 -geometry 640x620+4+4 -background '#888' "$out/sheet-$skin-$skinName.png"
  skin=$((skin + 1))
done

tab=0
for page in $pages; do
  shot "cn-$tab-$page" Miscellaneous Language "$source/data/Language/cn.lng" Miscellaneous Skin 0 Miscellaneous TabIndex $tab
  tab=$((tab + 1))
done
montage "$out"/cn-*.png -tile 4x2 -geometry 640x620+4+4 -background '#888' "$out/sheet-cn.png"
echo "$out"
