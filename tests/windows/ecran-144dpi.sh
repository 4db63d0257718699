#!/usr/bin/env bash
# The console on a laptop's full-HD screen at 150 % under Wine: an X screen
# of 1920 × 1080, and a Wine prefix of its own set to 144 dpi (LogPixels),
# so that Qt's Windows platform plug-in takes its scale from the system, as
# on Windows; the other tests' prefixes stay at 96 dpi. tst_ecranportable
# runs there on the system's screen: 1280 × 720 logical pixels, every named
# control of the console on it. No window manager: Wine places the windows
# as Windows does (openbox was seen moving the widened console 3 pixels to
# the right, by its own border, after the program had placed it).
#
# Usage: ecran-144dpi.sh <lance-wine.sh> <Wine prefix> <DLL folders> <tst_ecranportable.exe> <artefacts folder>
# Exit code: the test program's; 77 when the tools are missing.
set -uo pipefail

LANCEUR="${1:?usage: ecran-144dpi.sh <lance-wine.sh> <préfixe Wine> <dossiers des DLL> <tst_ecranportable.exe> <artefacts>}"
PREFIXE="${2:?}"
DLLS="${3?}"
ESSAI="${4:?}"
ARTEFACTS="${5:?}"
ICI="$(cd "$(dirname "$0")" && pwd)"

manque=()
for outil in wine Xvfb; do
  command -v "$outil" >/dev/null 2>&1 || manque+=("$outil")
done
if ((${#manque[@]} > 0)); then
  echo "SKIP: outils absents : ${manque[*]} (scripts/setup-debian.sh --tests)" >&2
  exit 77
fi

mkdir -p "$ARTEFACTS"
TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-144dpi.XXXXXX")"
PIDS=()

# shellcheck source=../../scripts/session-graphique.sh
source "$ICI/../../scripts/session-graphique.sh"

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
  session_arrete
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

unset WINEDLLOVERRIDES
session_demarre "$ARTEFACTS" 1920x1080 seul || exit 1

# 144 dpi for the user and for the system (the prefix is made by the first
# command if it is missing).
for cle in 'HKCU\Control Panel\Desktop' \
  'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  "$LANCEUR" "$PREFIXE" "" reg add "$cle" /v LogPixels /t REG_DWORD /d 144 /f \
    >>"$ARTEFACTS/registre.log" 2>&1 || {
    echo "ÉCHEC : LogPixels non écrit dans $cle (voir $ARTEFACTS/registre.log)" >&2
    exit 1
  }
done
# The DPI is read when Wine's server starts: it starts again with it.
WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
WINEPREFIX="$PREFIXE" wineserver -w 2>/dev/null

CT_ECRAN_SYSTEME=1 QT_QPA_PLATFORM=windows "$LANCEUR" "$PREFIXE" "$DLLS" "$ESSAI"
