#!/usr/bin/env bash
# Installs what is missing, builds the app (and the local game server), and runs the game.
# Options go to the app, e.g.
#   --device=iphone|iphone-notch|ipad|android|desktop  --headless  --quit-after=<ms>
#   --storage=<dir>  --screenshot=<file.png> --screenshot-after=<ms>  --server-url=<url>
#   --store-sandbox-url=<url>  --push-url=<url>
# Without --server-url (or QX_SERVER_URL) the bundled local game server stands in for the game
# server, for the storage of the onboarding configuration (--ftue-config-url), for the
# platform store (--store-sandbox-url: the desktop buys coin packs and the like from its store
# sandbox, after a confirmation, without payment) and for the push service (--push-url: the
# player's pushes reach the desktop as received notifications): it is started on 127.0.0.1 with its data in
# "localserver/" of the app's storage folder (its request log there too) and stopped when the
# app exits. Against another server the desktop has no store, unless --store-sandbox-url is given. The test suite is not built here
# (scripts/run-tests.sh builds and runs it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh

# The tree scripts/run-tests.sh uses too, configured the same way; only the app's targets are built here.
build=build/release
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
fi

server_url="${QX_SERVER_URL:-}"
storage=""
for arg in "$@"; do
  case "$arg" in
    --server-url=*) server_url="${arg#--server-url=}" ;;
    --storage=*) storage="${arg#--storage=}" ;;
  esac
done

if [ -n "$server_url" ]; then
  cmake --build "$build" --parallel "$(scripts/build-jobs.sh)" --target quavix
  exec "$build/src/app/quavix" "$@"
fi

cmake --build "$build" --parallel "$(scripts/build-jobs.sh)" --target quavix quavix-local-server

# The app's storage folder, as the app chooses it when --storage is not given.
if [ -z "$storage" ]; then
  if [ -n "${XDG_DATA_HOME:-}" ] && [ "${XDG_DATA_HOME:0:1}" = "/" ]; then
    storage="$XDG_DATA_HOME/quavix"
  else
    storage="${HOME:-/tmp}/.local/share/quavix"
  fi
fi
data="$storage/localserver"
mkdir -p "$data"
log="$data/server.log"

# The server's first line is its root URL; the lines after it are its request log.
fifo="$(mktemp -u)"
mkfifo "$fifo"
"$build/localserver/quavix-local-server" --data="$data" >"$fifo" 2>>"$log" &
server_pid=$!
stop_server() {
  if kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$fifo"
}
trap stop_server EXIT
exec 3<"$fifo"
if ! read -r -t 20 url <&3; then
  echo "run-app: the local game server did not start (see $log)" >&2
  exit 1
fi
# The rest of its output goes to the log while the app runs.
cat <&3 >>"$log" &
echo "run-app: local game server at $url (log: $log)"

status=0
# An option given to this script comes first, and so wins.
"$build/src/app/quavix" "$@" --server-url="$url" --ftue-config-url="$url" --store-sandbox-url="$url" --push-url="$url" || status=$?
exit "$status"
