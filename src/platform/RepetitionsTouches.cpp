#include "platform/RepetitionsTouches.h"

#include "platform/Touches.h"
#include "platform/audio/TraceSon.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

bool bFiltreInstalle = false;

#ifdef Q_OS_WIN
// Sees every message of the program's queue before Qt translates it (the
// input messages go through the event dispatcher's filter only, once).
class TFiltreRepetitions : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &aType, void *aMessage, qintptr *) override
    {
        if (aType != "windows_generic_MSG" || !aMessage)
            return false;
        const MSG *pMessage = static_cast<const MSG *>(aMessage);
        const bool bRepetition = EstRepetitionSystemeBuzzer(
            pMessage->message, quintptr(pMessage->wParam), qintptr(pMessage->lParam));
        if (bRepetition)
            TraceSon::NoteRepetition(int(pMessage->wParam));
        return bRepetition;
    }
};
#endif

} // namespace

bool EstRepetitionSystemeBuzzer(quint32 aMessage, quintptr aParamW, qintptr aParamL)
{
    if (aMessage != MessageToucheEnfoncee && aMessage != MessageToucheSystemeEnfoncee)
        return false;
    if (aParamW != quintptr(VK_R) && aParamW != quintptr(VK_Y))
        return false;
    // Bit 30: the previous key state, set when the key was down before.
    return (quint64(aParamL) & (quint64(1) << 30)) != 0;
}

void FiltreRepetitionsSysteme(QCoreApplication &aApplication)
{
#ifdef Q_OS_WIN
    if (bFiltreInstalle)
        return;
    // Lives as long as the program: the application keeps a plain pointer.
    static TFiltreRepetitions oFiltre;
    aApplication.installNativeEventFilter(&oFiltre);
    bFiltreInstalle = true;
#else
    Q_UNUSED(aApplication);
#endif
}

bool RepetitionsFiltreesParSysteme()
{
    return bFiltreInstalle;
}
