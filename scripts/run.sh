#!/usr/bin/env bash
# Builds the programs and starts Tavim on the device.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tavim_ensure_packages
tavim_build "$TAVIM_ROOT/build"

tavim="$TAVIM_ROOT/build/shell/Tavim"
if [[ ! -x "$tavim" ]]; then
    echo "Built the engine and its tests; the Tavim program itself is not part of this build yet."
    exit 0
fi
exec "$tavim" "$@"
