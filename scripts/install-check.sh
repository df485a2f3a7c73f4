#!/usr/bin/env bash
# Installs a build into a fresh prefix, checks that the installed tree holds the game, its content, fonts with their
# licences, the icons and the desktop entry, and starts the installed game from another folder in a window on a
# virtual screen until it has drawn a frame (scripts/smoke-window.sh).
#
# usage: scripts/install-check.sh [BUILD]   (BUILD defaults to build/release)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/release}")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with space"

fail() {
    echo "install: FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || {
    tail -n 20 "$scratch/install.log" >&2
    fail "cmake --install"
}
# Moved after installing: nothing in it may point back to where it was put first.
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved"

game="$prefix/bin/knockabout"
[[ -x "$game" ]] || fail "no bin/knockabout"
home="$(dirname "$(realpath "$game")")"
for f in content/game.yaml content/scenes/Menu.yaml fonts/Inter-Regular.otf fonts/MaterialIcons-Regular.ttf \
    fonts/Inter.licence.txt fonts/MaterialIcons.licence.txt fonts/Apache-2.0.txt; do
    [[ -s "$home/$f" ]] || fail "no $f beside the game"
done
desktop="$prefix/share/applications/knockabout.desktop"
[[ -s "$desktop" ]] || fail "no desktop entry"
grep -qx 'Exec=knockabout' "$desktop" || fail "the desktop entry does not start knockabout"
grep -qx 'Icon=knockabout' "$desktop" || fail "the desktop entry names no icon"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/knockabout.png"
    [[ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ]] || fail "no ${size}x${size} icon"
done

# From a folder that holds nothing of the game's.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$root/scripts/smoke-window.sh" "$game" "$scratch/installed.png"
echo "install: ok: the game installed into a prefix, moved, ran from another folder and drew"
