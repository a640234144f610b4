# Shared by the project's commands: installs missing Debian packages and configures a build.
set -euo pipefail

TAVIM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

tavim_ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done <"$TAVIM_ROOT/scripts/packages.txt"
    if ((${#missing[@]})); then
        echo "Installing Debian packages: ${missing[*]}"
        local sudo=()
        if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

# tavim_build DIR [cmake options...]: configures (once) and builds everything in DIR.
tavim_build() {
    local dir=$1
    shift
    cmake -S "$TAVIM_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
