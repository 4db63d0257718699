/*
 * Tallies the memo's played cards into each competence's Valorisation, then marks the less used
 * competences as suggested; the tally must run first, since the suggestions read only those
 * counts.
 */
#include "catalogues/Bilan.h"

#include "catalogues/Catalogue.h"
#include "session/Competences.h"

void CompteCartesJouees(const QStringList &aLignesMemo, const TListeNomValeur &aCartes,
                        TListeCompetences &aCompetences)
{
    for (int i = 0; i < aCompetences.Count(); ++i) {
        if (TCompetence *pCompetence = aCompetences.DonneCompetence(i))
            pCompetence->Valorisation = 0;
    }
    // A card noted on two lines counts twice.
    for (const QString &sLigne : aLignesMemo) {
        const int iCarte = aCartes.IndexOfName(sLigne);
        if (iCarte < 0)
            continue;
        if (TCompetence *pCompetence = aCompetences.DonneCompetence(aCartes.ValueFromIndex(iCarte)))
            ++pCompetence->Valorisation;
    }
}

QList<bool> DonneSuggestions(const TListeCompetences &aCompetences)
{
    QList<bool> lstSuggeres;
    const int iNombre = aCompetences.Count();
    // Also keeps the average below from dividing by zero.
    if (iNombre == 0)
        return lstSuggeres;
    qint64 iSomme = 0;
    for (int i = 0; i < iNombre; ++i) {
        if (const TCompetence *pCompetence = aCompetences.DonneCompetence(i))
            iSomme += pCompetence->Valorisation;
    }
    // Counts 3, 1, 0 give 4 / 3 = 1, so the last two are suggested; 0, 0, 0 suggests all three.
    const qint64 iMoyenne = iSomme / iNombre;
    lstSuggeres.reserve(iNombre);
    for (int i = 0; i < iNombre; ++i) {
        const TCompetence *pCompetence = aCompetences.DonneCompetence(i);
        // A null entry still appends false, keeping positions aligned with the competence list.
        lstSuggeres.append(pCompetence && pCompetence->Valorisation <= iMoyenne);
    }
    return lstSuggeres;
}
