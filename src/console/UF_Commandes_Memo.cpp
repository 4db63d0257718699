// The session memo: the list of the cards played and its file.
#include "console/UF_Commandes.h"
#include "util/FichierMemo.h"
#include "util/FichiersTexte.h"
#include "util/Pelgo_StrUtils.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TF_Commandes::ConnecteMemo()
{
    connect(btnSauveMemo, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnSauveMemoClick(btnSauveMemo); });
    });
}

QString TF_Commandes::DonneNomMemoParDefaut() const
{
    const double dMaintenant = Services().fMaintenant ? Services().fMaintenant() : 0.0;
    return Services().sDossierProgramme + QStringLiteral("sessions/crokaltamba-memo-")
            + DonneDateAAAAMMJJ(dMaintenant) + QStringLiteral(".txt");
}

void TF_Commandes::SauveMemo(bool aEcrire)
{
    // The file is chosen once per run; a cancelled dialog chooses none.
    if (sFichierMemo.isEmpty())
        sFichierMemo = Dialogues()->DemandeFichierSauvegarde(this, DonneNomMemoParDefaut());
    if (aEcrire && !sFichierMemo.isEmpty()) {
        EcritFichierAtomique(sFichierMemo,
                             DonneContenuMemo(DecoupeLignes(memoCartes->toPlainText())));
        // Saved: every card picked so far is in the memo file.
        Partie().MemoSauve();
    }
}

void TF_Commandes::btnSauveMemoClick(QObject *)
{
    SauveMemo(true);
}
