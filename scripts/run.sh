#!/usr/bin/env bash
# Builds the programs and starts Tavim on the device: in a window when a display exists,
# otherwise headless with a short device script that visits the three tabs and writes a
# snapshot of each.
# It builds only the two programs, in the build that scripts/test.sh makes (configured the
# same way), and prints a line per step; the build's own output goes to a log that it names
# when the build fails.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tavim_ensure_packages

build="$TAVIM_ROOT/build"
log="$build/run-build.log"
mkdir -p "$build"
echo "Configuring the build in $build ..."
if ! tavim_configure "$build" >"$log" 2>&1; then
    echo "Configuring failed; the full log is in $log" >&2
    exit 1
fi
echo "Building Tavim and Pardel ..."
if ! cmake --build "$build" -j "$(nproc)" --target Tavim Pardel >>"$log" 2>&1; then
    echo "The build failed; the full log is in $log" >&2
    exit 1
fi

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
    echo "Starting Tavim in a window ..."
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
echo "Running Tavim headless with the device script visit-tabs.txt ..."
TAVIM_DEVICE_DISPLAY=headless TAVIM_DEVICE_SCRIPT="$out/visit-tabs.txt" "$tavim" "$@"
echo "Tavim ran headless on a ${TAVIM_DEVICE_SCREEN:-240x320} screen at ${TAVIM_DEVICE_DPI:-96} dpi;"
echo "snapshots of its three tabs:"
for page in calendar prayer settings; do
    echo "  $out/$page.png"
done
echo "  window tree: $out/windows.json"
