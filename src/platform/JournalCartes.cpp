/*
 * Appends text lines to a file, reads them back, and retires that file by deletion or by a rename
 * to a dated name. The journal object holds just a path and opens the file anew on each call, so
 * no state is shared between calls. An append passes through SynchroniseSurDisque and a dated
 * rename through RenommeSurDisque, which outside Windows also syncs the folder. Failures come back
 * as return values, with a reason or a system code in optional pointers.
 */
#include "platform/JournalCartes.h"

#include "util/FichiersTexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <utility>

#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

bool SynchroniseSurDisque(QFileDevice &aFichier)
{
    // Qt's own buffer must reach the system first: the calls below sync what the system has
    // already received.
    if (!aFichier.isOpen() || !aFichier.flush())
        return false;
    const int iDescripteur = aFichier.handle();
    if (iDescripteur < 0)
        return false;
#if defined(Q_OS_WIN)
    return _commit(iDescripteur) == 0;
#elif defined(Q_OS_LINUX)
    // The data and the file's size, not its times: enough to read it back.
    return fdatasync(iDescripteur) == 0;
#else
    return fsync(iDescripteur) == 0;
#endif
}

bool SynchroniseDossier(const QString &aDossier)
{
#if defined(Q_OS_UNIX)
    const QByteArray oChemin = QFile::encodeName(aDossier);
    // O_DIRECTORY makes the open fail on anything but a folder; O_CLOEXEC keeps the descriptor out
    // of programs launched meanwhile.
    const int iDescripteur = ::open(oChemin.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iDescripteur < 0)
        return false;
    const bool bFait = ::fsync(iDescripteur) == 0;
    ::close(iDescripteur);
    return bFait;
#else
    Q_UNUSED(aDossier);
    return true;
#endif
}

bool RenommeSurDisque(const QString &aSource, const QString &aCible, int *aErreurSysteme)
{
    if (aErreurSysteme)
        *aErreurSysteme = 0;
#if defined(Q_OS_WIN)
    // No MOVEFILE_REPLACE_EXISTING: a file at aCible is never replaced.
    const QString sSource = QDir::toNativeSeparators(aSource);
    const QString sCible = QDir::toNativeSeparators(aCible);
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(sSource.utf16()),
                    reinterpret_cast<const wchar_t *>(sCible.utf16()), MOVEFILE_WRITE_THROUGH))
        return true;
    if (aErreurSysteme)
        *aErreurSysteme = int(GetLastError());
    return false;
#else
    // POSIX rename() silently replaces an existing target, so the target is tested first. No
    // system call has failed here, hence the code supplied by hand.
    if (QFileInfo::exists(aCible)) {
        if (aErreurSysteme)
            *aErreurSysteme = ErreurFichierExistant();
        return false;
    }
    if (::rename(QFile::encodeName(aSource).constData(), QFile::encodeName(aCible).constData()) !=
        0) {
        if (aErreurSysteme)
            *aErreurSysteme = errno;
        return false;
    }
    // The result is ignored because the rename is already done: false would tell the caller that
    // the source still has its old name.
    SynchroniseDossier(QFileInfo(aCible).absolutePath());
    return true;
#endif
}

TJournalCartes::TJournalCartes(QString aChemin)
    : sChemin(std::move(aChemin))
{ }

QString TJournalCartes::CheminDansDossier(const QString &aDossierProgramme)
{
    // No separator is added: "/a/" gives "/a/sessions/…", while "/a" would give "/asessions/…".
    return aDossierProgramme + QStringLiteral("sessions/crokaltamba-journal.txt");
}

bool TJournalCartes::Ajoute(const QString &aLigne, QString *aRaison) const
{
    const auto Echec = [aRaison](const QString &aTexte) {
        if (aRaison)
            *aRaison = aTexte;
        return false;
    };
    if (sChemin.isEmpty())
        return Echec(QStringLiteral("Aucun nom de fichier."));
    const QFileInfo oInfo(sChemin);
    if (oInfo.isDir())
        return Echec(QStringLiteral("Le chemin désigne un dossier, pas un fichier."));
    if (!QDir().mkpath(oInfo.absolutePath()))
        return Echec(QStringLiteral("Le dossier du fichier ne peut pas être créé."));
    QFile oFichier(sChemin);
    if (!oFichier.open(QIODevice::WriteOnly | QIODevice::Append))
        return Echec(oFichier.errorString());
    // One write of the whole line: a line is never split between two writes.
    const QByteArray oLigne = aLigne.toUtf8() + '\n';
    if (oFichier.write(oLigne) != oLigne.size())
        return Echec(oFichier.errorString());
    // QFile buffers writes, so a full disk may show up only here, after write() has accepted every
    // byte.
    if (!oFichier.flush())
        return Echec(oFichier.errorString());
    // Written: the system holds the line. Pushing it to the disk is done on
    // a best-effort basis (some file systems refuse the request).
    SynchroniseSurDisque(oFichier);
    return true;
}

QStringList TJournalCartes::Lignes() const
{
    QFile oFichier(sChemin);
    if (sChemin.isEmpty() || !oFichier.open(QIODevice::ReadOnly))
        return {};
    QByteArray oOctets = oFichier.readAll();
    // Removed before decoding, so that a key next to such bytes reads back whole.
    oOctets.replace('\0', QByteArray());
    QStringList lstLignes;
    const QStringList lstLues = DecoupeLignes(DecodeTexte(oOctets));
    for (const QString &sLue : lstLues) {
        const QString sLigne = sLue.trimmed();
        if (!sLigne.isEmpty())
            lstLignes.append(sLigne);
    }
    return lstLignes;
}

bool TJournalCartes::Efface() const
{
    // A missing file counts as success, so a second call also returns true.
    if (sChemin.isEmpty() || !QFileInfo::exists(sChemin))
        return true;
    return QFile::remove(sChemin);
}

QString TJournalCartes::ConserveCopieDatee(const QDateTime &aMoment, QString *aRaison) const
{
    // aRaison stays untouched here, which lets the caller tell "nothing to keep" from a failed
    // rename.
    if (sChemin.isEmpty() || !QFileInfo(sChemin).isFile())
        return {};
    const QFileInfo oInfo(sChemin);
    // Only the last suffix is split off: "a.b.txt" at 14:07:09 on 5 March 2024 becomes
    // "a.b-20240305-140709.txt".
    const QString sBase = oInfo.absolutePath() + QLatin1Char('/') + oInfo.completeBaseName() +
        QLatin1Char('-') + aMoment.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString sExtension =
        oInfo.suffix().isEmpty() ? QString() : QString(QLatin1Char('.') + oInfo.suffix());
    // The first try has no number, the next ones run from "-2" to "-999".
    for (int i = 1; i < 1000; ++i) {
        const QString sCible = sBase +
            (i == 1 ? QString() : QString(QLatin1Char('-') + QString::number(i))) + sExtension;
        if (QFileInfo::exists(sCible))
            continue;
        int iErreur = 0;
        if (RenommeSurDisque(sChemin, sCible, &iErreur))
            return sCible;
        // A failed rename ends the search; only names already taken lead to the next number.
        if (aRaison)
            *aRaison = RaisonEchecEcriture(iErreur, oInfo.absolutePath());
        return {};
    }
    if (aRaison)
        *aRaison = RaisonEchecEcriture(ErreurFichierExistant(), oInfo.absolutePath());
    return {};
}
