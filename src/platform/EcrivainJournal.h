#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Appends the lines of a game's journal (JournalPartie.h) on a thread of its
// own: the window thread only queues a line's fields; the writer numbers and
// writes the lines, flushes them and asks the system to put them on the
// disk, at once, so that a line reaches the disk within a few milliseconds.
// Lines queued before Ouvre wait for it.
class TEcrivainJournal
{
public:
    // aSurEchec is called once, on the writer's thread, with the reason,
    // when the journal cannot be written; the lines are then dropped.
    explicit TEcrivainJournal(std::function<void(const QString &)> aSurEchec = {});
    // Writes what is queued, then stops the thread.
    ~TEcrivainJournal();
    TEcrivainJournal(const TEcrivainJournal &) = delete;
    TEcrivainJournal &operator=(const TEcrivainJournal &) = delete;

    // Starts the journal at aChemin, which must not exist yet, with the
    // header's fields as line 1; the lines queued so far follow. With
    // aRemplace, a journal already at aChemin is replaced in one step by the
    // first lines once they are on the disk (it is never missing meanwhile).
    void Ouvre(const QString &aChemin, const QStringList &aEntete, bool aRemplace = false);
    void Ajoute(const QStringList &aChamps);
    // Waits until every queued line is written (or has failed); false when
    // aDelaiMs passed first or the journal is not open.
    bool AttendEcriture(int aDelaiMs);
    const QString &Chemin() const { return sChemin; }

private:
    void Boucle();
    // Writes the lines; the reason when they could not be written.
    QString Ecrit(const std::vector<QStringList> &aLignes);

    std::function<void(const QString &)> fSurEchec;
    std::mutex oVerrou;
    std::condition_variable oReveil;
    std::condition_variable oEcrit;
    std::vector<QStringList> lstAttente;
    QString sChemin;
    bool bOuvert = false;
    bool bRemplace = false;
    bool bArret = false;
    bool bEnCours = false;
    // Writer's thread only.
    bool bEchec = false;
    bool bFichierCree = false;
    int iNumero = 0;
    std::thread oFil;
};
