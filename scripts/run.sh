#!/usr/bin/env bash
# Builds the programs and starts Tavim on the device: in a window when a display exists,
# otherwise headless with a short device script that visits the three tabs and writes a
# snapshot of each.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tavim_ensure_packages
tavim_build "$TAVIM_ROOT/build"

tavim="$TAVIM_ROOT/build/programs/Tavim"
if [[ ! -x "$tavim" ]]; then
    echo "The Tavim program is not part of this build yet (the device's shell library is missing)." >&2
    exit 1
fi

display=${TAVIM_DEVICE_DISPLAY:-}
if [[ -z "$display" ]]; then
    if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then display=window; else display=headless; fi
fi
if [[ "$display" == "window" ]]; then
    exec "$tavim" "$@"
fi

out=${TAVIM_RUN_OUTPUT:-"$TAVIM_ROOT/build/run"}
mkdir -p "$out"
cp "$TAVIM_ROOT/scripts/device/visit-tabs.txt" "$out/visit-tabs.txt"
# The tour starts on a fresh device of its own, as a first start, so that it runs the same way
# every time and leaves the user's own device alone.
rm -rf "$out/device"
export TAVIM_DEVICE_ROOT="$out/device"
# The screen and its dots per inch are the device's settings (TAVIM_DEVICE_SCREEN, _DPI), or
# their defaults.
TAVIM_DEVICE_DISPLAY=headless TAVIM_DEVICE_SCRIPT="$out/visit-tabs.txt" "$tavim" "$@"
echo "Tavim ran headless on a ${TAVIM_DEVICE_SCREEN:-240x320} screen at ${TAVIM_DEVICE_DPI:-96} dpi;"
echo "snapshots of its three tabs:"
for page in calendar prayer settings; do
    echo "  $out/$page.png"
done
echo "  window tree: $out/windows.json"
