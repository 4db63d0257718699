// The console draws a game taken up from its journal.
#include "console/PanneauEpreuves.h"
#include "console/PanneauScore.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"

void TF_Commandes::AffichePartieReprise()
{
    const TEtatPartie oEtat = Partie().Etat();
    // The round as chosen (button, notes, points, card list); choosing it
    // clears the responding team, given back below.
    pnlChoixEpreuve->ChoisitEpreuveNommee(oEtat.sEpreuve);
    // The responding team (the question not asked again), the score labels
    // as they were and "Dos à l'affichage".
    pnlGestScore->AfficheReprise(oEtat);
    // Every pick of the game, in order, with the host's corrections.
    pnlSuiviCartes->AfficheMemoPartie();
    RecompteBilan();
}
