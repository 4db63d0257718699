#pragma once

#include "platform/ErreurFichier.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QFileDevice;

// The recovery journal of the card picks: a UTF-8 text file, one card key a
// line, to which each pick is appended and pushed to the disk at once, so
// that a crash, a power cut or a close without saving loses no pick. Saving
// the memo removes it; at the next start the lines still there are the picks
// that were never saved.
class TJournalCartes
{
public:
    explicit TJournalCartes(QString aChemin = QString());

    const QString &Chemin() const { return sChemin; }
    // The journal of a show: the show folder (ending with a separator),
    // "sessions/crokaltamba-journal.txt".
    static QString CheminDansDossier(const QString &aDossierProgramme);

    // Appends aLigne as one line, then flushes the file and asks the system
    // to write it to the disk. Creates the file and its folder when missing.
    // False, with the reason in aRaison, when it could not be written.
    bool Ajoute(const QString &aLigne, QString *aRaison = nullptr) const;
    // The lines of the journal, blank lines and stray NUL bytes (left by a
    // power cut) dropped; empty when there is no journal or it cannot be read.
    QStringList Lignes() const;
    // Removes the journal; true when none is left.
    bool Efface() const;
    // Renames the journal beside itself with the moment in its name
    // ("crokaltamba-journal-AAAAMMJJ-HHMMSS.txt", then "-2", "-3"… when
    // taken), the rename put on the disk; returns the new path, empty when
    // nothing was renamed (the reason then in aRaison when the file was there).
    QString ConserveCopieDatee(const QDateTime &aMoment, QString *aRaison = nullptr) const;

private:
    QString sChemin;
};

// Asks the system to write the file's buffered data to the disk (fsync or
// its equivalent); false when it could not. The file must be open.
bool SynchroniseSurDisque(QFileDevice &aFichier);

// Asks the system to put a folder's entries on the disk, so that a file just
// created or renamed in it is still there, under its new name, after a power
// cut. On Linux an fsync of the folder; Windows offers nothing for a folder
// (a rename made with MoveFileEx and MOVEFILE_WRITE_THROUGH, as
// RenommeSurDisque does, is on the disk when it returns): true there.
bool SynchroniseDossier(const QString &aDossier);

// Renames aSource to aCible, which must not exist, and puts the change on the
// disk; false when it could not be renamed, the system's error code
// (DerniereErreurFichier's kind) in aErreurSysteme.
bool RenommeSurDisque(const QString &aSource, const QString &aCible, int *aErreurSysteme = nullptr);
