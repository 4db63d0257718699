// The session memo: the list of the cards played and its file.
#include "console/UF_Commandes.h"
#include "platform/JournalCartes.h"
#include "util/FichierMemo.h"
#include "util/FichiersTexte.h"
#include "util/Pelgo_StrUtils.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

void TF_Commandes::ConnecteMemo()
{
    connect(btnSauveMemo, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnSauveMemoClick(btnSauveMemo); });
    });
    // The memo's text is kept in the game a moment after the host stops
    // typing: one journal line per pause, not per key. A card picked changes
    // the memo and the game alike, so it adds nothing here.
    pCorrectionMemo = new QTimer(this);
    pCorrectionMemo->setSingleShot(true);
    pCorrectionMemo->setInterval(300);
    connect(pCorrectionMemo, &QTimer::timeout, this, &TF_Commandes::RetientCorrectionMemo);
    connect(memoCartes, &QPlainTextEdit::textChanged, pCorrectionMemo,
            qOverload<>(&QTimer::start));
}

void TF_Commandes::RetientCorrectionMemo()
{
    if (pCorrectionMemo)
        pCorrectionMemo->stop();
    if (memoCartes)
        Partie().CorrigeMemo(memoCartes->toPlainText());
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
        RetientCorrectionMemo();
        EcritFichierAtomique(sFichierMemo,
                             DonneContenuMemo(DecoupeLignes(memoCartes->toPlainText())));
        // The new name on the disk too, before the picks count as saved.
        SynchroniseDossier(QFileInfo(sFichierMemo).absolutePath());
        // Saved: every card picked so far is in the memo file.
        Partie().MemoSauve();
    }
}

void TF_Commandes::btnSauveMemoClick(QObject *)
{
    SauveMemo(true);
}
