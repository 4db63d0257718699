#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The score pictures that the display shows for each team, 0 to 25 Miams,
// made for the teacher: the team's colour, the number in the display font
// and, when she gives one, a picture of her own behind.

// One picture: 540 x 720, so that it fits whole on a 768-pixel projector.
QImage DessineImageScore(const QString &aEquipe, const QColor &aCouleur, int aMiams,
                         const QString &aFamillePolice, const QImage &aFond = QImage());

// The file the display looks for: "img/Ketchup/Equipe ketchup compteur 3 miams.jpg".
QString CheminImageScore(const QString &aEquipe, int aMiams);

// Writes the 26 pictures of a team into the show folder aDossier (ending with
// a separator), each in one step; a picture already there goes first to the
// show's bin. The display font is read from the show's font/ folder. Throws
// EErreur when a picture cannot be written.
void CreeImagesScore(const QString &aDossier, const QString &aEquipe, const QColor &aCouleur,
                     const QImage &aFond = QImage());
