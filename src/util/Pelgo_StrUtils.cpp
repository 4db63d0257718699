/*
 * Replaces and pads text, formats signed numbers and OLE dates, and makes sure a folder exists,
 * through plain functions that keep no state between calls. Date formatting first turns the day
 * count into a calendar moment, then walks the pattern one run of letters at a time; the compact
 * year-month-day form goes through that same walk. Signed numbers reuse the text padding on their
 * magnitude alone. The folder routine reports failure through an empty result, so its callers must
 * test for that.
 */
#include "util/Pelgo_StrUtils.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <cmath>

QString RemplaceTout(const QString &aTexte, const QString &aAncien, const QString &aNouveau)
{
    // An empty pattern would match at every position without advancing iDebut, and the loop would
    // not end.
    if (aAncien.isEmpty())
        return aTexte;
    QString sResultat;
    qsizetype iDebut = 0;
    for (;;) {
        const qsizetype iPos = aTexte.indexOf(aAncien, iDebut, Qt::CaseSensitive);
        if (iPos < 0)
            break;
        sResultat += QStringView(aTexte).mid(iDebut, iPos - iDebut);
        sResultat += aNouveau;
        // The search resumes in the source text, past the match, so inserted text is not searched
        // again: "a" replaced by "aa" in "aba" gives "aabaa".
        iDebut = iPos + aAncien.size();
    }
    sResultat += QStringView(aTexte).mid(iDebut);
    return sResultat;
}

namespace {

// Last representable OLE day: 31 December 9999.
constexpr double kDernierJourOle = 2958466.0;

// The whole part counts days and the fraction is the time of day: 2.75 gives 1 January 1900 at
// 18:00. Non-finite and out-of-range values give the current moment.
QDateTime DepuisDateOle(double aDate)
{
    if (!std::isfinite(aDate) || aDate <= 0.0 || aDate >= kDernierJourOle)
        return QDateTime::currentDateTime();
    double dJours = std::floor(aDate);
    qint64 iMs = qint64(std::llround((aDate - dJours) * 86400000.0));
    // Rounding can bring the fraction up to a full day, which QTime cannot hold; it becomes
    // midnight of the next day.
    if (iMs >= 86400000) {
        dJours += 1.0;
        iMs = 0;
    }
    const QDate oDate = QDate(1899, 12, 30).addDays(qint64(dJours));
    return QDateTime(oDate, QTime::fromMSecsSinceStartOfDay(int(iMs)));
}

QString Chiffres(int aValeur, int aLargeur)
{
    return QString::number(aValeur).rightJustified(aLargeur, QLatin1Char('0'));
}

} // namespace

// Date patterns: y (yy: two-digit year, yyy+: full year), m/mm (month, or
// minutes right after an hour), d/dd, h/hh, n/nn (minutes), s/ss, z/zzz,
// text in single or double quotes copied as is; any other character is copied.
QString FormateDate(const QString &aFormat, double aDate)
{
    const QDateTime oMoment = DepuisDateOle(aDate);
    const QDate oDate = oMoment.date();
    const QTime oHeure = oMoment.time();
    QString sResultat;
    bool bApresHeure = false;
    const qsizetype n = aFormat.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = aFormat.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype iFin = aFormat.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the pattern, and i then passes n, which ends
            // the loop.
            const qsizetype iStop = iFin < 0 ? n : iFin;
            sResultat += QStringView(aFormat).mid(i + 1, iStop - i - 1);
            i = iStop + 1;
            continue;
        }
        const QChar cMin = c.toLower();
        qsizetype iLong = 1;
        while (i + iLong < n && aFormat.at(i + iLong).toLower() == cMin)
            ++iLong;
        const int iLarge = iLong >= 2 ? 2 : 1;
        if (cMin == QLatin1Char('y')) {
            sResultat += iLong <= 2 ? Chiffres(oDate.year() % 100, 2) : Chiffres(oDate.year(), 4);
            bApresHeure = false;
        } else if (cMin == QLatin1Char('m')) {
            // Separators leave bApresHeure set, so "hh:mm" gives minutes while the mm of "dd/mm"
            // gives the month.
            sResultat += bApresHeure ? Chiffres(oHeure.minute(), iLarge)
                                     : Chiffres(oDate.month(), iLarge);
            bApresHeure = false;
        } else if (cMin == QLatin1Char('d')) {
            sResultat += Chiffres(oDate.day(), iLarge);
            bApresHeure = false;
        } else if (cMin == QLatin1Char('h')) {
            sResultat += Chiffres(oHeure.hour(), iLarge);
            bApresHeure = true;
        } else if (cMin == QLatin1Char('n')) {
            sResultat += Chiffres(oHeure.minute(), iLarge);
            bApresHeure = false;
        } else if (cMin == QLatin1Char('s')) {
            sResultat += Chiffres(oHeure.second(), iLarge);
            bApresHeure = false;
        } else if (cMin == QLatin1Char('z')) {
            sResultat += Chiffres(oHeure.msec(), iLong >= 3 ? 3 : 1);
            bApresHeure = false;
        } else {
            sResultat += QStringView(aFormat).mid(i, iLong);
        }
        i += iLong;
    }
    return sResultat;
}

QString DonneDateAAAAMMJJ(double aDate)
{
    return FormateDate(QStringLiteral("yyyymmdd"), aDate);
}

// Padding goes on the right only for spaces with aADroite; otherwise it goes on the left, so "7"
// at width 3 with '0' gives "007" either way. Longer text is not cut.
QString CompleteTexte(const QString &aTexte, int aLongueur, QChar aCaractere, bool aADroite)
{
    const qint64 n = qint64(aLongueur) - aTexte.size();
    if (n <= 0)
        return aTexte;
    const QString sRemplissage(qsizetype(n), aCaractere);
    if (aCaractere == QLatin1Char(' ') && aADroite)
        return aTexte + sRemplissage;
    return sRemplissage + aTexte;
}

QString FormateNombreSigne(int aValeur, int aLongueur, QChar aCaractere, bool aADroite)
{
    // The magnitude is taken in 64 bits so that the most negative value is
    // written as 2147483648.
    const qint64 iMagnitude = aValeur < 0 ? -qint64(aValeur) : qint64(aValeur);
    const QString sSigne = aValeur < 0 ? QStringLiteral("-") : QStringLiteral("+");
    // The sign is not counted in aLongueur: -5 at width 3 with '0' gives "-005".
    return sSigne + CompleteTexte(QString::number(iMagnitude), aLongueur, aCaractere, aADroite);
}

QString AssureDossier(const QString &aDossier)
{
    if (aDossier.isEmpty())
        return QString();
    if (QFileInfo(aDossier).isDir())
        return aDossier;
    // Only the last level is created: a missing parent is a failure.
    if (!QDir().mkdir(aDossier))
        return QString();
    return aDossier;
}
