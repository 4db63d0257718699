/*
 * Builds a media path under a subfolder, refusing names that would leave it: "son/" with "a\b.wav"
 * gives "son/a/b.wav".
 */
#include "util/CheminsMedias.h"

#include <QDir>
#include <QStringList>

QString CheminRelatifSur(const QString &aSousDossier, const QString &aNomFichier)
{
    QString sNom = aNomFichier;
    sNom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (sNom.startsWith(QLatin1Char('/')))
        return {};
    QString sRelatif = aSousDossier + sNom;
    sRelatif.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(sRelatif) || sRelatif.startsWith(QLatin1Char('/')) ||
        sRelatif.contains(QLatin1Char(':')))
        return {};
    // Whole segments are compared, so "a..b.wav" passes while "x/../b.wav" is refused.
    const QStringList lstSegments = sRelatif.split(QLatin1Char('/'));
    if (lstSegments.contains(QStringLiteral("..")))
        return {};
    return sRelatif;
}
