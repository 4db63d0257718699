#!/usr/bin/env bash
# The Windows program under Wine on a private X server, with Qt's "windows"
# platform plug-in (Wine draws through its X11 driver) and Wine's PulseAudio
# driver on a null sink: both windows appear, the buzzer key R sounds at the
# sink, as every press of a series of R and Y alternating and of R after R
# (Escape closing each question), and the quit question (Escape) answered
# with OK (Enter) ends the program by itself with exit code 0; then the same
# without a sound server (no audio device at all): the key still works,
# silently, and the program ends as well. Run on a copy of the deployed
# folder, so that the
# session files it writes stay out of it, in a Wine prefix of its own (the
# other tests' prefix has no display; its desktop process must not outlive
# this X server).
#
# With a count N as fifth argument: N starts and quits in a row (OK on the
# quit question, or the console closed, in turn), each of which must end by
# itself (nothing is killed).
#
# With "sans-media-foundation" as fifth argument: Windows without Media
# Foundation (mf, mfplat and evr disabled in Wine): the program says so at
# start in its message box "Crokal Tamba", which names the Media Feature
# Pack and is closed with OK; the pages with a video show without it; the
# buzzer is heard; the program ends with code 0.
#
# With "dossier-protege": a portable copy in a folder that cannot be written
# (chmod, or chattr +i for root, whom rights do not stop): the program says
# at start that the journal and the memos go to the user's folder under
# %LOCALAPPDATA%, the game's journal is written there, and after the program
# was killed a new start finds the game there and offers to take it up.
#
# With "deux-lettres": a show on a USB stick that comes back under another
# drive letter (two letters of Wine's dosdevices for one folder): a game
# cut short under K: is offered back when the show starts again from L:.
#
# Usage: ecran-x11.sh <lance-wine.sh> <Wine prefix> <deployed folder> <artefacts folder> [N | mode]
# Exit code: 0 passed, 77 when the tools are missing.
set -uo pipefail

LANCEUR="${1:?usage: ecran-x11.sh <lance-wine.sh> <préfixe Wine> <dossier déployé> <artefacts>}"
PREFIXE="${2:?}"
DEPLOIEMENT="${3:?}"
ARTEFACTS="${4:?}"
# A fifth argument N: N starts and quits in a row instead of the game; or
# the name of another scenario.
FOIS_QUITTE=""
SCENARIO="${5:-jeu}"
if [[ $SCENARIO =~ ^[0-9]+$ ]]; then
  FOIS_QUITTE="$SCENARIO"
  SCENARIO=quitte
fi
case $SCENARIO in
  jeu | quitte | sans-media-foundation | dossier-protege | deux-lettres) ;;
  *)
    echo "scénario inconnu : $SCENARIO" >&2
    exit 2
    ;;
esac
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
PROTEGE=""  # a folder made read-only, given back its rights at the end
DERNIERE_TOUCHE=""  # the buzzer key of the team marked as responding
LETTRES=()  # drive letters made in the prefix, removed at the end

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
  [[ -n "$PROTEGE" ]] && rend_droits "$PROTEGE"
  # The drive letters of the stick.
  local lettre
  for lettre in "${LETTRES[@]}"; do rm -f "$lettre"; done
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
# An empty value or "d" disables a DLL: Wine then answers as a Windows that
# does not have it.
[[ $SCENARIO == sans-media-foundation ]] && export WINEDLLOVERRIDES="mscoree,mshtml=;mf,mfplat,evr=d"
session_demarre "$ARTEFACTS" || exit 1
[[ -n "${PULSE_SERVER:-}" ]] || echec "le serveur PulseAudio n'a pas démarré (voir $ARTEFACTS/pulseaudio.log)"
etape "Xvfb sur $DISPLAY, openbox, PulseAudio (sortie nulle)"

if locale -a 2>/dev/null | grep -qi '^fr_FR.utf-\?8$'; then
  export LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8
fi

# demarre SON [garde]: starts the program on a fresh copy of the deployed
# folder, or on the copy already there with "garde"; SON is "avec"
# (PulseAudio's null sink) or "sans" (no sound server: Wine finds no audio
# device). Sets CONSOLE and AFFICHAGE.
demarre() {
  local son="$1" debut
  etape "démarrage de crokaltamba.exe (plate-forme windows, son : $son)"
  if [[ "${2:-}" != garde ]]; then
    rm -rf "$TMP/crokaltamba"
    cp -r "$DEPLOIEMENT" "$TMP/crokaltamba"
  fi
  debut=$(date +%s.%N)
  if [[ $son == avec ]]; then
    QT_QPA_PLATFORM=windows "$LANCEUR" "$PREFIXE" "" "${EXE_PROGRAMME:-$TMP/crokaltamba/crokaltamba.exe}" \
      >>"$ARTEFACTS/programme-$son.log" 2>&1 &
  else
    PULSE_SERVER="unix:$TMP/aucun-serveur" QT_QPA_PLATFORM=windows \
      "$LANCEUR" "$PREFIXE" "" "$TMP/crokaltamba/crokaltamba.exe" >>"$ARTEFACTS/programme-$son.log" 2>&1 &
  fi
  PROGRAMME_PID=$!

  # The prefix is made on the first run: minutes, not seconds.
  CONSOLE="$(fenetre "Commandes du Jour" 240)" || echec "la console « Commandes du Jour » n'est pas apparue"
  AFFICHAGE="$(fenetre "Crokal Tamba" 60)" || echec "l'affichage « Crokal Tamba » n'est pas apparu"
  etape "fenêtres présentes après $(python3 -c "print(round($(date +%s.%N) - $debut, 1))") s : console $CONSOLE, affichage $AFFICHAGE"
}

# ecoute_commence / ecoute_crete: records the null sink's monitor; once
# stopped, the loudest sample heard (0 to 32768) in CRETE.
ecoute_commence() {
  parec --device=nul.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
    "$ARTEFACTS/son-buzzer.raw" >/dev/null 2>&1 &
  ECOUTE_PID=$!
  sleep 0.5
}
ecoute_crete() {
  kill "$ECOUTE_PID" 2>/dev/null
  wait "$ECOUTE_PID" 2>/dev/null
  ECOUTE_PID=""
  CRETE="$(crete_son "$ARTEFACTS/son-buzzer.raw")"
}

# presse TOUCHE: one buzzer press while the sink is heard; the loudest
# sample in CRETE. The validation question opens when the responding team
# changes (the press of the other team); it is then closed with Escape,
# which leaves that team marked: the next press of the same team only sounds.
presse() {
  local question="" actif
  ecoute_commence
  xdotool key --clearmodifiers "$1"
  if [[ "$1" != "$DERNIERE_TOUCHE" ]]; then
    question="$(fenetre "Validation de la réponse" 5)"
    if [[ -z "$question" ]]; then
      actif="$(xdotool getactivewindow getwindowname 2>/dev/null)"
      etape "appui $1 : pas de question de validation (fenêtre active : ${actif:-aucune})"
    fi
  fi
  sleep 0.8
  ecoute_crete
  if [[ -n "$question" ]]; then
    DERNIERE_TOUCHE="$1"
    xdotool key --clearmodifiers Escape
    disparue "Validation de la réponse" || echec "la question de validation ne s'est pas fermée"
  fi
  # A host waits a moment before the next press.
  sleep 0.3
}

# serie NOM TOUCHES...: presses each key in turn on the console (the question
# that a change of team opens closed with Escape); every press must be heard.
serie() {
  local nom="$1" muettes=() n=0
  shift
  xdotool windowactivate --sync "$CONSOLE" >/dev/null 2>&1 || xdotool windowfocus --sync "$CONSOLE" >/dev/null 2>&1
  sleep 0.3
  for t in "$@"; do
    n=$((n + 1))
    presse "$t"
    ((CRETE >= 1000)) || muettes+=("$n:$t($CRETE)")
  done
  ((${#muettes[@]} == 0)) || echec "$nom : ${#muettes[@]} appuis sur $n sans buzzer : ${muettes[*]}"
  etape "$nom : les $n appuis ont sonné"
}

# descendants PID: the processes started under PID (the launcher's wine
# process, whichever path or drive letter named the program).
descendants() {
  local p
  for p in $(pgrep -P "$1"); do
    echo "$p"
    descendants "$p"
  done
}

# quitte SON [console]: Escape on the display, then OK (Enter), or the
# console closed; the program must end by itself, with code 0.
quitte() {
  local son="$1" quitter code debut restes p t
  if [[ "${2:-}" == console ]]; then
    etape "fermeture de la console (Alt+F4)"
    touche "$CONSOLE" alt+F4
  else
    etape "Échap sur l'affichage puis « OK » (Entrée)"
    touche "$AFFICHAGE" Escape
    quitter="$(fenetre "DERNIERE QUESTION" 30)" || echec "la question pour quitter n'est pas apparue"
    touche "$quitter" Return
  fi
  debut=$(date +%s.%N)
  for _ in $(seq 150); do
    kill -0 "$PROGRAMME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PROGRAMME_PID" 2>/dev/null; then
    if xdotool search --onlyvisible --name "^(Commandes du Jour|Crokal Tamba)\$" >/dev/null 2>&1; then
      echec "le programme ne s'est pas arrêté après « OK »"
    fi
    # The threads of the process left in its exit, for whoever looks into it:
    # as Linux sees them (where each waits in the kernel), then as Wine does
    # (a process already ending cannot be attached to).
    restes=$(descendants "$PROGRAMME_PID")
    for p in $restes; do
      for t in /proc/"$p"/task/*; do
        echo "$p/${t##*/} $(cat "$t/comm" 2>/dev/null) $(cat "$t/wchan" 2>/dev/null) $(cut -d' ' -f1 "$t/syscall" 2>/dev/null)"
      done
    done >"$ARTEFACTS/sortie-bloquee.txt" 2>&1
    WINEPREFIX="$PREFIXE" WINEDEBUG=-all timeout 60 winedbg --command "bt all" \
      >>"$ARTEFACTS/sortie-bloquee.txt" 2>&1
    # The native stacks of what is left, when gdb is there.
    if command -v gdb >/dev/null; then
      for p in $restes; do
        timeout 60 gdb -p "$p" -batch -ex "thread apply all bt" >>"$ARTEFACTS/sortie-bloquee.txt" 2>&1
      done
    fi
    # Wine refuses to attach to a process it counts as ending: the program's
    # own end ran to its TerminateProcess, and what is left is the Unix
    # process, held by native threads (Mesa's, under Wine's Direct3D). A real
    # Windows ends a process in its kernel; here Wine's leftover is ended and
    # said, the exit code being lost with it.
    if grep -q "^Can't attach process [0-9a-f]*: error 5" "$ARTEFACTS/sortie-bloquee.txt" &&
       ! grep -qi "in process [0-9a-f]* (.*crokaltamba\.exe)" "$ARTEFACTS/sortie-bloquee.txt"; then
      # shellcheck disable=SC2086  # one pid a word
      kill -KILL $restes 2>/dev/null
      wait "$PROGRAMME_PID" 2>/dev/null
      PROGRAMME_PID=""
      etape "AVERTISSEMENT : le programme a fini sous Wine, mais Wine a laissé son processus Unix dans sa sortie (fils natifs) ; arrêté par le test (voir $ARTEFACTS/sortie-bloquee.txt)"
      return 0
    fi
    echec "fenêtres fermées, le programme est resté dans sa sortie (son : $son ; fils d'exécution : $ARTEFACTS/sortie-bloquee.txt)"
  fi
  wait "$PROGRAMME_PID"
  code=$?
  PROGRAMME_PID=""
  ((code == 0)) || echec "le programme s'est arrêté avec le code $code"
  etape "le programme s'est arrêté seul en $(python3 -c "print(round($(date +%s.%N) - $debut, 1))") s, avec le code 0"
}

# joue SON: one run of the program; with a sound server the buzzer must be
# heard at the sink, every press of a series too; without one the program
# must go on silently.
joue() {
  local son="$1" question
  demarre "$son"

  # The windows show before the program has opened its sound output under
  # Wine (Wine's audio driver answers late): the key waits until start-up
  # is over, as a host does.
  sleep 3
  etape "touche R sur la console : le buzzer de Ketchup"
  [[ $son == avec ]] && ecoute_commence
  touche "$CONSOLE" r
  question="$(fenetre "Validation de la réponse" 30)" || echec "la question de validation n'est pas apparue"
  if [[ $son == avec ]]; then
    sleep 1.5
    ecoute_crete
    ((CRETE >= 1000)) || echec "le buzzer ne s'est pas fait entendre à la sortie nulle (crête $CRETE)"
    etape "le buzzer a sonné (crête $CRETE)"
  else
    etape "sans périphérique audio : la question est venue, le programme répond"
  fi

  touche "$question" Escape
  disparue "Validation de la réponse" || echec "la question de validation ne s'est pas fermée"
  DERNIERE_TOUCHE=r

  if [[ $son == avec ]]; then
    # Every press counts, whatever window its release went to (the question
    # opens on the press).
    serie "R et Y en alternance" r y r y r y r y r y r y
    serie "R après R" r r r r r r r r r r r r
  fi
  quitte "$son"
}

# Starts and quits in a row: each run must end by itself.
demarrages_quitte() {
  local n
  for n in $(seq "$1"); do
    demarre avec
    sleep 2
    # One run in two ends by closing the console.
    if ((n % 2 == 0)); then
      quitte "avec, démarrage $n sur $1" console
    else
      quitte "avec, démarrage $n sur $1"
    fi
  done
}

# boite_message SECONDS: the id of the message box titled "Crokal Tamba" as
# the display is: the narrower of the two windows of that title.
boite_message() {
  local id largeur ecran
  ecran="$(xdotool getdisplaygeometry | cut -d' ' -f1)"
  for _ in $(seq $(($1 * 10))); do
    for id in $(xdotool search --onlyvisible --name '^Crokal Tamba$' 2>/dev/null); do
      largeur="$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')"
      if [[ -n "$largeur" ]] && ((largeur < ecran / 2)); then
        echo "$id"
        return 0
      fi
    done
    kill -0 "$PROGRAMME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# disparue_id WINDOW: waits (15 s at most) until that window is no longer
# shown.
disparue_id() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}

# texte_boite WINDOW: the text of a Qt message box, copied by it (Ctrl+C)
# and read from the X clipboard (Wine hands it over); empty without Tk.
texte_boite() {
  touche "$1" ctrl+c
  sleep 0.5
  timeout 10 python3 - 2>/dev/null <<'PY'
import tkinter
racine = tkinter.Tk()
racine.withdraw()
print(racine.clipboard_get())
PY
}

# Windows without Media Foundation: no crash, the teacher told what to
# install, the pages without their videos, the buzzers heard.
joue_sans_media_foundation() {
  local boite texte question
  demarre avec
  boite="$(boite_message 60)" || echec "pas de message sur Media Foundation au démarrage"
  texte="$(texte_boite "$boite")"
  if python3 -c "import tkinter" 2>/dev/null; then
    printf '%s\n' "$texte" >"$ARTEFACTS/message-media-foundation.txt"
    [[ $texte == *"Media Feature Pack"* && $texte == *"sans leurs vidéos"* ]] ||
      echec "le message ne nomme pas le Media Feature Pack : $texte"
    etape "message au démarrage : ${texte//$'\n'/ }"
  else
    etape "message au démarrage présent (texte non lu : Tk absent de python3)"
  fi
  touche "$boite" Return
  disparue_id "$boite" || echec "le message ne s'est pas fermé avec OK"
  AFFICHAGE="$(fenetre "Crokal Tamba" 5)" || echec "l'affichage a disparu"

  # The pages that play a video (the arrows move through the pages), shown
  # without it: the program is still there a moment later.
  touche "$CONSOLE" Right Right Right
  sleep 3
  kill -0 "$PROGRAMME_PID" 2>/dev/null || echec "le programme s'est arrêté sur les pages à vidéo"
  fenetre "Crokal Tamba" 1 >/dev/null || echec "l'affichage a disparu sur les pages à vidéo"
  etape "pages à vidéo affichées sans elles, le programme tourne"

  ecoute_commence
  touche "$CONSOLE" r
  question="$(fenetre "Validation de la réponse" 30)" || echec "la question de validation n'est pas apparue"
  sleep 1.5
  ecoute_crete
  ((CRETE >= 1000)) || echec "le buzzer ne s'est pas fait entendre sans Media Foundation (crête $CRETE)"
  etape "le buzzer a sonné sans Media Foundation (crête $CRETE)"
  touche "$question" Escape
  disparue "Validation de la réponse" || echec "la question de validation ne s'est pas fermée"
  quitte "sans Media Foundation"
}

# protege FOLDER: no file can be made in it any more (false when this
# system cannot do that); rend_droits FOLDER gives its rights back.
protege() {
  if (($(id -u) == 0)); then
    chattr +i "$1" 2>/dev/null || return 1
  else
    chmod a-w "$1"
  fi
  PROTEGE="$1"
  if touch "$1/.essai" 2>/dev/null; then
    rm -f "$1/.essai"
    rend_droits "$1"
    return 1
  fi
}
rend_droits() {
  (($(id -u) == 0)) && chattr -i "$1" 2>/dev/null
  chmod u+w "$1"
  PROTEGE=""
}

# joue_deux_lettres: the show on a stick, reached as K: then as L: (two
# drive letters of the prefix for one folder, as a stick gets another letter
# on the next PC): the game cut short under K: is offered back under L:.
joue_deux_lettres() {
  local cle="$TMP/cle" journal_log k l
  rm -rf "$cle"
  mkdir -p "$cle"
  cp -r "$DEPLOIEMENT" "$cle/crokaltamba"
  # The prefix is made on its first use.
  "$LANCEUR" "$PREFIXE" "" --demarre >/dev/null 2>&1
  k="$PREFIXE/dosdevices/k:"
  l="$PREFIXE/dosdevices/l:"
  LETTRES=("$k" "$l")
  ln -sfn "$cle" "$k"
  ln -sfn "$cle" "$l"
  export CROKALTAMBA_ESSAI_OUINON=oui
  journal_log="$ARTEFACTS/programme-avec.log"
  : >"$journal_log"
  EXE_PROGRAMME='K:\crokaltamba\crokaltamba.exe' demarre avec garde
  sleep 3
  # A Miam for Ketchup (key A): the game changed, its journal is written.
  touche "$CONSOLE" a
  for _ in $(seq 100); do
    grep -q $'\tscore\t' "$cle/crokaltamba/sessions/journal/crokaltamba-partie.txt" 2>/dev/null && break
    sleep 0.2
  done
  grep -q $'\tscore\t' "$cle/crokaltamba/sessions/journal/crokaltamba-partie.txt" 2>/dev/null ||
    echec "le Miam n'est pas écrit au journal sous K:"
  grep -qiE 'K:[\/]crokaltamba' "$cle/crokaltamba/sessions/journal/crokaltamba-partie.txt" ||
    echec "le journal ne nomme pas le spectacle sous K: (voir $cle/crokaltamba/sessions/journal/crokaltamba-partie.txt)"
  etape "journal écrit sous K:"

  # The stick pulled out: nothing of the program's own end runs.
  WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
  wait "$PROGRAMME_PID"
  PROGRAMME_PID=""
  rm -f "$k"

  cp "$journal_log" "$ARTEFACTS/programme-premier.log"
  : >"$journal_log"
  EXE_PROGRAMME='L:\crokaltamba\crokaltamba.exe' demarre avec garde
  sleep 3
  quitte "deux lettres, reprise sous L:"
  grep -qF "QUESTION La dernière partie ne s'est pas terminée normalement. Elle a été retrouvée : Ketchup 1 Miam(s)" "$journal_log" ||
    echec "la partie interrompue sous K: n'a pas été proposée à la reprise sous L: (voir $journal_log)"
  etape "sous L:, la partie commencée sous K: est retrouvée"
}

# A portable copy in a folder that cannot be written: the journal goes to
# the user's folder, named at start, and a game cut short is found there.
joue_dossier_protege() {
  local journal local_appdata sessions journal_log
  local_appdata="$PREFIXE/drive_c/users/$(id -un)/AppData/Local"
  rm -rf "$local_appdata/Crokal Tamba/crokaltamba"
  rm -rf "$TMP/crokaltamba"
  cp -r "$DEPLOIEMENT" "$TMP/crokaltamba"
  if ! protege "$TMP/crokaltamba"; then
    echo "SKIP: ce système laisse écrire dans un dossier protégé (ni les droits ni chattr +i ne l'empêchent)" >&2
    exit 77
  fi
  sessions="Z:$(printf '%s' "$TMP/crokaltamba/sessions/" | sed 's|/|\\|g')"
  # Messages and questions printed on the standard output, questions
  # answered "Oui" (the program's test seam).
  export CROKALTAMBA_ESSAI_OUINON=oui
  journal_log="$ARTEFACTS/programme-avec.log"
  : >"$journal_log"
  demarre avec garde
  sleep 3
  # A Miam for Ketchup (key A): the game changed, its journal is written.
  touche "$CONSOLE" a
  journal="$local_appdata/Crokal Tamba/crokaltamba/journal/crokaltamba-partie.txt"
  for _ in $(seq 100); do
    grep -q $'\tscore\t' "$journal" 2>/dev/null && break
    sleep 0.2
  done
  grep -q $'\tscore\t' "$journal" 2>/dev/null ||
    echec "le Miam n'est pas écrit au journal dans le dossier de l'utilisateur (${journal#"$PREFIXE/"})"
  etape "journal écrit dans le dossier de l'utilisateur : ${journal#"$PREFIXE/"}"

  # Cut short (a crash, a power cut): nothing of the program's own end runs.
  WINEPREFIX="$PREFIXE" wineserver -k 2>/dev/null
  wait "$PROGRAMME_PID"
  PROGRAMME_PID=""
  grep -qF "ERREUR Le dossier « $sessions » du spectacle ne peut pas être écrit. Le journal de la partie et les mémos sont rangés dans le dossier « C:\\users\\$(id -un)\\AppData\\Local\\Crokal Tamba\\crokaltamba\\ »." "$journal_log" ||
    echec "pas de message sur le dossier protégé au démarrage (voir $journal_log)"
  [[ ! -e "$TMP/crokaltamba/sessions" ]] || echec "un dossier sessions a été créé dans le dossier protégé"
  etape "au démarrage, le message nomme le dossier de l'utilisateur"

  cp "$journal_log" "$ARTEFACTS/programme-premier.log"
  : >"$journal_log"
  demarre avec garde
  sleep 3
  quitte "dossier protégé, reprise"
  grep -qF "QUESTION La dernière partie ne s'est pas terminée normalement. Elle a été retrouvée : Ketchup 1 Miam(s)" "$journal_log" ||
    echec "la partie interrompue n'a pas été proposée à la reprise (voir $journal_log)"
  (($(grep -c '^ERREUR ' "$journal_log") == 1)) ||
    echec "au second démarrage, un seul message était attendu (voir $journal_log)"
  etape "au second démarrage, la partie est retrouvée dans le dossier de l'utilisateur"
}

case $SCENARIO in
  dossier-protege) joue_dossier_protege ;;
  deux-lettres) joue_deux_lettres ;;
  quitte) demarrages_quitte "$FOIS_QUITTE" ;;
  sans-media-foundation) joue_sans_media_foundation ;;
  *)
    joue avec
    joue sans
    ;;
esac
