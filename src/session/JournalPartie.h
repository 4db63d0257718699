#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TPartie;

// The journal of a game: one line per change of the game (TPartie::Evenement),
// appended as the game goes, so that a game that did not end normally can be
// rebuilt at the next start.
//
// Each line is UTF-8 and ends with LF: its number (1 for the first line),
// then its fields, then a check value, all separated by tabs. A field's
// backslash, tab, CR and LF are written \\, \t, \r and \n. The check value
// is the CRC-32 of the line's bytes before its last tab, as 8 lower-case hex
// digits. The first line is the header: "CROKALTAMBA-PARTIE", the format
// version, the program's version, the show folder, the moment the game began
// (ISO 8601) and, when the show has one, the show's identity (a sixth field
// that journals written without it lack). The last line of a game that ended
// normally is "fin".
namespace JournalPartie {

constexpr int kVersionFormat = 1;

// One line of the journal, with its LF.
QByteArray Ligne(int aNumero, const QStringList &aChamps);
// The header's fields.
QStringList Entete(const QString &aVersionProgramme, const QString &aDossierSpectacle,
                   const QString &aMoment, const QString &aIdentiteSpectacle = QString());
// The event written when a game ends normally.
QStringList Fin();

// A journal read back.
struct TLecture
{
    enum TStatut {
        Vide, // no line at all
        Valide, // a header and trusted lines
        AutreVersion, // not written by this version of the program
        AutreSpectacle, // written for another show
        Abime, // a line altered, missing or not understood
    };
    TStatut eStatut = Vide;
    QString sDossierSpectacle; // from the header
    QString sMoment; // from the header
    QString sIdentiteSpectacle; // from the header; empty when it has none
    QList<QStringList> lstEvenements; // after the header, "fin" left out
    bool bFinNormale = false; // the last line is "fin"
    int iLigneFautive = 0; // for Abime: the number of the first bad line
};

// Reads a journal's bytes. A last line cut short (no LF: the write was
// interrupted) and trailing NUL bytes (left by a power cut) are ignored;
// anything else that is wrong makes the whole journal untrusted.
// The journal belongs to this show when it carries the show's identity,
// whatever folder it was written in, or when it was written for the same
// folder (compared with aCasse: without regard to case where the system's
// paths are; an identity file lost since then is not held against it).
TLecture Lit(const QByteArray &aOctets, const QString &aDossierSpectacle,
             const QString &aIdentiteSpectacle = QString(),
             Qt::CaseSensitivity aCasse = Qt::CaseSensitive);

// Replays the events into aPartie, which should be new, checking each one:
// known team, score within 0 to 25 and equal to what the change gives,
// known round, a card that aCarteConnue accepts. Stops at the first event it
// cannot trust and returns its position (1 for the first event), else 0.
int Rejoue(const QList<QStringList> &aEvenements, TPartie &aPartie,
           const std::function<bool(const QString &)> &aCarteConnue);

} // namespace JournalPartie
