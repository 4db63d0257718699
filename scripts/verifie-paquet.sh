#!/usr/bin/env bash
# The Debian package, made and tried as a teacher gets it:
# 1. "cpack -G DEB" in a build folder that is already built (by default the
#    ci one: no second build of the program);
# 2. lintian on the package: an error or a warning fails (the warnings that
#    stay are overridden, with the reason, in paquet/lintian-overrides);
# 3. "apt-get install ./crokaltamba_<version>_<arch>.deb" on this machine
#    (as root, or through sudo);
# 4. the installed "crokaltamba-demo --check" for a user with a fresh home
#    (the sample show is copied and checked clean: exit code 0), and
#    "crokaltamba --version";
# 5. the desktop entry's command under a private X server (the same test
#    session as the end-to-end test: Xvfb, openbox, a PulseAudio null sink):
#    both windows appear, the title video plays (its frames change on the
#    screen) and sound reaches the sound server;
# 6. "apt-get purge crokaltamba", and any package that the installation
#    pulled in is purged too: the machine is left as it was.
# When crokaltamba is already installed on this machine, steps 3 to 6 are
# skipped (that installation is not touched), and said so.
#
# Usage: scripts/verifie-paquet.sh [build folder]   (default: build)
set -euo pipefail
RACINE="$(cd "$(dirname "$0")/.." && pwd)"
CONSTRUCTION="$(cd "${1:-$RACINE/build}" && pwd)"
debut=$SECONDS
ENTREE=/usr/share/applications/fr.crokaltamba.CrokalTamba.desktop

etape() { echo "[paquet] $(printf "%3d" $((SECONDS - debut))) s  $*"; }

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  SUDO=(false)
fi

# --- 1. The package.
etape "cpack -G DEB dans $CONSTRUCTION"
rm -f "$CONSTRUCTION"/crokaltamba_*.deb
(cd "$CONSTRUCTION" && cpack -G DEB >"$CONSTRUCTION/cpack.log" 2>&1) || {
  cat "$CONSTRUCTION/cpack.log" >&2
  exit 1
}
PAQUET="$(ls "$CONSTRUCTION"/crokaltamba_*.deb)"
etape "$(basename "$PAQUET") : $(du -k "$PAQUET" | cut -f1) Kio," \
  "installé $(dpkg-deb -f "$PAQUET" Installed-Size) Kio"
dpkg-deb -f "$PAQUET" Depends | sed 's/^/[paquet] Depends: /'

# --- 2. lintian.
etape "lintian"
lintian --fail-on error,warning --display-info "$PAQUET"
etape "lintian : ni erreur ni avertissement"

# --- 3. Installation, unless a crokaltamba is there already.
if dpkg-query -W -f='${Status}' crokaltamba 2>/dev/null | grep -q "installed"; then
  etape "SKIP : crokaltamba $(dpkg-query -W -f='${Version}' crokaltamba) est déjà installé" \
    "sur cette machine : il n'est ni remplacé ni retiré (installation non essayée)"
  exit 0
fi
if [[ "${SUDO[0]:-}" == false ]]; then
  etape "SKIP : ni root ni sudo : installation non essayée"
  exit 0
fi

TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-paquet.XXXXXX")"
chmod 755 "$TMP"
PIDS=()
# shellcheck source=scripts/session-graphique.sh disable=SC1091
source "$RACINE/scripts/session-graphique.sh"
# The packages installed, one name a line.
paquets_installes() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort
}
paquets_installes >"$TMP/paquets-avant"
# What the installation added: crokaltamba, and any package it pulled in.
: >"$TMP/paquets-ajoutes"
installe=0

# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  local code=$?
  set +e
  if [[ -n "${PID_PROGRAMME:-}" ]]; then
    kill "$PID_PROGRAMME" 2>/dev/null
    for _ in $(seq 50); do
      kill -0 "$PID_PROGRAMME" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$PID_PROGRAMME" 2>/dev/null
    wait "$PID_PROGRAMME" 2>/dev/null
  fi
  session_arrete
  if ((installe)); then
    etape "apt-get purge $(tr '\n' ' ' <"$TMP/paquets-ajoutes")"
    # shellcheck disable=SC2046  # one package name per word
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get purge -y -qq \
      $(cat "$TMP/paquets-ajoutes") crokaltamba >"$TMP/purge.log" 2>&1 ||
      { cat "$TMP/purge.log" >&2; code=1; }
    for f in /usr/bin/crokaltamba /usr/bin/crokaltamba-demo /usr/share/crokaltamba "$ENTREE" \
      /usr/share/doc/crokaltamba; do
      if [[ -e "$f" ]]; then
        echo "ÉCHEC : $f reste après la purge" >&2
        code=1
      fi
    done
    local restants
    restants="$(paquets_installes | comm -12 - <(sort "$TMP/paquets-ajoutes" | uniq))"
    if [[ -n "$restants" ]]; then
      echo "ÉCHEC : paquets encore installés après la purge : $restants" >&2
      code=1
    else
      etape "paquet retiré : les paquets installés sont ceux d'avant"
    fi
  fi
  rm -rf "$TMP"
  etape "durée : $((SECONDS - debut)) s"
  exit "$code"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

# Only what the package depends on: setup-debian.sh has installed it all, so
# that nothing is downloaded (a teacher's apt also adds the recommended
# packages).
etape "apt-get install ./$(basename "$PAQUET")"
cp "$PAQUET" "$TMP/"
installe=1
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends \
  "$TMP/$(basename "$PAQUET")" >"$TMP/install.log" 2>&1 || {
  cat "$TMP/install.log" >&2
  paquets_installes | comm -13 "$TMP/paquets-avant" - >"$TMP/paquets-ajoutes"
  exit 1
}
paquets_installes | comm -13 "$TMP/paquets-avant" - >"$TMP/paquets-ajoutes"

# --- 4. The installed launcher and program, for a user with a fresh home.
version="$(crokaltamba --version)"
[[ "$version" == "Crokal Tamba $(dpkg-deb -f "$PAQUET" Version)" ]] || {
  echo "ÉCHEC : crokaltamba --version : $version" >&2
  exit 1
}
mkdir -p "$TMP/maison-check"
if ! env -u CROKALTAMBA_SPECTACLE HOME="$TMP/maison-check" crokaltamba-demo --check \
  >"$TMP/check.txt" 2>&1; then
  echo "ÉCHEC : crokaltamba-demo --check :" >&2
  cat "$TMP/check.txt" >&2
  exit 1
fi
etape "crokaltamba-demo --check : $(tail -n 1 "$TMP/check.txt")"

# --- 5. The desktop entry's command, in a private desktop.
commande="$(sed -n 's/^Exec=//p' "$ENTREE")"
mkdir -p "$TMP/journaux" "$TMP/maison"
session_demarre "$TMP/journaux" || exit 1
export HOME="$TMP/maison"
unset CROKALTAMBA_SPECTACLE
etape "$commande (depuis l'entrée du menu), écran $DISPLAY"
# shellcheck disable=SC2086  # the desktop entry's command line, as the menu splits it
$commande >"$TMP/journaux/programme.log" 2>&1 &
PID_PROGRAMME=$!
if [[ -n "${PULSE_SERVER:-}" ]] && command -v parec >/dev/null 2>&1; then
  parec --device=nul.monitor --raw --format=s16le --rate=44100 --channels=1 \
    >"$TMP/son.raw" 2>/dev/null &
  PIDS+=($!)
fi

# Both windows, by their titles, visible; then the title video's frames
# change on the screen outside the console and the About window.
"$RACINE/scripts/verifie-fenetres.py" --pid "$PID_PROGRAMME" --dossier "$TMP" \
  --son "$TMP/son.raw" || {
  echo "--- programme.log" >&2
  cat "$TMP/journaux/programme.log" >&2
  exit 1
}
[[ -d "$HOME/CrokalTamba/vid" && -x "$HOME/CrokalTamba/crokaltamba" ]] || {
  echo "ÉCHEC : le spectacle n'a pas été copié dans $HOME/CrokalTamba" >&2
  exit 1
}
etape "le programme installé tourne sur le spectacle de $HOME/CrokalTamba"
