#!/usr/bin/env bash
# Takes the snapshots of the three pages in English and in Persian at 240x320/96 and 480x640/192
# from a build's Tavim (headless, fixed clock and zone, no GPS), so that two builds can be
# compared pixel for pixel with compare.py.
#   tools/page-snapshots/take.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "${1:?usage: take.sh BUILD_DIR OUT_DIR}")
out=${2:?usage: take.sh BUILD_DIR OUT_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tavim="$build/programs/Tavim"
[[ -x "$tavim" ]] || { echo "take.sh: no $tavim" >&2; exit 2; }
mkdir -p "$out"
out=$(realpath "$out")

run() { # size dpi language
    local size=$1 dpi=$2 language=$3
    local dir="$out/$size-$dpi-$language"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$here/$language.txt" "$dir/tour.txt"
    TAVIM_DEVICE_ROOT="$out/device-$size-$dpi" TAVIM_DEVICE_SCREEN=$size TAVIM_DEVICE_DPI=$dpi \
        TAVIM_DEVICE_CLOCK=2010-06-21T08:00:00Z TAVIM_DEVICE_TZ=Asia/Tehran \
        TAVIM_DEVICE_GPS=none TAVIM_DEVICE_DISPLAY=headless TAVIM_DEVICE_PROGRAMS="$build/programs" \
        TAVIM_DEVICE_SCRIPT="$dir/tour.txt" "$tavim" 2>"$dir/stderr.txt"
}

for screen in 240x320:96 480x640:192; do
    size=${screen%:*}
    dpi=${screen#*:}
    rm -rf "$out/device-$size-$dpi"
    # A first start in English writes the settings record; the Persian start reads it with the
    # language position set.
    run "$size" "$dpi" english
    python3 "$here/persian.py" "$out/device-$size-$dpi/storage/Windows/data.bin"
    run "$size" "$dpi" persian
done
ls "$out"/*/*.png
