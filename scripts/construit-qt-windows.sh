#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (MinGW-w64, posix threads) from Debian
# 12's own source packages, for the Windows build of the program (preset
# "windows"), on a machine that has no prebuilt copy:
#
#   scripts/construit-qt-windows.sh [PREFIX]
#
# PREFIX (default ~/.cache/crokaltamba/qt6-mingw64) receives Qt (bin/, lib/,
# plugins/); then: export CROKALTAMBA_QT_WINDOWS=PREFIX. The sources and the
# build folders go beside it, in PREFIX-travail/ (kept, so that a run stopped
# half way goes on where it stopped; remove it afterwards).
# About 1 to 2 hours on 2 cores. Needs root, or sudo, for apt-get: it adds a
# deb-src line beside the system's sources when there is none.
#
# Debian's Linux Qt 6.4.2 (the same version) serves as host tools (moc, rcc,
# uic, qsb: QT_HOST_PATH=/usr). Modules: qtbase (Core, Gui, Widgets, Network,
# Test, the platform plug-ins windows and offscreen, the image formats incl.
# JPEG), qtshadertools (needed by qtmultimedia's build), qtmultimedia
# (Windows Media Foundation back end, widgets). Left out: OpenGL, Vulkan,
# SQL, D-Bus, print support, OpenSSL (not needed; fewer DLLs).
set -euo pipefail

prefixe=${1:-$HOME/.cache/crokaltamba/qt6-mingw64}
case $prefixe in /*) ;; *) prefixe=$PWD/$prefixe ;; esac
travail=$prefixe-travail
version=6.4.2
mkdir -p "$travail/src"
export DEBIAN_FRONTEND=noninteractive

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "construit-qt-windows : apt-get demande root ou sudo" >&2
  exit 1
fi

# Source packages come from the same archive as the binary ones: a deb-src
# line beside each deb line.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${SUDO[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${SUDO[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
fi
# A source list that cannot be reached must not stop the build: the
# packages' presence is checked below.
"${SUDO[@]}" apt-get update -qq || true
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix \
  gcc-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build qt6-base-dev qt6-base-dev-tools \
  qt6-shader-baker qt6-shadertools-dev qt6-multimedia-dev dpkg-dev xz-utils >/dev/null

cd "$travail/src"
for paquet in qt6-base qt6-shadertools qt6-multimedia; do
  if ! compgen -G "${paquet}_${version}*.orig.tar.xz" >/dev/null; then
    apt-get source --download-only "$paquet=$version*" >/dev/null 2>&1 ||
      apt-get source --download-only "$paquet" >/dev/null 2>&1 || true
  fi
  if ! compgen -G "${paquet}_${version}*.orig.tar.xz" >/dev/null; then
    echo "construit-qt-windows : pas de source $version pour $paquet (ligne deb-src ?)" >&2
    exit 1
  fi
done
for archive in qt6-base_"$version"*.orig.tar.xz qt6-shadertools_"$version"*.orig.tar.xz \
               qt6-multimedia_"$version"*.orig.tar.xz; do
  dossier=$(tar tf "$archive" | head -n 1 | cut -d/ -f1)
  [[ -d "$travail/$dossier" ]] || tar xf "$archive" -C "$travail"
done

# Debian's qtbase source leaves out the Wintab header (src/3rdparty/wintab):
# the Windows platform plug-in is built without Wintab tablets (pens still
# act as mice).
win=$travail/qtbase-everywhere-src-$version/src/plugins/platforms/windows
sed -i 's/^#if QT_CONFIG(tabletevent)$/#if QT_CONFIG(tabletevent) \&\& 0 \/\/ wintab.h is not in the sources/' \
  "$win/qwindowscontext.cpp" "$win/qwindowspointerhandler.cpp" "$win/qwindowspointerhandler.h"
sed -i 's/^qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_FEATURE_tabletevent$/& AND FALSE/' \
  "$win/CMakeLists.txt"
sed -i 's/^qt_internal_extend_target(QWindowsDirect2DIntegrationPlugin CONDITION QT_FEATURE_tabletevent$/& AND FALSE/' \
  "$win/../direct2d/CMakeLists.txt"
# Qt 6.4.2 keeps "dynamic OpenGL" on when OpenGL is off; the platform plug-in
# then misses its OpenGL types.
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$win/qwindowswindow.cpp"

cat > "$travail/mingw.cmake" <<TC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $prefixe)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
commun=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$travail/mingw.cmake" -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release)

if [[ ! -f "$prefixe/lib/cmake/Qt6Core/Qt6CoreConfig.cmake" ]]; then
  cmake "${commun[@]}" -S "$travail/qtbase-everywhere-src-$version" -B "$travail/build-base" \
    -DCMAKE_INSTALL_PREFIX="$prefixe" -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  cmake --build "$travail/build-base" --parallel "$(nproc)"
  cmake --install "$travail/build-base"
fi

# qtmultimedia includes a few Windows headers with capitals (Mferror.h…) and
# looks for the Media Foundation libraries with capitals; MinGW's are lower
# case.
mm=$travail/qtmultimedia-everywhere-src-$version/src
for h in Dbt Functiondiscoverykeys_devpkey InitGuid Mferror Mfreadwrite Wmcodecdsp Mfidl QUrl; do
  minuscule=$(tr '[:upper:]' '[:lower:]' <<<"$h")
  grep -rlE "#include [<\"]$h\.h[>\"]" "$mm" |
    xargs -r sed -i -E "s/#include ([<\"])$h\.h([>\"])/#include \1$minuscule.h\2/"
done
L=/usr/x86_64-w64-mingw32/lib
wmf=(-DFEATURE_wmf=ON "-DWMF_MF_LIBRARY=$L/libmf.a" "-DWMF_MFUUID_LIBRARY=$L/libmfuuid.a"
     "-DWMF_MFPLAT_LIBRARY=$L/libmfplat.a" "-DWMF_MFCORE_LIBRARY=$L/libmfcore.a"
     "-DWMF_PROPSYS_LIBRARY=$L/libpropsys.a")
for module in qtshadertools qtmultimedia; do
  extra=()
  [[ $module == qtmultimedia ]] && extra=("${wmf[@]}")
  if [[ ! -f "$travail/build-$module/.installe" ]]; then
    cmake "${commun[@]}" -S "$travail/$module-everywhere-src-$version" -B "$travail/build-$module" \
      -DCMAKE_PREFIX_PATH="$prefixe" -DQt6_DIR="$prefixe/lib/cmake/Qt6" -DQT_BUILD_EXAMPLES=OFF \
      -DQT_BUILD_TESTS=OFF "${extra[@]}"
    cmake --build "$travail/build-$module" --parallel "$(nproc)"
    cmake --install "$travail/build-$module"
    touch "$travail/build-$module/.installe"
  fi
done
x86_64-w64-mingw32-strip --strip-unneeded "$prefixe"/bin/*.dll "$prefixe"/plugins/*/*.dll 2>/dev/null || true
echo "Qt pour Windows est prêt : export CROKALTAMBA_QT_WINDOWS=$prefixe"
