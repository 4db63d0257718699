/*
 * Attend arms one return of the activation, and SurEtatApplication spends it at the first active
 * state that follows an inactive one.
 */
#include "platform/RetourClavier.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

TRetourClavier::TRetourClavier(QObject *aParent)
    : QObject(aParent)
{
    if (auto *pApplication = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(pApplication, &QGuiApplication::applicationStateChanged, this,
                &TRetourClavier::SurEtatApplication);
}

void TRetourClavier::Attend(QWidget *aFenetre)
{
    pFenetre = aFenetre ? aFenetre->window() : nullptr;
    bQuittee = false;
}

void TRetourClavier::SurEtatApplication(Qt::ApplicationState aEtat)
{
    if (!pFenetre)
        return;
    if (aEtat != Qt::ApplicationActive) {
        bQuittee = true;
        return;
    }
    if (!bQuittee)
        return;
    QWidget *pCible = pFenetre;
    // Cleared before the checks below, so one Attend gives at most one activation: a window hidden
    // or held back by a modal dialog now is not raised later.
    pFenetre = nullptr;
    // A question open in the meantime keeps the keys; a window hidden since
    // is left alone.
    if (!pCible->isVisible() || QApplication::activeModalWidget())
        return;
    pCible->raise();
    pCible->activateWindow();
}
