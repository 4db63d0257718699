#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// A picture control of the display. It keeps the decoded picture as given
// (never re-decodes it) and draws it in one of three ways; the scaled copy
// is kept until the picture or the control's size changes.
class TImageEchelle : public QLabel
{
    Q_OBJECT
public:
    enum TMode {
        Centree, // natural size, centred; scaled down only when too large
        Ajustee, // as large as fits, aspect kept, centred
        Etiree // stretched over the whole control
    };

    explicit TImageEchelle(TMode aMode, QWidget *aParent = nullptr);

    TMode Mode() const { return eMode; }
    // Shows aImage; aFichier names where it came from (empty for resources).
    void SetImage(const QPixmap &aImage, const QString &aFichier = QString());
    QPixmap Image() const { return oImage; }
    // The file of the picture shown, empty while none has been loaded.
    QString Fichier() const { return sFichier; }

    // The control takes the size its container gives it: a large picture
    // must never push the window to grow.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *aEvenement) override;

private:
    QRect ZoneDessin() const;

    TMode eMode;
    QPixmap oImage;
    QString sFichier;
    QPixmap oCopieEchelle; // oImage scaled to the last drawing rectangle
};
