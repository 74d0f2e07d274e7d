#!/usr/bin/env bash
# The suite built with clang: installs what is missing, builds build/clang (clang with
# libstdc++, against this machine's Qt, optimised, warnings as errors), runs the whole suite
# in it, and compiles every source with libc++ as well (scripts/check-libcxx.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
clang="$(scripts/find-clang.sh)"

status=0
scripts/build.sh build/clang -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DQX_WERROR=ON
scripts/check-libcxx.sh || status=1
echo "== suite built with clang =="
ctest --test-dir build/clang --output-on-failure -j "$jobs" --timeout 300 || status=1
exit $status
