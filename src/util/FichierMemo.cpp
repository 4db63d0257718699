#include "util/FichierMemo.h"

#include "util/Erreurs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

QByteArray DonneContenuMemo(const QStringList &aLignes)
{
    QString sTexte;
    for (const QString &sLigne : aLignes)
        sTexte += sLigne + QStringLiteral("\r\n");
    QStringEncoder oEncodeur(QStringConverter::System);
    return oEncodeur.encode(sTexte);
}

QString MessageEcritureFichier(const QString &aChemin, const QString &aRaison)
{
    return QStringLiteral("Impossible d'écrire le fichier \"") + QDir::toNativeSeparators(aChemin)
            + QStringLiteral("\". ") + aRaison;
}

namespace {

// A French reason for a failed write, from what is at the path, unless
// aRaison tells it from the system's error.
QString DonneRaisonEchec(const QString &aChemin, const QSaveFile &aFichier,
                         const std::function<QString(const QString &)> &aRaison)
{
    const QString sSysteme = aRaison ? aRaison(aChemin) : QString();
    const QFileInfo oInfo(aChemin);
    if (oInfo.isDir())
        return QStringLiteral("Le chemin désigne un dossier, pas un fichier.");
    const QFileInfo oDossier(oInfo.absolutePath());
    if (!oDossier.exists())
        return QStringLiteral("Le dossier du fichier est introuvable.");
    if (!oDossier.isDir())
        return QStringLiteral("Le chemin du dossier désigne un fichier, pas un dossier.");
    if (!sSysteme.isEmpty())
        return sSysteme;
    // QSaveFile reports a refused creation as a plain opening error.
    if (aFichier.error() == QFileDevice::PermissionsError || !oDossier.isWritable() ||
        (oInfo.exists() && !oInfo.isWritable()))
        return QStringLiteral("Accès refusé.");
    return QStringLiteral("Erreur d'écriture du fichier (") + aFichier.errorString()
            + QStringLiteral(").");
}

} // namespace

void EcritFichierAtomique(const QString &aChemin, const QByteArray &aContenu,
                          const std::function<QString(const QString &)> &aRaison)
{
    if (aChemin.isEmpty())
        throw EErreur(MessageEcritureFichier(aChemin, QStringLiteral("Aucun nom de fichier.")));
    QSaveFile oFichier(aChemin);
    // A folder at the path is refused before anything is written.
    if (QFileInfo(aChemin).isDir() || !oFichier.open(QIODevice::WriteOnly))
        throw EErreur(
            MessageEcritureFichier(aChemin, DonneRaisonEchec(aChemin, oFichier, aRaison)));
    // Flushed here: commit does not report a buffer that could not be
    // written (a full disk), and would rename a cut file over the memo.
    if (oFichier.write(aContenu) != aContenu.size() || !oFichier.flush()) {
        const QString sRaison = DonneRaisonEchec(aChemin, oFichier, aRaison);
        oFichier.cancelWriting();
        throw EErreur(MessageEcritureFichier(aChemin, sRaison));
    }
    if (!oFichier.commit())
        throw EErreur(
            MessageEcritureFichier(aChemin, DonneRaisonEchec(aChemin, oFichier, aRaison)));
}
