#pragma once

#include <QByteArray>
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
//
// Every line stays in memory. A write that fails is tried again a few times
// within about 200 ms (a file held for a moment by another program). When it
// still fails (a full disk, a folder removed, a read-only disk), the journal on the disk is older
// than the game: it is set aside under a dated name, so that the next start does not offer it as
// the last game, and the writer tries again at the next change and every few seconds, writing the
// whole game at once in a new file that replaces the journal in one step. Once that works,
// appending goes on.
class TEcrivainJournal
{
public:
    // aSurEchec is called on the writer's thread, with the reason, when a
    // write fails after the journal was sound (once per failure, not per
    // line), and with an empty reason once the whole game is written again.
    // aPanne, for tests, stands for the system refusing a write: called
    // before each try with the journal's path, it returns the system's error
    // code to fail with (ErreurFichier.h), or 0 to let the write happen.
    explicit TEcrivainJournal(std::function<void(const QString &)> aSurEchec = {},
                              int aDelaiReessaiMs = 3000,
                              std::function<int(const QString &)> aPanne = {});
    // Writes what is queued (one last try when the journal is failing), then
    // stops the thread.
    ~TEcrivainJournal();
    TEcrivainJournal(const TEcrivainJournal &) = delete;
    TEcrivainJournal &operator=(const TEcrivainJournal &) = delete;

    // Starts the journal at aChemin, which must not exist yet, with the
    // header's fields as line 1; the lines queued so far follow. With
    // aRemplace, a journal already at aChemin is replaced in one step by the
    // first lines once they are on the disk (it is never missing meanwhile).
    void Ouvre(const QString &aChemin, const QStringList &aEntete, bool aRemplace = false);
    void Ajoute(const QStringList &aChamps);
    // Waits until every queued line is written; false when aDelaiMs passed
    // first, the journal is not open, or the last write failed.
    bool AttendEcriture(int aDelaiMs);
    const QString &Chemin() const { return sChemin; }
    // While the journal is failing: the reason (empty when sound), and the
    // dated name under which the older journal was set aside (empty when
    // none was).
    QString RaisonEchec() const;
    QString CopieEcartee() const;

private:
    void Boucle();
    // Writes the lines not yet on the disk (all of them when aToutes); the
    // reason when they could not be written.
    QString Ecrit(bool aToutes);
    // A journal that fell behind the game: set aside under a dated name.
    void EcarteJournalPerime();

    std::function<void(const QString &)> fSurEchec;
    std::function<int(const QString &)> fPanne;
    const int iDelaiReessaiMs;
    mutable std::mutex oVerrou;
    std::condition_variable oReveil;
    std::condition_variable oEcrit;
    std::vector<QStringList> lstAttente;
    QString sChemin;
    bool bOuvert = false;
    bool bRemplace = false;
    bool bArret = false;
    bool bEnCours = false;
    bool bEchec = false;
    QString sRaisonEchec;
    QString sCopieEcartee;
    // Writer's thread only: every line, numbered, and how many are on the
    // disk in the journal at sChemin.
    std::vector<QByteArray> lstLignes;
    std::size_t iEcrites = 0;
    bool bFichierCree = false;
    std::thread oFil;
};
