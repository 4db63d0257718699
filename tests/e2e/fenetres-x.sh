# Helpers of the tests that drive the real program by its windows on the
# private X server of session-graphique.sh, sourced by them. The caller
# keeps the program's process id in PROGRAMME_PID (empty when none).

# fenetre TITLE [SECONDS]: prints the id of the visible window of that exact
# title; fails when it does not come, or when the program has ended.
fenetre() {
  local titre="$1" delai="${2:-30}" id
  for _ in $(seq $((delai * 10))); do
    id="$(xdotool search --onlyvisible --name "^${titre}\$" 2>/dev/null | head -n 1)"
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    if [[ -n "${PROGRAMME_PID:-}" ]] && ! kill -0 "$PROGRAMME_PID" 2>/dev/null; then
      return 1
    fi
    sleep 0.1
  done
  return 1
}

# disparue TITLE: waits (15 s at most) until no visible window has that title.
disparue() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# touche WINDOW KEY...: activates the window, then presses the keys.
touche() {
  local id="$1"
  shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id" >/dev/null 2>&1
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}

# crete_son FILE: the loudest sample (0 to 32768) of a raw s16le recording.
crete_son() {
  python3 - "$1" <<'PY'
import array, sys
e = array.array("h")
with open(sys.argv[1], "rb") as f:
    d = f.read()
e.frombytes(d[: len(d) // 2 * 2])
print(max((abs(x) for x in e), default=0))
PY
}
