#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What the console shows the host for a round: the script to read (lines
// joined by CR LF) and the refereeing rule.
struct TNotesAnimateur
{
    QString sNotes;
    QString sArbitrage;
    bool operator==(const TNotesAnimateur &aAutre) const
    {
        return sNotes == aAutre.sNotes && sArbitrage == aAutre.sArbitrage;
    }
};

// The six openings of the Menus round, in draw order; each ends with a space.
const QStringList &DonneOuverturesMenus();

// The notes and rule of the round named aNomEpreuve (exact round name; any
// other name gives the default texts). For the Menus round aHasard(n) draws
// the opening among n; it is not called for the other rounds.
TNotesAnimateur DonneNotesAnimateur(const QString &aNomEpreuve,
                                    const std::function<int(int)> &aHasard);
