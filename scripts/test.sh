#!/usr/bin/env bash
# Builds every target and runs every test.
#   scripts/test.sh                      the normal build, in build/
#   scripts/test.sh --sanitize address,undefined   the same tests under sanitizers, in build-<names>/
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sanitize=""
if [[ "${1:-}" == "--sanitize" ]]; then
    sanitize=${2:?--sanitize needs a list such as address,undefined}
fi

tavim_ensure_packages

opts=()
dir="$TAVIM_ROOT/build"
if [[ -n "$sanitize" ]]; then
    dir="$TAVIM_ROOT/build-${sanitize//,/-}"
    opts+=(-DTAVIM_SANITIZE="$sanitize" -DTAVIM_BENCH=OFF)
fi

tavim_build "$dir" ${opts[@]+"${opts[@]}"}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1 suppressions=$TAVIM_ROOT/scripts/tsan.supp}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600
