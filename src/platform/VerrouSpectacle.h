#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QObject;

// One program per show folder: a lock file beside the game's journal,
// "sessions/journal/crokaltamba.lock", held for the whole run. Its five lines
// (Qt's lock file) name the copy that holds it: its process id, the
// program's name, the computer's host name, machine id and boot id. A lock
// left on this computer by a program that no longer runs (a crash, a power
// cut, a restart since) is taken over at once; one that names another
// computer cannot be judged from here (a show on a USB stick or a share):
// Tenant says who holds it, and Reprend takes it over once the host agreed.
// The folder is named by its canonical path, so that two paths to one folder
// (a link, a mount seen twice) give one lock.
//
// The copy that holds the lock also listens on a local socket named after
// the folder (a hash of its canonical path, never the path's own text): a
// second start asks it there to bring its windows forward.
class TVerrouSpectacle
{
public:
    enum TResultat {
        Pris, // this copy holds the lock
        DejaOuvert, // another copy holds it, or did and was not closed
        Impossible, // no lock can be made there (a read-only folder): run without
    };

    explicit TVerrouSpectacle(const QString &aDossierSpectacle);
    ~TVerrouSpectacle();
    TVerrouSpectacle(const TVerrouSpectacle &) = delete;
    TVerrouSpectacle &operator=(const TVerrouSpectacle &) = delete;

    TResultat Prend();
    // Who holds the lock, from its file.
    struct TTenant
    {
        qint64 iPid = 0;
        QString sProgramme;
        QString sOrdinateur; // host name
        QByteArray oMachine; // machine id (empty in older lock files)
        QByteArray oDemarrage; // boot id (empty in older lock files)
        QDateTime oDepuis; // when the lock was written (the file's time)
        bool bCetOrdinateur = false; // it names this computer
    };
    TTenant Tenant() const;
    // Takes over a lock that Prend found held (the host agreed): removes it
    // and takes it. False when it cannot be removed (on Windows, a copy that
    // really runs holds its file open) or another copy took it meanwhile.
    bool Reprend();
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
