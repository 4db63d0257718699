/*
 * Finds the document in the program's ppt folder that belongs to a card, by trying file names on
 * disk. Both lookups first refuse a key that could lead outside the folder, then build the base
 * path and return at the first extension whose file exists. They try the extensions in different
 * orders, so for a card with several files the extension reported and the file opened can differ.
 */
#include "catalogues/Anecdotes.h"

#include <QFileInfo>
#include <QStringList>

namespace {

QString CheminBase(const QString &aDossierProgramme, const QString &aCleCarte)
{
    return aDossierProgramme + QStringLiteral("ppt/") + aCleCarte;
}

bool EstFichier(const QString &aChemin)
{
    return QFileInfo(aChemin).isFile();
}

} // namespace

bool CleAnecdoteSure(const QString &aCleCarte)
{
    if (aCleCarte.isEmpty())
        return false;
    return !aCleCarte.contains(QLatin1Char('/')) && !aCleCarte.contains(QLatin1Char('\\'))
            && !aCleCarte.contains(QLatin1Char(':')) && !aCleCarte.contains(QChar(0))
            && !aCleCarte.contains(QStringLiteral(".."));
}

QString DonneExtensionAnecdote(const QString &aDossierProgramme, const QString &aCleCarte)
{
    if (!CleAnecdoteSure(aCleCarte))
        return QString();
    // With Toss_3.pps and Toss_3.ppsx both present this gives "pps", while
    // DonneFichierAnecdoteAOuvrir opens Toss_3.ppsx.
    static const QStringList lstExtensions
            = {QStringLiteral("pps"), QStringLiteral("ppsx"), QStringLiteral("txt"),
               QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("mp3"),
               QStringLiteral("mp4")};
    const QString sBase = CheminBase(aDossierProgramme, aCleCarte) + QLatin1Char('.');
    for (const QString &sExtension : lstExtensions) {
        if (EstFichier(sBase + sExtension))
            return sExtension;
    }
    return QString();
}

QString DonneFichierAnecdoteAOuvrir(const QString &aDossierProgramme, const QString &aCleCarte)
{
    if (!CleAnecdoteSure(aCleCarte))
        return QString();
    // The presentation formats and sounds first; then the two kinds that also
    // show the button, so that every anecdote whose button shows opens.
    static const QStringList lstExtensions
            = {QStringLiteral(".ppsx"), QStringLiteral(".pptx"), QStringLiteral(".pps"),
               QStringLiteral(".ppt"),  QStringLiteral(".mp3"),  QStringLiteral(".txt"),
               QStringLiteral(".mp4")};
    const QString sBase = CheminBase(aDossierProgramme, aCleCarte);
    for (const QString &sExtension : lstExtensions) {
        if (EstFichier(sBase + sExtension))
            return sBase + sExtension;
    }
    // A file named exactly as the key, without extension, is the last resort;
    // DonneExtensionAnecdote does not report such a file.
    return EstFichier(sBase) ? sBase : QString();
}
