#include "platform/LecteurVideoQt.h"

#include "platform/EcranVideo.h"
#include "util/Erreurs.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

namespace {

// Qt 6.4's FFmpeg back end crashes when a player with an audio output plays a
// file with sound while the system has no audio output device (no sound
// card, no sound server): the player gets its output only once a device
// exists, and the video plays silently until then.
void BrancheSortieSon(QMediaPlayer &aLecteur, QAudioOutput &aSortie)
{
    if (!aLecteur.audioOutput() && !QMediaDevices::defaultAudioOutput().isNull())
        aLecteur.setAudioOutput(&aSortie);
}

} // namespace

TLecteurVideoQt::TLecteurVideoQt(TEcranVideo *aSortie)
    : pAppareils(std::make_unique<QMediaDevices>())
    , pAudio(std::make_unique<QAudioOutput>())
    , pLecteur(std::make_unique<QMediaPlayer>())
{
    pAudio->setVolume(iVolume / 100.0f);
    BrancheSortieSon(*pLecteur, *pAudio);
    // The sound follows the system's default output (a projector plugged in,
    // a headset removed).
    QObject::connect(pAppareils.get(), &QMediaDevices::audioOutputsChanged, pLecteur.get(), [this] {
        const QAudioDevice oDefaut = QMediaDevices::defaultAudioOutput();
        if (!oDefaut.isNull() && oDefaut != pAudio->device())
            pAudio->setDevice(oDefaut);
        BrancheSortieSon(*pLecteur, *pAudio);
    });
    if (aSortie)
        pLecteur->setVideoOutput(aSortie->SortieLecteur());
    pLecteur->setLoops(QMediaPlayer::Once);
    // Remembered per source: QMediaPlayer clears its error on play(), and
    // some back ends report a bad file only while loading it.
    QObject::connect(pLecteur.get(), &QMediaPlayer::errorOccurred, pLecteur.get(),
                     [this](QMediaPlayer::Error aErreur, const QString &aTexte) {
                         if (aErreur != QMediaPlayer::NoError) {
                             bErreurSource = true;
                             sErreurSource = aTexte;
                         }
                     });
    QObject::connect(pLecteur.get(), &QMediaPlayer::mediaStatusChanged, pLecteur.get(),
                     [this](QMediaPlayer::MediaStatus aEtat) {
                         if (aEtat == QMediaPlayer::InvalidMedia)
                             bErreurSource = true;
                     });
}

TLecteurVideoQt::~TLecteurVideoQt()
{
    pLecteur->stop();
}

void TLecteurVideoQt::stop()
{
    pLecteur->stop();
}

void TLecteurVideoQt::setUrl(const QString &aChemin)
{
    sUrl = aChemin;
    bFichierPresent = QFileInfo(aChemin).isFile();
    // A missing file never reaches the back end: the player is just emptied.
    const QUrl oSource = bFichierPresent ? QUrl::fromLocalFile(aChemin) : QUrl();
    BrancheSortieSon(*pLecteur, *pAudio);
    if (oSource != pLecteur->source()) {
        bErreurSource = false;
        sErreurSource.clear();
    }
    pLecteur->setSource(oSource);
    if (bAutoStart && bFichierPresent && !bErreurSource)
        pLecteur->play();
}

void TLecteurVideoQt::play()
{
    if (!bFichierPresent)
        throw EErreur(MessageOuvertureFichier(sUrl, QStringLiteral("Fichier introuvable.")));
    if (bErreurSource)
        throw EErreur(MessageOuvertureFichier(sUrl, sErreurSource));
    pLecteur->play();
}

void TLecteurVideoQt::setLoop(bool aBoucle)
{
    pLecteur->setLoops(aBoucle ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void TLecteurVideoQt::setVolume(int aVolume)
{
    iVolume = std::clamp(aVolume, 0, 100);
    pAudio->setVolume(iVolume / 100.0f);
}
