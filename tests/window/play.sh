#!/usr/bin/env bash
# Plays the app in a real X window (Xvfb) as scripts/run-app.sh starts it, from a step script,
# and keeps a screenshot of every "shot" step. Usage:
#   tests/window/play.sh PROFILE STEPS OUTDIR [app options...]
# PROFILE: a device profile (iphone, ipad, ...); STEPS: a file of lines
#   wait SECONDS | click RX RY (fractions of the window's width and height) |
#   type TEXT (the rest of the line, with its spaces, into the focused field) |
#   key NAME (an xdotool key name: Escape, Return, ...) | shot NAME |
#   drag RX1 RY1 RX2 RY2 (a finger pressed at the first point, moved to the second in half a
#   second and held there a moment before it lifts, so that a list scrolls by the distance) |
#   restart [OPTION...] (closes the window as a player does, then starts the app again on the
#   same storage, with those app options added, e.g. --offline) |
#   state SCRIPT (closes the window the same way, runs tests/window/SCRIPT on the bundled local
#   server's state.json while the app and its server are stopped, and starts the app again)
# text after "#" on a line is a comment. OUTDIR gets NAME.png per shot, app.log (the run
# command's output), the storage folder of this new player (storage/, the local server's state
# and request log in storage/localserver/) and the window's geometry. Installs xvfb, xdotool and
# imagemagick (and python3, for the close request) when missing. Ends what it started (the X
# server, the app through its window), by their ids.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
profile=$1 steps=$2 out=$3
shift 3
mkdir -p "$out"
out="$(cd "$out" && pwd)"
storage="$out/storage"
rm -rf "$storage"
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
command -v python3 >/dev/null || need+=(python3)
if ((${#need[@]})); then apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null; fi

# The server takes a display number no other X server holds and writes it (two plays started
# at once must not share one display).
Xvfb -displayfd 3 -screen 0 1280x1400x24 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -s $out/display ]] && break; sleep 0.2; done
[[ -s $out/display ]] || { echo "play: no X server came (see $out/xvfb.log)"; exit 1; }
disp=:$(tr -dc 0-9 <"$out/display")
export DISPLAY=$disp
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done

apid=""
win=""
# Starts the app through the run command (which builds it and starts the bundled server), then
# waits for its window.
start_app() {
  "$root/scripts/run-app.sh" --device="$profile" --storage="$storage" "$@" >>"$out/app.log" 2>&1 &
  apid=$!
  win=""
  for _ in $(seq 600); do
    win=$(xdotool search --onlyvisible --name '^Quavix$' 2>/dev/null | tail -n 1)
    [[ -n $win ]] && break
    kill -0 "$apid" 2>/dev/null || break
    sleep 0.5
  done
  [[ -n $win ]] || { echo "play: no window came (see $out/app.log)"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "window $win at $X,$Y size ${WIDTH}x$HEIGHT" | tee -a "$out/geometry.txt"
}
# Closes the window as a player does (the close request a window manager sends, which the app
# answers by quitting) and waits for the run command to end (it stops the server). An app that
# has not ended 10 s later is killed, and said so.
stop_app() {
  [[ -n $apid ]] || return 0
  local asked
  asked=$(date +%s.%N)
  [[ -n $win ]] && "$root/tests/window/close-window.py" "$win"
  for _ in $(seq 50); do kill -0 "$apid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$apid" 2>/dev/null; then
    echo "play: the app did not end within 10 s of the close request; killed" | tee -a "$out/app.log"
    # Still running: the app is the run command's child.
    for child in $(pgrep -P "$apid"); do kill "$child" 2>/dev/null; done
  else
    echo "play: the app ended $(awk -v a="$asked" -v b="$(date +%s.%N)" 'BEGIN{printf "%.1f", b - a}') s after the close request" \
      | tee -a "$out/app.log"
  fi
  wait "$apid" 2>/dev/null
  apid=""
}
cleanup() { stop_app; kill "$xpid" 2>/dev/null; }
trap cleanup EXIT

start_app "$@" || exit 1
status=0
# The window position of a fraction of its width (x) or height (y).
at_x() { awk -v x="$X" -v w="$WIDTH" -v r="$1" 'BEGIN{printf "%d", x + w * r}'; }
at_y() { awk -v y="$Y" -v h="$HEIGHT" -v r="$1" 'BEGIN{printf "%d", y + h * r}'; }
drag() {
  local x1 y1 x2 y2 i
  x1=$(at_x "$1") y1=$(at_y "$2") x2=$(at_x "$3") y2=$(at_y "$4")
  xdotool mousemove "$x1" "$y1" mousedown 1
  for i in $(seq 1 10); do
    sleep 0.05
    xdotool mousemove $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
  done
  sleep 0.5
  xdotool mouseup 1
}
while read -r verb rest; do
  # The words of the step; "type" takes the whole rest of the line, spaces and all.
  read -r a b c d _ <<<"$rest"
  case $verb in
    ""|\#*) ;;
    wait) sleep "$a" ;;
    # No --sync: with the pointer already there (a second tap on the same button) it waits
    # some 15 s before clicking, which a round measures as the answer's time.
    click) xdotool mousemove "$(at_x "$a")" "$(at_y "$b")" click 1 ;;
    drag) drag "$a" "$b" "$c" "$d" ;;
    type) xdotool type --delay 60 "$rest" ;;
    key) xdotool key "$a" ;;
    shot) import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$out/$a.png" ;;
    restart)
      added=()
      for option in $a $b $c $d; do added+=("$option"); done
      stop_app; start_app "$@" "${added[@]}" || { status=1; break; } ;;
    state)
      stop_app
      "$root/tests/window/$a" "$storage/localserver/state.json" || echo "play: $a failed"
      start_app "$@" || { status=1; break; } ;;
    *) echo "play: unknown step: $verb" ;;
  esac
  if ! kill -0 "$apid" 2>/dev/null; then echo "play: the app ended during the steps"; status=1; break; fi
done < <(sed 's/#.*//' "$steps")
exit "$status"
