#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QObject;

// One program per show folder: a lock file beside the game's journal,
// "sessions/journal/crokaltamba.lock", held for the whole run. A lock left by
// a program that no longer runs (a crash, a power cut) is taken over. The
// folder is named by its canonical path, so that two paths to one folder (a
// link, a mount seen twice) give one lock.
//
// The copy that holds the lock also listens on a local socket named after
// the folder (a hash of its canonical path, never the path's own text): a
// second start asks it there to bring its windows forward.
class TVerrouSpectacle
{
public:
    enum TResultat {
        Pris, // this copy holds the lock
        DejaOuvert, // another running copy holds it
        Impossible, // no lock can be made there (a read-only folder): run without
    };

    explicit TVerrouSpectacle(const QString &aDossierSpectacle);
    ~TVerrouSpectacle();
    TVerrouSpectacle(const TVerrouSpectacle &) = delete;
    TVerrouSpectacle &operator=(const TVerrouSpectacle &) = delete;

    TResultat Prend();
    // Asks the copy that holds the lock to bring its windows forward; false
    // when none answered within a second.
    bool DemandePremierPlan() const;
    // Answers those requests with aPremierPlan, on the thread of aParent.
    void Ecoute(QObject *aParent, std::function<void()> aPremierPlan);

    // The lock file of a show folder, and the name of its socket.
    static QString CheminVerrou(const QString &aDossierSpectacle);
    static QString NomCanal(const QString &aDossierSpectacle);

private:
    QString sDossier;
    std::unique_ptr<QLockFile> pVerrou;
    QLocalServer *pServeur = nullptr;
};
