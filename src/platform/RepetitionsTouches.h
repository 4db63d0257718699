#pragma once

#include <QtGlobal>

class QCoreApplication;

// Which key-downs of the buzzer keys (R, Y) are the repeats of a held key.
//
// On Windows the system says it in each key-down message: bit 30 of its
// lParam is set when the key was already down. Qt's own repeat flag there
// also comes on whenever Qt missed the key's release (a release that went
// to a window opened by the press, say), and a real press would then be
// lost. A native event filter therefore drops the repeated buzzer
// key-downs before Qt sees them, and Qt's flag is no longer read for those
// keys (EstRepetitionBuzzer, platform/Touches.h).
// On X11 Qt's flag comes from the server's own repeat (a release and a press
// of the key with one time stamp) and is kept.

// Windows message numbers of the key-downs (WM_KEYDOWN, WM_SYSKEYDOWN).
enum : quint32 { MessageToucheEnfoncee = 0x0100, MessageToucheSystemeEnfoncee = 0x0104 };

// True when a native key message (its number, wParam and lParam) is a
// buzzer key-down that the system marks as coming while the key was already
// down.
bool EstRepetitionSystemeBuzzer(quint32 aMessage, quintptr aParamW, qintptr aParamL);

// Installs that filter on the application where the system gives the state
// (Windows); elsewhere does nothing. Until then, and without it, Qt's repeat
// flag decides.
void FiltreRepetitionsSysteme(QCoreApplication &aApplication);

// Whether the filter above decides the buzzer repeats (EstRepetitionBuzzer
// then ignores Qt's flag for R and Y).
bool RepetitionsFiltreesParSysteme();
