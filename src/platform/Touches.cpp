#include "platform/Touches.h"

#include <QKeyEvent>

int CodeToucheVirtuelle(const QKeyEvent &aEvenement)
{
    // key() names the key itself: the same for a letter with or without
    // Shift or Caps Lock.
    const int iTouche = aEvenement.key();
    switch (iTouche) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    default:
        break;
    }
    if (iTouche >= Qt::Key_A && iTouche <= Qt::Key_Z)
        return VK_A + (iTouche - Qt::Key_A);
    return 0;
}

bool EstRepetitionBuzzer(const QKeyEvent &aEvenement)
{
    if (!aEvenement.isAutoRepeat())
        return false;
    const int iCode = CodeToucheVirtuelle(aEvenement);
    return iCode == VK_R || iCode == VK_Y;
}
