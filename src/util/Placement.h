#pragma once

#include <QRect>

// The monitor (index in the system's list) the display must move to, or -1
// when nothing moves: with several monitors and both windows on the same one,
// the display goes to index 1 when the console is on index 0, else to index 0.
int ChoisitMoniteurAffichage(int aNbMoniteurs, int aIndexConsole, int aIndexAffichage);
// The monitor the display belongs on after monitors were added or removed:
// another one than the console's when there is one (the rule above), else
// the one it is on; the only monitor when one is left. A display on no
// known monitor counts as sharing the console's. -1 without any monitor.
int ChoisitEcranAffichage(int aNbMoniteurs, int aIndexConsole, int aIndexAffichage);
// Moves a window rectangle so that it lies on the monitor, size unchanged:
// pushed left when it overflows the right edge, then snapped to the monitor's
// left when its old left was left of it (same rule vertically).
QRect PlaceSurMoniteur(const QRect &aFenetre, const QRect &aMoniteur);
