// In-process benchmarks of the two windows, built on the real services
// (real sound and video players) and a show folder, under a real X server:
//
//   ct_bench_affichage scores <dossier du spectacle> [essais]
//       A score key (A, Q, P, M sent to the display, as in a game: mostly +1,
//       some corrections) until both pictures of the team have painted the
//       new score: the one on the two-team page, which is shown, is
//       repainted at once; the other one, on its own hidden page, is
//       rendered (QWidget::grab). The first time a score is shown in a game
//       is reported apart: that one may decode the picture.
//   ct_bench_affichage video <dossier du spectacle> [essais]
//       A page change to a round page with a video (from the rules page,
//       then from round to round) until the video widget's sink gets its
//       first frame.
//   ct_bench_affichage partie <dossier du spectacle>
//       A whole scripted game (every round, its video, cards, buzzers, every
//       score of both teams, the score pages); prints the peak resident
//       memory of the process.
//
// Every measure is printed as "<nom> <valeur>", one trial a line.
#include "console/PanneauCartes.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "spectacle/Spectacle.h"
#include "platform/EcranVideo.h"
#include "platform/LecteurMedia.h"
#include "platform/Plateforme.h"
#include "platform/Sons.h"
#include "support/TrouveControle.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sys/resource.h>

namespace {

// Dialogs that never block: the validation question is answered "Oui",
// every other question "Annuler"; errors are printed.
class TDialoguesBench : public IDialogues
{
public:
    int Execute(QDialog &) override { return QDialog::Accepted; }
    bool QuestionOkAnnuler(QWidget *, const QString &, const QString &) override { return false; }
    QString DemandeFichierSauvegarde(QWidget *, const QString &) override { return {}; }
    void AfficheErreur(QWidget *, const QString &aMessage) override
    {
        ++iNbErreurs;
        std::fprintf(stderr, "erreur : %s\n", qPrintable(aMessage));
    }
    int iNbErreurs = 0;
};

void Attend(int aMs)
{
    QElapsedTimer oMinuteur;
    oMinuteur.start();
    while (oMinuteur.elapsed() < aMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Affiche(const char *aNom, double aValeur)
{
    std::printf("%s %.3f\n", aNom, aValeur);
    std::fflush(stdout);
}

// The two windows as the program creates them, on the given show folder.
struct TProgramme
{
    explicit TProgramme(const QString &aDossier)
    {
        const QString sDossier =
            aDossier.endsWith(QLatin1Char('/')) ? aDossier : aDossier + QLatin1Char('/');
        TServices oServices = ServicesReels(sDossier, sDossier + QStringLiteral("crokaltamba.ini"));
        oServices.pDialogues = &oDialogues;
        pSpectacle = std::make_unique<TSpectacle>(oServices);
        pMain = &pSpectacle->CreeAffichage();
        pCommandes = &pSpectacle->Demarre();
        Attend(500);
    }
    ~TProgramme() { pSpectacle.reset(); }

    // Quiet and on the given page: no start-up music, no About window.
    void Calme()
    {
        if (frmApropos)
            frmApropos->close();
        if (ILecteurMedia *pSon = pSpectacle->Sons().wmpSon())
            pSon->stop();
        if (pMain->wmpMedia())
            pMain->wmpMedia()->stop();
    }

    void Touche(QWidget *aCible, Qt::Key aTouche, const QString &aTexte)
    {
        QKeyEvent oPresse(QEvent::KeyPress, aTouche, Qt::NoModifier, aTexte);
        QApplication::sendEvent(aCible, &oPresse);
        QKeyEvent oRelache(QEvent::KeyRelease, aTouche, Qt::NoModifier, aTexte);
        QApplication::sendEvent(aCible, &oRelache);
    }

    TDialoguesBench oDialogues;
    std::unique_ptr<TSpectacle> pSpectacle;
    TF_Main *pMain = nullptr;
    TF_Commandes *pCommandes = nullptr;
};

int BenchScores(TProgramme &aProgramme, int aEssais)
{
    TF_Main &oMain = *aProgramme.pMain;
    aProgramme.Calme();
    oMain.ScoresClick();
    Attend(300);

    // Games as a host plays them, the two teams in turn: mostly +1, and one
    // key in five a correction (-1). When both teams reach 25 a new game
    // starts from 0 (not timed). The first time a score is shown in a game
    // is counted apart: its picture may have to be decoded.
    std::mt19937 oHasard(1);
    bool bVus[2][26] = {};
    bVus[0][0] = bVus[1][0] = true; // shown at start-up
    for (int i = 0; i < aEssais; ++i) {
        if (oMain.iScoreKetchup == 25 && oMain.iScoreMayo == 25) {
            oMain.ChangeScore(0, -25);
            oMain.ChangeScore(1, -25);
            std::fill(&bVus[0][0], &bVus[0][0] + 2 * 26, false);
            bVus[0][0] = bVus[1][0] = true;
            Attend(50);
        }
        int iEquipe = i % 2; // 0 Ketchup, 1 Mayo
        if ((iEquipe == 0 ? oMain.iScoreKetchup : oMain.iScoreMayo) == 25)
            iEquipe = 1 - iEquipe;
        const int iScore = iEquipe == 0 ? oMain.iScoreKetchup : oMain.iScoreMayo;
        const bool bPlus = iScore == 0 || oHasard() % 5 != 0;
        const Qt::Key eTouche =
            iEquipe == 0 ? (bPlus ? Qt::Key_A : Qt::Key_Q) : (bPlus ? Qt::Key_P : Qt::Key_M);
        const QString sTexte = iEquipe == 0 ? (bPlus ? QStringLiteral("a") : QStringLiteral("q"))
                                            : (bPlus ? QStringLiteral("p") : QStringLiteral("m"));
        QLabel *pMontree = iEquipe == 0 ? Controle<QLabel>(&oMain, "Img_Score_Ketchup2")
                                        : Controle<QLabel>(&oMain, "Img_Score_Mayo2");
        QLabel *pCachee = iEquipe == 0 ? Controle<QLabel>(&oMain, "Img_Score_Ketchup")
                                       : Controle<QLabel>(&oMain, "Img_Score_Mayo");

        QElapsedTimer oMinuteur;
        oMinuteur.start();
        aProgramme.Touche(&oMain, eTouche, sTexte);
        pMontree->repaint();
        const QPixmap oRendu = pCachee->grab();
        const double dMs = double(oMinuteur.nsecsElapsed()) / 1e6;

        const int iNouveau = iEquipe == 0 ? oMain.iScoreKetchup : oMain.iScoreMayo;
        Affiche(bVus[iEquipe][iNouveau] ? "score_ms" : "score_premiere_fois_ms", dMs);
        bVus[iEquipe][iNouveau] = true;
        (void)oRendu;
        // The event loop runs between two presses, as between two keys.
        Attend(5);
    }
    return aProgramme.oDialogues.iNbErreurs == 0 ? 0 : 1;
}

// Waits until the video widget's sink gets a valid frame; milliseconds
// since aMinuteur started, or -1 after aDelaiMs.
double AttendImage(QVideoSink *aSink, const QElapsedTimer &aMinuteur, int aDelaiMs)
{
    double dImage = -1;
    const QMetaObject::Connection oLien =
        QObject::connect(aSink, &QVideoSink::videoFrameChanged, aSink,
                         [&dImage, &aMinuteur](const QVideoFrame &aImage) {
                             if (dImage < 0 && aImage.isValid())
                                 dImage = double(aMinuteur.nsecsElapsed()) / 1e6;
                         });
    while (dImage < 0 && aMinuteur.elapsed() < aDelaiMs)
        QApplication::processEvents(QEventLoop::AllEvents, 2);
    QObject::disconnect(oLien);
    return dImage;
}

int BenchVideo(TProgramme &aProgramme, int aEssais)
{
    TF_Main &oMain = *aProgramme.pMain;
    aProgramme.Calme();
    QVideoSink *pSink = Controle<TEcranVideo>(&oMain, "wmpVideo")->videoSink();
    if (!pSink) {
        std::fprintf(stderr, "pas de sortie vidéo\n");
        return 1;
    }
    int iManques = 0;
    // One page change, timed until the first frame of its video.
    const auto Mesure = [&](const std::function<void()> &aChangement, const char *aNom) {
        QElapsedTimer oMinuteur;
        oMinuteur.start();
        aChangement();
        if (std::getenv("CT_BENCH_TRACE"))
            std::fprintf(stderr, "changement de page : %.1f ms\n",
                         double(oMinuteur.nsecsElapsed()) / 1e6);
        const double dMs = AttendImage(pSink, oMinuteur, 5000);
        if (dMs < 0)
            ++iManques;
        else
            Affiche(aNom, dMs);
        Attend(300);
    };
    // From the rules page (no video) to the Toss page.
    for (int i = 0; i < aEssais; ++i) {
        oMain.ReglesClick();
        Attend(400);
        Mesure([&] { oMain.TossClick(); }, "video_ms");
    }
    // From round to round, each page with its own video.
    void (TF_Main::*const aManches[])(QObject *) = {
        &TF_Main::TossClick,  &TF_Main::NuggetsClick,  &TF_Main::Sel_ou_PoivreClick,
        &TF_Main::MenusClick, &TF_Main::AdditionClick, &TF_Main::CrokalDeLaMortClick};
    for (int i = 0; i < aEssais; ++i)
        Mesure([&] { (oMain.*aManches[(i + 1) % 6])(nullptr); }, "video_manche_suivante_ms");
    oMain.ReglesClick();
    if (iManques > 0)
        std::printf("video_manques %d\n", iManques);
    return aProgramme.oDialogues.iNbErreurs == 0 ? 0 : 1;
}

double MemoirePicMo()
{
    rusage oUsage {};
    getrusage(RUSAGE_SELF, &oUsage);
    return double(oUsage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

int BenchPartie(TProgramme &aProgramme)
{
    TF_Main &oMain = *aProgramme.pMain;
    TF_Commandes &oConsole = *aProgramme.pCommandes;
    Attend(1000);
    Affiche("memoire_demarrage_mo", MemoirePicMo());
    QVideoSink *pSink = Controle<TEcranVideo>(&oMain, "wmpVideo")->videoSink();

    for (QPushButton *pManche : {Controle<QPushButton>(&oConsole, "btnToss"),
                                 Controle<QPushButton>(&oConsole, "btnNuggets"),
                                 Controle<QPushButton>(&oConsole, "btnSelPoivre"),
                                 Controle<QPushButton>(&oConsole, "btnMenus"),
                                 Controle<QPushButton>(&oConsole, "btnAddition"),
                                 Controle<QPushButton>(&oConsole, "btnCrokalMort")}) {
        pManche->click();
        Controle<QPushButton>(&oConsole, "btnJingle")->click();
        QElapsedTimer oMinuteur;
        oMinuteur.start();
        AttendImage(pSink, oMinuteur, 5000);
        Attend(2000);
        Controle<QPushButton>(&oConsole, "btnVoirScore")->click();
        Attend(100);
        // Three cards, then a buzzer for each team, answered "Oui".
        for (int iCarte = 0;
             iCarte < 3 && iCarte < Controle<QListWidget>(&oConsole, "lstbxCartes")->count();
             ++iCarte) {
            Controle<QListWidget>(&oConsole, "lstbxCartes")->setCurrentRow(iCarte);
            Controle<TPanneauCartes>(&oConsole, "pnlCartes")
                ->lstbxCartesClick(Controle<QListWidget>(&oConsole, "lstbxCartes"));
            Attend(50);
        }
        aProgramme.Touche(&oMain, Qt::Key_R, QStringLiteral("r"));
        Attend(500);
        aProgramme.Touche(&oMain, Qt::Key_Y, QStringLiteral("y"));
        Attend(500);
    }
    // Every score of both teams, on the score pages.
    oMain.ScoresClick();
    for (int i = 0; i < 26; ++i) {
        aProgramme.Touche(&oMain, Qt::Key_A, QStringLiteral("a"));
        aProgramme.Touche(&oMain, Qt::Key_P, QStringLiteral("p"));
        Attend(20);
    }
    for (int iPage : {9, 10, 11}) {
        oMain.Gerer_Pages(iPage);
        Attend(200);
    }
    for (int i = 0; i < 26; ++i) {
        aProgramme.Touche(&oMain, Qt::Key_Q, QStringLiteral("q"));
        aProgramme.Touche(&oMain, Qt::Key_M, QStringLiteral("m"));
        Attend(20);
    }
    oMain.AccueilClick();
    Attend(1000);
    Affiche("memoire_pic_mo", MemoirePicMo());
    return aProgramme.oDialogues.iNbErreurs == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The allocator's settings and the media back end the program chooses.
    LimiteTasMemoire();
    ChoisitMoteurMedias();
    ChoisitRenduVideo();
    QApplication oApplication(argc, argv);
    const QStringList lstArguments = QApplication::arguments();
    if (lstArguments.size() < 3) {
        std::fprintf(stderr, "usage : ct_bench_affichage scores|video|partie <dossier> [essais]\n");
        return 2;
    }
    const QString sMode = lstArguments.at(1);
    const int iEssais = lstArguments.size() > 3 ? lstArguments.at(3).toInt() : 100;
    TProgramme oProgramme(lstArguments.at(2));
    if (sMode == QStringLiteral("scores"))
        return BenchScores(oProgramme, iEssais);
    if (sMode == QStringLiteral("video"))
        return BenchVideo(oProgramme, iEssais);
    if (sMode == QStringLiteral("partie"))
        return BenchPartie(oProgramme);
    std::fprintf(stderr, "mode inconnu\n");
    return 2;
}
