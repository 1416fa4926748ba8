#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (GUI
# tests on an offscreen display, end-to-end tests under Xvfb), then the Qt-free
# core and the fuzz replays again under AddressSanitizer and UBSan, and the tests
# labelled "threads" under ThreadSanitizer. Every stage runs even when one before
# it failed (a flaky GUI test must not hide the sanitizers' findings); a summary
# of the stages comes last, and the status is non-zero when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh || exit 1
# The playback tests play real files: they need a sound server, and fail
# instead of skipping when there is none.
bash scripts/sound-server.sh
export VISTAMOOR_REQUIRE_SOUND=1

jobs=$(nproc)
summary=() failed=0
stage() { # name, then the commands of the stage as one string
  local name=$1 start=$SECONDS
  echo "=== $name"
  if bash -euo pipefail -c "$2"; then
    summary+=("passed  $name ($((SECONDS - start)) s)")
  else
    summary+=("FAILED  $name ($((SECONDS - start)) s)")
    failed=1
  fi
}

stage "build and all tests" "
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j $jobs
  cd build && ctest -j $jobs --output-on-failure --timeout 300"

stage "AddressSanitizer and UBSan (Qt-free core, fuzz replays)" "
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVISTAMOOR_SANITIZE=ON \
    -DVISTAMOOR_GUI=OFF -DVISTAMOOR_BENCH=OFF >/dev/null
  cmake --build build-asan -j $jobs
  cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=\$PWD/../tests/lsan.supp ctest -j $jobs --output-on-failure --timeout 600"

stage "ThreadSanitizer (tests labelled threads)" "
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTAMOOR_TSAN=ON \
    -DVISTAMOOR_GUI=OFF -DVISTAMOOR_BENCH=OFF >/dev/null
  cmake --build build-tsan -j $jobs --target thread_tests
  cd build-tsan && TSAN_OPTIONS='halt_on_error=1 second_deadlock_stack=1' \
    ctest -j $jobs -L threads --output-on-failure --timeout 600"

echo
echo "=== summary"
printf '%s\n' "${summary[@]}"
exit $failed
