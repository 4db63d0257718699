#pragma once

#include <QString>

struct TServices;

// Where a show keeps the game's journal and the memos: its "sessions/"
// folder; when that cannot be written (a portable copy unzipped under
// "Program Files", a read-only share, a locked profile), a folder of the
// user's own named after the show, "Crokal Tamba/<name of the show folder>/"
// under the per-user data folder.

// The per-user data folder: QStandardPaths' GenericDataLocation, that is
// %LOCALAPPDATA% on Windows and $XDG_DATA_HOME (~/.local/share) on Linux.
QString DossierUtilisateurParDefaut();
// The show's folder under aDossierUtilisateur, ending with a separator.
QString DossierRepli(const QString &aDossierUtilisateur, const QString &aDossierSpectacle);
// True when files can be made in aDossier (created when missing): a small
// file is written there and removed.
bool DossierEcrivable(const QString &aDossier);
// The folder of the journal and the memos (TServices::sDossierSessions, or
// the show's "sessions/" while none was chosen), ending with a separator.
QString DossierSessions(const TServices &aServices);
// Chooses it, once at start: the show's "sessions/" when it can be written,
// else the show's folder under sDossierUtilisateur when that can be. Sets
// sDossierSessions; true when the fallback was chosen.
bool ChoisitDossierSessions(TServices &aServices);
// How paths compare on this system: without regard to case on Windows.
Qt::CaseSensitivity CasseChemins();
