#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Splits text into lines: CR LF, LF and CR all end a line; a final line end
// does not make an extra empty line.
QStringList DecoupeLignes(const QString &aTexte);
// The lines of a text file, and the numbers (from 1) of those that were not
// valid UTF-8 and were read as Windows-1252.
struct TLignesTexte
{
    QStringList lstLignes;
    QList<int> lstLignesWindows1252;
};

// Decodes file bytes: UTF-8 BOM skipped (UTF-16 with its BOM is read as
// such); each line that is not valid UTF-8 is read as Windows-1252 (the usual
// encoding of files saved on Windows), the others as UTF-8, so that one bad
// byte garbles one line only. Line ends are kept.
QString DecodeTexte(const QByteArray &aOctets);
// The same bytes split into lines as DecoupeLignes splits DecodeTexte's text,
// with the numbers of the lines read as Windows-1252.
TLignesTexte DecodeLignes(const QByteArray &aOctets);
// Windows-1252 bytes of a text; false when a character has no such byte.
bool EncodeWindows1252(const QString &aTexte, QByteArray &aOctets);
// Reads a text file's lines; throws EErreur with the file-opening message
// (path and reason, in French) when it cannot be read.
TLignesTexte ChargeTexteFichier(const QString &aChemin);
QStringList ChargeLignesFichier(const QString &aChemin);
