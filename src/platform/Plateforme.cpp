#include "platform/Plateforme.h"

#include "platform/ChargementMedias.h"
#include "platform/DossierSessions.h"
#include "platform/LecteurDiffere.h"
#include "platform/LecteurVideoQt.h"
#include "platform/RetourClavier.h"
#include "platform/audio/LecteurSon.h"
#include "util/Erreurs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <exception>

#ifdef Q_OS_LINUX
#include <malloc.h>
#endif

#ifdef Q_OS_WIN
#include <QtCore/qt_windows.h>
#include <shellapi.h>
#include <string>
#endif

namespace {

const QString &TitreProgramme()
{
    static const QString sTitre = QStringLiteral("Crokal Tamba");
    return sTitre;
}

class TDialoguesQt : public IDialogues
{
public:
    // The folder the save dialog falls back on.
    void FixeDossierProgramme(const QString &aDossier) { sDossierProgramme = aDossier; }

    int Execute(QDialog &aDialogue) override { return aDialogue.exec(); }

    bool QuestionOkAnnuler(QWidget *aParent, const QString &aTitre, const QString &aTexte) override
    {
        QMessageBox oBoite(QMessageBox::Question, aTitre, aTexte, QMessageBox::NoButton, aParent);
        // The button texts are the program's own, whatever translation is loaded.
        QPushButton *pOk = oBoite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        QPushButton *pAnnuler =
            oBoite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        oBoite.setDefaultButton(pOk);
        oBoite.setEscapeButton(pAnnuler);
        oBoite.exec();
        return oBoite.clickedButton() == pOk;
    }

    bool QuestionOuiNon(QWidget *aParent, const QString &aTitre, const QString &aTexte) override
    {
        // Test seam: a test that runs the real program answers its Oui/Non
        // questions (the recovery of a game) through this variable; the
        // question is printed instead of shown.
        const QByteArray oReponse = qgetenv("CROKALTAMBA_ESSAI_OUINON");
        if (oReponse == "oui" || oReponse == "non") {
            std::fprintf(stdout, "QUESTION %s\n", aTexte.toUtf8().constData());
            std::fflush(stdout);
            return oReponse == "oui";
        }
        QMessageBox oBoite(QMessageBox::Question, aTitre, aTexte, QMessageBox::NoButton, aParent);
        QPushButton *pOui = oBoite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        QPushButton *pNon = oBoite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        oBoite.setDefaultButton(pOui);
        oBoite.setEscapeButton(pNon);
        oBoite.exec();
        return oBoite.clickedButton() == pOui;
    }

    QString DemandeFichierSauvegarde(QWidget *aParent, const QString &aNomPropose) override
    {
        // When the proposed folder is missing, the dialog opens in the show
        // folder with the proposed file name.
        QString sDepart = aNomPropose;
        const QFileInfo oPropose(aNomPropose);
        if (!oPropose.absoluteDir().exists())
            sDepart = QDir(sDossierProgramme).filePath(oPropose.fileName());
        return QFileDialog::getSaveFileName(aParent, QString(), sDepart, QString(), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    QString DemandeFichierOuverture(QWidget *aParent, const QString &aTitre,
                                    const QString &aFiltre) override
    {
        return QFileDialog::getOpenFileName(aParent, aTitre, QString(), aFiltre);
    }

    void AfficheErreur(QWidget *aParent, const QString &aMessage) override
    {
        // Test seam, as for the questions: the message is printed instead.
        const QByteArray oEssai = qgetenv("CROKALTAMBA_ESSAI_OUINON");
        if (oEssai == "oui" || oEssai == "non") {
            std::fprintf(stdout, "ERREUR %s\n", aMessage.toUtf8().constData());
            std::fflush(stdout);
            return;
        }
        QMessageBox oBoite(QMessageBox::Critical, TitreProgramme(), aMessage, QMessageBox::NoButton,
                           aParent);
        // The message may quote a file's content (a settings value): plain
        // text, never markup.
        oBoite.setTextFormat(Qt::PlainText);
        oBoite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        oBoite.exec();
    }

    QStringList DemandeFichiersOuverture(QWidget *aParent, const QString &aTitre,
                                         const QString &aFiltre) override
    {
        return QFileDialog::getOpenFileNames(aParent, aTitre, QString(), aFiltre);
    }

private:
    QString sDossierProgramme;
};

class TOuvreurQt : public IOuvreurDocuments
{
public:
    bool Ouvre(const QString &aChemin) override
    {
        // The window that asked (the console) is remembered before the
        // document's application takes the foreground.
        QWidget *pFenetre = QApplication::activeWindow();
        if (!OuvreDocument(aChemin))
            return false;
        if (!pRetour)
            pRetour = new TRetourClavier(QCoreApplication::instance());
        pRetour->Attend(pFenetre);
        return true;
    }

private:
    // Owned by the application; gone with it.
    QPointer<TRetourClavier> pRetour;
};

class TFabriqueLecteursQt : public IFabriqueLecteurs
{
public:
    std::unique_ptr<ILecteurMedia> CreeLecteurVideo(TEcranVideo *aSortie) override
    {
        // No player without Qt's media back end: Qt would end the program.
        if (!ChargementMedias::Disponible())
            return nullptr;
        return std::make_unique<TLecteurVideoQt>(aSortie);
    }
    std::unique_ptr<ILecteurMedia> CreeLecteurSon() override
    {
        // Opening the audio output (round trips to the sound server) and
        // decoding the buzzers wait for the media back end, loaded once the
        // windows are painted: long before a buzzer can be pressed.
        return std::make_unique<TLecteurDiffere>([] { return std::make_unique<TLecteurSon>(); });
    }
};

} // namespace

TServices ServicesReels(const QString &aDossierProgramme, const QString &aCheminIni)
{
    // Held for the program's lifetime; the windows keep plain pointers.
    static TDialoguesQt oDialogues;
    static TOuvreurQt oOuvreur;
    static TFabriqueLecteursQt oLecteurs;

    oDialogues.FixeDossierProgramme(aDossierProgramme);

    TServices oServices;
    oServices.sDossierProgramme = aDossierProgramme;
    oServices.sCheminIni = aCheminIni;
    oServices.pDialogues = &oDialogues;
    oServices.pOuvreur = &oOuvreur;
    oServices.pLecteurs = &oLecteurs;
    oServices.fHasard = [](int aBorne) {
        return aBorne <= 0 ? 0 : static_cast<int>(QRandomGenerator::global()->bounded(aBorne));
    };
    oServices.fMaintenant = [] {
        return 0.0;
    };
    oServices.sDossierUtilisateur = DossierUtilisateurParDefaut();
    return oServices;
}

bool OuvreDocument(const QString &aChemin)
{
#ifdef Q_OS_WIN
    // The shell's "Open" verb with the parameter "/S" (a slide show opens as
    // a show), owned by the active window: the console, whose button asked.
    // The name goes to the shell as one string, never through a command line.
    const QWidget *pFenetre = QApplication::activeWindow();
    const HWND hProprietaire = pFenetre ? reinterpret_cast<HWND>(pFenetre->winId()) : nullptr;
    const std::wstring sFichier = QDir::toNativeSeparators(aChemin).toStdWString();
    const HINSTANCE hResultat =
        ShellExecuteW(hProprietaire, L"open", sFichier.c_str(), L"/S", nullptr, SW_SHOWNORMAL);
    // Values above 32 mean that the request was handed on.
    return reinterpret_cast<INT_PTR>(hResultat) > 32;
#else
    // Handed to the desktop as a file URL: no shell parses the name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(aChemin));
#endif
}

void ExecuteProtege(IDialogues *aDialogues, QWidget *aParent, const std::function<void()> &aCorps)
{
    QString sMessage;
    try {
        aCorps();
        return;
    } catch (const EErreur &e) {
        sMessage = e.Message();
    } catch (const std::exception &e) {
        sMessage = QString::fromLocal8Bit(e.what());
    } catch (...) {
        sMessage = QStringLiteral("Erreur inattendue.");
    }
    // Shown outside the handlers, so that an error raised while the box is
    // up is not caught here a second time.
    if (aDialogues)
        aDialogues->AfficheErreur(aParent, sMessage);
}

namespace {
// Qt 6.4's FFmpeg back end can crash writing to an audio output that failed
// to open when the machine has no sound device; GStreamer copes. On Linux the
// FFmpeg back end is only chosen when a sound server's socket is there.
bool ServeurSonPresent()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString sRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !sRuntime.isEmpty() &&
        (QFileInfo::exists(sRuntime + QStringLiteral("/pulse/native")) ||
         QFileInfo::exists(sRuntime + QStringLiteral("/pipewire-0")));
#else
    return true;
#endif
}
} // namespace

void ChoisitMoteurMedias()
{
    if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        return;
    // A back end named but missing would leave the program without any
    // media: only one whose plugin is there.
    const QDir oPlugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/multimedia"));
    const QStringList lstFfmpeg =
        oPlugins.entryList({QStringLiteral("*ffmpegmediaplugin*")}, QDir::Files);
    if (!lstFfmpeg.isEmpty() && ServeurSonPresent())
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
}

void ChoisitRenduVideo()
{
#ifdef Q_OS_LINUX
    const QDir oDri(QStringLiteral("/dev/dri"));
    if (oDri.entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty())
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
#endif
}

bool RenduVideoLogiciel()
{
    return QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets);
}

void LimiteTasMemoire()
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
#endif
}

void RendMemoireLibreRegulierement(QObject *aParent)
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    auto *pMinuterie = new QTimer(aParent);
    QObject::connect(pMinuterie, &QTimer::timeout, pMinuterie, [] { malloc_trim(0); });
    pMinuterie->start(30 * 1000);
#else
    Q_UNUSED(aParent);
#endif
}
