// Builds the console's controls: four fixed-width columns side by side in
// pnlApplicatif, every control named after its member.
#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "console/PanneauBilan.h"
#include "console/PanneauScore.h"
#include "console/PanneauCartes.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

// Design widths of the first two columns, left to right (the score and
// assessment columns set their own).
constexpr int kLargeurCtrlIhm = 200;
constexpr int kLargeurCtrlAnimation = 344;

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

    pnlChoixEpreuve = CreePanneau(pnlCtrlIhm, "pnlChoixEpreuve");
    auto *oEpreuves = Colonne(pnlChoixEpreuve, 0, 3);
    btnChargement =
        CreeBouton(pnlChoixEpreuve, "btnChargement", QStringLiteral("Chargement en cours"));
    btnGenerique = CreeBouton(pnlChoixEpreuve, "btnGenerique", QStringLiteral("Générique du Jeu"));
    btnPresentation =
        CreeBouton(pnlChoixEpreuve, "btnPresentation", QStringLiteral("Présentation du Jeu"));
    btnToss = CreeBouton(pnlChoixEpreuve, "btnToss", QStringLiteral("Toss"));
    btnNuggets = CreeBouton(pnlChoixEpreuve, "btnNuggets", QStringLiteral("Nuggets"));
    btnSelPoivre = CreeBouton(pnlChoixEpreuve, "btnSelPoivre", QStringLiteral("Sel ou Poivre"));
    btnMenus = CreeBouton(pnlChoixEpreuve, "btnMenus", QStringLiteral("Menus"));
    btnAddition = CreeBouton(pnlChoixEpreuve, "btnAddition", QStringLiteral("Addition"));
    btnCrokalMort =
        CreeBouton(pnlChoixEpreuve, "btnCrokalMort", QStringLiteral("Crokal de la Mort"));
    for (QPushButton *oBouton : {btnChargement, btnGenerique, btnPresentation})
        oEpreuves->addWidget(oBouton);
    oEpreuves->addSpacing(6);
    for (QPushButton *oBouton :
         {btnToss, btnNuggets, btnSelPoivre, btnMenus, btnAddition, btnCrokalMort})
        oEpreuves->addWidget(oBouton);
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
    pnlCtrlAnimation = CreePanneau(pnlApplicatif, "pnlCtrlAnimation");
    pnlCtrlAnimation->setFixedWidth(kLargeurCtrlAnimation);
    oColonnes->addWidget(pnlCtrlAnimation);
    auto *oAnim = Colonne(pnlCtrlAnimation);

    auto *oEntete = new QWidget(pnlCtrlAnimation);
    auto *oLigneEntete = Ligne(oEntete);
    btnJingle = CreeBouton(oEntete, "btnJingle", QStringLiteral("Jingle"));
    lblEpreuve = CreeLabel(oEntete, "lblEpreuve", QStringLiteral("Epreuve"));
    {
        QFont oPolice = lblEpreuve->font();
        oPolice.setPointSize(14);
        oPolice.setBold(true);
        lblEpreuve->setFont(oPolice);
    }
    oLigneEntete->addWidget(btnJingle);
    oLigneEntete->addWidget(lblEpreuve, 1);
    oAnim->addWidget(oEntete);

    auto *oPoints = new QWidget(pnlCtrlAnimation);
    auto *oGrillePoints = new QGridLayout(oPoints);
    oGrillePoints->setContentsMargins(0, 0, 0, 0);
    oGrillePoints->setHorizontalSpacing(4);
    oGrillePoints->setVerticalSpacing(2);
    cobxPointsQuestion = new QComboBox(oPoints);
    cobxPointsQuestion->setObjectName(QStringLiteral("cobxPointsQuestion"));
    cobxPointsQuestion->setEditable(true);
    cobxPointsQuestion->setInsertPolicy(QComboBox::NoInsert);
    cobxPointsQuestion->addItems({QStringLiteral("+1"), QStringLiteral("+2"), QStringLiteral("+3"),
                                  QStringLiteral("+4"), QStringLiteral("+5"), QStringLiteral("-1"),
                                  QStringLiteral("-2"), QStringLiteral("-3"), QStringLiteral("-4"),
                                  QStringLiteral("-5")});
    cobxPointsQuestion->setMaxVisibleItems(10);
    cobxPointsQuestion->setToolTip(QStringLiteral("Miams par réponse"));
    edNbMiamsManuel = new QLineEdit(QStringLiteral("1"), oPoints);
    edNbMiamsManuel->setObjectName(QStringLiteral("edNbMiamsManuel"));
    edNbMiamsManuel->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), edNbMiamsManuel));
    edNbMiamsManuel->setToolTip(QStringLiteral("Miams des boutons manuels"));
    edNbMiamsManuel->setAccessibleName(QStringLiteral("Miams des boutons manuels"));
    ckbxPtsDonnes = new QCheckBox(QStringLiteral("A l'adversaire"), oPoints);
    ckbxPtsDonnes->setObjectName(QStringLiteral("ckbxPtsDonnes"));
    auto *oLblPoints = new QLabel(QStringLiteral("Miams / question :"), oPoints);
    oLblPoints->setBuddy(cobxPointsQuestion);
    auto *oLblManuel = new QLabel(QStringLiteral("Manuel :"), oPoints);
    oLblManuel->setBuddy(edNbMiamsManuel);
    oGrillePoints->addWidget(oLblPoints, 0, 0);
    oGrillePoints->addWidget(cobxPointsQuestion, 0, 1);
    oGrillePoints->addWidget(ckbxPtsDonnes, 0, 2);
    oGrillePoints->addWidget(oLblManuel, 1, 0);
    oGrillePoints->addWidget(edNbMiamsManuel, 1, 1);
    oGrillePoints->setColumnStretch(2, 1);
    oAnim->addWidget(oPoints);

    pnlNotesAnimation = CreePanneau(pnlCtrlAnimation, "pnlNotesAnimation");
    pnlNotesAnimation->setMinimumHeight(190);
    FixeFond(pnlNotesAnimation, QColor(255, 255, 225));
    auto *oNotes = Colonne(pnlNotesAnimation, 6, 8);
    lblNoteAnimation =
        CreeLabel(pnlNotesAnimation, "lblNoteAnimation", QStringLiteral("Notes pour l'animateur"));
    lblNoteAnimation->setAlignment(Qt::AlignCenter);
    lblNoteAnimation->setWordWrap(true);
    lblNoteAnimation->setTextFormat(Qt::PlainText);
    lblTexteArbitrage = CreeLabel(pnlNotesAnimation, "lblTexteArbitrage",
                                  QStringLiteral("1 Miam par bonne réponse"));
    lblTexteArbitrage->setAlignment(Qt::AlignCenter);
    lblTexteArbitrage->setWordWrap(true);
    lblTexteArbitrage->setTextFormat(Qt::PlainText);
    {
        QFont oPolice = lblTexteArbitrage->font();
        oPolice.setBold(true);
        lblTexteArbitrage->setFont(oPolice);
    }
    FixeCouleurTexte(lblTexteArbitrage, QColor(160, 0, 0));
    oNotes->addWidget(lblNoteAnimation, 1);
    oNotes->addWidget(lblTexteArbitrage);
    oAnim->addWidget(pnlNotesAnimation, 1);

    pnlSuiviCartes = new TPanneauSuivi(oServices, oPartie, pnlCtrlAnimation);
    oAnim->addWidget(pnlSuiviCartes);

    // ---------------------------------------------------------------- score column
    pnlGestScore = new TPanneauScore(oPartie, oSons, Dialogues(), pnlApplicatif);
    oColonnes->addWidget(pnlGestScore);

    pnlCartes = new TPanneauCartes(oServices, oPartie, rCartes, pnlGestScore);
    pnlGestScore->AjouteEnBas(pnlCartes);

    // ---------------------------------------------------------------- assessment column
    pnlChart = new TPanneauBilan(pnlApplicatif);
    oColonnes->addWidget(pnlChart);

    // The design width before AjusteLargeurApplicatif runs.
    pnlApplicatif->setFixedWidth(kLargeurCtrlIhm + kLargeurCtrlAnimation +
                                 pnlGestScore->minimumWidth());
}

