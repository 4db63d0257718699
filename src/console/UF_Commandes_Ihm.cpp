// Builds the console's controls: four fixed-width columns side by side in
// pnlApplicatif, every control named after its member.
#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "console/PanneauAnimation.h"
#include "console/PanneauBilan.h"
#include "console/PanneauEpreuves.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

// Design widths of the first three columns, left to right (the
// assessment column sets its own).
constexpr int kLargeurCtrlIhm = 200;
constexpr int kLargeurCtrlAnimation = 344;
constexpr int kLargeurGestScore = 208;

// A push button whose caption wraps onto two lines when the column is too
// narrow for it; text() keeps the caption unchanged.
class TBoutonDeuxLignes : public QPushButton
{
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override
    {
        const QSize oTaille = QPushButton::sizeHint();
        return {qMin(oTaille.width(), 80), qMax(oTaille.height(), 2 * fontMetrics().lineSpacing() + 10)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter oPeintre(this);
        QStyleOptionButton oOption;
        initStyleOption(&oOption);
        oOption.text.clear();
        oPeintre.drawControl(QStyle::CE_PushButton, oOption);
        const QRect oZone = style()->subElementRect(QStyle::SE_PushButtonContents, &oOption, this);
        oPeintre.drawItemText(oZone, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                              text(), QPalette::ButtonText);
    }
};

QPushButton *CreeBoutonDeuxLignes(QWidget *aParent, const char *aNom, const QString &aTexte)
{
    auto *oBouton = new TBoutonDeuxLignes(aTexte, aParent);
    oBouton->setObjectName(QString::fromLatin1(aNom));
    oBouton->setAutoDefault(false);
    return oBouton;
}

void StyleAnecdote(QPushButton *aBouton)
{
    QFont oPolice(QStringLiteral("Tahoma"));
    oPolice.setPixelSize(15);
    oPolice.setBold(true);
    aBouton->setFont(oPolice);
    FixeCouleurTexte(aBouton, Qt::black);
    aBouton->setVisible(false);
}

}  // namespace

void TF_Commandes::ConstruitIhm()
{
    setObjectName(QStringLiteral("F_Commandes"));
    setWindowTitle(QStringLiteral("Commandes du Jour"));
    QFont oPoliceConsole = font();
    oPoliceConsole.setPointSize(9);
    setFont(oPoliceConsole);

    auto *oFenetre = new QVBoxLayout(this);
    oFenetre->setContentsMargins(0, 0, 0, 0);
    oFenetre->setSpacing(0);
    // The window always takes the size of its content.
    oFenetre->setSizeConstraint(QLayout::SetFixedSize);

    pnlApplicatif = CreePanneau(this, "pnlApplicatif");
    oFenetre->addWidget(pnlApplicatif);
    auto *oColonnes = Ligne(pnlApplicatif, 0, 0);

    // ---------------------------------------------------------------- control column
    pnlCtrlIhm = CreePanneau(pnlApplicatif, "pnlCtrlIhm");
    pnlCtrlIhm->setFixedWidth(kLargeurCtrlIhm);
    oColonnes->addWidget(pnlCtrlIhm);
    auto *oCtrl = Colonne(pnlCtrlIhm);

    btnDeplFenetreScore =
        CreeBouton(pnlCtrlIhm, "btnDeplFenetreScore", QStringLiteral("Dépl. fenêtre joueurs"));
    oCtrl->addWidget(btnDeplFenetreScore);

    pPanneauSon = new TPanneauSon(oSons, pLecteurVideo, Dialogues(), pnlCtrlIhm);
    oCtrl->addWidget(pPanneauSon);

    btnMasqueArbitrage = CreeBoutonDeuxLignes(pnlCtrlIhm, "btnMasqueArbitrage",
                                              QStringLiteral("Masquer / afficher la gestion du score"));
    btnMasqueBilan = CreeBoutonDeuxLignes(pnlCtrlIhm, "btnMasqueBilan",
                                          QStringLiteral("Masquer / afficher le bilan"));
    But_Switch_Visibility_Book =
        CreeBoutonDeuxLignes(pnlCtrlIhm, "But_Switch_Visibility_Book",
                             QStringLiteral("Masquer / afficher le guide d'animation"));
    btnVoirScore = CreeBouton(pnlCtrlIhm, "btnVoirScore", QStringLiteral("Voir les scores"));
    oCtrl->addWidget(btnMasqueArbitrage);
    oCtrl->addWidget(btnMasqueBilan);
    oCtrl->addWidget(But_Switch_Visibility_Book);
    oCtrl->addSpacing(6);
    oCtrl->addWidget(btnVoirScore);

    pnlChoixEpreuve = new TPanneauEpreuves(Dialogues(), pnlCtrlIhm);
    oCtrl->addWidget(pnlChoixEpreuve);

    oCtrl->addStretch(1);
    btnVerifierSpectacle = CreeBouton(pnlCtrlIhm, "btnVerifierSpectacle",
                                      QStringLiteral("Vérifier le spectacle"));
    btnVerifierSpectacle->setToolTip(
        QStringLiteral("Ce que le programme ignorera ou refusera dans les fichiers du spectacle"));
    btnApropos = CreeBouton(pnlCtrlIhm, "btnApropos", QStringLiteral("A propos..."));
    btnQuitter = CreeBouton(pnlCtrlIhm, "btnQuitter", QStringLiteral("Quitter le Jeu"));
    oCtrl->addWidget(btnVerifierSpectacle);
    oCtrl->addWidget(btnApropos);
    oCtrl->addWidget(btnQuitter);

    // ---------------------------------------------------------------- host guide column
    pnlCtrlAnimation = new TPanneauAnimation(oServices, oPartie, pnlApplicatif);
    pnlCtrlAnimation->setFixedWidth(kLargeurCtrlAnimation);
    oColonnes->addWidget(pnlCtrlAnimation);
    pnlSuiviCartes = pnlCtrlAnimation->PanneauSuivi();

    // ---------------------------------------------------------------- score column
    pnlGestScore = CreePanneau(pnlApplicatif, "pnlGestScore");
    pnlGestScore->setFixedWidth(kLargeurGestScore);
    oColonnes->addWidget(pnlGestScore);
    auto *oScore = Colonne(pnlGestScore);

    // The two team panels share one row; InverseEquipes swaps their places in
    // this row's layout (index 0 is the left place).
    auto *oLigneScores = new QWidget(pnlGestScore);
    oLigneScores->setObjectName(QStringLiteral("pnlScores"));
    auto *oScores = Ligne(oLigneScores, 0, 4);
    const auto CreePanneauEquipe = [&](const char *aNomPanneau, const char *aNomLabel,
                                       const QString &aEquipe, const QColor &aCouleurEquipe,
                                       const char *aNomPlus, const char *aNomMoins,
                                       const char *aNomScore, const QColor &aFondScore,
                                       QWidget *&aPanneau, QLabel *&aLabel, QPushButton *&aPlus,
                                       QPushButton *&aMoins, QLabel *&aScore) {
        aPanneau = CreePanneau(oLigneScores, aNomPanneau);
        auto *oCol = Colonne(aPanneau, 0, 2);
        // A click on the label tests the team's buzzer.
        aLabel = new TLabelCliquable(aEquipe, aPanneau);
        aLabel->setObjectName(QString::fromLatin1(aNomLabel));
        QFont oPolice = aLabel->font();
        oPolice.setBold(true);
        oPolice.setPointSize(11);
        aLabel->setFont(oPolice);
        aLabel->setAlignment(Qt::AlignCenter);
        FixeCouleurTexte(aLabel, aCouleurEquipe);
        aLabel->setCursor(Qt::PointingHandCursor);
        aLabel->setToolTip(QStringLiteral("Tester le buzzer"));
        auto *oBoutons = new QWidget(aPanneau);
        auto *oLigne = Ligne(oBoutons, 0, 2);
        aPlus = CreeBouton(oBoutons, aNomPlus, QStringLiteral("+1"));
        aMoins = CreeBouton(oBoutons, aNomMoins, QStringLiteral("-1"));
        for (QPushButton *oBouton : {aPlus, aMoins})
            oBouton->setMinimumWidth(20);
        oLigne->addWidget(aPlus);
        oLigne->addWidget(aMoins);
        aScore = CreeLabel(aPanneau, aNomScore, QStringLiteral("0"));
        QFont oPoliceScore = aScore->font();
        oPoliceScore.setPixelSize(30);
        oPoliceScore.setBold(true);
        aScore->setFont(oPoliceScore);
        aScore->setAlignment(Qt::AlignCenter);
        aScore->setMinimumHeight(40);
        FixeFond(aScore, aFondScore);
        FixeCouleurTexte(aScore, Qt::black);
        oCol->addWidget(aLabel);
        oCol->addWidget(oBoutons);
        oCol->addWidget(aScore);
        oScores->addWidget(aPanneau, 1);
    };
    CreePanneauEquipe("pnlScoreKetchup", "lblKetchup", QStringLiteral("Ketchup"),
                      QColor(200, 57, 43), "btnScoreKetchupPlus", "btnScoreKetchupMoins",
                      "lblScoreKetchup", QColor(221, 0, 0), pnlScoreKetchup, lblKetchup,
                      btnScoreKetchupPlus, btnScoreKetchupMoins, lblScoreKetchup);
    CreePanneauEquipe("pnlScoreMayo", "lblMayo", QStringLiteral("Mayo"), QColor(229, 201, 55),
                      "btnScoreMayoPlus", "btnScoreMayoMoins", "lblScoreMayo",
                      QColor(226, 211, 27), pnlScoreMayo, lblMayo, btnScoreMayoPlus,
                      btnScoreMayoMoins, lblScoreMayo);
    oScore->addWidget(oLigneScores);
    btnAnnulerScore =
        CreeBouton(pnlGestScore, "btnAnnulerScore", QStringLiteral("Annuler le dernier score"));
    btnAnnulerScore->setToolTip(
        QStringLiteral("Reprend le dernier changement de score, un pas à chaque clic"));
    btnAnnulerScore->setEnabled(false);
    oScore->addWidget(btnAnnulerScore);

    btnInversion =
        CreeBouton(pnlGestScore, "btnInversion", QStringLiteral("<- inverser les équipes ->"));
    oScore->addWidget(btnInversion);
    cbDosAffichage = new QCheckBox(QStringLiteral("Dos à l'affichage"), pnlGestScore);
    cbDosAffichage->setObjectName(QStringLiteral("cbDosAffichage"));
    oScore->addWidget(cbDosAffichage);

    rdgpEquipe = new TRadioGroup({QStringLiteral("Ketchup"), QStringLiteral("Mayo")}, 2,
                                 pnlGestScore);
    rdgpEquipe->setObjectName(QStringLiteral("rdgpEquipe"));
    rdgpEquipe->setTitle(QStringLiteral("Equipe qui répond"));
    oScore->addWidget(rdgpEquipe);
    rdgpOkKo = new TRadioGroup({QStringLiteral("OK"), QStringLiteral("KO")}, 2, pnlGestScore);
    rdgpOkKo->setObjectName(QStringLiteral("rdgpOkKo"));
    rdgpOkKo->setTitle(QStringLiteral("Réponse équipe Ketchup"));
    rdgpOkKo->setEnabled(false);
    oScore->addWidget(rdgpOkKo);

    pnlCartes = CreePanneau(pnlGestScore, "pnlCartes");
    auto *oCartesCol = Colonne(pnlCartes, 0, 3);
    lblJeuCharge = CreeLabel(pnlCartes, "lblJeuCharge", QStringLiteral("..."));
    lblNumCarte = CreeLabel(pnlCartes, "lblNumCarte", QStringLiteral("Carte :"));
    oCartesCol->addWidget(lblJeuCharge);
    oCartesCol->addWidget(lblNumCarte);
    auto *oSaisieCarte = new QWidget(pnlCartes);
    auto *oLigneSaisie = Ligne(oSaisieCarte);
    edNumCarte = new QLineEdit(oSaisieCarte);
    edNumCarte->setObjectName(QStringLiteral("edNumCarte"));
    edNumCarte->setVisible(false);
    btnValideCarte = CreeBouton(oSaisieCarte, "btnValideCarte", QStringLiteral("Valider"));
    btnValideCarte->setVisible(false);
    oLigneSaisie->addWidget(edNumCarte);
    oLigneSaisie->addWidget(btnValideCarte);
    oCartesCol->addWidget(oSaisieCarte);
    cobxCartes = new QComboBox(pnlCartes);
    cobxCartes->setObjectName(QStringLiteral("cobxCartes"));
    cobxCartes->setEditable(false);
    cobxCartes->setAccessibleName(QStringLiteral("Carte"));
    lblNumCarte->setBuddy(cobxCartes);
    oCartesCol->addWidget(cobxCartes);
    lstbxCartes = new QListWidget(pnlCartes);
    lstbxCartes->setObjectName(QStringLiteral("lstbxCartes"));
    lstbxCartes->setVisible(false);
    oCartesCol->addWidget(lstbxCartes);
    btnAnecdoteBas = CreeBouton(pnlCartes, "btnAnecdoteBas", QStringLiteral("Anecdote"));
    StyleAnecdote(btnAnecdoteBas);
    oCartesCol->addWidget(btnAnecdoteBas);

    pnlMenus = CreePanneau(pnlCartes, "pnlMenus");
    auto *oMenusCol = Colonne(pnlMenus, 0, 3);
    rdbtnMenuRouge = new QRadioButton(QStringLiteral("Cordon Rouge"), pnlMenus);
    rdbtnMenuRouge->setObjectName(QStringLiteral("rdbtnMenuRouge"));
    rdbtnMenuBleu = new QRadioButton(QStringLiteral("Cordon Bleu"), pnlMenus);
    rdbtnMenuBleu->setObjectName(QStringLiteral("rdbtnMenuBleu"));
    rdbtnMenuBleu->setChecked(true);
    But_Details_Menus =
        CreeBouton(pnlMenus, "But_Details_Menus", QStringLiteral("Afficher les menus"));
    btnAnecdoteHaut = CreeBouton(pnlMenus, "btnAnecdoteHaut", QStringLiteral("Anecdote"));
    btnAnecdoteMilieu = CreeBouton(pnlMenus, "btnAnecdoteMilieu", QStringLiteral("Anecdote"));
    StyleAnecdote(btnAnecdoteHaut);
    StyleAnecdote(btnAnecdoteMilieu);
    oMenusCol->addWidget(rdbtnMenuRouge);
    oMenusCol->addWidget(rdbtnMenuBleu);
    oMenusCol->addWidget(But_Details_Menus);
    oMenusCol->addWidget(btnAnecdoteHaut);
    oMenusCol->addWidget(btnAnecdoteMilieu);
    pnlMenus->setVisible(false);
    oCartesCol->addWidget(pnlMenus);
    oScore->addWidget(pnlCartes);
    oScore->addStretch(1);

    // ---------------------------------------------------------------- assessment column
    pnlChart = new TPanneauBilan(pnlApplicatif);
    oColonnes->addWidget(pnlChart);

    // The design width before AjusteLargeurApplicatif runs.
    pnlApplicatif->setFixedWidth(kLargeurCtrlIhm + kLargeurCtrlAnimation + kLargeurGestScore);
}

