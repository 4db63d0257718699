#!/usr/bin/env bash
# The Windows build and its tests under Wine, as ./run-tests runs them:
# "cmake --workflow --preset windows" (configure, build, the test programs and
# the deployed program under Wine, then what is handed out), in
# build-windows/. Needs CROKALTAMBA_QT_WINDOWS (Qt for Windows, see README).
# Wine's prefix (build-windows/wine) is made once and kept; its server is
# stopped at the end. Prints how long the whole took.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${CROKALTAMBA_QT_WINDOWS:-}" ]]; then
  echo "teste-windows : CROKALTAMBA_QT_WINDOWS n'est pas défini (dossier de Qt pour Windows)" >&2
  exit 1
fi
debut=$SECONDS
prefixe=$PWD/build-windows/wine
arrete() { scripts/lance-wine.sh "$prefixe" "" --arrete; }
trap arrete EXIT
scripts/lance-wine.sh "$prefixe" "" --demarre
cmake --workflow --preset windows
echo "teste-windows : construction Windows et tests sous Wine en $((SECONDS - debut)) s"
