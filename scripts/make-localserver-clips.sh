#!/usr/bin/env bash
# Makes the song clips of the local game server's catalogue, with GStreamer's command-line tools:
# for every "songId" of localserver/catalogue.json a six-second tune of eight notes of its own
# (a pentatonic walk seeded by the song's place in the catalogue), as <out>/<songId>.mp3 and
# <out>/<songId>.m4a (AAC in MP4), the two formats the clip players read. The build runs it.
#   scripts/make-localserver-clips.sh <catalogue.json> <out dir>
set -euo pipefail
catalogue=$1
out=$2
mkdir -p "$out"

if ! command -v gst-launch-1.0 >/dev/null; then
  echo "make-localserver-clips: gst-launch-1.0 is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

rate=16000
note_ms=750
per=$(( rate / 20 ))            # 50 ms buffers
buffers=$(( note_ms / 50 ))
# A pentatonic scale over two octaves from A3.
scale=(220 247 277 330 370 440 494 554 659 740)

# tune <song index>: the frequencies of its eight notes.
tune() {
  local seed=$(( $1 * 7919 + 17 )) notes=() step=$(( $1 % 10 ))
  for _ in 1 2 3 4 5 6 7 8; do
    seed=$(( (seed * 1103515245 + 12345) % 2147483648 ))
    step=$(( (step + (seed / 65536) % 5 - 2 + 10) % 10 ))
    notes+=("${scale[$step]}")
  done
  echo "${notes[@]}"
}

# sources <frequencies...>: one test source per note into the concat element "c".
sources() {
  local f
  for f in "$@"; do
    printf 'audiotestsrc wave=sine freq=%s volume=0.4 num-buffers=%s samplesperbuffer=%s ! audio/x-raw,rate=%s,channels=1 ! c. ' \
      "$f" "$buffers" "$per" "$rate"
  done
}

make_one() {
  local index=$1 id=$2
  local notes
  read -r -a notes <<<"$(tune "$index")"
  local src
  src=$(sources "${notes[@]}")
  # shellcheck disable=SC2086
  gst-launch-1.0 -q concat name=c ! audioconvert ! lamemp3enc target=bitrate bitrate=32 cbr=true \
    ! filesink location="$out/$id.mp3.part" $src
  # shellcheck disable=SC2086
  gst-launch-1.0 -q concat name=c ! audioconvert ! avenc_aac bitrate=24000 ! mp4mux \
    ! filesink location="$out/$id.m4a.part" $src
  mv "$out/$id.mp3.part" "$out/$id.mp3"
  mv "$out/$id.m4a.part" "$out/$id.m4a"
}

mapfile -t ids < <(grep -o '"songId": *"[^"]*"' "$catalogue" | sed 's/.*"\([^"]*\)"$/\1/')
if [ ${#ids[@]} -eq 0 ]; then
  echo "make-localserver-clips: no songId in $catalogue" >&2
  exit 1
fi

pids=()
i=0
for id in "${ids[@]}"; do
  make_one "$i" "$id" &
  pids+=($!)
  i=$((i + 1))
  # A few encoders at a time.
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
touch "$out/.complete"
echo "localserver clips: ${#ids[@]} songs in $out"
