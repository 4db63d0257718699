#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Tables of cells as spreadsheets give them: cells pasted from the
// clipboard, CSV files. Reading never fails silently: what could be read is
// kept, and sErreur says what went wrong.

struct TTableau
{
    QVector<QStringList> vLignes; // rows of cells, as written (not trimmed)
    QString sErreur; // in French; empty when the whole text was read

    bool operator==(const TTableau &o) const
    {
        return vLignes == o.vLignes && sErreur == o.sErreur;
    }
};

// Cells copied from Excel, LibreOffice Calc or Google Sheets (their
// text/plain clipboard): tab between cells, CR LF or LF between rows, cells
// holding a tab, a line end or a quote between double quotes (quotes
// doubled). Empty rows at the end are dropped.
TTableau LitCollage(const QString &aTexte);

// A CSV file: UTF-8 with or without BOM, else Windows-1252 (line by line);
// UTF-16 with its BOM. The separator is the one of ';', tab and ',' that the
// first row uses most (';' when none); quoting as RFC 4180.
TTableau LitCsv(const QByteArray &aDonnees);

// Writes a table as CSV for a spreadsheet: UTF-8 with a BOM (so that Excel
// reads the accents), ';' between cells, CR LF after each row, cells holding
// ';', a quote, a line end or outer spaces between double quotes.
QByteArray EcritCsv(const QVector<QStringList> &aLignes);
