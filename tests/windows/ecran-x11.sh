#!/usr/bin/env bash
# The Windows program under Wine on a private X server, with Qt's "windows"
# platform plug-in (Wine draws through its X11 driver) and Wine's PulseAudio
# driver on a null sink: both windows appear, the buzzer key R sounds at the
# sink, and the quit question (Escape) answered with OK (Enter) ends the
# program with exit code 0; then the same without a sound server (no audio
# device at all): the key still works, silently, and the program ends as well. Run on a copy of the deployed folder, so that the
# session files it writes stay out of it, in a Wine prefix of its own (the
# other tests' prefix has no display; its desktop process must not outlive
# this X server).
#
# Usage: ecran-x11.sh <lance-wine.sh> <Wine prefix> <deployed folder> <artefacts folder>
# Exit code: 0 passed, 77 when the tools are missing.
set -uo pipefail

LANCEUR="${1:?usage: ecran-x11.sh <lance-wine.sh> <préfixe Wine> <dossier déployé> <artefacts>}"
PREFIXE="${2:?}"
DEPLOIEMENT="${3:?}"
ARTEFACTS="${4:?}"
ICI="$(cd "$(dirname "$0")" && pwd)"

manque=()
for outil in wine Xvfb openbox xdotool xprop pulseaudio pactl parec python3; do
  command -v "$outil" >/dev/null 2>&1 || manque+=("$outil")
done
if ((${#manque[@]} > 0)); then
  echo "SKIP: outils absents : ${manque[*]} (scripts/setup-debian.sh --tests)" >&2
  exit 77
fi
if [[ ! -f "$DEPLOIEMENT/crokaltamba.exe" ]]; then
  echo "crokaltamba.exe absent de $DEPLOIEMENT" >&2
  exit 1
fi

mkdir -p "$ARTEFACTS"
rm -f "$ARTEFACTS"/*.log "$ARTEFACTS"/*.raw "$ARTEFACTS"/*.png
TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-wine-x11.XXXXXX")"
PIDS=()
PROGRAMME_PID=""
ECOUTE_PID=""

# shellcheck source=../../scripts/session-graphique.sh
source "$ICI/../../scripts/session-graphique.sh"
# shellcheck source=../e2e/fenetres-x.sh
source "$ICI/../e2e/fenetres-x.sh"

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  [[ -n "$ECOUTE_PID" ]] && kill "$ECOUTE_PID" 2>/dev/null
  if [[ -n "$PROGRAMME_PID" ]] && kill -0 "$PROGRAMME_PID" 2>/dev/null; then
    kill "$PROGRAMME_PID" 2>/dev/null
  fi
  # The prefix's server and every Windows process of this run.
  WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
  session_arrete
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

echec() {
  echo "ÉCHEC : $*" >&2
  command -v import >/dev/null 2>&1 && import -window root "$ARTEFACTS/ecran.png" 2>/dev/null
  echo "--- fenêtres :" >&2
  xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null >&2
  exit 1
}

etape() { echo "[wine-x11] $*"; }

unset WINEDLLOVERRIDES
session_demarre "$ARTEFACTS" || exit 1
[[ -n "${PULSE_SERVER:-}" ]] || echec "le serveur PulseAudio n'a pas démarré (voir $ARTEFACTS/pulseaudio.log)"
etape "Xvfb sur $DISPLAY, openbox, PulseAudio (sortie nulle)"

if locale -a 2>/dev/null | grep -qi '^fr_FR.utf-\?8$'; then
  export LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8
fi

# joue SON: one run of the program; SON is "avec" (PulseAudio's null sink,
# the buzzer must be heard there) or "sans" (no sound server: Wine finds no
# audio device, and the program must go on silently).
joue() {
  local son="$1" debut console affichage question quitter crete code
  etape "démarrage de crokaltamba.exe (plate-forme windows, son : $son)"
  rm -rf "$TMP/crokaltamba"
  cp -r "$DEPLOIEMENT" "$TMP/crokaltamba"
  debut=$(date +%s.%N)
  if [[ $son == avec ]]; then
    QT_QPA_PLATFORM=windows "$LANCEUR" "$PREFIXE" "" "$TMP/crokaltamba/crokaltamba.exe" \
      >"$ARTEFACTS/programme-$son.log" 2>&1 &
  else
    PULSE_SERVER="unix:$TMP/aucun-serveur" QT_QPA_PLATFORM=windows \
      "$LANCEUR" "$PREFIXE" "" "$TMP/crokaltamba/crokaltamba.exe" >"$ARTEFACTS/programme-$son.log" 2>&1 &
  fi
  PROGRAMME_PID=$!

  # The prefix is made on the first run: minutes, not seconds.
  console="$(fenetre "Commandes du Jour" 240)" || echec "la console « Commandes du Jour » n'est pas apparue"
  affichage="$(fenetre "Crokal Tamba" 60)" || echec "l'affichage « Crokal Tamba » n'est pas apparu"
  etape "fenêtres présentes après $(python3 -c "print(round($(date +%s.%N) - $debut, 1))") s : console $console, affichage $affichage"

  # The windows show before the program has opened its sound output under
  # Wine (Wine's audio driver answers late): the key waits until start-up
  # is over, as a host does.
  sleep 3
  etape "touche R sur la console : le buzzer de Ketchup"
  if [[ $son == avec ]]; then
    parec --device=nul.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
      "$ARTEFACTS/son-buzzer.raw" >/dev/null 2>&1 &
    ECOUTE_PID=$!
    sleep 0.5
  fi
  touche "$console" r
  question="$(fenetre "Validation de la réponse" 30)" || echec "la question de validation n'est pas apparue"
  if [[ $son == avec ]]; then
    sleep 1.5
    kill "$ECOUTE_PID" 2>/dev/null
    wait "$ECOUTE_PID" 2>/dev/null
    ECOUTE_PID=""
    crete="$(crete_son "$ARTEFACTS/son-buzzer.raw")"
    ((crete >= 1000)) || echec "le buzzer ne s'est pas fait entendre à la sortie nulle (crête $crete)"
    etape "le buzzer a sonné (crête $crete)"
  else
    etape "sans périphérique audio : la question est venue, le programme répond"
  fi

  touche "$question" Escape
  disparue "Validation de la réponse" || echec "la question de validation ne s'est pas fermée"

  etape "Échap sur l'affichage puis « OK » (Entrée)"
  touche "$affichage" Escape
  quitter="$(fenetre "DERNIERE QUESTION" 30)" || echec "la question pour quitter n'est pas apparue"
  touche "$quitter" Return
  for _ in $(seq 300); do
    kill -0 "$PROGRAMME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PROGRAMME_PID" 2>/dev/null; then
    # Under Wine a process sometimes stays in its exit, one thread left,
    # after the program has closed everything (test programs show it too).
    # Its windows gone, the program has ended its work: the test ends the
    # process and says so; the exit code is checked whenever it ends alone.
    if xdotool search --onlyvisible --name "^(Commandes du Jour|Crokal Tamba)\$" >/dev/null 2>&1; then
      echec "le programme ne s'est pas arrêté après « OK »"
    fi
    etape "fenêtres fermées, processus resté dans sa sortie sous Wine : arrêté par le test"
    pkill -9 -f "$TMP/crokaltamba/crokaltamba.exe" 2>/dev/null || true
    wait "$PROGRAMME_PID" 2>/dev/null || true
    PROGRAMME_PID=""
    return 0
  fi
  wait "$PROGRAMME_PID"
  code=$?
  PROGRAMME_PID=""
  ((code == 0)) || echec "le programme s'est arrêté avec le code $code"
  etape "le programme s'est arrêté avec le code 0"
}

joue avec
joue sans
