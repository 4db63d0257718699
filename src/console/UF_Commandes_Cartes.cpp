// The cards panel's requests: a card picked recounts the assessment; a menu's
// line and the menus page go to the display.
#include "console/UF_Commandes.h"

#include "console/PanneauCartes.h"

void TF_Commandes::ConnecteCartes()
{
    connect(pnlCartes, &TPanneauCartes::CarteChoisie, this,
            [this] { ExecuteProtege(Dialogues(), this, [this] { RecompteBilan(); }); });
    connect(pnlCartes, &TPanneauCartes::LigneMenuChoisie, this, &TF_Commandes::LigneMenuChoisie);
    connect(pnlCartes, &TPanneauCartes::DetailsMenusDemandes, this,
            &TF_Commandes::DetailsMenusDemandes);
}
