#pragma once

#include <functional>

class QObject;

// Loading Qt's media back end: its plugin and the codec libraries it pulls
// in (about a hundred libraries with FFmpeg, some 70 ms of the window
// thread). The program asks for it to be loaded on a thread of its own once
// the display is painted, or at the latest shortly after start-up (a display
// that is never painted must not leave the show silent), and creates its
// media objects (video surface, media players) when it is there. Until
// Differe() is called, as in tests and tools, the back end counts as loaded
// and every action runs at once.
namespace ChargementMedias {

// Longest wait, in milliseconds, between Differe() and the start of the load.
constexpr int kDelaiMaximumMs = 1000;

// From now on media objects wait for Lance() and the load that follows;
// Lance() runs by itself aDelaiMaximumMs later if nothing ran it before
// (the application object must exist).
void Differe(int aDelaiMaximumMs = kDelaiMaximumMs);

// Starts loading the back end on a thread of its own, once: later calls do
// nothing. The waiting actions run on the window thread when it is loaded.
// Without Differe(), nothing to do.
void Lance();

bool Pret();

// Runs aAction now when the back end is loaded, else on the window thread
// once it is, in the order of the calls; dropped if aContexte (when given)
// is destroyed first.
void QuandPret(QObject *aContexte, std::function<void()> aAction);

} // namespace ChargementMedias
