#!/usr/bin/env bash
# Benchmarks of Crokal Tamba on the sample show, in a Release build
# (build-bench/), under a private X server (Xvfb + openbox) and a private
# PulseAudio server whose default sink is a null sink, recorded through its
# monitor:
#   - a buzzer key (a real key press through XTest) until its sound reaches
#     the sink, against a plain QSoundEffect and a plain QMediaPlayer;
#   - start-up until both windows are shown and painted, against a minimal
#     Qt Widgets program;
#   - a score key until both pictures of the team show the new score;
#   - a page change until the first frame of its video;
#   - the peak memory of a whole game;
#   - on request (part "endurance"), a long run of real play (30 minutes by
#     default) with the program's memory, threads and open files sampled
#     every 30 s.
#   - the Windows program under Wine (part "windows", when the deployed
#     folder of the Windows build exists): its start-up and its buzzer key,
#     measured as the Linux program's, beside them in the same run.
# Prints, for each figure, the median, the 95th percentile and the number of
# trials, and writes them to build-bench/bench-resultats.txt.
#
# Usage: bench/lance-bench.sh [--rapide] [--seulement PARTIES]
#                             [--duree-endurance MINUTES] [--heaptrack]
#   --rapide     fewer trials
#   --seulement  comma-separated parts to run: programme (start-ups and the
#                program's buzzer), comparaison (plain Qt players), affichage
#                (score pictures, video pages, whole game), endurance (long
#                real play, memory sampled), windows (the Windows program
#                under Wine); all but endurance by default, windows only
#                when its folder exists
#   --duree-endurance  minutes of play of the endurance part (30)
#   --heaptrack  the endurance part runs the program under heaptrack and
#                prints heaptrack_print's summary of it
# CT_BENCH_WINDOWS: the deployed folder of the Windows build (default
# build-windows/deploiement/crokaltamba, made by the build preset "windows"
# with the target deploiement-windows).
# CT_ENDURANCE_CAPTURES=1 in the environment: the endurance part takes a
# screenshot after the first action of each kind (to check its script).
set -uo pipefail

RACINE="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$RACINE/build-bench"
# Both can be moved (CT_BENCH_MESURES, CT_BENCH_RESULTATS), so that two runs
# of the bench may go side by side.
MESURES="${CT_BENCH_MESURES:-$BUILD/bench-mesures}"
RESULTATS="${CT_BENCH_RESULTATS:-$BUILD/bench-resultats.txt}"

LANCEMENTS=10       # start-ups of the program and of the minimal program
PRESSES=60          # buzzer presses in a row, for each player
ESSAIS_SCORES=200
ESSAIS_VIDEO=25
MINUTES_ENDURANCE=30
HEAPTRACK=""
PARTIES="programme,comparaison,affichage"
DEPLOIEMENT_WINDOWS="${CT_BENCH_WINDOWS:-$RACINE/build-windows/deploiement/crokaltamba}"
[[ -f "$DEPLOIEMENT_WINDOWS/crokaltamba.exe" ]] && PARTIES="$PARTIES,windows"
LANCEMENTS_WINE=5   # each start under Wine takes seconds
PRESSES_WINE=30
ARGUMENTS=("$@")
while (($#)); do
  case "$1" in
    --rapide)
      LANCEMENTS=3
      PRESSES=20
      ESSAIS_SCORES=60
      ESSAIS_VIDEO=5
      LANCEMENTS_WINE=2
      PRESSES_WINE=20
      ;;
    --seulement)
      PARTIES="${2:-}"
      shift
      ;;
    --duree-endurance)
      MINUTES_ENDURANCE="${2:-}"
      [[ "$MINUTES_ENDURANCE" =~ ^[0-9]+([.][0-9]+)?$ ]] ||
        { echo "--duree-endurance : un nombre de minutes" >&2; exit 2; }
      shift
      ;;
    --heaptrack) HEAPTRACK=1 ;;
    *)
      echo "usage : $0 [--rapide] [--seulement programme,comparaison,affichage,endurance]" \
        "[--duree-endurance MINUTES] [--heaptrack]" >&2
      exit 2
      ;;
  esac
  shift
done
partie() { [[ ",$PARTIES," == *",$1,"* ]]; }

# --- Packages, build -------------------------------------------------------
if [[ -z "${CT_BENCH_DANS_SESSION:-}" ]]; then
  bash "$RACINE/scripts/setup-debian.sh" --bench || exit 1
  (cd "$RACINE" && cmake --preset bench >/dev/null) || exit 1
  cmake --build "$BUILD" -j2 --target crokaltamba demo_show ct_bench_affichage \
    ct_comparaison_son ct_programme_minimal ct_sonde || exit 1
  # A session bus of its own, as on a desktop (Qt looks for the
  # accessibility bus at start-up).
  export CT_BENCH_DANS_SESSION=1
  exec dbus-run-session -- bash "$0" "${ARGUMENTS[@]}"
fi

# CT_BENCH_BIN: another show folder holding the program to measure (an
# older build kept aside, for a before/after comparison).
BIN="${CT_BENCH_BIN:-$BUILD/bin}"
OUTILS="$BUILD/bench"
SONDE="$OUTILS/ct_sonde"
rm -rf "$MESURES"
mkdir -p "$MESURES"
TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-bench.XXXXXX")"
PIDS=()
PROGRAMME_PID=""

# shellcheck source=../scripts/session-graphique.sh
source "$RACINE/scripts/session-graphique.sh"

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  [[ -n "$PROGRAMME_PID" ]] && kill "$PROGRAMME_PID" 2>/dev/null
  session_arrete
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

echo "[bench] charge au départ : $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cœurs)"
CHARGE_DEBUT="$(cut -d' ' -f1-3 /proc/loadavg)"

# --- X server, window manager, sound server --------------------------------
session_demarre "$MESURES" || exit 1
[[ -n "${PULSE_SERVER:-}" ]] || { echo "PulseAudio n'a pas démarré" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb

# --- Helpers ---------------------------------------------------------------
# The id of the visible window whose title is exactly $1 (waits up to 15 s).
fenetre() {
  local motif
  motif="^$(printf '%s' "$1" | sed 's/[.[\*^$()+?{|]/\\&/g')\$"
  timeout 15 xdotool search --sync --onlyvisible --name "$motif" 2>/dev/null | head -1
}

active() {
  [[ -n "$1" ]] && timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1
  sleep 0.2
}

disparue() {
  local motif
  motif="^$(printf '%s' "$1" | sed 's/[.[\*^$()+?{|]/\\&/g')\$"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$motif" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The journals that a stopped program leaves behind (the picks journal, the
# game journal of a game that did not end normally) would make the next
# start ask whether to take them up: a question box in front of every
# measured start. The bench never takes a game up.
efface_journaux() {
  rm -f "$BIN"/sessions/crokaltamba-journal*.txt "$BIN"/sessions/journal/crokaltamba-partie*.txt
}

arrete_programme() {
  [[ -z "$PROGRAMME_PID" ]] && return
  kill "$PROGRAMME_PID" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$PROGRAMME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$PROGRAMME_PID" 2>/dev/null
  PROGRAMME_PID=""
  efface_journaux
  sleep 0.5
}

# Starts a program through the probe, which writes its start-up time to $1.
# The program stays running (PROGRAMME_PID).
lance() {
  local sortie="$1"
  shift
  "$SONDE" demarrage --pid-fichier "$TMP/pid" "$@" >>"$sortie" 2>>"$MESURES/sonde.log" || return 1
  PROGRAMME_PID="$(cat "$TMP/pid")"
}

# Buzzer presses on the focused window: latencies to $1, misses counted in
# $2, gaps inside the sounds (the output running dry) added to coupures.txt;
# the probe's own lines kept beside $1 (X.sonde), for the split into input,
# program and output.
presses() {
  local latences="$1" manques="$2"
  shift 2
  "$SONDE" buzzer --source nul.monitor "$@" 2>>"$MESURES/sonde.log" |
    tee -a "${latences%.txt}.sonde" |
    while read -r cle valeur _ coupures _; do
      case "$cle" in
        latence_ms)
          echo "$valeur" >>"$latences"
          echo "$(basename "$latences" .txt) ${coupures:-0}" >>"$MESURES/coupures.txt"
          ;;
        manque) echo 1 >>"$manques" ;;
      esac
    done
}

# The two series of a running program, on its console, after its first
# press: R and Y in turn (each press opens the validation question, closed
# with Escape as a host does), then R after R (Ketchup stays marked: each
# press only sounds). Files buzzer_<$1>alterne.txt and buzzer_<$1>programme.txt.
series_buzzer() {
  local prefixe="$1" nombre="$2"
  touch "$MESURES/buzzer_${prefixe}alterne.txt" "$MESURES/buzzer_${prefixe}alterne_manques.txt" \
    "$MESURES/buzzer_${prefixe}programme.txt" "$MESURES/buzzer_${prefixe}programme_manques.txt"
  presses "$MESURES/buzzer_${prefixe}alterne.txt" "$MESURES/buzzer_${prefixe}alterne_manques.txt" \
    --touches y,r --questions --precedente r --presses "$nombre" --intervalle-ms 900 --silence-ms 300
  presses "$MESURES/buzzer_${prefixe}programme.txt" "$MESURES/buzzer_${prefixe}programme_manques.txt" \
    --touches r --questions --precedente r --presses "$nombre" --intervalle-ms 900 --silence-ms 300
}

BUZZER="$BIN/son/buzzer-ketchup.wav"
PROGRAMME="$BIN/crokaltamba"

# --- Start-up and the first buzzer press -----------------------------------
if partie programme; then
  echo "[bench] démarrage : $LANCEMENTS lancements du programme et du programme minimal"
  efface_journaux
  touch "$MESURES/premiere_presse.txt" "$MESURES/premiere_presse_manques.txt"
  # A start-up whose windows do not all come on screen is counted apart and
  # tried again (three times as many attempts at most).
  touch "$MESURES/demarrages_rates.txt"
  n=0
  essais=0
  while ((n < LANCEMENTS && essais < 3 * LANCEMENTS)); do
    essais=$((essais + 1))
    "$SONDE" demarrage --titre "Minimal affichage" --titre "Minimal console" \
      -- "$OUTILS/ct_programme_minimal" 2>>"$MESURES/sonde.log" |
      awk '{print $2}' >>"$MESURES/demarrage_minimal.txt"
    sleep 0.5
    if ! CROKALTAMBA_TRACE_SON="$MESURES/trace-linux.txt" lance "$TMP/demarrage.txt" \
        --titre "Crokal Tamba" --titre "Commandes du Jour" -- "$PROGRAMME"; then
      echo "[bench] lancement $essais : fenêtres pas toutes à l'écran (voir $MESURES/sonde.log)" >&2
      echo 1 >>"$MESURES/demarrages_rates.txt"
      sleep 0.5
      continue
    fi
    n=$((n + 1))
    # The About window opened at start-up is closed first (Escape: under
    # Wine, Alt+F4 leaves Alt down for the program, its release going to the
    # closed window, and Escape then no longer closes the questions); then R
    # on the console, once the start-up music and the title video are over.
    # The question it opens is closed with Escape.
    apropos="$(fenetre "A propos...")"
    active "$apropos"
    xdotool key Escape
    disparue "A propos..."
    console="$(fenetre "Commandes du Jour")"
    active "$console"
    presses "$MESURES/premiere_presse.txt" "$MESURES/premiere_presse_manques.txt" \
      --presses 1 --silence-ms 1500 --questions

    if ((n == LANCEMENTS)); then
      echo "[bench] buzzer du programme : $PRESSES presses de R et Y en alternance, $PRESSES de R après R"
      series_buzzer "" "$PRESSES"
      if [[ -r "/proc/$PROGRAMME_PID/status" ]]; then
        awk '/^VmHWM/ {printf "%.1f\n", $2 / 1024}' "/proc/$PROGRAMME_PID/status" \
          >"$MESURES/memoire_programme_buzzer.txt"
      fi
    fi
    arrete_programme
  done
  if ((n < LANCEMENTS)); then
    echo "[bench] le programme n'a démarré que $n fois sur $essais" >&2
    exit 1
  fi
  awk '{print $2}' "$TMP/demarrage.txt" >"$MESURES/demarrage_programme.txt"

fi
# --- The Windows program under Wine ----------------------------------------
# Run as the Linux program above: the same probe, titles and key, on a copy of
# the deployed folder, with Qt's windows platform plug-in on this X server and
# Wine's PulseAudio driver on the null sink. One Wine prefix, made once
# (minutes) and kept in the bench build; its server runs for the whole part.
if partie windows; then
  if [[ ! -f "$DEPLOIEMENT_WINDOWS/crokaltamba.exe" ]] || ! command -v wine >/dev/null 2>&1; then
    echo "[bench] windows : $DEPLOIEMENT_WINDOWS/crokaltamba.exe ou wine absent : partie sautée" >&2
  else
    echo "[bench] Windows sous Wine : $LANCEMENTS_WINE lancements, $PRESSES_WINE presses"
    PREFIXE_WINE="$BUILD/wine"
    BIN_WINE="$TMP/crokaltamba-windows"
    cp -r "$DEPLOIEMENT_WINDOWS" "$BIN_WINE"
    "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" --demarre
    touch "$MESURES/premiere_presse_wine.txt" "$MESURES/premiere_presse_wine_manques.txt" \
      "$MESURES/demarrages_rates_wine.txt"
    n=0
    essais=0
    while ((n < LANCEMENTS_WINE && essais < 3 * LANCEMENTS_WINE)); do
      essais=$((essais + 1))
      rm -f "$BIN_WINE"/sessions/crokaltamba-journal*.txt "$BIN_WINE"/sessions/journal/crokaltamba-partie*.txt
      if ! QT_QPA_PLATFORM=windows CROKALTAMBA_TRACE_SON="Z:${MESURES//\//\\}\\trace-wine.txt" \
          lance "$TMP/demarrage_wine.txt" --delai-ms 180000 \
          --titre "Crokal Tamba" --titre "Commandes du Jour" \
          -- "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" "$BIN_WINE/crokaltamba.exe"; then
        echo "[bench] Wine, lancement $essais : fenêtres pas toutes à l'écran" >&2
        echo 1 >>"$MESURES/demarrages_rates_wine.txt"
        arrete_programme
        "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" --arrete
        "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" --demarre
        continue
      fi
      n=$((n + 1))
      apropos="$(fenetre "A propos...")"
      active "$apropos"
      xdotool key Escape
      disparue "A propos..."
      console="$(fenetre "Commandes du Jour")"
      active "$console"
      presses "$MESURES/premiere_presse_wine.txt" "$MESURES/premiere_presse_wine_manques.txt" \
        --presses 1 --silence-ms 1500 --questions
      if ((n == LANCEMENTS_WINE)); then
        series_buzzer wine_ "$PRESSES_WINE"
      fi
      # A signal to Wine's loader leaves the Windows process running: every
      # process of the prefix is ended through its server, started again for
      # the next launch.
      arrete_programme
      "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" --arrete
      "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" --demarre
    done
    awk '{print $2}' "$TMP/demarrage_wine.txt" >"$MESURES/demarrage_wine.txt" 2>/dev/null
    "$RACINE/scripts/lance-wine.sh" "$PREFIXE_WINE" "" --arrete
  fi
fi

# --- Plain Qt players of the same sound ------------------------------------
if partie comparaison; then
  # Qt's default media back end, then QMediaPlayer on the FFmpeg one (which the
  # program chooses for its videos and its other sounds).
  for mode in effet media media-ffmpeg; do
    case $mode in
      effet) titre="Comparaison QSoundEffect" moteur="" ;;
      media) titre="Comparaison QMediaPlayer" moteur="" ;;
      media-ffmpeg) titre="Comparaison QMediaPlayer" moteur="ffmpeg" ;;
    esac
    echo "[bench] buzzer, $titre ${moteur:+($moteur)} : $PRESSES presses"
    QT_MEDIA_BACKEND="$moteur" lance "$TMP/demarrage-$mode.txt" --titre "$titre" -- \
      "$OUTILS/ct_comparaison_son" "${mode%-ffmpeg}" "$BUZZER" ||
      { echo "[bench] $titre n'a pas démarré" >&2; exit 1; }
    active "$(fenetre "$titre")"
    touch "$TMP/$mode.txt" "$MESURES/buzzer_${mode}_manques.txt" "$MESURES/buzzer_${mode}_premiere_manques.txt"
    presses "$TMP/$mode.txt" "$MESURES/buzzer_${mode}_manques.txt" \
      --presses "$PRESSES" --intervalle-ms 900 --silence-ms 300
    # The first press after start-up apart, as for the program.
    head -1 "$TMP/$mode.txt" >"$MESURES/buzzer_${mode}_premiere.txt"
    tail -n +2 "$TMP/$mode.txt" >"$MESURES/buzzer_${mode}.txt"
    arrete_programme
  done

fi
# --- In process: score pictures, video pages, a whole game -----------------
if partie affichage; then
  echo "[bench] images de score : $ESSAIS_SCORES essais"
  "$OUTILS/ct_bench_affichage" scores "$BIN" "$ESSAIS_SCORES" 2>>"$MESURES/affichage.log" >"$TMP/scores.txt"
  echo "[bench] pages vidéo : $ESSAIS_VIDEO + $ESSAIS_VIDEO essais"
  "$OUTILS/ct_bench_affichage" video "$BIN" "$ESSAIS_VIDEO" 2>>"$MESURES/affichage.log" >"$TMP/video.txt"
  echo "[bench] partie complète"
  "$OUTILS/ct_bench_affichage" partie "$BIN" 2>>"$MESURES/affichage.log" >"$TMP/partie.txt"
  for fichier in scores video partie; do
    while read -r cle valeur; do
      echo "$valeur" >>"$MESURES/$cle.txt"
    done <"$TMP/$fichier.txt"
  done

fi
# --- Endurance: long real play, memory sampled -----------------------------
if partie endurance; then
  efface_journaux
  echo "[bench] endurance : positions des contrôles (arbre d'accessibilité, programme à part)"
  # A D-Bus session of its own: the accessibility bus ends with it, and the
  # measured program runs without accessibility, as in a classroom.
  if ! dbus-run-session -- /usr/bin/python3 "$RACINE/bench/endurance/endurance.py" calibre \
    --programme "$PROGRAMME" --sortie "$MESURES/endurance-positions.json" \
    >>"$MESURES/endurance.log" 2>&1; then
    echo "[bench] endurance : positions introuvables (voir $MESURES/endurance.log)" >&2
    exit 1
  fi
  efface_journaux
  ENVELOPPE=""
  if [[ -n "$HEAPTRACK" ]]; then
    ENVELOPPE="heaptrack -o $MESURES/heaptrack.crokaltamba"
  fi
  SECONDES_ENDURANCE="$(awk -v m="$MINUTES_ENDURANCE" 'BEGIN { printf "%d", m * 60 }')"
  echo "[bench] endurance : $MINUTES_ENDURANCE minutes de jeu${HEAPTRACK:+ sous heaptrack}"
  /usr/bin/python3 "$RACINE/bench/endurance/endurance.py" joue --programme "$PROGRAMME" \
    --positions "$MESURES/endurance-positions.json" --mesures "$MESURES" \
    --duree "$SECONDES_ENDURANCE" --enveloppe "$ENVELOPPE" ${CT_ENDURANCE_CAPTURES:+--captures} \
    2>&1 | tee -a "$MESURES/endurance.log"
  if [[ -n "$HEAPTRACK" ]]; then
    donnees="$(ls -t "$MESURES"/heaptrack.crokaltamba*.zst "$MESURES"/heaptrack.crokaltamba*.gz \
      2>/dev/null | head -1)"
    if [[ -n "$donnees" ]]; then
      heaptrack_print --print-leaks 1 --print-peaks 1 --print-allocators 1 \
        --print-temporary 0 -n 25 "$donnees" >"$MESURES/heaptrack-resume.txt" 2>&1
      echo "[bench] heaptrack : $donnees, résumé dans $MESURES/heaptrack-resume.txt"
    fi
  fi
fi

CHARGE_FIN="$(cut -d' ' -f1-3 /proc/loadavg)"

# The program's own stamps split each series' figures into input, program
# and output (X_entree.txt, X_programme.txt, X_sortie.txt).
for systeme in linux wine; do
  [[ -s "$MESURES/trace-$systeme.txt" ]] || continue
  [[ $systeme == linux ]] && prefixe="" || prefixe="wine_"
  sondes=()
  for f in "$MESURES/buzzer_${prefixe}alterne.sonde" "$MESURES/buzzer_${prefixe}programme.sonde" \
    "$MESURES/premiere_presse${prefixe:+_wine}.sonde"; do
    [[ -s "$f" ]] && sondes+=("$f")
  done
  ((${#sondes[@]})) && python3 "$RACINE/bench/decoupe-buzzer.py" "$MESURES/trace-$systeme.txt" \
    "${sondes[@]}" >>"$MESURES/decoupe.log" 2>&1
done

# --- Figures ---------------------------------------------------------------
# median, 95th percentile (nearest rank), min, max and count of a file of numbers.
stats() {
  sort -g "$1" | awk '
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "- - - - 0"; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      r = int(0.95 * NR); if (r < 0.95 * NR) r++
      printf "%.1f %.1f %.1f %.1f %d\n", m, v[r], v[1], v[NR], NR
    }'
}

compte() { [[ -s "$1" ]] && wc -l <"$1" || echo 0; }

{
  echo "# Crokal Tamba : mesures du $(date '+%Y-%m-%d %H:%M') ($(git -C "$RACINE" rev-parse --short HEAD 2>/dev/null || echo '?'))"
  echo "# charge (1, 5, 15 min) au début : $CHARGE_DEBUT ; à la fin : $CHARGE_FIN ; $(nproc) cœurs"
  printf '%-44s %9s %9s %9s %9s %7s %s\n' "mesure" "médiane" "p95" "min" "max" "essais" "unité/manques"
  ligne() {
    local nom="$1" fichier="$2" unite="$3" manques="${4:-}"
    [[ -e "$fichier" ]] || return
    read -r m p mi ma n < <(stats "$fichier")
    local extra="$unite"
    [[ -n "$manques" ]] && extra="$unite, $(compte "$manques") sans son"
    printf '%-44s %9s %9s %9s %9s %7s %s\n' "$nom" "$m" "$p" "$mi" "$ma" "$n" "$extra"
  }
  # A series and its split: input (press -> key received by the program),
  # program (key -> first frame handed to the audio engine), output (-> sink).
  serie() {
    local nom="$1" base="$2"
    ligne "$nom" "$base.txt" ms "${base}_manques.txt"
    ligne "  ${nom}_entree" "${base}_entree.txt" ms
    ligne "  ${nom}_programme" "${base}_programme.txt" ms
    ligne "  ${nom}_sortie" "${base}_sortie.txt" ms
  }
  serie "buzzer_programme (R après R)" "$MESURES/buzzer_programme"
  serie "buzzer_programme_alterne (R, Y)" "$MESURES/buzzer_alterne"
  serie "buzzer_programme_premiere_presse" "$MESURES/premiere_presse"
  ligne "buzzer_qsoundeffect" "$MESURES/buzzer_effet.txt" ms "$MESURES/buzzer_effet_manques.txt"
  ligne "buzzer_qsoundeffect_premiere_presse" "$MESURES/buzzer_effet_premiere.txt" ms
  ligne "buzzer_qmediaplayer" "$MESURES/buzzer_media.txt" ms "$MESURES/buzzer_media_manques.txt"
  ligne "buzzer_qmediaplayer_premiere_presse" "$MESURES/buzzer_media_premiere.txt" ms
  ligne "buzzer_qmediaplayer_ffmpeg" "$MESURES/buzzer_media-ffmpeg.txt" ms "$MESURES/buzzer_media-ffmpeg_manques.txt"
  ligne "buzzer_qmediaplayer_ffmpeg_premiere_presse" "$MESURES/buzzer_media-ffmpeg_premiere.txt" ms
  if [[ -s "$MESURES/coupures.txt" ]]; then
    awk '{ n[$1] += $2 } END { for (k in n) printf "%-44s %9d\n", "coupures_dans_le_son " k, n[k] }' \
      "$MESURES/coupures.txt" | sort
  fi
  ligne "demarrage_programme" "$MESURES/demarrage_programme.txt" ms
  ligne "demarrage_programme_minimal" "$MESURES/demarrage_minimal.txt" ms
  [[ -e "$MESURES/demarrages_rates.txt" ]] &&
    printf '%-44s %9s\n' "demarrages_rates (fenêtre absente)" "$(compte "$MESURES/demarrages_rates.txt")"
  if [[ -s "$MESURES/demarrage_programme.txt" && -s "$MESURES/demarrage_minimal.txt" ]]; then
    read -r mp _ < <(stats "$MESURES/demarrage_programme.txt")
    read -r mm _ < <(stats "$MESURES/demarrage_minimal.txt")
    printf '%-44s %9s\n' "demarrage_rapport (médianes)" "$(awk -v a="$mp" -v b="$mm" 'BEGIN { printf "%.2f", a / b }')"
  fi
  serie "wine_buzzer_programme (R après R)" "$MESURES/buzzer_wine_programme"
  serie "wine_buzzer_alterne (R, Y)" "$MESURES/buzzer_wine_alterne"
  serie "wine_buzzer_premiere_presse" "$MESURES/premiere_presse_wine"
  ligne "wine_demarrage_programme" "$MESURES/demarrage_wine.txt" ms
  [[ -s "$MESURES/demarrages_rates_wine.txt" ]] &&
    printf '%-44s %9s\n' "wine_demarrages_rates (fenêtre absente)" "$(compte "$MESURES/demarrages_rates_wine.txt")"
  ligne "score_touche_vers_deux_images" "$MESURES/score_ms.txt" ms
  ligne "score_touche_premiere_fois_par_score" "$MESURES/score_premiere_fois_ms.txt" ms
  ligne "video_premiere_image_depuis_regles" "$MESURES/video_ms.txt" ms
  ligne "video_premiere_image_manche_suivante" "$MESURES/video_manche_suivante_ms.txt" ms
  [[ -s "$MESURES/video_manques.txt" ]] && printf '%-44s %9s\n' "video_sans_image" "$(cat "$MESURES/video_manques.txt")"
  ligne "memoire_pic_partie_complete" "$MESURES/memoire_pic_mo.txt" Mo
  ligne "memoire_apres_demarrage" "$MESURES/memoire_demarrage_mo.txt" Mo
  ligne "memoire_pic_programme_buzzer" "$MESURES/memoire_programme_buzzer.txt" Mo
  if [[ -s "$MESURES/endurance-resume.txt" ]]; then
    echo "# endurance : $MINUTES_ENDURANCE minutes de jeu réel, une mesure toutes les 30 s" \
      "(toutes dans $MESURES/endurance.csv)"
    sed 's/^/  /' "$MESURES/endurance-resume.txt"
    [[ -s "$MESURES/endurance-actions.txt" ]] &&
      echo "  actions : $(tr '\n' ' ' <"$MESURES/endurance-actions.txt")"
  fi
} | tee "$RESULTATS"
echo "[bench] résultats : $RESULTATS (mesures brutes dans $MESURES)"
