#include "catalogues/Menus.h"

QString DonneTexteMenu(bool aCordonBleu, int aNumeroBleu, const QString &aTitre)
{
    if (aCordonBleu)
        return QStringLiteral("Menu Cordon ") + QStringLiteral("Bleu ")
               + QString::number(aNumeroBleu) + QStringLiteral(" : ") + aTitre;
    return QStringLiteral("Menu Cordon ") + QStringLiteral("Rouge") + QStringLiteral(" : ")
           + aTitre;
}

int DonneHautMenuCentral(int aHauteurFenetre, int aHaut1, int aHaut2, int aHaut3)
{
    // C++ integer division truncates toward zero, also for a window smaller
    // than the three lines.
    return aHaut1 + (aHauteurFenetre - aHaut1 - aHaut2 - aHaut3) / 2;
}
