#include "platform/LecteurSon.h"

#include "platform/SonPcm.h"
#include "util/Erreurs.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

namespace {

// Larger files are streamed by the media player instead of decoded.
constexpr qint64 kTailleMaxFichier = 16 * 1024 * 1024;
// Samples of one decoded sound (about 80 s of 48 kHz stereo) and of the cache.
constexpr qint64 kMaxEchantillonsSon = 8 * 1024 * 1024;
constexpr qint64 kMaxEchantillonsCache = 24 * 1024 * 1024;
// Audio kept ahead in the output: the delay between a press and its sound.
constexpr int kTamponMs = 40;

QAudioFormat FormatParDefaut()
{
    QAudioFormat oFormat;
    oFormat.setSampleRate(48000);
    oFormat.setChannelCount(2);
    oFormat.setSampleFormat(QAudioFormat::Int16);
    return oFormat;
}

} // namespace

TLecteurSon::TLecteurSon()
{
    bSortieAudio = true;
    const QAudioDevice oPeripherique = QMediaDevices::defaultAudioOutput();
    QAudioFormat oFormat = oPeripherique.isNull() ? QAudioFormat() : oPeripherique.preferredFormat();
    if (OctetsParTrame(oFormat) == 0 || oFormat.channelCount() > 8)
        oFormat = FormatParDefaut();
    Initialise(oFormat);
    AssureSortie();
}

TLecteurSon::TLecteurSon(const QAudioFormat &aFormat)
{
    Initialise(OctetsParTrame(aFormat) == 0 ? FormatParDefaut() : aFormat);
}

TLecteurSon::~TLecteurSon()
{
    if (pSortie)
        pSortie->stop();
    pSortie.reset();
    pSecours.reset();
}

void TLecteurSon::Initialise(const QAudioFormat &aFormat)
{
    oFormat = aFormat;
    pMixeur = std::make_unique<TMixeurSon>(oFormat);
    pMixeur->FixeVolume(iVolume);
}

void TLecteurSon::AssureSortie()
{
    if (!bSortieAudio)
        return;
    if (pSortie && pSortie->state() != QAudio::StoppedState)
        return;
    // Opened once; reopened only after the output failed (device lost).
    pSortie.reset();
    const QAudioDevice oPeripherique = QMediaDevices::defaultAudioOutput();
    if (oPeripherique.isNull() || !oPeripherique.isFormatSupported(oFormat))
        return;
    pSortie = std::make_unique<QAudioSink>(oPeripherique, oFormat);
    pSortie->setBufferSize(static_cast<qsizetype>(OctetsParTrame(oFormat)) * oFormat.sampleRate()
                           * kTamponMs / 1000);
    pSortie->start(pMixeur.get());
    if (pSortie->error() != QAudio::NoError)
        pSortie.reset();
}

QMediaPlayer &TLecteurSon::Secours()
{
    if (!pSecours) {
        pSortieSecours = std::make_unique<QAudioOutput>();
        pSortieSecours->setVolume(iVolume / 100.0f);
        pSecours = std::make_unique<QMediaPlayer>();
        pSecours->setAudioOutput(pSortieSecours.get());
        pSecours->setLoops(bBoucle ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        QObject::connect(pSecours.get(), &QMediaPlayer::errorOccurred, pSecours.get(),
                         [this](QMediaPlayer::Error aErreur, const QString &aTexte) {
                             if (aErreur != QMediaPlayer::NoError) {
                                 bErreurSecours = true;
                                 sErreurSecours = aTexte;
                             }
                         });
    }
    return *pSecours;
}

std::shared_ptr<const TSonPcm> TLecteurSon::Charge(const QString &aChemin)
{
    const QFileInfo oInfo(aChemin);
    if (!oInfo.isFile())
        return nullptr;
    const QString sCle = oInfo.absoluteFilePath();
    const auto it = oCache.constFind(sCle);
    if (it != oCache.constEnd() && it->iTaille == oInfo.size()
        && it->dModification == oInfo.lastModified())
        return it->pSon;

    TEntreeCache oEntree;
    oEntree.iTaille = oInfo.size();
    oEntree.dModification = oInfo.lastModified();
    QFile oFichier(aChemin);
    if (oInfo.size() <= kTailleMaxFichier && oFichier.open(QIODevice::ReadOnly)) {
        TSonPcm oSon;
        if (DecodeWav(oFichier.read(kTailleMaxFichier), oSon) == EDecodageWav::Ok) {
            const qint64 iEchantillons = oSon.NbTrames() * oFormat.sampleRate()
                                         / std::max(1, oSon.iFrequence) * oFormat.channelCount();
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
    const QUrl oSource = !pCourant && bFichierPresent ? QUrl::fromLocalFile(aChemin) : QUrl();
    if (!pSecours || oSource != pSecours->source()) {
        bErreurSecours = false;
        sErreurSecours.clear();
    }
    if (!oSource.isEmpty() || (pSecours && !pSecours->source().isEmpty()))
        Secours().setSource(oSource);
    if (bAutoStart)
        Demarre();
}

void TLecteurSon::Demarre()
{
    if (pCourant) {
        AssureSortie();
        pMixeur->Joue(pCourant);
    } else if (bFichierPresent && pSecours && !bErreurSecours) {
        pSecours->play();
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
    if (bErreurSecours)
        throw EErreur(MessageOuvertureFichier(sUrl, sErreurSecours));
    Secours().play();
}

void TLecteurSon::setLoop(bool aBoucle)
{
    bBoucle = aBoucle;
    pMixeur->FixeBoucle(aBoucle);
    if (pSecours)
        pSecours->setLoops(aBoucle ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void TLecteurSon::setVolume(int aVolume)
{
    iVolume = std::clamp(aVolume, 0, 100);
    pMixeur->FixeVolume(iVolume);
    if (pSortieSecours)
        pSortieSecours->setVolume(iVolume / 100.0f);
}
