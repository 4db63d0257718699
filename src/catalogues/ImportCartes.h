#pragma once

#include "catalogues/Catalogue.h"
#include "catalogues/Tableur.h"

#include <QList>
#include <QString>
#include <QStringList>

// Cards brought in from a spreadsheet: the rows of a table read as cards of
// the catalogues (round, number, competence, menu title), each with what
// importing it would do. Nothing here changes a catalogue.

enum class EStatutImport {
    Nouvelle, // a card that the catalogue does not have
    Remplace, // the catalogue has this card: its competence or title changes
    Inchangee, // the catalogue already has this card as it is
    Erreur // the row cannot be imported as it is (sMessage says why)
};

struct TLigneImport
{
    int iLigne = 0; // row number in the table, from 1 (the header row included)
    EStatutImport eStatut = EStatutImport::Erreur;
    QString sEpreuve; // round key as the catalogue writes it: Toss, MenusB…; empty if unknown
    int iNumero = 0; // card number, 0 if unreadable
    QString sCompetence; // as the program spells it (empty when unknown)
    QString sTitre; // menu title (Menus cards only)
    // A competence written almost like one of the program's: the cell as
    // written, and the competence it surely means (the one-click fix).
    QString sCompetenceLue;
    QString sSuggestion;
    QString sMessage; // in French: the error, or what is replaced

    // The card's key in the catalogues: "Toss_3", "MenusB_1".
    QString Cle() const { return sEpreuve + QLatin1Char('_') + QString::number(iNumero); }
    bool operator==(const TLigneImport &o) const
    {
        return iLigne == o.iLigne && eStatut == o.eStatut && sEpreuve == o.sEpreuve &&
            iNumero == o.iNumero && sCompetence == o.sCompetence && sTitre == o.sTitre &&
            sCompetenceLue == o.sCompetenceLue && sSuggestion == o.sSuggestion &&
            sMessage == o.sMessage;
    }
};

struct TApercuImport
{
    QList<TLigneImport> lstLignes; // the table's card rows, blank rows left out
    QString sErreur; // in French: why no row could be read (no header…)
    int iLigneEntete = 0; // the header row, from 1 (0 when not found)
    int iColonneCompetence = -1; // from 0
};

// Reads the table: its header row (one of the first ten) names the columns
// Épreuve, N°, Compétence and, for menu cards, Titre (letter case, accents and
// common variants ignored: "No", "Numéro", "Num"…). Rounds are written as the
// catalogue does (Toss, SelouPoivre, MenusB…) or as the program shows them
// (Sel ou Poivre, Menus bleu, Menus rouge…). aCartes and aMenus are the card
// and menu catalogues as loaded; aCompetences the program's competences.
TApercuImport AnalyseImport(const TTableau &aTableau, const TListeNomValeur &aCartes,
                            const TListeNomValeur &aMenus, const QStringList &aCompetences);

// The table with the competence cell of the rows aIndices (positions in
// aApercu.lstLignes; all rows when empty) replaced by its suggested fix.
// Analysing the result again gives the rows' new status.
TTableau AppliqueSuggestions(const TTableau &aTableau, const TApercuImport &aApercu,
                             const QList<int> &aIndices = {});

// The template's header row: Épreuve, N°, Compétence, Titre.
QStringList EnteteModeleImport();
// The template to fill in: a CSV file with the header row alone.
QByteArray ModeleImportCsv();
// The catalogues' cards in the template's form (catalogue order; menu titles
// from aMenus; the round as the program shows it), as a CSV file.
QByteArray ExporteCartesCsv(const TListeNomValeur &aCartes, const TListeNomValeur &aMenus);
