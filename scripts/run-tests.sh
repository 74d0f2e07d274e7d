#!/usr/bin/env bash
# Installs what is missing, checks the layers of the includes, builds, and runs the whole suite
# twice: as built, and under AddressSanitizer + UndefinedBehaviorSanitizer; compiles every source
# with clang and libc++.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# Each phase's heading and each build step carry the seconds since the start, so a log's tail
# tells where the time went.
phase() { echo "== $1 (at $SECONDS s) =="; }
phase "dependencies"
scripts/install-deps.sh
echo "machine: $(nproc) cores, $(awk '/^MemTotal:/ {t=$2} /^MemAvailable:/ {a=$2} END {printf "%.1f GiB, %.1f GiB free", t/1048576, a/1048576}' /proc/meminfo), $(scripts/build-jobs.sh) compiles at once"
command -v ccache >/dev/null && echo "compiler cache: $(ccache --print-stats 2>/dev/null | awk -F'\t' '$1=="cache_size_kibibyte" {printf "%.1f GiB", $2/1048576}')"
export NINJA_STATUS="[%f/%t %es] "

# The source checks, in seconds, before the builds: each check's own tests, then the check; its
# last line goes to the summary (with "(FAILED)" when it or its tests fail).
checks_status=0
run_check() {  # run_check <variable for the summary line> <title> <script> <its tests>
  local failed=0 out
  echo "== $2 =="
  if ! out="$(python3 "$4" 2>&1)"; then
    echo "$out"
    failed=1
  fi
  out="$(python3 "$3")" || failed=1
  echo "$out"
  out="$(tail -n 1 <<<"$out")"
  if ((failed)); then
    out="$out (FAILED)"
    checks_status=1
  fi
  printf -v "$1" '%s' "$out"
}
# Includes point down the layers (scripts/layers.txt).
run_check layers "layers check" scripts/check-layers.py scripts/check-layers-test.py
# The game library compiles in batches of a folder's sources: no two files of a folder define a
# file-local function of one name.
run_check batch_names "batch names check" scripts/check-batch-names.py scripts/check-batch-names-test.py

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

# The phones' toolchain: every source compiled with clang and libc++ (no link, no run). It runs
# beside the builds and the suites at the lowest priority, on the processor time they leave
# (links, the tests' waits on sockets), and is waited for at the end.
libcxx_log="$(mktemp)"
# It runs in a session of its own, to be stopped whole; where the kernel schedules sessions as
# groups, the group's priority is the one that counts, so the new group takes the lowest.
setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 scripts/check-libcxx.sh' >"$libcxx_log" 2>&1 &
libcxx_pid=$!
trap 'kill -- -"$libcxx_pid" 2>/dev/null || true; rm -f "$libcxx_log"' EXIT
# The tests spend about a quarter of their time waiting on the local server's sockets and the
# decoders, so the suites run half as many tests again as there are cores.
test_jobs=$(( jobs * 3 / 2 ))

# Full debug information doubles the optimised build's compile time; the sanitizers' reports
# need only line tables. The sanitized game code is built with -O1, as the sanitizers advise:
# with every check on, unoptimised objects would double the tree. A warning in the project's
# code fails the build. The sanitized app loads the game from the tests' shared library. In both
# trees the tests compile in batches of 32 sources: a batch parses, compiles and instruments the
# code its sources share once. Under the sanitizers a process's start and its leak check take
# about two seconds, so the unit tests run a dozen to a process; the local server's tests and the
# end-to-end flows keep a process each.
phase "optimised build"
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DQX_WERROR=ON \
  -DQX_UNITY_BATCH=32 -DQX_GAME_UNITY_BATCH=16
phase "sanitized build"
scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DQX_SANITIZE=ON -DQX_BUILD_BENCH=OFF -DQX_WERROR=ON \
  -DQX_APP_ON_SHARED_GAME=ON -DQX_UNITY_BATCH=32 -DQX_GAME_UNITY_BATCH=16 -DQX_TESTS_PER_PROCESS=12

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"

log="$(mktemp)"
trap 'kill -- -"$libcxx_pid" 2>/dev/null || true; rm -f "$log" "$libcxx_log"' EXIT
status=$checks_status
# The screen tour's other languages check texts and their fit, which the optimised tree checks in
# every language on every profile; under the sanitizers the tour runs in English on every
# profile and in Russian and Chinese (Cyrillic, CJK and the fonts' fallback) on the iPhone and the
# upright iPad, which keeps the CI's time.
sanitized_skip='TourFlowTest\..*/((iphone|ipad)_(de|es|fr|id|it|ko|nl|pl|pt|tr)|(ipadLandscape|android|iphoneNotch|desktop)_[a-z]+)( |$)'
phase "suite under sanitizers"
ctest --test-dir build/sanitize --output-on-failure -j "$test_jobs" --timeout 300 -E "$sanitized_skip" | tee -a "$log" || status=1
phase "suite"
ctest --test-dir build/release --output-on-failure -j "$test_jobs" --timeout 300 | tee -a "$log" || status=1
phase "libc++ check"
libcxx="libc++ check: every source compiles"
wait "$libcxx_pid" || { libcxx="libc++ check: FAILED"; status=1; }
cat "$libcxx_log"
# The runner's summary lines, last.
grep -E '^[0-9]+% tests passed' "$log" || true
echo "$libcxx"
echo "$layers"
echo "$batch_names"
echo "done in $SECONDS s"
exit $status
