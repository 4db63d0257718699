#include "platform/Moniteurs.h"

#include "util/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int IndexEcranDe(const QWidget *aFenetre)
{
    if (!aFenetre)
        return -1;
    const QWidget *pFenetre = aFenetre->window();
    QScreen *pEcran = QGuiApplication::screenAt(pFenetre->frameGeometry().center());
    if (!pEcran)
        pEcran = pFenetre->screen();
    return static_cast<int>(QGuiApplication::screens().indexOf(pEcran));
}

void PlaceFenetreSurEcran(QWidget *aFenetre, QScreen *aEcran, bool aMaximise)
{
    if (!aFenetre || !aEcran)
        return;
    // A maximised window ignores a new geometry: leave that state first.
    const Qt::WindowStates eEtats =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (aFenetre->windowState() & eEtats)
        aFenetre->setWindowState(aFenetre->windowState() & ~eEtats);
    aFenetre->setScreen(aEcran);
    // The frame, title bar included, is what must lie on the screen.
    const QRect oCadre = aFenetre->frameGeometry();
    const QRect oCible = PlaceSurMoniteur(oCadre, aEcran->geometry());
    aFenetre->move(oCible.topLeft());
    if (aMaximise)
        aFenetre->showMaximized();
}
