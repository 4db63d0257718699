#include "platform/LecteurSon.h"

#include "platform/ChargementMedias.h"
#include "platform/FormatMelange.h"
#include "platform/LecteurVideoQt.h"
#include "platform/SonPcm.h"
#include "util/Erreurs.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

#ifdef Q_OS_WIN
#include <QtCore/qt_windows.h>
#include <objbase.h>
#endif

namespace {

// Larger files are streamed by the media player instead of decoded.
constexpr qint64 kTailleMaxFichier = 16 * 1024 * 1024;
// Samples of one decoded sound (about 80 s of 48 kHz stereo) and of the cache.
constexpr qint64 kMaxEchantillonsSon = 8 * 1024 * 1024;
constexpr qint64 kMaxEchantillonsCache = 24 * 1024 * 1024;
// Audio kept ahead in the output while a sound plays. On a loaded two-core
// machine (bench/) 20 ms let the output run dry inside one sound in four;
// 30 ms keeps a margin.
constexpr int kTamponMs = 30;
// How often the output is topped up; well below the buffer's length.
constexpr int kPeriodeMs = 5;

QAudioFormat FormatParDefaut()
{
    QAudioFormat oFormat;
    oFormat.setSampleRate(48000);
    oFormat.setChannelCount(2);
    oFormat.setSampleFormat(QAudioFormat::Int16);
    return oFormat;
}

// The audio output's thread. On Windows, Qt's audio back end (WASAPI) is made
// of COM objects, and COM must be initialised on each thread that uses them.
// Qt's documentation ("Qt Multimedia on Windows", recent versions) says its
// APIs join a single-threaded apartment (COINIT_APARTMENTTHREADED) where they
// need COM; older versions may leave that to the program on a thread of its
// own. This thread joins the same kind of apartment before any sink exists,
// so Qt's own call never meets another mode; its Qt event loop pumps the
// messages such an apartment needs, and COM is released once the loop has
// ended, the sink closed.
class TFilAudio : public QThread
{
protected:
    void run() override
    {
#ifdef Q_OS_WIN
        const HRESULT hCom = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        exec();
        if (SUCCEEDED(hCom))
            CoUninitialize();
#else
        exec();
#endif
    }
};

} // namespace

// The audio output, run in a thread of its own so that work on the window
// thread (a dialog opening at the press of a buzzer) never starves it. It
// keeps one sink open in push mode and tops it up from the mixer every few
// milliseconds: the sink's pull mode feeds in 20 ms chunks and never starts
// when its buffer is shorter than two of them, as a low-latency buffer is.
class TSortieAudio : public QObject
{
public:
    TSortieAudio(TMixeurSon &aMixeur, const QAudioFormat &aFormat)
        : oMixeur(aMixeur)
        , oFormat(aFormat)
    { }

    // Set while no sink runs: the next sound asks for a new one.
    std::atomic<bool> bHorsService {true};

    void Ouvre(const QAudioDevice &aPeripherique)
    {
        Libere();
        pSortie = std::make_unique<QAudioSink>(aPeripherique, oFormat);
        pSortie->setBufferSize(static_cast<qsizetype>(OctetsParTrame(oFormat)) *
                               oFormat.sampleRate() * kTamponMs / 1000);
        pFlux = pSortie->start();
        if (!pFlux || pSortie->error() != QAudio::NoError) {
            Ferme();
            return;
        }
        pMinuterie = std::make_unique<QTimer>();
        pMinuterie->setTimerType(Qt::PreciseTimer);
        QObject::connect(pMinuterie.get(), &QTimer::timeout, this, [this] { Alimente(); });
        pMinuterie->start(kPeriodeMs);
        bHorsService = false;
        Alimente();
    }

    void Alimente()
    {
        if (!pSortie || !pFlux)
            return;
        if (pSortie->state() == QAudio::StoppedState) {
            // Output lost (device gone): silent until the next sound.
            Ferme();
            return;
        }
        // Between sounds nothing is written and the output drains: a new
        // sound then goes to the front of an empty buffer instead of waiting
        // behind queued silence. The stream stays open (an underrun is not a
        // pause), so the device is not suspended. The first write of a sound
        // fills the whole buffer (silence after a short sound), which is what
        // the sound server waits for before it starts an empty stream again.
        if (!oMixeur.EnLecture())
            return;
        const int iOctetsTrame = OctetsParTrame(oFormat);
        qsizetype iLibres = pSortie->bytesFree();
        iLibres -= iLibres % iOctetsTrame;
        if (iLibres <= 0)
            return;
        if (oTampon.size() < iLibres)
            oTampon.resize(iLibres);
        const qint64 iLus = oMixeur.Remplit(oTampon.data(), iLibres);
        if (iLus > 0)
            pFlux->write(oTampon.constData(), iLus);
    }

    void Ferme()
    {
        Libere();
        bHorsService = true;
    }

private:
    void Libere()
    {
        pMinuterie.reset();
        if (pSortie)
            pSortie->stop();
        pFlux = nullptr;
        pSortie.reset();
    }

    TMixeurSon &oMixeur;
    QAudioFormat oFormat;
    std::unique_ptr<QAudioSink> pSortie;
    QIODevice *pFlux = nullptr; // owned by pSortie
    std::unique_ptr<QTimer> pMinuterie;
    QByteArray oTampon;
};

TLecteurSon::TLecteurSon()
{
    // Without Qt's media back end Qt has no audio output to give (and ends
    // the program when asked for one): the player stays silent.
    if (!ChargementMedias::Disponible()) {
        Initialise(FormatParDefaut());
        return;
    }
    const QAudioDevice oPeripherique = QMediaDevices::defaultAudioOutput();
    // The system's own mixing format where it says one (the sink then plays
    // the mixer's samples as they are), else the device's preferred format.
    QAudioFormat oFormat = FormatMelangeSysteme();
    if (OctetsParTrame(oFormat) == 0 || oFormat.channelCount() > 8 || oPeripherique.isNull() ||
        !oPeripherique.isFormatSupported(oFormat))
        oFormat = oPeripherique.isNull() ? QAudioFormat() : oPeripherique.preferredFormat();
    if (OctetsParTrame(oFormat) == 0 || oFormat.channelCount() > 8)
        oFormat = FormatParDefaut();
    Initialise(oFormat);
    pFil = std::make_unique<TFilAudio>();
    pFil->setObjectName(QStringLiteral("Sortie audio"));
    pSortie = std::make_unique<TSortieAudio>(*pMixeur, oFormat);
    pSortie->moveToThread(pFil.get());
    pFil->start(QThread::TimeCriticalPriority);
    AssureSortie();
}

TLecteurSon::TLecteurSon(const QAudioFormat &aFormat)
{
    Initialise(OctetsParTrame(aFormat) == 0 ? FormatParDefaut() : aFormat);
}

TLecteurSon::~TLecteurSon()
{
    pSecours.reset();
    if (pFil) {
        // The sink and its timer belong to the audio thread: closed there.
        TSortieAudio *p = pSortie.get();
        QMetaObject::invokeMethod(
            p, [p] { p->Ferme(); }, Qt::BlockingQueuedConnection);
        pFil->quit();
        pFil->wait();
    }
    pSortie.reset();
}

void TLecteurSon::Initialise(const QAudioFormat &aFormat)
{
    oFormat = aFormat;
    pMixeur = std::make_unique<TMixeurSon>(oFormat);
    pMixeur->FixeVolume(iVolume);
}

void TLecteurSon::AssureSortie()
{
    if (!pSortie || !pSortie->bHorsService)
        return;
    const QAudioDevice oPeripherique = QMediaDevices::defaultAudioOutput();
    if (oPeripherique.isNull() || !oPeripherique.isFormatSupported(oFormat))
        return;
    // Only one opening at a time: the flag drops once the thread has tried.
    pSortie->bHorsService = false;
    TSortieAudio *p = pSortie.get();
    QMetaObject::invokeMethod(
        p, [p, oPeripherique] { p->Ouvre(oPeripherique); }, Qt::QueuedConnection);
}

void TLecteurSon::Reveille()
{
    if (!pSortie)
        return;
    // The room left in the output goes to the new sound now.
    TSortieAudio *p = pSortie.get();
    QMetaObject::invokeMethod(
        p, [p] { p->Alimente(); }, Qt::QueuedConnection);
}

ILecteurMedia *TLecteurSon::Secours()
{
    if (!pSecours && !ChargementMedias::Disponible())
        return nullptr;
    // A media player without a picture. In the program this whole player is
    // created once the media back end is loaded, so this one need not wait.
    if (!pSecours) {
        pSecours = std::make_unique<TLecteurVideoQt>(nullptr);
        pSecours->setVolume(iVolume);
        pSecours->setLoop(bBoucle);
    }
    return pSecours.get();
}

std::shared_ptr<const TSonPcm> TLecteurSon::Charge(const QString &aChemin)
{
    const QFileInfo oInfo(aChemin);
    if (!oInfo.isFile())
        return nullptr;
    const QString sCle = oInfo.absoluteFilePath();
    const auto it = oCache.constFind(sCle);
    if (it != oCache.constEnd() && it->iTaille == oInfo.size() &&
        it->dModification == oInfo.lastModified())
        return it->pSon;

    TEntreeCache oEntree;
    oEntree.iTaille = oInfo.size();
    oEntree.dModification = oInfo.lastModified();
    QFile oFichier(aChemin);
    if (oInfo.size() <= kTailleMaxFichier && oFichier.open(QIODevice::ReadOnly)) {
        TSonPcm oSon;
        if (DecodeWav(oFichier.read(kTailleMaxFichier), oSon) == EDecodageWav::Ok) {
            const qint64 iEchantillons = oSon.NbTrames() * oFormat.sampleRate() /
                std::max(1, oSon.iFrequence) * oFormat.channelCount();
            if (iEchantillons <= kMaxEchantillonsSon)
                oEntree.pSon = std::make_shared<const TSonPcm>(
                    ConvertitSon(oSon, oFormat.sampleRate(), oFormat.channelCount()));
        }
    }
    oCache.insert(sCle, oEntree);
    LimiteCache(sCle);
    return oEntree.pSon;
}

void TLecteurSon::LimiteCache(const QString &aGarde)
{
    qint64 iTotal = 0;
    for (const TEntreeCache &oEntree : std::as_const(oCache))
        if (oEntree.pSon)
            iTotal += oEntree.pSon->vEchantillons.size();
    for (auto it = oCache.begin(); it != oCache.end() && iTotal > kMaxEchantillonsCache;) {
        if (it.key() != aGarde && it->pSon && it->pSon != pCourant) {
            iTotal -= it->pSon->vEchantillons.size();
            it = oCache.erase(it);
        } else {
            ++it;
        }
    }
}

void TLecteurSon::precharge(const QString &aChemin)
{
    Charge(aChemin);
}

void TLecteurSon::stop()
{
    pMixeur->Arrete();
    if (pSecours)
        pSecours->stop();
}

void TLecteurSon::setUrl(const QString &aChemin)
{
    stop();
    sUrl = aChemin;
    pCourant = Charge(aChemin);
    bFichierPresent = QFileInfo(aChemin).isFile();
    // The media player keeps only a file that the mixer cannot take.
    const bool bParSecours = !pCourant && bFichierPresent;
    if (bParSecours || (pSecours && !pSecours->url().isEmpty())) {
        if (ILecteurMedia *pLecteur = Secours())
            pLecteur->setUrl(bParSecours ? aChemin : QString());
    }
    if (bAutoStart)
        Demarre();
}

void TLecteurSon::Demarre()
{
    if (pCourant) {
        AssureSortie();
        pMixeur->Joue(pCourant);
        Reveille();
    } else if (bFichierPresent && pSecours) {
        // Started by the file: a file the media player refused stays silent.
        try {
            pSecours->play();
        } catch (const std::exception &) { }
    }
}

void TLecteurSon::play()
{
    if (!bFichierPresent)
        throw EErreur(MessageOuvertureFichier(sUrl, QStringLiteral("Fichier introuvable.")));
    if (pCourant) {
        // Started already by the URL: it goes on rather than stutter.
        if (!pMixeur->EnLecture())
            Demarre();
        return;
    }
    if (ILecteurMedia *pLecteur = Secours())
        pLecteur->play();
}

void TLecteurSon::setLoop(bool aBoucle)
{
    bBoucle = aBoucle;
    pMixeur->FixeBoucle(aBoucle);
    if (pSecours)
        pSecours->setLoop(aBoucle);
}

void TLecteurSon::setVolume(int aVolume)
{
    iVolume = std::clamp(aVolume, 0, 100);
    pMixeur->FixeVolume(iVolume);
    if (pSecours)
        pSecours->setVolume(iVolume);
}
