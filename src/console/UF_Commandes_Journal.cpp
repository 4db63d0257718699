// The console draws a game taken up from its journal.
#include "console/Controles.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

void TF_Commandes::AffichePartieReprise()
{
    const TEtatPartie oEtat = Partie().Etat();
    // The round as chosen (button, notes, points, card list); choosing it
    // clears the responding team, given back below.
    if (!oEtat.sEpreuve.isEmpty()) {
        for (QPushButton *pBouton :
             {btnToss, btnNuggets, btnSelPoivre, btnMenus, btnAddition, btnCrokalMort}) {
            if (pBouton->text() == oEtat.sEpreuve) {
                ChoixEpreuve(pBouton);
                break;
            }
        }
    }
    // The responding team, its answer waiting for "OK" or "KO": the question
    // is not asked again.
    const int iPosition = rdgpEquipe->Items().indexOf(oEtat.sEquipeRepondante);
    if (!oEtat.sEquipeRepondante.isEmpty() && iPosition >= 0) {
        {
            const QSignalBlocker oBloque(rdgpEquipe);
            rdgpEquipe->SetItemIndex(iPosition);
        }
        const QColor cCouleur =
            (oEtat.sEquipeRepondante == TPartie::NomEquipe(true) ? lblMayo : lblKetchup)
                ->palette()
                .color(QPalette::WindowText);
        rdgpEquipe->SetCouleur(cCouleur);
        rdgpOkKo->setEnabled(true);
        rdgpOkKo->SetCouleur(cCouleur);
        rdgpOkKo->setTitle(QStringLiteral("Réponse équipe ") + oEtat.sEquipeRepondante);
        Partie().SetEquipeRepondante(oEtat.sEquipeRepondante, TEtatReponse::Attente);
    }
    // The console's labels as they were, then the display.
    for (const bool bMayo : {false, true}) {
        const std::optional<int> &iLabel = bMayo ? oEtat.iConsoleMayo : oEtat.iConsoleKetchup;
        if (iLabel)
            (bMayo ? lblScoreMayo : lblScoreKetchup)->setText(QString::number(*iLabel));
    }
    // Every pick of the game, in order, with the host's corrections.
    pnlSuiviCartes->AfficheMemoPartie();
    RecompteBilan();
    // Blue menu picks take the first and second anecdote buttons in turn,
    // as when picked (the display draws its menus' lines the same way).
    for (const QString &sCle : oEtat.lstCartes) {
        if (sCle.startsWith(QStringLiteral("MenusB_")))
            iNbMenusBleus = iNbMenusBleus % 2 + 1;
    }
    // "Dos à l'affichage" ticked when the panels were swapped.
    cbDosAffichage->setChecked(oEtat.bAffichageInverse);
}
