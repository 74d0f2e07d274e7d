#!/usr/bin/env bash
# Compiles every source of the project (src/, localserver/, tests/, bench/) with clang and libc++,
# the phones' toolchain, warnings as errors, and links nothing (Debian's Qt is built against
# libstdc++): scripts/check-libcxx.sh [<build dir>, build/libcxx by default]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
dir="${1:-build/libcxx}"
clang="$(scripts/find-clang.sh)"
start=$SECONDS

# A compile-only tree checks each source without generating its code (cmake/syntax-only.sh). The
# tests compile in large unity batches (a batch parses GoogleTest's and the game's headers once),
# and the precompiled headers of a compile-only tree hold the most used project headers.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_CXX_FLAGS="-stdlib=libc++" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DQX_COMPILE_ONLY=ON -DQX_WERROR=ON \
  -DQX_UNITY_BATCH=32 >/dev/null
objects="$(mktemp)"
trap 'rm -f "$objects"' EXIT
ninja -C "$dir" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p' >"$objects"
echo "== $(wc -l <"$objects") sources with $("$clang" --version | sed -n 1p) and libc++ =="
# Every failure is reported, not only the first.
xargs -a "$objects" ninja -C "$dir" -k 0 -j "$(nproc)" --quiet
echo "== every source compiles with libc++ ($((SECONDS - start)) s) =="
