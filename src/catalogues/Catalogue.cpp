#include "catalogues/Catalogue.h"

#include "util/Erreurs.h"
#include "util/FichiersTexte.h"
#include "util/Pelgo_StrUtils.h"

void TListeNomValeur::ChargeFichier(const QString &aChemin)
{
    Clear();
    lstLignes = ChargeLignesFichier(aChemin);
    ConstruitIndex();
}

namespace {

// The name of a catalogue line: the text before its first ';'; empty when the
// line has no ';' or begins with it.
QStringView NomLigne(const QString &aLigne)
{
    const qsizetype iSep = aLigne.indexOf(QLatin1Char(';'));
    return iSep <= 0 ? QStringView() : QStringView(aLigne).left(iSep);
}

// A hash of a name that ignores letter case. Each UTF-16 unit is case-folded;
// surrogates are left out, so that two names equal ignoring case always hash
// alike (equality itself is decided by the comparison).
size_t HashSansCasse(QStringView aNom)
{
    quint64 h = 1469598103934665603ULL;
    for (const QChar c : aNom) {
        if (c.isSurrogate())
            continue;
        h ^= c.toCaseFolded().unicode();
        h *= 1099511628211ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return size_t(h);
}

} // namespace

void TListeNomValeur::ConstruitIndex()
{
    vIndex.clear();
    iMasque = 0;
    if (lstLignes.isEmpty())
        return;
    // At most half full, so that every probe sequence meets a free slot.
    size_t iTaille = 16;
    while (iTaille < 2 * size_t(lstLignes.size()))
        iTaille <<= 1;
    vIndex.assign(iTaille, -1);
    iMasque = iTaille - 1;
    for (int i = 0; i < Count(); ++i) {
        const QStringView sNom = NomLigne(lstLignes.at(i));
        if (sNom.isEmpty())
            continue;
        for (size_t j = HashSansCasse(sNom) & iMasque;; j = (j + 1) & iMasque) {
            if (vIndex[j] < 0) {
                vIndex[j] = i;
                break;
            }
            // A later line of the same name: the first one is kept.
            if (NomLigne(lstLignes.at(vIndex[j])).compare(sNom, Qt::CaseInsensitive) == 0)
                break;
        }
    }
}

QString TListeNomValeur::Name(int aIndex) const
{
    const QString &sLigne = lstLignes.at(aIndex);
    const qsizetype iSep = sLigne.indexOf(QLatin1Char(';'));
    return iSep < 0 ? QString() : sLigne.left(iSep);
}

QString TListeNomValeur::ValueFromIndex(int aIndex) const
{
    const QString &sLigne = lstLignes.at(aIndex);
    const qsizetype iSep = sLigne.indexOf(QLatin1Char(';'));
    return iSep < 0 ? QString() : sLigne.mid(iSep + 1);
}

int TListeNomValeur::IndexOfName(const QString &aNom) const
{
    if (aNom.isEmpty() || vIndex.empty())
        return -1;
    for (size_t j = HashSansCasse(aNom) & iMasque;; j = (j + 1) & iMasque) {
        const int i = vIndex[j];
        if (i < 0)
            return -1;
        if (NomLigne(lstLignes.at(i)).compare(aNom, Qt::CaseInsensitive) == 0)
            return i;
    }
}

QString TListeNomValeur::Value(const QString &aNom) const
{
    const int i = IndexOfName(aNom);
    return i < 0 ? QString() : ValueFromIndex(i);
}

const QStringList &NomsEpreuves()
{
    static const QStringList lstNoms
            = {QStringLiteral("Toss"),          QStringLiteral("Nuggets"),
               QStringLiteral("Sel ou Poivre"), QStringLiteral("Menus"),
               QStringLiteral("Addition"),      QStringLiteral("Crokal de la Mort")};
    return lstNoms;
}

bool EstNomEpreuve(const QString &aNom)
{
    return NomsEpreuves().contains(aNom, Qt::CaseSensitive);
}

QString DonneCleEpreuve(const QString &aNomEpreuve, bool aCordonBleu)
{
    QString sCle = RemplaceTout(aNomEpreuve, QStringLiteral(" "), QString());
    if (aNomEpreuve == QStringLiteral("Menus"))
        sCle += aCordonBleu ? QStringLiteral("B") : QStringLiteral("R");
    return sCle;
}

QStringList ItemsCartesEpreuve(const TListeNomValeur &aCartes, const QString &aCleEpreuve)
{
    QStringList lstItems;
    if (aCleEpreuve.isEmpty())
        return lstItems;
    for (int i = 0; i < aCartes.Count(); ++i) {
        const QString sCleCarte = aCartes.Name(i);
        const qsizetype iSouligne = sCleCarte.indexOf(QLatin1Char('_'));
        if (iSouligne < 0)
            continue; // no round part: matches no round
        const QString sPartieEpreuve
                = RemplaceTout(sCleCarte.left(iSouligne), QStringLiteral(" "), QString());
        if (QString::compare(sPartieEpreuve, aCleEpreuve, Qt::CaseInsensitive) != 0)
            continue;
        lstItems.append(CompleteTexte(sCleCarte.mid(iSouligne + 1), 2, QLatin1Char(' '), false));
    }
    return lstItems;
}

QString DonneCleCarte(const QString &aNomEpreuve, bool aCordonBleu, const QString &aTexteItem)
{
    if (!EstNomEpreuve(aNomEpreuve))
        return QString();
    int iNumero = 0;
    const QString sNumero
            = TryStrToInt(aTexteItem, iNumero) ? QString::number(iNumero) : aTexteItem;
    return DonneCleEpreuve(aNomEpreuve, aCordonBleu) + QLatin1Char('_') + sNumero;
}

bool EstCleCarteConstruite(const QString &aCle)
{
    if (aCle.contains(QLatin1Char('\n')) || aCle.contains(QLatin1Char('\r')))
        return false;
    const qsizetype iSouligne = aCle.indexOf(QLatin1Char('_'));
    if (iSouligne < 0)
        return false;
    const QString sEpreuve = aCle.left(iSouligne);
    for (const QString &sNom : NomsEpreuves()) {
        if (sNom == QStringLiteral("Menus")) {
            if (sEpreuve == DonneCleEpreuve(sNom, true) || sEpreuve == DonneCleEpreuve(sNom, false))
                return true;
        } else if (sEpreuve == DonneCleEpreuve(sNom, false)) {
            return true;
        }
    }
    return false;
}

bool ItemAvant(const QString &a, const QString &b)
{
    // Card numbers by value, so that 100 comes after 99 and not after 10;
    // numbers before other items; same value ("05", " 5") or two texts: as
    // written, case ignored.
    int iA = 0, iB = 0;
    const bool bNombreA = TryStrToInt(a, iA);
    const bool bNombreB = TryStrToInt(b, iB);
    if (bNombreA != bNombreB)
        return bNombreA;
    if (bNombreA && iA != iB)
        return iA < iB;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
