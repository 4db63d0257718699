#include "util/Version.h"

// CT_VERSION is given to this file alone by the build, so that a new version
// recompiles one file.
#ifndef CT_VERSION
#error "CT_VERSION must be defined by the build"
#endif

QString DonneVersionProgramme()
{
    return QStringLiteral(CT_VERSION);
}

QString DonneTexteVersion()
{
    return QStringLiteral("Crokal Tamba ") + DonneVersionProgramme();
}
