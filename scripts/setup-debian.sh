#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Crokal Tamba.
# Runs apt-get only when something is missing; uses sudo when not root.
# Options: --tests (test tools), --bench (benchmark tools), --medias (what
# tools/make-demo-videos.sh needs to render the sample show's videos).
set -euo pipefail

PAQUETS=(
  # build
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-multimedia-dev libgl-dev
  # run: windows, French dialogs, media decoding and audio output, fonts
  qt6-qpa-plugins qt6-translations-l10n libqt6svg6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-pulseaudio
  fonts-dejavu-core fonts-leckerli-one
)
PAQUETS_TESTS=(
  # end-to-end runs: a real X server, a window manager, key presses, a sound server,
  # monitors of one X screen (xrandr), the accessibility bus and its Python
  # client, picture tools for the test show
  xvfb xauth openbox xdotool x11-utils x11-xserver-utils pulseaudio pulseaudio-utils
  dbus-daemon dbus-x11 at-spi2-core gir1.2-atspi-2.0 python3 python3-gi python3-pyatspi imagemagick
  # fuzz targets of the file readers: clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # validators of the desktop entry and of the AppStream data
  desktop-file-utils appstream
  # the Debian package: CPack's DEB generator (dpkg-shlibdeps, file), its
  # checker, and the manual page's check
  dpkg-dev file lintian man-db
  # the Windows build (cross compiler; scripts/verifie-windows.sh without Qt
  # for Windows) and its tests under Wine
  g++-mingw-w64-x86-64-posix wine wine64
  # the Windows installer (makensis), made by the windows presets
  nsis
)
PAQUETS_BENCH=(
  # benchmarks: a real X server and window manager, key presses sent through
  # XTest, a sound server whose null sink is recorded, peak memory
  xvfb xauth openbox xdotool x11-utils pulseaudio pulseaudio-utils
  libx11-dev libxtst-dev libpulse-dev time
  # the endurance part: its driver (Python) finds the console's controls
  # through the accessibility bus; heaptrack finds where memory grows
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3 python3-gi python3-pyatspi heaptrack
)

PAQUETS_MEDIAS=(
  # tools/make-demo-videos.sh: gst-launch-1.0, the H.264 encoder (ugly), the
  # AAC encoder (libav, already above), gst-discoverer-1.0 for its check
  gstreamer1.0-tools gstreamer1.0-plugins-ugly gstreamer1.0-plugins-base-apps
)

liste=("${PAQUETS[@]}")
if [[ "${1:-}" == "--tests" ]]; then
  liste+=("${PAQUETS_TESTS[@]}")
fi
if [[ "${1:-}" == "--bench" ]]; then
  liste+=("${PAQUETS_BENCH[@]}")
fi
if [[ "${1:-}" == "--medias" ]]; then
  liste+=("${PAQUETS_MEDIAS[@]}")
fi

manquants=()
for p in "${liste[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if ((${#manquants[@]} == 0)); then
  exit 0
fi

echo "Installation des paquets manquants : ${manquants[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Il manque des paquets et ni root ni sudo ne sont disponibles : ${manquants[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
