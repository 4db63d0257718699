#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>

// The score pictures, each file decoded once and kept by its path, so that a
// score change redraws both pictures without reading the disk again. The
// cache is bounded; the least recently used pictures go first.
class TCacheImages
{
public:
    explicit TCacheImages(int aMaxMegaOctets = 256);

    // The picture of aChemin; throws EErreur with the file-opening message
    // when the file is missing or cannot be decoded (nothing is cached then).
    QPixmap Charge(const QString &aChemin);
    void Vide() { oCache.clear(); }
    int NbImages() const { return int(oCache.size()); }

private:
    QCache<QString, QPixmap> oCache; // cost in kilobytes
};
