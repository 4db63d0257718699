#pragma once

#include "catalogues/AtelierSpectacle.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

// The score pictures that the display shows for each team, 0 to 25 Miams,
// made for the teacher: drawn from the team's colour and the number in the
// display font, over a picture of her own when she gives one; or her own 26
// pictures, turned into the JPEG files the display looks for.

// One picture: 540 x 720, so that it fits whole on a 768-pixel projector.
// With aFond, the picture fills the frame and the number stands over it in
// the team's colour, outlined so that it reads on any picture.
QImage DessineImageScore(const QString &aEquipe, const QColor &aCouleur, int aMiams,
                         const QString &aFamillePolice, const QImage &aFond = QImage());

// The file the display looks for: "img/Ketchup/Equipe ketchup compteur 3 miams.jpg".
QString CheminImageScore(const QString &aEquipe, int aMiams);

// The 26 drawn pictures of a team, ready for TAtelierSpectacle::DeposeFichiers;
// the display font is read from the show folder aDossier's font/ folder.
QList<TAtelierSpectacle::TFichierDepose> ImagesScoreDessinees(const QString &aDossier,
                                                              const QString &aEquipe,
                                                              const QColor &aCouleur,
                                                              const QImage &aFond = QImage());

// The teacher's 26 pictures of a team (0..25 -> file), each decoded (turned
// upright as the camera says) and written as the JPEG the display expects;
// false, with the names of the pictures that cannot be read in aErreur, when
// one cannot.
bool ImagesScorePropres(const QString &aEquipe, const QMap<int, QString> &aFichiers,
                        QList<TAtelierSpectacle::TFichierDepose> &aImages, QString &aErreur);

// A picture file as the score pictures read it (turned upright); null when
// it cannot be read.
QImage LitImage(const QString &aChemin);
