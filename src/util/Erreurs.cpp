/*
 * Provides the exception that carries a message for the host, and the conversion of decimal text
 * to integers. StrToInt leaves the parsing to TryStrToInt and adds only the throw, so both accept
 * the same text.
 */
#include "util/Erreurs.h"

#include <QDir>
#include <limits>

// sUtf8 is built from the member, not the moved-from argument; this relies on sMessage being
// declared first.
EErreur::EErreur(QString aMessage) : sMessage(std::move(aMessage)), sUtf8(sMessage.toUtf8()) { }

const char *EErreur::what() const noexcept
{
    // The pointer stays valid only as long as this exception object, which owns the bytes.
    return sUtf8.constData();
}

bool TryStrToInt(const QString &aTexte, int &aValeur)
{
    const qsizetype n = aTexte.size();
    qsizetype i = 0;
    while (i < n && (aTexte.at(i) == QLatin1Char(' ') || aTexte.at(i) == QLatin1Char('\t')))
        ++i;
    bool bNegatif = false;
    if (i < n && (aTexte.at(i) == QLatin1Char('+') || aTexte.at(i) == QLatin1Char('-'))) {
        bNegatif = aTexte.at(i) == QLatin1Char('-');
        ++i;
    }
    // Empty text, blanks alone or a lone sign end here.
    if (i >= n)
        return false;
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the
    // 32-bit range, so that long digit strings never overflow.
    const qint64 iLimite = bNegatif ? -qint64(std::numeric_limits<qint32>::min())
                                    : qint64(std::numeric_limits<qint32>::max());
    qint64 iMagnitude = 0;
    for (; i < n; ++i) {
        const QChar c = aTexte.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        iMagnitude = iMagnitude * 10 + (c.unicode() - u'0');
        // "-2147483648" just fits its limit, while "2147483648" exceeds 2147483647 and is refused.
        if (iMagnitude > iLimite)
            return false;
    }
    // Written only on success: after a false return the caller's value is unchanged.
    aValeur = int(bNegatif ? -iMagnitude : iMagnitude);
    return true;
}

int StrToInt(const QString &aTexte)
{
    int iValeur = 0;
    if (!TryStrToInt(aTexte, iValeur))
        throw EErreur(QStringLiteral("''") + aTexte
                      + QStringLiteral("'' n'est pas une valeur entière valide"));
    return iValeur;
}

QString MessageOuvertureFichier(const QString &aChemin, const QString &aRaison)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"") + QDir::toNativeSeparators(aChemin)
            + QStringLiteral("\". ") + aRaison;
}
