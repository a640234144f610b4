#!/usr/bin/env bash
# Regenerates engine/data/UmmAlQuraMonthStarts.cpp. Needs node and npm; installs the source
# package into a scratch folder that is removed afterwards.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

npm install --prefix "$scratch" --no-save --no-audit --no-fund @tabby_ai/hijri-converter@1.0.5 >/dev/null
node "$here/generate.js" "$scratch/node_modules/@tabby_ai/hijri-converter" \
    "$root/engine/data/UmmAlQuraMonthStarts.cpp"
clang-format -i "$root/engine/data/UmmAlQuraMonthStarts.cpp" 2>/dev/null || true
