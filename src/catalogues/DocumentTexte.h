#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A text file held line by line so that it can be written back with only the
// changed lines changed: each untouched line keeps its own bytes (encoding,
// spacing) and its own line end (CR LF, LF or CR), the byte-order mark stays,
// and a file without a final line end keeps none. Lines are decoded as the
// program's readers decode them (FichiersTexte.h): UTF-8, else Windows-1252
// line by line; UTF-16 with its byte-order mark is written back as UTF-16.
class TDocumentTexte
{
public:
    TDocumentTexte() = default;
    static TDocumentTexte DepuisOctets(const QByteArray &aOctets);

    // The file's bytes: the loaded bytes when nothing changed.
    QByteArray Octets() const;

    int Count() const { return int(lstLignes.size()); }
    const QString &Ligne(int aIndex) const { return lstLignes.at(aIndex).sTexte; }
    bool EstWindows1252(int aIndex) const { return lstLignes.at(aIndex).bWindows1252; }
    // Numbers (from 0) of the lines read as Windows-1252.
    QList<int> LignesWindows1252() const;

    // A changed line keeps its line end; a Windows-1252 line stays in that
    // encoding when the new text can be written in it, else becomes UTF-8.
    void RemplaceLigne(int aIndex, const QString &aTexte);
    // Inserts a line before aIndex (Count() appends). It takes the file's
    // line end; a last line without one gets one first, and the new last
    // line has none, as the file had none.
    void InsereLigne(int aIndex, const QString &aTexte);
    void SupprimeLigne(int aIndex);
    // Rewrites every Windows-1252 line in UTF-8 (the text is unchanged).
    // Returns how many lines were rewritten.
    int ReparAccents();

    bool operator==(const TDocumentTexte &o) const { return Octets() == o.Octets(); }

private:
    enum class ECodage { Utf8, Utf16LE, Utf16BE };
    struct TLigne
    {
        QString sTexte;
        QByteArray oOctets; // the line's bytes without its end (UTF-8/1252 files)
        QByteArray oFin; // its end as bytes of the file: CR LF, LF, CR or nothing
        bool bWindows1252 = false;
    };
    // The line end that new lines take: that of the last line that has one,
    // else CR LF.
    QByteArray FinParDefaut() const;
    QByteArray Encode(const QString &aTexte) const;

    QList<TLigne> lstLignes;
    QByteArray oBom;
    ECodage eCodage = ECodage::Utf8;
};
