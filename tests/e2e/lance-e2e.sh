#!/usr/bin/env bash
# End-to-end run of the real program: a private X server (Xvfb) with a window
# manager (openbox), a PulseAudio server whose default sink is a null sink, a
# small show folder holding a copy of the program, then scenario.py inside a
# private D-Bus session (for the accessibility bus).
#
# Usage: lance-e2e.sh <program binary> <folder for logs and screenshots>
# Exit code: the scenario's (0 = passed), 77 when the tools are missing.
set -uo pipefail

PROGRAMME="${1:?usage: lance-e2e.sh <programme> <dossier des artefacts>}"
ARTEFACTS="${2:?usage: lance-e2e.sh <programme> <dossier des artefacts>}"
ICI="$(cd "$(dirname "$0")" && pwd)"
# Debian's interpreter: the one that has pyatspi (a python3 earlier on PATH may not).
PYTHON=/usr/bin/python3

manque=()
for outil in Xvfb openbox xdotool xprop dbus-run-session convert import; do
  command -v "$outil" >/dev/null 2>&1 || manque+=("$outil")
done
if [[ ! -x "$PYTHON" ]] || ! "$PYTHON" -c 'import pyatspi' >/dev/null 2>&1; then
  manque+=("python3-pyatspi")
fi
if ((${#manque[@]} > 0)); then
  echo "SKIP: outils absents pour le test de bout en bout : ${manque[*]}" >&2
  echo "      (scripts/setup-debian.sh --tests les installe)" >&2
  exit 77
fi
if [[ ! -x "$PROGRAMME" ]]; then
  echo "Programme introuvable : $PROGRAMME" >&2
  exit 1
fi

mkdir -p "$ARTEFACTS"
# Nothing left from an earlier run (a screenshot of an old failure misleads).
rm -f "$ARTEFACTS"/*.png "$ARTEFACTS"/*.log "$ARTEFACTS"/*.raw
TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-e2e.XXXXXX")"
PIDS=()

# shellcheck source=../../scripts/session-graphique.sh
source "$ICI/../../scripts/session-graphique.sh"

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  session_arrete
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

# The test's own session: nothing from a desktop session around it leaks in.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_ACCESSIBILITY GTK_MODULES
session_demarre "$ARTEFACTS" || exit 1
echo "[e2e] Xvfb sur $DISPLAY, openbox"
# Without a sound server the program must still work, silently.
if [[ -n "${PULSE_SERVER:-}" ]]; then
  echo "[e2e] PulseAudio (sortie nulle) prêt"
else
  echo "[e2e] pas de PulseAudio : le programme tourne sans son"
fi

# --- The show folder. The program reads its show beside its own executable
# (the real path, symbolic links resolved), so the binary is copied there.
SPECTACLE="$TMP/spectacle"
mkdir -p "$SPECTACLE/son" "$SPECTACLE/img/Ketchup" "$SPECTACLE/img/Mayo" "$SPECTACLE/vid" \
  "$SPECTACLE/ppt"
cp "$PROGRAMME" "$SPECTACLE/crokaltamba"

# No video for the title page: the display then shows its notebook, whose pages
# the arrow keys turn.
cat >"$SPECTACLE/crokaltamba.ini" <<'EOF'
[Generique]
[Intro]
[Toss]
NbMiams=1
[Nuggets]
NbMiams=1
[Sel ou Poivre]
NbMiams=1
Cadeau=Oui
[Menus]
NbMiams=1
[Addition]
NbMiams=3
Cadeau=Oui
[Crokal de la Mort]
NbMiams=1
[Buzzer1]
Video=buzzer1.wav
[Buzzer2]
Video=buzzer2.wav
EOF

cat >"$SPECTACLE/Typologie pédagogique.txt" <<'EOF'
Toss_1;Culture G
Toss_2;Logique
Nuggets_1;Culture G
SelouPoivre_1;Vocabulaire
MenusB_1;Culture G
MenusR_1;Logique
Addition_1;Calcul
CrokaldelaMort_1;Culture G
EOF

cat >"$SPECTACLE/Titre des menus.txt" <<'EOF'
MenusB_1;Les fromages
MenusB_2;Les volcans
MenusR_1;Les planètes
EOF

"$PYTHON" - "$SPECTACLE/son" <<'EOF'
import math, struct, sys, wave
for nom, frequence in (("buzzer1.wav", 440.0), ("buzzer2.wav", 660.0)):
    with wave.open(f"{sys.argv[1]}/{nom}", "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(44100)
        n = 44100 * 3 // 10
        f.writeframes(b"".join(
            struct.pack("<h", int(12000 * math.sin(2 * math.pi * frequence * i / 44100)))
            for i in range(n)))
EOF

if ! convert -size 120x160 xc:'#dd0000' "$TMP/ketchup.jpg" ||
  ! convert -size 120x160 xc:'#e2d31b' "$TMP/mayo.jpg"; then
  echo "Impossible de créer les images de score" >&2
  exit 1
fi
for n in $(seq 0 25); do
  cp "$TMP/ketchup.jpg" "$SPECTACLE/img/Ketchup/Equipe ketchup compteur $n miams.jpg"
  cp "$TMP/mayo.jpg" "$SPECTACLE/img/Mayo/Equipe mayo compteur $n miams.jpg"
done

# --- The scenario, inside a private D-Bus session: the accessibility bus is
# started there, before the program, and the program joins it.
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- "$PYTHON" "$ICI/scenario.py" \
  --programme "$SPECTACLE/crokaltamba" --artefacts "$ARTEFACTS" 2>&1 |
  grep --line-buffered -v -e 'Failed to set fd limit' -e 'Activating service name=' \
    -e 'Successfully activated service' -e 'SpiRegistry daemon is running'
exit "${PIPESTATUS[0]}"
