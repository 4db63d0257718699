// Builds the console's controls: four columns side by side in pnlApplicatif,
// each at its design width unless the screen is too narrow (see
// AjusteLargeurApplicatif), every control named after its member.
#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "console/LigneEtat.h"
#include "console/PanneauAnimation.h"
#include "console/PanneauBilan.h"
#include "console/PanneauCartes.h"
#include "console/PanneauEpreuves.h"
#include "console/PanneauScore.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

    // The width is capped at 80 pixels so that the column may be narrower than the caption, and
    // the height always leaves room for two lines. With a natural size of 150 x 24 and a line
    // spacing of 15, the hint is 80 x 40, since 2 * 15 + 10 exceeds 24.
    QSize sizeHint() const override
    {
        const QSize oTaille = QPushButton::sizeHint();
        return {qMin(oTaille.width(), 80),
                qMax(oTaille.height(), 2 * fontMetrics().lineSpacing() + 10)};
    }
    // The minimum equals the hint, so a layout respecting it cannot squeeze the button below the
    // height of its two lines.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Painting takes two passes, because the style draws a button's caption without wrapping it:
    // first the button with no caption, then the caption word-wrapped inside the contents area.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter oPeintre(this);
        QStyleOptionButton oOption;
        initStyleOption(&oOption);
        // Only the option's copy of the caption is emptied. text() still holds it and supplies the
        // second pass; without this line the caption would be drawn twice.
        oOption.text.clear();
        oPeintre.drawControl(QStyle::CE_PushButton, oOption);
        const QRect oZone = style()->subElementRect(QStyle::SE_PushButtonContents, &oOption, this);
        oPeintre.drawItemText(oZone, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                              text(), QPalette::ButtonText);
    }
};

// The parent owns the button. Auto-default is turned off so that, in a dialog, pressing Enter
// while the button has the focus does not trigger it.
QPushButton *CreeBoutonDeuxLignes(QWidget *aParent, const char *aNom, const QString &aTexte)
{
    auto *oBouton = new TBoutonDeuxLignes(aTexte, aParent);
    oBouton->setObjectName(QString::fromLatin1(aNom));
    oBouton->setAutoDefault(false);
    return oBouton;
}

} // namespace

// Builds everything once, and the Connecte methods need its result. The order matters in places:
// the guide panel must exist before its tracking panel is fetched, the score panel before the
// cards panel placed inside it, and all four columns before their widths are recorded at the end.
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
    // Below the columns, shown only while it has something to say.
    pLigneEtat = new TLigneEtat(this);
    oFenetre->addWidget(pLigneEtat);
    auto *oColonnes = Ligne(pnlApplicatif, 0, 0);

    // ---------------------------------------------------------------- control column
    pnlCtrlIhm = CreePanneau(pnlApplicatif, "pnlCtrlIhm");
    // A fixed width sets the minimum and the maximum together, which is why the loop at the end
    // can read the design width back through minimumWidth().
    pnlCtrlIhm->setFixedWidth(kLargeurCtrlIhm);
    oColonnes->addWidget(pnlCtrlIhm);
    auto *oCtrl = Colonne(pnlCtrlIhm);

    btnDeplFenetreScore =
        CreeBouton(pnlCtrlIhm, "btnDeplFenetreScore", QStringLiteral("Dépl. fenêtre joueurs"));
    oCtrl->addWidget(btnDeplFenetreScore);

    pPanneauSon = new TPanneauSon(oSons, pLecteurVideo, Dialogues(), pnlCtrlIhm);
    oCtrl->addWidget(pPanneauSon);

    btnMasqueArbitrage = CreeBoutonDeuxLignes(
        pnlCtrlIhm, "btnMasqueArbitrage", QStringLiteral("Masquer / afficher la gestion du score"));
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

    // The stretch takes up the spare height, keeping the controls above at the top of the column
    // and the buttons below at its foot.
    oCtrl->addStretch(1);
    btnTesterBuzzers =
        CreeBouton(pnlCtrlIhm, "btnTesterBuzzers", QStringLiteral("Tester les buzzers"));
    btnTesterBuzzers->setToolTip(
        QStringLiteral("Chaque buzzer pressé sonne et montre son délai, sans rien compter"));
    oCtrl->addWidget(btnTesterBuzzers);
    btnVerifierSpectacle =
        CreeBouton(pnlCtrlIhm, "btnVerifierSpectacle", QStringLiteral("Vérifier le spectacle"));
    btnVerifierSpectacle->setToolTip(
        QStringLiteral("Ce que le programme ignorera ou refusera dans les fichiers du spectacle"));
    btnAtelier = CreeBouton(pnlCtrlIhm, "btnAtelier", QStringLiteral("Préparer le spectacle…"));
    btnAtelier->setToolTip(QStringLiteral("L'atelier du spectacle : cartes, étapes et médias "
                                          "(compte au prochain démarrage)"));
    btnApropos = CreeBouton(pnlCtrlIhm, "btnApropos", QStringLiteral("A propos..."));
    btnQuitter = CreeBouton(pnlCtrlIhm, "btnQuitter", QStringLiteral("Quitter le Jeu"));
    // The position in the column comes from these addWidget calls, not from the order of creation:
    // btnAtelier stands above btnVerifierSpectacle although it is created after it.
    oCtrl->addWidget(btnAtelier);
    oCtrl->addWidget(btnVerifierSpectacle);
    oCtrl->addWidget(btnApropos);
    oCtrl->addWidget(btnQuitter);

    // ---------------------------------------------------------------- host guide column
    pnlCtrlAnimation = new TPanneauAnimation(oServices, oPartie, pnlApplicatif);
    pnlCtrlAnimation->setFixedWidth(kLargeurCtrlAnimation);
    oColonnes->addWidget(pnlCtrlAnimation);
    // Not a new panel: the guide panel supplies it, and this member is a shortcut to it for the
    // other methods.
    pnlSuiviCartes = pnlCtrlAnimation->PanneauSuivi();

    // ---------------------------------------------------------------- score column
    pnlGestScore = new TPanneauScore(oPartie, oSons, Dialogues(), pnlApplicatif);
    oColonnes->addWidget(pnlGestScore);

    // The cards panel is a child of the score panel and sits at its bottom, so it has no column or
    // recorded width of its own.
    pnlCartes = new TPanneauCartes(oServices, oPartie, rCartes, pnlGestScore);
    pnlGestScore->AjouteEnBas(pnlCartes);

    // ---------------------------------------------------------------- assessment column
    pnlChart = new TPanneauBilan(pnlApplicatif);
    oColonnes->addWidget(pnlChart);

    // The design widths, then the width before AjusteLargeurApplicatif runs.
    const QWidget *const lstColonnes[] = {pnlCtrlIhm, pnlCtrlAnimation, pnlGestScore, pnlChart};
    // The index follows the left-to-right order of lstColonnes, and the bound must match that
    // array. The first two entries become 200 and 344; the last two depend on the minimum width
    // each panel has set for itself by now.
    for (int i = 0; i < 4; ++i)
        iLargeursDessin[i] = lstColonnes[i]->minimumWidth();
    // The assessment column is not counted in this starting width. With a score column of 300, for
    // example, it would be 200 + 344 + 300 = 844.
    pnlApplicatif->setFixedWidth(kLargeurCtrlIhm + kLargeurCtrlAnimation +
                                 pnlGestScore->minimumWidth());
}
