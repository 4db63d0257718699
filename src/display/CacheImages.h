#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

// The score pictures, each file decoded once and kept by its path, so that a
// score change redraws both pictures without reading the disk again. The
// cache is bounded; the least recently used pictures go first.
class TCacheImages
{
public:
    explicit TCacheImages(int aMaxMegaOctets = 256);

    // The picture of aChemin; throws EErreur with the file-opening message
    // when the file is missing or cannot be decoded (nothing is cached then).
    // A picture read once (aGarde false) is not kept.
    QPixmap Charge(const QString &aChemin, bool aGarde = true);
    // Decodes these files on a thread of its own, while the windows are
    // being built; Charge takes the result (waiting for it if needed). A
    // file that fails there is read again by Charge, which reports it.
    void Prepare(const QStringList &aChemins);
    void Vide() { oCache.clear(); }
    int NbImages() const { return int(oCache.size()); }

    struct TPreparation;

private:
    QPixmap Garde(const QString &aChemin, const QPixmap &aImage, bool aGarde);

    QCache<QString, QPixmap> oCache; // cost in kilobytes
    std::shared_ptr<TPreparation> pPreparation; // shared with the decoding thread
};
