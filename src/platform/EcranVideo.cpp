#include "platform/EcranVideo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// ITU-R BT.601, video range, as Qt converts these frames itself, so that the
// video looks the same; in tables, computed once: a 720p frame in about 2 ms
// on one core.
struct TTablesYuv
{
    std::array<int, 256> tY {}, tRv {}, tGu {}, tGv {}, tBu {};
    // 0..255 from the sums >> 8, which stay within -384..639.
    std::array<quint8, 1024> tBorne {};
    TTablesYuv()
    {
        for (int i = 0; i < 256; ++i) {
            tY[size_t(i)] = (i - 16) * 298 + 128;
            tRv[size_t(i)] = 409 * (i - 128);
            tGu[size_t(i)] = 100 * (i - 128);
            tGv[size_t(i)] = 208 * (i - 128);
            tBu[size_t(i)] = 516 * (i - 128);
        }
        for (int i = 0; i < 1024; ++i)
            tBorne[size_t(i)] = quint8(std::clamp(i - 384, 0, 255));
    }
};

const TTablesYuv &TablesYuv()
{
    static const TTablesYuv oTables;
    return oTables;
}

// Planar or semi-planar 4:2:0 frames (YUV420P, YV12, NV12, NV21): iLignesY
// rows of iPasY bytes of luma; pU and pV point at the first chroma samples,
// iEcart bytes apart, iLignesUv rows of iPasUv bytes.
struct TPlans420
{
    const uchar *pY = nullptr;
    int iPasY = 0;
    int iLignesY = 0;
    const uchar *pU = nullptr;
    const uchar *pV = nullptr;
    int iPasUv = 0;
    int iLignesUv = 0;
    int iEcart = 1;
};

// Whether the planes hold the whole picture (a frame of odd height may come
// with its last chroma row missing: the row before is used again).
bool PlansComplets(const TPlans420 &aPlans, QSize aTaille)
{
    return aPlans.pY && aPlans.pU && aPlans.pV && aPlans.iPasY >= aTaille.width() &&
        aPlans.iLignesY >= aTaille.height() && aPlans.iLignesUv > 0 &&
        aPlans.iLignesUv >= aTaille.height() / 2 &&
        aPlans.iPasUv >= (aTaille.width() + 1) / 2 * aPlans.iEcart;
}

void Convertit420(const TPlans420 &aPlans, QImage &aImage)
{
    const TTablesYuv &t = TablesYuv();
    const quint8 *pBorne = t.tBorne.data() + 384;
    const auto Pixel = [pBorne](int aY, int aRv, int aGuv, int aBu) {
        return 0xff000000u | quint32(pBorne[(aY + aRv) >> 8]) << 16 |
            quint32(pBorne[(aY - aGuv) >> 8]) << 8 | quint32(pBorne[(aY + aBu) >> 8]);
    };
    const int iLargeur = aImage.width();
    const int iHauteur = aImage.height();
    uchar *pDebut = aImage.bits();
    const qsizetype iPasImage = aImage.bytesPerLine();
    for (int y = 0; y < iHauteur; ++y) {
        const int iLigneUv = std::min(y / 2, aPlans.iLignesUv - 1);
        const uchar *pY = aPlans.pY + qsizetype(y) * aPlans.iPasY;
        const uchar *pU = aPlans.pU + qsizetype(iLigneUv) * aPlans.iPasUv;
        const uchar *pV = aPlans.pV + qsizetype(iLigneUv) * aPlans.iPasUv;
        auto *pSortie = reinterpret_cast<quint32 *>(pDebut + y * iPasImage);
        for (int x = 0; x < iLargeur; x += 2) {
            const uchar u = pU[(x / 2) * aPlans.iEcart];
            const uchar v = pV[(x / 2) * aPlans.iEcart];
            const int iRv = t.tRv[v];
            const int iGuv = t.tGu[u] + t.tGv[v];
            const int iBu = t.tBu[u];
            pSortie[x] = Pixel(t.tY[pY[x]], iRv, iGuv, iBu);
            if (x + 1 < iLargeur)
                pSortie[x + 1] = Pixel(t.tY[pY[x + 1]], iRv, iGuv, iBu);
        }
    }
}

// The planes of a mapped 4:2:0 frame; no chroma planes for other formats.
TPlans420 Plans420(const QVideoFrame &aTrame)
{
    TPlans420 oPlans;
    oPlans.pY = aTrame.bits(0);
    oPlans.iPasY = aTrame.bytesPerLine(0);
    if (aTrame.planeCount() < 2 || oPlans.iPasY <= 0)
        return oPlans;
    oPlans.iLignesY = aTrame.mappedBytes(0) / oPlans.iPasY;
    oPlans.iPasUv = aTrame.bytesPerLine(1);
    oPlans.iLignesUv = oPlans.iPasUv > 0 ? aTrame.mappedBytes(1) / oPlans.iPasUv : 0;
    switch (aTrame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12:
        if (aTrame.planeCount() == 3 && aTrame.bytesPerLine(2) == oPlans.iPasUv) {
            oPlans.iLignesUv = std::min(oPlans.iLignesUv, aTrame.mappedBytes(2) / oPlans.iPasUv);
            const bool bYv12 = aTrame.pixelFormat() == QVideoFrameFormat::Format_YV12;
            oPlans.pU = aTrame.bits(bYv12 ? 2 : 1);
            oPlans.pV = aTrame.bits(bYv12 ? 1 : 2);
        }
        break;
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21: {
        const uchar *pUv = aTrame.bits(1);
        const bool bNv21 = aTrame.pixelFormat() == QVideoFrameFormat::Format_NV21;
        oPlans.pU = bNv21 ? pUv + 1 : pUv;
        oPlans.pV = bNv21 ? pUv : pUv + 1;
        oPlans.iEcart = 2;
        break;
    }
    default:
        break;
    }
    return oPlans;
}

} // namespace

TEcranVideo::TEcranVideo(bool aRenduLogiciel, QWidget *aParent)
    : QWidget(aParent)
{
    QPalette oPalette = palette();
    oPalette.setColor(QPalette::Window, Qt::black);
    setPalette(oPalette);
    if (aRenduLogiciel) {
        // Every pixel is painted (the picture and its bars).
        setAttribute(Qt::WA_OpaquePaintEvent);
        pSink = new QVideoSink(this);
        // Frames may come from the player's threads: handled on this one.
        connect(pSink, &QVideoSink::videoFrameChanged, this, &TEcranVideo::RecoitTrame);
    } else {
        setAutoFillBackground(true);
        auto *pDisposition = new QVBoxLayout(this);
        pDisposition->setContentsMargins(0, 0, 0, 0);
        pWidgetQt = new QVideoWidget(this);
        pWidgetQt->setAspectRatioMode(Qt::KeepAspectRatio);
        pDisposition->addWidget(pWidgetQt);
    }
}

QObject *TEcranVideo::SortieLecteur() const
{
    return pSink ? static_cast<QObject *>(pSink) : static_cast<QObject *>(pWidgetQt);
}

QVideoSink *TEcranVideo::videoSink() const
{
    return pSink ? pSink : pWidgetQt->videoSink();
}

void TEcranVideo::RecoitTrame(const QVideoFrame &aTrame)
{
    // Kept as it comes and converted when painted: a frame that a hidden
    // surface never paints costs nothing.
    oTrame = aTrame;
    bAConvertir = true;
    update();
}

bool ImagePackeeComplete(qsizetype aOctets, int aPas, QSize aTaille, int aBitsParPixel)
{
    if (aTaille.isEmpty() || aBitsParPixel <= 0 || aPas <= 0)
        return false;
    const qsizetype iLigne = (qsizetype(aTaille.width()) * aBitsParPixel + 7) / 8;
    return aPas >= iLigne && aOctets >= qsizetype(aPas) * (aTaille.height() - 1) + iLigne;
}

void TEcranVideo::Convertit()
{
    bAConvertir = false;
    bImageValide = false;
    QVideoFrame oSource = std::exchange(oTrame, QVideoFrame());
    if (!oSource.isValid() || !oSource.map(QVideoFrame::ReadOnly))
        return;
    const QSize oTaille = oSource.size();
    if (oImage.size() != oTaille || oImage.format() != QImage::Format_RGB32)
        oImage = QImage(oTaille, QImage::Format_RGB32);
    if (oImage.isNull()) {
        oSource.unmap();
        return;
    }
    const TPlans420 oPlans = Plans420(oSource);
    if (PlansComplets(oPlans, oTaille)) {
        Convertit420(oPlans, oImage);
        bImageValide = true;
    } else {
        // Frames already in an image format are drawn into the kept image
        // straight from their mapped pixels; any other format goes through
        // Qt's own conversion.
        const QImage::Format eImage =
            QVideoFrameFormat::imageFormatFromPixelFormat(oSource.pixelFormat());
        QPainter oPeintre(&oImage);
        oPeintre.setCompositionMode(QPainter::CompositionMode_Source);
        // A frame whose mapped bytes are fewer than its picture needs is
        // never read past its end: nothing is drawn from it.
        if (eImage != QImage::Format_Invalid &&
            !ImagePackeeComplete(oSource.mappedBytes(0), oSource.bytesPerLine(0), oTaille,
                                 QImage::toPixelFormat(eImage).bitsPerPixel())) {
            bImageValide = false;
        } else if (eImage != QImage::Format_Invalid) {
            oPeintre.drawImage(0, 0,
                               QImage(oSource.bits(0), oTaille.width(), oTaille.height(),
                                      oSource.bytesPerLine(0), eImage));
            bImageValide = true;
        } else {
            oSource.unmap();
            const QImage oQt = oSource.toImage();
            oPeintre.drawImage(0, 0, oQt);
            bImageValide = !oQt.isNull();
        }
    }
    if (oSource.isMapped())
        oSource.unmap();
}

void TEcranVideo::paintEvent(QPaintEvent *aEvenement)
{
    if (!pSink) {
        QWidget::paintEvent(aEvenement);
        return;
    }
    if (bAConvertir)
        Convertit();
    QPainter oPeintre(this);
    if (!bImageValide) {
        oPeintre.fillRect(aEvenement->rect(), Qt::black);
        return;
    }
    QRect oCible(QPoint(0, 0), oImage.size().scaled(size(), Qt::KeepAspectRatio));
    oCible.moveCenter(rect().center());
    // The bars around the picture, black.
    for (const QRect &oBande : QRegion(aEvenement->rect()).subtracted(oCible))
        oPeintre.fillRect(oBande, Qt::black);
    oPeintre.drawImage(oCible, oImage);
}
