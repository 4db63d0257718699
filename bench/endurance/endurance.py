#!/usr/bin/python3
"""Endurance run of Crokal Tamba: real play for a long time, memory sampled.

Started by bench/lance-bench.sh (part "endurance") under its private X server,
window manager and sound server. Two steps:

  endurance.py calibre --programme BIN --sortie positions.json
      Starts the program with its accessibility tree on (inside a D-Bus
      session of its own, so that the measured run does not have it), notes
      where the console's buttons and the validation question's "Non" lie
      inside their windows, and quits the program.

  endurance.py joue --programme BIN --positions positions.json --mesures DIR
                    [--duree S] [--periode S] [--graine N] [--enveloppe CMD]
      Starts the program (through CMD when given, as heaptrack), plays a
      seeded, repeating script of real play with xdotool key presses and
      clicks (rounds, "Jingle" and its video, card picks, buzzers R/Y and the
      validation answers, score keys A/Q/P/M, page turns, "Voir les scores",
      click-to-advance on the display, "Présentation du Jeu") for S seconds,
      and samples the program's memory (VmRSS, RssAnon, PSS), threads and
      open files every --periode seconds into DIR/endurance.csv. Prints a
      summary at the end and quits the program through its quit question.
"""

import argparse
import json
import os
import random
import re
import shlex
import subprocess
import sys
import threading
import time

DELAI = 20.0


class Echec(Exception):
    pass


def etape(texte):
    print(f"[endurance] {texte}", flush=True)


def xdotool(*args, delai=10.0):
    try:
        r = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=delai)
    except subprocess.TimeoutExpired:
        return ""
    return r.stdout.strip()


def motif(titre):
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", titre) + "$"


def fenetres(titre):
    return [w for w in xdotool("search", "--onlyvisible", "--name", motif(titre)).split() if w]


def attend(condition, description, delai=DELAI, pas=0.1):
    fin = time.monotonic() + delai
    while True:
        resultat = condition()
        if resultat:
            return resultat
        if time.monotonic() > fin:
            raise Echec(f"délai dépassé ({delai:.0f} s) : {description}")
        time.sleep(pas)


def fenetre(titre, delai=DELAI):
    return attend(lambda: (fenetres(titre) or [None])[0], f"fenêtre « {titre} »", delai)


def disparait(titre, delai=DELAI):
    attend(lambda: not fenetres(titre), f"fermeture de « {titre} »", delai)


def geometrie(fenetre_x):
    sortie = xdotool("getwindowgeometry", "--shell", fenetre_x)
    valeurs = dict(ligne.split("=", 1) for ligne in sortie.splitlines() if "=" in ligne)
    return tuple(int(valeurs[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def active(fenetre_x):
    for _ in range(3):
        xdotool("windowactivate", "--sync", fenetre_x, delai=5.0)
        if xdotool("getactivewindow") == fenetre_x:
            return True
        time.sleep(0.3)
    return False


def clic(x, y, bouton="1"):
    xdotool("mousemove", "--sync", str(x), str(y))
    time.sleep(0.05)
    xdotool("click", bouton)


def ferme_apropos():
    apropos = fenetre("A propos...")
    active(apropos)
    xdotool("key", "alt+F4")
    disparait("A propos...")


# --- Calibration (accessibility tree) --------------------------------------

# Console controls clicked during play, by accessible name.
CONTROLES = ["Toss", "Nuggets", "Sel ou Poivre", "Menus", "Addition", "Crokal de la Mort",
             "Jingle", "Voir les scores", "Présentation du Jeu", "Générique du Jeu", "Carte"]


def calibre(args):
    import pyatspi

    pyatspi.Registry.getDesktop(0)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    processus = subprocess.Popen([args.programme], cwd=os.path.dirname(args.programme), env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def application():
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            app = bureau.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == processus.pid:
                    return app
            except Exception:
                pass
        return None

    def parcours(noeud):
        pile = [noeud]
        while pile:
            n = pile.pop()
            yield n
            try:
                pile.extend(n.getChildAtIndex(i) for i in range(n.childCount))
            except Exception:
                pass

    def centre(racine, nom):
        for n in parcours(racine):
            try:
                if n is None or n.name != nom or n.getRole() == pyatspi.ROLE_LABEL:
                    continue
                if not n.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if e.width > 0 and e.height > 0:
                    return (e.x + e.width // 2, e.y + e.height // 2)
            except Exception:
                continue
        return None

    def relatif(fenetre_x, point):
        gx, gy, _, _ = geometrie(fenetre_x)
        return [point[0] - gx, point[1] - gy]

    try:
        app = attend(application, "le programme dans l'arbre d'accessibilité", delai=40.0)
        console_x = fenetre("Commandes du Jour")
        ferme_apropos()
        racine = attend(lambda: next((app.getChildAtIndex(i) for i in range(app.childCount)
                                      if app.getChildAtIndex(i).name == "Commandes du Jour"),
                                     None), "fenêtre accessible de la console")
        active(console_x)
        positions = {"console": {}}
        for nom in CONTROLES:
            point = attend(lambda: centre(racine, nom), f"contrôle « {nom} »")
            positions["console"][nom] = relatif(console_x, point)
        # The validation question, opened by R and closed undecided.
        xdotool("key", "r")
        question_x = fenetre("Validation de la réponse")
        dialogue = attend(lambda: next((app.getChildAtIndex(i) for i in range(app.childCount)
                                        if app.getChildAtIndex(i).name
                                        == "Validation de la réponse"), None),
                          "question accessible")
        point = attend(lambda: centre(dialogue, "Non"), "bouton « Non »")
        positions["question"] = {"Non": relatif(question_x, point)}
        active(question_x)
        xdotool("key", "Escape")
        disparait("Validation de la réponse")
        with open(args.sortie, "w") as f:
            json.dump(positions, f, indent=1, ensure_ascii=False)
        etape(f"positions notées : {args.sortie}")
        return 0
    finally:
        processus.terminate()
        try:
            processus.wait(timeout=10)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait()


# --- Sampling --------------------------------------------------------------


def lit_proc(pid):
    """(VmRSS, RssAnon, Pss in MB, threads, open files) of the process."""
    valeurs = {}
    with open(f"/proc/{pid}/status") as f:
        for ligne in f:
            cle, _, reste = ligne.partition(":")
            valeurs[cle] = reste.split()
    pss = 0.0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for ligne in f:
                if ligne.startswith("Pss:"):
                    pss = int(ligne.split()[1]) / 1024
    except OSError:
        pass
    fichiers = len(os.listdir(f"/proc/{pid}/fd"))
    return (int(valeurs["VmRSS"][0]) / 1024, int(valeurs["RssAnon"][0]) / 1024, pss,
            int(valeurs["Threads"][0]), fichiers)


def temps_processeur(pid):
    """Processor time (user + system, in s) used by the process so far."""
    with open(f"/proc/{pid}/stat") as f:
        champs = f.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


# glibc's heaps of the threads other than the main one: 64 MB reserved each,
# aligned on 64 MB.
TAILLE_TAS_FIL = 64 << 20


def lit_tas(pid):
    """Resident anonymous memory (MB) of the main heap, of the threads' heaps
    (glibc arenas) and of the other anonymous mappings (large blocks mapped
    on their own, thread stacks, the libraries' own mappings)."""
    tas = arenes = autres = 0
    en_cours = None
    with open(f"/proc/{pid}/smaps") as f:
        for ligne in f:
            champs = ligne.split()
            if "-" in champs[0] and len(champs) >= 5 and ":" in champs[3]:
                debut = int(champs[0].split("-")[0], 16)
                chemin = champs[5] if len(champs) > 5 else ""
                if chemin == "[heap]":
                    en_cours = "tas"
                elif chemin == "" and champs[1].startswith("rw"):
                    en_cours = "arene" if debut % TAILLE_TAS_FIL == 0 else "autre"
                else:
                    en_cours = None
            elif champs[0] == "Rss:" and en_cours:
                kio = int(champs[1])
                if en_cours == "tas":
                    tas += kio
                elif en_cours == "arene":
                    arenes += kio
                else:
                    autres += kio
    return tas / 1024, arenes / 1024, autres / 1024


class Echantillonneur(threading.Thread):
    def __init__(self, pid, periode, fichier):
        super().__init__(daemon=True)
        self.pid = pid
        self.periode = periode
        self.fichier = fichier
        self.arret = threading.Event()
        self.lignes = []
        self.debut = time.monotonic()

    def prend(self):
        secondes = time.monotonic() - self.debut
        try:
            rss, anon, pss, fils, fichiers = lit_proc(self.pid)
        except (OSError, KeyError, ValueError):
            return False
        try:
            tas, arenes, autres = lit_tas(self.pid)
            processeur = temps_processeur(self.pid)
        except (OSError, ValueError, IndexError):
            tas = arenes = autres = processeur = 0.0
        ligne = (round(secondes), rss, anon, pss, fils, fichiers, tas, arenes, autres, processeur)
        self.lignes.append(ligne)
        with open(self.fichier, "a") as f:
            f.write("%d,%.1f,%.1f,%.1f,%.1f,%d,%d,%.1f,%.1f,%.1f,%.1f\n"
                    % (ligne[0], ligne[0] / 60, rss, anon, pss, fils, fichiers, tas, arenes,
                       autres, processeur))
        return True

    def run(self):
        with open(self.fichier, "w") as f:
            f.write("secondes,minutes,rss_mo,rss_anon_mo,pss_mo,fils,fichiers_ouverts,"
                    "tas_principal_mo,tas_des_fils_mo,autres_anon_mo,processeur_s\n")
        n = 0
        while True:
            if not self.prend():
                return
            n += 1
            # On a fixed grid, whatever the time one sample took.
            if self.arret.wait(max(0.0, self.debut + n * self.periode - time.monotonic())):
                return


# --- Play ------------------------------------------------------------------

MANCHES = ["Toss", "Nuggets", "Sel ou Poivre", "Menus", "Addition", "Crokal de la Mort"]


class Partie:
    def __init__(self, positions, graine, captures=None):
        self.positions = positions
        self.captures = captures
        self.hasard = random.Random(graine)
        self.console_x = fenetre("Commandes du Jour")
        self.affichage_x = fenetre("Crokal Tamba")
        self.compte = {}

    def note(self, quoi, n=1):
        self.compte[quoi] = self.compte.get(quoi, 0) + n
        # A screenshot after the first action of each kind, to check the script.
        if self.captures and self.compte[quoi] == 1:
            time.sleep(0.5)
            try:
                subprocess.run(["import", "-window", "root",
                                os.path.join(self.captures, f"capture-{quoi}.png")],
                               capture_output=True, timeout=20)
            except (OSError, subprocess.TimeoutExpired):
                pass

    def pause(self, a, b):
        time.sleep(self.hasard.uniform(a, b))

    def console(self):
        active(self.console_x)

    def affichage(self):
        active(self.affichage_x)

    def clique_console(self, nom, bouton="1"):
        self.console()
        gx, gy, _, _ = geometrie(self.console_x)
        dx, dy = self.positions["console"][nom]
        clic(gx + dx, gy + dy, bouton)

    def verifie_fenetres(self):
        """An unexpected box (an error shown in "Crokal Tamba") is noted and closed."""
        boites = [w for w in fenetres("Crokal Tamba") if w != self.affichage_x]
        for w in boites:
            etape(f"boîte inattendue : {xdotool('getwindowname', w)!r}")
            self.note("boites_inattendues")
            active(w)
            xdotool("key", "Return")
            time.sleep(0.5)

    def buzzer(self):
        touche, equipe = self.hasard.choice([("r", "Ketchup"), ("y", "Mayo")])
        # The buzzers' keys reach whichever window has the focus.
        (self.console if self.hasard.random() < 0.6 else self.affichage)()
        xdotool("key", touche)
        self.note("buzzers")
        try:
            question_x = fenetre("Validation de la réponse", delai=8.0)
        except Echec:
            self.note("buzzers_sans_question")
            return
        self.pause(0.5, 2.5)  # the team answers
        reponse = self.hasard.choices(["oui", "non", "indecis"], [5, 3, 1])[0]
        active(question_x)
        if reponse == "oui":
            xdotool("key", "Return")
        elif reponse == "non":
            gx, gy, _, _ = geometrie(question_x)
            dx, dy = self.positions["question"]["Non"]
            clic(gx + dx, gy + dy)
        else:
            xdotool("key", "Escape")
        self.note(f"validations_{reponse}")
        try:
            disparait("Validation de la réponse", delai=8.0)
        except Echec:
            etape("la question de validation ne s'est pas fermée : Échap")
            active(question_x)
            xdotool("key", "Escape")
            disparait("Validation de la réponse")
        if reponse == "indecis":
            self.pause(0.3, 1.0)
            self.affichage()
            xdotool("key", "b")  # no team responding any more
            self.note("touches_b")

    def touches_score(self):
        (self.console if self.hasard.random() < 0.5 else self.affichage)()
        for _ in range(self.hasard.randint(1, 4)):
            xdotool("key", self.hasard.choice("aqpm"))
            self.note("touches_score")
            self.pause(0.2, 0.8)

    def pages(self):
        self.affichage()
        for _ in range(self.hasard.randint(1, 5)):
            xdotool("key", self.hasard.choice(["Right", "Right", "Left"]))
            self.note("pages_fleches")
            self.pause(0.3, 1.0)

    def clic_affichage(self):
        """Click-to-advance on the display: the next page, and its video if it has one."""
        self.affichage()
        _, _, l, h = geometrie(self.affichage_x)
        for _ in range(self.hasard.randint(1, 3)):
            clic(l // 2 + self.hasard.randint(-200, 200), h // 2 + self.hasard.randint(-100, 100))
            self.note("pages_clic")
            self.pause(1.0, 4.0)

    def cartes(self):
        # The mouse wheel over the card list picks the next or the previous card.
        for _ in range(self.hasard.randint(1, 2)):
            self.clique_console("Carte", self.hasard.choice(["5", "5", "4"]))
            self.note("cartes")
            self.pause(0.5, 1.5)

    def manche(self):
        self.clique_console(self.hasard.choice(MANCHES))
        self.note("manches")
        self.pause(0.5, 1.5)
        self.clique_console("Jingle")
        self.note("jingles")
        # The round video plays, to its end or cut short by the host.
        self.pause(2.0, 9.0)
        self.cartes()
        for _ in range(self.hasard.randint(2, 5)):
            self.buzzer()
            self.verifie_fenetres()
            if self.hasard.random() < 0.5:
                self.touches_score()
            self.pause(0.5, 2.0)
        tirage = self.hasard.random()
        if tirage < 0.35:
            self.pages()
        elif tirage < 0.6:
            self.clic_affichage()
        elif tirage < 0.8:
            self.clique_console("Voir les scores")
            self.note("voir_scores")
            self.pause(1.0, 3.0)
        elif tirage < 0.9:
            self.clique_console("Présentation du Jeu")
            self.note("presentation")
            self.pause(1.0, 3.0)
        else:
            self.clique_console("Générique du Jeu")
            self.note("generique")
            self.pause(2.0, 6.0)
        self.verifie_fenetres()

    def quitte(self):
        self.console()
        xdotool("key", "Escape")
        question = fenetre("DERNIERE QUESTION")
        active(question)
        xdotool("key", "Return")


def pid_du_programme():
    console_x = fenetre("Commandes du Jour", delai=60.0)
    return int(attend(lambda: xdotool("getwindowpid", console_x), "pid de la console"))


def resume(lignes, periode):
    """The summary printed at the end, from the samples."""
    if not lignes:
        return ["aucun échantillon"]
    fin = lignes[-1][0]

    def a_la_minute(m):
        cible = m * 60
        return min(lignes, key=lambda l: abs(l[0] - cible))

    def ligne_table(l):
        return (f"{l[0] / 60:6.1f}  {l[1]:6.1f}  {l[2]:11.1f}  {l[3]:6.1f}  {l[4]:4d}  {l[5]:8d}"
                f"  {l[6]:7.1f}  {l[7]:12.1f}  {l[8]:11.1f}")

    sortie = ["minute  rss_mo  rss_anon_mo  pss_mo  fils  fichiers  tas_mo  tas_fils_mo"
              "  autres_anon"]
    for m in range(0, int(fin // 60) + 1, 5):
        sortie.append(ligne_table(a_la_minute(m)))
    if fin % 300 > periode:
        sortie.append(ligne_table(lignes[-1]))
    depart = a_la_minute(5) if fin >= 300 + periode else lignes[0]
    derniere = lignes[-1]
    sortie.append(f"rss_minute_{depart[0] / 60:.1f}_mo {depart[1]:.1f}")
    sortie.append(f"rss_fin_minute_{derniere[0] / 60:.1f}_mo {derniere[1]:.1f}")
    sortie.append(f"croissance_rss_apres_minute_{depart[0] / 60:.1f}_mo "
                  f"{derniere[1] - depart[1]:+.1f}")
    sortie.append(f"croissance_rss_anon_apres_minute_{depart[0] / 60:.1f}_mo "
                  f"{derniere[2] - depart[2]:+.1f}")
    sortie.append(f"rss_max_mo {max(l[1] for l in lignes):.1f}")
    if fin > 0:
        sortie.append(f"processeur_s {derniere[9]:.1f} ({derniere[9] / fin * 100:.1f} % d'un cœur)")
    sortie.append(f"fils_min_max {min(l[4] for l in lignes)} {max(l[4] for l in lignes)}")
    sortie.append(f"fichiers_min_max {min(l[5] for l in lignes)} {max(l[5] for l in lignes)}")
    return sortie


def joue(args):
    with open(args.positions) as f:
        positions = json.load(f)
    commande = shlex.split(args.enveloppe or "") + [args.programme]
    journal = open(os.path.join(args.mesures, "programme.log"), "w")
    processus = subprocess.Popen(commande, cwd=os.path.dirname(args.programme),
                                 stdout=journal, stderr=subprocess.STDOUT)
    echantillons = None
    code = 1
    try:
        pid = pid_du_programme()
        ferme_apropos()
        partie = Partie(positions, args.graine, args.mesures if args.captures else None)
        etape(f"programme {pid} ; {args.duree} s de jeu, mesure toutes les {args.periode} s")
        echantillons = Echantillonneur(pid, args.periode,
                                       os.path.join(args.mesures, "endurance.csv"))
        echantillons.start()
        fin = time.monotonic() + args.duree
        prochain_point = time.monotonic() + 300
        while time.monotonic() < fin:
            if processus.poll() is not None:
                raise Echec(f"le programme s'est arrêté (code {processus.returncode})")
            partie.manche()
            if time.monotonic() >= prochain_point:
                prochain_point += 300
                if echantillons.lignes:
                    l = echantillons.lignes[-1]
                    etape(f"minute {l[0] / 60:.1f} : RSS {l[1]:.1f} Mo, {l[4]} fils, "
                          f"{l[5]} fichiers")
        # The last sample at the end of play, on the grid or not.
        echantillons.arret.set()
        echantillons.join()
        echantillons.prend()
        etape("actions : " + ", ".join(f"{k} {v}" for k, v in sorted(partie.compte.items())))
        with open(os.path.join(args.mesures, "endurance-actions.txt"), "w") as f:
            for k, v in sorted(partie.compte.items()):
                f.write(f"{k} {v}\n")
        partie.quitte()
        try:
            processus.wait(timeout=120)  # heaptrack writes its data at the end
        except subprocess.TimeoutExpired:
            raise Echec("le programme ne s'est pas arrêté après « OK »")
        code = 0
    except Echec as e:
        etape(f"ÉCHEC : {e}")
        try:
            subprocess.run(["import", "-window", "root", os.path.join(args.mesures, "echec.png")],
                           capture_output=True, timeout=20)
        except (OSError, subprocess.TimeoutExpired):
            pass
    finally:
        if echantillons is not None:
            echantillons.arret.set()
        if processus.poll() is None:
            processus.terminate()
            try:
                processus.wait(timeout=60)
            except subprocess.TimeoutExpired:
                processus.kill()
                processus.wait()
        journal.close()
    if echantillons is not None:
        with open(os.path.join(args.mesures, "endurance-resume.txt"), "w") as f:
            for ligne in resume(echantillons.lignes, args.periode):
                print(ligne, flush=True)
                f.write(ligne + "\n")
    return code


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    sous = p.add_subparsers(dest="commande", required=True)
    c = sous.add_parser("calibre")
    c.add_argument("--programme", required=True)
    c.add_argument("--sortie", required=True)
    j = sous.add_parser("joue")
    j.add_argument("--programme", required=True)
    j.add_argument("--positions", required=True)
    j.add_argument("--mesures", required=True)
    j.add_argument("--duree", type=float, default=1800)
    j.add_argument("--periode", type=float, default=30)
    j.add_argument("--graine", type=int, default=13)
    j.add_argument("--enveloppe", default="")
    j.add_argument("--captures", action="store_true",
                   help="a screenshot after the first action of each kind")
    args = p.parse_args()
    try:
        return calibre(args) if args.commande == "calibre" else joue(args)
    except Echec as e:
        etape(f"ÉCHEC : {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
