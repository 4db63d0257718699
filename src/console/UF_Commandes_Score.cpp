// The guide's Miams rules, as the score column reads them.
#include "console/PanneauAnimation.h"
#include "console/PanneauScore.h"
#include "console/UF_Commandes.h"
#include "util/Erreurs.h"

void TF_Commandes::ConnecteScore()
{
    // An answer decided scores the question's Miams, given to the other
    // team on a wrong answer when the guide says so.
    pnlGestScore->FixeReglesReponse([this] { return pnlCtrlAnimation->MiamsQuestion(); },
                                    [this] { return pnlCtrlAnimation->PointsAdversaire(); });
    // Every change of the guide's manual Miams relabels the manual buttons.
    connect(pnlCtrlAnimation, &TPanneauAnimation::MiamsManuelChange, this,
            [this](const QString &aMiams) {
                ExecuteProtege(Dialogues(), this,
                               [&] { pnlGestScore->AfficheMiamsManuel(aMiams); });
            });
}
