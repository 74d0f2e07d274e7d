#!/usr/bin/env bash
# Runs each scripted render run of RenderBench in a process of its own, so that the peak memory
# it reports is its own: bench/run-scripted.sh [build dir] (build/release by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build/release}"
bench="$dir/bench/RenderBench"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for run in $("$bench" --benchmark_list_tests | grep Script); do
  "$bench" --benchmark_filter="^${run}\$" 2>/dev/null | grep Script
done
