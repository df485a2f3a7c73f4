#!/usr/bin/env bash
# Builds the game twice (release, and with AddressSanitizer + UBSan), checks the formatting of every tracked source,
# runs the unit tests of both builds and the window smoke check, and ends with one line:
#     tests: N passed, N failed
# counting every test case and every check. Exits non-zero if anything failed. Logs go to build/.
#
# environment: JOBS  parallel build jobs (default: all cores)
#              TEST_TIMEOUT  seconds one test binary may run (default 900)
#              FUZZ_SECONDS  how long each fuzzer (contraption files, mod files) runs, side by side (default 30;
#                            0 skips fuzzing)
set -uo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
root="$PWD"
jobs="${JOBS:-$(nproc)}"
test_timeout="${TEST_TIMEOUT:-900}"
readonly presets=(release sanitize)
readonly test_binary=knockabout-tests
readonly game_binary=knockabout

# Share the compiler cache between clones in different folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# Sanitizer findings end the test run with a stack trace.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

passed=0
failed=0
built=()

step() { echo "==> $*"; }
note() { echo "    $*"; }
check_passed() { passed=$((passed + 1)); }
check_failed() {
    failed=$((failed + 1))
    note "FAILED: $*"
}

summary() {
    echo "tests: $passed passed, $failed failed"
    ((failed == 0))
    exit
}

# Prints "passed failed skipped" summed over the suites of a GoogleTest XML report.
count_results() {
    awk '
        function attr(name) { return match($0, name "=\"[0-9]+\"") ? substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 3) + 0 : 0 }
        /^  <testsuite name=/ {
            fail = attr("failures") + attr("errors")
            skip = attr("disabled") + attr("skipped")
            p += attr("tests") - fail - skip; f += fail; s += skip
        }
        END { printf "%d %d %d\n", p, f, s }
    ' "$1"
}

build_preset() {
    local preset="$1" log="$root/build/$1.build.log"
    step "building $preset"
    mkdir -p "$root/build"
    if cmake --preset "$preset" >"$log" 2>&1 && cmake --build --preset "$preset" -j "$jobs" >>"$log" 2>&1; then
        built+=("$preset")
    else
        check_failed "the $preset build (log: build/$preset.build.log)"
        grep -E -A 4 -m 5 ': error:|CMake Error' "$log" | head -n 30 | sed 's/^/      /'
    fi
}

check_format() {
    step "checking formatting"
    local offenders
    offenders="$(git ls-files -z -- '*.cpp' '*.h' |
        xargs -0 -r -P "$jobs" -n 1 sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ |
        sort)"
    if [[ -z "$offenders" ]]; then
        check_passed
    else
        check_failed "not formatted with clang-format:"
        sed 's/^/      /' <<<"$offenders"
    fi
}

# Libraries to preload into a sanitizer build's tests. Mesa's software GL driver is loaded for the drawing tests and
# unloaded again before the leak check runs, which turns memory it still holds into leaks "from an unknown module"
# that no suppression can name. Loading it up front keeps it resident, as it is in the game. The sanitizer runtime
# must come first in the list.
sanitizer_preloads() {
    local binary="$1" runtime driver
    runtime="$(ldd "$binary" 2>/dev/null | awk '$1 ~ /^libasan/ { print $3 }')"
    driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
    [[ -f "$runtime" && -f "$driver" ]] && echo "$runtime $driver"
}

run_tests() {
    local preset="$1" dir="$root/build/$1"
    local xml="$dir/test-results.xml" log="$dir/tests.log" status=0 preload=""
    step "running $preset tests"
    rm -f "$xml"
    [[ "$preset" == sanitize ]] && preload="$(sanitizer_preloads "$dir/$test_binary")"
    env ${preload:+LD_PRELOAD="$preload"} \
        timeout --kill-after=10 "$test_timeout" "$dir/$test_binary" --gtest_output="xml:$xml" >"$log" 2>&1 </dev/null ||
        status=$?
    if [[ ! -s "$xml" ]]; then
        check_failed "$preset $test_binary ended without a report ($(describe_exit "$status"); log: build/$preset/tests.log)"
        show_crash "$log"
        return
    fi
    local p f s
    read -r p f s < <(count_results "$xml")
    passed=$((passed + p))
    failed=$((failed + f))
    note "$preset: $p passed, $f failed, $s skipped"
    sed -n 's/^\[  FAILED  \] \(.*\) ([0-9]* ms)$/      failed: \1/p' "$log"
    if ((status != 0 && f == 0)); then
        check_failed "$preset $test_binary failed after its tests ($(describe_exit "$status"); log: build/$preset/tests.log)"
        show_crash "$log"
    fi
}

# Shows where a test binary died: the test it was running and the sanitizer's report, or else the end of its output.
show_crash() {
    local log="$1" running report
    running="$(sed -n 's/^\[ RUN      \] //p' "$log" | tail -n 1)"
    [[ -n "$running" ]] && ! grep -qF "[       OK ] $running" "$log" && note "  while running $running"
    report="$(grep -n -m 1 -E 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$log" | cut -d: -f1)"
    if [[ -n "$report" ]]; then
        sed -n "${report},$((report + 12))p" "$log"
    else
        tail -n 15 "$log"
    fi | sed 's/^/      /'
}

describe_exit() {
    if (($1 == 124)); then
        echo "timed out after ${test_timeout} s"
    elif (($1 > 128)); then
        echo "killed by SIG$(kill -l $(($1 - 128)) 2>/dev/null)"
    else
        echo "exit status $1"
    fi
}


smoke_check() {
    local game="$root/build/release/$game_binary"
    step "window smoke check"
    if "$root/scripts/smoke-window.sh" "$game" "$root/build/smoke.png" 2>&1 | sed 's/^/    /'; then
        check_passed
    else
        check_failed "window smoke check (log: build/smoke.log)"
    fi
}

# Plays each scenario of tests/play/ with a real mouse in a real window (tests/play/mouse.sh).
mouse_play() {
    local scenario name
    for scenario in "$root"/tests/play/*_by_mouse.sh; do
        [[ -e "$scenario" ]] || continue
        name="$(basename "$scenario" .sh)"
        step "playing $name with a real mouse"
        if timeout 180 "$root/tests/play/mouse.sh" "$scenario" "$root/build/release/$game_binary" 2>&1 | sed 's/^/    /'; then
            check_passed
        else
            check_failed "$name (screenshots and log: build/play/)"
        fi
    done
}

# Plays each driver scenario of tests/play/ (a script that drives build/release/knockabout-drive by touch).
driver_play() {
    local scenario name
    for scenario in "$root"/tests/play/*_by_driver.py; do
        [[ -e "$scenario" ]] || continue
        name="$(basename "$scenario" .py)"
        step "playing $name through the driver"
        if timeout 300 python3 "$scenario" "$root/build/release/knockabout-drive" 2>&1 | sed 's/^/    /'; then
            check_passed
        else
            check_failed "$name"
        fi
    done
}

# The seeded monkey plays each of a few seeds twice under the sanitizers (the same world both times), then the
# release build fills and clears the map for 50 rounds and counts its heap (scripts/monkey.sh).
monkey_play() {
    step "letting the monkey play"
    if timeout 900 "$root/scripts/monkey.sh" "$root/build/sanitize" "$root/build/release" 2>&1 | sed 's/^/    /'; then
        check_passed
    else
        check_failed "the monkey (scripts/monkey.sh)"
    fi
}

# Installs the release build into a temporary prefix and starts the installed game from another folder.
install_check() {
    step "installing into a temporary prefix"
    if timeout 300 "$root/scripts/install-check.sh" "$root/build/release" 2>&1 | sed 's/^/    /'; then
        check_passed
    else
        check_failed "the installed game (scripts/install-check.sh)"
    fi
}

step "checking packages"
# shellcheck source=scripts/install-deps.sh
source "$root/scripts/install-deps.sh"
ka_install_deps || {
    check_failed "installing packages"
    summary
}

for preset in "${presets[@]}"; do build_preset "$preset"; done
check_format
for preset in "${built[@]}"; do run_tests "$preset"; done
if [[ " ${built[*]} " == *" release "* ]]; then
    smoke_check
    driver_play
    mouse_play
    install_check
    [[ " ${built[*]} " == *" sanitize "* ]] && monkey_play
fi
fuzz_seconds="${FUZZ_SECONDS:-30}"
if [[ "$fuzz_seconds" != 0 ]]; then
    step "fuzzing contraption and mod files for ${fuzz_seconds} s"
    mkdir -p "$root/build"
    if cmake --preset fuzz >"$root/build/fuzz.build.log" 2>&1 &&
        cmake --build --preset fuzz -j "$jobs" >>"$root/build/fuzz.build.log" 2>&1; then
        FUZZ_BUILT=1 FUZZ_SECONDS="$fuzz_seconds" "$root/scripts/fuzz.sh" saves >"$root/build/fuzz.log" 2>&1 &
        saves_fuzz=$!
        FUZZ_BUILT=1 FUZZ_SECONDS="$fuzz_seconds" "$root/scripts/fuzz.sh" mods >"$root/build/fuzz-mods.log" 2>&1 &
        mods_fuzz=$!
        if wait "$saves_fuzz"; then check_passed; else check_failed "contraption-file fuzzer (log: build/fuzz.log)"; fi
        if wait "$mods_fuzz"; then check_passed; else check_failed "mod-file fuzzer (log: build/fuzz-mods.log)"; fi
    else
        check_failed "fuzz build (log: build/fuzz.build.log)"
    fi
fi
summary
