#!/usr/bin/env bash
# Builds the fuzzers (clang, AddressSanitizer, libFuzzer) and runs one of them for a bounded time over a fresh corpus
# seeded with the small files of tests/fuzz/seeds. Exits non-zero when the fuzzer finds a crash or the build fails.
#
# usage: scripts/fuzz.sh saves|mods
#   saves  contraption files (seeds *.zuvsave)
#   mods   mod files (seeds *.zuvmod)
# environment: JOBS          parallel build jobs (default 4)
#              FUZZ_SECONDS  how long to fuzz (default 60)
#              FUZZ_BUILT    when 1, the fuzz build is taken as done
set -euo pipefail

case "${1:-}" in
    saves) extension=zuvsave ;;
    mods) extension=zuvmod ;;
    *)
        echo "usage: $0 saves|mods" >&2
        exit 2
        ;;
esac
kind="$1"

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
jobs="${JOBS:-4}"
seconds="${FUZZ_SECONDS:-60}"

if [[ "${FUZZ_BUILT:-0}" != 1 ]]; then
    cmake --preset fuzz >"$root/build/fuzz.build.log" 2>&1
    cmake --build --preset fuzz -j "$jobs" >>"$root/build/fuzz.build.log" 2>&1
fi

corpus="$root/build/fuzz/corpus-$kind"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/tests/fuzz/seeds/"*."$extension" "$corpus/"
cd "$root/build/fuzz"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "./knockabout-fuzz-$kind" -max_total_time="$seconds" -max_len=65536 \
    -timeout=20 -rss_limit_mb=4096 "$corpus"
