#!/usr/bin/python3
"""The program started from the desktop entry, seen from the X server.

Waits until the process shows its two windows, "Commandes du Jour" and
"Crokal Tamba", then until the screen changes outside the console and the
About window: the title video's frames being drawn on the display. With a
recording of the null sink (--son), also waits for sound.
Exit code 0 when all is seen, 1 otherwise (with what was missing)."""

import argparse
import array
import os
import re
import subprocess
import sys
import time


def xdotool(*args):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20)
    return r.stdout.strip()


def fenetres(pid, titre):
    motif = "^" + re.escape(titre) + "$"
    return xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                   motif).split()


def attend(condition, delai):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        resultat = condition()
        if resultat:
            return resultat
        time.sleep(0.2)
    return None


def cadre(fenetre, marge=40):
    """The window's rectangle on the screen, widened by its frame's margin."""
    sortie = xdotool("getwindowgeometry", "--shell", fenetre)
    v = dict(l.split("=", 1) for l in sortie.splitlines() if "=" in l)
    x, y, l, h = (int(v[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    return (x - marge, y - marge, x + l + marge, y + h + marge)


def capture(chemin):
    subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", f"rgb:{chemin}"],
                   check=True, timeout=30, capture_output=True)
    with open(chemin, "rb") as f:
        return f.read()


def lignes_changees(avant, apres, largeur, hauteur, masques):
    """Rows of the screen that changed, outside the masked rectangles."""
    n = 0
    for y in range(hauteur):
        debut = y * largeur * 3
        libres = [(0, largeur)]
        for (x0, y0, x1, y1) in masques:
            if y0 <= y < y1:
                libres = [m for (a, b) in libres
                          for m in ((a, min(b, max(a, x0))), (max(a, min(b, x1)), b)) if m[0] < m[1]]
        for (a, b) in libres:
            if avant[debut + a * 3:debut + b * 3] != apres[debut + a * 3:debut + b * 3]:
                n += 1
                break
    return n


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--pid", type=int, required=True)
    p.add_argument("--dossier", required=True)
    p.add_argument("--son")
    a = p.parse_args()

    for titre in ("Commandes du Jour", "Crokal Tamba"):
        if not attend(lambda: fenetres(a.pid, titre), 60):
            print(f"ÉCHEC : la fenêtre « {titre} » n'apparaît pas", file=sys.stderr)
            return 1
        print(f"[paquet]        fenêtre « {titre} » visible")

    largeur, hauteur = (int(v) for v in xdotool("getdisplaygeometry").split())
    chemin = os.path.join(a.dossier, "ecran.rgb")
    precedente = capture(chemin)
    fin = time.monotonic() + 30
    vu = 0
    while time.monotonic() < fin and vu < 3:
        time.sleep(0.3)
        masques = [cadre(f) for titre in ("Commandes du Jour", "A propos...")
                   for f in fenetres(a.pid, titre)]
        image = capture(chemin)
        n = lignes_changees(precedente, image, largeur, hauteur, masques)
        if n >= 20:
            vu += 1
        precedente = image
    if vu < 3:
        print("ÉCHEC : l'affichage ne change pas : la vidéo du titre ne joue pas", file=sys.stderr)
        return 1
    print("[paquet]        la vidéo du titre joue sur l'affichage (images successives différentes)")

    if a.son and os.path.exists(a.son):
        def crete():
            echantillons = array.array("h")
            with open(a.son, "rb") as f:
                donnees = f.read()
            echantillons.frombytes(donnees[: len(donnees) // 2 * 2])
            return max((abs(e) for e in echantillons), default=0) > 1000
        if not attend(crete, 15):
            print("ÉCHEC : aucun son ne parvient au serveur de son", file=sys.stderr)
            return 1
        print("[paquet]        le son du générique parvient au serveur de son")
    else:
        print("[paquet]        pas de serveur de son : son non vérifié")
    return 0


if __name__ == "__main__":
    sys.exit(main())
