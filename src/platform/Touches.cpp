#include "platform/Touches.h"

#include "platform/RepetitionsTouches.h"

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

bool EstToucheDuClavier(int aCode)
{
    switch (aCode) {
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_A:
    case VK_Q:
    case VK_P:
    case VK_M:
    case VK_R:
    case VK_Y:
    case VK_B:
        return true;
    default:
        return false;
    }
}

bool EstRepetitionBuzzer(const QKeyEvent &aEvenement)
{
    // Where the system's own key state drops the repeats before Qt (Windows),
    // Qt's flag is not read: it also marks a press whose release Qt missed.
    if (!aEvenement.isAutoRepeat() || RepetitionsFiltreesParSysteme())
        return false;
    const int iCode = CodeToucheVirtuelle(aEvenement);
    return iCode == VK_R || iCode == VK_Y;
}
