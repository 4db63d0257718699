#include "display/CacheImages.h"

#include "util/Erreurs.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct TCacheImages::TPreparation
{
    std::mutex oVerrou;
    std::condition_variable oFin;
    QStringList lstAttendues; // not decoded yet, in order
    QHash<QString, QImage> oImages; // decoded; null when the file failed
};

namespace {

// The format a picture is drawn in: converting it here spares the window
// thread the conversion when it becomes a pixmap.
QImage PourAffichage(QImage aImage)
{
    const QImage::Format eFormat =
        aImage.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (aImage.format() != eFormat)
        aImage.convertTo(eFormat);
    return aImage;
}

QImage Decode(const QString &aChemin)
{
    // The format follows the file's extension, as for the original pictures;
    // a file whose content does not match is still read by its content.
    QImageReader oLecteur(aChemin);
    oLecteur.setDecideFormatFromContent(false);
    return oLecteur.read();
}

} // namespace

TCacheImages::TCacheImages(int aMaxMegaOctets)
    : oCache(qMax(1, aMaxMegaOctets) * 1024)
{ }

void TCacheImages::Prepare(const QStringList &aChemins)
{
    auto pNouvelle = std::make_shared<TPreparation>();
    pNouvelle->lstAttendues = aChemins;
    // A preparation still running goes on alone; its pictures are dropped.
    pPreparation = pNouvelle;
    QThreadPool::globalInstance()->start([pNouvelle, aChemins] {
        for (const QString &sChemin : aChemins) {
            const QImage oImage =
                QFileInfo(sChemin).isFile() ? PourAffichage(Decode(sChemin)) : QImage();
            const std::lock_guard<std::mutex> oVerrou(pNouvelle->oVerrou);
            pNouvelle->oImages.insert(sChemin, oImage);
            pNouvelle->lstAttendues.removeOne(sChemin);
            pNouvelle->oFin.notify_all();
        }
    });
}

QPixmap TCacheImages::Charge(const QString &aChemin, bool aGarde)
{
    if (const QPixmap *pImage = oCache.object(aChemin))
        return *pImage;

    // A picture being prepared is waited for, then taken.
    QImage oPreparee;
    if (pPreparation) {
        bool bEpuisee = false;
        {
            TPreparation &oPreparation = *pPreparation;
            std::unique_lock<std::mutex> oVerrou(oPreparation.oVerrou);
            // Should the thread be held up (the pool busy with something
            // else), the picture is read here rather than waited for on end.
            if (oPreparation.oFin.wait_for(oVerrou, std::chrono::seconds(5), [&] {
                    return !oPreparation.lstAttendues.contains(aChemin);
                }))
                oPreparee = oPreparation.oImages.take(aChemin);
            bEpuisee = oPreparation.lstAttendues.isEmpty() && oPreparation.oImages.isEmpty();
        }
        if (bEpuisee)
            pPreparation.reset();
    }
    if (!oPreparee.isNull())
        return Garde(aChemin, QPixmap::fromImage(std::move(oPreparee)), aGarde);

    const QFileInfo oInfo(aChemin);
    if (aChemin.isEmpty() || !oInfo.exists())
        throw EErreur(MessageOuvertureFichier(
            aChemin, QStringLiteral("Le fichier spécifié est introuvable.")));
    if (oInfo.isDir())
        throw EErreur(MessageOuvertureFichier(
            aChemin, QStringLiteral("Le chemin désigne un dossier, pas un fichier.")));
    // A named pipe or a device would block or never end: only regular files.
    if (!oInfo.isFile())
        throw EErreur(MessageOuvertureFichier(
            aChemin, QStringLiteral("Le chemin ne désigne pas un fichier ordinaire.")));
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly))
        throw EErreur(MessageOuvertureFichier(
            aChemin,
            oFichier.error() == QFileDevice::PermissionsError || !oInfo.isReadable()
                ? QStringLiteral("Accès refusé.")
                : QStringLiteral("Erreur de lecture du fichier.")));
    oFichier.close();

    const QImage oDecodee = Decode(aChemin);
    if (oDecodee.isNull())
        throw EErreur(MessageOuvertureFichier(
            aChemin, QStringLiteral("Image illisible ou format non reconnu.")));
    return Garde(aChemin, QPixmap::fromImage(oDecodee), aGarde);
}

QPixmap TCacheImages::Garde(const QString &aChemin, const QPixmap &aImage, bool aGarde)
{
    if (!aGarde)
        return aImage;
    const qint64 iCout = qMax<qint64>(1, (qint64(aImage.width()) * aImage.height() * 4) / 1024);
    auto *pCopie = new QPixmap(aImage);
    // QCache refuses (and deletes) an object costlier than the whole cache;
    // the picture is still returned.
    oCache.insert(aChemin, pCopie, iCout);
    return aImage;
}
