#!/usr/bin/env bash
# vistamoor-tool order: the photo folders come from the settings store as the
# show reads them, the order goes on across runs (each a start), reset forgets it.
# Usage: order-tool.sh TOOL
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VISTAMOOR_CONFIG_DIR="$work/config" XDG_DATA_HOME="$work/data"
failures=0
check() { # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}

mkdir -p "$work/a" "$work/b"
for i in 1 2 3 4 5; do : > "$work/a/$i.jpg"; : > "$work/b/$i.png"; done
: > "$work/b/notes.txt"
"$tool" store set PhotoRoot Count 2
"$tool" store set PhotoRoot 1 "*$work/a"
"$tool" store set PhotoRoot 2 "$work/b" # not checked: not shown
"$tool" store set Miscellaneous RandomShow 1

"$tool" order next --count 2 > "$work/shown"
check "first run status" 0 $?
"$tool" order next --count 3 >> "$work/shown"
check "five photos, none twice" 5 "$(sort -u "$work/shown" | wc -l)"
check "only the checked folder" 5 "$(grep -c "^$work/a/" "$work/shown")"
check "cycle kept in the data folder" yes "$([ -f "$work/data/vistamoor/order/cycle" ] && echo yes)"

"$tool" order reset
check "reset status" 0 $?
check "reset forgets the cycle" no "$([ -f "$work/data/vistamoor/order/cycle" ] && echo yes || echo no)"

# In order: file-system order, continued at the next run.
"$tool" store set Miscellaneous RandomShow 0
expected=$(ls -U "$work/a" | sed "s|^|$work/a/|")
{ "$tool" order next --count 2; "$tool" order next --count 3; } > "$work/inorder"
check "in order, continued" "$expected" "$(cat "$work/inorder")"

"$tool" order next --count 0 2>/dev/null
check "bad count" 2 $?
"$tool" order sideways 2>/dev/null
check "bad use" 2 $?
"$tool" store set PhotoRoot 1 "*$work/empty"
"$tool" order next 2>/dev/null
check "no photo" 1 $?
exit $((failures > 0))
