/*
 * Chooses the monitor for the display window and fits a window rectangle onto a monitor, by
 * arithmetic on indexes and coordinates alone. The choice after a monitor change first repairs
 * unknown indexes, then applies the simpler rule that separates two windows sharing a monitor.
 * Rectangles are placed one axis at a time in 64 bits and clamped back to int.
 */
#include "util/Placement.h"

#include <QtGlobal>
#include <limits>

int ChoisitMoniteurAffichage(int aNbMoniteurs, int aIndexConsole, int aIndexAffichage)
{
    if (aNbMoniteurs <= 1)
        return -1;
    if (aIndexConsole < 0 || aIndexConsole >= aNbMoniteurs || aIndexAffichage < 0
        || aIndexAffichage >= aNbMoniteurs)
        return -1;
    if (aIndexConsole != aIndexAffichage)
        return -1;
    return aIndexConsole == 0 ? 1 : 0;
}

int ChoisitEcranAffichage(int aNbMoniteurs, int aIndexConsole, int aIndexAffichage)
{
    if (aNbMoniteurs <= 0)
        return -1;
    if (aNbMoniteurs == 1)
        return 0;
    const auto Connu = [aNbMoniteurs](int aIndex) {
        return aIndex >= 0 && aIndex < aNbMoniteurs;
    };
    // With 2 monitors, the console on 0 and the display on 5, the display is first counted on 0,
    // and the rule below then sends it to 1.
    if (!Connu(aIndexAffichage))
        aIndexAffichage = Connu(aIndexConsole) ? aIndexConsole : 0;
    if (!Connu(aIndexConsole))
        return aIndexAffichage;
    const int iAutre = ChoisitMoniteurAffichage(aNbMoniteurs, aIndexConsole, aIndexAffichage);
    return iAutre >= 0 ? iAutre : aIndexAffichage;
}

namespace {

// One axis of the placement; 64-bit so that no sum overflows.
qint64 PlaceAxe(qint64 aDebut, qint64 aTaille, qint64 aDebutMoniteur, qint64 aTailleMoniteur)
{
    qint64 iNouveau = aDebut;
    const qint64 iFinMoniteur = aDebutMoniteur + aTailleMoniteur;
    // On a monitor spanning 1920 to 3840, a window 800 wide at 3500 moves to 3040, and one at 100
    // moves to 1920.
    if (aDebut + aTaille > iFinMoniteur)
        iNouveau = iFinMoniteur - aTaille;
    if (aDebut < aDebutMoniteur)
        iNouveau = aDebutMoniteur;
    return iNouveau;
}

int VersInt(qint64 aValeur)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), aValeur,
                      qint64(std::numeric_limits<int>::max())));
}

} // namespace

QRect PlaceSurMoniteur(const QRect &aFenetre, const QRect &aMoniteur)
{
    const qint64 iGauche
            = PlaceAxe(aFenetre.left(), aFenetre.width(), aMoniteur.left(), aMoniteur.width());
    const qint64 iHaut
            = PlaceAxe(aFenetre.top(), aFenetre.height(), aMoniteur.top(), aMoniteur.height());
    return QRect(VersInt(iGauche), VersInt(iHaut), aFenetre.width(), aFenetre.height());
}
