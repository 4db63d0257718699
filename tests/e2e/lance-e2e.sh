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

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  local pid
  # Newest first: the sound server and the window manager before the X server.
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    pid="${PIDS[i]}"
    kill "$pid" 2>/dev/null
  done
  for pid in "${PIDS[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$TMP"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

# --- X server: Xvfb picks a free display number itself and writes it to fd 3.
exec 3>"$TMP/ecran"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$ARTEFACTS/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
for _ in $(seq 100); do
  [[ -s "$TMP/ecran" ]] && break
  kill -0 "${PIDS[0]}" 2>/dev/null || break
  sleep 0.1
done
NUMERO="$(tr -dc '0-9' <"$TMP/ecran")"
if [[ -z "$NUMERO" ]]; then
  echo "Xvfb n'a pas démarré :" >&2
  cat "$ARTEFACTS/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$NUMERO"
echo "[e2e] Xvfb sur $DISPLAY"

# The test's own session: nothing from a desktop session around it leaks in.
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER \
  XAUTHORITY PULSE_SERVER QT_QPA_PLATFORM QT_ACCESSIBILITY GTK_MODULES
mkdir -p "$TMP/run" "$TMP/home"
chmod 700 "$TMP/run"
export XDG_RUNTIME_DIR="$TMP/run"
export LC_ALL=C.UTF-8

# --- Window manager: focus and activation behave as on a desktop.
openbox --sm-disable >"$ARTEFACTS/openbox.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "openbox n'a pas démarré :" >&2
  cat "$ARTEFACTS/openbox.log" >&2
  exit 1
fi

# --- Sound: a PulseAudio server of our own, a null sink as default. Kept in
# the foreground (as a child) so that it ends with this script. Without it the
# program must still work, silently.
if command -v pulseaudio >/dev/null 2>&1; then
  # No DISPLAY: PulseAudio would otherwise start a D-Bus session through X11.
  env -u DISPLAY HOME="$TMP/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=nul" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$TMP/run/pulse-native" \
    -L "module-always-sink" >"$ARTEFACTS/pulseaudio.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 50); do
    [[ -S "$TMP/run/pulse-native" ]] && break
    sleep 0.1
  done
  if [[ -S "$TMP/run/pulse-native" ]]; then
    export PULSE_SERVER="unix:$TMP/run/pulse-native"
    echo "[e2e] PulseAudio (sortie nulle) prêt"
  else
    echo "[e2e] PulseAudio n'a pas démarré : le programme tourne sans son"
  fi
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
