#!/usr/bin/env bash
# Plays the real game with a real mouse: starts it in a window on a virtual X screen, runs a scenario of mouse moves,
# clicks and waits through xdotool, takes screenshots, and lets the scenario check the player's data folder.
#
# usage: tests/play/mouse.sh SCENARIO [GAME]
#   SCENARIO  a bash file defining `play` (the gestures) and `check` (the verdict, after the game has quit)
#   GAME      defaults to build/release/knockabout
# Inside `play`: at X Y (move), click X Y, drag X1 Y1 X2 Y2, pause SECONDS, shot NAME (to build/play/NAME.png);
# `data NAME` finds a file of the game's data folder.
# Coordinates are window pixels from the TOP left, as X counts them.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
readonly screen="1280x720x24"

if [[ "${1:-}" != "--inside" ]]; then
    scenario="$(realpath "$1")"
    game="$(realpath -m "${2:-$root/build/release/knockabout}")"
    exec xvfb-run --auto-servernum --server-args="-screen 0 $screen" "$0" --inside "$scenario" "$game"
fi

scenario="$2"
game="$3"
out="$root/build/play"
mkdir -p "$out"
home="$(mktemp -d)"
export XDG_DATA_HOME="$home"  # the game's data folder lives here, fresh for every run
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill -KILL "$game_pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

at() { xdotool mousemove --sync "$1" "$2"; }
click() {
    at "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.2
}
drag() {
    at "$1" "$2"
    xdotool mousedown 1
    local steps=12 i
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove --sync $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 0.2
}
pause() { sleep "$1"; }
shot() { import -window root "$out/$1.png"; }
data() { find "$home" -name "$1" -print -quit; }

# shellcheck source=/dev/null
source "$scenario"

"$game" > "$out/$(basename "$scenario" .sh).log" 2>&1 &
game_pid=$!
for _ in $(seq 60); do
    sleep 0.5
    if xdotool search --name Knockabout > /dev/null 2>&1; then break; fi
    kill -0 "$game_pid" 2> /dev/null || { echo "mouse: the game exited early"; exit 1; }
done
sleep 1.5
play
kill -TERM "$game_pid"
for _ in $(seq 20); do
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.5
done
if kill -0 "$game_pid" 2> /dev/null; then
    echo "mouse: the game would not quit"
    exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=""
((status == 0)) || { echo "mouse: the game ended with status $status"; exit 1; }
check
