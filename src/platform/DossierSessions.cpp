/*
 * Settles where sessions are written. ChoisitDossierSessions tries the folder beside the program,
 * then one under the user's folder, and records its choice in TServices, where DossierSessions
 * reads it.
 */
#include "platform/DossierSessions.h"

#include "platform/Plateforme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

QString DossierUtilisateurParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DossierRepli(const QString &aDossierUtilisateur, const QString &aDossierSpectacle)
{
    // The folder's own name ("Quiz 5e B"); a drive's root has none.
    QString sNom = QDir(QDir::cleanPath(aDossierSpectacle)).dirName();
    // Removes characters that Windows refuses in file names.
    sNom.remove(QRegularExpression(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1f]")));
    if (sNom.trimmed().isEmpty() || sNom == QStringLiteral(".") || sNom == QStringLiteral(".."))
        sNom = QStringLiteral("Spectacle");
    return QDir::cleanPath(aDossierUtilisateur) + QStringLiteral("/Crokal Tamba/") + sNom +
        QLatin1Char('/');
}

bool DossierEcrivable(const QString &aDossier)
{
    // Creates the folder if needed, then really writes a byte. The random name and NewOnly keep an
    // existing file from being overwritten. aDossier must end with a slash, as the name is joined
    // directly.
    if (!QDir().mkpath(aDossier))
        return false;
    QFile oEssai(aDossier + QStringLiteral(".crokaltamba-essai-") +
                 QUuid::createUuid().toString(QUuid::Id128));
    if (!oEssai.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool bEcrit = oEssai.write("x", 1) == 1 && oEssai.flush();
    oEssai.close();
    oEssai.remove();
    return bEcrit;
}

QString DossierSessions(const TServices &aServices)
{
    return aServices.sDossierSessions.isEmpty()
        ? aServices.sDossierProgramme + QStringLiteral("sessions/")
        : aServices.sDossierSessions;
}

bool ChoisitDossierSessions(TServices &aServices)
{
    const QString sPropre = aServices.sDossierProgramme + QStringLiteral("sessions/");
    aServices.sDossierSessions = sPropre;
    // False also when neither folder can be written; the program's own then stays recorded. True
    // means the fallback is in use.
    if (DossierEcrivable(sPropre) || aServices.sDossierUtilisateur.isEmpty())
        return false;
    const QString sRepli = DossierRepli(aServices.sDossierUtilisateur, aServices.sDossierProgramme);
    if (!DossierEcrivable(sRepli))
        return false;
    aServices.sDossierSessions = sRepli;
    return true;
}

Qt::CaseSensitivity CasseChemins()
{
#if defined(Q_OS_WIN)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}
