/*
 * Converts packed colour values to QColor and back; bits above the lowest 24 and alpha are
 * dropped.
 */
#include "platform/Couleurs.h"

#include "session/Competences.h"

QColor VersQColor(quint32 aCouleur)
{
    return QColor(int(aCouleur & 0xFF), int((aCouleur >> 8) & 0xFF), int((aCouleur >> 16) & 0xFF));
}

quint32 DepuisQColor(const QColor &aCouleur)
{
    return RGBCouleur(aCouleur.red(), aCouleur.green(), aCouleur.blue());
}
