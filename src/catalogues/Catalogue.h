#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A catalogue file read as name/value lines with ';' as the separator: the
// name is the text before the first ';' (empty when there is none), the value
// everything after it, as written.
class TListeNomValeur
{
public:
    TListeNomValeur() = default;
    explicit TListeNomValeur(QStringList aLignes) : lstLignes(std::move(aLignes)) { ConstruitIndex(); }

    // Replaces the content with the file's lines; throws EErreur (file-opening
    // message) and leaves the list empty when the file cannot be read.
    void ChargeFichier(const QString &aChemin);
    void Clear()
    {
        lstLignes.clear();
        vIndex.clear();
        iMasque = 0;
    }

    int Count() const { return int(lstLignes.size()); }
    const QStringList &Lignes() const { return lstLignes; }
    QString Name(int aIndex) const;
    QString ValueFromIndex(int aIndex) const;
    // First entry whose name equals aNom ignoring case; -1 when none (lines
    // without ';' have no name and are never found).
    int IndexOfName(const QString &aNom) const;
    // The value of IndexOfName(aNom), or empty text.
    QString Value(const QString &aNom) const;

private:
    // Index of the first line of each name, so that lookups stay
    // constant-time on large catalogues: an open-addressing table of line
    // numbers (-1: free slot) hashed on the names ignoring case. It holds no
    // copy of the names, so that a catalogue of many lines loads quickly.
    void ConstruitIndex();

    QStringList lstLignes;
    std::vector<int> vIndex;
    size_t iMasque = 0; // table size - 1 (a power of two)
};

// The six round names, as captioned on the round buttons.
const QStringList &NomsEpreuves();
bool EstNomEpreuve(const QString &aNom);
// The round key that the card lists look for: the round name without spaces,
// plus "B" or "R" for "Menus" (blue selected or not).
QString DonneCleEpreuve(const QString &aNomEpreuve, bool aCordonBleu);
// The item texts of a round's cards, in file order (duplicates kept): the
// number part of each matching line, padded on the left with spaces to two
// characters.
QStringList ItemsCartesEpreuve(const TListeNomValeur &aCartes, const QString &aCleEpreuve);
// Card key for a round name and a list item; empty for a name that is not a
// round's.
QString DonneCleCarte(const QString &aNomEpreuve, bool aCordonBleu, const QString &aTexteItem);
// True for a key that DonneCleCarte can build: a round key, an underscore,
// then the rest of a list item (possibly empty) on one line; whether the catalogue holds it
// or not (a line written "Nuggets_05" gives "Nuggets_5").
bool EstCleCarteConstruite(const QString &aCle);
// Compares two list items as the sorted card lists do: numbers by value, then
// the other items (ordinal, ignoring case).
bool ItemAvant(const QString &a, const QString &b);
