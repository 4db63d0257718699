#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// The lines of the display's menus page ("Détails menus"): how they are made
// and laid out, for the display and for a preview of the page.

// Pixel size of the lines' font.
constexpr int kPixelsLigneMenu = 60;

// A line of the page: white plain text (a title is never read as markup),
// centred and word-wrapped, in the display font aFamille at kPixelsLigneMenu.
QLabel *CreeLigneMenu(QWidget *aPage, const QString &aNom, const QString &aTexte,
                      const QString &aFamille);

// Height of a line laid across aLargeur: its word-wrapped text, at least
// one line of its font.
int HauteurLigneMenu(const QLabel &aLigne, int aLargeur);

// How many lines of its font the text takes across aLargeur.
int NbLignesMenu(const QLabel &aLigne, int aLargeur);

// The words of the text wider than aLargeur on their own: the page cuts them.
QStringList MotsTropLargesMenu(const QLabel &aLigne, int aLargeur);

// Lays the three lines out as the page shows them: the first along the top
// and the third along the bottom of a page of aPage, across it; the second
// as wide as the page, centred in a window of aFenetre between the other two.
void DisposeLignesMenus(QLabel &aLigne1, QLabel &aLigne2, QLabel &aLigne3, const QSize &aPage,
                        const QSize &aFenetre);
