#!/bin/sh
# The launcher of an installed tree on the homes that go wrong: read-only,
# full, a show folder that already holds something, an empty one, a file in
# its place. Each failure must exit with code 3, say why in French and leave
# no half-copied show behind.
#
# Usage: verifie-lanceur.sh <installation prefix> <scratch folder>
# A read-only or full home needs either root (a small tmpfs mounted there)
# or, for read-only only, a user whom file rights bind; without them that
# case is skipped (and said so).
set -u
PREFIXE=${1:?usage: verifie-lanceur.sh <prefixe> <dossier de travail>}
TRAVAIL=${2:?usage: verifie-lanceur.sh <prefixe> <dossier de travail>}
LANCEUR="$PREFIXE/bin/crokaltamba-demo"
unset CROKALTAMBA_SPECTACLE DISPLAY WAYLAND_DISPLAY

echecs=0
montages=""
nettoie() {
  for m in $montages; do umount "$m" 2>/dev/null; done
  chmod -R u+w "$TRAVAIL" 2>/dev/null
  rm -rf "$TRAVAIL"
}
trap nettoie EXIT
trap 'exit 130' INT TERM
rm -rf "$TRAVAIL"
mkdir -p "$TRAVAIL"

ko() {
  echo "ÉCHEC : $1" >&2
  echecs=$((echecs + 1))
}

# lance HOME [arguments...]: runs the launcher; its code in $code, its
# standard error in $erreur.
lance() {
  maison=$1
  shift
  HOME=$maison "$LANCEUR" "$@" >"$TRAVAIL/sortie" 2>"$TRAVAIL/erreur"
  code=$?
  erreur=$(cat "$TRAVAIL/erreur")
}

# attend_echec CAS MOTIF HOME: exit 3, the reason in French, and nothing
# left in the home (neither the show nor its temporary copy).
attend_echec() {
  if [ "$code" -ne 3 ]; then
    ko "$1 : code $code au lieu de 3 ($erreur)"
  fi
  case "$erreur" in
    *"$2"*) ;;
    *) ko "$1 : le message ne dit pas « $2 » : $erreur" ;;
  esac
  if [ -n "$(ls -A "$3" 2>/dev/null)" ]; then
    ko "$1 : il reste dans le dossier personnel : $(ls -A "$3")"
  fi
}

# monte_tmpfs DOSSIER OPTIONS: a small tmpfs there (root only).
monte_tmpfs() {
  mkdir -p "$1"
  [ "$(id -u)" -eq 0 ] || return 1
  mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null || return 1
  montages="$1 $montages"
}

# --- Read-only home.
maison="$TRAVAIL/lecture-seule"
if monte_tmpfs "$maison" ro,size=1m; then
  lance "$maison" --check
  attend_echec "dossier personnel en lecture seule (tmpfs ro)" "en lecture seule" "$maison"
elif [ "$(id -u)" -ne 0 ]; then
  chmod 555 "$maison"
  lance "$maison" --check
  attend_echec "dossier personnel en lecture seule (droits)" "en lecture seule" "$maison"
else
  echo "SKIP : dossier personnel en lecture seule (root sans montage possible)"
fi

# --- Full home: 1 MiB for a show of several.
maison="$TRAVAIL/plein"
if monte_tmpfs "$maison" size=1m; then
  lance "$maison" --check
  attend_echec "disque plein (tmpfs de 1 Mio)" "disque est plein" "$maison"
else
  # A copy that fails half-way the same way: files larger than 64 KiB
  # cannot be written (the signal ignored, the write fails with EFBIG).
  mkdir -p "$maison"
  HOME=$maison sh -c 'trap "" XFSZ; ulimit -f 128; exec "$0" --check' "$LANCEUR" \
    >"$TRAVAIL/sortie" 2>"$TRAVAIL/erreur"
  code=$?
  erreur=$(cat "$TRAVAIL/erreur")
  attend_echec "copie qui échoue en route (ulimit -f)" "a échoué" "$maison"
fi

# --- A show folder that holds something is never touched.
maison="$TRAVAIL/existant"
mkdir -p "$maison/CrokalTamba"
echo "mes notes" >"$maison/CrokalTamba/notes.txt"
lance "$maison" --check
if [ "$(ls -A "$maison/CrokalTamba" | sort | tr '\n' ' ')" != "crokaltamba notes.txt " ] ||
  [ "$(cat "$maison/CrokalTamba/notes.txt")" != "mes notes" ]; then
  ko "dossier existant : contenu changé : $(ls -A "$maison/CrokalTamba")"
fi
if [ "$code" -ne 1 ]; then
  ko "dossier existant : la vérification devait signaler le spectacle vide (code $code)"
fi
if [ "$(ls -A "$maison")" != "CrokalTamba" ]; then
  ko "dossier existant : copie temporaire laissée : $(ls -A "$maison")"
fi

# --- An empty show folder receives the sample show.
maison="$TRAVAIL/vide"
mkdir -p "$maison/CrokalTamba"
lance "$maison" --check
if [ "$code" -ne 0 ] || [ ! -f "$maison/CrokalTamba/crokaltamba.ini" ] ||
  [ ! -x "$maison/CrokalTamba/crokaltamba" ]; then
  ko "dossier vide : code $code, $(ls -A "$maison/CrokalTamba") ; $erreur"
fi
if [ "$(ls -A "$maison")" != "CrokalTamba" ]; then
  ko "dossier vide : copie temporaire laissée : $(ls -A "$maison")"
fi
# The user's show holds files, not links to the installed ones.
if [ -n "$(find "$maison/CrokalTamba" -type l)" ]; then
  ko "liens dans le spectacle copié : $(find "$maison/CrokalTamba" -type l)"
fi

# --- A file where the show folder should be.
maison="$TRAVAIL/fichier"
mkdir -p "$maison"
echo x >"$maison/CrokalTamba"
lance "$maison" --check
if [ "$code" -ne 3 ] || [ "$(cat "$maison/CrokalTamba")" != "x" ]; then
  ko "fichier à la place du dossier : code $code"
fi
case "$erreur" in
  *"n'est pas un dossier"*) ;;
  *) ko "fichier à la place du dossier : message : $erreur" ;;
esac

if [ "$echecs" -ne 0 ]; then
  exit 1
fi
echo "Lanceur : tous les cas sont passés."
