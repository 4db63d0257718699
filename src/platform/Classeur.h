#pragma once

#include "catalogues/Tableur.h"

#include <QByteArray>
#include <QString>

// The first sheet of a spreadsheet file, .xlsx (Excel, LibreOffice, Google
// Sheets) or .ods (LibreOffice, OpenOffice), told apart by content, as a
// table of text cells: numbers as the sheet shows them when they are whole
// ("12", not "12.0"), a cell's paragraphs joined by line ends. Both formats
// are zip archives of XML files: the archive is read by a small bounded
// reader of its own (stored and deflated entries), the XML by
// QXmlStreamReader. Unpacked sizes, rows and cells are capped, so that a
// crafted file (zip bomb, a million repeated cells) gives a clear message
// rather than eating the memory.
TTableau LitClasseur(const QString &aChemin);

// The same on the file's bytes.
TTableau LitClasseurOctets(const QByteArray &aDonnees);

// Unpacks one entry of a zip archive: false when absent, or damaged or larger
// than aTailleMax once unpacked (aErreur then says why, in French).
// Exposed for the tests.
bool LitEntreeZip(const QByteArray &aArchive, const QString &aNom, qint64 aTailleMax,
                  QByteArray &aContenu, QString *aErreur = nullptr);
