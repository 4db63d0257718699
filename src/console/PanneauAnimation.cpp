// The host's guide column: the round, its points, the host's notes and the
// card tracking panel.
#include "console/PanneauAnimation.h"

#include "catalogues/NotesAnimateur.h"
#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "console/PanneauSuivi.h"
#include "session/Competences.h"
#include "session/Partie.h"
#include "util/Erreurs.h"
#include "util/Pelgo_StrUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The services are copied, but the game is held by reference, so it must outlive this column. The
// signals are connected last, once the widgets have their starting contents, so that filling them
// does not call the handlers.
TPanneauAnimation::TPanneauAnimation(const TServices &aServices, TPartie &aPartie, QWidget *aParent)
    : QWidget(aParent)
    , oServices(aServices)
    , oPartie(aPartie)
{
    setObjectName(QStringLiteral("pnlCtrlAnimation"));
    auto *oAnim = Colonne(this);

    auto *oEntete = new QWidget(this);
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

    auto *oPoints = new QWidget(this);
    auto *oGrillePoints = new QGridLayout(oPoints);
    oGrillePoints->setContentsMargins(0, 0, 0, 0);
    oGrillePoints->setHorizontalSpacing(4);
    oGrillePoints->setVerticalSpacing(2);
    cobxPointsQuestion = new QComboBox(oPoints);
    cobxPointsQuestion->setObjectName(QStringLiteral("cobxPointsQuestion"));
    cobxPointsQuestion->setEditable(true);
    // The host may type a value of his own, and it is not added to the list. The entries therefore
    // stay the ten below, which PrendValorisation searches.
    cobxPointsQuestion->setInsertPolicy(QComboBox::NoInsert);
    cobxPointsQuestion->addItems({QStringLiteral("+1"), QStringLiteral("+2"), QStringLiteral("+3"),
                                  QStringLiteral("+4"), QStringLiteral("+5"), QStringLiteral("-1"),
                                  QStringLiteral("-2"), QStringLiteral("-3"), QStringLiteral("-4"),
                                  QStringLiteral("-5")});
    cobxPointsQuestion->setMaxVisibleItems(10);
    cobxPointsQuestion->setToolTip(QStringLiteral("Miams par réponse"));
    edNbMiamsManuel = new QLineEdit(QStringLiteral("1"), oPoints);
    edNbMiamsManuel->setObjectName(QStringLiteral("edNbMiamsManuel"));
    // The validator limits typing to digits or nothing. It does not restrain setText, so a
    // negative value picked in the box or taken from a round still goes in, as "-2" for instance.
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

    pnlNotesAnimation = CreePanneau(this, "pnlNotesAnimation");
    pnlNotesAnimation->setMinimumHeight(190);
    FixeFond(pnlNotesAnimation, QColor(255, 255, 225));
    auto *oNotes = Colonne(pnlNotesAnimation, 6, 8);
    // The notes hold stage directions such as "<jingle>": shown as written.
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
    // The stretch gives the spare height to the notes; the refereeing rule keeps to the height it
    // needs, at the bottom of the panel.
    oNotes->addWidget(lblNoteAnimation, 1);
    oNotes->addWidget(lblTexteArbitrage);
    oAnim->addWidget(pnlNotesAnimation, 1);

    pnlSuiviCartes = new TPanneauSuivi(oServices, oPartie, this);
    oAnim->addWidget(pnlSuiviCartes);

    // The round's name as the game has it.
    connect(&oPartie, &TPartie::EpreuveChange, lblEpreuve, &QLabel::setText);
    RelieBouton(this, oServices.pDialogues, btnJingle, &TPanneauAnimation::btnJingleClick);
    // Only the host's pick of an entry; choosing a round selects one from code.
    connect(cobxPointsQuestion, &QComboBox::activated, this, [this] {
        ExecuteProtege(oServices.pDialogues, this,
                       [this] { cobxPointsQuestionSelect(cobxPointsQuestion); });
    });
    PermetChoixAssiste(cobxPointsQuestion);
    // Every change of the text, typed or set from code, relabels the buttons.
    connect(edNbMiamsManuel, &QLineEdit::textChanged, this, [this] {
        ExecuteProtege(oServices.pDialogues, this,
                       [this] { edNbMiamsManuelChange(edNbMiamsManuel); });
    });
}

void TPanneauAnimation::EffacePoints()
{
    // Deselecting is not enough for an editable box, whose edit line can hold text that belongs to
    // no entry, so that text is cleared as well.
    cobxPointsQuestion->setCurrentIndex(-1);
    cobxPointsQuestion->clearEditText();
    {
        // The field's own signal is blocked and the handler is called once by hand. Otherwise a
        // field that was already empty would emit no textChanged, and the manual buttons would not
        // be told of the empty value at start-up.
        const QSignalBlocker oBloque(edNbMiamsManuel);
        edNbMiamsManuel->clear();
    }
    edNbMiamsManuelChange(edNbMiamsManuel);
}

void TPanneauAnimation::PrendValorisation(const TPhaseApprentissage &aPhase)
{
    // The entries carry their sign, so the value is looked up in its signed form: 2 has to be
    // written "+2" to be found. A value such as 7 has no entry and gives -1.
    const int iEntree = cobxPointsQuestion->findText(
        FormateNombreSigne(aPhase.Valorisation, 1, QLatin1Char('0'), true));
    // Selecting from code does not emit activated, so cobxPointsQuestionSelect does not run here
    // and the manual Miams are set separately below.
    cobxPointsQuestion->setCurrentIndex(iEntree);
    // No entry for this value: the box stays empty, so that no earlier
    // entry can be read as this round's Miams.
    if (iEntree < 0)
        cobxPointsQuestion->setEditText(QString());
    // This goes through textChanged, so MiamsManuelChange is emitted when the text really differs
    // from the one before.
    edNbMiamsManuel->setText(QString::number(aPhase.Valorisation));
    ckbxPtsDonnes->setChecked(aPhase.EchecPenalise);
}

void TPanneauAnimation::AfficheNotesAnimateur(const QString &aNomEpreuve)
{
    // The notes and the refereeing rule are taken from a single result, so the two labels always
    // speak of the same round.
    const TNotesAnimateur oNotes = DonneNotesAnimateur(aNomEpreuve, oServices.fHasard);
    lblNoteAnimation->setText(oNotes.sNotes);
    lblTexteArbitrage->setText(oNotes.sArbitrage);
}

QString TPanneauAnimation::MiamsQuestion() const
{
    // The raw text is returned, sign included. It is empty after EffacePoints, or when a round's
    // value has no entry, and the caller has to allow for that.
    return cobxPointsQuestion->currentText();
}

bool TPanneauAnimation::PointsAdversaire() const
{
    return ckbxPtsDonnes->isChecked();
}

// Finds the round's position in the table and turns it into a page number. The names are compared
// exactly, letter case included, and a round that is not in the table emits nothing.
void TPanneauAnimation::btnJingleClick(QObject *)
{
    // Each round's video page on the display, in the rounds' order.
    static const char *const sEpreuves[] = {"Toss",  "Nuggets",  "Sel ou Poivre",
                                            "Menus", "Addition", "Crokal de la Mort"};
    const QString sEpreuve = oPartie.Etat().sEpreuve;
    // The bound has to follow the number of names in the table.
    for (int i = 0; i < 6; ++i) {
        if (sEpreuve == QLatin1String(sEpreuves[i])) {
            // The pages of the six rounds are consecutive and start at 3: "Toss", at index 0, asks
            // for page 3 and "Crokal de la Mort", at index 5, for page 8. Reordering the table
            // would therefore change the pages.
            emit PageDemandee(3 + i);
            return;
        }
    }
}

void TPanneauAnimation::cobxPointsQuestionSelect(QObject *)
{
    // Going through a number drops the plus sign, so "+3" is written "3" while "-2" keeps its
    // minus. The new text then reaches the manual buttons through textChanged, without a direct
    // emit here.
    edNbMiamsManuel->setText(QString::number(StrToInt(cobxPointsQuestion->currentText())));
}

void TPanneauAnimation::edNbMiamsManuelChange(QObject *)
{
    // The text is passed on unconverted, so receivers may get an empty string or a negative
    // number.
    emit MiamsManuelChange(edNbMiamsManuel->text());
}
