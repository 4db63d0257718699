// The console's creation (the start-up of the whole program), its shutdown,
// its key forwarding and its window buttons.
#include "console/UF_Commandes.h"

#include "catalogues/Catalogue.h"
#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "console/PanneauAnimation.h"
#include "console/PanneauBilan.h"
#include "console/PanneauCartes.h"
#include "console/PanneauScore.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Apropos.h"
#include "console/UF_ValideReponse.h"
#include "platform/LecteurMedia.h"
#include "platform/Moniteurs.h"
#include "platform/Sons.h"
#include "platform/Touches.h"
#include "session/Competences.h"
#include "util/Erreurs.h"
#include "util/Placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

TF_Commandes *F_Commandes = nullptr;
TdlgValideReponse *dlgValideReponse = nullptr;

namespace {

// Whether a key's character would be typed into aWidget: an editable text
// field.
bool EstSaisieTexte(const QWidget *aWidget)
{
    if (!aWidget)
        return false;
    if (const auto *oLigne = qobject_cast<const QLineEdit *>(aWidget))
        return !oLigne->isReadOnly();
    if (const auto *oMemo = qobject_cast<const QPlainTextEdit *>(aWidget))
        return !oMemo->isReadOnly();
    if (const auto *oTexte = qobject_cast<const QTextEdit *>(aWidget))
        return !oTexte->isReadOnly();
    if (const auto *oCombo = qobject_cast<const QComboBox *>(aWidget))
        return oCombo->isEditable();
    return false;
}

// Types a character into a text field as a key press would.
void TapeTexte(QWidget *aWidget, const QString &aTexte)
{
    if (auto *oLigne = qobject_cast<QLineEdit *>(aWidget))
        oLigne->insert(aTexte);
    else if (auto *oMemo = qobject_cast<QPlainTextEdit *>(aWidget))
        oMemo->insertPlainText(aTexte);
    else if (auto *oTexte = qobject_cast<QTextEdit *>(aWidget))
        oTexte->insertPlainText(aTexte);
    else if (auto *oCombo = qobject_cast<QComboBox *>(aWidget)) {
        if (oCombo->lineEdit())
            oCombo->lineEdit()->insert(aTexte);
    }
}

bool ProduitTexte(const QKeyEvent &aEvenement)
{
    const QString sTexte = aEvenement.text();
    if (sTexte.isEmpty())
        return false;
    for (const QChar c : sTexte) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

// Closes a pop-up window: a combo box's open list through its box, which
// then shows its usual closed state.
void FermeListe(QWidget *aFenetre)
{
    if (!aFenetre || aFenetre->windowType() != Qt::Popup)
        return;
    if (auto *oCombo = qobject_cast<QComboBox *>(aFenetre->parentWidget()))
        oCombo->hidePopup();
    else
        aFenetre->close();
}

} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

TF_Commandes::TF_Commandes(const TServices &aServices, TPartie &aPartie, TCrokalTamba &aSession,
                           TListeNomValeur &aCartes, TListeNomValeur &aMenus, TSons &aSons,
                           IClavier *aClavier, ILecteurMedia *aVideo, QWidget *aParent)
    : QWidget(aParent, Qt::Tool)
    , oCrokalTamba(&aSession)
    , oServices(aServices)
    , oPartie(aPartie)
    , oSons(aSons)
    , pClavier(aClavier)
    , pLecteurVideo(aVideo)
    , rCartes(aCartes)
    , rMenus(aMenus)
{
    F_Commandes = this;
    // A tool window: thin title bar, no taskbar button, and it stays on
    // screen when another application is active.
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);

    // Assistive tools drive the console's controls as the mouse does.
    InstalleAccessibiliteControles();
    ConstruitIhm();
    ConnecteEvenements();
    // Key preview: the console sees every key of its own controls first.
    SurveilleTouches(this);
}

TF_Commandes::~TF_Commandes()
{
    FormDestroy(this);
    delete dlgValideReponse;
    dlgValideReponse = nullptr;
    if (F_Commandes == this)
        F_Commandes = nullptr;
}

void TF_Commandes::SurveilleTouches(QWidget *aWidget)
{
    // Controls created later (a group's new buttons, a combo box's list) are
    // watched as they arrive, through the ChildAdded events that this filter
    // also sees. The open list of a combo box is a window of its own that
    // belongs to the console: its keys go through the key map too.
    if (FenetreHote(aWidget) != this)
        return;
    aWidget->installEventFilter(this);
    const QList<QWidget *> lstEnfants = aWidget->findChildren<QWidget *>();
    for (QWidget *oEnfant : lstEnfants) {
        if (FenetreHote(oEnfant) == this)
            oEnfant->installEventFilter(this);
    }
}

void TF_Commandes::ConnecteEvenements()
{
    ConnecteFenetres();
    ConnecteScore();
    ConnecteEpreuve();
    ConnecteCartes();
    // The assessment counts the memo's lines as shown, with the session's
    // competences and the card catalogue.
    const auto Competences = [this]() -> TListeCompetences * {
        return oCrokalTamba ? oCrokalTamba->lstCompetences.get() : nullptr;
    };
    pnlChart->FixeSources(Competences, &rCartes, [this] { return pnlSuiviCartes->LignesMemo(); });
    pnlSuiviCartes->FixeCompetences(Competences);
    pnlCartes->FixeCompetences(Competences);
    connect(pnlSuiviCartes, &TPanneauSuivi::RecompteDemande, this, [this] {
        ExecuteProtege(Dialogues(), this,
                       [this] { pnlChart->Actualiser_Graphique(pnlSuiviCartes); });
    });
}

void TF_Commandes::RecompteBilan()
{
    pnlChart->Actualiser_Graphique(this);
    pnlSuiviCartes->SuggererDesThemes(this);
}

void TF_Commandes::ConnecteFenetres()
{
    RelieBouton(this, Dialogues(), btnDeplFenetreScore, &TF_Commandes::btnDeplFenetreScoreClick);
    RelieBouton(this, Dialogues(), btnMasqueArbitrage, &TF_Commandes::btnMasqueArbitrageClick);
    RelieBouton(this, Dialogues(), btnMasqueBilan, &TF_Commandes::btnMasqueBilanClick);
    RelieBouton(this, Dialogues(), But_Switch_Visibility_Book,
                &TF_Commandes::But_Switch_Visibility_BookClick);
    RelieBouton(this, Dialogues(), btnVerifierSpectacle, &TF_Commandes::btnVerifierSpectacleClick);
    RelieBouton(this, Dialogues(), btnAtelier, &TF_Commandes::btnAtelierClick);
    RelieBouton(this, Dialogues(), btnApropos, &TF_Commandes::btnAproposClick);
    RelieBouton(this, Dialogues(), btnQuitter, &TF_Commandes::btnQuitterClick);
    RelieBouton(this, Dialogues(), btnTesterBuzzers, &TF_Commandes::btnTesterBuzzersClick);
}

void TF_Commandes::FormCreate(QObject *Sender)
{
    // Each step runs on its own: a failing step shows its message and the
    // start-up goes on, so that every object that later operations use exists.
    const auto Etape = [this](const std::function<void()> &aCorps) {
        ExecuteProtege(Dialogues(), this, aCorps);
    };
    // 1. The validation dialog, owned by the console.
    dlgValideReponse = new TdlgValideReponse(this);

    // 2-5. The display on a monitor other than the console's, its two-team
    // score page laid out, shown again.
    emit AffichageAPlacer();

    // 6. No points preset; the manual buttons read "+" and "-".
    Etape([this] { pnlCtrlAnimation->EffacePoints(); });

    // 7. The assessment column and the card tracking panel hidden.
    MasqueAfficheIhmEpreuve(true);

    // 8-10. The show's volume is the display player's; music buttons off.
    pPanneauSon->PrendVolumeAffichage();
    if (ILecteurMedia *oVideo = pLecteurVideo)
        Etape([oVideo] { oVideo->stop(); });
    pPanneauSon->AfficheMusiqueArretee();

    // 11. The game session's two teams.
    {
        const TEquipe *oEquipe1 = oCrokalTamba->Equipe1();
        const TEquipe *oEquipe2 = oCrokalTamba->Equipe2();
        pnlGestScore->NommeEquipes(oEquipe1 ? oEquipe1->Nom : QStringLiteral("Ketchup"),
                                   oEquipe2 ? oEquipe2->Nom : QStringLiteral("Mayo"));
    }

    // 12. The phases of the settings file.
    Etape([this] {
        const QStringList lstMessages = ChargePhases(*oCrokalTamba, oServices.sCheminIni);
        for (const QString &sMessage : lstMessages) {
            if (Dialogues())
                Dialogues()->AfficheErreur(this, sMessage);
        }
    });

    // 13-14. The competences from the chart, and their suggestion dots.
    Etape([this] { pnlChart->ChargeCompetences(*oCrokalTamba->lstCompetences); });
    pnlSuiviCartes->ChargeSuggestions(*oCrokalTamba->lstCompetences);

    // 15-16. The two catalogues (left empty when unreadable).
    Etape([this] {
        rCartes.ChargeFichier(oServices.sDossierProgramme +
                              QStringLiteral("Typologie pédagogique.txt"));
    });
    pnlCartes->AfficheJeuCharge();
    Etape([this] {
        rMenus.ChargeFichier(oServices.sDossierProgramme + QStringLiteral("Titre des menus.txt"));
    });

    // 17-18. An empty memo, counted on the chart.
    pnlSuiviCartes->VideMemo();
    Etape([this, Sender] { pnlChart->Actualiser_Graphique(Sender); });

    // 19-20. Both scores at 0; the display on its first page.
    Etape([this] { pnlGestScore->AfficheScoreEquipe(QString(), 0); });
    emit PageDemandee(0);

    // 21-23. Music on at the remembered volume, the About window, the width.
    Etape([this] { pPanneauSon->Button19Click(); });
    Etape([this] { btnAproposClick(this); });
    AjusteLargeurApplicatif();

    // 24. The buzzer sounds, decoded now so that the first press sounds at once.
    for (const int iBuzzer : {1, 2}) {
        const QString sPhase = QStringLiteral("Buzzer") + QString::number(iBuzzer);
        if (const TPhaseApprentissage *oPhase = oCrokalTamba->DonnePhase(sPhase))
            oSons.FixeSonBuzzer(iBuzzer, oPhase->NomFichierVideo);
    }
    for (const int iBuzzer : {1, 2})
        Etape([this, iBuzzer] { oSons.PrechargeBuzzer(iBuzzer); });

    // 25. The title jingle.
    if (const TPhaseApprentissage *oPhase = oCrokalTamba->DonnePhase(QStringLiteral("Generique")))
        oSons.EmetSonFichier(oPhase->NomFichierVideo, QStringLiteral("son/"));
}

void TF_Commandes::FormDestroy(QObject *)
{
    // Run by the show before the journal's end, then again on destruction.
    if (!oCrokalTamba)
        return;
    // The memo as the host left it, into the game (and its journal).
    pnlSuiviCartes->RetientCorrectionMemo();
    rCartes.Clear();
    rMenus.Clear();
    pnlSuiviCartes->OublieSuggestions();
    oCrokalTamba = nullptr;
}

void TF_Commandes::closeEvent(QCloseEvent *aEvenement)
{
    // FormClose: the dialog goes, then the whole program ends; the console
    // itself is only hidden.
    delete dlgValideReponse;
    dlgValideReponse = nullptr;
    emit FermetureDemandee();
    aEvenement->accept();
}

void TF_Commandes::showEvent(QShowEvent *aEvenement)
{
    QWidget::showEvent(aEvenement);
    if (bDejaAffichee)
        return;
    bDejaAffichee = true;
    // Its screen and frame known: the columns fit the screen.
    pEcranLargeur = screen();
    AjusteLargeurApplicatif();
    if (QScreen *oEcran = QGuiApplication::primaryScreen()) {
        QRect oCadre = frameGeometry();
        oCadre.moveCenter(oEcran->availableGeometry().center());
        move(oCadre.topLeft());
    }
}

// ---------------------------------------------------------------------------
// Keys

void TF_Commandes::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (pClavier)
        pClavier->FormKeyDown(Sender, Key, Shift);
}

bool TF_Commandes::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    if (aEvenement->type() == QEvent::ChildAdded) {
        QObject *oEnfant = static_cast<QChildEvent *>(aEvenement)->child();
        if (oEnfant && oEnfant->isWidgetType())
            SurveilleTouches(static_cast<QWidget *>(oEnfant));
        return false;
    }
    if (aEvenement->type() == QEvent::KeyPress) {
        auto *oWidget = qobject_cast<QWidget *>(aObjet);
        if (!oWidget || FenetreHote(oWidget) != this)
            return false;
        auto *oTouche = static_cast<QKeyEvent *>(aEvenement);
        // A held buzzer key repeats: only its first press counts.
        if (EstRepetitionBuzzer(*oTouche))
            return true;
        const int iCode = CodeToucheVirtuelle(*oTouche);
        if (iCode == 0)
            return false;
        // A key of the map pressed in an open list closes the list first, as
        // a click elsewhere would: the question it may ask (the validation,
        // the quit question) is not left under a list that holds the keys.
        if (EstToucheDuClavier(iCode) && oWidget->window() != this)
            FermeListe(oWidget->window());
        int iTouche = iCode;
        ExecuteProtege(Dialogues(), this,
                       [&] { FormKeyDown(this, iTouche, oTouche->modifiers()); });
        if (iTouche != 0)
            return false; // not consumed: the control handles it as usual
        // Consumed: the control does not handle the key, but a letter still
        // reaches a focused text field. The console may be gone by now (the
        // quit question ends the program).
        if (ProduitTexte(*oTouche) && EstSaisieTexte(oWidget))
            TapeTexte(oWidget, oTouche->text());
        return true;
    }
    return QWidget::eventFilter(aObjet, aEvenement);
}

// ---------------------------------------------------------------------------
// Columns, competences, placement

void TF_Commandes::MasqueAfficheIhmEpreuve(bool aMasque)
{
    pnlChart->setVisible(!aMasque);
    pnlSuiviCartes->setVisible(!pnlChart->isHidden());
    AjusteLargeurApplicatif();
}

int TF_Commandes::IndexEcranConsole() const
{
    // Until it is shown the console belongs to the primary monitor, where
    // it appears centred.
    if (isVisible())
        return IndexEcranDe(this);
    return int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

void TF_Commandes::PlaceSurMoniteur(QWidget *aForm, QScreen *aMonitor)
{
    if (!aForm || !aMonitor)
        return;
    // Size kept; pushed inside the monitor's edges (a shown maximised window
    // is maximised again there).
    PlaceFenetreSurEcran(aForm, aMonitor, aForm->isVisible() && aForm->isMaximized());
}

// ---------------------------------------------------------------------------
// Layout and window buttons

namespace {

// The narrowest a column can be: what its content needs, at least
// kLargeurMinimumChart for the assessment chart, which scales.
constexpr int kLargeurMinimumChart = 320;

int LargeurMinimumColonne(const QWidget &aColonne, bool aChart)
{
    const int iContenu = aColonne.layout() ? aColonne.layout()->minimumSize().width()
                                           : aColonne.minimumSizeHint().width();
    return aChart ? qMax(iContenu, kLargeurMinimumChart) : iContenu;
}

} // namespace

void TF_Commandes::AjusteLargeurApplicatif()
{
    // The visible columns at their design widths (the control column is
    // always there). On a screen too narrow for them (a laptop at 150 %
    // shows 1280 logical pixels) the assessment chart narrows first, then
    // the host guide, the score column and the control column, each no
    // narrower than its content needs.
    QWidget *const lstColonnes[] = {pnlCtrlIhm, pnlCtrlAnimation, pnlGestScore, pnlChart};
    int iLargeurs[4] = {};
    int iLargeur = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == 0 || !lstColonnes[i]->isHidden())
            iLargeurs[i] = iLargeursDessin[i];
        iLargeur += iLargeurs[i];
    }
    const QScreen *pEcran = isVisible() ? screen() : QGuiApplication::primaryScreen();
    if (pEcran) {
        const int iCadre = qMax(0, frameGeometry().width() - width());
        int iExces = iLargeur - (pEcran->availableGeometry().width() - iCadre);
        for (const int i : {3, 1, 2, 0}) {
            if (iExces <= 0)
                break;
            if (iLargeurs[i] == 0)
                continue;
            const int iMinimum = LargeurMinimumColonne(*lstColonnes[i], i == 3);
            const int iRetrait = qBound(0, iLargeurs[i] - iMinimum, iExces);
            iLargeurs[i] -= iRetrait;
            iLargeur -= iRetrait;
            iExces -= iRetrait;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (iLargeurs[i] > 0)
            lstColonnes[i]->setFixedWidth(iLargeurs[i]);
    }
    pnlApplicatif->setFixedWidth(iLargeur);
    // The window takes the size of pnlApplicatif at once.
    if (pnlApplicatif->layout())
        pnlApplicatif->layout()->activate();
    if (layout())
        layout()->activate();
    // Widened on screen: pushed back inside the screen's edges.
    if (isVisible() && pEcran) {
        const QRect oCadre = frameGeometry();
        const QRect oPlace = ::PlaceSurMoniteur(oCadre, pEcran->availableGeometry());
        if (oPlace.topLeft() != oCadre.topLeft())
            move(oPlace.topLeft());
    }
}

void TF_Commandes::moveEvent(QMoveEvent *aEvenement)
{
    QWidget::moveEvent(aEvenement);
    // Moved onto another screen: its columns fit that one.
    if (bDejaAffichee && screen() != pEcranLargeur) {
        pEcranLargeur = screen();
        AjusteLargeurApplicatif();
    }
}

void TF_Commandes::btnAproposClick(QObject *)
{
    emit AproposDemande();
}

void TF_Commandes::btnDeplFenetreScoreClick(QObject *)
{
    emit BordureBasculee();
}

void TF_Commandes::AfficheBordure(bool aAvecBordure)
{
    btnDeplFenetreScore->setText(aAvecBordure ? QStringLiteral("Fenêtre sans barre")
                                              : QStringLiteral("Bouton déplacement"));
}

void TF_Commandes::btnMasqueArbitrageClick(QObject *)
{
    pnlGestScore->setVisible(pnlGestScore->isHidden());
    AjusteLargeurApplicatif();
}

void TF_Commandes::btnMasqueBilanClick(QObject *)
{
    pnlChart->setVisible(pnlChart->isHidden());
    pnlSuiviCartes->setVisible(!pnlChart->isHidden());
    AjusteLargeurApplicatif();
}

void TF_Commandes::But_Switch_Visibility_BookClick(QObject *)
{
    pnlCtrlAnimation->setVisible(pnlCtrlAnimation->isHidden());
    AjusteLargeurApplicatif();
}

void TF_Commandes::btnQuitterClick(QObject *)
{
    emit QuitterDemande();
}
