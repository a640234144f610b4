# Shared by the project's commands: installs missing Debian packages and configures a build.
set -euo pipefail

TAVIM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The options of the normal build, the same for every command, so that one command's build is
# the other's: running scripts/run.sh after scripts/test.sh (or before it) rebuilds nothing.
TAVIM_BUILD_OPTIONS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIM_WERROR=ON)

# How long an apt command waits for the package lock that another apt or dpkg holds.
TAVIM_LOCK_WAIT_SECONDS=${TAVIM_LOCK_WAIT_SECONDS:-300}

# tavim_apt ARGS...: apt-get, waiting for the package lock instead of failing at once.
tavim_apt() {
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
    local until=$((SECONDS + TAVIM_LOCK_WAIT_SECONDS)) said="" errors status
    errors=$(mktemp)
    while true; do
        status=0
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get \
            -o DPkg::Lock::Timeout="$TAVIM_LOCK_WAIT_SECONDS" "$@" 2>"$errors" || status=$?
        if ((status == 0)) || ! grep -q "Could not get lock\|Unable to lock" "$errors" ||
            ((SECONDS >= until)); then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if [[ -z "$said" ]]; then
            echo "Waiting for another package manager to finish (up to ${TAVIM_LOCK_WAIT_SECONDS} s) ..."
            said=yes
        fi
        sleep 5
    done
}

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
        tavim_apt update -qq
        tavim_apt install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# tavim_configure DIR [cmake options...]: configures DIR with the normal build's options and
# these after them.
tavim_configure() {
    local dir=$1
    shift
    cmake -S "$TAVIM_ROOT" -B "$dir" "${TAVIM_BUILD_OPTIONS[@]}" "$@" >/dev/null
}

# tavim_build DIR [cmake options...]: configures (once) and builds everything in DIR.
tavim_build() {
    local dir=$1
    shift
    tavim_configure "$dir" "$@"
    cmake --build "$dir" -j "$(nproc)"
}
