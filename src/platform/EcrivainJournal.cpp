#include "platform/EcrivainJournal.h"

#include "platform/ErreurFichier.h"
#include "platform/JournalCartes.h"
#include "session/JournalPartie.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <chrono>

TEcrivainJournal::TEcrivainJournal(std::function<void(const QString &)> aSurEchec,
                                   int aDelaiReessaiMs, std::function<int(const QString &)> aPanne)
    : fSurEchec(std::move(aSurEchec))
    , fPanne(std::move(aPanne))
    , iDelaiReessaiMs(aDelaiReessaiMs)
    , oFil([this] { Boucle(); })
{ }

TEcrivainJournal::~TEcrivainJournal()
{
    {
        const std::lock_guard<std::mutex> oGarde(oVerrou);
        bArret = true;
    }
    oReveil.notify_all();
    oFil.join();
}

void TEcrivainJournal::Ouvre(const QString &aChemin, const QStringList &aEntete, bool aRemplace)
{
    {
        const std::lock_guard<std::mutex> oGarde(oVerrou);
        if (bOuvert)
            return;
        sChemin = aChemin;
        bRemplace = aRemplace;
        lstAttente.insert(lstAttente.begin(), aEntete);
        bOuvert = true;
    }
    oReveil.notify_all();
}

void TEcrivainJournal::Ajoute(const QStringList &aChamps)
{
    {
        const std::lock_guard<std::mutex> oGarde(oVerrou);
        lstAttente.push_back(aChamps);
    }
    oReveil.notify_all();
}

bool TEcrivainJournal::AttendEcriture(int aDelaiMs)
{
    std::unique_lock<std::mutex> oGarde(oVerrou);
    return bOuvert &&
        oEcrit.wait_for(oGarde, std::chrono::milliseconds(aDelaiMs),
                        [this] { return lstAttente.empty() && !bEnCours; }) &&
        !bEchec;
}

QString TEcrivainJournal::RaisonEchec() const
{
    const std::lock_guard<std::mutex> oGarde(oVerrou);
    return bEchec ? sRaisonEchec : QString();
}

QString TEcrivainJournal::CopieEcartee() const
{
    const std::lock_guard<std::mutex> oGarde(oVerrou);
    return bEchec ? sCopieEcartee : QString();
}

void TEcrivainJournal::Boucle()
{
    std::unique_lock<std::mutex> oGarde(oVerrou);
    const auto bAppele = [this] {
        return bArret || (bOuvert && !lstAttente.empty());
    };
    bool bDernierEssai = false;
    for (;;) {
        // A failing journal is tried again every few seconds, changes or not.
        if (bEchec && bOuvert && !bArret)
            oReveil.wait_for(oGarde, std::chrono::milliseconds(iDelaiReessaiMs), bAppele);
        else
            oReveil.wait(oGarde, bAppele);
        if (!bOuvert) {
            if (bArret)
                return;
            continue;
        }
        const bool bNouvelles = !lstAttente.empty();
        if (!bNouvelles && !bEchec) {
            if (bArret)
                return;
            continue;
        }
        if (bArret && !bNouvelles && bDernierEssai)
            return;
        for (QStringList &lstChamps : lstAttente)
            lstLignes.push_back(JournalPartie::Ligne(int(lstLignes.size()) + 1, lstChamps));
        lstAttente.clear();
        const bool bToutes = bEchec;
        bEnCours = true;
        oGarde.unlock();

        // A file held for a moment (an antivirus, the indexer, a sync
        // client) is tried again a few times before the write counts as
        // failed; each new try writes the whole game in a new file, as a
        // failed append may have left part of its lines.
        QString sRaison = Ecrit(bToutes);
        if (!sRaison.isEmpty())
            EssaieUnInstant([this, &sRaison] {
                sRaison = Ecrit(true);
                return sRaison.isEmpty();
            });
        const bool bPremierEchec = !sRaison.isEmpty() && !bToutes;
        const bool bRetabli = sRaison.isEmpty() && bToutes;
        if (bPremierEchec)
            EcarteJournalPerime();
        else if (sRaison.isEmpty() && bToutes && !sCopieEcartee.isEmpty())
            // The whole game is in the journal again: the older copy set
            // aside holds nothing more.
            QFile::remove(sCopieEcartee);

        oGarde.lock();
        if (sRaison.isEmpty()) {
            bEchec = false;
            sRaisonEchec.clear();
            sCopieEcartee.clear();
        } else {
            bEchec = true;
            sRaisonEchec = sRaison;
        }
        bEnCours = false;
        oEcrit.notify_all();
        if ((bPremierEchec || bRetabli) && fSurEchec) {
            oGarde.unlock();
            fSurEchec(sRaison);
            oGarde.lock();
        }
        if (bArret)
            bDernierEssai = true;
    }
}

void TEcrivainJournal::EcarteJournalPerime()
{
    // Only a file that this game wrote or that it was to replace (the game
    // taken up, of which this one is the continuation).
    if (!bFichierCree && !bRemplace)
        return;
    const QString sCopie = TJournalCartes(sChemin).ConserveCopieDatee(QDateTime::currentDateTime());
    const std::lock_guard<std::mutex> oGarde(oVerrou);
    sCopieEcartee = sCopie;
}

QString TEcrivainJournal::Ecrit(bool aToutes)
{
    const QString sDossier = QFileInfo(sChemin).absolutePath();
    if (fPanne) {
        if (const int iPanne = fPanne(sChemin))
            return RaisonEchecEcriture(iPanne, sDossier);
    }
    int iErreurDossier = 0;
    if (!CreeDossier(sDossier, &iErreurDossier))
        return RaisonEchecEcriture(iErreurDossier, sDossier);
    if (aToutes || (!bFichierCree && bRemplace)) {
        // An earlier journal that was not dealt with is never replaced.
        if (!bFichierCree && !bRemplace && QFileInfo::exists(sChemin))
            return RaisonEchecEcriture(ErreurFichierExistant(), sDossier);
        // A new file, synced then renamed over the old journal: at every
        // moment one of the two is there, whole.
        QByteArray oOctets;
        for (const QByteArray &oLigne : lstLignes)
            oOctets += oLigne;
        QSaveFile oNouveau(sChemin);
        EffaceErreurFichier();
        if (!oNouveau.open(QIODevice::WriteOnly))
            return RaisonEchecEcriture(DerniereErreurFichier(), sDossier);
        // Flushed here: QSaveFile's commit does not report a buffer that
        // could not be written (a full disk), and would rename a cut file.
        if (oNouveau.write(oOctets) != oOctets.size() || !oNouveau.flush()) {
            const int iErreur = DerniereErreurFichier();
            oNouveau.cancelWriting();
            return RaisonEchecEcriture(iErreur, sDossier);
        }
        EffaceErreurFichier();
        if (!oNouveau.commit())
            return RaisonEchecEcriture(DerniereErreurFichier(), sDossier);
        SynchroniseDossier(sDossier);
        bFichierCree = true;
        iEcrites = lstLignes.size();
        return {};
    }
    QByteArray oOctets;
    for (std::size_t i = iEcrites; i < lstLignes.size(); ++i)
        oOctets += lstLignes[i];
    QFile oFichier(sChemin);
    // The first write makes a new file: an old journal left there is never
    // overwritten.
    const QIODevice::OpenMode eMode = bFichierCree ? QIODevice::WriteOnly | QIODevice::Append
                                                   : QIODevice::WriteOnly | QIODevice::NewOnly;
    EffaceErreurFichier();
    if (!oFichier.open(eMode))
        return RaisonEchecEcriture(DerniereErreurFichier(), sDossier);
    if (!bFichierCree) {
        bFichierCree = true;
        SynchroniseDossier(sDossier);
    }
    // One write for all the lines: a line is never split between two writes.
    EffaceErreurFichier();
    if (oFichier.write(oOctets) != oOctets.size() || !oFichier.flush())
        return RaisonEchecEcriture(DerniereErreurFichier(), sDossier);
    // Written: the system holds the lines. Pushing them to the disk is done
    // on a best-effort basis (some file systems refuse the request).
    SynchroniseSurDisque(oFichier);
    iEcrites = lstLignes.size();
    return {};
}
