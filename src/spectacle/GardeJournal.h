#pragma once

#include "platform/Plateforme.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QDateTime;
class QWidget;
class TEcrivainJournal;
class TPartie;

// Keeps the game safe in its journal ("journal/crokaltamba-partie.txt" in the
// show's sessions folder, DossierSessions): every change of the game is
// queued for the disk as it happens; at the next start, a game that did not
// end normally is offered back whole, and after a normal end the picks never
// saved are offered back. A journal belongs to this show when it carries the
// show's identity (IdentiteSpectacle.h), whatever path reached the show. Its
// messages and questions are shown over the window that aFenetre gives (the
// console); a journal that cannot be written during play is said by
// EtatEcriture, for the console's status line, without a box.
class TGardeJournal : public QObject
{
    Q_OBJECT
public:
    TGardeJournal(const TServices &aServices, TPartie &aPartie,
                  std::function<QWidget *()> aFenetre, QObject *aParent = nullptr);
    ~TGardeJournal() override;

    QString CheminJournal() const;
    // Queues every change of the game for the journal, from now on.
    void DemarreJournal();
    // What the earlier run's journal gave back.
    enum class TReprise { Rien, Partie, Cartes };
    // Run once, after the start-up: deals with the journal an earlier run
    // left, then starts this game's journal.
    TReprise ProposeRepriseJournal();
    // Deals with the journal an earlier run left at aChemin; aRemplacer is
    // set as soon as it is taken up (before the windows show it), this
    // game's journal then replacing it once written.
    TReprise RepriseJournalPrecedent(const QString &aChemin, const QDateTime &aMaintenant,
                                     bool &aRemplacer);
    // Writes the journal's end (a normal end) and stops its writer.
    void TermineJournal();
    // Waits until the journal holds every change made so far; false when
    // it is not written.
    bool AttendJournal(int aDelaiMs = 5000);

    // The key of the journal's message on the console's status line.
    static QString CleEtat();

signals:
    // aTexte: why the game is not kept safe right now; empty once it is again.
    void EtatEcriture(const QString &aCle, const QString &aTexte);

private:
    IDialogues *Dialogues() const { return oServices.pDialogues; }
    QWidget *Fenetre() const { return fFenetre ? fFenetre() : nullptr; }
    // The show's identity, read or written once.
    QString Identite();
    // A journal of this show left in the user's folder while the show's
    // could not be written: moved to aChemin when nothing is there.
    void RamereJournalRepli(const QString &aChemin);

    TServices oServices;
    TPartie &oPartie;
    std::function<QWidget *()> fFenetre;
    std::unique_ptr<TEcrivainJournal> pJournal;
    QString sIdentite;
    bool bIdentiteLue = false;
};
