#pragma once

#include "platform/LecteurMedia.h"

#include <QString>
#include <memory>

class QAudioOutput;
class QMediaDevices;
class QMediaPlayer;
class TEcranVideo;

// The display's video player: a media player drawing into the given video
// surface, with its own audio output. A file that is missing or that the
// player cannot open makes play() throw; errors that the player reports
// later, while decoding, leave it silent.
class TLecteurVideoQt : public ILecteurMedia
{
public:
    explicit TLecteurVideoQt(TEcranVideo *aSortie);
    ~TLecteurVideoQt() override;
    TLecteurVideoQt(const TLecteurVideoQt &) = delete;
    TLecteurVideoQt &operator=(const TLecteurVideoQt &) = delete;

    void stop() override;
    void play() override;
    bool autoStart() const override { return bAutoStart; }
    void setAutoStart(bool aActif) override { bAutoStart = aActif; }
    void setLoop(bool aBoucle) override;
    int volume() const override { return iVolume; }
    void setVolume(int aVolume) override;
    QString url() const override { return sUrl; }
    void setUrl(const QString &aChemin) override;

    QMediaPlayer &Lecteur() { return *pLecteur; }
    // The player's audio output, given to the player only while the system
    // has an audio output device.
    QAudioOutput &SortieSon() { return *pAudio; }

private:
    QString sUrl;
    bool bFichierPresent = false;
    bool bErreurSource = false; // the player refused the current source
    QString sErreurSource;
    bool bAutoStart = false;
    int iVolume = 50;
    // Last, so that the player goes first and never calls into dead fields.
    std::unique_ptr<QMediaDevices> pAppareils;
    std::unique_ptr<QAudioOutput> pAudio;
    std::unique_ptr<QMediaPlayer> pLecteur;
};
