// Menus catalogue under libFuzzer: the bytes are read as the menus file is at
// start-up, then the title of every menu card is looked up by the key that the
// console builds for it, and the menus page's text is built from it.

#include "VerifieFuzz.h"
#include "catalogues/Catalogue.h"
#include "catalogues/Menus.h"
#include "util/FichiersTexte.h"

#include <algorithm>

namespace {

void VerifieTitre(const TListeNomValeur &aMenus, const QString &aCle, bool aCordonBleu,
                  int aNumeroBleu)
{
    const QString sTitre = aMenus.Value(aCle);
    const int iMenu = aMenus.IndexOfName(aCle);
    CT_VERIFIE(iMenu >= 0 || sTitre.isEmpty(), Visible(aCle));
    if (iMenu >= 0) {
        // The title is everything after the line's first ';', as written.
        const QString &sLigne = aMenus.Lignes().at(iMenu);
        CT_VERIFIE(sTitre == sLigne.mid(sLigne.indexOf(QLatin1Char(';')) + 1), Visible(sLigne));
    }
    const QString sTexte = DonneTexteMenu(aCordonBleu, aNumeroBleu, sTitre);
    const QString sDebut = aCordonBleu
        ? QStringLiteral("Menu Cordon Bleu ") + QString::number(aNumeroBleu)
        : QStringLiteral("Menu Cordon Rouge");
    CT_VERIFIE(sTexte == sDebut + QStringLiteral(" : ") + sTitre, Visible(sTexte));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDonnees, size_t aTaille)
{
    const TListeNomValeur oMenus(DecoupeLignes(DecodeTexte(OctetsEntree(aDonnees, aTaille))));
    VerifieListeNomValeur(oMenus);

    // Picks of every listed menu, blue ones filling menus 1 and 2 in turn.
    const QString sMenus = QStringLiteral("Menus");
    int iNbMenusBleus = 0;
    for (const bool bCordonBleu : {true, false}) {
        QStringList lstItems = ItemsCartesEpreuve(oMenus, DonneCleEpreuve(sMenus, bCordonBleu));
        std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);
        for (const QString &sItem : lstItems) {
            if (bCordonBleu)
                iNbMenusBleus = iNbMenusBleus % 2 + 1;
            VerifieTitre(oMenus, DonneCleCarte(sMenus, bCordonBleu, sItem), bCordonBleu,
                         iNbMenusBleus);
        }
    }
    // Every line's own name, and the usual keys whether the file has them or not.
    for (int i = 0; i < oMenus.Count(); ++i)
        VerifieTitre(oMenus, oMenus.Name(i), i % 2 == 0, 1 + i % 2);
    for (int n = 0; n <= 10; ++n) {
        VerifieTitre(oMenus, QStringLiteral("MenusB_") + QString::number(n), true, 1);
        VerifieTitre(oMenus, QStringLiteral("menusr_") + QString::number(n), false, 0);
    }
    return 0;
}
