#pragma once

#include <QString>

// What identifies a show wherever it is reached from (E: on one PC, F: on
// the next, a share by its server's name or by a mapped drive, another mount
// point): a random id written once in the show folder, in
// "sessions/journal/crokaltamba-spectacle.txt", beside the lock and the
// journal, in the folder that holds the program's own files and not the
// host's memos. It travels with the folder when it is copied or moved. Read,
// or written when missing or unreadable; empty when it can be neither (a
// folder that cannot be written and holds none): the show is then known by
// its path alone.
QString IdentiteSpectacle(const QString &aDossierSpectacle);
// Its file in a show folder (ending with a separator).
QString CheminIdentiteSpectacle(const QString &aDossierSpectacle);
