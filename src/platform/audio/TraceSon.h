#pragma once

#include <QtGlobal>

class QCoreApplication;
class QString;

// The buzzer's path through the program, for the benchmarks: when the
// environment variable CROKALTAMBA_TRACE_SON names a file, each key received
// (with its modifiers and the window it went to), each sound started and
// each sound's first frame written to and passed by the audio engine are
// appended there, one line each, stamped on InstantAudioNs's clock. Without
// it every call returns at once.
namespace TraceSon {

// Opens the file and watches the keys the application receives;
// nothing when the variable is unset or the file cannot be opened.
void Installe(QCoreApplication &aApplication);
bool Active();

// A buzzer key-down that the system marked as a repeat, dropped before Qt
// saw it (aTouche: the virtual-key code).
void NoteRepetition(int aTouche);
// The mixer started sound aNumero.
void NoteJoue(quint64 aNumero);
// The output wrote sound aNumero's first frame at aEcritNs and the engine
// passed it at aPasseNs.
void NotePassage(quint64 aNumero, qint64 aEcritNs, qint64 aPasseNs);
// The output reopened (aRaison: why) with sound aNumero's first frame
// written but not yet passed (0: none awaited).
void NoteReouverture(const char *aRaison, quint64 aNumero);
// What the output published: in service or not, the device, its period.
void NoteSortie(bool aEnService, const QString &aPeripherique, int aPeriodeUs);

} // namespace TraceSon
