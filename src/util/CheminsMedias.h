#pragma once

#include <QString>

// The path, relative to the show folder, of a media file named by a content
// file: the subfolder ("son/", "vid/") followed by the name, a backslash
// meaning a subfolder. Empty when the name would leave that subfolder (an
// absolute path, a drive or "..").
QString CheminRelatifSur(const QString &aSousDossier, const QString &aNomFichier);
