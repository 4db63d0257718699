// The recovery journal of the card picks: each pick is written to the disk at
// once, and the picks that were never saved are offered back at the next
// start. The host's typed corrections of the memo are not journalled.
#include "console/UF_Commandes.h"
#include "platform/JournalCartes.h"
#include "util/FichiersTexte.h"

#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>

QString TF_Commandes::CheminJournal() const
{
    return TJournalCartes::CheminDansDossier(oServices.sDossierProgramme);
}

void TF_Commandes::JournaliseCarte(const QString &aCle)
{
    QString sRaison;
    if (TJournalCartes(CheminJournal()).Ajoute(aCle, &sRaison) || bAlerteJournal)
        return;
    // The pick itself goes on; the host is told once, after it, that the
    // picks are no longer kept safe.
    bAlerteJournal = true;
    const QString sMessage = QStringLiteral("Les cartes jouées ne peuvent pas être mises en "
                                            "sécurité dans le fichier \"") +
        QDir::toNativeSeparators(CheminJournal()) + QStringLiteral("\". ") + sRaison +
        QStringLiteral("\nPensez à sauver le mémo avec « Sauver ».");
    QMetaObject::invokeMethod(
        this,
        [this, sMessage] {
            if (Dialogues())
                Dialogues()->AfficheErreur(this, sMessage);
        },
        Qt::QueuedConnection);
}

void TF_Commandes::ProposeRepriseJournal()
{
    const TJournalCartes oJournal(CheminJournal());
    const QStringList lstCartes = oJournal.Lignes();
    if (lstCartes.isEmpty()) {
        // An empty journal holds nothing to offer.
        oJournal.Efface();
        return;
    }
    if (!Dialogues())
        return;
    const QString sTexte = QStringLiteral("La dernière partie n'a pas été sauvegardée : ") +
        QString::number(lstCartes.size()) +
        QStringLiteral(" carte(s) jouée(s) ont été retrouvées. Les remettre dans le mémo ?");
    if (!Dialogues()->QuestionOuiNon(this, QStringLiteral("Crokal Tamba"), sTexte)) {
        // Declined: kept under a dated name beside the memos, so that nothing
        // is lost; the next picks start a new journal.
        oJournal.ConserveCopieDatee(QDateTime::currentDateTime());
        return;
    }
    // Put back after what the memo may already hold. The lines stay in the
    // journal: a second crash before a save still finds them.
    QStringList lstMemo = DecoupeLignes(memoCartes->toPlainText());
    lstMemo.append(lstCartes);
    memoCartes->setPlainText(lstMemo.join(QLatin1Char('\n')));
    Actualiser_Graphique(this);
    SuggererDesThemes(this);
}
