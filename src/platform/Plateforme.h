#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ILecteurMedia;
class QDialog;
class QObject;
class QWidget;
class TEcranVideo;

// Modal questions and message boxes. The real implementation runs modal
// loops; the test double answers from a script and records every call.
class IDialogues
{
public:
    virtual ~IDialogues() = default;
    // Runs a dialog modally and returns its result code (QDialog::exec()).
    virtual int Execute(QDialog &aDialogue) = 0;
    // Message box with OK and Cancel; true for OK.
    virtual bool QuestionOkAnnuler(QWidget *aParent, const QString &aTitre, const QString &aTexte) = 0;
    // Message box with Oui and Non; true for Oui. Without an implementation
    // of its own, the OK and Cancel question (OK meaning yes).
    virtual bool QuestionOuiNon(QWidget *aParent, const QString &aTitre, const QString &aTexte)
    {
        return QuestionOkAnnuler(aParent, aTitre, aTexte);
    }
    // Standard save dialog opened on aNomPropose (full path); empty when
    // cancelled, else the chosen full path.
    virtual QString DemandeFichierSauvegarde(QWidget *aParent, const QString &aNomPropose) = 0;
    // Standard open dialog showing the files of aFiltre (as QFileDialog
    // takes it); empty when cancelled, else the chosen full path. Without an
    // implementation of its own, no file is chosen.
    virtual QString DemandeFichierOuverture(QWidget * /*aParent*/, const QString & /*aTitre*/,
                                            const QString & /*aFiltre*/)
    {
        return {};
    }
    // Error box titled "Crokal Tamba".
    virtual void AfficheErreur(QWidget *aParent, const QString &aMessage) = 0;

    // Standard open dialog where several files of aFiltre (as QFileDialog
    // takes it) can be chosen at once; empty when cancelled. Without an
    // implementation of its own, none is chosen.
    virtual QStringList DemandeFichiersOuverture(QWidget *aParent, const QString &aTitre,
                                                 const QString &aFiltre)
    {
        Q_UNUSED(aParent)
        Q_UNUSED(aTitre)
        Q_UNUSED(aFiltre)
        return {};
    }
};

// Opens a document in the application registered for its type, without a
// shell and without waiting for that application.
class IOuvreurDocuments
{
public:
    virtual ~IOuvreurDocuments() = default;
    virtual bool Ouvre(const QString &aChemin) = 0;
};

// The program's way of opening a document in the application registered for
// its type (the real IOuvreurDocuments). On Windows: the shell's "Open" verb
// with the parameter text "/S". True when the request was handed on; the
// opening application's own failures are not seen.
bool OuvreDocument(const QString &aChemin);

// Creates the two media players: the display's video player (drawing into
// aSortie) and the console's sound player.
class IFabriqueLecteurs
{
public:
    virtual ~IFabriqueLecteurs() = default;
    virtual std::unique_ptr<ILecteurMedia> CreeLecteurVideo(TEcranVideo *aSortie) = 0;
    virtual std::unique_ptr<ILecteurMedia> CreeLecteurSon() = 0;
};

// Everything the windows take from outside, injected so that tests can run
// on a temporary show folder with doubles.
struct TServices
{
    QString sDossierProgramme;  // the show folder, ending with a separator
    QString sCheminIni;         // the settings file
    IDialogues *pDialogues = nullptr;
    IOuvreurDocuments *pOuvreur = nullptr;
    IFabriqueLecteurs *pLecteurs = nullptr;
    // Uniform draw in [0, aBorne); reseeded from the clock in the program.
    std::function<int(int)> fHasard;
    // Today's date as an OLE day count (0 means now, as the utilities take it).
    std::function<double()> fMaintenant;
    // Where the game's journal and the memos go, ending with a separator:
    // the show's "sessions/" folder, or when that cannot be written the
    // show's folder under sDossierUtilisateur (DossierSessions.h). Empty
    // until the show has chosen; "sessions/" of the show folder meanwhile.
    QString sDossierSessions;
    // The per-user folder that takes the journal and the memos of a show
    // whose folder cannot be written; empty: none.
    QString sDossierUtilisateur;
    // Tests only: stands for the system refusing a write of the journal or
    // of a memo. Given the file's path, returns the system's error code to
    // fail with (platform/ErreurFichier.h), or 0 to let the write happen.
    std::function<int(const QString &)> fPanneEcriture;
};

// The program's own services (real dialogs, players, opener, clock).
TServices ServicesReels(const QString &aDossierProgramme, const QString &aCheminIni);

// Runs an event handler's body; an EErreur or other exception that leaves it
// is shown in the error box titled "Crokal Tamba" and the program goes on.
void ExecuteProtege(IDialogues *aDialogues, QWidget *aParent, const std::function<void()> &aCorps);

// Chooses Qt's media back end before the application object exists: FFmpeg
// where its plugin is installed and nothing else was asked for
// (QT_MEDIA_BACKEND). With the GStreamer back end of Qt 6.4, stopping a
// playing video blocks the window thread for about 300 ms (every page
// change away from a video) and a video takes longer to show its first
// frame; the FFmpeg one stops at once.
void ChoisitMoteurMedias();

// Chooses how videos are drawn, before the application object exists. On a
// Linux machine without a graphics device (no render node in /dev/dri: a
// virtual machine, a PC without its graphics driver) OpenGL is emulated in
// software by Mesa: setting it up the first time a video shows costs a
// hundred milliseconds or more and 55 MB of memory, for no gain. The video
// surface then paints its frames itself, as the other controls do.
void ChoisitRenduVideo();
// Whether videos are drawn in software (chosen above): the display's video
// surface then draws the frames itself (platform/EcranVideo.h).
bool RenduVideoLogiciel();

// Sets the C library's allocator (glibc; elsewhere nothing) for a class
// period, before any thread starts (bench/, endurance): two heaps only, the
// main one and one shared by the other threads. Otherwise each decoding
// thread of a video gets a heap of its own, where the frames it frees leave
// pages that no trim gives back: 3 MB more every five minutes of play.
// The threshold above which blocks are mapped on their own stays glibc's:
// fixed at 1 MB, the pictures made for every score key were mapped and
// unmapped each time, and a score key took 18 ms instead of 2.
// MALLOC_ARENA_MAX in the environment, when set, is left to decide.
void LimiteTasMemoire();

// Hands back to the system, every half minute, the memory that the C
// library's allocator keeps once freed (glibc; elsewhere nothing): the free
// pages that blocks allocated and dropped as the game goes leave in its heaps
// between live blocks (8 to 9 MB in the first minutes of play; bench/,
// endurance).
void RendMemoireLibreRegulierement(QObject *aParent);
