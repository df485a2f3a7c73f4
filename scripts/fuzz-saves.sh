#!/usr/bin/env bash
# Builds the contraption-file fuzzer (clang, AddressSanitizer, libFuzzer) and runs it for a bounded time over a
# fresh corpus seeded with a small saved file. Exits non-zero when the fuzzer finds a crash or the build fails.
#
# environment: JOBS          parallel build jobs (default 4)
#              FUZZ_SECONDS  how long to fuzz (default 60)
#              FUZZ_BUILT    when 1, the fuzz build is taken as done
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
jobs="${JOBS:-4}"
seconds="${FUZZ_SECONDS:-60}"

if [[ "${FUZZ_BUILT:-0}" != 1 ]]; then
    cmake --preset fuzz >"$root/build/fuzz.build.log" 2>&1
    cmake --build --preset fuzz -j "$jobs" >>"$root/build/fuzz.build.log" 2>&1
fi

corpus="$root/build/fuzz/corpus-saves"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/tests/fuzz/seeds/"*.zuvsave "$corpus/"
cd "$root/build/fuzz"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" ./knockabout-fuzz-saves -max_total_time="$seconds" -max_len=65536 \
    -timeout=20 -rss_limit_mb=4096 "$corpus"
