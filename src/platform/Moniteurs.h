#pragma once

class QScreen;
class QWidget;

// Index, in the system's list of screens, of the screen that holds the
// window's centre (else the window's own screen); -1 without a window.
int IndexEcranDe(const QWidget *aFenetre);

// Moves a top-level window onto a screen. The window's flags must already be
// final (changing them later recreates the native window and loses the
// placement). Order: leave the maximised state, then the screen, then the
// geometry (size kept, moved to lie on the screen), then show maximised when
// asked. Setting the screen alone does not move a window on every platform.
void PlaceFenetreSurEcran(QWidget *aFenetre, QScreen *aEcran, bool aMaximise);
