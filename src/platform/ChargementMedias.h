#pragma once

#include <QString>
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

// Whether Qt's media back end can be loaded: its plugin is there and loads
// (on Windows it needs Media Foundation, missing from the "N" editions
// without the Media Feature Pack and from some terminal servers). Qt ends
// the program at the first media object it cannot back (a player, an audio
// output, a video surface, the list of audio devices): none is created
// without it. Known once the load ran; asked before, it is found out now.
bool Disponible();
// True only once the back end is known to be missing.
bool Absent();
// What the teacher is told when it is missing: what the program goes on
// without, and on Windows the component to install.
QString MessageAbsent();

// Runs aAction now when the back end is loaded, else on the window thread
// once it is, in the order of the calls; dropped if aContexte (when given)
// is destroyed first.
void QuandPret(QObject *aContexte, std::function<void()> aAction);

} // namespace ChargementMedias
