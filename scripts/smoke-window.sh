#!/usr/bin/env bash
# Window smoke check: starts the game in a real window on a virtual X screen, waits until the screen shows a drawn
# frame (a screenshot that is not one flat colour), keeps that screenshot, then asks the game to quit with SIGTERM and
# fails if it exited early, never drew, crashed or would not quit.
#
# usage: scripts/smoke-window.sh [GAME [SCREENSHOT]]
#   GAME        defaults to build/release/knockabout
#   SCREENSHOT  defaults to build/smoke.png; the game's output goes beside it as smoke.log
# environment: SMOKE_TIMEOUT  seconds to wait for a drawn frame (default 30)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
readonly screen_size="1280x720x24"
readonly poll_interval=0.5       # seconds between screenshots
readonly settle_time=1           # seconds the game must survive after its first frame
readonly quit_timeout=10         # seconds the game gets to quit after SIGTERM

# Outside the virtual screen: start one and run this script again inside it.
if [[ "${1:-}" != "--inside" ]]; then
    game="$(realpath -m "${1:-$root/build/release/knockabout}")"
    shot="$(realpath -m "${2:-$root/build/smoke.png}")"
    if [[ ! -x "$game" ]]; then
        echo "smoke: no game binary at $game" >&2
        exit 1
    fi
    mkdir -p "$(dirname "$shot")"
    exec xvfb-run --auto-servernum --server-args="-screen 0 $screen_size" "$0" --inside "$game" "$shot"
fi

game="$2"
shot="$3"
log="${shot%.png}.log"
timeout="${SMOKE_TIMEOUT:-30}"
scratch="$(mktemp -d)"
game_pid=""

cleanup() {
    if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "smoke: FAILED: $*" >&2
    echo "smoke: windows on screen:" >&2
    xwininfo -root -children 2>/dev/null | grep -E '^[[:space:]]+0x' >&2 || echo "    (none)" >&2
    if [[ -s "$log" ]]; then
        echo "smoke: last lines of $log:" >&2
        tail -n 20 "$log" | sed 's/^/    /' >&2
    fi
    exit 1
}

# Describes how a process ended, from its exit status.
describe_status() {
    local status="$1"
    if ((status > 128)); then
        echo "killed by SIG$(kill -l $((status - 128)) 2>/dev/null || echo "$((status - 128))")"
    else
        echo "exit status $status"
    fi
}

# Takes a screenshot of the whole screen into $1 and prints how many colours it has.
screenshot_colours() {
    import -window root "$1" 2>/dev/null && identify -format '%k' "$1" 2>/dev/null
}

# A fresh data folder, no sound device and software drawing, so that the run depends on nothing on this machine.
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export LIBGL_ALWAYS_SOFTWARE=1

"$game" >"$log" 2>&1 </dev/null &
game_pid=$!

# Wait for the first drawn frame.
frame="$scratch/frame.png"
colours=0
deadline=$((SECONDS + timeout))
while :; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        status=0
        wait "$game_pid" || status=$?
        game_pid=""
        fail "the game ended before a drawn frame appeared ($(describe_status "$status"))"
    fi
    colours="$(screenshot_colours "$frame" || echo 0)"
    ((colours > 1)) && break
    ((SECONDS >= deadline)) && fail "no drawn frame within ${timeout} s (the screen stayed one flat colour)"
    sleep "$poll_interval"
done

# The game must keep running past its first frame; the screenshot kept is the one after that.
sleep "$settle_time"
kill -0 "$game_pid" 2>/dev/null || {
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    fail "the game ended right after its first frame ($(describe_status "$status"))"
}
colours="$(screenshot_colours "$frame" || echo 0)"
((colours > 1)) || fail "the screen went flat again after the first frame"
cp "$frame" "$shot"

# Ask it to quit, as a window manager or the system would.
kill -TERM "$game_pid"
status=0
for ((waited = 0; waited < quit_timeout * 10; waited++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    fail "the game did not quit within ${quit_timeout} s of SIGTERM"
fi
wait "$game_pid" || status=$?
game_pid=""
((status == 0)) || fail "the game did not quit cleanly on SIGTERM ($(describe_status "$status"))"

echo "smoke: ok: drew a frame of $colours colours, quit cleanly; screenshot in $shot"
