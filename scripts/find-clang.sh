#!/usr/bin/env bash
# Prints the clang++ the clang builds use: the newest clang++-NN of 16 or later on the PATH, or
# clang++ when it is 16 or later. Fails when there is none.
set -euo pipefail
for version in 20 19 18 17 16; do
  if command -v "clang++-$version" >/dev/null; then
    command -v "clang++-$version"
    exit 0
  fi
done
if command -v clang++ >/dev/null; then
  major=$(clang++ -dumpversion | cut -d. -f1)
  if [ "$major" -ge 16 ]; then
    command -v clang++
    exit 0
  fi
fi
echo "no clang++ of version 16 or later (scripts/install-deps.sh installs clang-16)" >&2
exit 1
