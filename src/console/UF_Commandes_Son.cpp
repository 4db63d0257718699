// The console's buzzer test window and its line about the audio output.
#include "console/FenetreTestBuzzers.h"
#include "console/LigneEtat.h"
#include "console/UF_Commandes.h"

void TF_Commandes::btnTesterBuzzersClick(QObject *)
{
    if (!frmTestBuzzers)
        frmTestBuzzers = new TFenetreTestBuzzers(oSons, this);
    frmTestBuzzers->show();
    frmTestBuzzers->raise();
    frmTestBuzzers->activateWindow();
}

TFenetreTestBuzzers *TF_Commandes::TestBuzzersOuvert() const
{
    return frmTestBuzzers && frmTestBuzzers->isVisible() ? frmTestBuzzers : nullptr;
}

void TF_Commandes::AfficheSortieMuette(bool aMuette)
{
    // On the status line, under its own key: a box would stop the buzzers.
    const QString sCle = QStringLiteral("son");
    if (aMuette)
        pLigneEtat->AfficheMessage(sCle,
                                   QStringLiteral("Aucune sortie son : les buzzers sont muets"));
    else
        pLigneEtat->EffaceMessage(sCle);
}
