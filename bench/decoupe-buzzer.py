#!/usr/bin/env python3
"""Splits the probe's key-to-sound figures into input, program and output
with the program's own stamps (CROKALTAMBA_TRACE_SON).

Usage: decoupe-buzzer.py TRACE SONDE...

TRACE is the program's trace; each SONDE file holds the probe's lines of one
series (X.sonde). For each press heard, the buzzer key the program received
after it is found, then the sound that key started and the moment its first
frame went to the audio engine:
  entree    press sent to the X server -> key received by the program
  programme key received -> first frame handed to the audio engine
  sortie    first frame handed over -> first sample at the sink
written, one number of milliseconds a line, to X_entree.txt, X_programme.txt
and X_sortie.txt beside X.sonde. The program's clock is the probe's
CLOCK_MONOTONIC on Linux; under Wine it is Wine's performance counter,
CLOCK_MONOTONIC_RAW: the clock that puts the keys just after the presses is
taken.
"""
import sys
from pathlib import Path

# Key received this long at most after the press (beyond, another press).
ATTENTE_MAX_NS = 500_000_000


def lit_trace(chemin):
    touches, joues, passes = [], {}, []
    for ligne in Path(chemin).read_text(errors="replace").splitlines():
        c = ligne.split()
        if len(c) >= 6 and c[0] == "touche" and c[1] in ("52", "59"):
            ns = int(c[c.index("ns") + 1])
            touches.append(ns)
        elif len(c) >= 6 and c[0] == "joue":
            joues.setdefault(int(c[5]), []).append((int(c[3]), int(c[1])))
        elif len(c) >= 6 and c[0] == "passe":
            passes.append((int(c[1]), int(c[3]), int(c[5])))
    return touches, joues, passes


def lit_sonde(chemin):
    presses = []
    for ligne in Path(chemin).read_text().splitlines():
        c = ligne.split()
        if c and c[0] == "latence_ms" and "son_ns" in c:
            presses.append(
                (int(c[c.index("presse_ns") + 1]), int(c[c.index("presse_brut_ns") + 1]),
                 int(c[c.index("son_ns") + 1])))
    return presses


def touche_apres(touches, instant):
    for t in touches:
        if instant - 2_000_000 <= t <= instant + ATTENTE_MAX_NS:
            return t
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    touches, joues, passes = lit_trace(sys.argv[1])
    series = {s: lit_sonde(s) for s in sys.argv[2:]}
    toutes = [p for ps in series.values() for p in ps]
    # The clock of the program: the one under which most presses find their key.
    brut = sum(touche_apres(touches, p[1]) is not None for p in toutes) > \
        sum(touche_apres(touches, p[0]) is not None for p in toutes)
    for s, presses in series.items():
        parts = {"entree": [], "programme": [], "sortie": []}
        for presse_ns, presse_brut_ns, son_ns in presses:
            # The program's clock minus the probe's, at this press.
            decalage = presse_brut_ns - presse_ns if brut else 0
            t = touche_apres(touches, presse_ns + decalage)
            if t is None or t not in joues:
                continue
            _, numero = joues[t][0]
            ecrit = next((e for n, e, p in passes if n == numero and e >= t), None)
            if ecrit is None:
                continue
            parts["entree"].append(t - decalage - presse_ns)
            parts["programme"].append(ecrit - t)
            parts["sortie"].append(son_ns - (ecrit - decalage))
        base = str(Path(s).with_suffix(""))
        for nom, valeurs in parts.items():
            with open(f"{base}_{nom}.txt", "w") as f:
                f.writelines(f"{v / 1e6:.3f}\n" for v in valeurs)
    print("horloge du programme :", "CLOCK_MONOTONIC_RAW" if brut else "CLOCK_MONOTONIC")


if __name__ == "__main__":
    main()
