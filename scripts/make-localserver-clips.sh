#!/usr/bin/env bash
# Makes the local game server's content from localserver/catalogue.json at build time: the
# content tool (quavix-local-server-content, built from localserver/content/) draws each
# playlist's cover and each song's picture into <out>/art/ and writes each song's tune of its own
# as a WAV file; GStreamer's command-line tools then encode every tune as <out>/<songId>.mp3 and
# <out>/<songId>.m4a (AAC in MP4), the two formats the clip players read, a batch of songs per
# run. The build runs it when the catalogue, this script or the tool changes.
#   scripts/make-localserver-clips.sh <catalogue.json> <out dir> <content tool>
set -euo pipefail
catalogue=$1
out=$2
tool=$3
mkdir -p "$out"

if ! command -v gst-launch-1.0 >/dev/null; then
  echo "make-localserver-clips: gst-launch-1.0 is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

rm -f "$out/.complete"
rm -rf "$out/tunes"
"$tool" "$catalogue" "$out"

# encode <wav files...>: one pipeline for the batch, each tune split to both encoders.
encode() {
  local pipeline=() wav id
  for wav in "$@"; do
    id=$(basename "$wav" .wav)
    pipeline+=(filesrc "location=$wav" ! wavparse ! tee "name=t$id"
      "t$id." ! queue ! audioconvert ! lamemp3enc target=bitrate bitrate=32 cbr=true
      ! filesink "location=$out/$id.mp3.part"
      "t$id." ! queue ! audioconvert ! avenc_aac bitrate=24000 ! mp4mux
      ! filesink "location=$out/$id.m4a.part")
  done
  gst-launch-1.0 -q "${pipeline[@]}" >/dev/null
  for wav in "$@"; do
    id=$(basename "$wav" .wav)
    mv "$out/$id.mp3.part" "$out/$id.mp3"
    mv "$out/$id.m4a.part" "$out/$id.m4a"
  done
}

mapfile -t wavs < <(find "$out/tunes" -name '*.wav' | sort)
if [ ${#wavs[@]} -eq 0 ]; then
  echo "make-localserver-clips: no song in $catalogue" >&2
  exit 1
fi
batch=24
pids=()
for ((i = 0; i < ${#wavs[@]}; i += batch)); do
  encode "${wavs[@]:i:batch}" &
  pids+=($!)
  # A few encoders at a time.
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
rm -rf "$out/tunes"
touch "$out/.complete"
echo "localserver clips: ${#wavs[@]} songs in $out"
