// Round choice, the guide's and the rounds panel's requests, and the
// display's score page.
#include "console/FabriqueControles.h"
#include "console/PanneauAnimation.h"
#include "console/PanneauCartes.h"
#include "console/PanneauEpreuves.h"
#include "console/PanneauScore.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"

#include <QPushButton>

// Must run after ConstruitIhm, which creates the panels and the button connected here. Requests
// that do some work go through ExecuteProtege; the page requests of both panels are passed on
// signal to signal, so whoever listens to PageDemandee does not see which panel asked.
void TF_Commandes::ConnecteEpreuve()
{
    connect(pnlChoixEpreuve, &TPanneauEpreuves::EpreuveChoisie, this,
            [this](const QString &aNomEpreuve) {
                ExecuteProtege(Dialogues(), this, [&] { ChoisitEpreuve(aNomEpreuve); });
            });
    // The display's pages, and what follows the opening pages.
    connect(pnlChoixEpreuve, &TPanneauEpreuves::PageDemandee, this, &TF_Commandes::PageDemandee);
    connect(pnlCtrlAnimation, &TPanneauAnimation::PageDemandee, this, &TF_Commandes::PageDemandee);
    connect(pnlChoixEpreuve, &TPanneauEpreuves::IhmEpreuveAMasquer, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { MasqueAfficheIhmEpreuve(true); });
    });
    connect(pnlChoixEpreuve, &TPanneauEpreuves::MusiqueDemandee, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { pPanneauSon->Button19Click(); });
    });
    connect(pnlChoixEpreuve, &TPanneauEpreuves::MemoASauver, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { pnlSuiviCartes->SauveMemo(false); });
    });
    RelieBouton(this, Dialogues(), btnVoirScore, &TF_Commandes::btnVoirScoreClick);
}

// The game is told of the round before the panels are, then the cards panel is prepared before its
// cards are loaded.
void TF_Commandes::ChoisitEpreuve(const QString &aNomEpreuve)
{
    if (frmApropos && frmApropos->isVisible())
        frmApropos->close();
    Partie().ChoisitEpreuve(aNomEpreuve);
    pnlCartes->PrepareEpreuve();

    // Both the guide and its entry for this round may be absent. PrendValorisation is then not
    // called, and the rest of the choice still goes on.
    if (const TPhaseApprentissage *pPhase
        = oCrokalTamba ? oCrokalTamba->DonnePhase(aNomEpreuve) : nullptr)
        pnlCtrlAnimation->PrendValorisation(*pPhase);

    pnlCartes->ChargeCartesEpreuve(aNomEpreuve);
    // The comparison is exact and case-sensitive; the menus are shown only once this round's cards
    // have been loaded.
    if (aNomEpreuve == QStringLiteral("Menus"))
        pnlCartes->AfficheMenus(true);
    pnlCtrlAnimation->AfficheNotesAnimateur(aNomEpreuve);
    // AffichePartieReprise relies on this reset: it chooses the round first and gives the
    // responding team back afterwards.
    pnlGestScore->SetEquipeRepondante(QString());
}

void TF_Commandes::btnVoirScoreClick(QObject *)
{
    // The display's score page also takes the keyboard, so that the score
    // keys act there.
    emit PageDemandee(11);
}
