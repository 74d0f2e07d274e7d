#!/usr/bin/env bash
# Prints how many compiles may run at once: one a core, as long as each has 2 GiB of the memory
# free now (a sanitized batch of tests takes about that), with 2 GiB kept for the rest. Without
# swap, a build past the memory stalls re-reading the compilers' pages instead of failing.
set -euo pipefail
cores="$(nproc)"
available_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)"
if [ -z "$available_kib" ]; then
  echo "$cores"
  exit 0
fi
gib=$((1024 * 1024))
by_memory=$(( (available_kib - 2 * gib) / (2 * gib) ))
((by_memory < 1)) && by_memory=1
echo $((by_memory < cores ? by_memory : cores))
