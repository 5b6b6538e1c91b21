#!/usr/bin/env bash
# Runs the whole test suite many times on a loaded machine, to find tests that depend on timing.
# Not part of ./test.sh: run it by hand after a change that touches tests or waits.
#
#   scripts/stress-tests.sh [-n REPEATS] [-l HOGS] [-b BUILD_DIR] [-- CTEST_ARGS...]
#
# Every test program runs in both orders (CTest's <name> and <name>_reversed entries), all of
# them at once (-j nproc), in a random schedule, each up to REPEATS times until it fails, while
# HOGS busy processes (default: one per core) keep every core loaded. A test that fails even once
# is listed at the end, and the script exits non-zero.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repeats=10
hogs=$(nproc)
build="$here/build"
while (( $# )); do
  case "$1" in
    -n) repeats="$2"; shift 2 ;;
    -l) hogs="$2"; shift 2 ;;
    -b) build="$(cd "$2" && pwd)"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [-n REPEATS] [-l HOGS] [-b BUILD_DIR] [-- CTEST_ARGS...]" >&2; exit 2 ;;
  esac
done

[[ -f "$build/CTestTestfile.cmake" ]] || { echo "No test build in $build: run ./test.sh first." >&2; exit 2; }

hog_pids=()
stop_hogs() { (( ${#hog_pids[@]} )) && kill "${hog_pids[@]}" 2>/dev/null; wait 2>/dev/null || true; }
trap stop_hogs EXIT
for (( i = 0; i < hogs; i++ )); do
  ( while :; do :; done ) &
  hog_pids+=($!)
done

export QT_QPA_PLATFORM=offscreen
log="$build/Testing/stress-$(date +%Y%m%d-%H%M%S).log"
mkdir -p "$build/Testing"
echo "Stress run: $repeats repeats, $hogs busy processes, -j $(nproc), log in $log"
status=0
( cd "$build" && ctest -j "$(nproc)" --schedule-random --repeat "until-fail:$repeats" \
    --output-on-failure "$@" ) >"$log" 2>&1 || status=$?
tail -n 25 "$log"
if (( status )); then
  echo
  echo "Failed at least once:"
  grep -E '^\s*[0-9]+ - ' "$log" || true
fi
exit "$status"
