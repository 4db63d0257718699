#include "util/FichiersTexte.h"

#include "util/Erreurs.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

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

} // namespace

bool EncodeWindows1252(const QString &aTexte, QByteArray &aOctets)
{
    aOctets.clear();
    aOctets.reserve(aTexte.size());
    for (const QChar c : aTexte) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            aOctets.append(char(u));
            continue;
        }
        const auto *pFin = kWindows1252 + 32;
        const auto *p = std::find(kWindows1252, pFin, u);
        if (p == pFin)
            return false;
        aOctets.append(char(0x80 + (p - kWindows1252)));
    }
    return true;
}

namespace {

bool CommencePar(QByteArrayView aOctets, const char *aPrefixe, qsizetype aLongueur)
{
    return aOctets.size() >= aLongueur
            && aOctets.first(aLongueur) == QByteArrayView(aPrefixe, aLongueur);
}

// Text with a UTF-16 byte-order mark, decoded as such into aTexte; otherwise
// false, and aOctets loses its UTF-8 byte-order mark if it has one.
bool DecodeUtf16(QByteArrayView &aOctets, QString &aTexte)
{
    if (CommencePar(aOctets, "\xFF\xFE", 2) || CommencePar(aOctets, "\xFE\xFF", 2)) {
        QStringDecoder oDecodeur(aOctets.front() == '\xFF' ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        aTexte = oDecodeur.decode(aOctets.sliced(2));
        return true;
    }
    if (CommencePar(aOctets, "\xEF\xBB\xBF", 3))
        aOctets = aOctets.sliced(3);
    return false;
}

// The text as UTF-8, or false when it is not valid UTF-8. At the start of a
// file a second byte-order mark is skipped too; on a later line it is kept,
// as it is when the whole file decodes at once.
bool DecodeUtf8(QByteArrayView aOctets, QString &aTexte, bool aDebutFichier = true)
{
    QStringDecoder oDecodeur(QStringConverter::Utf8,
                             aDebutFichier ? QStringConverter::Flag::Stateless
                                           : QStringConverter::Flag::Stateless |
                                     QStringConverter::Flag::ConvertInitialBom);
    aTexte = oDecodeur.decode(aOctets);
    return !oDecodeur.hasError();
}

// Calls aLigne(content, line end, number from 1) for each line of the bytes,
// split exactly as DecoupeLignes splits text: CR LF, LF and CR end a line, and
// a final line end makes no extra line. Those bytes never occur inside a
// UTF-8 or Windows-1252 character, so each line decodes on its own.
template<typename F> void ParcourtLignes(QByteArrayView aOctets, F aLigne)
{
    const qsizetype n = aOctets.size();
    qsizetype iDebut = 0;
    int iNumero = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = aOctets.at(i);
        if (c != '\n' && c != '\r')
            continue;
        const qsizetype iFin =
            (c == '\r' && i + 1 < n && aOctets.at(i + 1) == '\n') ? i + 2 : i + 1;
        aLigne(aOctets.sliced(iDebut, i - iDebut), aOctets.sliced(i, iFin - i), ++iNumero);
        iDebut = iFin;
        i = iFin - 1;
    }
    if (iDebut < n)
        aLigne(aOctets.sliced(iDebut), QByteArrayView(), ++iNumero);
}

// One line's text: UTF-8 when it is valid UTF-8, else Windows-1252. Returns
// false in the second case.
bool DecodeLigne(QByteArrayView aLigne, int aNumero, QString &aTexte)
{
    if (DecodeUtf8(aLigne, aTexte, aNumero == 1))
        return true;
    aTexte = DecodeWindows1252(aLigne);
    return false;
}

} // namespace

QString DecodeTexte(const QByteArray &aOctets)
{
    QByteArrayView oOctets(aOctets);
    QString sTexte;
    if (DecodeUtf16(oOctets, sTexte) || DecodeUtf8(oOctets, sTexte))
        return sTexte;
    // Not UTF-8 as a whole: line by line, line ends kept.
    sTexte.clear();
    sTexte.reserve(oOctets.size());
    QString sLigne;
    ParcourtLignes(oOctets, [&](QByteArrayView aLigne, QByteArrayView aFin, int aNumero) {
        DecodeLigne(aLigne, aNumero, sLigne);
        sTexte += sLigne;
        sTexte += QLatin1String(aFin.data(), aFin.size());
    });
    return sTexte;
}

TLignesTexte DecodeLignes(const QByteArray &aOctets)
{
    QByteArrayView oOctets(aOctets);
    TLignesTexte oLignes;
    QString sTexte;
    if (DecodeUtf16(oOctets, sTexte) || DecodeUtf8(oOctets, sTexte)) {
        oLignes.lstLignes = DecoupeLignes(sTexte);
        return oLignes;
    }
    ParcourtLignes(oOctets, [&](QByteArrayView aLigne, QByteArrayView, int aNumero) {
        QString sLigne;
        if (!DecodeLigne(aLigne, aNumero, sLigne))
            oLignes.lstLignesWindows1252.append(aNumero);
        oLignes.lstLignes.append(sLigne);
    });
    return oLignes;
}

TLignesTexte ChargeTexteFichier(const QString &aChemin)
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
    return DecodeLignes(oOctets);
}

QStringList ChargeLignesFichier(const QString &aChemin)
{
    return ChargeTexteFichier(aChemin).lstLignes;
}
