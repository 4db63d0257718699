#pragma once

#include "catalogues/VerificationShow.h"

#include <QString>
#include <QStringList>

// The show check's picture and font tests, which need the graphics library
// (a QGuiApplication must exist).
class TControleMediasQt : public IControleMedias
{
public:
    // Decodes the picture the way the display does (format from the file's
    // extension first).
    QString ImageIllisible(const QString &aChemin) const override;
    // Loads the font file without registering it, so that the running
    // program's fonts do not change.
    QString PoliceIllisible(const QString &aChemin) const override;
    // Decodes the sound as the buzzers' mixer does (DecodeWav).
    QString SonBuzzerDiffere(const QString &aChemin) const override;
};

// The full report of the show folder aDossier with its settings file,
// pictures and font included; aProblemes tells whether anything was found.
QString RapportSpectacle(const QString &aDossier, const QString &aCheminIni,
                         bool *aProblemes = nullptr);

// What "crokaltamba --check [FOLDER]" prints and returns.
struct TResultatVerification
{
    int iCode = 0; // 0 clean, 1 findings, 2 no such folder or bad arguments
    QString sSortie; // the report, for standard output
    QString sErreur; // for standard error
};

// Whether the program was started for the show check (first argument
// "--check"); read before the application object exists.
bool EstDemandeVerification(int argc, char **argv);

// Before the application object exists: the check opens no window and needs
// no display (the offscreen platform, except on Windows, whose own platform
// opens nothing by itself and is the one that windeployqt ships).
void PrepareVerificationSansFenetre();

// Runs the show check for the arguments that follow "--check": none checks
// the program's own folder and settings file, one names the show folder
// (whose settings file is "crokaltamba.ini").
TResultatVerification ExecuteVerification(const QStringList &aArguments,
                                          const QString &aDossierProgramme,
                                          const QString &aCheminIniProgramme);

// Writes the result to the standard output and error streams in UTF-8
// (attaching to the parent console first on Windows, where the program is a
// windowed one) and returns its exit code.
int EcritResultatVerification(const TResultatVerification &aResultat);
