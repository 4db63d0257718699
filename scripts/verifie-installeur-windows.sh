#!/usr/bin/env bash
# The Windows installer and portable zip, tried under Wine as a teacher uses
# them:
# 1. the packages made by the build folder (target paquets-windows, or the
#    test windows/paquets);
#    the portable zip holds the clean copy of the sample show in exemple/;
# 2. the installer run silently (/S): the installed folder holds exactly the
#    portable zip's files and the uninstaller; the Start-menu shortcut and the
#    uninstall entry among the user's apps (every value) are there;
# 3. the installed "crokaltamba.exe --version" and "--check" (exit code 0);
# 4. while the installed program runs, the installer changes nothing and
#    exits with code 2;
# 5. the teacher edits the settings file, adds a video and a memo, and a
#    program file gets damaged; the installer run again replaces the program
#    and keeps the show as edited;
# 6. the uninstaller run silently removes the program, its shortcut and its
#    entry, and keeps the show and the memos (what the README says).
# Whatever the test installed is removed at the end, pass or fail.
#
# Wine prefix: $WINEPREFIX, by default the build folder's (<build>/wine, made
# by scripts/lance-wine.sh on first use, which takes minutes). An installation
# left in that prefix by an interrupted run is removed first.
#
# Usage: scripts/verifie-installeur-windows.sh [build folder]   (default: build-windows)
set -euo pipefail
RACINE="$(cd "$(dirname "$0")/.." && pwd)"
CONSTRUCTION="$(cd "${1:-$RACINE/build-windows}" && pwd)"
debut=$SECONDS

etape() { echo "[installeur] $(printf "%3d" $((SECONDS - debut))) s  $*"; }
echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

VERSION="$(sed -n 's/^project(CrokalTamba VERSION \([0-9.]*\).*/\1/p' "$RACINE/CMakeLists.txt")"
[[ -n "$VERSION" ]] || echec "version introuvable dans CMakeLists.txt"
INSTALLEUR="$CONSTRUCTION/crokaltamba-$VERSION-windows-setup.exe"
ZIP="$CONSTRUCTION/crokaltamba-$VERSION-windows-portable.zip"
CLE='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\CrokalTamba'
# The show, as the README lists it; sessions/ holds the memos.
SPECTACLE=("crokaltamba.ini" "Titre des menus.txt" "Typologie pédagogique.txt"
  son vid img ppt font)

export WINEPREFIX="${WINEPREFIX:-$CONSTRUCTION/wine}"
export WINEDEBUG=-all
# No .NET or browser engine is needed: Wine does not offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# --- 1. The packages.
for f in "$INSTALLEUR" "$ZIP"; do
  [[ -f "$f" ]] || echec "$f absent : cmake --build $CONSTRUCTION --target paquets-windows"
done
etape "$(basename "$INSTALLEUR") : $(du -k "$INSTALLEUR" | cut -f1) Kio," \
  "$(basename "$ZIP") : $(du -k "$ZIP" | cut -f1) Kio"

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  etape "préfixe Wine neuf $WINEPREFIX (plusieurs minutes)"
  "$RACINE/scripts/lance-wine.sh" "$WINEPREFIX" "" --demarre
fi
# A Windows folder of this prefix, as a Unix path.
dossier_windows() {
  winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')" | tr -d '\r'
}
LOCAL="$(dossier_windows LOCALAPPDATA)"
INST="$LOCAL/Programs/Crokal Tamba"
RACCOURCI="$(dossier_windows APPDATA)/Microsoft/Windows/Start Menu/Programs/Crokal Tamba.lnk"
[[ -d "$LOCAL" ]] || echec "dossier LOCALAPPDATA introuvable : $LOCAL"

TMP="$(mktemp -d "${TMPDIR:-/tmp}/crokaltamba-installeur.XXXXXX")"
# The uninstall entry, one "name=value" a line, strings unquoted (reg export
# writes UTF-16, strings in quotes, backslashes and quotes escaped).
entree_desinstallation() {
  rm -f "$TMP/cle.reg"
  wine reg export "$CLE" "$(winepath -w "$TMP/cle.reg")" /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16LE -t UTF-8 "$TMP/cle.reg" | tr -d '\r' |
    sed -n -e 's/^"\([^"]*\)"=\(.*\)$/\1=\2/' -e 's/="\(.*\)"$/=\1/' \
      -e 's/\\"/"/g' -e 's/\\\\/\\/g' -e '/=/p' | LC_ALL=C sort
}
# What this test (or an interrupted run) installed in the prefix.
efface_installation() {
  wine reg delete "$CLE" /f >/dev/null 2>&1 || true
  rm -rf "$INST"
  rm -f "$RACCOURCI"
}
# shellcheck disable=SC2317  # run by the EXIT trap
nettoie() {
  local code=$?
  set +e
  if [[ -n "${PID_PROGRAMME:-}" ]]; then
    kill "$PID_PROGRAMME" 2>/dev/null
    wait "$PID_PROGRAMME" 2>/dev/null
  fi
  efface_installation
  rm -rf "$TMP"
  etape "durée : $((SECONDS - debut)) s"
  exit "$code"
}
trap nettoie EXIT
trap 'exit 130' INT TERM

if [[ -e "$INST" ]] || entree_desinstallation >/dev/null; then
  etape "une installation reste d'un essai interrompu : effacée"
  efface_installation
fi

# The files of a folder, one relative path a line.
fichiers() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
dossiers() { (cd "$1" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort); }
du_spectacle() {
  local premier="${1%%/*}" s
  for s in "${SPECTACLE[@]}" sessions; do
    [[ "$premier" == "$s" ]] && return 0
  done
  return 1
}

# The portable zip, unpacked: the reference of what is installed.
mkdir -p "$TMP/portable"
(cd "$TMP/portable" && cmake -E tar xf "$ZIP")
[[ -f "$TMP/portable/crokaltamba.exe" && -f "$TMP/portable/crokaltamba.ini" ]] ||
  echec "le zip portable n'a pas crokaltamba.exe et crokaltamba.ini à sa racine"
# The clean copy of the sample beside the program (exemple/, which the
# workshop puts back on request): the very files of the show shipped.
diff <(cd "$TMP/portable" && for s in "${SPECTACLE[@]}"; do
  [[ ! -e "$s" ]] || find "$s" -type f
done | LC_ALL=C sort) <(fichiers "$TMP/portable/exemple") ||
  echec "exemple/ du zip portable n'a pas les fichiers du spectacle livré"
for s in "${SPECTACLE[@]}"; do
  [[ ! -e "$TMP/portable/$s" ]] || diff -r "$TMP/portable/$s" "$TMP/portable/exemple/$s" >/dev/null ||
    echec "exemple/$s du zip portable diffère du spectacle livré"
done

lance() {
  local sortie=$1
  shift
  wine "$INST/crokaltamba.exe" "$@" >"$sortie" 2>&1
}
verifie_programme() {
  local version
  lance "$TMP/version.txt" --version || echec "crokaltamba.exe --version : $(cat "$TMP/version.txt")"
  version="$(tr -d '\r' <"$TMP/version.txt")"
  [[ "$version" == "Crokal Tamba $VERSION" ]] || echec "crokaltamba.exe --version : $version"
  # Wine does not hand QT_QPA_PLATFORM to the program: Qt's own option.
  lance "$TMP/check.txt" --check -platform offscreen || {
    cat "$TMP/check.txt" >&2
    echec "crokaltamba.exe --check"
  }
  etape "crokaltamba.exe --version : $version ; --check : $(tr -d '\r' <"$TMP/check.txt" | tail -n 1)"
}

# --- 2. Silent installation.
etape "$(basename "$INSTALLEUR") /S"
wine "$INSTALLEUR" /S || echec "l'installateur a échoué (code $?)"
[[ -d "$INST" ]] || echec "rien d'installé dans $INST"
diff <({ fichiers "$TMP/portable"; echo desinstaller.exe; } | LC_ALL=C sort) \
  <(fichiers "$INST" | grep -v '^sessions/') ||
  echec "les fichiers installés ne sont pas ceux du zip portable"
diff -r -x desinstaller.exe -x sessions "$TMP/portable" "$INST" >/dev/null ||
  echec "des fichiers installés diffèrent de ceux du zip portable"
[[ -f "$RACCOURCI" ]] || echec "pas de raccourci dans le menu Démarrer : $RACCOURCI"
etape "installé dans $INST : $(fichiers "$INST" | wc -l) fichiers, raccourci du menu Démarrer"

entree_desinstallation >"$TMP/entree.txt" || echec "pas d'entrée $CLE"
winst="$(winepath -w "$INST" | tr -d '\r')"
taille_kio=$(du -sk --apparent-size "$TMP/portable" | cut -f1)
LC_ALL=C sort >"$TMP/attendu.txt" <<FIN
DisplayIcon=$winst\\crokaltamba.exe
DisplayName=Crokal Tamba
DisplayVersion=$VERSION
InstallLocation=$winst
NoModify=dword:00000001
NoRepair=dword:00000001
Publisher=L'équipe Crokal Tamba
QuietUninstallString="$winst\\desinstaller.exe" /S
UninstallString="$winst\\desinstaller.exe"
FIN
grep -v '^EstimatedSize=' "$TMP/entree.txt" | diff "$TMP/attendu.txt" - ||
  echec "entrée de désinstallation inattendue"
estimee=$((16#$(sed -n 's/^EstimatedSize=dword://p' "$TMP/entree.txt")))
((estimee >= taille_kio * 9 / 10 && estimee <= taille_kio * 11 / 10 + 8)) ||
  echec "EstimatedSize $estimee Kio pour $taille_kio Kio installés"
etape "entrée parmi les applications installées : $(grep -c . "$TMP/entree.txt") valeurs, $estimee Kio"

# --- 3. The installed program.
verifie_programme

# --- 4. While the program runs, the installer changes nothing (Windows would
# not let it replace the running program's files) and exits with code 2.
etape "crokaltamba.exe lancé, puis $(basename "$INSTALLEUR") /S"
rm -rf "$INST/sessions"
wine "$INST/crokaltamba.exe" -platform offscreen >"$TMP/programme.log" 2>&1 &
PID_PROGRAMME=$!
# Started: it has made its memos folder.
for _ in $(seq 240); do
  [[ -d "$INST/sessions" ]] && break
  kill -0 "$PID_PROGRAMME" 2>/dev/null || break
  sleep 0.5
done
[[ -d "$INST/sessions" ]] || {
  cat "$TMP/programme.log" >&2
  echec "le programme installé n'a pas démarré"
}
code=0
wine "$INSTALLEUR" /S || code=$?
((code == 2)) || echec "l'installateur, programme ouvert, a rendu le code $code au lieu de 2"
# The program writes in sessions/ as it likes: the rest is as installed.
if [[ ! -f "$INST/desinstaller.exe" ]] ||
  ! diff -r -x desinstaller.exe -x sessions "$TMP/portable" "$INST"; then
  echec "l'installateur a changé des fichiers alors que le programme était ouvert"
fi
kill "$PID_PROGRAMME"
wait "$PID_PROGRAMME" 2>/dev/null || true
PID_PROGRAMME=
etape "programme ouvert : l'installateur n'a rien changé (code 2)"

# --- 5. The teacher's show, then an update.
printf "; Réglé par l'enseignant pour la classe de 6e B\r\n" >>"$INST/crokaltamba.ini"
cp "$INST/crokaltamba.ini" "$TMP/ini-modifie"
mkdir -p "$INST/sessions"
printf 'mémo de la séance\r\n' >"$INST/sessions/memo-essai.txt"
printf 'vidéo de la classe' >"$INST/vid/ma-video.mp4"
: >"$INST/crokaltamba.exe"
etape "$(basename "$INSTALLEUR") /S par-dessus (réglages modifiés, vidéo et mémo ajoutés, programme abîmé)"
wine "$INSTALLEUR" /S || echec "la réinstallation a échoué (code $?)"
cmp -s "$TMP/ini-modifie" "$INST/crokaltamba.ini" ||
  echec "la réinstallation a écrasé crokaltamba.ini modifié"
[[ -f "$INST/sessions/memo-essai.txt" && -f "$INST/vid/ma-video.mp4" ]] ||
  echec "la réinstallation a effacé un fichier de l'enseignant"
cmp -s "$TMP/portable/crokaltamba.exe" "$INST/crokaltamba.exe" ||
  echec "la réinstallation n'a pas remplacé crokaltamba.exe"
entree_desinstallation >/dev/null || echec "pas d'entrée $CLE après la réinstallation"
etape "réinstallé : programme remplacé, spectacle modifié et mémo gardés"
verifie_programme

# --- 6. Silent uninstallation: the program goes, the show and memos stay.
etape "desinstaller.exe /S"
wine "$INST/desinstaller.exe" /S || echec "la désinstallation a échoué (code $?)"
# The uninstaller runs from a copy of itself, which "wine" does not wait
# for: wait until it has deleted itself and the entry (other programs may
# share this Wine prefix, so not for the whole prefix to be idle).
for _ in $(seq 240); do
  if [[ ! -e "$INST/desinstaller.exe" ]] && ! entree_desinstallation >/dev/null; then
    break
  fi
  sleep 0.5
done
[[ ! -e "$INST/desinstaller.exe" ]] || echec "desinstaller.exe reste après la désinstallation"
if entree_desinstallation >/dev/null; then
  echec "l'entrée $CLE reste après la désinstallation"
fi
[[ ! -e "$RACCOURCI" ]] || echec "le raccourci du menu Démarrer reste"
{
  fichiers "$TMP/portable" | while IFS= read -r f; do
    if du_spectacle "$f"; then echo "$f"; fi
  done
  fichiers "$INST" | grep '^sessions/'
  echo vid/ma-video.mp4
} | LC_ALL=C sort >"$TMP/gardes.txt"
diff "$TMP/gardes.txt" <(fichiers "$INST") ||
  echec "après la désinstallation, le dossier ne garde pas exactement le spectacle et les mémos"
dossiers "$INST" | while IFS= read -r d; do
  du_spectacle "$d" || echec "dossier du programme resté : $d"
done
cmp -s "$TMP/ini-modifie" "$INST/crokaltamba.ini" || echec "crokaltamba.ini modifié perdu"
etape "désinstallé : programme, raccourci et entrée retirés ;" \
  "$(grep -c . "$TMP/gardes.txt") fichiers du spectacle et des mémos gardés"
