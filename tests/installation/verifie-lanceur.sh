#!/bin/sh
# The launcher of an installed tree on the homes that go wrong: read-only,
# full, a show folder that already holds something, an empty one, one with
# hidden entries only, a file in its place, a link to a missing stick, an
# empty mount point, no HOME, a program that cannot start, two launches at
# once. Each failure must exit with code 3, say why in French and leave no
# half-copied show behind (the launcher's lock file, hidden, stays).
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
  if [ -n "$(restes "$3")" ]; then
    ko "$1 : il reste dans le dossier personnel : $(restes "$3")"
  fi
}

# What a home holds, but the launcher's lock file, on one line.
restes() {
  ls -A "$1" 2>/dev/null | grep -vx '\.CrokalTamba\.verrou' | tr '\n' ' ' | sed 's/ $//'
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
if [ "$(restes "$maison")" != "CrokalTamba" ]; then
  ko "dossier existant : copie temporaire laissée : $(restes "$maison")"
fi

# --- An empty show folder receives the sample show.
maison="$TRAVAIL/vide"
mkdir -p "$maison/CrokalTamba"
lance "$maison" --check
if [ "$code" -ne 0 ] || [ ! -f "$maison/CrokalTamba/crokaltamba.ini" ] ||
  [ ! -x "$maison/CrokalTamba/crokaltamba" ]; then
  ko "dossier vide : code $code, $(ls -A "$maison/CrokalTamba") ; $erreur"
fi
if [ "$(restes "$maison")" != "CrokalTamba" ]; then
  ko "dossier vide : copie temporaire laissée : $(restes "$maison")"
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

# --- Hidden entries only (a file manager's ".directory", a file system's
# "lost+found"): the sample show goes in beside them.
maison="$TRAVAIL/caches"
mkdir -p "$maison/CrokalTamba/lost+found"
echo "[Desktop Entry]" >"$maison/CrokalTamba/.directory"
lance "$maison" --check
if [ "$code" -ne 0 ] || [ ! -f "$maison/CrokalTamba/crokaltamba.ini" ] ||
  [ ! -x "$maison/CrokalTamba/crokaltamba" ] ||
  [ "$(cat "$maison/CrokalTamba/.directory")" != "[Desktop Entry]" ] ||
  [ ! -d "$maison/CrokalTamba/lost+found" ]; then
  ko "entrées cachées seulement : code $code, $(ls -A "$maison/CrokalTamba") ; $erreur"
fi
if [ "$(restes "$maison")" != "CrokalTamba" ]; then
  ko "entrées cachées seulement : copie temporaire laissée : $(restes "$maison")"
fi

# --- A link to a stick that is not there: said, and the link kept.
maison="$TRAVAIL/lien"
mkdir -p "$maison"
ln -s "$TRAVAIL/cle-absente/CrokalTamba" "$maison/CrokalTamba"
lance "$maison" --check
if [ "$code" -ne 3 ] || [ ! -L "$maison/CrokalTamba" ] || [ -e "$TRAVAIL/cle-absente" ]; then
  ko "lien vers une clé absente : code $code, $(ls -lA "$maison")"
fi
case "$erreur" in
  *"n'existe pas"*"pas branché ou pas monté"*) ;;
  *) ko "lien vers une clé absente : message : $erreur" ;;
esac

# --- An empty mount point (an empty stick mounted there; its lost+found is
# no content).
maison="$TRAVAIL/montage"
if monte_tmpfs "$maison/CrokalTamba" size=1m; then
  mkdir "$maison/CrokalTamba/lost+found"
  lance "$maison" --check
  if [ "$code" -ne 3 ] || [ "$(ls -A "$maison/CrokalTamba")" != "lost+found" ]; then
    ko "point de montage vide : code $code, $(ls -A "$maison/CrokalTamba")"
  fi
  case "$erreur" in
    *"point de montage vide"*) ;;
    *) ko "point de montage vide : message : $erreur" ;;
  esac
  if [ "$(restes "$maison")" != "CrokalTamba" ]; then
    ko "point de montage vide : copie laissée : $(restes "$maison")"
  fi
else
  echo "SKIP : point de montage vide (il faut être root pour monter)"
fi

# --- No HOME: the same message path as every failure.
env -u HOME -u CROKALTAMBA_SPECTACLE "$LANCEUR" --check >"$TRAVAIL/sortie" 2>"$TRAVAIL/erreur"
code=$?
erreur=$(cat "$TRAVAIL/erreur")
if [ "$code" -ne 3 ]; then
  ko "HOME absent : code $code ($erreur)"
fi
case "$erreur" in
  "crokaltamba-demo : la variable HOME n'est pas définie"*) ;;
  *) ko "HOME absent : message : $erreur" ;;
esac

# --- A program copy that cannot be started (a show on a stick mounted
# without the right to run programs): said, not a shell error.
maison="$TRAVAIL/vide"
chmod a-x "$maison/CrokalTamba/crokaltamba"
lance "$maison" --check
chmod u+x "$maison/CrokalTamba/crokaltamba"
if [ "$code" -ne 3 ]; then
  ko "programme non exécutable : code $code ($erreur)"
fi
case "$erreur" in
  "crokaltamba-demo : "*"ne peut pas être lancé"*) ;;
  *) ko "programme non exécutable : message : $erreur" ;;
esac

# --- Two launches at once on a new home, then two on a show whose program
# copy is out of date: both succeed each time, one copy, nothing temporary
# left, the program copy up to date.
maison="$TRAVAIL/double"
mkdir -p "$maison"
for tour in premier miseajour; do
  if [ "$tour" = miseajour ]; then
    echo "ancienne copie" >"$maison/CrokalTamba/crokaltamba"
    chmod +x "$maison/CrokalTamba/crokaltamba"
  fi
  HOME=$maison "$LANCEUR" --check >"$TRAVAIL/sortie1" 2>"$TRAVAIL/erreur1" &
  pid1=$!
  HOME=$maison "$LANCEUR" --check >"$TRAVAIL/sortie2" 2>"$TRAVAIL/erreur2" &
  pid2=$!
  wait "$pid1"
  code1=$?
  wait "$pid2"
  code2=$?
  if [ "$code1" -ne 0 ] || [ "$code2" -ne 0 ]; then
    ko "deux lancements ($tour) : codes $code1 et $code2 : $(cat "$TRAVAIL/erreur1" "$TRAVAIL/erreur2")"
  fi
  if [ "$(restes "$maison")" != "CrokalTamba" ] ||
    [ -n "$(find "$maison/CrokalTamba" -maxdepth 1 -name '.crokaltamba.*')" ]; then
    ko "deux lancements ($tour) : restes : $(restes "$maison") $(ls -A "$maison/CrokalTamba")"
  fi
  if ! cmp -s "$PREFIXE/bin/crokaltamba" "$maison/CrokalTamba/crokaltamba"; then
    ko "deux lancements ($tour) : la copie du programme n'est pas à jour"
  fi
done

if [ "$echecs" -ne 0 ]; then
  exit 1
fi
echo "Lanceur : tous les cas sont passés."
