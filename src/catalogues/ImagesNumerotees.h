#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A team's 26 score pictures from the teacher's own files, found by the
// number in their names: the last group of digits of the name without its
// extension ("ketchup_07.png" is 7, "7.jpg" is 7, "Score 12.png" is 12).
struct TImagesNumerotees
{
    QMap<int, QString> mapFichiers; // 0..25 -> the file, when it is the only one
    QList<int> lstManquants; // numbers of 0..25 that no file gives
    QMap<int, QStringList> mapDoubles; // a number that several files give
    QStringList lstSansNumero; // no digit in the name
    QStringList lstHorsLimites; // a number above 25

    // All 26 numbers, each from one file, and nothing left over.
    bool EstComplet() const;
    // What is missing, given twice or left over, in French, one line each;
    // empty when complete.
    QString Rapport() const;
};

// The number a file name gives, or -1 when it has no digit.
int NumeroDansNom(const QString &aChemin);

// Sorts the files by the number in their names.
TImagesNumerotees ClasseImagesNumerotees(const QStringList &aFichiers);
