// The video surface drawn in software: frames converted as Qt converts them,
// the picture scaled to fit with its aspect kept on black, one image kept
// from frame to frame.
#include "platform/EcranVideo.h"

#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <cstdlib>

namespace {

// A frame of the given format whose samples vary across the picture (every
// plane written with its own pattern); or only 0 and 255, in all mixes.
QVideoFrame Trame(QVideoFrameFormat::PixelFormat aFormat, QSize aTaille, bool aExtremes = false)
{
    QVideoFrame oTrame(QVideoFrameFormat(aTaille, aFormat));
    // A format that cannot be mapped gives an invalid frame, which conversion() checks for before
    // using it.
    if (!oTrame.map(QVideoFrame::WriteOnly))
        return {};
    for (int iPlan = 0; iPlan < oTrame.planeCount(); ++iPlan) {
        uchar *pPlan = oTrame.bits(iPlan);
        // The stride can be wider than the visible row; the padding gets the pattern too.
        const int iPas = oTrame.bytesPerLine(iPlan);
        // The row count comes from the mapped size, so half-height chroma planes are filled
        // without knowing the format.
        const int iLignes = oTrame.mappedBytes(iPlan) / iPas;
        // In the normal pattern plane 0 runs from 16 to 235 and the others from 78 to 177; the
        // first byte of plane 1 is 78 + 13 = 91. In the extreme one the squares are 1 sample wide
        // in plane 0, 2 in plane 1 and 4 in plane 2, so the planes meet in every mix of 0 and 255.
        for (int y = 0; y < iLignes; ++y)
            for (int x = 0; x < iPas; ++x)
                pPlan[y * iPas + x] = aExtremes
                    ? uchar(((x >> iPlan) ^ (y >> iPlan)) & 1 ? 255 : 0)
                    : uchar(iPlan == 0 ? 16 + (x * 7 + y * 3) % 220
                                       : 78 + (x * 5 + y * 11 + iPlan * 13) % 100);
    }
    // Writing has to end here: the surface and Qt map the frame again to read it.
    oTrame.unmap();
    return oTrame;
}

// The largest difference over the three channels, alpha left out: (10, 20, 30) against (12, 20,
// 25) gives 5.
int Ecart(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Exactly black, with no tolerance. Alpha is ignored, so an opaque black pixel counts.
bool Noir(QRgb aPixel)
{
    return qRed(aPixel) == 0 && qGreen(aPixel) == 0 && qBlue(aPixel) == 0;
}

} // namespace

class TstEcranVideo : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void dispositionEtImageGardee_data();
    void dispositionEtImageGardee();
    void tramesImpaires_data();
    void tramesImpaires();
    void trameVide();
    void imagePackeeComplete_data();
    void imagePackeeComplete();
};

void TstEcranVideo::conversion_data()
{
    QTest::addColumn<QVideoFrameFormat::PixelFormat>("eFormat");
    QTest::addColumn<QSize>("oTaille");
    QTest::addColumn<bool>("bExtremes");
    QTest::addRow("YUV420P") << QVideoFrameFormat::Format_YUV420P << QSize(64, 36) << false;
    // Samples of 0 and 255 lie outside the nominal video range, so the conversion has to clamp its
    // results as Qt does.
    QTest::addRow("YUV420P, valeurs extrêmes")
        << QVideoFrameFormat::Format_YUV420P << QSize(64, 36) << true;
    // The same planes as YUV420P with the two chroma ones swapped; NV21 stands in the same
    // relation to NV12. A mix-up of the two would show as wrong colours.
    QTest::addRow("YV12") << QVideoFrameFormat::Format_YV12 << QSize(64, 36) << false;
    QTest::addRow("NV12") << QVideoFrameFormat::Format_NV12 << QSize(64, 36) << false;
    QTest::addRow("NV21") << QVideoFrameFormat::Format_NV21 << QSize(32, 10) << false;
    QTest::addRow("XRGB8888") << QVideoFrameFormat::Format_XRGB8888 << QSize(40, 30) << false;
    QTest::addRow("BGRX8888") << QVideoFrameFormat::Format_BGRX8888 << QSize(40, 30) << false;
    QTest::addRow("UYVY (conversion de Qt)")
        << QVideoFrameFormat::Format_UYVY << QSize(40, 30) << false;
}

void TstEcranVideo::conversion()
{
    QFETCH(QVideoFrameFormat::PixelFormat, eFormat);
    QFETCH(QSize, oTaille);
    QFETCH(bool, bExtremes);
    const QVideoFrame oTrame = Trame(eFormat, oTaille, bExtremes);
    QVERIFY(oTrame.isValid());
    TEcranVideo oEcran(true);
    // The surface has the size of the frame, so nothing is scaled and pixels can be compared one
    // to one.
    oEcran.resize(oTaille);
    oEcran.videoSink()->setVideoFrame(oTrame);
    // grab() paints the widget without showing it. All images are brought to RGB32 so that only
    // colours can differ.
    const QImage oPeinte = oEcran.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage oImage = oEcran.ImageTrame();
    // Qt's own conversion of the same frame is the reference.
    const QImage oQt = QVideoFrame(oTrame).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(oImage.size(), oTaille);
    QCOMPARE(oQt.size(), oTaille);
    // The worst difference is kept and judged once after the loops, so that a failure prints its
    // size.
    int iPire = 0;
    for (int y = 0; y < oTaille.height(); ++y)
        for (int x = 0; x < oTaille.width(); ++x) {
            iPire = std::max(iPire, Ecart(oImage.pixel(x, y), oQt.pixel(x, y)));
            // Shown as converted, at its own size.
            QCOMPARE(oPeinte.pixel(x, y), oImage.pixel(x, y));
        }
    // Rounding only.
    QVERIFY2(iPire <= 2, qPrintable(QString::number(iPire)));
}

void TstEcranVideo::dispositionEtImageGardee_data()
{
    QTest::addColumn<QSize>("oEcran");
    QTest::addColumn<QRect>("oAttendu");
    // Width limits: 200 / 160 = 1.25, and 90 x 1.25 = 112.5 gives 112 rows. The 88 left over are
    // shared, 44 above and 44 below.
    QTest::addRow("bandes en haut et en bas") << QSize(200, 200) << QRect(0, 44, 200, 112);
    // Height limits, at scale 1: the picture stays 160 wide and (400 - 160) / 2 = 120 is left on
    // each side.
    QTest::addRow("bandes à gauche et à droite") << QSize(400, 90) << QRect(120, 0, 160, 90);
    QTest::addRow("sans bandes, taille de la vidéo") << QSize(160, 90) << QRect(0, 0, 160, 90);
}

void TstEcranVideo::dispositionEtImageGardee()
{
    QFETCH(QSize, oEcran);
    QFETCH(QRect, oAttendu);
    TEcranVideo oSurface(true);
    oSurface.resize(oEcran);
    const QVideoFrame oTrame = Trame(QVideoFrameFormat::Format_YUV420P, QSize(160, 90));
    oSurface.videoSink()->setVideoFrame(oTrame);
    const QImage oPeinte = oSurface.grab().toImage();
    const QRect oVue = oPeinte.rect();
    // The corners fall in the bars or in the picture depending on the row of data; the centre is
    // inside it in all three.
    for (const QPoint &oPoint :
         {oVue.topLeft(), oVue.bottomRight(), oVue.topRight(), oVue.bottomLeft(), oVue.center()}) {
        // Inside the picture its pixels (never black in this frame), the bars outside.
        QCOMPARE(Noir(oPeinte.pixel(oPoint)), !oAttendu.contains(oPoint));
    }
    // The picture's own corners, which catch one drawn too small or shifted. QRect's bottomRight()
    // is the last pixel inside: (199, 155) in the first row.
    for (const QPoint &oPoint : {oAttendu.topLeft(), oAttendu.bottomRight()})
        QVERIFY(!Noir(oPeinte.pixel(oPoint)));

    // The next frame of the same size goes into the same image.
    const uchar *pPixels = oSurface.ImageTrame().constBits();
    oSurface.videoSink()->setVideoFrame(Trame(QVideoFrameFormat::Format_YUV420P, QSize(160, 90)));
    oSurface.grab();
    // Only the addresses are compared. constBits() is needed because bits() could detach a shared
    // image and give another address.
    QCOMPARE(oSurface.ImageTrame().constBits(), pPixels);
}

void TstEcranVideo::tramesImpaires_data()
{
    QTest::addColumn<QVideoFrameFormat::PixelFormat>("eFormat");
    QTest::addRow("YUV420P") << QVideoFrameFormat::Format_YUV420P;
    QTest::addRow("NV12") << QVideoFrameFormat::Format_NV12;
}

void TstEcranVideo::tramesImpaires()
{
    // Odd sides: the last chroma column and row cover one pixel, and Qt may
    // give the frame one chroma row less than the picture needs (never read
    // past the planes: the sanitizer build checks it).
    QFETCH(QVideoFrameFormat::PixelFormat, eFormat);
    // Both chroma sides round up, to 17 x 9 samples; rounding down would leave the last column and
    // row of pixels without colour.
    const QSize oTaille(33, 17);
    TEcranVideo oEcran(true);
    oEcran.resize(oTaille);
    oEcran.videoSink()->setVideoFrame(Trame(eFormat, oTaille));
    const QImage oPeinte = oEcran.grab().toImage();
    QCOMPARE(oEcran.ImageTrame().size(), oTaille);
    // The bottom right pixel is the one that depends on the last chroma column and the last chroma
    // row together.
    QVERIFY(!Noir(oPeinte.pixel(32, 16)));
}

void TstEcranVideo::trameVide()
{
    // A stopped player sends an empty frame: the surface turns black.
    TEcranVideo oEcran(true);
    oEcran.resize(80, 60);
    // Black before the first frame as well.
    QVERIFY(Noir(oEcran.grab().toImage().pixel(40, 30)));
    // A real picture comes in between, so that the black checked afterwards can only come from the
    // empty frame.
    oEcran.videoSink()->setVideoFrame(Trame(QVideoFrameFormat::Format_NV12, QSize(80, 60)));
    QVERIFY(!Noir(oEcran.grab().toImage().pixel(40, 30)));
    oEcran.videoSink()->setVideoFrame(QVideoFrame());
    QVERIFY(Noir(oEcran.grab().toImage().pixel(40, 30)));
    // The converted image is let go too, not just hidden behind black.
    QVERIFY(oEcran.ImageTrame().isNull());
}

// The bytes needed are 16 full strides plus one bare row, since the last row may come without
// padding. A bare row of 33 pixels takes 132 bytes at 32 bits, 66 at 16 and 33 at 8.
void TstEcranVideo::imagePackeeComplete_data()
{
    QTest::addColumn<qsizetype>("octets");
    QTest::addColumn<int>("pas");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("complete");
    // A 33 x 17 picture.
    QTest::addRow("RGB32 entière") << qsizetype(132 * 17) << 132 << 32 << true;
    // 136 x 16 + 132 = 2308 bytes: 4 fewer than 17 full strides, yet each pixel is there.
    QTest::addRow("RGB32 sans remplissage après la dernière ligne")
        << qsizetype(136 * 16 + 132) << 136 << 32 << true;
    QTest::addRow("RGB32 courte d'une ligne") << qsizetype(132 * 16) << 132 << 32 << false;
    // 2243 bytes where 2244 are needed: one missing byte is enough to refuse the picture.
    QTest::addRow("RGB32 courte d'un octet") << qsizetype(132 * 17 - 1) << 132 << 32 << false;
    // Here the stride itself is too short: 128 bytes cannot hold a row of 132, so rows would
    // overlap.
    QTest::addRow("pas plus court qu'une ligne") << qsizetype(128 * 17) << 128 << 32 << false;
    // 36 x 16 + 33 = 609 bytes is the exact minimum; the next row has 608 and is refused.
    QTest::addRow("gris 8 bits entière") << qsizetype(36 * 16 + 33) << 36 << 8 << true;
    QTest::addRow("gris 8 bits courte") << qsizetype(36 * 16 + 32) << 36 << 8 << false;
    QTest::addRow("gris 16 bits courte") << qsizetype(66 * 17 - 2) << 66 << 16 << false;
    // Nothing mapped is refused even though the stride is right.
    QTest::addRow("rien de projeté") << qsizetype(0) << 132 << 32 << false;
}

void TstEcranVideo::imagePackeeComplete()
{
    QFETCH(qsizetype, octets);
    QFETCH(int, pas);
    QFETCH(int, bits);
    QFETCH(bool, complete);
    QCOMPARE(ImagePackeeComplete(octets, pas, QSize(33, 17), bits), complete);
}

// Widgets are resized and grabbed here, so the tests need a full application object, not the
// GUI-less main.
QTEST_MAIN(TstEcranVideo)
#include "tst_ecranvideo.moc"
