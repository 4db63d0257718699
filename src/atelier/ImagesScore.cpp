/*
 * Prepares a team's score pictures as JPEG bytes, each paired with its target path, and leaves
 * writing them to whoever receives the list. One way draws the whole series from the team's
 * colour, with or without a background picture; the other converts pictures supplied by the user.
 * Both name their results through CheminImageScore and encode them through EnJpeg, so the two
 * kinds are interchangeable in the show folder.
 */
#include "atelier/ImagesScore.h"

#include "platform/PoliceAffichage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {

// The bands, texts and gauge below are placed in fixed pixels for this 540 by 720 frame; changing
// the size means moving them too.
constexpr int kLargeur = 540;
constexpr int kHauteur = 720;
// Sets both the last picture of the drawn series and the score at which the gauge is full.
constexpr int kMiamsMax = 25;
// A teacher's picture larger than this is brought down to it: the display
// shows the pictures at a projector's size.
constexpr int kCoteMax = 2048;
constexpr int kQualiteJpeg = 92;

// Encodes in memory. An empty array means the encoding failed, which ImagesScorePropres relies on.
QByteArray EnJpeg(const QImage &aImage)
{
    QByteArray oOctets;
    QBuffer oTampon(&oOctets);
    oTampon.open(QIODevice::WriteOnly);
    if (!aImage.save(&oTampon, "JPG", kQualiteJpeg))
        return QByteArray();
    return oOctets;
}

// A text drawn in aCouleur with an outline of the contrasting colour around
// it, centred in aCadre.
void TexteDetoure(QPainter &p, const QRect &aCadre, const QFont &aPolice, const QString &aTexte,
                  const QColor &aCouleur)
{
    // The text is laid out at the origin, then moved by its real outline's centre, so digits sit
    // in the middle whatever the font's ascent and descent.
    QPainterPath oChemin;
    oChemin.addText(0, 0, aPolice, aTexte);
    const QRectF oBornes = oChemin.boundingRect();
    oChemin.translate(aCadre.center().x() - oBornes.center().x(),
                      aCadre.center().y() - oBornes.center().y());
    const QColor oContour = aCouleur.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white);
    p.setBrush(Qt::NoBrush);
    // The outline follows the text size: 15 pixels for a 300-pixel font, 4 for an 80-pixel one.
    // The font must have its size set in pixels, as pixelSize() is -1 otherwise.
    p.setPen(
        QPen(oContour, aPolice.pixelSize() / 20.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Outline first, fill second: the fill covers the inner half of the stroke, so the digits keep
    // their full thickness.
    p.drawPath(oChemin);
    p.setPen(Qt::NoPen);
    p.setBrush(aCouleur);
    p.drawPath(oChemin);
}

} // namespace

// For "Rouge" and 3 this gives "img/Rouge/Equipe rouge compteur 3 miams.jpg". The folder keeps the
// team's case, the file name is lower-cased, and "miams" stays plural even for 0 and 1.
QString CheminImageScore(const QString &aEquipe, int aMiams)
{
    return QStringLiteral("img/") + aEquipe + QStringLiteral("/Equipe ") + aEquipe.toLower() +
        QStringLiteral(" compteur ") + QString::number(aMiams) + QStringLiteral(" miams.jpg");
}

QImage DessineImageScore(const QString &aEquipe, const QColor &aCouleur, int aMiams,
                         const QString &aFamillePolice, const QImage &aFond)
{
    QImage oImage(kLargeur, kHauteur, QImage::Format_RGB32);
    QPainter p(&oImage);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A new QImage holds undefined pixels, so the whole frame is painted before anything else.
    p.fillRect(oImage.rect(), aFond.isNull() ? aCouleur.darker(300) : QColor(Qt::black));
    if (!aFond.isNull()) {
        // The picture fills the frame, cut at its edges rather than bordered.
        const QImage oFond =
            aFond.scaled(oImage.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Centres the overflow: a 1600 by 900 picture becomes 1280 by 720 and is drawn at x =
        // -370, losing 370 pixels on each side.
        p.drawImage((kLargeur - oFond.width()) / 2, (kHauteur - oFond.height()) / 2, oFond);
    }
    // The team's band, then the number, then how full the team's jar is.
    const QRect oBandeau(20, 20, kLargeur - 40, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(aCouleur);
    p.drawRoundedRect(oBandeau, 24, 24);
    QFont oPolice(aFamillePolice.isEmpty() ? p.font().family() : aFamillePolice);
    oPolice.setPixelSize(64);
    p.setFont(oPolice);
    p.setPen(aCouleur.lightness() > 140 ? Qt::black : Qt::white);
    p.drawText(oBandeau, Qt::AlignCenter, QStringLiteral("Équipe ") + aEquipe);

    const QRect oCadreNombre(0, 150, kLargeur, 380);
    const QRect oCadreMiams(0, 520, kLargeur, 100);
    const QString sMiams = aMiams <= 1 ? QStringLiteral("Miam") : QStringLiteral("Miams");
    // On the plain dark ground white text is enough; over a picture of unknown colours the text
    // needs its outline.
    if (aFond.isNull()) {
        oPolice.setPixelSize(300);
        p.setFont(oPolice);
        p.setPen(Qt::white);
        p.drawText(oCadreNombre, Qt::AlignCenter, QString::number(aMiams));
        oPolice.setPixelSize(80);
        p.setFont(oPolice);
        p.drawText(oCadreMiams, Qt::AlignCenter, sMiams);
    } else {
        oPolice.setPixelSize(300);
        TexteDetoure(p, oCadreNombre, oPolice, QString::number(aMiams), aCouleur);
        oPolice.setPixelSize(80);
        TexteDetoure(p, oCadreMiams, oPolice, sMiams, aCouleur);
    }

    const QRect oJauge(40, 640, kLargeur - 80, 40);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(aFond.isNull() ? QBrush(Qt::NoBrush) : QBrush(QColor(0, 0, 0, 140)));
    p.drawRoundedRect(oJauge, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(aCouleur);
    // Multiplies before dividing, as integers: 10 miams give 460 * 10 / 25 = 184 pixels, 25 give
    // the full 460. Dividing first would leave the bar empty until the last step.
    p.drawRoundedRect(
        QRect(oJauge.left(), oJauge.top(), oJauge.width() * aMiams / kMiamsMax, oJauge.height()),
        12, 12);
    return oImage;
}

QList<TAtelierSpectacle::TFichierDepose> ImagesScoreDessinees(const QString &aDossier,
                                                              const QString &aEquipe,
                                                              const QColor &aCouleur,
                                                              const QImage &aFond)
{
    // The show's font is registered once, ahead of the loop, because the drawing asks for it by
    // family name.
    TPoliceAffichage oPolice;
    oPolice.Enregistre(aDossier + QStringLiteral("font/horseshoeslemonade.ttf"));
    QList<TAtelierSpectacle::TFichierDepose> lstImages;
    // Both ends are included, which makes 26 pictures, from 0 to 25.
    for (int n = 0; n <= kMiamsMax; ++n) {
        TAtelierSpectacle::TFichierDepose oImage;
        oImage.sCible = CheminImageScore(aEquipe, n);
        oImage.oOctets = EnJpeg(DessineImageScore(aEquipe, aCouleur, n, oPolice.Famille(), aFond));
        lstImages.append(oImage);
    }
    return lstImages;
}

QImage LitImage(const QString &aChemin)
{
    QImageReader oLecteur(aChemin);
    // Applies the orientation stored in the file, so a photo taken with the camera turned comes
    // out upright. An unreadable file gives a null image.
    oLecteur.setAutoTransform(true);
    return oLecteur.read();
}

// The map's key is the score and its value the source file. Readable pictures are added to aImages
// even when the result is false, so the caller must go by the result, not by the list. aErreur is
// written only on failure.
bool ImagesScorePropres(const QString &aEquipe, const QMap<int, QString> &aFichiers,
                        QList<TAtelierSpectacle::TFichierDepose> &aImages, QString &aErreur)
{
    QStringList lstIllisibles;
    for (auto it = aFichiers.cbegin(); it != aFichiers.cend(); ++it) {
        QImage oImage = LitImage(it.value());
        if (oImage.isNull()) {
            lstIllisibles.append(QFileInfo(it.value()).fileName());
            // Goes on to the next file, so that one message can name every unreadable picture.
            continue;
        }
        // Only shrinks, keeping the proportions: 4000 by 3000 becomes 2048 by 1536, and smaller
        // pictures keep their size.
        if (oImage.width() > kCoteMax || oImage.height() > kCoteMax)
            oImage =
                oImage.scaled(kCoteMax, kCoteMax, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // JPEG has no transparency: what is transparent shows the display's black.
        QImage oOpaque(oImage.size(), QImage::Format_RGB32);
        oOpaque.fill(Qt::black);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // image is encoded.
        QPainter(&oOpaque).drawImage(0, 0, oImage);
        TAtelierSpectacle::TFichierDepose oFichier;
        oFichier.sCible = CheminImageScore(aEquipe, it.key());
        oFichier.oOctets = EnJpeg(oOpaque);
        if (oFichier.oOctets.isEmpty())
            lstIllisibles.append(QFileInfo(it.value()).fileName());
        else
            aImages.append(oFichier);
    }
    if (lstIllisibles.isEmpty())
        return true;
    aErreur = QStringLiteral("Images illisibles (abîmées ou d'un format inconnu) : ") +
        lstIllisibles.join(QStringLiteral(", ")) + QLatin1Char('.');
    return false;
}
