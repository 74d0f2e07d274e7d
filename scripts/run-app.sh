#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game. Options go to the app, e.g.
#   --device=iphone|iphone-notch|ipad|android|desktop  --headless  --quit-after=<ms>
#   --storage=<dir>  --screenshot=<file.png> --screenshot-after=<ms>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec build/release/src/app/quavix "$@"
