#include "spectacle/Spectacle.h"

#include "catalogues/Catalogue.h"
#include "console/FenetreTestBuzzers.h"
#include "console/LigneEtat.h"
#include "console/PanneauScore.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "platform/ChargementMedias.h"
#include "platform/DossierSessions.h"
#include "platform/LecteurMedia.h"
#include "platform/Moniteurs.h"
#include "platform/Sons.h"
#include "platform/audio/SortieAudio.h"
#include "session/Competences.h"
#include "session/Partie.h"
#include "spectacle/GardeJournal.h"
#include "util/Placement.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// The services with the folder of the journal and memos chosen: the show's
// own, or the user's when the show's cannot be written.
TServices AvecDossierSessions(const TServices &aServices)
{
    TServices oServices = aServices;
    if (oServices.sDossierSessions.isEmpty())
        ChoisitDossierSessions(oServices);
    return oServices;
}

} // namespace

TSpectacle::TSpectacle(const TServices &aServices, QObject *aParent)
    : QObject(aParent)
    , oServices(AvecDossierSessions(aServices))
    , pPartie(std::make_unique<TPartie>())
    , pSession(std::make_unique<TCrokalTamba>())
    , pCartes(std::make_unique<TListeNomValeur>())
    , pMenus(std::make_unique<TListeNomValeur>())
    , pSons(std::make_unique<TSons>(aServices.sDossierProgramme, aServices.pLecteurs))
    , pJournal(std::make_unique<TGardeJournal>(oServices, *pPartie,
                                               [this]() -> QWidget * { return pCommandes.get(); }))
{ }

TSpectacle::~TSpectacle()
{
    Arrete();
}

TF_Main &TSpectacle::CreeAffichage()
{
    if (!pMain) {
        pMain = std::make_unique<TF_Main>(oServices, pPartie.get());
        pMain->FixeSession(pSession.get());
        pMain->FixeMenus(pMenus.get());
        pMain->showMaximized();
    }
    return *pMain;
}

TF_Commandes &TSpectacle::Demarre()
{
    if (pCommandes)
        return *pCommandes;
    CreeAffichage();
    pCommandes = std::make_unique<TF_Commandes>(oServices, *pPartie, *pSession, *pCartes, *pMenus,
                                                *pSons, pMain.get(), pMain->wmpMedia());
    // The display redraws the console's changes: their errors belong to
    // the console.
    pMain->FixeFenetreErreurs(pCommandes.get());
    RelieFenetres();
    SurveilleEcrans();
    // The journal's trouble during play goes to the console's status line.
    TLigneEtat *pLigneEtat = &pCommandes->LigneEtat();
    connect(pJournal.get(), &TGardeJournal::EtatEcriture, pLigneEtat, &TLigneEtat::AfficheMessage);
    // Every change of the game from here on goes to its journal.
    pJournal->DemarreJournal();
    pCommandes->FormCreate(pCommandes.get());
    // Without Qt's media back end the game goes on without its videos: said
    // once, over the console, once the back end's load has found it missing.
    ChargementMedias::QuandPret(pCommandes.get(), [this] {
        if (ChargementMedias::Disponible())
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pCommandes && oServices.pDialogues)
                    oServices.pDialogues->AfficheErreur(pCommandes.get(),
                                                        ChargementMedias::MessageAbsent());
            },
            Qt::QueuedConnection);
    });
    // Once both windows are up: the game or the picks that an earlier run
    // left.
    QMetaObject::invokeMethod(this, &TSpectacle::ProposeReprise, Qt::QueuedConnection);
    // The console comes last and takes the keys: the buzzers work from the
    // end of the start-up on, without a click (the About window, shown on
    // the display before, does not keep them).
    pCommandes->show();
    pCommandes->raise();
    pCommandes->activateWindow();
    return *pCommandes;
}

void TSpectacle::ProposeReprise()
{
    TF_Commandes *pConsole = pCommandes.get();
    if (!pConsole)
        return;
    Protege(pConsole, [this, pConsole] {
        // A show folder that cannot be written: said once, naming where the
        // journal and the memos go instead.
        const QString sPropre = oServices.sDossierProgramme + QStringLiteral("sessions/");
        const QString sDossier = DossierSessions(oServices);
        if (sDossier != sPropre && oServices.pDialogues)
            oServices.pDialogues->AfficheErreur(
                pConsole,
                QStringLiteral("Le dossier « ") + QDir::toNativeSeparators(sPropre) +
                    QStringLiteral(" » du spectacle ne peut pas être écrit. Le journal de la "
                                   "partie et les mémos sont rangés dans le dossier « ") +
                    QDir::toNativeSeparators(sDossier) + QStringLiteral(" »."));
        // Picks put back after a normal end are counted on the chart, and
        // the menus among them fill the menus page's lines, so that the
        // next blue menu's line follows what that page shows; a game taken
        // up whole has been drawn by every view already.
        if (pJournal->ProposeRepriseJournal() == TGardeJournal::TReprise::Cartes) {
            pConsole->RecompteBilan();
            if (pMain)
                pMain->AfficheLignesMenusPartie();
        }
    });
}

bool TSpectacle::AttendJournal(int aDelaiMs)
{
    return pJournal->AttendJournal(aDelaiMs);
}

void TSpectacle::ArreteConsole()
{
    if (pCommandes) {
        // The memo as the host left it goes into the game, then the journal
        // says the game ended normally, over the console.
        pCommandes->FormDestroy(pCommandes.get());
        pJournal->TermineJournal();
    }
    pCommandes.reset();
}

void TSpectacle::Arrete()
{
    ArreteConsole();
    pMain.reset();
    pSons->OublieBuzzers();
}

void TSpectacle::Protege(QWidget *aParent, const std::function<void()> &aCorps)
{
    ExecuteProtege(oServices.pDialogues, aParent, aCorps);
}

void TSpectacle::RelieFenetres()
{
    TF_Main *pAffichage = pMain.get();
    TF_Commandes *pConsole = pCommandes.get();

    // The display's requests.
    connect(pAffichage, &TF_Main::Buzzer, this, &TSpectacle::Buzze);
    connect(pAffichage, &TF_Main::ConsoleDemandee, pConsole, [pConsole] {
        pConsole->show();
        pConsole->raise();
    });
    // A round video starting cuts the sound playing.
    connect(pAffichage, &TF_Main::VideoDemarre, this, [this] {
        if (ILecteurMedia *pSon = pSons->wmpSon())
            pSon->stop();
    });

    // The console's requests.
    connect(pConsole, &TF_Commandes::AffichageAPlacer, this, &TSpectacle::PlaceAffichageDemarrage);
    connect(pConsole, &TF_Commandes::PageDemandee, pAffichage, [this, pAffichage](int aPage) {
        Protege(pCommandes.get(), [pAffichage, aPage] { pAffichage->AffichePageDemandee(aPage); });
    });
    connect(pConsole, &TF_Commandes::BordureBasculee, this, &TSpectacle::BasculeBordure);
    connect(pConsole, &TF_Commandes::AproposDemande, this, &TSpectacle::AfficheApropos);
    connect(pConsole, &TF_Commandes::QuitterDemande, pAffichage, [this, pAffichage] {
        Protege(pAffichage, [pAffichage] { pAffichage->QuitterClick(); });
    });
    connect(pConsole, &TF_Commandes::FermetureDemandee, pAffichage, &TF_Main::TermineApplication);
    connect(pConsole, &TF_Commandes::LigneMenuChoisie, pAffichage, &TF_Main::AfficheLigneMenu);
    connect(pConsole, &TF_Commandes::DetailsMenusDemandes, pAffichage, [this, pAffichage] {
        Protege(pCommandes.get(), [pAffichage] { pAffichage->AfficheDetailsMenus(); });
    });

    // The sound side says when no audio output works; the console shows it.
    connect(pSons.get(), &TSons::SortieMuetteChangee, pConsole, &TF_Commandes::AfficheSortieMuette);
    pConsole->AfficheSortieMuette(pSons->SortieMuette());

    // A game taken up from its journal: the console shows it, then the
    // display (where a missing score picture reports its error).
    connect(pPartie.get(), &TPartie::Reprise, pConsole, [this, pConsole] {
        Protege(pConsole, [pConsole] { pConsole->AffichePartieReprise(); });
    });
    connect(pPartie.get(), &TPartie::Reprise, pAffichage, &TF_Main::AfficheReprise);
}

void TSpectacle::Buzze(const QString &aEquipe)
{
    TF_Commandes *pConsole = pCommandes.get();
    if (!pConsole)
        return;
    // While the buzzer test is open, the buzzers are tested, not played.
    if (TFenetreTestBuzzers *pTest = pConsole->TestBuzzersOuvert()) {
        const qint64 iInstant = InstantAudioNs();
        if (aEquipe == TPartie::NomEquipe(false))
            pTest->Buzze(1, iInstant);
        else if (aEquipe == TPartie::NomEquipe(true))
            pTest->Buzze(2, iInstant);
        return;
    }
    Protege(pConsole, [this, pConsole, aEquipe] {
        // The sound starts before the validation question opens.
        if (aEquipe == TPartie::NomEquipe(false))
            pSons->EmetBuzzer(1);
        else if (aEquipe == TPartie::NomEquipe(true))
            pSons->EmetBuzzer(2);
        pConsole->PanneauScore().SetEquipeRepondante(aEquipe);
    });
}

void TSpectacle::PlaceAffichageDemarrage()
{
    TF_Main *pAffichage = pMain.get();
    TF_Commandes *pConsole = pCommandes.get();
    const bool bMaximisee =
        pAffichage->isMaximized() || pAffichage->windowState() & Qt::WindowMaximized;
    // A display that is not on screen yet (its first map request not yet
    // handled by the window manager) is only placed: hiding it then would
    // race with that request, and openbox was seen leaving the display
    // unmapped, about one start-up in seven.
    const QWindow *pFenetre = pAffichage->windowHandle();
    if (pFenetre && pFenetre->isExposed())
        pAffichage->hide();
    Protege(pConsole, [pAffichage, pConsole] {
        const QList<QScreen *> lstEcrans = QGuiApplication::screens();
        // The console appears centred on the primary screen.
        const int iConsole = pConsole->IndexEcranConsole();
        const int iAffichage = IndexEcranDe(pAffichage);
        const int iCible = ChoisitMoniteurAffichage(int(lstEcrans.size()), iConsole, iAffichage);
        if (iCible >= 0)
            pConsole->PlaceSurMoniteur(pAffichage, lstEcrans.at(iCible));
    });
    Protege(pConsole, [pAffichage] { pAffichage->DisposePanneauxScores(); });
    if (bMaximisee)
        pAffichage->showMaximized();
    else
        pAffichage->show();
}

void TSpectacle::AfficheApropos()
{
    // Shown on the display, in front of the audience.
    pMain->show();
    if (!frmApropos)
        frmApropos = new TfrmApropos(pMain.get());
    // At start-up (the console not shown yet) it is shown without taking
    // the keys, which go to the console; asked from the console's button,
    // it is activated as any window.
    frmApropos->setAttribute(Qt::WA_ShowWithoutActivating, !pCommandes || !pCommandes->isVisible());
    frmApropos->CentreVerticalement();
    frmApropos->show();
    frmApropos->raise();
}

void TSpectacle::BasculeBordure()
{
    pMain->ChangeBordure(!pMain->AvecBordure());
    pCommandes->AfficheBordure(pMain->AvecBordure());
}

// ---------------------------------------------------------------------------
// Monitors plugged in or out, or changing their resolution, during the show

void TSpectacle::SurveilleEcrans()
{
    auto *pApplication = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!pApplication)
        return;
    connect(pApplication, &QGuiApplication::screenAdded, pCommandes.get(), [this](QScreen *aEcran) {
        SurveilleEcran(aEcran);
        PrevoitReplacementAffichage();
    });
    connect(pApplication, &QGuiApplication::screenRemoved, pCommandes.get(),
            [this] { PrevoitReplacementAffichage(); });
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    for (QScreen *pEcran : lstEcrans)
        SurveilleEcran(pEcran);
}

void TSpectacle::SurveilleEcran(QScreen *aEcran)
{
    if (aEcran)
        connect(aEcran, &QScreen::geometryChanged, this, &TSpectacle::PrevoitReplacementAffichage,
                Qt::UniqueConnection);
}

void TSpectacle::PrevoitReplacementAffichage()
{
    // Queued: the system's list of monitors is up to date by then, and a
    // burst of changes (a monitor removed, another resized) places it once.
    if (bReplacementPrevu || !pCommandes)
        return;
    bReplacementPrevu = true;
    QMetaObject::invokeMethod(
        pCommandes.get(),
        [this] {
            bReplacementPrevu = false;
            Protege(pCommandes.get(), [this] { ReplaceAffichage(); });
        },
        Qt::QueuedConnection);
}

void TSpectacle::ReplaceAffichage()
{
    if (!pMain || !pCommandes)
        return;
    TF_Main *pAffichage = pMain.get();
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    const int iCible = ChoisitEcranAffichage(int(lstEcrans.size()), pCommandes->IndexEcranConsole(),
                                             IndexEcranDe(pAffichage));
    if (iCible < 0)
        return;
    // The show's borderless display fills its monitor; a display that the
    // host has given a border ("Dépl. fenêtre joueurs") keeps it, and stays
    // maximised only if it was.
    const bool bMaximise = !pAffichage->AvecBordure() || pAffichage->isMaximized();
    if (pAffichage->isVisible()) {
        PlaceFenetreSurEcran(pAffichage, lstEcrans.at(iCible), bMaximise);
    } else {
        PlaceFenetreSurEcran(pAffichage, lstEcrans.at(iCible), false);
        if (bMaximise)
            pAffichage->setWindowState(pAffichage->windowState() | Qt::WindowMaximized);
    }
}
