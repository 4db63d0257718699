// Program entry: the show, which creates the display, then the console and
// runs the start-up, then the event loop until the program is asked to end.
#include "atelier/UF_Atelier.h"
#include "display/UF_Main.h"
#include "platform/ChargementMedias.h"
#include "platform/Plateforme.h"
#include "platform/RepetitionsTouches.h"
#include "platform/Traductions.h"
#include "platform/VerificationMedias.h"
#include "platform/VerrouSpectacle.h"
#include "platform/audio/TraceSon.h"
#include "platform/systeme/EcranEveille.h"
#include "platform/systeme/FinProcessus.h"
#include "session/Competences.h"
#include "spectacle/PriseSpectacle.h"
#include "spectacle/Spectacle.h"
#include "util/Version.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <memory>

// Everything but the process's end (outside any namespace: Qt's resource
// initialisation must be called from the global one).
static int Programme(int argc, char *argv[])
{
    LimiteTasMemoire();
    // "--version": prints "Crokal Tamba X.Y.Z"; needs no display, and no
    // application object.
    if (argc >= 2 && argv[1] && std::strcmp(argv[1], "--version") == 0) {
        TResultatVerification oVersion;
        oVersion.sSortie = DonneTexteVersion() + QLatin1Char('\n');
        return EcritResultatVerification(oVersion);
    }

    // "--check [FOLDER]": the show check prints its report and opens no window.
    if (EstDemandeVerification(argc, argv)) {
        PrepareVerificationSansFenetre();
        QGuiApplication oApplication(argc, argv);
        const QString sDossier =
            QDir(QGuiApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
        return EcritResultatVerification(
            ExecuteVerification(QGuiApplication::arguments().mid(2), sDossier,
                                DonneCheminIni(QGuiApplication::applicationFilePath())));
    }

    // On a Wayland desktop a window cannot place itself on a monitor: prefer
    // X11 (XWayland) when it is there and nothing else was asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    ChoisitMoteurMedias();
    ChoisitRenduVideo();

    QApplication oApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Crokal Tamba"));
    QApplication::setApplicationVersion(DonneVersionProgramme());
    // No application display name: on Linux Qt would append it to every
    // window title ("Commandes du Jour — Crokal Tamba").
    Q_INIT_RESOURCE(resources);
    ChargeTraductions(oApplication);
    // A buzzer press is a repeat only when the system says its key was
    // already down (Windows), whatever release Qt may have missed.
    FiltreRepetitionsSysteme(oApplication);
    TraceSon::Installe(oApplication);

    const QString sDossier =
        QDir(QApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    const QString sCheminIni = DonneCheminIni(QApplication::applicationFilePath());
    const TServices oServices = ServicesReels(sDossier, sCheminIni);

    // One program per show folder: a second start leaves the running game
    // and its journal alone, brings its windows forward and says so; a lock
    // left by another computer is taken over once the host agrees.
    TVerrouSpectacle oVerrou(sDossier);
    if (!PrendSpectacle(oVerrou, sDossier, oServices.pDialogues))
        return 0;
    // From now on a second start asks this one to bring its windows forward.
    oVerrou.Ecoute(&oApplication, [] {
        const QList<QWidget *> lstFenetres = QApplication::topLevelWidgets();
        for (QWidget *pFenetre : lstFenetres) {
            if (!pFenetre->isVisible())
                continue;
            pFenetre->setWindowState(pFenetre->windowState() & ~Qt::WindowMinimized);
            pFenetre->raise();
            pFenetre->activateWindow();
        }
    });

    // "--atelier": the show workshop alone, without a game.
    if (QApplication::arguments().mid(1).contains(QStringLiteral("--atelier"))) {
        TF_Atelier oAtelier(sDossier, oServices.pDialogues);
        oAtelier.show();
        oAtelier.Demarre();
        return QApplication::exec();
    }

    // The projector's image stays on during a long video or a long
    // discussion: no screen saver, no sleep, until the program ends.
    TEcranEveille oEveil(QStringLiteral("Spectacle en cours"));

    // Qt's media back end is loaded once the display is painted (the display
    // starts it), not on the way to it; at the latest a second from now, so
    // that a display never painted still has its sounds and videos.
    ChargementMedias::Differe();
    RendMemoireLibreRegulierement(&oApplication);

    // The display is the main window and shows itself, maximised; then the
    // console and the start-up.
    TSpectacle oSpectacle(oServices);
    QObject::connect(&oSpectacle.CreeAffichage(), &TF_Main::FinDemandee, &oApplication,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    oSpectacle.Demarre();

    const int iCode = QApplication::exec();

    // The console goes before the display.
    oSpectacle.Arrete();
    // Our own shutdown is done: what follows (the show lock released, the
    // application object, the libraries) must not keep a process alive.
    ArmeFinProcessus(iCode, 2000);
    return iCode;
}

int main(int argc, char *argv[])
{
    return TermineProcessus(Programme(argc, argv));
}
