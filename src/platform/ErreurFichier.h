#pragma once

#include <QString>
#include <functional>

// Why a file could not be written, told from the system's own error code
// and in French. On Windows the code is GetLastError()'s: Qt's Windows file
// code calls the Windows API, which never sets errno. Elsewhere it is errno.

// The system's code of the last failed file call on this thread; read it at
// once after the call, before any other.
int DerniereErreurFichier();
// Clears it before a call whose failure is to be told.
void EffaceErreurFichier();
// The code of "a file already takes its place", on this system.
int ErreurFichierExistant();

// What a failed write comes down to.
enum class TCauseEcriture {
    Inconnue,
    DisquePlein,
    LectureSeule,
    FichierTenu, // held open by another program (antivirus, indexer, sync)
    DossierIntrouvable, // removed, a stick pulled out, a share gone
    AccesRefuse,
    TropGros, // the file reached the largest size allowed
    Materielle, // the disk failed to read or write
    DejaPris, // another file takes its place
};
TCauseEcriture CauseErreurFichier(int aErreurSysteme);

// Why a file in aDossier could not be written, in French, from the system's
// error code (DerniereErreurFichier) and, when that says nothing clear, from
// the state of the folder and its disk: full, read-only, missing, refused.
QString RaisonEchecEcriture(int aErreurSysteme, const QString &aDossier);

// Creates aDossier and its parents; false when it could not, with the
// system's code of the step that failed in aErreurSysteme.
bool CreeDossier(const QString &aDossier, int *aErreurSysteme = nullptr);

// Tries aEssai again, a few times within about 200 ms, while it fails: a
// file that an antivirus, the search indexer or a sync client holds for a
// moment. True as soon as it succeeds.
bool EssaieUnInstant(const std::function<bool()> &aEssai);

// Writes a file in one step (EcritFichierAtomique, util/FichierMemo.h),
// tried again for a moment while it fails; the reason of a failure told from
// the system's error. aPanne as TServices::fPanneEcriture (tests). Throws
// EErreur naming the file and the reason.
void EcritFichierPatient(const QString &aChemin, const QByteArray &aContenu,
                         const std::function<int(const QString &)> &aPanne = {});
