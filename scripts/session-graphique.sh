# A private desktop for the end-to-end test and the benchmarks, sourced by
# both: an X server (Xvfb, which picks a free display number itself), a window
# manager (openbox) and a PulseAudio server whose default sink is a null sink
# named "nul". The caller sets TMP (a private folder) and PIDS (an array), and
# calls session_arrete when it ends (from its EXIT trap).

# Stops what session_demarre started, newest first (the sound server and the
# window manager before the X server), and waits for each.
session_arrete() {
  local i pid
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null
  done
  for pid in "${PIDS[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
}

# session_demarre JOURNAUX [SIZE] [seul]: starts the three servers, their
# logs in JOURNAUX; the X screen is SIZE pixels (WIDTHxHEIGHT, 1280x800 by
# default); with "seul", the X server alone (windows placed by the program
# and nothing else, as on Windows).
# Exports DISPLAY, XDG_RUNTIME_DIR (in TMP) and LC_ALL, and PULSE_SERVER once
# the sound server answers (without it the caller decides). Returns 1, with
# the log on standard error, when the X server or the window manager does not
# start.
session_demarre() {
  local journaux="$1" taille="${2:-1280x800}" seul="${3:-}" numero
  exec 3>"$TMP/ecran"
  Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp -noreset >"$journaux/xvfb.log" 2>&1 &
  PIDS+=($!)
  exec 3>&-
  for _ in $(seq 100); do
    [[ -s "$TMP/ecran" ]] && break
    kill -0 "${PIDS[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  numero="$(tr -dc '0-9' <"$TMP/ecran")"
  if [[ -z "$numero" ]]; then
    echo "Xvfb n'a pas démarré :" >&2
    cat "$journaux/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$numero"
  unset WAYLAND_DISPLAY XAUTHORITY PULSE_SERVER QT_QPA_PLATFORM
  mkdir -p "$TMP/run" "$TMP/home"
  chmod 700 "$TMP/run"
  export XDG_RUNTIME_DIR="$TMP/run"
  export LC_ALL=C.UTF-8
  [[ $seul == seul ]] && return 0

  # Focus and activation behave as on a desktop.
  openbox --sm-disable >"$journaux/openbox.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "openbox n'a pas démarré :" >&2
    cat "$journaux/openbox.log" >&2
    return 1
  fi

  # Kept in the foreground (as a child) so that it ends with the caller. No
  # DISPLAY: PulseAudio would otherwise start a D-Bus session through X11.
  command -v pulseaudio >/dev/null 2>&1 || return 0
  env -u DISPLAY HOME="$TMP/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=nul" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$TMP/run/pulse-native" \
    -L "module-always-sink" >"$journaux/pulseaudio.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 50); do
    [[ -S "$TMP/run/pulse-native" ]] && break
    sleep 0.1
  done
  if [[ -S "$TMP/run/pulse-native" ]]; then
    export PULSE_SERVER="unix:$TMP/run/pulse-native"
    if command -v pactl >/dev/null 2>&1; then
      pactl set-default-sink nul >/dev/null 2>&1
    fi
  fi
  return 0
}
