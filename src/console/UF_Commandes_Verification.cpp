// The console's "Vérifier le spectacle" button: the show check of the
// program's own folder, shown in a window that does not block the game.
#include "console/UF_Commandes.h"
#include "console/UF_Verification.h"
#include "platform/VerificationMedias.h"

void TF_Commandes::btnVerifierSpectacleClick(QObject *)
{
    bool bProblemes = false;
    const QString sRapport =
        RapportSpectacle(oServices.sDossierProgramme, oServices.sCheminIni, &bProblemes);
    if (!frmVerification)
        frmVerification = new TfrmVerification(this);
    frmVerification->AfficheRapport(sRapport, bProblemes);
    frmVerification->show();
    frmVerification->raise();
    frmVerification->activateWindow();
}
