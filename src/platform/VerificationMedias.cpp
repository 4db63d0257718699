/*
 * Runs the show check from the command line, from the test of the first argument to the exit code.
 * EstDemandeVerification and PrepareVerificationSansFenetre come before the application object,
 * since the picture and font tests need one already set up. ExecuteVerification then settles the
 * folder and fills a TResultatVerification without printing, and EcritResultatVerification alone
 * touches the streams. The media tests return an empty string when they have nothing to report,
 * else the French text of the finding.
 */
#include "platform/VerificationMedias.h"

#include "platform/audio/SonPcm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

QString TControleMediasQt::ImageIllisible(const QString &aChemin) const
{
    QImageReader oLecteur(aChemin);
    oLecteur.setDecideFormatFromContent(false);
    // Decodes the whole picture, so damage behind a good header can show too.
    if (oLecteur.read().isNull())
        return QStringLiteral("image abîmée ou format non reconnu");
    return {};
}

QString TControleMediasQt::PoliceIllisible(const QString &aChemin) const
{
    const QRawFont oPolice(aChemin, 12);
    if (!oPolice.isValid() || oPolice.familyName().isEmpty())
        return QStringLiteral("fichier de police abîmé ou format non reconnu");
    return {};
}

QString TControleMediasQt::SonBuzzerDiffere(const QString &aChemin) const
{
    QFile oFichier(aChemin);
    // Tested before any reading, so an oversized file costs no memory; one of exactly the limit is
    // still read whole. A missing file has size 0 and is reported by the failed open below.
    if (oFichier.size() > kTailleMaxSonMixeur)
        return QStringLiteral("fichier de plus de 16 Mo");
    if (!oFichier.open(QIODevice::ReadOnly))
        return QStringLiteral("fichier illisible");
    TSonPcm oSon;
    switch (DecodeWav(oFichier.read(kTailleMaxSonMixeur), oSon)) {
    case EDecodageWav::Ok:
        return {};
    case EDecodageWav::PasWav:
        return QStringLiteral("ce n'est pas un WAV");
    case EDecodageWav::NonSupporte:
        return QStringLiteral("WAV dont le codage n'est ni PCM ni flottant");
    case EDecodageWav::Corrompu:
        break;
    }
    return QStringLiteral("WAV abîmé");
}

QString RapportSpectacle(const QString &aDossier, const QString &aCheminIni, bool *aProblemes)
{
    const TControleMediasQt oMedias;
    const QList<TConstat> lstConstats = VerifieShow(aDossier, aCheminIni, &oMedias);
    if (aProblemes)
        *aProblemes = !lstConstats.isEmpty();
    return RapportVerification(lstConstats, aDossier, aCheminIni);
}

bool EstDemandeVerification(int argc, char **argv)
{
    // The match is exact, and argv[1] may be null.
    return argc >= 2 && argv[1] && std::strcmp(argv[1], "--check") == 0;
}

void PrepareVerificationSansFenetre()
{
#ifndef Q_OS_WIN
    // Qt reads this variable when the application object is built, so setting it later would have
    // no effect. It replaces a value already in the environment.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
#endif
}

TResultatVerification ExecuteVerification(const QStringList &aArguments,
                                          const QString &aDossierProgramme,
                                          const QString &aCheminIniProgramme)
{
    TResultatVerification oResultat;
    // An argument that is present but empty gets the usage line, not a folder message with no name
    // in it.
    if (aArguments.size() > 1 || (!aArguments.isEmpty() && aArguments.first().isEmpty())) {
        oResultat.iCode = 2;
        oResultat.sErreur = QStringLiteral("Utilisation : crokaltamba --check [DOSSIER]\n");
        return oResultat;
    }
    QString sDossier = aDossierProgramme;
    QString sCheminIni = aCheminIniProgramme;
    if (!aArguments.isEmpty()) {
        const QFileInfo oInfo(aArguments.first());
        if (!oInfo.isDir()) {
            oResultat.iCode = 2;
            oResultat.sErreur = QStringLiteral("Dossier introuvable : ") +
                QDir::toNativeSeparators(aArguments.first()) + QLatin1Char('\n');
            return oResultat;
        }
        // Made absolute and ended with one '/', as the file name is simply appended: "show"
        // started from /home gives "/home/show/" and "/home/show/crokaltamba.ini". A root folder
        // already ends with its '/'.
        sDossier = QDir(oInfo.absoluteFilePath()).absolutePath();
        if (!sDossier.endsWith(QLatin1Char('/')))
            sDossier += QLatin1Char('/');
        sCheminIni = sDossier + QStringLiteral("crokaltamba.ini");
    }
    bool bProblemes = false;
    oResultat.sSortie = RapportSpectacle(sDossier, sCheminIni, &bProblemes);
    oResultat.iCode = bProblemes ? 1 : 0;
    return oResultat;
}

namespace {

void Ecrit(std::FILE *aFlux, const QString &aTexte)
{
    if (aTexte.isEmpty())
        return;
    const QByteArray oOctets = aTexte.toUtf8();
    std::fwrite(oOctets.constData(), 1, size_t(oOctets.size()), aFlux);
    // Pushes the text out now: left in the buffer, it could reach the console after its code page
    // is put back.
    std::fflush(aFlux);
}

} // namespace

int EcritResultatVerification(const TResultatVerification &aResultat)
{
#ifdef Q_OS_WIN
    // A windowed program has no console of its own: write to the console it
    // was started from, unless its output is redirected to a file or a pipe
    // (or handed over by crokaltamba.com, the console companion). The
    // console's code page is UTF-8 while the text is written, then what it
    // was: the prompt's later programs find it as they left it.
    UINT iPageAvant = 0;
    const HANDLE hSortie = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((hSortie == nullptr || hSortie == INVALID_HANDLE_VALUE) &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        iPageAvant = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
    }
#endif
    Ecrit(stdout, aResultat.sSortie);
    Ecrit(stderr, aResultat.sErreur);
#ifdef Q_OS_WIN
    // Still 0 when no console was attached here, and then there is no code page to restore.
    if (iPageAvant != 0)
        SetConsoleOutputCP(iPageAvant);
#endif
    return aResultat.iCode;
}
