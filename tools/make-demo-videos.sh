#!/usr/bin/env bash
# Renders the page videos of the sample show (demo/vid/*.mp4: H.264 main
# profile + AAC-LC in MP4, 640x360, 25 fps, 4 s) and the title jingle
# (demo/son/generique.mp4, AAC only). A stock Windows 10/11 plays these
# through its own media framework, and GStreamer on Debian through qtdemux
# (-good) and the FFmpeg decoders (gstreamer1.0-libav); WebM and Vorbis would
# need codecs that Windows does not ship.
# The frames and the music come from ct_genshow; GStreamer encodes them.
# The outputs are committed: run this only after changing the drawings or
# the music, then check and commit demo/vid and demo/son.
#
#   tools/make-demo-videos.sh [build-folder]     (default: build)
#
# Needs what `scripts/setup-debian.sh --medias` installs: gstreamer1.0-tools,
# x264enc (gstreamer1.0-plugins-ugly), avenc_aac (gstreamer1.0-libav), mp4mux
# (-good); the check at the end uses gst-discoverer-1.0
# (gstreamer1.0-plugins-base-apps) when it is there.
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
  sortie=$racine/demo/vid/$page.mp4
  # Main profile, no B-frames, 4:2:0: the H.264 that every Windows decoder
  # takes; the index at the front so that playback starts at once.
  gst-launch-1.0 -q -e \
    mp4mux name=mux faststart=true ! filesink location="$tmp/$page.mp4" \
    multifilesrc location="$tmp/$page/f%03d.png" index=0 caps="image/png,framerate=25/1" \
      ! pngdec ! videoconvert ! video/x-raw,format=I420 \
      ! x264enc bitrate=250 speed-preset=veryslow key-int-max=50 bframes=0 \
          threads=1 \
      ! video/x-h264,profile=main ! queue ! mux. \
    filesrc location="$tmp/$page/piste.wav" ! wavparse ! audioconvert ! audioresample \
      ! avenc_aac bitrate=64000 ! aacparse ! queue ! mux.
  mv "$tmp/$page.mp4" "$sortie"
done

echo "== title jingle"
"$genshow" jingle "$tmp/jingle.wav"
gst-launch-1.0 -q -e \
  filesrc location="$tmp/jingle.wav" ! wavparse ! audioconvert ! audioresample \
  ! avenc_aac bitrate=96000 ! aacparse ! mp4mux faststart=true \
  ! filesink location="$tmp/generique.mp4"
mv "$tmp/generique.mp4" "$racine/demo/son/generique.mp4"

# Every file must decode to its end.
echo "== check"
for f in "$racine"/demo/vid/*.mp4 "$racine/demo/son/generique.mp4"; do
  gst-launch-1.0 -q filesrc location="$f" ! decodebin name=d \
    d. ! queue ! fakesink \
    $( [[ $f == */vid/* ]] && echo "d. ! queue ! fakesink" ) >/dev/null
  if command -v gst-discoverer-1.0 >/dev/null; then
    gst-discoverer-1.0 "$f" | grep -E 'Duration|video #|audio #|Width|Height' | tr -s ' ' | tr '\n' ' '
    echo
  fi
done
du -ch "$racine"/demo/vid/*.mp4 "$racine/demo/son/generique.mp4" | tail -1
