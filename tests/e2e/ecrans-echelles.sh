#!/usr/bin/env bash
# The display on a projector whose scale differs from the laptop's, with the
# real program on a private X server: one X screen of 3840 × 1080 pixels made
# of two monitors side by side (xrandr), the laptop's on the left (primary)
# and the projector's on the right, 1920 × 1080 pixels each, and a scale per
# monitor given to Qt (QT_SCREEN_SCALE_FACTORS, by monitor name). For each
# pair of scales: the display covers the projector exactly, pixel for pixel
# (its geometry is the projector's, in that screen's logical pixels), and
# the console lies on the laptop's screen; the projector unplugged, the
# display covers the laptop's screen; plugged in again, the projector.
#
# Usage: ecrans-echelles.sh <show folder holding crokaltamba> <artefacts folder>
# Exit code: 0 passed, 77 when the tools are missing.
set -uo pipefail

SOURCE="${1:?usage: ecrans-echelles.sh <dossier du programme> <artefacts>}"
ARTEFACTS="${2:?}"
ICI="$(cd "$(dirname "$0")" && pwd)"

manque=()
for outil in Xvfb openbox xdotool xprop xrandr; do
  command -v "$outil" >/dev/null 2>&1 || manque+=("$outil")
done
if ((${#manque[@]} > 0)); then
  echo "SKIP: outils absents : ${manque[*]} (scripts/setup-debian.sh --tests)" >&2
  exit 77
fi
if [[ ! -f "$SOURCE/crokaltamba" ]]; then
  echo "crokaltamba absent de $SOURCE" >&2
  exit 1
fi

mkdir -p "$ARTEFACTS"
rm -f "$ARTEFACTS"/*.log "$ARTEFACTS"/*.png
TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-echelles.XXXXXX")"
PIDS=()
PROGRAMME_PID=""

# shellcheck source=../../scripts/session-graphique.sh
source "$ICI/../../scripts/session-graphique.sh"
# shellcheck source=fenetres-x.sh
source "$ICI/fenetres-x.sh"

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  if [[ -n "$PROGRAMME_PID" ]] && kill -0 "$PROGRAMME_PID" 2>/dev/null; then
    kill "$PROGRAMME_PID" 2>/dev/null
    wait "$PROGRAMME_PID" 2>/dev/null
  fi
  session_arrete
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

echec() {
  echo "ÉCHEC : $*" >&2
  command -v import >/dev/null 2>&1 && import -window root "$ARTEFACTS/ecran.png" 2>/dev/null
  xrandr --listmonitors >&2
  exit 1
}

etape() { echo "[echelles] $*"; }

PORTABLE="0,0 1920x1080"
PROJECTEUR="1920,0 1920x1080"

# branche_projecteur / debranche_projecteur: the projector's monitor.
branche_projecteur() {
  xrandr --setmonitor PROJECTEUR 1920/1000x1080/560+1920+0 none >/dev/null 2>&1 ||
    echec "xrandr : le moniteur du projecteur n'a pas pu être ajouté"
}
debranche_projecteur() {
  xrandr --delmonitor PROJECTEUR >/dev/null 2>&1 ||
    echec "xrandr : le moniteur du projecteur n'a pas pu être retiré"
}

# geometrie WINDOW: "X,Y WIDTHxHEIGHT", in the X server's pixels.
geometrie() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "${X:-?},${Y:-?} ${WIDTH:-?}x${HEIGHT:-?}"
}

# couvre WINDOW EXPECTED WHAT: waits (10 s at most) until the window's
# geometry is EXPECTED.
couvre() {
  local g
  for _ in $(seq 100); do
    g="$(geometrie "$1")"
    [[ $g == "$2" ]] && return 0
    sleep 0.1
  done
  echec "$3 : l'affichage est en $g au lieu de $2"
}

# essai SCALES: one run of the program with these per-monitor scales, the
# projector plugged in before and after.
essai() {
  local echelles="$1" console affichage x
  etape "échelles $echelles"
  rm -rf "$TMP/programme"
  cp -r "$SOURCE" "$TMP/programme"
  # Questions of an earlier run (none here) answered "Non" on the output.
  QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="$echelles" CROKALTAMBA_ESSAI_OUINON=non \
    "$TMP/programme/crokaltamba" >>"$ARTEFACTS/programme.log" 2>&1 &
  PROGRAMME_PID=$!
  console="$(fenetre "Commandes du Jour" 60)" || echec "la console n'est pas apparue ($echelles)"
  affichage="$(fenetre "Crokal Tamba" 30)" || echec "l'affichage n'est pas apparu ($echelles)"
  couvre "$affichage" "$PROJECTEUR" "au démarrage ($echelles)"
  x="$(geometrie "$console")"
  x="${x%%,*}"
  ((x >= 0 && x < 1920)) || echec "la console n'est pas sur l'écran du portable ($echelles) : $(geometrie "$console")"
  etape "au démarrage : l'affichage couvre le projecteur ($PROJECTEUR), la console est sur le portable"

  debranche_projecteur
  couvre "$affichage" "$PORTABLE" "projecteur débranché ($echelles)"
  # The window manager moves the display too when a monitor goes: the
  # program's own placement may still be under way. A host takes longer
  # than that to plug the cable back in.
  sleep 1
  branche_projecteur
  couvre "$affichage" "$PROJECTEUR" "projecteur rebranché ($echelles)"
  etape "débranché puis rebranché : l'affichage couvre le portable, puis le projecteur"

  kill "$PROGRAMME_PID" 2>/dev/null
  wait "$PROGRAMME_PID" 2>/dev/null
  PROGRAMME_PID=""
  disparue "Commandes du Jour" || echec "la console est restée après la fin du programme"
}

session_demarre "$ARTEFACTS" 3840x1080 || exit 1
# The laptop's monitor takes the X screen's output; the projector's has none.
xrandr --setmonitor '*PORTABLE' 1920/344x1080/194+0+0 screen >/dev/null 2>&1 ||
  echec "xrandr : le moniteur du portable n'a pas pu être défini"
branche_projecteur
etape "Xvfb sur $DISPLAY, openbox ; portable $PORTABLE, projecteur $PROJECTEUR"

essai "PORTABLE=1.5;PROJECTEUR=1"
essai "PORTABLE=1;PROJECTEUR=1.5"
essai "PORTABLE=1.25;PROJECTEUR=2"
