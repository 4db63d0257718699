#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;
class QObject;

// Windows virtual-key codes used by the key map.
enum : int {
    VK_ESCAPE = 27,
    VK_LEFT = 37,
    VK_RIGHT = 39,
    VK_A = 65,
    VK_B = 66,
    VK_M = 77,
    VK_P = 80,
    VK_Q = 81,
    VK_R = 82,
    VK_Y = 89
};

// Translates a Qt key event to the Windows virtual-key code of its key
// (letters by their key, whatever Shift or Caps Lock; 0 for keys the map
// never uses).
int CodeToucheVirtuelle(const QKeyEvent &aEvenement);
// True for the keys of the key map (the virtual-key codes above).
bool EstToucheDuClavier(int aCode);
// True for the automatic repeats of a held buzzer key (R or Y): a team
// holding its button down buzzes once. Qt's repeat flag decides, except
// where the system's key state already removed the repeats
// (platform/RepetitionsTouches.h): every press that arrives then counts.
bool EstRepetitionBuzzer(const QKeyEvent &aEvenement);

// The program's key map, which the console forwards every key of its own
// controls to. Key is a Windows virtual-key code, set to 0 when consumed.
class IClavier
{
public:
    virtual ~IClavier() = default;
    virtual void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) = 0;
};
