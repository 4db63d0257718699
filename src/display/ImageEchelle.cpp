/*
 * Draws a picture at a size worked out from the control's area and its mode. SetImage stores the
 * picture and drops the scaled copy; each paint asks ZoneDessin for the rectangle, then reuses
 * that copy or rebuilds it if the pixel size has changed.
 */
#include "display/ImageEchelle.h"

#include <QPainter>

TImageEchelle::TImageEchelle(TMode aMode, QWidget *aParent)
    : QLabel(aParent)
    , eMode(aMode)
{
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void TImageEchelle::SetImage(const QPixmap &aImage, const QString &aFichier)
{
    sFichier = aFichier;
    // The key identifies the pixmap's data, not its look. The file name above is updated even when
    // the picture is the same.
    if (aImage.cacheKey() == oImage.cacheKey())
        return;
    oImage = aImage;
    oCopieEchelle = QPixmap();
    update();
}

QSize TImageEchelle::sizeHint() const
{
    return eMode == Centree && !oImage.isNull() ? oImage.deviceIndependentSize().toSize()
                                                : QSize(0, 0);
}

QSize TImageEchelle::minimumSizeHint() const
{
    return {0, 0};
}

QRect TImageEchelle::ZoneDessin() const
{
    const QRect oZone = contentsRect();
    if (oImage.isNull() || oZone.isEmpty())
        return {};
    const QSize oNaturelle = oImage.deviceIndependentSize().toSize();
    QSize oTaille;
    switch (eMode) {
    case Etiree:
        return oZone;
    case Ajustee:
        oTaille = oNaturelle.scaled(oZone.size(), Qt::KeepAspectRatio);
        break;
    case Centree:
        // In an 800 x 600 area, a 400 x 300 picture keeps its size, while a 1600 x 900 one becomes
        // 800 x 450.
        oTaille = oNaturelle.width() <= oZone.width() && oNaturelle.height() <= oZone.height()
            ? oNaturelle
            : oNaturelle.scaled(oZone.size(), Qt::KeepAspectRatio);
        break;
    }
    QRect oRect(QPoint(0, 0), oTaille);
    oRect.moveCenter(oZone.center());
    return oRect;
}

void TImageEchelle::paintEvent(QPaintEvent *)
{
    const QRect oRect = ZoneDessin();
    if (oRect.isEmpty())
        return;
    QPainter oPeintre(this);
    const qreal rEchelle = devicePixelRatioF();
    const QSize oPixels = oRect.size() * rEchelle;
    if (oPixels == oImage.size()) {
        oPeintre.drawPixmap(oRect, oImage);
        return;
    }
    // Smooth scaling is costly on large pictures: do it once per size.
    if (oCopieEchelle.isNull() || oCopieEchelle.size() != oPixels) {
        // The rectangle already carries the mode's proportions, so the aspect is not corrected
        // again.
        oCopieEchelle = oImage.scaled(oPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Without this ratio, a 600-pixel copy made for a 400-unit rectangle at 1.5 would be drawn
        // 600 units wide.
        oCopieEchelle.setDevicePixelRatio(rEchelle);
    }
    oPeintre.drawPixmap(oRect.topLeft(), oCopieEchelle);
}
