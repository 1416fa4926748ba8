#!/usr/bin/env bash
# Installing: "cmake --install" to a prefix of one's own and through DESTDIR,
# each taken away again by the uninstall target from the install manifest.
# The Debian package: builds it with CPack from the finished build, then checks
# its layout, that no build or test file slipped in, its Depends as computed by
# dpkg-shlibdeps, and that the unpacked programs find every library and run
# from /usr (the preview in a window of its own when a display is there).
# Usage: package.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok   - $what"; else failed=$((failed + 1)); echo "FAIL - $what"; fi
}

# A prefix of one's own: the install step records the install folder in the
# installing user's settings (a private settings folder here).
export VISTAMOOR_CONFIG_DIR=$work/config
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1
check "cmake --install to a prefix of one's own" test -x "$prefix/bin/vistamoor" -a -f "$prefix/share/vistamoor/Language/en.lng"
check "... records that install folder in the settings" \
  bash -c "'$prefix/bin/vistamoor-tool' store get Miscellaneous InstallPath | grep -qx '$prefix/share/vistamoor/'"
check "... and lists every file in the manifest" bash -c "[ \$(grep -c '^$prefix/' '$build/install_manifest.txt') -gt 30 ]"
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1
check "uninstall takes every file away again" bash -c "[ -z \"\$(find '$prefix' -type f)\" ]"
DESTDIR=$work/stage cmake --install "$build" --prefix /opt/vistamoor >"$work/install.log" 2>&1
check "cmake --install through DESTDIR" test -x "$work/stage/opt/vistamoor/bin/vistamoor"
DESTDIR=$work/stage cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1
check "... and uninstall through DESTDIR" bash -c "[ -z \"\$(find '$work/stage' -type f)\" ]"
rm -f "$build/install_manifest.txt"

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "FAIL - cpack"; exit 1; }
deb=$(ls "$work"/out/vistamoor_*.deb 2>/dev/null | head -1)
check "cpack made one .deb" test -n "$deb"
[ -n "$deb" ] || exit 1
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s|^\./|/|' >"$work/files"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB; installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

has() { grep -qx "$1" "$work/files"; }
for path in /usr/bin/vistamoor /usr/bin/vistamoor-tool /usr/bin/vistamoor-xscreensaver-setup \
            /usr/share/vistamoor/rudiva.elf /usr/share/vistamoor/HELP.html \
            /usr/share/applications/vistamoor.desktop /usr/share/applications/vistamoor-settings.desktop \
            /usr/share/icons/hicolor/scalable/apps/vistamoor.svg /usr/share/icons/hicolor/48x48/apps/vistamoor.png \
            /usr/share/icons/hicolor/256x256/apps/vistamoor.png /usr/share/xscreensaver/config/vistamoor.xml; do
  check "the package holds $path" has "$path"
done
check "... the language files" bash -c "grep -c '^/usr/share/vistamoor/Language/.*\.lng$' '$work/files' | grep -qv '^0$'"
check "... the demo photos" bash -c "grep -q '^/usr/share/vistamoor/Demo/.' '$work/files'"
check "everything lies under /usr" bash -c "! grep -v '^/usr/\|^/$' '$work/files'"
check "no test, benchmark, header or static library" bash -c "! grep -E '_tests?$|bench|fuzz|\.a$|\.h$|/include/|icon-render|actor-builder' '$work/files'"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
sed 's/, /\n/g; s/ ([^)]*)//g' <<<"$depends" >"$work/depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6multimedia6 libx11-6 libxss1 libjpeg62-turbo; do
  check "Depends names $lib" grep -qxF "$lib" "$work/depends"
done
check "Depends carry minimum versions from the symbols" bash -c "grep -qE 'libc6 \(>= [0-9.]+\)' <<<'$depends'"
check "the package is in section graphics" test "$(dpkg-deb -f "$deb" Section)" = graphics

# Unpacked as dpkg would place it: every library found, the programs run.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in vistamoor vistamoor-tool; do
  check "$program finds every library" bash -c "ldd '$root/usr/bin/$program' >/dev/null && ! ldd '$root/usr/bin/$program' | grep -q 'not found'"
done
check "the installed program answers --version" bash -c "'$root/usr/bin/vistamoor' --version | grep -q '^vistamoor '"
command -v desktop-file-validate >/dev/null &&
  check "the desktop entries are valid" desktop-file-validate "$root"/usr/share/applications/*.desktop

if [ -n "${DISPLAY:-}" ]; then
  # A user's first start of the installed copy finds its install folder by itself,
  # here in place of the one uninstalled above.
  export VISTAMOOR_CONFIG_DIR=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
  xlogo -geometry 320x240+10+10 >/dev/null 2>&1 & host=$!
  for _ in $(seq 50); do xwininfo -name xlogo >/dev/null 2>&1 && break; sleep 0.2; done
  id=$(xwininfo -name xlogo | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  # Drawn once our window stands inside the host's (the program is past its start,
  # signal handling included) and the host's own look gives way to a photo.
  children() { xwininfo -id "$id" -children | sed -n 's/^ *\([0-9][0-9]*\) child.*/\1/p'; }
  colour() { import -window root -crop 320x240+10+10 -resize 1x1\! -depth 8 txt:- | sed -n 2p | cut -d' ' -f2; }
  host_children=$(children) host_colour=$(colour)
  "$root/usr/bin/vistamoor" -window-id "$id" 2>"$work/err" & hack=$!
  drawn() { [ "$(children)" -gt "$host_children" ] && [ "$(colour)" != "$host_colour" ]; }
  for _ in $(seq 100); do drawn && break; sleep 0.2; done
  check "the installed program draws into a window" bash -c \
    "kill -0 $hack && id=$id host_children=$host_children host_colour='$host_colour' && $(declare -f children colour drawn) && drawn"
  check "... after recording its own install folder" \
    bash -c "'$root/usr/bin/vistamoor-tool' store get Miscellaneous InstallPath | grep -qx '$root/usr/share/vistamoor/'"
  kill -TERM $hack; wait $hack; status=$?
  check "... and ends on SIGTERM" test $status -eq 0
  kill $host 2>/dev/null; wait $host 2>/dev/null
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
