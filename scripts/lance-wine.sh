#!/bin/sh
# Runs a Windows program of the cross build under Wine (the build's
# CMAKE_CROSSCOMPILING_EMULATOR: CTest runs every Windows test through it).
#
#   scripts/lance-wine.sh <Wine prefix> <DLL folders> <program.exe> [arguments]
#   scripts/lance-wine.sh <Wine prefix> "" --demarre | --arrete
#
# DLL folders: Linux paths with ':' between them (may be empty). --demarre
# makes the prefix and starts Wine's server, --arrete stops the server
# (CTest's first and last tests).
#
# One Wine prefix per build folder, made on first use and reused: its first
# start takes a while. WINEPATH gives the program the Qt and MinGW DLLs; Qt
# finds its plug-ins beside its own DLLs.
#
# Wine hands no QT_* variable to the program (QT_QPA_PLATFORM…), but it
# hands WINEQT_X over as QT_X: each QT_* variable set here goes that way, so
# the program sees it as on Linux and can still change it for itself (a test
# that asks for two offscreen screens). QT_FORCE_STDERR_LOGGING=1: without a
# console window Qt Test's report and Qt's messages would go to the
# debugger's output, which nobody reads, instead of the standard output and
# error.
set -eu
if [ $# -lt 3 ]; then
  echo "usage : $0 <préfixe Wine> <dossiers des DLL> <programme.exe | --demarre | --arrete> [arguments]" >&2
  exit 2
fi
WINEPREFIX=$1
dossiers=$2
programme=$3
shift 3
# Wine's search path takes Windows paths: / is drive Z:.
WINEPATH=
ancien_ifs=$IFS
IFS=:
for d in $dossiers; do
  WINEPATH="$WINEPATH${WINEPATH:+;}Z:$(printf '%s' "$d" | sed 's|/|\\|g')"
done
IFS=$ancien_ifs
export WINEPREFIX WINEPATH
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompts: the programs need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

if ! command -v wine >/dev/null 2>&1; then
  echo "lance-wine : wine introuvable (paquets wine, wine64 : scripts/setup-debian.sh --tests)" >&2
  exit 1
fi

# The prefix is made once, by one process at a time.
mkdir -p "$(dirname "$WINEPREFIX")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.verrou"
fi

case $programme in
  # The server is kept between the programs until --arrete: each program
  # then starts without Wine's services starting again.
  # A server already running (wineboot's, say) is stopped first: it would
  # refuse to become persistent.
  --demarre)
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    wineboot -u >/dev/null 2>&1
    exit 0 ;;
  --arrete) wineserver -k 2>/dev/null || true; exit 0 ;;
esac

for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$variable=\"\$$variable\""
done
export WINEQT_FORCE_STDERR_LOGGING="${QT_FORCE_STDERR_LOGGING:-1}"

# Under Wine a test program's process sometimes does not end after its last
# line (seen: one thread left, stuck in the process's exit, more often with
# several programs at once). A Qt Test program that has printed its report
# and not ended GRACE seconds later is stopped, and its report decides:
# passed when it counts no failure. Any other program runs as it is.
sortie=$(mktemp)
erreurs=$(mktemp)
wine "$programme" "$@" >"$sortie" 2>"$erreurs" &
enfant=$!
trap 'kill -9 "$enfant" 2>/dev/null; cat "$sortie"; cat "$erreurs" >&2; rm -f "$sortie" "$erreurs"; exit 143' TERM INT HUP
fini=
while kill -0 "$enfant" 2>/dev/null; do
  if [ -z "$fini" ] && grep -q '^\*\*\*\*\*\*\*\*\* Finished testing of ' "$sortie" "$erreurs"; then
    fini=$(date +%s)
  fi
  if [ -n "$fini" ] && [ $(($(date +%s) - fini)) -ge "${CT_WINE_GRACE:-20}" ]; then
    kill -9 "$enfant" 2>/dev/null || true
    wait "$enfant" 2>/dev/null || true
    cat "$sortie"; cat "$erreurs" >&2
    echo "lance-wine : $programme a rendu son rapport mais ne s'est pas terminé sous Wine : arrêté" >&2
    code=1
    if grep -Eq '^Totals: [0-9]+ passed, 0 failed' "$sortie" "$erreurs"; then code=0; fi
    rm -f "$sortie" "$erreurs"
    exit $code
  fi
  sleep 0.2
done
code=0
wait "$enfant" || code=$?
cat "$sortie"; cat "$erreurs" >&2
rm -f "$sortie" "$erreurs"
exit $code
