/*
 * Builds the console column where the host marks the answering team, decides whether its answer
 * counts, corrects scores by hand and swaps the teams' sides. Marking a team in rdgpEquipe leads
 * to the question box; its verdict, or a later click in rdgpOkKo, goes to AttribueMiams, which has
 * TPartie change the score and then shows the result on the display and the console. The signals
 * of TPartie in turn drive the undo button and the swap of the team panels. The value of a
 * question and the rule for the opponent's points come from the functions given to
 * FixeReglesReponse.
 */
#include "console/PanneauScore.h"

#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "console/UF_ValideReponse.h"
#include "platform/Couleurs.h"
#include "platform/Plateforme.h"
#include "platform/Sons.h"
#include "session/Competences.h"
#include "session/Partie.h"
#include "util/Erreurs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The column's design width.
constexpr int kLargeurGestScore = 208;

// These two names are keys as well as captions: items of rdgpEquipe are compared with them to
// choose a colour, a score and a side.
const QString kKetchup = QStringLiteral("Ketchup");
const QString kMayo = QStringLiteral("Mayo");
const QString kReponseEquipe = QStringLiteral("Réponse équipe");

// Runs an action when the scope ends, also when an error leaves it.
template<typename F> class TALaFin
{
public:
    explicit TALaFin(F aAction)
        : fAction(std::move(aAction))
    { }
    // A destructor is noexcept by default, so an action that throws would end the program. The
    // actions used below just enable a group or lower a counter.
    ~TALaFin() { fAction(); }
    // A copy would run the action a second time, for instance lowering iQuestionsOuvertes twice
    // for one question.
    TALaFin(const TALaFin &) = delete;
    TALaFin &operator=(const TALaFin &) = delete;

private:
    F fAction;
};

// Gives the groups their unmarked colour: that of the parent behind them, or light grey when there
// is no parent.
QColor CouleurFond(const QWidget *aWidget)
{
    return aWidget ? aWidget->palette().color(QPalette::Window) : QColor(Qt::lightGray);
}

// One team's panel in aRangee: its name (a click tests its buzzer), its
// manual buttons and its score label.
struct TPanneauEquipe
{
    QWidget *pPanneau;
    QLabel *pNom;
    QPushButton *pPlus;
    QPushButton *pMoins;
    QLabel *pScore;
};

// The returned struct just carries pointers: the constructor copies them into its members and
// places the panel in the row itself.
TPanneauEquipe CreePanneauEquipe(QWidget *aRangee, const char *aNomPanneau, const char *aNomLabel,
                                 const QString &aEquipe, const QColor &aCouleurEquipe,
                                 const char *aNomPlus, const char *aNomMoins, const char *aNomScore,
                                 const QColor &aFondScore)
{
    TPanneauEquipe oEquipe {};
    oEquipe.pPanneau = CreePanneau(aRangee, aNomPanneau);
    auto *oCol = Colonne(oEquipe.pPanneau, 0, 2);
    // Kept as a QLabel but created as a TLabelCliquable: Connecte casts it back to reach its Click
    // signal, and a plain label would be skipped there.
    oEquipe.pNom = new TLabelCliquable(aEquipe, oEquipe.pPanneau);
    oEquipe.pNom->setObjectName(QString::fromLatin1(aNomLabel));
    QFont oPolice = oEquipe.pNom->font();
    oPolice.setBold(true);
    oPolice.setPointSize(11);
    oEquipe.pNom->setFont(oPolice);
    oEquipe.pNom->setAlignment(Qt::AlignCenter);
    // This colour is read back from the label's palette by ChoisitEquipeRepondante and
    // AfficheReprise to mark the groups, so recolouring the name also recolours the marking.
    FixeCouleurTexte(oEquipe.pNom, aCouleurEquipe);
    oEquipe.pNom->setCursor(Qt::PointingHandCursor);
    oEquipe.pNom->setToolTip(QStringLiteral("Tester le buzzer"));
    auto *oBoutons = new QWidget(oEquipe.pPanneau);
    auto *oLigne = Ligne(oBoutons, 0, 2);
    oEquipe.pPlus = CreeBouton(oBoutons, aNomPlus, QStringLiteral("+1"));
    oEquipe.pMoins = CreeBouton(oBoutons, aNomMoins, QStringLiteral("-1"));
    for (QPushButton *oBouton : {oEquipe.pPlus, oEquipe.pMoins})
        oBouton->setMinimumWidth(20);
    oLigne->addWidget(oEquipe.pPlus);
    oLigne->addWidget(oEquipe.pMoins);
    oEquipe.pScore = CreeLabel(oEquipe.pPanneau, aNomScore, QStringLiteral("0"));
    QFont oPoliceScore = oEquipe.pScore->font();
    oPoliceScore.setPixelSize(30);
    oPoliceScore.setBold(true);
    oEquipe.pScore->setFont(oPoliceScore);
    oEquipe.pScore->setAlignment(Qt::AlignCenter);
    oEquipe.pScore->setMinimumHeight(40);
    FixeFond(oEquipe.pScore, aFondScore);
    FixeCouleurTexte(oEquipe.pScore, Qt::black);
    oCol->addWidget(oEquipe.pNom);
    oCol->addWidget(oBoutons);
    oCol->addWidget(oEquipe.pScore);
    return oEquipe;
}

} // namespace

TPanneauScore::TPanneauScore(TPartie &aPartie, TSons &aSons, IDialogues *aDialogues,
                             QWidget *aParent)
    : QWidget(aParent)
    , oPartie(aPartie)
    , oSons(aSons)
    , pDialogues(aDialogues)
{
    setObjectName(QStringLiteral("pnlGestScore"));
    setFixedWidth(kLargeurGestScore);
    oColonne = Colonne(this);

    // The two team panels share one row; InversePanneauxConsole swaps their
    // places in this row's layout (index 0 is the left place).
    pnlScores = new QWidget(this);
    pnlScores->setObjectName(QStringLiteral("pnlScores"));
    auto *oScores = Ligne(pnlScores, 0, 4);
    const TPanneauEquipe oKetchup = CreePanneauEquipe(
        pnlScores, "pnlScoreKetchup", "lblKetchup", kKetchup, VersQColor(kCouleurKetchup),
        "btnScoreKetchupPlus", "btnScoreKetchupMoins", "lblScoreKetchup", QColor(221, 0, 0));
    const TPanneauEquipe oMayo = CreePanneauEquipe(
        pnlScores, "pnlScoreMayo", "lblMayo", kMayo, VersQColor(kCouleurMayo), "btnScoreMayoPlus",
        "btnScoreMayoMoins", "lblScoreMayo", QColor(226, 211, 27));
    pnlScoreKetchup = oKetchup.pPanneau;
    lblKetchup = oKetchup.pNom;
    btnScoreKetchupPlus = oKetchup.pPlus;
    btnScoreKetchupMoins = oKetchup.pMoins;
    lblScoreKetchup = oKetchup.pScore;
    pnlScoreMayo = oMayo.pPanneau;
    lblMayo = oMayo.pNom;
    btnScoreMayoPlus = oMayo.pPlus;
    btnScoreMayoMoins = oMayo.pMoins;
    lblScoreMayo = oMayo.pScore;
    // Equal stretch gives both teams the same share of the row. Ketchup on the left agrees with
    // the item order of rdgpEquipe below, from which the CotesChange handler works out the sides
    // shown.
    oScores->addWidget(pnlScoreKetchup, 1);
    oScores->addWidget(pnlScoreMayo, 1);
    oColonne->addWidget(pnlScores);

    btnAnnulerScore =
        CreeBouton(this, "btnAnnulerScore", QStringLiteral("Annuler le dernier score"));
    btnAnnulerScore->setToolTip(
        QStringLiteral("Reprend le dernier changement de score, un pas à chaque clic"));
    btnAnnulerScore->setEnabled(false);
    oColonne->addWidget(btnAnnulerScore);

    btnInversion = CreeBouton(this, "btnInversion", QStringLiteral("<- inverser les équipes ->"));
    oColonne->addWidget(btnInversion);
    cbDosAffichage = new QCheckBox(QStringLiteral("Dos à l'affichage"), this);
    cbDosAffichage->setObjectName(QStringLiteral("cbDosAffichage"));
    oColonne->addWidget(cbDosAffichage);

    // The group has to keep two items: the opponent is found elsewhere as (position + 1) % 2,
    // which turns 0 into 1 and 1 into 0.
    rdgpEquipe = new TRadioGroup({kKetchup, kMayo}, 2, this);
    rdgpEquipe->setObjectName(QStringLiteral("rdgpEquipe"));
    rdgpEquipe->setTitle(QStringLiteral("Equipe qui répond"));
    oColonne->addWidget(rdgpEquipe);
    rdgpOkKo = new TRadioGroup({QStringLiteral("OK"), QStringLiteral("KO")}, 2, this);
    rdgpOkKo->setObjectName(QStringLiteral("rdgpOkKo"));
    rdgpOkKo->setTitle(QStringLiteral("Réponse équipe Ketchup"));
    rdgpOkKo->setEnabled(false);
    oColonne->addWidget(rdgpOkKo);

    // Comes last because it connects the widgets created above and takes the first state of
    // btnAnnulerScore from the game.
    Connecte();
}

void TPanneauScore::Connecte()
{
    // The handlers can throw, for instance on a Miams value that is no number, and Qt does not
    // support exceptions crossing its signal code; ExecuteProtege stands between the two.
    connect(rdgpEquipe, &TRadioGroup::Click, this,
            [this] { ExecuteProtege(pDialogues, this, [this] { rdgpEquipeClick(rdgpEquipe); }); });
    connect(rdgpOkKo, &TRadioGroup::Click, this,
            [this] { ExecuteProtege(pDialogues, this, [this] { rdgpOkKoClick(rdgpOkKo); }); });
    RelieBouton(this, pDialogues, btnScoreKetchupPlus, &TPanneauScore::btnScoreKetchupPlusClick);
    RelieBouton(this, pDialogues, btnScoreKetchupMoins, &TPanneauScore::btnScoreKetchupMoinsClick);
    RelieBouton(this, pDialogues, btnScoreMayoPlus, &TPanneauScore::btnScoreMayoPlusClick);
    RelieBouton(this, pDialogues, btnScoreMayoMoins, &TPanneauScore::btnScoreMayoMoinsClick);
    RelieBouton(this, pDialogues, btnInversion, &TPanneauScore::btnInversionClick);
    RelieBouton(this, pDialogues, cbDosAffichage, &TPanneauScore::cbDosAffichageClick);
    RelieBouton(this, pDialogues, btnAnnulerScore, &TPanneauScore::btnAnnulerScoreClick);
    // A click on a team's name plays its buzzer.
    for (QLabel *pLabel : {lblKetchup, lblMayo}) {
        if (auto *pCliquable = qobject_cast<TLabelCliquable *>(pLabel)) {
            connect(pCliquable, &TLabelCliquable::Click, this, [this, pLabel] {
                ExecuteProtege(pDialogues, this, [this, pLabel] {
                    if (pLabel == lblKetchup)
                        lblKetchupClick(pLabel);
                    else
                        lblMayoClick(pLabel);
                });
            });
        }
    }
    // The teams on the sides the game has them.
    connect(&oPartie, &TPartie::CotesChange, this, [this](bool aEquipesInversees) {
        // Mayo as first item means the console already shows the sides swapped, so a signal that
        // repeats the current state changes nothing. With Ketchup first this is false; if
        // aEquipesInversees is true the two differ, the panels are swapped once, and both are then
        // true.
        const bool bMayoDAbord = rdgpEquipe->Items().value(0) == kMayo;
        if (bMayoDAbord != aEquipesInversees)
            InversePanneauxConsole();
    });
    // The button can be used exactly when the game has a change to take back.
    btnAnnulerScore->setEnabled(oPartie.PeutAnnulerScore());
    // The signal tells later changes only, hence the direct call just before it for the state at
    // start-up.
    connect(&oPartie, &TPartie::HistoriqueChange, btnAnnulerScore, &QPushButton::setEnabled);
}

void TPanneauScore::FixeReglesReponse(std::function<QString()> aMiamsQuestion,
                                      std::function<bool()> aPointsAdversaire)
{
    fMiamsQuestion = std::move(aMiamsQuestion);
    fPointsAdversaire = std::move(aPointsAdversaire);
}

QString TPanneauScore::MiamsQuestion() const
{
    // Asked at each decision and not stored: the value is the one in force when the host decides,
    // not when the team was marked.
    return fMiamsQuestion ? fMiamsQuestion() : QString();
}

bool TPanneauScore::PointsAdversaire() const
{
    // Until a rule is given, a wrong answer earns the opponent nothing.
    return fPointsAdversaire && fPointsAdversaire();
}

void TPanneauScore::AjouteEnBas(QWidget *aWidget)
{
    oColonne->addWidget(aWidget);
    // The stretch takes the column's spare height, which keeps the controls packed at the top. A
    // widget added by a second call would come below that stretch.
    oColonne->addStretch(1);
}

void TPanneauScore::NommeEquipes(const QString &aEquipe1, const QString &aEquipe2)
{
    // The first name must be that of the team on the left, since the CotesChange handler reads
    // item 0 to know which sides the console shows.
    rdgpEquipe->SetItems({aEquipe1, aEquipe2});
}

void TPanneauScore::AfficheMiamsManuel(const QString &aMiams)
{
    // The captions double as data, because the click handlers convert them back to numbers: "3"
    // gives "+3" and "-3", worth 3 and -3.
    btnScoreKetchupPlus->setText(QStringLiteral("+") + aMiams);
    btnScoreKetchupMoins->setText(QStringLiteral("-") + aMiams);
    btnScoreMayoPlus->setText(btnScoreKetchupPlus->text());
    btnScoreMayoMoins->setText(btnScoreKetchupMoins->text());
}

void TPanneauScore::AfficheReprise(const TEtatPartie &aEtat)
{
    // The responding team, its answer waiting for "OK" or "KO": the question
    // is not asked again.
    const int iPosition = rdgpEquipe->Items().indexOf(aEtat.sEquipeRepondante);
    // A team name that is not among the items leaves the marking untouched; the score labels below
    // are restored all the same.
    if (!aEtat.sEquipeRepondante.isEmpty() && iPosition >= 0) {
        {
            // An unblocked selection would reach rdgpEquipeClick and open the question box. The
            // colours, the title and the "OK"/"KO" state that a marking sets are therefore set by
            // hand here.
            const QSignalBlocker oBloque(rdgpEquipe);
            rdgpEquipe->SetItemIndex(iPosition);
        }
        const QColor cCouleur =
            (aEtat.sEquipeRepondante == TPartie::NomEquipe(true) ? lblMayo : lblKetchup)
                ->palette()
                .color(QPalette::WindowText);
        rdgpEquipe->SetCouleur(cCouleur);
        rdgpOkKo->setEnabled(true);
        rdgpOkKo->SetCouleur(cCouleur);
        rdgpOkKo->setTitle(kReponseEquipe + QStringLiteral(" ") + aEtat.sEquipeRepondante);
        // Attente and not Question: no box is open, and the host decides through rdgpOkKo.
        oPartie.SetEquipeRepondante(aEtat.sEquipeRepondante, TEtatReponse::Attente);
    }
    // The labels as they were.
    for (const bool bMayo : {false, true}) {
        // The optional tells a label that was never recorded, which keeps its text, from one
        // recorded as 0.
        const std::optional<int> &iLabel = bMayo ? aEtat.iConsoleMayo : aEtat.iConsoleKetchup;
        if (iLabel)
            (bMayo ? lblScoreMayo : lblScoreKetchup)->setText(QString::number(*iLabel));
    }
    // "Dos à l'affichage" ticked when the display shows the teams mirrored
    // with respect to the console: a swap of the teams turns both round, so
    // the display's panels swapped alone do not say it.
    cbDosAffichage->setChecked(aEtat.bAffichageInverse != aEtat.bEquipesInversees);
}

void TPanneauScore::SetEquipeRepondante(const QString &aNomEquipe)
{
    // A team announced while a question box is open is ignored, because DemandeValidationReponse
    // still has to settle the answer of the team it started with.
    if (iQuestionsOuvertes > 0)
        return;
    int iPosition = -1;
    if (!aNomEquipe.isEmpty()) {
        const QStringList lstEquipes = rdgpEquipe->Items();
        for (int i = 0; i < lstEquipes.size(); ++i) {
            // Case is ignored, so "KETCHUP" finds "Ketchup". The marking then uses the item's own
            // spelling, which the exact comparisons with kKetchup and kMayo need.
            if (QString::compare(lstEquipes.at(i), aNomEquipe, Qt::CaseInsensitive) == 0) {
                iPosition = i;
                break;
            }
        }
    }
    // An empty or unknown name is not ignored: it clears the current marking.
    if (iPosition < 0) {
        EffaceEquipeRepondante();
        return;
    }
    // A change of selection runs the same marking as the host's click.
    if (rdgpEquipe->ItemIndex() != iPosition)
        rdgpEquipe->SetItemIndex(iPosition);
}

void TPanneauScore::rdgpEquipeClick(QObject *)
{
    ChoisitEquipeRepondante(rdgpEquipe->ItemIndex());
}

void TPanneauScore::ChoisitEquipeRepondante(int aNumEquipe)
{
    // Stays disabled during the whole marking, question box included, so that a click cannot start
    // a second marking inside the first.
    rdgpEquipe->setEnabled(false);
    // The group takes input again however the marking ends.
    const TALaFin oReactive([this] { rdgpEquipe->setEnabled(true); });
    // No selection means no team to ask about; leaving here keeps the game's state as it is, and
    // oReactive still enables the group.
    if (aNumEquipe == -1)
        return;

    const QString sEquipe = rdgpEquipe->Item(aNumEquipe);
    QColor cCouleur;
    if (sEquipe == kKetchup)
        cCouleur = lblKetchup->palette().color(QPalette::WindowText);
    else if (sEquipe == kMayo)
        cCouleur = lblMayo->palette().color(QPalette::WindowText);
    else
        cCouleur = CouleurFond(rdgpEquipe->parentWidget());
    rdgpEquipe->SetCouleur(cCouleur);

    // An item without a caption names no team: "OK"/"KO" stay closed, the game is not told and no
    // question is asked.
    rdgpOkKo->setEnabled(!sEquipe.isEmpty());
    rdgpOkKo->SetCouleur(rdgpEquipe->Couleur());
    rdgpOkKo->setTitle(kReponseEquipe);
    if (rdgpOkKo->isEnabled()) {
        rdgpOkKo->setTitle(kReponseEquipe + QStringLiteral(" ") + sEquipe);
        // Recorded before the box opens, so that the game knows of the open question meanwhile.
        // DemandeValidationReponse then replaces Question with Attente or Aucune according to the
        // result.
        oPartie.SetEquipeRepondante(sEquipe, TEtatReponse::Question);
        DemandeValidationReponse();
    }
}

void TPanneauScore::DemandeValidationReponse()
{
    const int iPosition = rdgpEquipe->ItemIndex();
    // Without a box the team stays marked, and the answer can be decided in rdgpOkKo, which the
    // caller has already enabled.
    if (iPosition < 0 || !dlgValideReponse)
        return;
    const QString sEquipe = rdgpEquipe->Item(iPosition);

    QPalette oPalette = dlgValideReponse->palette();
    oPalette.setColor(QPalette::Window, rdgpEquipe->Couleur());
    dlgValideReponse->setPalette(oPalette);
    dlgValideReponse->lblMessage->setText(QStringLiteral("La réponse de l'équipe ") + sEquipe +
                                          QStringLiteral(" est-elle validée ?"));
    // Centred on the console.
    dlgValideReponse->adjustSize();
    // Measured after adjustSize, so that the centring uses the size the new message needs.
    QRect oCadre = dlgValideReponse->frameGeometry();
    oCadre.moveCenter(window()->frameGeometry().center());
    dlgValideReponse->move(oCadre.topLeft());

    // Starting from Rejected makes a missing pDialogues count as undecided.
    int iResultat = QDialog::Rejected;
    {
        ++iQuestionsOuvertes;
        // Lowers the counter even when Execute throws; a count left above zero would make
        // SetEquipeRepondante ignore every later team.
        const TALaFin oFermee([this] { --iQuestionsOuvertes; });
        if (pDialogues)
            iResultat = pDialogues->Execute(*dlgValideReponse);
    }
    // There are three outcomes: Accepted rewards the team, ResultatNon rewards the opponent or
    // nobody, and any other result, such as the box being closed, leaves the answer undecided.
    const bool bDecide =
        iResultat == QDialog::Accepted || iResultat == TdlgValideReponse::ResultatNon;
    // Undecided: the team stays marked, its answer waits for "OK" or "KO".
    if (!bDecide)
        oPartie.SetEquipeRepondante(sEquipe, TEtatReponse::Attente);

    QString sBeneficiaire;
    // The name stays empty when the answer is undecided or when a "no" earns the opponent nothing,
    // and no score changes then. With Mayo marked at position 1, a "no" can reward item (1 + 1) %
    // 2 = 0, Ketchup.
    if (iResultat == QDialog::Accepted)
        sBeneficiaire = sEquipe;
    else if (iResultat == TdlgValideReponse::ResultatNon && PointsAdversaire())
        sBeneficiaire = rdgpEquipe->Item((iPosition + 1) % 2);

    if (!sBeneficiaire.isEmpty()) {
        // A Miams value that cannot be read leaves here with no score
        // changed and the answer not recorded: the team stays marked and
        // "OK"/"KO" usable, in the console as in the game, so that the host
        // picks an entry and decides again.
        const QString sMiams = MiamsQuestion();
        int iMiams = 0;
        if (!TryStrToInt(sMiams, iMiams)) {
            // A decided answer skipped the Attente set above, so the game still holds Question;
            // this has to be corrected before StrToInt leaves by its exception.
            oPartie.SetEquipeRepondante(sEquipe, TEtatReponse::Attente);
            StrToInt(sMiams); // throws the conversion message
        }
        try {
            AttribueMiams(sBeneficiaire, iMiams);
        } catch (...) {
            // The score is already counted: the answer is settled all the same.
            EffaceEquipeRepondante();
            // Rethrown so that the caller still learns of the error once the marking is cleared.
            throw;
        }
    }
    // Also reached by a "no" that earns nobody points: the answer is settled without a score
    // change.
    if (bDecide)
        EffaceEquipeRepondante();
}

void TPanneauScore::rdgpOkKoClick(QObject *)
{
    const int iChoix = rdgpOkKo->ItemIndex();
    // A cleared selection is no decision.
    if (iChoix < 0)
        return;
    // Closed before any score changes, so that a second click cannot count the same answer twice.
    rdgpOkKo->setEnabled(false);

    const int iPosition = rdgpEquipe->ItemIndex();
    QString sBeneficiaire;
    // With no team marked there is nobody to reward: the choice is simply cleared at the end.
    if (iPosition >= 0) {
        if (rdgpOkKo->Item(iChoix) == QStringLiteral("OK"))
            sBeneficiaire = rdgpEquipe->Item(iPosition);
        else if (PointsAdversaire())
            sBeneficiaire = rdgpEquipe->Item((iPosition + 1) % 2);
    }

    if (!sBeneficiaire.isEmpty()) {
        const QString sMiams = MiamsQuestion();
        int iMiams = 0;
        if (!TryStrToInt(sMiams, iMiams)) {
            // Nothing decided: the choice is cleared and stays open.
            rdgpOkKo->SetItemIndex(-1);
            // Takes back the disabling above before the exception leaves. rdgpEquipe is not
            // touched, so the team stays marked.
            rdgpOkKo->setEnabled(true);
            StrToInt(sMiams); // throws the conversion message
        }
        try {
            AttribueMiams(sBeneficiaire, iMiams);
        } catch (...) {
            // The exception would skip the two closing steps at the end of the method, so they are
            // done here; otherwise a score already counted would still have its team marked.
            rdgpOkKo->SetItemIndex(-1);
            EffaceEquipeRepondante();
            throw;
        }
    }
    rdgpOkKo->SetItemIndex(-1);
    EffaceEquipeRepondante();
}

// Common way back to "no team answers", for the widgets and the game together. It does not clear
// the choice in rdgpOkKo, which rdgpOkKoClick does itself.
void TPanneauScore::EffaceEquipeRepondante()
{
    rdgpEquipe->SetItemIndex(-1);
    rdgpEquipe->SetCouleur(CouleurFond(rdgpEquipe->parentWidget()));
    rdgpEquipe->setEnabled(true);
    rdgpOkKo->setEnabled(false);
    // Copies the colour just given to rdgpEquipe, so it has to come after that change.
    rdgpOkKo->SetCouleur(rdgpEquipe->Couleur());
    rdgpOkKo->setTitle(kReponseEquipe);
    oPartie.SetEquipeRepondante(QString(), TEtatReponse::Aucune);
}

void TPanneauScore::btnAnnulerScoreClick(QObject *)
{
    bool bMayo = false;
    int iScore = 0;
    // False means that no change was taken back, and the two output values are then not used.
    if (!oPartie.AnnuleDernierScore(&bMayo, &iScore))
        return;
    // As after any change: the display's text (and pictures, which report a
    // missing one themselves), then the console's label.
    oPartie.AfficheTexte(bMayo, iScore);
    AfficheLabelScore(bMayo, iScore);
}

void TPanneauScore::AfficheLabelScore(bool aMayo, int aValeur)
{
    // The value goes to the game first, and the label then shows what the game holds for the
    // console. AfficheReprise restores the labels from the same two fields.
    oPartie.AfficheConsole(aMayo, aValeur);
    const std::optional<int> &iValeur =
        aMayo ? oPartie.Etat().iConsoleMayo : oPartie.Etat().iConsoleKetchup;
    if (iValeur)
        (aMayo ? lblScoreMayo : lblScoreKetchup)->setText(QString::number(*iValeur));
}

int TPanneauScore::AttribueMiams(const QString &aEquipe, int aValeur)
{
    // The game counts the score (kept within 0 to 25, and kept to be taken
    // back); the display's text and pictures follow it, and the console's
    // label shows it.
    const bool bMayo = aEquipe == kMayo;
    // aValeur is a change, while the result is the new score: 10 with a change of 3 gives 13, and
    // 13 is what gets shown.
    const int iNouveau = oPartie.ChangeScore(bMayo, aValeur);
    // No team named: Ketchup's score, shown on both teams' texts and labels.
    if (aEquipe.isEmpty()) {
        AfficheScoreEquipe(aEquipe, iNouveau);
        return iNouveau;
    }
    oPartie.AfficheTexte(bMayo, iNouveau);
    if (aEquipe == kKetchup || aEquipe == kMayo)
        AfficheLabelScore(bMayo, iNouveau);
    return iNouveau;
}

void TPanneauScore::AfficheScoreEquipe(const QString &aEquipe, int aValeur)
{
    // Shows a value without counting it. A named team updates its own side; an empty name passes
    // through both blocks, as sNom is Ketchup first and is then set to Mayo, so a value of 12
    // appears on both sides.
    QString sNom = aEquipe.isEmpty() ? kKetchup : aEquipe;
    if (sNom == kKetchup) {
        AfficheLabelScore(false, aValeur);
        oPartie.AfficheTexte(false, aValeur);
    }
    if (aEquipe.isEmpty())
        sNom = kMayo;
    if (sNom == kMayo) {
        AfficheLabelScore(true, aValeur);
        oPartie.AfficheTexte(true, aValeur);
    }
}

void TPanneauScore::btnScoreKetchupPlusClick(QObject *)
{
    // The caption is the amount, sign included, so the button gives whatever AfficheMiamsManuel
    // last wrote on it.
    AttribueMiams(kKetchup, StrToInt(btnScoreKetchupPlus->text()));
}

void TPanneauScore::btnScoreKetchupMoinsClick(QObject *)
{
    // The minus sign in the caption makes the change negative: "-3" is passed on as -3.
    AttribueMiams(kKetchup, StrToInt(btnScoreKetchupMoins->text()));
}

void TPanneauScore::btnScoreMayoPlusClick(QObject *)
{
    AttribueMiams(kMayo, StrToInt(btnScoreMayoPlus->text()));
}

void TPanneauScore::btnScoreMayoMoinsClick(QObject *)
{
    AttribueMiams(kMayo, StrToInt(btnScoreMayoMoins->text()));
}

void TPanneauScore::btnInversionClick(QObject *)
{
    InverseEquipes();
}

void TPanneauScore::InverseEquipes()
{
    // Kept before the selection is cleared, since the same team has the other index after the
    // swap: Ketchup marked at 0 is selected again at (0 + 1) % 2 = 1.
    const int iPosition = rdgpEquipe->ItemIndex();
    {
        // Renaming the items is no marking.
        const QSignalBlocker oBloque(rdgpEquipe);
        rdgpEquipe->SetItemIndex(-1);
    }
    // The panels and items follow the game.
    oPartie.InverseEquipes();
    // The marked team now stands at the other place: selecting it there marks
    // it again and asks its question again.
    if (iPosition >= 0)
        rdgpEquipe->SetItemIndex((iPosition + 1) % 2);

    // The display turns along with the teams. Both flags compared in AfficheReprise change, for
    // example from false and false to true and true, so "Dos à l'affichage" keeps its state.
    oPartie.InverseAffichage();
}

void TPanneauScore::InversePanneauxConsole()
{
    // The two team panels sit side by side in their row: swap them.
    if (auto *pRangee = qobject_cast<QBoxLayout *>(pnlScores->layout())) {
        // The places are looked up and not assumed, so the same code swaps the panels in either
        // direction.
        const int iKetchup = pRangee->indexOf(pnlScoreKetchup);
        const int iMayo = pRangee->indexOf(pnlScoreMayo);
        if (iKetchup >= 0 && iMayo >= 0) {
            const int iPremier = qMin(iKetchup, iMayo);
            const int iSecond = qMax(iKetchup, iMayo);
            QWidget *pPremier = iKetchup < iMayo ? pnlScoreKetchup : pnlScoreMayo;
            QWidget *pSecond = iKetchup < iMayo ? pnlScoreMayo : pnlScoreKetchup;
            // The stretch belongs to the layout entry and is lost with removeWidget, so it is read
            // first; each panel takes its own along.
            const int iEtirementPremier = pRangee->stretch(iPremier);
            const int iEtirementSecond = pRangee->stretch(iSecond);
            pRangee->removeWidget(pSecond);
            pRangee->removeWidget(pPremier);
            // The lower place is filled first: with both panels taken out, index iSecond is valid
            // again only once iPremier is occupied.
            pRangee->insertWidget(iPremier, pSecond, iEtirementSecond);
            pRangee->insertWidget(iSecond, pPremier, iEtirementPremier);
        }
    }

    QStringList lstEquipes = rdgpEquipe->Items();
    // swapItemsAt needs both indexes to exist, hence the size test.
    if (lstEquipes.size() >= 2)
        lstEquipes.swapItemsAt(0, 1);
    // Renaming the items (the selected position stays) is no marking.
    const QSignalBlocker oBloque(rdgpEquipe);
    rdgpEquipe->SetItems(lstEquipes);
}

void TPanneauScore::cbDosAffichageClick(QObject *)
{
    // The box's state is not read: each click, ticking or unticking, turns the display round once
    // more. The game's sides stay as they are.
    oPartie.InverseAffichage();
}

void TPanneauScore::lblKetchupClick(QObject *)
{
    // The number belongs to the team and not to its place: after a swap, Ketchup's name still
    // plays buzzer 1 and Mayo's buzzer 2.
    oSons.EmetBuzzer(1);
}

void TPanneauScore::lblMayoClick(QObject *)
{
    oSons.EmetBuzzer(2);
}
