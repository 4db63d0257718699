#pragma once

#include <QChar>
#include <QString>

// Small text, date and folder routines shared by the console and the display.
// Dates are OLE Automation day counts (days since 30 December 1899); 0 or less
// means now.
QString RemplaceTout(const QString &aTexte, const QString &aAncien, const QString &aNouveau);
QString FormateDate(const QString &aFormat, double aDate);
QString DonneDateAAAAMMJJ(double aDate);
QString CompleteTexte(const QString &aTexte, int aLongueur, QChar aCaractere, bool aADroite);
QString FormateNombreSigne(int aValeur, int aLongueur, QChar aCaractere, bool aADroite);
QString AssureDossier(const QString &aDossier);
