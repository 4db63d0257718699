// The benchmarks' probe of the real program under an X server and a
// PulseAudio server (Linux only; never part of the program).
//
//   ct_sonde demarrage [--pid-fichier F] [--delai-ms N] --titre T [--titre T...] -- prog args
//       Starts the program and waits until every window titled T is viewable
//       and the program has then answered two rounds of _NET_WM_PING on
//       each of them: Qt answers from its event loop, and the second round
//       is read after the expose events that came with the mapping have been
//       painted. Prints
//       "demarrage_ms <ms>". Without --pid-fichier the program is ended
//       (SIGTERM) afterwards; with it, it is left running and its pid
//       written there.
//
//   ct_sonde buzzer [--touches r[,y...]] [--presses N] [--intervalle-ms N]
//                   [--source nul.monitor] [--seuil N] [--silence-ms N]
//                   [--attente-max-ms N] [--questions [--precedente K]]
//       Records the source (a null sink's monitor) and, for each press,
//       waits for silence, sends a key press through XTest to the focused
//       window, and finds the first sample above the threshold after it.
//       The keys are pressed in turn from the list. With --questions, a
//       press of another key than the one before (K before the first) opens
//       the validation question, which is then closed with Escape; the
//       series stops when it does not close.
//       Every time is on CLOCK_MONOTONIC: the press is stamped when the
//       request goes to the X server; a sample is stamped from its place in
//       the stream and the stream's origin, found from the times the blocks
//       were read (OrigineEchantillons). Prints one line per press:
//       "latence_ms <ms> coupures <gaps in the sound> touche <key>
//       presse_ns <ns> presse_brut_ns <ns> son_ns <ns>" or "manque touche
//       <key> presse_ns <ns> presse_brut_ns <ns>"; presse_brut_ns is the
//       press on CLOCK_MONOTONIC_RAW (Wine's performance counter), to match
//       the program's own stamps.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrequence = 48000;
// One block read at a time: 1 ms of mono audio.
constexpr int kBloc = kFrequence / 1000;

double Maintenant()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long long Nanosecondes(clockid_t aHorloge)
{
    timespec t {};
    clock_gettime(aHorloge, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void Dort(double aSecondes)
{
    if (aSecondes <= 0)
        return;
    timespec t {};
    t.tv_sec = time_t(aSecondes);
    t.tv_nsec = long((aSecondes - double(t.tv_sec)) * 1e9);
    while (nanosleep(&t, &t) != 0 && errno == EINTR) { }
}

[[noreturn]] void Echoue(const std::string &aMessage)
{
    std::fprintf(stderr, "ct_sonde: %s\n", aMessage.c_str());
    std::exit(2);
}

// --- Start-up -------------------------------------------------------------

std::string TitreFenetre(Display *aEcran, Window aFenetre)
{
    static const Atom aNetNom = XInternAtom(aEcran, "_NET_WM_NAME", False);
    static const Atom aUtf8 = XInternAtom(aEcran, "UTF8_STRING", False);
    Atom aType = 0;
    int iFormat = 0;
    unsigned long iNb = 0, iReste = 0;
    unsigned char *pDonnees = nullptr;
    std::string sTitre;
    if (XGetWindowProperty(aEcran, aFenetre, aNetNom, 0, 1024, False, aUtf8, &aType, &iFormat, &iNb,
                           &iReste, &pDonnees) == Success &&
        pDonnees) {
        sTitre.assign(reinterpret_cast<char *>(pDonnees), iNb);
        XFree(pDonnees);
        return sTitre;
    }
    char *pNom = nullptr;
    if (XFetchName(aEcran, aFenetre, &pNom) && pNom) {
        sTitre = pNom;
        XFree(pNom);
    }
    return sTitre;
}

bool Visible(Display *aEcran, Window aFenetre)
{
    XWindowAttributes oAttributs {};
    return XGetWindowAttributes(aEcran, aFenetre, &oAttributs) &&
        oAttributs.map_state == IsViewable;
}

// The viewable window titled aTitre under aRacine (frames of the window
// manager included), or 0.
Window ChercheFenetre(Display *aEcran, Window aRacine, const std::string &aTitre)
{
    Window wRacine = 0, wParent = 0, *pEnfants = nullptr;
    unsigned int iNb = 0;
    if (!XQueryTree(aEcran, aRacine, &wRacine, &wParent, &pEnfants, &iNb))
        return 0;
    Window wTrouvee = 0;
    for (unsigned int i = 0; i < iNb && !wTrouvee; ++i) {
        if (TitreFenetre(aEcran, pEnfants[i]) == aTitre && Visible(aEcran, pEnfants[i]))
            wTrouvee = pEnfants[i];
        else
            wTrouvee = ChercheFenetre(aEcran, pEnfants[i], aTitre);
    }
    if (pEnfants)
        XFree(pEnfants);
    return wTrouvee;
}

int IgnoreErreurs(Display *, XErrorEvent *)
{
    // Windows come and go while the tree is walked.
    return 0;
}

int Demarrage(const std::vector<std::string> &aTitres, const std::string &aFichierPid,
              double aDelai, std::vector<char *> aCommande)
{
    Display *pEcran = XOpenDisplay(nullptr);
    if (!pEcran)
        Echoue("pas de serveur X (DISPLAY)");
    XSetErrorHandler(IgnoreErreurs);
    const Window wRacine = DefaultRootWindow(pEcran);
    // Qt sends the ping's answer to the root window for the clients that
    // listen there to its structure changes (and for the window manager).
    // The window manager's frames being mapped and its client list changing
    // wake the probe, which otherwise sleeps: it must not take the CPU that
    // the program starting needs.
    XSelectInput(pEcran, wRacine,
                 StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    const Atom aProtocoles = XInternAtom(pEcran, "WM_PROTOCOLS", False);
    const Atom aPing = XInternAtom(pEcran, "_NET_WM_PING", False);

    aCommande.push_back(nullptr);
    const double dDebut = Maintenant();
    const pid_t iPid = fork();
    if (iPid < 0)
        Echoue("fork");
    if (iPid == 0) {
        execvp(aCommande[0], aCommande.data());
        std::perror("execvp");
        _exit(127);
    }

    std::vector<Window> vFenetres(aTitres.size(), 0);
    double dFin = -1;
    // Two rounds of pings: Qt answers a ping as it reads it and paints the
    // expose events read in the same batch just after; the second round is
    // read in a later pass of the event loop, once that painting is done.
    int iTour = 0;
    long iJeton = 1000;
    std::vector<bool> vReponses;
    auto EnvoiePings = [&] {
        ++iTour;
        iJeton += 100;
        vReponses.assign(aTitres.size(), false);
        for (size_t i = 0; i < aTitres.size(); ++i) {
            XEvent oPing {};
            oPing.xclient.type = ClientMessage;
            oPing.xclient.window = vFenetres[i];
            oPing.xclient.message_type = aProtocoles;
            oPing.xclient.format = 32;
            oPing.xclient.data.l[0] = long(aPing);
            oPing.xclient.data.l[1] = iJeton + long(i);
            oPing.xclient.data.l[2] = long(vFenetres[i]);
            XSendEvent(pEcran, vFenetres[i], False, NoEventMask, &oPing);
        }
        XFlush(pEcran);
    };
    bool bRegarder = true;
    while (Maintenant() - dDebut < aDelai) {
        int iEtat = 0;
        if (waitpid(iPid, &iEtat, WNOHANG) == iPid)
            Echoue("le programme s'est arrêté avant d'afficher ses fenêtres");
        if (iTour == 0 && bRegarder) {
            bRegarder = false;
            bool bToutes = true;
            for (size_t i = 0; i < aTitres.size(); ++i) {
                if (!vFenetres[i] || !Visible(pEcran, vFenetres[i]))
                    vFenetres[i] = ChercheFenetre(pEcran, wRacine, aTitres[i]);
                bToutes = bToutes && vFenetres[i];
            }
            if (bToutes) {
                if (std::getenv("CT_SONDE_TRACE"))
                    std::fprintf(stderr, "fenêtres visibles après %.1f ms\n",
                                 (Maintenant() - dDebut) * 1000.0);
                EnvoiePings();
            }
        }
        if (iTour > 0 &&
            std::all_of(vReponses.begin(), vReponses.end(), [](bool b) { return b; })) {
            if (iTour == 2) {
                dFin = Maintenant();
                break;
            }
            EnvoiePings();
        }
        // Sleeps until the X server says something, 20 ms at most.
        if (!XPending(pEcran)) {
            pollfd oAttente {ConnectionNumber(pEcran), POLLIN, 0};
            if (poll(&oAttente, 1, 20) == 0)
                bRegarder = true;
        }
        while (XPending(pEcran)) {
            XEvent oEvenement;
            XNextEvent(pEcran, &oEvenement);
            if (oEvenement.type != ClientMessage) {
                bRegarder = true;
                continue;
            }
            if (Atom(oEvenement.xclient.data.l[0]) == aPing) {
                const long iRecu = oEvenement.xclient.data.l[1] - iJeton;
                if (iRecu >= 0 && iRecu < long(aTitres.size()))
                    vReponses[size_t(iRecu)] = true;
            }
        }
    }
    XCloseDisplay(pEcran);
    if (dFin < 0) {
        // What was seen, to tell a program that never showed a window from
        // one that stopped answering.
        std::fprintf(stderr, "ct_sonde: tour de pings %d ;", iTour);
        for (size_t i = 0; i < aTitres.size(); ++i)
            std::fprintf(stderr, " « %s » fenêtre 0x%lx réponse %d ;", aTitres[i].c_str(),
                         static_cast<unsigned long>(vFenetres[i]),
                         i < vReponses.size() ? int(vReponses[i]) : -1);
        std::fprintf(stderr, "\n");
        if (std::getenv("CT_SONDE_PILE")) {
            const std::string sCommande = "gdb -q -batch -p " + std::to_string(iPid) +
                " -ex 'thread apply all bt 25' >&2 2>/dev/null";
            [[maybe_unused]] const int iIgnore = std::system(sCommande.c_str());
        }
        kill(iPid, SIGKILL);
        waitpid(iPid, nullptr, 0);
        Echoue("fenêtres non affichées dans le délai");
    }
    std::printf("demarrage_ms %.1f\n", (dFin - dDebut) * 1000.0);
    std::fflush(stdout);
    if (aFichierPid.empty()) {
        kill(iPid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(iPid, nullptr, WNOHANG) == iPid)
                return 0;
            Dort(0.05);
        }
        kill(iPid, SIGKILL);
        waitpid(iPid, nullptr, 0);
    } else if (FILE *f = std::fopen(aFichierPid.c_str(), "w")) {
        std::fprintf(f, "%d\n", int(iPid));
        std::fclose(f);
    }
    return 0;
}

// --- Buzzer ---------------------------------------------------------------

// Everything recorded so far: the samples, and when each block was read.
struct TEnregistrement
{
    std::mutex oVerrou;
    std::vector<short> vEchantillons;
    std::vector<double> vLectures; // time each block was read
    std::atomic<bool> bFin {false};
    std::string sErreur;
};

void Enregistre(pa_simple *aFlux, TEnregistrement &aEnr)
{
    std::vector<short> vBloc(kBloc);
    while (!aEnr.bFin) {
        int iErreur = 0;
        if (pa_simple_read(aFlux, vBloc.data(), vBloc.size() * sizeof(short), &iErreur) < 0) {
            std::lock_guard<std::mutex> oGarde(aEnr.oVerrou);
            aEnr.sErreur = pa_strerror(iErreur);
            return;
        }
        const double dLu = Maintenant();
        std::lock_guard<std::mutex> oGarde(aEnr.oVerrou);
        aEnr.vEchantillons.insert(aEnr.vEchantillons.end(), vBloc.begin(), vBloc.end());
        aEnr.vLectures.push_back(dLu);
    }
}

// The time of sample 0 on CLOCK_MONOTONIC, from the blocks read between
// aDebut and aFin. A null sink renders at the pace of the system clock and
// its monitor hands each block on as soon as it is rendered, so a block is
// read at the earliest when its last sample was rendered, later when the
// reader woke late or the server sent several blocks at once: the lowest
// (read time - place of the block's end) over many blocks is the time of
// sample 0. Taken over a window around the press, so that a queue the
// stream drained at its start does not count (the latency PulseAudio
// reports was found wrong by several hundred milliseconds then).
double OrigineEchantillons(const TEnregistrement &aEnr, double aDebut, double aFin)
{
    double dOrigine = 1e300;
    for (size_t b = 0; b < aEnr.vLectures.size(); ++b) {
        const double dLu = aEnr.vLectures[b];
        if (dLu < aDebut || dLu > aFin)
            continue;
        dOrigine = std::min(dOrigine, dLu - double((b + 1) * kBloc) / kFrequence);
    }
    return dOrigine;
}

// True once the last aDuree seconds recorded stay under the threshold.
bool Silence(TEnregistrement &aEnr, double aDuree, int aSeuil)
{
    std::lock_guard<std::mutex> oGarde(aEnr.oVerrou);
    const size_t iNb = size_t(aDuree * kFrequence);
    if (aEnr.vEchantillons.size() < iNb)
        return false;
    for (size_t i = aEnr.vEchantillons.size() - iNb; i < aEnr.vEchantillons.size(); ++i)
        if (std::abs(int(aEnr.vEchantillons[i])) > aSeuil)
            return false;
    return true;
}

constexpr const char *kTitreQuestion = "Validation de la réponse";

// A key pressed and released through XTest.
void Frappe(Display *aEcran, KeyCode aCode)
{
    XTestFakeKeyEvent(aEcran, aCode, True, CurrentTime);
    XFlush(aEcran);
    Dort(0.03);
    XTestFakeKeyEvent(aEcran, aCode, False, CurrentTime);
    XFlush(aEcran);
}

// Waits (up to aDelai) until the question is on screen (aVoulue) or gone.
bool AttendQuestion(Display *aEcran, bool aVoulue, double aDelai)
{
    const double dFin = Maintenant() + aDelai;
    do {
        if ((ChercheFenetre(aEcran, DefaultRootWindow(aEcran), kTitreQuestion) != 0) == aVoulue)
            return true;
        Dort(0.05);
    } while (Maintenant() < dFin);
    return false;
}

// Closes the validation question that the press opened with Escape, as a
// host does; false when it did not come or stays open.
bool FermeQuestion(Display *aEcran, KeyCode aEchap)
{
    if (!AttendQuestion(aEcran, true, 5.0)) {
        std::fprintf(stderr, "ct_sonde: la question de validation n'est pas venue\n");
        return false;
    }
    for (int iEssai = 0; iEssai < 3; ++iEssai) {
        // The window manager gives it the focus first.
        Dort(0.3);
        Frappe(aEcran, aEchap);
        if (AttendQuestion(aEcran, false, 1.5)) {
            // The console takes the keys back.
            Dort(0.3);
            return true;
        }
    }
    std::fprintf(stderr, "ct_sonde: la question de validation reste ouverte après Échap\n");
    return false;
}

int Buzzer(const std::vector<std::string> &aTouches, int aPresses, double aIntervalle,
           const std::string &aSource, int aSeuil, double aSilence, double aAttenteMax,
           bool aQuestions, const std::string &aPrecedente)
{
    Display *pEcran = XOpenDisplay(nullptr);
    if (!pEcran)
        Echoue("pas de serveur X (DISPLAY)");
    int iEv = 0, iErr = 0, iMaj = 0, iMin = 0;
    if (!XTestQueryExtension(pEcran, &iEv, &iErr, &iMaj, &iMin))
        Echoue("extension XTest absente");
    std::vector<KeyCode> vCodes;
    for (const std::string &sTouche : aTouches) {
        const KeyCode iCode = XKeysymToKeycode(pEcran, XStringToKeysym(sTouche.c_str()));
        if (!iCode)
            Echoue("touche inconnue : " + sTouche);
        vCodes.push_back(iCode);
    }
    const KeyCode iEchap = XKeysymToKeycode(pEcran, XStringToKeysym("Escape"));
    XSetErrorHandler(IgnoreErreurs);
    std::string sPrecedente = aPrecedente;

    const pa_sample_spec oSpec {PA_SAMPLE_S16LE, kFrequence, 1};
    pa_buffer_attr oAttr {};
    oAttr.maxlength = uint32_t(-1);
    oAttr.fragsize = kBloc * sizeof(short);
    int iErreur = 0;
    pa_simple *pFlux = pa_simple_new(nullptr, "ct_sonde", PA_STREAM_RECORD, aSource.c_str(),
                                     "mesure du buzzer", &oSpec, nullptr, &oAttr, &iErreur);
    if (!pFlux)
        Echoue(std::string("enregistrement impossible : ") + pa_strerror(iErreur));

    TEnregistrement oEnr;
    std::thread oFil(Enregistre, pFlux, std::ref(oEnr));
    Dort(1.0);

    bool bManque = false;
    for (int iPresse = 0; iPresse < aPresses; ++iPresse) {
        // After a press that was not heard, a longer silence: its sound,
        // coming late, must not be taken for the next press's.
        const double dSilence = bManque ? std::max(aSilence, 2.0) : aSilence;
        const double dDebutAttente = Maintenant();
        while (!Silence(oEnr, dSilence, aSeuil) && Maintenant() - dDebutAttente < 30.0)
            Dort(0.005);
        if (!oEnr.sErreur.empty())
            break;
        size_t iDepuis = 0;
        {
            std::lock_guard<std::mutex> oGarde(oEnr.oVerrou);
            iDepuis = oEnr.vEchantillons.size();
        }
        const std::string &sTouche = aTouches[size_t(iPresse) % aTouches.size()];
        const long long iBrutNs = Nanosecondes(CLOCK_MONOTONIC_RAW);
        const double dPresse = Maintenant();
        Frappe(pEcran, vCodes[size_t(iPresse) % vCodes.size()]);

        // The first sample over the threshold from a little before the
        // press (the silence before it was checked), within aAttenteMax.
        size_t iSon = 0;
        bool bEntendu = false;
        size_t iDebut = iDepuis > size_t(50 * kBloc) ? iDepuis - size_t(50 * kBloc) : 0;
        while (Maintenant() - dPresse < aAttenteMax && !bEntendu) {
            Dort(0.01);
            std::lock_guard<std::mutex> oGarde(oEnr.oVerrou);
            for (; iDebut < oEnr.vEchantillons.size(); ++iDebut) {
                if (std::abs(int(oEnr.vEchantillons[iDebut])) > aSeuil) {
                    iSon = iDebut;
                    bEntendu = true;
                    break;
                }
            }
        }
        double dLatence = 0;
        int iCoupures = 0;
        if (bEntendu) {
            // Blocks read a little after the sound count for the clock too;
            // the sound's first 400 ms are checked for gaps (runs of 1 ms
            // of exact silence: the output ran dry).
            Dort(0.45);
            std::lock_guard<std::mutex> oGarde(oEnr.oVerrou);
            const size_t iFin =
                std::min(oEnr.vEchantillons.size(), iSon + size_t(0.4 * kFrequence));
            size_t iZeros = 0;
            for (size_t i = iSon; i < iFin; ++i) {
                iZeros = oEnr.vEchantillons[i] == 0 ? iZeros + 1 : 0;
                if (iZeros == size_t(kBloc))
                    ++iCoupures;
            }
            const double dOrigine = OrigineEchantillons(oEnr, dPresse - 3.0, Maintenant());
            dLatence = dOrigine + double(iSon) / kFrequence - dPresse;
            if (std::getenv("CT_SONDE_TRACE")) {
                std::fprintf(stderr, "son au bloc %zu, presse au bloc %zu :", iSon / kBloc,
                             iDepuis / kBloc);
                for (size_t b = 0; b < 12; ++b) {
                    int iMax = 0;
                    for (size_t k = iSon + b * kBloc;
                         k < iSon + (b + 1) * kBloc && k < oEnr.vEchantillons.size(); ++k)
                        iMax = std::max(iMax, std::abs(int(oEnr.vEchantillons[k])));
                    std::fprintf(stderr, " %d", iMax);
                }
                std::fprintf(stderr, "\n");
            }
        }
        bManque = !bEntendu;
        const long long iPresseNs = (long long)(dPresse * 1e9);
        if (!bEntendu)
            std::printf("manque touche %s presse_ns %lld presse_brut_ns %lld\n", sTouche.c_str(),
                        iPresseNs, iBrutNs);
        else
            std::printf("latence_ms %.2f coupures %d touche %s presse_ns %lld presse_brut_ns %lld "
                        "son_ns %lld\n",
                        dLatence * 1000.0, iCoupures, sTouche.c_str(), iPresseNs, iBrutNs,
                        iPresseNs + (long long)(dLatence * 1e9));
        std::fflush(stdout);
        if (aQuestions && sTouche != sPrecedente) {
            sPrecedente = sTouche;
            if (!FermeQuestion(pEcran, iEchap))
                break;
        }
        const double dReste = aIntervalle - (Maintenant() - dPresse);
        Dort(dReste);
    }
    oEnr.bFin = true;
    oFil.join();
    pa_simple_free(pFlux);
    XCloseDisplay(pEcran);
    if (!oEnr.sErreur.empty())
        Echoue("enregistrement interrompu : " + oEnr.sErreur);
    return 0;
}

double Nombre(const char *aTexte)
{
    char *pFin = nullptr;
    const double d = std::strtod(aTexte, &pFin);
    if (!pFin || *pFin)
        Echoue(std::string("nombre attendu : ") + aTexte);
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        Echoue("usage : ct_sonde demarrage|buzzer [options]");
    const std::string sMode = argv[1];
    std::vector<std::string> vTitres;
    std::string sFichierPid, sTouches = "r", sSource = "nul.monitor", sPrecedente;
    bool bQuestions = false;
    double dDelai = 60.0, dIntervalle = 1.0, dSilence = 0.3, dAttenteMax = 1.5;
    int iPresses = 1, iSeuil = 300;
    std::vector<char *> vCommande;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool bValeur = i + 1 < argc;
        if (a == "--") {
            vCommande.assign(argv + i + 1, argv + argc);
            break;
        } else if (a == "--titre" && bValeur) {
            vTitres.emplace_back(argv[++i]);
        } else if (a == "--pid-fichier" && bValeur) {
            sFichierPid = argv[++i];
        } else if (a == "--delai-ms" && bValeur) {
            dDelai = Nombre(argv[++i]) / 1000.0;
        } else if ((a == "--touches" || a == "--touche") && bValeur) {
            sTouches = argv[++i];
        } else if (a == "--questions") {
            bQuestions = true;
        } else if (a == "--precedente" && bValeur) {
            sPrecedente = argv[++i];
        } else if (a == "--presses" && bValeur) {
            iPresses = int(Nombre(argv[++i]));
        } else if (a == "--intervalle-ms" && bValeur) {
            dIntervalle = Nombre(argv[++i]) / 1000.0;
        } else if (a == "--source" && bValeur) {
            sSource = argv[++i];
        } else if (a == "--seuil" && bValeur) {
            iSeuil = int(Nombre(argv[++i]));
        } else if (a == "--silence-ms" && bValeur) {
            dSilence = Nombre(argv[++i]) / 1000.0;
        } else if (a == "--attente-max-ms" && bValeur) {
            dAttenteMax = Nombre(argv[++i]) / 1000.0;
        } else {
            Echoue("option inconnue : " + a);
        }
    }
    if (sMode == "demarrage") {
        if (vTitres.empty() || vCommande.empty())
            Echoue("demarrage : --titre et -- programme attendus");
        return Demarrage(vTitres, sFichierPid, dDelai, vCommande);
    }
    if (sMode == "buzzer") {
        std::vector<std::string> vTouches;
        size_t iDebut = 0;
        while (iDebut <= sTouches.size()) {
            const size_t iFin = std::min(sTouches.find(',', iDebut), sTouches.size());
            if (iFin > iDebut)
                vTouches.push_back(sTouches.substr(iDebut, iFin - iDebut));
            iDebut = iFin + 1;
        }
        if (vTouches.empty())
            Echoue("--touches : au moins une touche");
        return Buzzer(vTouches, iPresses, dIntervalle, sSource, iSeuil, dSilence, dAttenteMax,
                      bQuestions, sPrecedente);
    }
    Echoue("mode inconnu : " + sMode);
}
