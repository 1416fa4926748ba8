#!/usr/bin/env bash
# vistamoor-tool balloon place: where the balloon opens beside the character,
# one case per line (arguments | expected output), and the bad uses.
set -u
tool=$1
failures=0

while IFS='|' read -r args expected; do
    [ -z "$args" ] && continue
    # shellcheck disable=SC2086
    actual=$("$tool" balloon place $args | paste -sd ';')
    if [ "$actual" != "$expected" ]; then
        echo "FAIL place $args: expected [$expected], got [$actual]"
        failures=$((failures + 1))
    fi
done <<'CASES'
--anchor 500,300,628,428 --work 0,0,1600,1000 --panel 175,40|position 1;window 500,241,682,305;tail 85,46 95,46 85,63
--anchor 1450,300,1578,428 --work 0,0,1600,1000 --panel 175,40|position 2;window 1396,241,1578,305;tail 86,46 96,46 96,63
--anchor 500,10,628,138 --work 0,0,1600,1000 --panel 175,40|position 3;window 623,10,822,57;tail 17,25 17,35 0,25
--anchor 1450,10,1578,138 --work 0,0,1600,1000 --panel 175,40|position 8;window 1256,10,1455,57;tail 181,25 181,35 198,25
--anchor 500,300,628,428 --work 0,0,1600,1000 --panel 175,40 --rtl|position 2;window 446,241,628,305;tail 86,46 96,46 96,63
--anchor 500,10,628,138 --work 0,0,1600,1000 --panel 175,40 --rtl|position 8;window 306,10,505,57;tail 181,25 181,35 198,25
--anchor 500,300,628,428 --work 0,0,1600,1000 --panel 175,40 --kind 2|position 3;window 623,300,822,347;tail 17,25 17,35 0,25
--anchor 500,300,628,428 --work 0,0,1600,1000 --panel 175,40 --kind 6|position 1;window 500,198,682,305;tail none
CASES

usage() { # arguments... : must exit 2 with the usage line
    local err
    err=$("$tool" balloon "$@" 2>&1 >/dev/null)
    local status=$?
    if [ $status -ne 2 ] || [[ "$err" != usage:* ]]; then
        echo "FAIL bad use [$*]: status $status, [$err]"
        failures=$((failures + 1))
    fi
}
usage
usage show
usage place --work 0,0,1600,1000 --panel 175,40
usage place --anchor 1,2,3 --work 0,0,1600,1000 --panel 175,40
usage place --anchor 10,10,5,20 --work 0,0,1600,1000 --panel 175,40
usage place --anchor 1,2,3,4 --work 0,0,1600,1000 --panel -1,40
usage place --anchor 1,2,3,4 --work 0,0,1600,1000 --panel 175,40 --kind 9
usage place --anchor 1,2,3,4 --work 0,0,1600,1000 --panel 175,40 --colour red
usage place --anchor 1,2,3,4 --work 0,0,1600,1000 --panel

[ $failures -eq 0 ] && echo "all balloon place cases passed"
exit $((failures > 0))
