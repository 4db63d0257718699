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

// Keeps the game safe in its journal (sessions/journal/crokaltamba-partie.txt):
// every change of the game is queued for the disk as it happens; at the next
// start, a game that did not end normally is offered back whole, and after a
// normal end the picks never saved are offered back. Its messages and
// questions are shown over the window that aFenetre gives (the console).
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

private:
    IDialogues *Dialogues() const { return oServices.pDialogues; }
    QWidget *Fenetre() const { return fFenetre ? fFenetre() : nullptr; }

    TServices oServices;
    TPartie &oPartie;
    std::function<QWidget *()> fFenetre;
    std::unique_ptr<TEcrivainJournal> pJournal;
};
