/*
 * Turns the system's last error code into a cause, then into a French sentence for the user, and
 * gives folder creation and file writing that report failures this way. A caller clears the code,
 * makes its file call and reads the code at once on the same thread, since a later system call may
 * change it. The sentence comes from the cause when there is one, and otherwise from the state of
 * the folder and its disk. Brief obstacles are met by repeating the whole action a few times
 * before the failure is reported.
 */
#include "platform/ErreurFichier.h"

#include "util/Erreurs.h"
#include "util/FichierMemo.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>
#include <cerrno>
#include <cstring>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

int DerniereErreurFichier()
{
#if defined(Q_OS_WIN)
    return int(GetLastError());
#else
    return errno;
#endif
}

// A call that succeeds need not reset the code, so without this an old failure could be taken for
// the reason of the next one.
void EffaceErreurFichier()
{
#if defined(Q_OS_WIN)
    SetLastError(ERROR_SUCCESS);
#else
    errno = 0;
#endif
}

// For a refusal decided by the program itself, with no system call behind it: the code sorts as
// DejaPris on either system, so it gets the same sentence as a real collision.
int ErreurFichierExistant()
{
#if defined(Q_OS_WIN)
    return ERROR_FILE_EXISTS;
#else
    return EEXIST;
#endif
}

// The numbers differ between systems, hence one list for each. A code of 0 or one not listed gives
// Inconnue, which sends RaisonEchecEcriture on to examine the folder.
TCauseEcriture CauseErreurFichier(int aErreurSysteme)
{
    switch (aErreurSysteme) {
#if defined(Q_OS_WIN)
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return TCauseEcriture::DisquePlein;
    case ERROR_WRITE_PROTECT:
        return TCauseEcriture::LectureSeule;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return TCauseEcriture::FichierTenu;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
        return TCauseEcriture::DossierIntrouvable;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
        return TCauseEcriture::AccesRefuse;
    case ERROR_FILE_TOO_LARGE:
        return TCauseEcriture::TropGros;
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return TCauseEcriture::Materielle;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return TCauseEcriture::DejaPris;
#else
    case ENOSPC:
#ifdef EDQUOT
    // A user's quota used up counts as a full disk; not every system defines this code.
    case EDQUOT:
#endif
        return TCauseEcriture::DisquePlein;
    case EROFS:
        return TCauseEcriture::LectureSeule;
    case ETXTBSY:
    case EBUSY:
        return TCauseEcriture::FichierTenu;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
        return TCauseEcriture::DossierIntrouvable;
    case EACCES:
    case EPERM:
        return TCauseEcriture::AccesRefuse;
    case EFBIG:
        return TCauseEcriture::TropGros;
    case EIO:
        return TCauseEcriture::Materielle;
    case EEXIST:
        return TCauseEcriture::DejaPris;
#endif
    default:
        return TCauseEcriture::Inconnue;
    }
}

QString RaisonEchecEcriture(int aErreurSysteme, const QString &aDossier)
{
    const QString sPlein = QStringLiteral("Le disque est plein.");
    const QString sLectureSeule = QStringLiteral("Le disque est en lecture seule.");
    const QString sAbsent = QStringLiteral("Le dossier est introuvable (disque ou clé retiré, "
                                           "partage déconnecté ?).");
    switch (CauseErreurFichier(aErreurSysteme)) {
    case TCauseEcriture::DisquePlein:
        return sPlein;
    case TCauseEcriture::LectureSeule:
        return sLectureSeule;
    case TCauseEcriture::FichierTenu:
        return QStringLiteral("Le fichier est tenu par un autre programme (antivirus, indexation "
                              "ou synchronisation).");
    case TCauseEcriture::DossierIntrouvable:
        return sAbsent;
    case TCauseEcriture::AccesRefuse:
        return QStringLiteral("L'écriture dans le dossier est refusée (accès refusé).");
    case TCauseEcriture::TropGros:
        return QStringLiteral("Le fichier a atteint la taille maximale permise.");
    case TCauseEcriture::Materielle:
        return QStringLiteral("Erreur matérielle du disque (disque ou clé retiré ?).");
    case TCauseEcriture::DejaPris:
        return QStringLiteral("Un autre fichier occupe déjà sa place.");
    case TCauseEcriture::Inconnue:
        break;
    }
    // No clear code: what the folder and its disk say.
    if (!QFileInfo(aDossier).isDir())
        return sAbsent;
    const QStorageInfo oDisque(aDossier);
    if (oDisque.isValid() && oDisque.isReadOnly())
        return sLectureSeule;
    // bytesAvailable is what the current user may still use, so a disk whose last free blocks are
    // reserved for the administrator counts as full.
    if (oDisque.isValid() && oDisque.bytesAvailable() == 0)
        return sPlein;
    if (aErreurSysteme != 0)
        return QStringLiteral("Erreur du système n° ") + QString::number(aErreurSysteme) +
#if defined(Q_OS_WIN)
            QStringLiteral(".");
#else
            QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(aErreurSysteme)) +
            QStringLiteral(").");
#endif
    return QStringLiteral("L'écriture a échoué sans que le système en donne la cause.");
}

// aErreurSysteme may be null. It receives 0 on success, including when the folder was already
// there.
bool CreeDossier(const QString &aDossier, int *aErreurSysteme)
{
    if (aErreurSysteme)
        *aErreurSysteme = 0;
    EffaceErreurFichier();
    if (QDir().mkpath(aDossier))
        return true;
    int iErreur = DerniereErreurFichier();
#if defined(Q_OS_WIN)
    // Qt looks at the path again after a refused creation, which leaves
    // "not found" as the last error: the first missing folder is asked for
    // once more, to read what the system says of it.
    QString sManquant = QDir::cleanPath(QFileInfo(aDossier).absoluteFilePath());
    // Climbs until the parent exists, or until the root, which is its own parent and would
    // otherwise loop for ever. With only C:/a present and C:/a/b/c wanted, it stops at C:/a/b.
    while (!QFileInfo(QFileInfo(sManquant).absolutePath()).exists() &&
           QFileInfo(sManquant).absolutePath() != sManquant)
        sManquant = QFileInfo(sManquant).absolutePath();
    if (QFileInfo(sManquant).exists()) {
        iErreur = ERROR_ALREADY_EXISTS; // a file where a folder should be
    } else {
        const QString sNatif = QDir::toNativeSeparators(sManquant);
        // Makes a single level, so mkpath is still needed for the folders below it.
        if (CreateDirectoryW(reinterpret_cast<const wchar_t *>(sNatif.utf16()), nullptr)) {
            // Made now after all: the rest follows.
            if (QDir().mkpath(aDossier))
                return true;
        }
        iErreur = int(GetLastError());
    }
#else
    // A file where a folder should be.
    if (iErreur == 0 || iErreur == EEXIST)
        iErreur = QFileInfo::exists(aDossier) ? EEXIST : ENOTDIR;
#endif
    if (aErreurSysteme)
        *aErreurSysteme = iErreur;
    return false;
}

// Blocks the calling thread for up to 200 ms besides the tries themselves, five at most. aEssai
// must be able to start afresh each time, and an exception it lets out ends the tries.
bool EssaieUnInstant(const std::function<bool()> &aEssai)
{
    // 0, 20, 60, 120 then 200 ms after the first try.
    static const int kAttentesMs[] = {20, 40, 60, 80};
    if (aEssai())
        return true;
    for (const int iAttente : kAttentesMs) {
        QThread::msleep(iAttente);
        if (aEssai())
            return true;
    }
    return false;
}

// Throws EErreur with the message of the last try when none succeeds.
void EcritFichierPatient(const QString &aChemin, const QByteArray &aContenu,
                         const std::function<int(const QString &)> &aPanne)
{
    const QString sDossier = QFileInfo(aChemin).absolutePath();
    // The system's reason where it is clear; the path's state tells the rest.
    const auto Raison = [&sDossier](int aErreur) -> QString {
        switch (CauseErreurFichier(aErreur)) {
        case TCauseEcriture::Inconnue:
        case TCauseEcriture::DossierIntrouvable:
        case TCauseEcriture::DejaPris:
            return {};
        case TCauseEcriture::AccesRefuse:
            return QStringLiteral("Accès refusé.");
        default:
            return RaisonEchecEcriture(aErreur, sDossier);
        }
    };
    QString sErreur;
    const bool bEcrit = EssaieUnInstant([&] {
        try {
            EffaceErreurFichier();
            const int iPanne = aPanne ? aPanne(aChemin) : 0;
            // A simulated failure takes the path of a real one: caught below and tried again, so
            // aPanne is asked anew before each try.
            if (iPanne != 0)
                throw EErreur(
                    MessageEcritureFichier(aChemin, RaisonEchecEcriture(iPanne, sDossier)));
            EcritFichierAtomique(aChemin, aContenu, [&Raison](const QString &) {
                // Read when the callback runs, while the code still belongs to the failed write.
                return Raison(DerniereErreurFichier());
            });
            return true;
        } catch (const EErreur &e) {
            sErreur = e.Message();
            // Only EErreur leads to another try; other exceptions go straight to the caller.
            return false;
        }
    });
    if (!bEcrit)
        throw EErreur(sErreur);
}
