#!/usr/bin/env bash
# Builds the NMEA reader's fuzz target with clang's libFuzzer (and the address and undefined
# behaviour sanitizers) and runs it for a bounded time over its seeds.
#   platform/gps/fuzz/run.sh [SECONDS]     default 20
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-20}
out="$root/build-fuzz"
mkdir -p "$out/corpus"
clang++-14 -std=gnu++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root" "$here/NmeaFuzzTarget.cpp" "$root/platform/gps/NmeaParser.cpp" \
    "$root/platform/gps/GpsObservation.cpp" -o "$out/nmea_fuzz"
# New inputs go to the build's corpus; the seeds stay as they are.
"$out/nmea_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=5 \
    -artifact_prefix="$out/" "$out/corpus" "$here/corpus"
