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

void TListeNomValeur::ConstruitIndex()
{
    oIndex.clear();
    oIndex.reserve(lstLignes.size());
    for (int i = 0; i < Count(); ++i) {
        const QString &sLigne = lstLignes.at(i);
        const qsizetype iSep = sLigne.indexOf(QLatin1Char(';'));
        if (iSep <= 0)
            continue;
        const QString sCle = sLigne.left(iSep).toCaseFolded();
        if (!oIndex.contains(sCle))
            oIndex.insert(sCle, i);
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
    if (aNom.isEmpty())
        return -1;
    return oIndex.value(aNom.toCaseFolded(), -1);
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

bool ItemAvant(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
