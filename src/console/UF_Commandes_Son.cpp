// The console's buzzer test window and its line about the audio output.
#include "console/FenetreTestBuzzers.h"
#include "console/UF_Commandes.h"

#include <QLabel>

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
    lblEtatSon->setVisible(aMuette);
}
