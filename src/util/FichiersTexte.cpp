#include "util/FichiersTexte.h"

#include "util/Erreurs.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QStringList DecoupeLignes(const QString &aTexte)
{
    QStringList lstLignes;
    const qsizetype n = aTexte.size();
    qsizetype iDebut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aTexte.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lstLignes.append(aTexte.mid(iDebut, i - iDebut));
        if (c == QLatin1Char('\r') && i + 1 < n && aTexte.at(i + 1) == QLatin1Char('\n'))
            ++i;
        iDebut = i + 1;
    }
    if (iDebut < n)
        lstLignes.append(aTexte.mid(iDebut));
    return lstLignes;
}

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned
// bytes map to the C1 controls of the same value, as Windows itself does.
const char16_t kWindows1252[32]
        = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(QByteArrayView aOctets)
{
    QString sTexte(aOctets.size(), Qt::Uninitialized);
    QChar *pSortie = sTexte.data();
    for (const char cOctet : aOctets) {
        const uchar u = uchar(cOctet);
        *pSortie++ = (u >= 0x80 && u <= 0x9F) ? QChar(kWindows1252[u - 0x80]) : QChar(char16_t(u));
    }
    return sTexte;
}

bool CommencePar(QByteArrayView aOctets, const char *aPrefixe, qsizetype aLongueur)
{
    return aOctets.size() >= aLongueur
            && aOctets.first(aLongueur) == QByteArrayView(aPrefixe, aLongueur);
}

} // namespace

QString DecodeTexte(const QByteArray &aOctets)
{
    QByteArrayView oOctets(aOctets);
    if (CommencePar(oOctets, "\xFF\xFE", 2)) {
        QStringDecoder oDecodeur(QStringConverter::Utf16LE);
        return oDecodeur.decode(oOctets.sliced(2));
    }
    if (CommencePar(oOctets, "\xFE\xFF", 2)) {
        QStringDecoder oDecodeur(QStringConverter::Utf16BE);
        return oDecodeur.decode(oOctets.sliced(2));
    }
    if (CommencePar(oOctets, "\xEF\xBB\xBF", 3))
        oOctets = oOctets.sliced(3);
    QStringDecoder oDecodeur(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString sTexte = oDecodeur.decode(oOctets);
    if (!oDecodeur.hasError())
        return sTexte;
    return DecodeWindows1252(oOctets);
}

QStringList ChargeLignesFichier(const QString &aChemin)
{
    const QFileInfo oInfo(aChemin);
    if (aChemin.isEmpty() || !oInfo.exists())
        throw EErreur(MessageOuvertureFichier(
                aChemin, QStringLiteral("Le fichier spécifié est introuvable.")));
    if (oInfo.isDir())
        throw EErreur(MessageOuvertureFichier(
                aChemin, QStringLiteral("Le chemin désigne un dossier, pas un fichier.")));
    // A named pipe or a device would block or never end: only regular files.
    if (!oInfo.isFile())
        throw EErreur(MessageOuvertureFichier(
            aChemin, QStringLiteral("Le chemin ne désigne pas un fichier ordinaire.")));
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly)) {
        // QFile reports a refused opening as a plain opening error.
        const bool bRefus =
            oFichier.error() == QFileDevice::PermissionsError || !oInfo.isReadable();
        throw EErreur(
                MessageOuvertureFichier(aChemin,
                                        bRefus ? QStringLiteral("Accès refusé.")
                                               : QStringLiteral("Erreur de lecture du fichier.")));
    }
    const QByteArray oOctets = oFichier.readAll();
    if (oFichier.error() != QFileDevice::NoError)
        throw EErreur(
                MessageOuvertureFichier(aChemin, QStringLiteral("Erreur de lecture du fichier.")));
    return DecoupeLignes(DecodeTexte(oOctets));
}
