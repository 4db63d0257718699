#!/usr/bin/env bash
# The buzzers on the devices a classroom meets, with the real program on a
# private X server and a private PulseAudio server:
# - "huit-canaux": the default output is an 8-channel sink (HDMI to an
#   amplifier, a "7.1" headset): the buzzer is heard there;
# - "bascule": during the game a second sink is loaded and made the default
#   (a projector's sound plugged in): the next press is heard there; then a
#   third one is made the default and the second one is unloaded (a USB
#   speaker unplugged): the next press is heard on the third.
# "Heard" is the loudest sample recorded from the sink's monitor. The show
# is a copy of the given folder without its title video and jingle, so that
# only the buzzers sound.
#
# Usage: peripheriques-son.sh linux <show folder holding crokaltamba> <artefacts>
#        peripheriques-son.sh wine <show folder holding crokaltamba.exe> <artefacts> \
#                                  <lance-wine.sh> <Wine prefix>
# Exit code: 0 passed, 77 when the tools are missing.
set -uo pipefail

MODE="${1:?usage: peripheriques-son.sh linux|wine <dossier> <artefacts> [lance-wine.sh préfixe]}"
SOURCE="${2:?}"
ARTEFACTS="${3:?}"
LANCEUR="${4:-}"
PREFIXE="${5:-}"
ICI="$(cd "$(dirname "$0")" && pwd)"

outils=(Xvfb openbox xdotool xprop pulseaudio pactl parec python3)
[[ $MODE == wine ]] && outils+=(wine wineserver)
manque=()
for outil in "${outils[@]}"; do
  command -v "$outil" >/dev/null 2>&1 || manque+=("$outil")
done
if ((${#manque[@]} > 0)); then
  echo "SKIP: outils absents : ${manque[*]} (scripts/setup-debian.sh --tests)" >&2
  exit 77
fi
if [[ $MODE == wine ]]; then
  EXE=crokaltamba.exe
else
  EXE=crokaltamba
fi
if [[ ! -f "$SOURCE/$EXE" ]]; then
  echo "$EXE absent de $SOURCE" >&2
  exit 1
fi

mkdir -p "$ARTEFACTS"
rm -f "$ARTEFACTS"/*.log "$ARTEFACTS"/*.raw "$ARTEFACTS"/*.png
TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-son.XXXXXX")"
PIDS=()
PROGRAMME_PID=""
ECOUTE_PID=""

# shellcheck source=../../scripts/session-graphique.sh
source "$ICI/../../scripts/session-graphique.sh"
# shellcheck source=fenetres-x.sh
source "$ICI/fenetres-x.sh"

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  [[ -n "$ECOUTE_PID" ]] && kill "$ECOUTE_PID" 2>/dev/null
  if [[ -n "$PROGRAMME_PID" ]] && kill -0 "$PROGRAMME_PID" 2>/dev/null; then
    kill "$PROGRAMME_PID" 2>/dev/null
  fi
  [[ $MODE == wine ]] && WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
  session_arrete
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

echec() {
  echo "ÉCHEC : $*" >&2
  command -v import >/dev/null 2>&1 && import -window root "$ARTEFACTS/ecran.png" 2>/dev/null
  echo "--- sorties PulseAudio :" >&2
  pactl list short sinks >&2
  pactl list short sink-inputs >&2
  exit 1
}

etape() { echo "[son-$MODE] $*"; }

unset WINEDLLOVERRIDES
session_demarre "$ARTEFACTS" || exit 1
[[ -n "${PULSE_SERVER:-}" ]] || echec "le serveur PulseAudio n'a pas démarré (voir $ARTEFACTS/pulseaudio.log)"
etape "Xvfb sur $DISPLAY, openbox, PulseAudio"

# demarre NOM: the program on a fresh copy of the show; its log in NOM.log.
demarre() {
  local nom="$1"
  rm -rf "$TMP/spectacle"
  cp -r "$SOURCE" "$TMP/spectacle"
  rm -f "$TMP/spectacle/son/generique.mp4"
  sed -i '/^Video=generique\.mp4/d' "$TMP/spectacle/crokaltamba.ini"
  if [[ $MODE == wine ]]; then
    QT_QPA_PLATFORM=windows "$LANCEUR" "$PREFIXE" "" "$TMP/spectacle/$EXE" \
      >"$ARTEFACTS/$nom.log" 2>&1 &
  else
    QT_QPA_PLATFORM=xcb "$TMP/spectacle/$EXE" >"$ARTEFACTS/$nom.log" 2>&1 &
  fi
  PROGRAMME_PID=$!
  CONSOLE="$(fenetre "Commandes du Jour" 240)" || echec "la console n'est pas apparue"
  AFFICHAGE="$(fenetre "Crokal Tamba" 60)" || echec "l'affichage n'est pas apparu"
  # The sound output opens once the windows are painted (and late under Wine).
  sleep 3
}

# buzze SINK CHANNELS KEY: presses KEY on the console while recording all
# CHANNELS of SINK's monitor; fails unless the buzzer is heard there; closes
# the validation question.
buzze() {
  local sink="$1" canaux="$2" cle="$3" crete question
  parec --device="$sink.monitor" --raw --format=s16le --rate=44100 --channels="$canaux" \
    --latency-msec=20 \
    "$ARTEFACTS/$sink-$cle.raw" >/dev/null 2>&1 &
  ECOUTE_PID=$!
  sleep 0.5
  touche "$CONSOLE" "$cle"
  question="$(fenetre "Validation de la réponse" 30)" || echec "la question de validation n'est pas apparue"
  sleep 1.5
  kill "$ECOUTE_PID" 2>/dev/null
  wait "$ECOUTE_PID" 2>/dev/null
  ECOUTE_PID=""
  crete="$(crete_son "$ARTEFACTS/$sink-$cle.raw")"
  ((crete >= 1000)) || echec "touche $cle : le buzzer ne s'est pas fait entendre sur $sink (crête $crete)"
  etape "touche $cle : le buzzer a sonné sur $sink (crête $crete)"
  touche "$question" Escape
  disparue "Validation de la réponse" || echec "la question de validation ne s'est pas fermée"
}

quitte() {
  local quitter
  touche "$AFFICHAGE" Escape
  quitter="$(fenetre "DERNIERE QUESTION" 30)" || echec "la question pour quitter n'est pas apparue"
  touche "$quitter" Return
  for _ in $(seq 100); do
    kill -0 "$PROGRAMME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PROGRAMME_PID" 2>/dev/null; then
    # What the exit does is checked elsewhere: here only the sound counts.
    kill "$PROGRAMME_PID" 2>/dev/null
    [[ $MODE == wine ]] && WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
  fi
  wait "$PROGRAMME_PID" 2>/dev/null
  PROGRAMME_PID=""
}

module_de() {
  pactl list short modules | awk -v n="sink_name=$1" '$0 ~ n {print $1; exit}'
}

etape "8 canaux : la sortie par défaut est une sortie nulle à 8 canaux"
pactl load-module module-null-sink sink_name=huit channels=8 >/dev/null || echec "module-null-sink channels=8"
pactl set-default-sink huit
demarre huit-canaux
buzze huit 8 r
quitte
pactl unload-module "$(module_de huit)"
pactl set-default-sink nul

etape "bascule : une autre sortie devient celle par défaut"
demarre bascule
buzze nul 2 r
pactl load-module module-null-sink sink_name=autre >/dev/null || echec "module-null-sink autre"
pactl set-default-sink autre
# The output follows within a second.
sleep 1.5
buzze autre 2 y
etape "bascule : une troisième sortie devient celle par défaut, la précédente disparaît"
pactl load-module module-null-sink sink_name=troisieme >/dev/null || echec "module-null-sink troisieme"
pactl set-default-sink troisieme
pactl unload-module "$(module_de autre)"
sleep 1.5
buzze troisieme 2 r
quitte
etape "réussi"
