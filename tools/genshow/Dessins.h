#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Pictures of the sample show and of the program's window designs, drawn
// with QPainter.

// Uses the font file for titles when it loads; otherwise a bold sans serif.
void ChoisitPoliceTitres(const QString &aFichierPolice);

// Score counter of a team ("Ketchup" or "Mayo") showing aScore Miams (0..25),
// 540x720.
QImage ImageScore(const QString &aEquipe, int aScore);

// The rules poster, the logo banner, the About picture and the program icon.
QImage ImageRegles();
QImage ImageLogo();
QImage ImageApropos();
QImage ImageIcone();

// The pages that have a video, as named in the video files.
const QStringList &PagesVideo();
// Frame aImage (0-based) of the page video at kImagesParSeconde frames per
// second; an unknown page gives the title video's frames.
constexpr int kImagesParSeconde = 25;
QImage ImageVideo(const QString &aPage, int aImage);
