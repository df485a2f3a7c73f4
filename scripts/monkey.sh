#!/usr/bin/env bash
# Lets the seeded monkey play: each seed twice, which must give the same world, then the rounds of filling and
# clearing the map, whose heap must not grow. Fails on the first play that fails.
#
# usage: scripts/monkey.sh [BUILD [RELEASE_BUILD]]
#   BUILD          the build whose monkey plays (default build/sanitize, so a crash or a leak ends the play)
#   RELEASE_BUILD  the build whose monkey counts the heap (default build/release; the sanitizers' allocator keeps
#                  its own books)
# environment: MONKEY_SEEDS    seeds to play (default "1 2 3")
#              MONKEY_SECONDS  seconds of play each (default 40)
#              MONKEY_ROUNDS   rounds of filling and clearing (default 50; 0 skips them)
#              MONKEY_TWICE    0 plays each seed once (default 1: twice, and compares the worlds)
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/sanitize}")"
release="$(realpath -m "${2:-$root/build/release}")"
seeds="${MONKEY_SEEDS:-1 2 3}"
seconds="${MONKEY_SECONDS:-40}"
rounds="${MONKEY_ROUNDS:-50}"
twice="${MONKEY_TWICE:-1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The world a play ends in, from its first line.
world_of() { sed -n 's/^seed .* world \([0-9a-f]*\)$/\1/p' "$1"; }

play() {
    local seed="$1" out="$2"
    (cd / && "$build/knockabout-monkey" --seed "$seed" --seconds "$seconds") >"$out" 2>&1
}

status=0
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for seed in $seeds; do
    first="$scratch/$seed.first" second="$scratch/$seed.second"
    if ! play "$seed" "$first"; then
        echo "monkey: seed $seed failed:"
        tail -n 40 "$first" | sed 's/^/    /'
        status=1
        continue
    fi
    head -n 1 "$first"
    ((twice)) || continue
    if ! play "$seed" "$second"; then
        echo "monkey: seed $seed failed the second time:"
        tail -n 40 "$second" | sed 's/^/    /'
        status=1
    elif [[ "$(world_of "$first")" != "$(world_of "$second")" ]]; then
        echo "monkey: seed $seed ended in another world the second time: $(head -n 1 "$second")"
        status=1
    fi
done
if ((rounds > 0)); then
    if (cd / && "$release/knockabout-monkey" --rounds "$rounds") >"$scratch/rounds" 2>&1; then
        grep '^rounds:' "$scratch/rounds"
    else
        echo "monkey: the rounds of filling and clearing failed:"
        tail -n 20 "$scratch/rounds" | sed 's/^/    /'
        status=1
    fi
fi
exit "$status"
