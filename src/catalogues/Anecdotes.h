#pragma once

#include <QString>

// Anecdote documents are files of the program's "ppt" folder named after a
// card key. aDossierProgramme ends with a separator.

// Whether a card key can name a file of the ppt folder: no separator, no "..",
// not empty. Other keys never show or open an anecdote.
bool CleAnecdoteSure(const QString &aCleCarte);
// Extension (no dot) of the first existing anecdote file, trying "pps",
// "ppsx", "txt", "ppt", "pptx", "mp3", "mp4" in turn; empty when none.
QString DonneExtensionAnecdote(const QString &aDossierProgramme, const QString &aCleCarte);
// The file that a click opens: the base path plus the first existing of
// ".ppsx", ".pptx", ".pps", ".ppt", ".mp3", else the base path itself; empty
// when that file does not exist or the key is unsafe.
QString DonneFichierAnecdoteAOuvrir(const QString &aDossierProgramme, const QString &aCleCarte);
