#pragma once

#include <QColor>

// Colour value (red in the low byte) to QColor and back.
QColor VersQColor(quint32 aCouleur);
quint32 DepuisQColor(const QColor &aCouleur);
