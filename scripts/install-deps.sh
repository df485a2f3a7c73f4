#!/usr/bin/env bash
# Installs whichever Debian packages listed in packages.txt are missing, and says which.
# Quiet when everything is present. Called by run.sh and test.sh; may also be sourced.

ka_install_deps() {
    local root list missing=() pkg
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    list="$root/packages.txt"

    while read -r pkg; do
        [[ -z "$pkg" ]] && continue
        if [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null)" != ii* ]]; then
            missing+=("$pkg")
        fi
    done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list")

    ((${#missing[@]} == 0)) && return 0

    echo "installing missing packages: ${missing[*]}"
    local sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "error: not root and sudo is not available; install these by hand" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    # apt's own output goes to a log, shown only when something goes wrong.
    local log status=0
    log="$(mktemp)"
    {
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    } </dev/null >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        echo "error: installing packages failed:" >&2
        tail -n 30 "$log" >&2
    fi
    rm -f "$log"
    return "$status"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    ka_install_deps
fi
