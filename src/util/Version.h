#pragma once

#include <QString>

// The program's version ("1.0.0"), the one of the build (CMake's project
// version).
QString DonneVersionProgramme();

// What "crokaltamba --version" prints, without its line end: "Crokal Tamba 1.0.0".
QString DonneTexteVersion();
