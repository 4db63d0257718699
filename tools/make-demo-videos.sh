#!/usr/bin/env bash
# Renders the page videos of the sample show (demo/vid/*.webm, VP8 + Vorbis,
# 640x360, 4 s) and the title jingle (demo/son/generique.webm, Vorbis only).
# The frames and the music come from ct_genshow; GStreamer encodes them.
# The outputs are committed: run this only after changing the drawings or
# the music, then check and commit demo/vid and demo/son.
#
#   tools/make-demo-videos.sh [build-folder]     (default: build)
#
# Needs gstreamer1.0-tools, gstreamer1.0-plugins-base and -good; the
# check at the end uses gst-discoverer-1.0 (gstreamer1.0-plugins-base-apps)
# when it is there.
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$racine/build}
genshow=$build/tools/ct_genshow
police=/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf
secondes=4

if [[ ! -d $build ]]; then
  echo "No build folder $build: configure the project first (cmake --preset default)." >&2
  exit 1
fi
cmake --build "$build" --target ct_genshow
args_police=()
if [[ -f $police ]]; then
  args_police=(--police "$police")
else
  echo "Warning: $police is missing (fonts-leckerli-one); titles fall back to a sans serif." >&2
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -p "$racine/demo/vid" "$racine/demo/son"

for page in generique intro toss nuggets sel-ou-poivre menus addition crokal-de-la-mort; do
  echo "== $page"
  "$genshow" video "$page" "$tmp/$page" "$secondes" "${args_police[@]}"
  sortie=$racine/demo/vid/$page.webm
  gst-launch-1.0 -q -e \
    webmmux name=mux ! filesink location="$tmp/$page.webm" \
    multifilesrc location="$tmp/$page/f%03d.png" index=0 caps="image/png,framerate=25/1" \
      ! pngdec ! videoconvert ! video/x-raw,format=I420 \
      ! vp8enc deadline=0 cpu-used=0 end-usage=vbr target-bitrate=280000 keyframe-max-dist=50 \
      ! queue ! mux. \
    filesrc location="$tmp/$page/piste.wav" ! wavparse ! audioconvert ! audioresample \
      ! vorbisenc quality=0.2 ! queue ! mux.
  mv "$tmp/$page.webm" "$sortie"
done

echo "== title jingle"
"$genshow" jingle "$tmp/jingle.wav"
gst-launch-1.0 -q -e \
  filesrc location="$tmp/jingle.wav" ! wavparse ! audioconvert ! audioresample \
  ! vorbisenc quality=0.4 ! webmmux ! filesink location="$tmp/generique.webm"
mv "$tmp/generique.webm" "$racine/demo/son/generique.webm"

# Every file must decode to its end.
echo "== check"
for f in "$racine"/demo/vid/*.webm "$racine/demo/son/generique.webm"; do
  gst-launch-1.0 -q filesrc location="$f" ! decodebin name=d \
    d. ! queue ! fakesink \
    $( [[ $f == */vid/* ]] && echo "d. ! queue ! fakesink" ) >/dev/null
  if command -v gst-discoverer-1.0 >/dev/null; then
    gst-discoverer-1.0 "$f" | grep -E 'Duration|video #|audio #|Width|Height' | tr -s ' ' | tr '\n' ' '
    echo
  fi
done
du -ch "$racine"/demo/vid/*.webm "$racine/demo/son/generique.webm" | tail -1
