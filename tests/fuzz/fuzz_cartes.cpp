// Card catalogue under libFuzzer: the bytes are read as the catalogue file is
// at start-up, then every round's list is built as the console builds it, each
// item's card key is built and looked up, and the played cards are counted per
// competence as the chart counts them.

#include "VerifieFuzz.h"
#include "catalogues/Anecdotes.h"
#include "catalogues/Bilan.h"
#include "catalogues/Catalogue.h"
#include "session/Competences.h"
#include "util/Erreurs.h"
#include "util/FichiersTexte.h"
#include "util/Pelgo_StrUtils.h"

#include <QDir>
#include <algorithm>

namespace {

// A number part that the console writes back unchanged into the card key:
// "0", or decimal digits without a leading zero that fit in 32 bits.
bool NumeroCanonique(const QString &aNumero)
{
    int iValeur = 0;
    return TryStrToInt(aNumero, iValeur) && QString::number(iValeur) == aNumero;
}

// Every line of the round that the card lists show and whose key the console
// rebuilds exactly (round part without spaces, number canonical, or not a
// number and at least two characters long) is found again by that key.
void VerifieCartesRetrouvees(const TListeNomValeur &aCartes, const QString &aNomEpreuve,
                             bool aCordonBleu)
{
    const QString sCleEpreuve = DonneCleEpreuve(aNomEpreuve, aCordonBleu);
    for (int i = 0; i < aCartes.Count(); ++i) {
        const QString sNom = aCartes.Name(i);
        const qsizetype iSouligne = sNom.indexOf(QLatin1Char('_'));
        if (iSouligne < 0)
            continue;
        const QString sEpreuve = sNom.left(iSouligne);
        const QString sNumero = sNom.mid(iSouligne + 1);
        int iValeur = 0;
        const bool bNombre = TryStrToInt(sNumero, iValeur);
        if (sEpreuve.contains(QLatin1Char(' ')) ||
            QString::compare(sEpreuve, sCleEpreuve, Qt::CaseInsensitive) != 0 ||
            (bNombre ? !NumeroCanonique(sNumero) : sNumero.size() < 2))
            continue;
        const QString sItem = CompleteTexte(sNumero, 2, QLatin1Char(' '), false);
        const QString sCle = DonneCleCarte(aNomEpreuve, aCordonBleu, sItem);
        const int iTrouve = aCartes.IndexOfName(sCle);
        CT_VERIFIE(iTrouve >= 0 && iTrouve <= i,
                   Visible(sNom) + QStringLiteral(" -> ") + Visible(sCle));
    }
}

// A key that the anecdote lookup accepts names a file of the ppt folder
// itself, never one elsewhere.
void VerifieCleAnecdote(const QString &aCle)
{
    if (!CleAnecdoteSure(aCle))
        return;
    const QString sDossier = QStringLiteral("/spectacle/ppt/");
    const QString sChemin = QDir::cleanPath(sDossier + aCle + QStringLiteral(".pptx"));
    CT_VERIFIE(sChemin.startsWith(sDossier) &&
                   !sChemin.mid(sDossier.size()).contains(QLatin1Char('/')),
               Visible(aCle));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDonnees, size_t aTaille)
{
    const QByteArray oOctets = OctetsEntree(aDonnees, aTaille);
    const TLignesTexte oTexte = DecodeLignes(oOctets);
    const QStringList &lstLignes = oTexte.lstLignes;
    // Line by line or whole, the same lines; the lines read as Windows-1252
    // are named once each, in order, among them.
    CT_VERIFIE(DecoupeLignes(DecodeTexte(oOctets)) == lstLignes, QString::number(lstLignes.size()));
    int iPrecedente = 0;
    for (const int iLigne : oTexte.lstLignesWindows1252) {
        CT_VERIFIE(iLigne > iPrecedente && iLigne <= lstLignes.size(), QString::number(iLigne));
        iPrecedente = iLigne;
    }
    const TListeNomValeur oCartes(lstLignes);
    CT_VERIFIE(oCartes.Count() == lstLignes.size(), QString::number(oCartes.Count()));
    VerifieListeNomValeur(oCartes);

    // The competences are the catalogue's first distinct names, as a show
    // would declare them, plus one that no card uses.
    TListeCompetences oCompetences;
    for (int i = 0; i < oCartes.Count() && oCompetences.Count() < 8; ++i) {
        const QString sCompetence = oCartes.ValueFromIndex(i);
        if (!sCompetence.isEmpty() && !oCompetences.DonneCompetence(sCompetence))
            oCompetences.Ajoute(sCompetence, RGBCouleur(i, 2 * i, 3 * i));
    }
    oCompetences.Ajoute(QStringLiteral("Culture G"), RGBCouleur(200, 57, 43));

    QStringList lstMemo;
    for (const QString &sNomEpreuve : NomsEpreuves()) {
        for (const bool bCordonBleu : {true, false}) {
            const QString sCleEpreuve = DonneCleEpreuve(sNomEpreuve, bCordonBleu);
            CT_VERIFIE(!sCleEpreuve.contains(QLatin1Char(' ')), sCleEpreuve);
            QStringList lstItems = ItemsCartesEpreuve(oCartes, sCleEpreuve);
            std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);
            for (const QString &sItem : lstItems) {
                CT_VERIFIE(sItem.size() >= 2, Visible(sItem));
                const QString sCle = DonneCleCarte(sNomEpreuve, bCordonBleu, sItem);
                CT_VERIFIE(sCle.startsWith(sCleEpreuve + QLatin1Char('_')), Visible(sCle));
                const int iCarte = oCartes.IndexOfName(sCle);
                if (iCarte >= 0)
                    oCompetences.DonneCompetence(oCartes.ValueFromIndex(iCarte));
                VerifieCleAnecdote(sCle);
                lstMemo.append(sCle);
            }
            VerifieCartesRetrouvees(oCartes, sNomEpreuve, bCordonBleu);
        }
    }
    CT_VERIFIE(DonneCleCarte(QStringLiteral("Jeu"), true, QStringLiteral(" 1")).isEmpty(),
               QString());

    // The memo also holds lines that are no card key: the catalogue's raw lines.
    lstMemo += lstLignes.mid(0, 64);
    CompteCartesJouees(lstMemo, oCartes, oCompetences);
    qint64 iTotal = 0;
    for (int i = 0; i < oCompetences.Count(); ++i) {
        const qint32 iCompte = oCompetences.DonneCompetence(i)->Valorisation;
        CT_VERIFIE(iCompte >= 0, QString::number(iCompte));
        iTotal += iCompte;
    }
    CT_VERIFIE(iTotal <= lstMemo.size(), QString::number(iTotal));
    const QList<bool> lstSuggestions = DonneSuggestions(oCompetences);
    CT_VERIFIE(lstSuggestions.size() == oCompetences.Count(),
               QString::number(lstSuggestions.size()));
    // The least played competence is always suggested.
    if (oCompetences.Count() > 0) {
        int iMin = 0;
        for (int i = 1; i < oCompetences.Count(); ++i) {
            if (oCompetences.DonneCompetence(i)->Valorisation <
                oCompetences.DonneCompetence(iMin)->Valorisation)
                iMin = i;
        }
        CT_VERIFIE(lstSuggestions.at(iMin), QString::number(iMin));
    }
    return 0;
}
