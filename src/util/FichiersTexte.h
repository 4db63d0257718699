#pragma once

#include <QString>
#include <QStringList>

// Splits text into lines: CR LF, LF and CR all end a line; a final line end
// does not make an extra empty line.
QStringList DecoupeLignes(const QString &aTexte);
// Decodes file bytes: UTF-8 BOM skipped; bytes that are not valid UTF-8 are
// read as Windows-1252 (the usual encoding of files saved on Windows).
QString DecodeTexte(const QByteArray &aOctets);
// Reads a text file's lines; throws EErreur with the file-opening message
// (path and reason, in French) when it cannot be read.
QStringList ChargeLignesFichier(const QString &aChemin);
