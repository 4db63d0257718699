// The display placed again when a monitor (the projector) is plugged in or
// out, or changes its resolution, during the show.
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "platform/Moniteurs.h"
#include "util/Placement.h"

#include <QGuiApplication>
#include <QScreen>

void TF_Commandes::ConnecteEcrans()
{
    auto *pApplication = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!pApplication)
        return;
    connect(pApplication, &QGuiApplication::screenAdded, this, [this](QScreen *aEcran) {
        SurveilleEcran(aEcran);
        PrevoitReplacementAffichage();
    });
    connect(pApplication, &QGuiApplication::screenRemoved, this,
            &TF_Commandes::PrevoitReplacementAffichage);
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    for (QScreen *pEcran : lstEcrans)
        SurveilleEcran(pEcran);
}

void TF_Commandes::SurveilleEcran(QScreen *aEcran)
{
    if (aEcran)
        connect(aEcran, &QScreen::geometryChanged, this, &TF_Commandes::PrevoitReplacementAffichage,
                Qt::UniqueConnection);
}

void TF_Commandes::PrevoitReplacementAffichage()
{
    // Queued: the system's list of monitors is up to date by then, and a
    // burst of changes (a monitor removed, another resized) places it once.
    if (bReplacementPrevu)
        return;
    bReplacementPrevu = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            bReplacementPrevu = false;
            ExecuteProtege(Dialogues(), this, [this] { ReplaceAffichage(); });
        },
        Qt::QueuedConnection);
}

int TF_Commandes::IndexEcranConsole() const
{
    // Until it is shown the console belongs to the primary monitor, where
    // it appears centred.
    if (isVisible())
        return IndexEcranDe(this);
    return int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

void TF_Commandes::ReplaceAffichage()
{
    if (!F_Main)
        return;
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    const int iCible =
        ChoisitEcranAffichage(int(lstEcrans.size()), IndexEcranConsole(), IndexEcranDe(F_Main));
    if (iCible < 0)
        return;
    // The show's borderless display fills its monitor; a display that the
    // host has given a border ("Dépl. fenêtre joueurs") keeps it, and stays
    // maximised only if it was.
    const bool bMaximise = !F_Main->AvecBordure() || F_Main->isMaximized();
    if (F_Main->isVisible()) {
        PlaceFenetreSurEcran(F_Main, lstEcrans.at(iCible), bMaximise);
    } else {
        PlaceFenetreSurEcran(F_Main, lstEcrans.at(iCible), false);
        if (bMaximise)
            F_Main->setWindowState(F_Main->windowState() | Qt::WindowMaximized);
    }
}
