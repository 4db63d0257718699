#include "platform/ChargementMedias.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ChargementMedias {

namespace {

enum class EEtat { Pret, EnAttente, EnCours };
// What is known of the back end: not yet tried, loaded, missing.
enum EMoteur : int { kInconnu, kPresent, kAbsent };

struct TAttente
{
    QPointer<QObject> pContexte;
    bool bAvecContexte = false;
    std::function<void()> fAction;
};

struct TEtat
{
    EEtat eEtat = EEtat::Pret;
    std::vector<TAttente> vAttentes;
    // Receives the end of the load on the window thread.
    std::unique_ptr<QObject> pRelais;
    std::unique_ptr<QThread> pFil;
    // Written by the load's thread, read on the window thread.
    std::atomic<int> eMoteur {kInconnu};

    ~TEtat()
    {
        // A load cannot be interrupted: a program that ends meanwhile waits
        // for it, so that no thread outlives the program's objects.
        if (pFil)
            pFil->wait();
    }
};

TEtat &Etat()
{
    static TEtat oEtat;
    return oEtat;
}

// Qt's media back end as Qt will pick it: the one named in QT_MEDIA_BACKEND,
// else the default of this Qt version and platform.
QString NomMoteur()
{
    const QString sNom = qEnvironmentVariable("QT_MEDIA_BACKEND");
    if (!sNom.isEmpty())
        return sNom;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QStringLiteral("ffmpeg");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_DARWIN)
    return QStringLiteral("darwin");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#else
    return QStringLiteral("gstreamer");
#endif
}

// The back end's plugin file, or empty when it cannot be found (Qt then
// loads whatever it finds, on the window thread, at the first media object).
QString FichierMoteur()
{
    const QDir oPlugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/multimedia"));
    const QStringList lstFichiers =
        oPlugins.entryList({QLatin1Char('*') + NomMoteur() + QLatin1Char('*')}, QDir::Files);
    for (const QString &sFichier : lstFichiers) {
        if (QLibrary::isLibrary(sFichier))
            return oPlugins.filePath(sFichier);
    }
    return QString();
}

#ifdef Q_OS_WIN
// Media Foundation's libraries that Qt's Windows back end links: those this
// Windows lacks.
QStringList BibliothequesMediaFoundationAbsentes()
{
    QStringList lstAbsentes;
    for (const wchar_t *sNom : {L"mfplat.dll", L"mf.dll", L"mfreadwrite.dll", L"evr.dll"}) {
        const HMODULE hModule = LoadLibraryExW(sNom, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (hModule)
            FreeLibrary(hModule);
        else
            lstAbsentes << QString::fromWCharArray(sNom);
    }
    return lstAbsentes;
}
#endif

// Loads the back end's plugin (it then stays loaded): false when it is
// missing or one of the libraries it needs is.
bool ChargeMoteur(const QString &aFichier)
{
#ifdef Q_OS_WIN
    if (!BibliothequesMediaFoundationAbsentes().isEmpty())
        return false;
#endif
    if (aFichier.isEmpty())
        return false;
    QLibrary oBibliotheque(aFichier);
    oBibliotheque.setLoadHints(QLibrary::PreventUnloadHint);
    return oBibliotheque.load();
}

void Termine()
{
    TEtat &oEtat = Etat();
    oEtat.eEtat = EEtat::Pret;
    std::vector<TAttente> vAttentes;
    vAttentes.swap(oEtat.vAttentes);
    for (TAttente &oAttente : vAttentes) {
        if (oAttente.bAvecContexte && !oAttente.pContexte)
            continue;
        try {
            oAttente.fAction();
        } catch (...) {
            // An action that fails leaves the others to run.
        }
    }
}

} // namespace

void Differe(int aDelaiMaximumMs)
{
    TEtat &oEtat = Etat();
    if (oEtat.eEtat != EEtat::Pret || oEtat.pFil)
        return;
    oEtat.eEtat = EEtat::EnAttente;
    // The display's first paint normally starts the load; this timer starts
    // it anyway when that paint does not come (a display left unmapped,
    // covered, or on a projector that is off). Tied to the application, it
    // goes with it.
    if (QCoreApplication *pApplication = QCoreApplication::instance())
        QTimer::singleShot(qMax(0, aDelaiMaximumMs), pApplication, [] { Lance(); });
}

void Lance()
{
    TEtat &oEtat = Etat();
    if (oEtat.eEtat != EEtat::EnAttente)
        return;
    oEtat.eEtat = EEtat::EnCours;
    const QString sFichier = FichierMoteur();
    // The library is only mapped and linked here; Qt finds it loaded when it
    // creates its media integration on the window thread, and it stays.
    std::atomic<int> *pMoteur = &oEtat.eMoteur;
    oEtat.pFil.reset(QThread::create(
        [sFichier, pMoteur] { pMoteur->store(ChargeMoteur(sFichier) ? kPresent : kAbsent); }));
    oEtat.pFil->setObjectName(QStringLiteral("Chargement medias"));
    oEtat.pRelais = std::make_unique<QObject>();
    QObject::connect(oEtat.pFil.get(), &QThread::finished, oEtat.pRelais.get(), &Termine,
                     Qt::QueuedConnection);
    oEtat.pFil->start(QThread::LowPriority);
}

bool Pret()
{
    return Etat().eEtat == EEtat::Pret;
}

void QuandPret(QObject *aContexte, std::function<void()> aAction)
{
    if (Pret()) {
        aAction();
        return;
    }
    Etat().vAttentes.push_back(
        {QPointer<QObject>(aContexte), aContexte != nullptr, std::move(aAction)});
}

bool Disponible()
{
    TEtat &oEtat = Etat();
    if (oEtat.eMoteur.load() == kInconnu) {
        // Not loaded by a thread (tests, tools) or not yet: loaded now.
        if (oEtat.eEtat == EEtat::EnCours && oEtat.pFil)
            oEtat.pFil->wait();
        else
            oEtat.eMoteur.store(ChargeMoteur(FichierMoteur()) ? kPresent : kAbsent);
    }
    return oEtat.eMoteur.load() == kPresent;
}

bool Absent()
{
    return Etat().eMoteur.load() == kAbsent;
}

QString MessageAbsent()
{
    const QString sSuite = QStringLiteral(
        "Le jeu continue sans ce qui passe par ce module : les pages s'affichent sans leurs "
        "vidéos.");
#ifdef Q_OS_WIN
    const QStringList lstAbsentes = BibliothequesMediaFoundationAbsentes();
    if (!lstAbsentes.isEmpty())
        return QStringLiteral("Les composants multimédias de Windows (Media Foundation) manquent "
                              "sur cet ordinateur (") +
            lstAbsentes.join(QStringLiteral(", ")) +
            QStringLiteral("). Sur une édition « N » de Windows, installez le « Media Feature "
                           "Pack » (Paramètres > Applications > Fonctionnalités facultatives), "
                           "puis relancez le programme. ") +
            sSuite;
#endif
    return QStringLiteral("Le module multimédia de Qt (« ") + NomMoteur() +
        QStringLiteral(" ») ne peut pas être chargé : ") +
        QDir::toNativeSeparators(FichierMoteur().isEmpty()
                                     ? QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                         QStringLiteral("/multimedia")
                                     : FichierMoteur()) +
        QStringLiteral(". ") + sSuite;
}

} // namespace ChargementMedias
