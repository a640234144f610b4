#!/usr/bin/env bash
# Builds the settings record reader's fuzz target with clang's libFuzzer (and the address and
# undefined behaviour sanitizers) and runs it for a bounded time over its seeds.
#   pages/calendar/fuzz/run.sh [SECONDS]     default 20
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-20}
out="$root/build-fuzz"
mkdir -p "$out/settings-corpus"
clang++-14 -std=gnu++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root" "$here/SettingsFuzzTarget.cpp" "$root/pages/calendar/SettingsFile.cpp" \
    "$root/pages/calendar/SettingsRecord.cpp" -o "$out/settings_fuzz"
# New inputs go to the build's corpus; the seeds stay as they are.
"$out/settings_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=5 \
    -artifact_prefix="$out/settings-" "$out/settings-corpus" "$here/corpus"
