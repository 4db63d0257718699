#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The show check: everything in a show folder that the program would
// silently ignore or fail on, each with what the program will do about it.

// How much a finding matters to the show.
enum class EGravite {
    EmpecheDemarrage, // the program shows an error message as it starts
    ContenuIgnore, // the program starts, but ignores or lacks this content
    Conseil // the show plays as meant; something could be better
};

// « Empêche le démarrage », « Contenu ignoré », « Conseil ».
QString LibelleGravite(EGravite aGravite);

// Where a finding lies, for an editor that shows it beside its field: any of
// a settings section (its name as the file writes it, or as the program
// looks it up when it is missing) and key, a card, a media file.
struct TLieuConstat
{
    QString sSection;
    QString sCle; // "NbMiams", "Cadeau", "Video" or an unknown key, as written
    QString sCarte; // the card key as the console builds it ("Nuggets_5")
    int iLigneCarte = 0; // the card's line in the card catalogue (from 1), 0: none
    QString sMedia; // relative to the show folder: "vid/toss.mp4"

    bool EstVide() const
    {
        return sSection.isEmpty() && sCarte.isEmpty() && iLigneCarte == 0 && sMedia.isEmpty();
    }
    // In French, for a list: "[Toss] NbMiams", "carte Nuggets_5", "vid/toss.mp4"…
    QString Texte() const;
    bool operator==(const TLieuConstat &o) const
    {
        return sSection == o.sSection && sCle == o.sCle && sCarte == o.sCarte &&
            iLigneCarte == o.iLigneCarte && sMedia == o.sMedia;
    }
};

// One finding: the file it is about (relative to the show folder when it lies
// there), the line it applies to (0 when it applies to no line) and, in
// French, what is wrong and what the program will do; then how much it
// matters and where it lies, which the report does not print.
struct TConstat
{
    QString sFichier;
    int iLigne = 0;
    QString sTexte;
    EGravite eGravite = EGravite::ContenuIgnore;
    TLieuConstat oLieu = {};

    // "file, ligne N : text", or "file : text" without a line.
    QString Ligne() const;
    // Compares what the report prints.
    bool operator==(const TConstat &o) const
    {
        return sFichier == o.sFichier && iLigne == o.iLigne && sTexte == o.sTexte;
    }
};

// The checks that need the graphics library, supplied by the caller. Without
// them the score pictures, the display font and the media (videos, sounds,
// anecdotes) are checked for presence only; with them the media's formats are
// checked too (whether a stock Windows plays them, FormatMedia.h).
class IControleMedias
{
public:
    virtual ~IControleMedias() = default;
    // Empty when the picture decodes as the display decodes it, else why not.
    virtual QString ImageIllisible(const QString &aChemin) const = 0;
    // Empty when the font file brings a usable font family, else why not.
    virtual QString PoliceIllisible(const QString &aChemin) const = 0;
    // Empty when the buzzers' own mixer decodes the sound (it then starts the
    // instant a key is pressed), else why not.
    virtual QString SonBuzzerDiffere(const QString &aChemin) const
    {
        Q_UNUSED(aChemin)
        return {};
    }
};

// Checks the show folder aDossier (ending with a separator) with its settings
// file aCheminIni. Findings come grouped by file: settings, card catalogue,
// menus catalogue, score pictures, anecdotes, display font.
QList<TConstat> VerifieShow(const QString &aDossier, const QString &aCheminIni,
                            const IControleMedias *aMedias = nullptr);
// The same with some text files' unsaved content (full path -> bytes) read
// in place of the files: the show workshop checks its edits before saving.
QList<TConstat> VerifieShow(const QString &aDossier, const QString &aCheminIni,
                            const QMap<QString, QByteArray> &aTextes,
                            const IControleMedias *aMedias = nullptr);

// The whole report as shown to the teacher: a header naming the folder and
// the settings file, the findings one per line with a blank line between
// files, and a closing count (or the message that everything is in order).
QString RapportVerification(const QList<TConstat> &aConstats, const QString &aDossier,
                            const QString &aCheminIni);

// The eight competences of the assessment chart, in chart order: the names
// that the card catalogue may give (letter case ignored).
const QStringList &NomsCompetencesBilan();
