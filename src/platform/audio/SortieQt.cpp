#include "platform/audio/SortieQt.h"

#include "platform/audio/EtatSortieAudio.h"
#include "platform/audio/SonPcm.h"
#include "platform/audio/TraceSon.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// Audio kept ahead in the output while a sound plays. On a loaded two-core
// machine (bench/) 20 ms let the output run dry inside one sound in four;
// 30 ms keeps a margin.
constexpr int kTamponMs = 30;
// How often the output is topped up; well below the buffer's length.
constexpr int kPeriodeMs = 5;
// How often the default device and the sink's health are checked.
constexpr int kVerificationMs = 250;
// A sink that consumes nothing for this long while a sound plays is reopened.
constexpr qint64 kBloqueNs = 1000 * 1000 * 1000;

// The sink, run in a thread of its own so that work on the window thread (a
// dialog opening at the press of a buzzer) never starves it. It keeps one
// sink open in push mode and tops it up from the mixer every few
// milliseconds: the sink's pull mode feeds in 20 ms chunks and never starts
// when its buffer is shorter than two of them, as a low-latency buffer is.
// It follows the default device and reopens a sink that failed or stalled.
class TSinkQt : public QObject
{
public:
    TSinkQt(TMixeurSon &aMixeur, TFormatChange aChangement)
        : oMixeur(aMixeur)
        , fChangement(std::move(aChangement))
    { }

    void Demarre()
    {
        pAppareils = std::make_unique<QMediaDevices>();
        QObject::connect(pAppareils.get(), &QMediaDevices::audioOutputsChanged, this,
                         [this] { Verifie(); });
        pVerification = std::make_unique<QTimer>();
        QObject::connect(pVerification.get(), &QTimer::timeout, this, [this] { Verifie(); });
        pVerification->start(kVerificationMs);
        pMinuterie = std::make_unique<QTimer>();
        pMinuterie->setTimerType(Qt::PreciseTimer);
        QObject::connect(pMinuterie.get(), &QTimer::timeout, this, [this] { Alimente(); });
        pMinuterie->start(kPeriodeMs);
        Ouvre();
    }

    void Arrete()
    {
        pMinuterie.reset();
        pVerification.reset();
        Ferme();
        pAppareils.reset();
    }

    void Alimente()
    {
        if (!pSortie || !pFlux)
            return;
        NotePassage();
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
        if (iLus > 0) {
            pFlux->write(oTampon.constData(), iLus);
            iEcrites += iLus / iOctetsTrame;
            const TMixeurSon::TDebut oDebut = oMixeur.DernierDebut();
            oPassage.Ecrit(oDebut.iNumero, oDebut.iTrame);
        }
    }

private:
    // What the sound server has taken of the stream: the frames written but
    // for those still queued in the sink's buffer. (Qt 6.4's processedUSecs
    // counts what was written, not what was played.)
    void NotePassage()
    {
        const int iOctetsTrame = OctetsParTrame(oFormat);
        const qint64 iEnAttente =
            std::max<qint64>(0, pSortie->bufferSize() - pSortie->bytesFree()) / iOctetsTrame;
        const qint64 iJoue = iEcrites - std::min(iEcrites, iEnAttente);
        const qint64 iMaintenant = InstantAudioNs();
        if (iJoue != iJoueAvant) {
            iJoueAvant = iJoue;
            iProgresNs = iMaintenant;
        }
        oPassage.Consomme(iJoue, iMaintenant, oFormat.sampleRate());
    }

    void Verifie()
    {
        const QAudioDevice oDefaut = QMediaDevices::defaultAudioOutput();
        if (!pSortie) {
            Ouvre();
            return;
        }
        const QAudio::Error eErreur = pSortie->error();
        const bool bEnPanne = pSortie->state() == QAudio::StoppedState ||
            eErreur == QAudio::OpenError || eErreur == QAudio::IOError ||
            eErreur == QAudio::FatalError;
        // Sound was written that the sink does not play.
        const bool bBloque = oPassage.Attend() && InstantAudioNs() - iProgresNs > kBloqueNs;
        const bool bChange = oDefaut.id() != oPeripherique.id();
        if (bEnPanne || bBloque || bChange) {
            TraceSon::NoteReouverture(bEnPanne ? "en_panne" : bBloque ? "bloquee" : "peripherique",
                                      oPassage.Attendu());
            Ouvre();
        }
    }

    void Ouvre()
    {
        Ferme();
        oPeripherique = QMediaDevices::defaultAudioOutput();
        if (oPeripherique.isNull()) {
            TEtatSortieAudio::Instance().Publie(false, QString(), 0);
            return;
        }
        QAudioFormat oVoulu = oMixeur.Format();
        if (!oPeripherique.isFormatSupported(oVoulu)) {
            oVoulu = oPeripherique.preferredFormat();
            if (OctetsParTrame(oVoulu) == 0)
                oVoulu.setSampleFormat(QAudioFormat::Int16);
        }
        if (oVoulu != oMixeur.Format()) {
            oMixeur.FixeFormat(oVoulu);
            fChangement();
        }
        oFormat = oVoulu;
        pSortie = std::make_unique<QAudioSink>(oPeripherique, oFormat);
        pSortie->setBufferSize(static_cast<qsizetype>(OctetsParTrame(oFormat)) *
                               oFormat.sampleRate() * kTamponMs / 1000);
        pFlux = pSortie->start();
        if (!pFlux || pSortie->error() != QAudio::NoError) {
            Ferme();
            TEtatSortieAudio::Instance().Publie(false, oPeripherique.description(), 0);
            return;
        }
        oPassage.Ouvre(oMixeur.TramesLues());
        iEcrites = 0;
        iJoueAvant = -1;
        iProgresNs = InstantAudioNs();
        TEtatSortieAudio::Instance().Publie(true, oPeripherique.description(), kPeriodeMs * 1000);
        Alimente();
    }

    void Ferme()
    {
        if (pSortie)
            pSortie->stop();
        pFlux = nullptr;
        pSortie.reset();
    }

    TMixeurSon &oMixeur;
    TFormatChange fChangement;
    QAudioFormat oFormat;
    QAudioDevice oPeripherique;
    std::unique_ptr<QMediaDevices> pAppareils;
    std::unique_ptr<QAudioSink> pSortie;
    QIODevice *pFlux = nullptr; // owned by pSortie
    std::unique_ptr<QTimer> pMinuterie;
    std::unique_ptr<QTimer> pVerification;
    QByteArray oTampon;
    TSuiviPassage oPassage;
    // Frames written since the sink opened, and the sink's played position
    // at its last change (with when it changed).
    qint64 iEcrites = 0;
    qint64 iJoueAvant = -1;
    qint64 iProgresNs = 0;
};

class TSortieQt : public ISortieAudio
{
public:
    TSortieQt(TMixeurSon &aMixeur, TFormatChange aChangement)
    {
        // The default device's preferred format, as far as it is known now:
        // the sink may change it when it opens (in its own thread).
        const QAudioDevice oPeripherique = QMediaDevices::defaultAudioOutput();
        if (!oPeripherique.isNull()) {
            const QAudioFormat oFormat = oPeripherique.preferredFormat();
            if (OctetsParTrame(oFormat) > 0)
                aMixeur.FixeFormat(oFormat);
        }
        oFil.setObjectName(QStringLiteral("Sortie audio"));
        pSink = std::make_unique<TSinkQt>(aMixeur, std::move(aChangement));
        pSink->moveToThread(&oFil);
        oFil.start(QThread::TimeCriticalPriority);
        TSinkQt *p = pSink.get();
        QMetaObject::invokeMethod(
            p, [p] { p->Demarre(); }, Qt::QueuedConnection);
    }

    ~TSortieQt() override
    {
        // The sink and its timers belong to the audio thread: closed there.
        TSinkQt *p = pSink.get();
        QMetaObject::invokeMethod(
            p, [p] { p->Arrete(); }, Qt::BlockingQueuedConnection);
        oFil.quit();
        oFil.wait();
    }

    void Reveille() override
    {
        // The room left in the output goes to the new sound now.
        TSinkQt *p = pSink.get();
        QMetaObject::invokeMethod(
            p, [p] { p->Alimente(); }, Qt::QueuedConnection);
    }

private:
    QThread oFil;
    std::unique_ptr<TSinkQt> pSink;
};

} // namespace

std::unique_ptr<ISortieAudio> CreeSortieQt(TMixeurSon &aMixeur, TFormatChange aChangement)
{
    return std::make_unique<TSortieQt>(aMixeur, std::move(aChangement));
}
