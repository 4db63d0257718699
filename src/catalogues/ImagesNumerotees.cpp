/*
 * Sorts a list of image paths into the numbers 0 to 25 read from their file names, and words the
 * problems found in French. ClasseImagesNumerotees asks NumeroDansNom for each path's number,
 * groups the paths by it, then settles each number as missing, doubled or found. EstComplet and
 * Rapport only read the lists it filled, so they mean something only on its result.
 */
#include "catalogues/ImagesNumerotees.h"

#include <QFileInfo>

namespace {

constexpr int kNumeroMax = 25;

QString Noms(const QStringList &aChemins)
{
    QStringList lstNoms;
    for (const QString &sChemin : aChemins)
        lstNoms.append(QFileInfo(sChemin).fileName());
    return lstNoms.join(QStringLiteral(", "));
}

} // namespace

int NumeroDansNom(const QString &aChemin)
{
    // Drops just the last extension, so a digit in it, as in "5.mp4", is not taken for the number,
    // while "a.7.png" still gives 7.
    const QString sNom = QFileInfo(aChemin).completeBaseName();
    qsizetype iFin = sNom.size();
    while (iFin > 0 &&
           !(sNom.at(iFin - 1) >= QLatin1Char('0') && sNom.at(iFin - 1) <= QLatin1Char('9')))
        --iFin;
    if (iFin == 0)
        return -1;
    qsizetype iDebut = iFin;
    while (iDebut > 0 && sNom.at(iDebut - 1) >= QLatin1Char('0') &&
           sNom.at(iDebut - 1) <= QLatin1Char('9'))
        --iDebut;
    // Leading zeros do not count; a long number is simply out of range.
    const QString sChiffres = sNom.mid(iDebut, iFin - iDebut);
    bool bOk = false;
    // At most six digits reach toInt, so it cannot overflow. Longer groups become 26, which the
    // caller files as out of range rather than as having no number.
    const int iNumero = sChiffres.size() > 6 ? kNumeroMax + 1 : sChiffres.toInt(&bOk);
    return sChiffres.size() > 6 || bOk ? iNumero : -1;
}

TImagesNumerotees ClasseImagesNumerotees(const QStringList &aFichiers)
{
    TImagesNumerotees oImages;
    QMap<int, QStringList> mapParNumero;
    for (const QString &sFichier : aFichiers) {
        const int iNumero = NumeroDansNom(sFichier);
        if (iNumero < 0)
            oImages.lstSansNumero.append(sFichier);
        else if (iNumero > kNumeroMax)
            oImages.lstHorsLimites.append(sFichier);
        else
            mapParNumero[iNumero].append(sFichier);
    }
    // Each number lands in exactly one of the three containers, which EstComplet relies on.
    for (int n = 0; n <= kNumeroMax; ++n) {
        const QStringList lstFichiers = mapParNumero.value(n);
        if (lstFichiers.isEmpty())
            oImages.lstManquants.append(n);
        else if (lstFichiers.size() > 1)
            oImages.mapDoubles.insert(n, lstFichiers);
        else
            oImages.mapFichiers.insert(n, lstFichiers.first());
    }
    return oImages;
}

bool TImagesNumerotees::EstComplet() const
{
    // 26 entries already rule out missing and doubled numbers, so just the two leftover lists
    // remain to be tested.
    return mapFichiers.size() == kNumeroMax + 1 && lstSansNumero.isEmpty() &&
        lstHorsLimites.isEmpty();
}

QString TImagesNumerotees::Rapport() const
{
    QStringList lstLignes;
    if (!lstManquants.isEmpty()) {
        QStringList lstNumeros;
        for (int n : lstManquants)
            lstNumeros.append(QString::number(n));
        lstLignes.append(QStringLiteral("Il manque l'image de : ") +
                         lstNumeros.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    for (auto it = mapDoubles.cbegin(); it != mapDoubles.cend(); ++it)
        lstLignes.append(QStringLiteral("Plusieurs images pour ") + QString::number(it.key()) +
                         QStringLiteral(" : ") + Noms(it.value()) + QLatin1Char('.'));
    if (!lstSansNumero.isEmpty())
        lstLignes.append(QStringLiteral("Sans numéro dans le nom : ") + Noms(lstSansNumero) +
                         QLatin1Char('.'));
    if (!lstHorsLimites.isEmpty())
        lstLignes.append(QStringLiteral("Numéro au-delà de 25 : ") + Noms(lstHorsLimites) +
                         QLatin1Char('.'));
    return lstLignes.join(QLatin1Char('\n'));
}
