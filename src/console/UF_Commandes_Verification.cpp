// The console's "Vérifier le spectacle" button: the show check of the
// program's own folder, shown in a window that does not block the game; and
// "Préparer le spectacle…", the show workshop.
#include "atelier/UF_Atelier.h"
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

void TF_Commandes::btnAtelierClick(QObject *)
{
    // A window of its own, which edits the show's files only: the game under
    // way goes on with what it loaded.
    const bool bNouvelle = !frmAtelier;
    if (bNouvelle)
        frmAtelier = new TF_Atelier(oServices.sDossierProgramme, Dialogues(), this);
    frmAtelier->show();
    frmAtelier->raise();
    frmAtelier->activateWindow();
    if (bNouvelle)
        frmAtelier->Demarre();
}
