#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One section of a settings file: its name as written and its "key=value"
// lines in file order (key and value trimmed).
struct TSectionIni
{
    QString sNom;
    QStringList lstLignes;
    bool operator==(const TSectionIni &o) const { return sNom == o.sNom && lstLignes == o.lstLignes; }
};

// Parses settings text: "[name]" headers, key=value lines, ';' and '#'
// comment lines, spaces trimmed around names, keys and values, a value in
// matching double quotes unquoted. Lines before the first section and lines
// without '=' are ignored.
QList<TSectionIni> AnalyseIni(const QString &aTexte);
// Reads and parses a settings file (UTF-8, BOM skipped; falls back to
// Windows-1252 text when the bytes are not valid UTF-8). Missing or unreadable
// file: no sections.
QList<TSectionIni> LitFichierIni(const QString &aChemin);
// The value of the first line whose key equals aCle ignoring case.
bool DonneValeurIni(const QStringList &aLignes, const QString &aCle, QString &aValeur);
