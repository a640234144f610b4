#!/usr/bin/env bash
# Ends Tavim many times in each way (the calendar's EXIT, the window's close button, a script's
# quit, SIGTERM, SIGINT) while fixes arrive at 10 Hz on a busy machine, and prints for each way
# how many ends were clean, crashed or hung, and the time a start and its end take.
#   bench/ends/stress.sh [ROUNDS] [BUILD]     100 ends of each way in build/ unless told
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
rounds=${1:-100}
build=${2:-$root/build}
tests="$build/app/tavim_programs_tests"
if [[ ! -x "$tests" ]]; then
    echo "Build the tests first (scripts/test.sh): $tests is missing" >&2
    exit 1
fi
log=$(mktemp)
status=0
TAVIM_END_ROUNDS=$rounds "$tests" --gtest_filter='EndsTest.*' >"$log" 2>&1 || status=$?
grep '^ends ' "$log" || true
if ((status != 0)); then
    echo "Some ends were not clean; the full output is in $log" >&2
    exit 1
fi
rm -f "$log"
