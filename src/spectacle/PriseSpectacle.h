#pragma once

#include <QString>

class IDialogues;
class TVerrouSpectacle;

// Takes the show folder for this run, at start, before any window. A copy
// that runs on this computer and answers keeps the show: its windows are
// brought forward and this start says so. A lock that names another
// computer, or a copy here that does not answer, may be a show left open
// elsewhere or never closed (a stick pulled out, a power cut): the host is
// asked once whether to open it here; yes takes the lock over, no leaves it
// untouched. True when this run goes on (also without a lock, where none
// can be made).
bool PrendSpectacle(TVerrouSpectacle &aVerrou, const QString &aDossier, IDialogues *aDialogues);
