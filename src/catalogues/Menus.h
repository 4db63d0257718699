#pragma once

#include <QString>

// What the display's menus page shows for a picked menu: "Menu Cordon Bleu
// <n> : <title>" for blue menu n, "Menu Cordon Rouge : <title>" for the red
// one.
QString DonneTexteMenu(bool aCordonBleu, int aNumeroBleu, const QString &aTitre);

// Top of the middle menu line so that it sits centred between the first one
// (at the top) and the third (at the bottom) of a window aHauteurFenetre
// high: the first line's height plus half of what the three heights leave,
// the division rounding toward zero.
int DonneHautMenuCentral(int aHauteurFenetre, int aHaut1, int aHaut2, int aHaut3);
