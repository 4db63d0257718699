#pragma once

#include <QString>
#include <QStringList>

class IDialogues;
class QEvent;
class QWidget;
class TAtelierSpectacle;

// Files dropped onto the workshop's media slots: a page's video, a buzzer's
// sound, a card's anecdote, the display font. Each file is checked first
// (whether a stock Windows plays it, whether the buzzers' mixer decodes it,
// whether the font loads), then copied, never moved, under the name the
// program looks for; a file already there is replaced only when the teacher
// says so, the old one going to the show's bin. Each drop is one undo step.
class TDepotsMedias
{
public:
    TDepotsMedias(TAtelierSpectacle &aModele, IDialogues *aDialogues, QWidget *aFenetre);

    // A video or sound for a phase's page (vid/; the title's, "Generique",
    // in son/ too, as its start-up music) or a buzzer (son/, the sections
    // "Buzzer1" and "Buzzer2"), under its own name, which the phase's
    // "Video" then names. False when nothing was done.
    bool DeposeSurEtape(const QString &aSection, const QString &aChemin);
    // A card's anecdote (ppt/, named after the card).
    bool DeposeSurCarte(const QString &aCleEpreuve, int aNumero, const QString &aChemin);
    // The display font, font/horseshoeslemonade.ttf.
    bool DeposePolice(const QString &aChemin);

    // The font file the program loads, relative to the show folder.
    static QString FichierPolice();

    // Drag and drop on a slot: true when the event is a drag that brings
    // files (accepted as a copy) or their drop, which then gives the file
    // dropped in aFichier. When it brings several, the teacher is told to
    // drop one and aFichier stays empty.
    bool GereGlisser(QEvent *aEvenement, QString &aFichier) const;
    // The local files a drag-enter, drag-move or drop event brings, in
    // order, the event then accepted as a copy; empty for other events.
    // aDepot tells whether it is the drop.
    static QStringList FichiersGlisses(QEvent *aEvenement, bool &aDepot);

private:
    // Whether the media file may be copied: refused formats are told with
    // their way out, those that need a Windows extension (and buzzer sounds
    // that would sound late) are asked about.
    bool FormatAccepte(const QString &aChemin, bool aBuzzer) const;

    TAtelierSpectacle &oModele;
    IDialogues *pDialogues;
    QWidget *pFenetre;
};
