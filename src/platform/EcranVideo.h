#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

class QVideoSink;
class QVideoWidget;

// True when aOctets mapped bytes hold a packed picture of aTaille (RGB or
// grey, aBitsParPixel per pixel) whose lines are aPas bytes apart: every
// line whole, the last one included.
bool ImagePackeeComplete(qsizetype aOctets, int aPas, QSize aTaille, int aBitsParPixel);

// The display's video surface: the video scaled to fit, its aspect kept,
// centred on black.
// With a graphics card (or on Windows, macOS), Qt's video widget draws it.
// Without one (software rendering, no render node), the surface draws the
// frames itself from its own video sink: each frame is converted into one
// image kept from frame to frame, where Qt's widget makes a new image for
// every frame (0.9 MB for the sample show's 640 × 360 videos, 3.7 MB at
// 720p) and leaves the allocator's heaps fragmented over a class period.
class TEcranVideo : public QWidget
{
    Q_OBJECT

public:
    TEcranVideo(bool aRenduLogiciel, QWidget *aParent = nullptr);

    // What the media player draws into: Qt's video widget, or the surface's
    // own sink.
    QObject *SortieLecteur() const;
    QVideoSink *videoSink() const;
    bool RenduLogiciel() const { return pSink != nullptr; }

    // The last frame drawn, as an image (software rendering only); null
    // before the first frame and after an empty one.
    QImage ImageTrame() const { return bImageValide ? oImage : QImage(); }

protected:
    void paintEvent(QPaintEvent *aEvenement) override;

private:
    void RecoitTrame(const QVideoFrame &aTrame);
    // The frame received last, converted into oImage (allocated again only
    // when the frame size changes), then let go.
    void Convertit();

    QVideoWidget *pWidgetQt = nullptr;
    QVideoSink *pSink = nullptr;
    QVideoFrame oTrame;
    QImage oImage;
    bool bAConvertir = false;
    bool bImageValide = false;
};
