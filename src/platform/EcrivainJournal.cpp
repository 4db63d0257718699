#include "platform/EcrivainJournal.h"

#include "platform/JournalCartes.h"
#include "session/JournalPartie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <chrono>

TEcrivainJournal::TEcrivainJournal(std::function<void(const QString &)> aSurEchec)
    : fSurEchec(std::move(aSurEchec))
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
    return bOuvert && oEcrit.wait_for(oGarde, std::chrono::milliseconds(aDelaiMs), [this] {
        return lstAttente.empty() && !bEnCours;
    });
}

void TEcrivainJournal::Boucle()
{
    std::unique_lock<std::mutex> oGarde(oVerrou);
    for (;;) {
        oReveil.wait(oGarde, [this] { return bArret || (bOuvert && !lstAttente.empty()); });
        if (!bOuvert || lstAttente.empty()) {
            if (bArret)
                return;
            continue;
        }
        std::vector<QStringList> lstLignes;
        lstLignes.swap(lstAttente);
        bEnCours = true;
        oGarde.unlock();
        const QString sRaison = bEchec ? QString() : Ecrit(lstLignes);
        if (!sRaison.isEmpty()) {
            bEchec = true;
            if (fSurEchec)
                fSurEchec(sRaison);
        }
        oGarde.lock();
        bEnCours = false;
        oEcrit.notify_all();
    }
}

QString TEcrivainJournal::Ecrit(const std::vector<QStringList> &aLignes)
{
    QByteArray oOctets;
    for (const QStringList &lstChamps : aLignes)
        oOctets += JournalPartie::Ligne(++iNumero, lstChamps);
    const QFileInfo oInfo(sChemin);
    if (!QDir().mkpath(oInfo.absolutePath()))
        return QStringLiteral("Le dossier \"") + QDir::toNativeSeparators(oInfo.absolutePath()) +
            QStringLiteral("\" ne peut pas être créé.");
    if (!bFichierCree && bRemplace) {
        // A new file, synced then renamed over the old journal: at every
        // moment one of the two is there, whole.
        QSaveFile oNouveau(sChemin);
        if (!oNouveau.open(QIODevice::WriteOnly))
            return oNouveau.errorString();
        if (oNouveau.write(oOctets) != oOctets.size()) {
            const QString sRaison = oNouveau.errorString();
            oNouveau.cancelWriting();
            return sRaison;
        }
        if (!oNouveau.commit())
            return oNouveau.errorString();
        bFichierCree = true;
        return {};
    }
    QFile oFichier(sChemin);
    // The first write makes a new file: an old journal left there is never
    // overwritten.
    const QIODevice::OpenMode eMode = bFichierCree ? QIODevice::WriteOnly | QIODevice::Append
                                                   : QIODevice::WriteOnly | QIODevice::NewOnly;
    if (!oFichier.open(eMode))
        return oFichier.errorString();
    bFichierCree = true;
    // One write for all the lines: a line is never split between two writes.
    if (oFichier.write(oOctets) != oOctets.size() || !oFichier.flush())
        return oFichier.errorString();
    // Written: the system holds the lines. Pushing them to the disk is done
    // on a best-effort basis (some file systems refuse the request).
    SynchroniseSurDisque(oFichier);
    return {};
}
