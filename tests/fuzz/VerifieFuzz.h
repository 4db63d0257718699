#pragma once

// Shared helpers of the libFuzzer targets: a check that stops the run with a
// readable message (libFuzzer then saves the input that broke it), and the
// plain first-match lookup that the catalogues' indexed lookup must agree with.

#include "catalogues/Catalogue.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void EchecVerification(const char *aCondition, const char *aFichier, int aLigne,
                                           const QString &aDetail)
{
    std::fprintf(stderr, "%s:%d: vérification fausse : %s\n  %s\n", aFichier, aLigne, aCondition,
                 aDetail.toUtf8().constData());
    std::abort();
}

#define CT_VERIFIE(aCondition, aDetail)                                                            \
    do {                                                                                           \
        if (!(aCondition))                                                                         \
            EchecVerification(#aCondition, __FILE__, __LINE__, (aDetail));                         \
    } while (false)

inline QByteArray OctetsEntree(const uint8_t *aDonnees, size_t aTaille)
{
    return QByteArray(reinterpret_cast<const char *>(aDonnees), qsizetype(aTaille));
}

// Text shown in failure messages: non-printable characters as \u escapes.
inline QString Visible(const QString &aTexte)
{
    QString sResultat;
    for (const QChar c : aTexte) {
        if (c.isPrint() && c != QLatin1Char('\\'))
            sResultat += c;
        else
            sResultat += QStringLiteral("\\u") +
                QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0'));
    }
    return QLatin1Char('"') + sResultat + QLatin1Char('"');
}

// Index of the first entry whose name equals aNom ignoring case, found by
// walking the list; -1 when none.
inline int PremierNomEgal(const TListeNomValeur &aListe, const QString &aNom)
{
    if (aNom.isEmpty())
        return -1;
    for (int i = 0; i < aListe.Count(); ++i) {
        if (QString::compare(aListe.Name(i), aNom, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Checks the catalogue's name/value split and its lookups against the
// plain walk: every line splits at its first ';', and every name is found at
// its first occurrence, with the value written after that line's ';'. The walk
// is quadratic, so long catalogues check only their first lines against it.
inline void VerifieListeNomValeur(const TListeNomValeur &aListe)
{
    constexpr int kLignesComparees = 200;
    for (int i = 0; i < aListe.Count(); ++i) {
        const QString &sLigne = aListe.Lignes().at(i);
        const QString sNom = aListe.Name(i);
        const QString sValeur = aListe.ValueFromIndex(i);
        const qsizetype iSep = sLigne.indexOf(QLatin1Char(';'));
        if (iSep < 0) {
            CT_VERIFIE(sNom.isEmpty() && sValeur.isEmpty(), Visible(sLigne));
            continue;
        }
        CT_VERIFIE(sNom + QLatin1Char(';') + sValeur == sLigne, Visible(sLigne));
        if (sNom.isEmpty()) {
            CT_VERIFIE(aListe.IndexOfName(sNom) == -1, Visible(sLigne));
            continue;
        }
        const int iTrouve = aListe.IndexOfName(sNom);
        CT_VERIFIE(iTrouve >= 0 && iTrouve <= i,
                   Visible(sNom) + QStringLiteral(" ligne ") + QString::number(i) +
                       QStringLiteral(" trouvé ") + QString::number(iTrouve));
        CT_VERIFIE(aListe.Value(sNom) == aListe.ValueFromIndex(iTrouve), Visible(sNom));
        if (i < kLignesComparees) {
            const int iAttendu = PremierNomEgal(aListe, sNom);
            CT_VERIFIE(iTrouve == iAttendu,
                       Visible(sNom) + QStringLiteral(" trouvé ") + QString::number(iTrouve) +
                           QStringLiteral(" au lieu de ") + QString::number(iAttendu) +
                           QStringLiteral(" ") + Visible(aListe.Name(iAttendu)));
        }
        // Plain ASCII names are found whatever the letter case of the key.
        bool bAscii = true;
        for (const QChar c : sNom)
            bAscii = bAscii && c.unicode() < 0x80;
        if (bAscii) {
            CT_VERIFIE(aListe.IndexOfName(sNom.toUpper()) == iTrouve, Visible(sNom));
            CT_VERIFIE(aListe.IndexOfName(sNom.toLower()) == iTrouve, Visible(sNom));
        }
    }
}
