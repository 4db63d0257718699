#!/usr/bin/python3
"""End-to-end scenario of Crokal Tamba on a real X server.

Started by lance-e2e.sh inside a private D-Bus session, with DISPLAY, the sound
server and the show folder ready. The accessibility tree (AT-SPI) is used to
find controls and to check what the windows show; every action is real input:
key presses with xdotool on the active window, mouse clicks at the controls'
screen positions.
"""

import argparse
import array
import os
import re
import shutil
import subprocess
import sys
import time

import pyatspi

DELAI = 20.0  # seconds to wait for any expected change
PROGRAMME = None  # the running program: waiting stops at once if it ends


class Echec(Exception):
    pass


def etape(texte):
    print(f"[e2e] {texte}", flush=True)


def attend(condition, description, delai=DELAI, pas=0.1):
    """Polls condition() until it gives a true value, which is returned."""
    fin = time.monotonic() + delai
    while True:
        if PROGRAMME is not None and PROGRAMME.poll() is not None:
            raise Echec(f"le programme s'est arrêté (code {PROGRAMME.returncode}) en attendant : "
                        f"{description}")
        try:
            resultat = condition()
        except Exception:  # the tree changes under our feet: try again
            resultat = None
        if resultat:
            return resultat
        if time.monotonic() > fin:
            raise Echec(f"délai dépassé ({delai:.0f} s) : {description}")
        time.sleep(pas)


# --- X windows (xdotool) ---------------------------------------------------


def xdotool(*args, delai=10.0):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=delai)
    return r.stdout.strip()


def fenetres_visibles(pid, motif_titre):
    """Visible windows of the process whose title matches the regular expression."""
    sortie = xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", motif_titre)
    return [w for w in sortie.split() if w]


def motif(titre):
    """A POSIX regular expression for the titles that begin with this text."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", titre)


def titre_affiche(fenetre_x):
    """The caption that the window manager shows (_NET_WM_NAME, else WM_NAME)."""
    for propriete in ("_NET_WM_NAME", "WM_NAME"):
        r = subprocess.run(["xprop", "-id", fenetre_x, "-notype", propriete],
                           capture_output=True, text=True, timeout=10)
        m = re.search(r'= "(.*)"\s*$', r.stdout)
        if m:
            return m.group(1).replace('\\"', '"')
    return None


def fenetre(pid, titre):
    """The visible window of this exact caption."""
    fenetre_x = attend(lambda: (fenetres_visibles(pid, motif(titre)) or [None])[0],
                       f"fenêtre « {titre} » visible")
    affiche = titre_affiche(fenetre_x)
    if affiche != titre:
        raise Echec(f"la fenêtre « {titre} » porte le titre « {affiche} »")
    return fenetre_x


def geometrie(fenetre_x):
    """Left, top, width and height of the window on the screen."""
    sortie = xdotool("getwindowgeometry", "--shell", fenetre_x)
    valeurs = dict(ligne.split("=", 1) for ligne in sortie.splitlines() if "=" in ligne)
    return tuple(int(valeurs[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def active(fenetre_x):
    """Gives the window the focus through the window manager and waits for it."""
    for _ in range(3):
        try:
            xdotool("windowactivate", "--sync", fenetre_x, delai=5.0)
        except subprocess.TimeoutExpired:
            pass
        if xdotool("getactivewindow") == fenetre_x:
            return
        time.sleep(0.3)
    raise Echec(f"la fenêtre {fenetre_x} ne prend pas le focus")


def touche(fenetre_x, *touches):
    active(fenetre_x)
    for t in touches:
        xdotool("key", t)
        time.sleep(0.15)


def clique(accessible):
    """A real left click in the middle of the control, after raising its window."""
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if e.width <= 0 or e.height <= 0:
        raise Echec(f"« {accessible.name} » n'a pas de place à l'écran")
    x, y = e.x + e.width // 2, e.y + e.height // 2
    xdotool("mousemove", "--sync", str(x), str(y))
    time.sleep(0.1)
    xdotool("click", "1")
    time.sleep(0.15)


# --- Accessibility tree (AT-SPI) -------------------------------------------


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def enfants(noeud):
    try:
        n = noeud.childCount
    except Exception:
        return []
    resultat = []
    for i in range(n):
        try:
            c = noeud.getChildAtIndex(i)
        except Exception:
            c = None
        if c is not None:
            resultat.append(c)
    return resultat


def parcours(noeud):
    pile = [noeud]
    while pile:
        n = pile.pop()
        yield n
        pile.extend(reversed(enfants(n)))


def visible(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def cherche(racine, role=None, nom=None, predicat=None):
    trouves = []
    for n in parcours(racine):
        try:
            if role is not None and n.getRole() != role:
                continue
            if nom is not None and n.name != nom:
                continue
            if predicat is not None and not predicat(n):
                continue
        except Exception:
            continue
        trouves.append(n)
    return trouves


def premier(racine, description, **criteres):
    return attend(lambda: (cherche(racine, **criteres) or [None])[0], description)


def resume(noeud, profondeur=0, lignes=None, limite=600):
    """Indented summary of the tree: role, name, 'showing' marker."""
    if lignes is None:
        lignes = []
    if len(lignes) >= limite:
        return lignes
    try:
        marque = "" if visible(noeud) else " (caché)"
        lignes.append(f"{'  ' * profondeur}{noeud.getRoleName()} {noeud.name!r}{marque}")
    except Exception as e:
        lignes.append(f"{'  ' * profondeur}<illisible : {e}>")
        return lignes
    for c in enfants(noeud):
        resume(c, profondeur + 1, lignes, limite)
    return lignes


# --- Sound (PulseAudio null sink) ------------------------------------------


class Ecoute:
    """Records what the program plays, from the monitor of the null sink.

    Only when lance-e2e.sh could start its sound server (PULSE_SERVER set)."""

    def __init__(self, dossier):
        self.fichier = os.path.join(dossier, "son-buzzer.raw")
        self.processus = None

    @staticmethod
    def possible():
        return bool(os.environ.get("PULSE_SERVER")) and shutil.which("parec") is not None

    def commence(self):
        self.processus = subprocess.Popen(
            ["parec", "--device=nul.monitor", "--raw", "--format=s16le", "--rate=44100",
             "--channels=1", "--latency-msec=20", self.fichier],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)  # the recording stream is up before the key is pressed

    def crete(self):
        """Stops recording; the loudest sample heard (0 to 32768)."""
        self.processus.terminate()
        self.processus.wait(timeout=5)
        echantillons = array.array("h")
        with open(self.fichier, "rb") as f:
            donnees = f.read()
        echantillons.frombytes(donnees[: len(donnees) // 2 * 2])
        return max((abs(e) for e in echantillons), default=0)


# --- The scenario ----------------------------------------------------------


class Scenario:
    def __init__(self, programme, artefacts):
        self.programme = programme
        self.artefacts = artefacts
        self.processus = None
        self.app = None
        self.journal = os.path.join(artefacts, "programme.log")
        # The program's trace of keys, sounds and audio outputs: shown when
        # the scenario fails.
        self.trace_son = os.path.join(artefacts, "trace-son.log")

    # Windows of the program, found by title; their accessible counterparts
    # are the application's top-level children of the same name.
    def fenetre_x(self, titre):
        return fenetre(self.processus.pid, titre)

    def racine(self, nom):
        return attend(lambda: next((w for w in enfants(self.app) if w.name == nom
                                    and visible(w)), None),
                      f"fenêtre accessible « {nom} »")

    def score_console(self, equipe):
        """The console's score label of a team: the number label beside its name label."""
        console = self.racine("Commandes du Jour")
        nom = premier(console, f"étiquette « {equipe} » de la console",
                      role=pyatspi.ROLE_LABEL, nom=equipe)
        nombres = [c for c in enfants(nom.parent) if c.getRole() == pyatspi.ROLE_LABEL
                   and re.fullmatch(r"-?\d+", c.name or "")]
        if len(nombres) != 1:
            raise Echec(f"score de {equipe} introuvable à côté de son nom sur la console")
        return nombres[0].name

    def attend_score_console(self, equipe, valeur):
        attend(lambda: self.score_console(equipe) == valeur,
               f"la console affiche {valeur} pour {equipe}")

    def etiquettes_affichage(self, texte):
        return cherche(self.racine("Crokal Tamba"), role=pyatspi.ROLE_LABEL, nom=texte)

    def attend_etiquette_affichage(self, texte, montree=None):
        """Waits for a display label with this text; shown or hidden when asked."""
        def ok():
            etiquettes = self.etiquettes_affichage(texte)
            if montree is None:
                return etiquettes
            return [e for e in etiquettes if visible(e) == montree]
        etat = {None: "", True: " et visible", False: " et cachée"}[montree]
        return attend(ok, f"étiquette « {texte} » sur l'affichage{etat}")

    def attend_page(self, nom):
        """Waits until the display's notebook shows the page of this caption."""
        affichage = self.racine("Crokal Tamba")
        attend(lambda: [p for p in cherche(affichage, nom=nom, predicat=visible)
                        if p.getRole() != pyatspi.ROLE_LABEL],
               f"page « {nom} » de l'affichage visible")

    def attend_disparition(self, titre):
        attend(lambda: not fenetres_visibles(self.processus.pid, motif(titre)),
               f"fermeture de « {titre} »")

    def question_validation(self, equipe):
        fenetre_x = self.fenetre_x("Validation de la réponse")
        dialogue = self.racine("Validation de la réponse")
        premier(dialogue, f"question pour {equipe}", role=pyatspi.ROLE_LABEL,
                nom=f"La réponse de l'équipe {equipe} est-elle validée ?")
        return fenetre_x, dialogue

    def bouton(self, racine, legende):
        return premier(racine, f"bouton « {legende} »", role=pyatspi.ROLE_PUSH_BUTTON,
                       nom=legende, predicat=visible)

    def question_quitter(self):
        fenetre_x = self.fenetre_x("DERNIERE QUESTION")
        boite = self.racine("DERNIERE QUESTION")
        premier(boite, "texte de la question pour quitter",
                predicat=lambda n: (n.name or "").startswith("Pour quitter, faut-il"))
        return fenetre_x, boite

    def toujours_en_marche(self):
        if self.processus.poll() is not None:
            raise Echec(f"le programme s'est arrêté (code {self.processus.returncode})")

    def deroule(self):
        etape("démarrage du programme")
        if os.path.exists(self.trace_son):
            os.remove(self.trace_son)
        with open(self.journal, "w") as sortie:
            self.processus = subprocess.Popen([self.programme], stdout=sortie,
                                              stderr=subprocess.STDOUT,
                                              cwd=os.path.dirname(self.programme),
                                              env=dict(os.environ,
                                                       CROKALTAMBA_TRACE_SON=self.trace_son))
        global PROGRAMME
        PROGRAMME = self.processus
        pid = self.processus.pid
        self.app = attend(lambda: application(pid), "le programme dans l'arbre d'accessibilité",
                          delai=40.0)
        console_x = self.fenetre_x("Commandes du Jour")
        affichage_x = self.fenetre_x("Crokal Tamba")
        console = self.racine("Commandes du Jour")
        self.racine("Crokal Tamba")
        etape(f"fenêtres présentes : console {console_x}, affichage {affichage_x}")

        # Start-up shows nothing but the two windows and the About window: an
        # error box would be a second window titled "Crokal Tamba".
        time.sleep(1.0)
        if len(fenetres_visibles(pid, "^Crokal Tamba$")) != 1:
            raise Echec("une boîte d'erreur est apparue au démarrage")

        # The display is borderless and maximised: it covers the whole screen.
        ecran = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
        try:
            attend(lambda: geometrie(affichage_x) == (0, 0, *ecran), "", delai=10.0)
        except Echec:
            raise Echec(f"l'affichage n'occupe pas tout l'écran {ecran} : position et taille "
                        f"{geometrie(affichage_x)}")

        # The keys are on the console once start-up is over: R buzzes without
        # a click, the About window shown on the display notwithstanding.
        etape("touche R sans clic, juste après le démarrage : question pour Ketchup")
        ecoute = Ecoute(self.artefacts) if Ecoute.possible() else None
        if ecoute:
            ecoute.commence()
        actif = xdotool("getactivewindow")
        xdotool("key", "r")
        try:
            question_x, _ = self.question_validation("Ketchup")
        except Echec:
            raise Echec(f"la touche R juste après le démarrage est restée sans effet (fenêtre "
                        f"active : {titre_affiche(actif) if actif else 'aucune'})")
        if ecoute:
            time.sleep(0.8)
            crete = ecoute.crete()
            if crete < 1000:
                raise Echec(f"le buzzer de Ketchup ne s'est pas fait entendre au démarrage "
                            f"(crête {crete})")
            etape(f"le buzzer de Ketchup a sonné (crête {crete})")
        touche(question_x, "Escape")
        self.attend_disparition("Validation de la réponse")

        etape("fermeture de la fenêtre « A propos... », ouverte au démarrage")
        touche(self.fenetre_x("A propos..."), "alt+F4")
        self.attend_disparition("A propos...")

        self.attend_score_console("Ketchup", "0")
        self.attend_score_console("Mayo", "0")
        self.attend_etiquette_affichage("+00")

        etape("clic sur la manche « Toss »")
        active(console_x)
        clique(self.bouton(console, "Toss"))
        premier(console, "titre de manche « Toss » sur la console", role=pyatspi.ROLE_LABEL,
                nom="Toss")
        self.attend_etiquette_affichage("Toss")

        etape("touche R sur la console : question pour Ketchup")
        ecoute = Ecoute(self.artefacts) if Ecoute.possible() else None
        if ecoute:
            ecoute.commence()
        touche(console_x, "r")
        question_x, dialogue = self.question_validation("Ketchup")
        if ecoute:
            time.sleep(0.8)
            crete = ecoute.crete()
            if crete < 1000:
                raise Echec(f"le buzzer de Ketchup ne s'est pas fait entendre (crête {crete})")
            etape(f"le buzzer de Ketchup a sonné (crête {crete})")
        else:
            etape("pas de serveur de son : le buzzer n'est pas écouté")

        etape("touche Y sur la console pendant la question : sans effet")
        try:  # the window manager may refuse: the question is modal
            xdotool("windowactivate", console_x, delai=5.0)
        except subprocess.TimeoutExpired:
            pass
        time.sleep(0.3)
        xdotool("key", "y")
        time.sleep(1.0)
        if len(fenetres_visibles(pid, motif("Validation de la réponse"))) != 1 or cherche(
                dialogue, role=pyatspi.ROLE_LABEL,
                nom="La réponse de l'équipe Mayo est-elle validée ?"):
            raise Echec("la touche Y a agi alors que la question de validation était ouverte")
        etape("clic sur « Oui »")
        active(question_x)
        clique(self.bouton(dialogue, "Oui"))
        self.attend_disparition("Validation de la réponse")
        self.attend_score_console("Ketchup", "1")
        self.attend_etiquette_affichage("+01")
        etape("Ketchup a 1 Miam (console « 1 », affichage « +01 »)")

        etape("« Tester les buzzers » : R y sonne et montre son délai, la partie n'en voit rien")
        active(console_x)
        clique(self.bouton(console, "Tester les buzzers"))
        test_x = self.fenetre_x("Tester les buzzers")
        test = self.racine("Tester les buzzers")
        touche(test_x, "r")
        if ecoute:
            mesure = re.compile(r"Délai touche → son : ([0-9]+,[0-9] ms|non mesuré.*)$")

            def delai_affiche(sauf=None):
                # The window's figure, or why it has none; not the text sauf.
                return attend(lambda: [n for n in cherche(test, role=pyatspi.ROLE_LABEL,
                                                          predicat=lambda n: mesure.match(n.name or ""))
                                       if not (sauf and sauf in n.name)],
                              "le délai mesuré dans la fenêtre de test")

            delai = delai_affiche()
            if "sortie son rouverte" in delai[0].name:
                # The output reopened under the press (a stalled stream on a
                # loaded machine): the window says so; a second press is
                # measured.
                etape(delai[0].name + " ; nouvel essai")
                touche(test_x, "r")
                delai = delai_affiche(sauf="rouverte")
            if "non mesuré" in delai[0].name:
                raise Echec(delai[0].name)
            etape(delai[0].name)
        time.sleep(0.5)
        if fenetres_visibles(pid, motif("Validation de la réponse")):
            raise Echec("la touche R de la fenêtre de test a fait buzzer la partie")
        touche(test_x, "Escape")
        self.attend_disparition("Tester les buzzers")
        self.attend_score_console("Ketchup", "1")

        etape("touche Y sur l'affichage : question pour Mayo")
        touche(affichage_x, "y")
        question_x, dialogue = self.question_validation("Mayo")
        etape("clic sur « Non »")
        active(question_x)
        clique(self.bouton(dialogue, "Non"))
        self.attend_disparition("Validation de la réponse")
        time.sleep(0.5)
        self.attend_score_console("Mayo", "0")
        self.attend_score_console("Ketchup", "1")
        self.attend_etiquette_affichage("+01")
        self.attend_etiquette_affichage("+00")
        etape("« Non » sans « A l'adversaire » ne donne rien")

        etape("pages de l'affichage : 12 fois la flèche droite depuis la page 0")
        self.attend_page("Titre")
        self.attend_etiquette_affichage("+01", montree=False)
        touche(affichage_x, *["Right"] * 12)
        self.attend_page("Reglages")
        self.attend_etiquette_affichage("+01", montree=True)
        self.attend_etiquette_affichage("+00", montree=True)
        self.attend_etiquette_affichage("Toss", montree=False)
        etape("page « Reglages » visible ; flèche gauche")
        touche(affichage_x, "Left")
        self.attend_page("Scores Mayo + Ketchup")
        self.attend_etiquette_affichage("Toss", montree=True)
        self.attend_etiquette_affichage("+01", montree=False)
        etape("page « Scores Mayo + Ketchup » visible")

        etape("Échap sur la console puis « Annuler »")
        touche(console_x, "Escape")
        quitter_x, boite = self.question_quitter()
        active(quitter_x)
        clique(self.bouton(boite, "Annuler"))
        self.attend_disparition("DERNIERE QUESTION")
        time.sleep(1.0)
        self.toujours_en_marche()
        if not fenetres_visibles(pid, "^Commandes du Jour$") or \
                not fenetres_visibles(pid, "^Crokal Tamba$"):
            raise Echec("une fenêtre a disparu après « Annuler »")
        self.attend_score_console("Ketchup", "1")
        self.attend_etiquette_affichage("+01")
        self.attend_etiquette_affichage("Toss", montree=True)
        etape("le programme tourne toujours, rien n'a changé")

        etape("Échap sur l'affichage puis « OK »")
        touche(affichage_x, "Escape")
        quitter_x, boite = self.question_quitter()
        active(quitter_x)
        PROGRAMME = None  # its end is expected now
        clique(self.bouton(boite, "OK"))
        try:
            code = self.processus.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise Echec("le programme ne s'est pas arrêté après « OK »")
        if code != 0:
            raise Echec(f"le programme s'est arrêté avec le code {code}")
        etape("le programme s'est arrêté avec le code 0")

    def diagnostic(self, raison):
        print(f"[e2e] ÉCHEC : {raison}", flush=True)
        try:
            print("[e2e] fenêtres visibles :")
            for w in xdotool("search", "--onlyvisible", "--name", ".").split():
                print(f"    {w} {xdotool('getwindowname', w)!r}")
        except Exception as e:
            print(f"    (liste impossible : {e})")
        if self.app is not None:
            print("[e2e] arbre d'accessibilité :")
            for ligne in resume(self.app):
                print("    " + ligne)
        capture = os.path.join(self.artefacts, "e2e-echec.png")
        try:
            subprocess.run(["import", "-window", "root", capture], timeout=20, check=True,
                           capture_output=True)
            print(f"[e2e] capture d'écran : {capture}")
        except Exception as e:
            print(f"[e2e] capture d'écran impossible : {e}")
        for fichier, titre in ((self.journal, "sortie du programme"),
                               (self.trace_son, "trace des touches et des sons")):
            try:
                with open(fichier, errors="replace") as f:
                    lignes = f.readlines()[-40:]
                if lignes:
                    print(f"[e2e] {titre} (fin) :")
                    sys.stdout.write("".join("    " + l for l in lignes))
            except OSError:
                pass
        sys.stdout.flush()

    def arrete(self):
        if self.processus is not None and self.processus.poll() is None:
            self.processus.terminate()
            try:
                self.processus.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()


def demarrages_successifs(programme, artefacts, nombre=12):
    """Starts the program again and again: each time both windows must come on
    screen and the display cover it. The display is placed by hiding and
    showing it at start-up, which once raced with the window manager's first
    map and left the projector empty about one start-up in seven."""
    ecran = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
    for n in range(1, nombre + 1):
        with open(os.path.join(artefacts, "demarrages.log"), "a") as sortie:
            processus = subprocess.Popen([programme], stdout=sortie, stderr=subprocess.STDOUT,
                                         cwd=os.path.dirname(programme))
        try:
            fenetre(processus.pid, "Commandes du Jour")
            affichage_x = fenetre(processus.pid, "Crokal Tamba")
            try:
                attend(lambda: geometrie(affichage_x) == (0, 0, *ecran), "", delai=10.0)
            except Echec:
                raise Echec(f"démarrage {n} : l'affichage n'occupe pas tout l'écran "
                            f"({geometrie(affichage_x)})")
        except Echec as e:
            raise Echec(f"démarrage {n} sur {nombre} : {e}")
        finally:
            processus.terminate()
            try:
                processus.wait(timeout=5)
            except subprocess.TimeoutExpired:
                processus.kill()
                processus.wait()
    etape(f"{nombre} démarrages : les deux fenêtres à l'écran chaque fois")


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--programme", required=True)
    p.add_argument("--artefacts", required=True)
    args = p.parse_args()

    # Starts the accessibility bus before the program, so that it registers.
    pyatspi.Registry.getDesktop(0)

    scenario = Scenario(args.programme, args.artefacts)
    try:
        scenario.deroule()
        scenario.arrete()
        etape("démarrages successifs")
        demarrages_successifs(args.programme, args.artefacts)
        etape("scénario réussi")
        return 0
    except Echec as e:
        scenario.diagnostic(str(e))
        return 1
    except Exception as e:  # an unexpected fault of the harness itself
        scenario.diagnostic(f"{type(e).__name__} : {e}")
        raise
    finally:
        scenario.arrete()


if __name__ == "__main__":
    sys.exit(main())
