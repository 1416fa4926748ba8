#!/usr/bin/env bash
# vistamoor-tool trash and untrash from a shell: a round trip through a home
# trash of the test's own, a refusal when the place is taken, and bad use.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
failures=0

check() { # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}

mkdir "$work/photos"
photos=$(cd "$work/photos" && pwd -P)
printf 'sea' > "$photos/Sea view.jpg"
out=$("$tool" trash "$photos/Sea view.jpg")
check "trash status" 0 $?
trash=$(cd "$work/data/Trash" && pwd -P)
check "trash output" "file $trash/files/Sea view.jpg
info $trash/info/Sea view.jpg.trashinfo" "$out"
check "photo gone" "" "$(ls "$photos")"
check "info path" "Path=$photos/Sea%20view.jpg" "$(sed -n 2p "$trash/info/Sea view.jpg.trashinfo")"

out=$("$tool" untrash "$trash/info/Sea view.jpg.trashinfo")
check "untrash status" 0 $?
check "untrash output" "$photos/Sea view.jpg" "$out"
check "photo back" "sea" "$(cat "$photos/Sea view.jpg")"
check "trash emptied" "" "$(ls "$trash/files" "$trash/info" | grep -v ':$' | tr -d '\n')"

"$tool" trash "$photos/Sea view.jpg" > /dev/null
printf 'newcomer' > "$photos/Sea view.jpg"
err=$("$tool" untrash "$trash/info/Sea view.jpg.trashinfo" 2>&1 >/dev/null)
check "untrash over a newcomer status" 2 $?
check "untrash over a newcomer message" \
    "vistamoor-tool: can't put $photos/Sea view.jpg back: another file has taken its place" "$err"
check "newcomer kept" "newcomer" "$(cat "$photos/Sea view.jpg")"
check "trashed kept" "sea" "$(cat "$trash/files/Sea view.jpg")"

"$tool" trash "$photos/missing.jpg" 2>/dev/null
check "trash missing file" 2 $?
"$tool" trash 2>/dev/null
check "trash without a file" 2 $?
"$tool" untrash "$photos/Sea view.jpg" 2>/dev/null
check "untrash of no info file" 2 $?
"$tool" help | grep -q '^  untrash INFOFILE'
check "help lists untrash" 0 $?

[ "$failures" -eq 0 ] && echo "all trash tool checks passed"
exit "$failures"
