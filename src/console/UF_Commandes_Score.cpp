// The guide's Miams entries, as the score column reads them.
#include "console/Controles.h"
#include "console/PanneauScore.h"
#include "console/UF_Commandes.h"
#include "util/Erreurs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void TF_Commandes::ConnecteScore()
{
    // Only the host's pick of an entry; choosing a round selects one from code.
    connect(cobxPointsQuestion, &QComboBox::activated, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { cobxPointsQuestionSelect(cobxPointsQuestion); });
    });
    PermetChoixAssiste(cobxPointsQuestion);
    // Every change of the text, typed or set from code, relabels the buttons.
    connect(edNbMiamsManuel, &QLineEdit::textChanged, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { edNbMiamsManuelChange(edNbMiamsManuel); });
    });
    // An answer decided scores the question's Miams, given to the other
    // team on a wrong answer when the guide says so.
    pnlGestScore->FixeReglesReponse([this] { return cobxPointsQuestion->currentText(); },
                                    [this] { return ckbxPtsDonnes->isChecked(); });
}

void TF_Commandes::edNbMiamsManuelChange(QObject *)
{
    pnlGestScore->AfficheMiamsManuel(edNbMiamsManuel->text());
}

void TF_Commandes::cobxPointsQuestionSelect(QObject *)
{
    edNbMiamsManuel->setText(QString::number(StrToInt(cobxPointsQuestion->currentText())));
}
