#!/usr/bin/env bash
# Installs missing packages, builds the release build and starts the game.
# usage: ./run.sh [--build-only] [game arguments...]
#   --build-only  stop after building
# environment: JOBS  parallel build jobs (default: all cores)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
build_only=false
if [[ "${1:-}" == "--build-only" ]]; then
    build_only=true
    shift
fi

# Share the compiler cache between clones in different folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

# shellcheck source=scripts/install-deps.sh
source scripts/install-deps.sh
ka_install_deps

cmake --preset release
cmake --build --preset release -j "${JOBS:-$(nproc)}"

$build_only && exit 0
exec build/release/knockabout "$@"
