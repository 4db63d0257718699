#include "display/CacheImages.h"

#include "util/Erreurs.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

TCacheImages::TCacheImages(int aMaxMegaOctets)
    : oCache(qMax(1, aMaxMegaOctets) * 1024)
{ }

QPixmap TCacheImages::Charge(const QString &aChemin)
{
    if (const QPixmap *pImage = oCache.object(aChemin))
        return *pImage;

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

    // The format follows the file's extension, as for the original pictures;
    // a file whose content does not match is still read by its content.
    QImageReader oLecteur(aChemin);
    oLecteur.setDecideFormatFromContent(false);
    const QImage oDecodee = oLecteur.read();
    if (oDecodee.isNull())
        throw EErreur(MessageOuvertureFichier(
            aChemin, QStringLiteral("Image illisible ou format non reconnu.")));

    const QPixmap oImage = QPixmap::fromImage(oDecodee);
    const qint64 iCout = qMax<qint64>(1, (qint64(oImage.width()) * oImage.height() * 4) / 1024);
    auto *pCopie = new QPixmap(oImage);
    // QCache refuses (and deletes) an object costlier than the whole cache;
    // the picture is still returned.
    oCache.insert(aChemin, pCopie, iCout);
    return oImage;
}
