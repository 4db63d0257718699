#pragma once

#include "platform/LecteurMedia.h"

#include <QAudioFormat>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>

class ISortieAudio;
class QObject;
class TMixeurSon;
struct TSonPcm;

// The console's player of short sounds, built for a buzzer that must sound
// at once on every press. PCM WAV files are decoded once into memory, in the
// audio output's own format, and kept by path. One audio output
// (ISortieAudio) stays open for the player's lifetime, in a thread of its
// own, fed from a mixer while a sound plays; between sounds nothing is
// queued, so that a press's sound starts at the front of the next period.
// When the output moves to a device of another format, the sounds are
// converted again. Other files (MP3, OGG…) go through a media player, with
// its usual start-up delay. Without an audio device the player stays silent.
class TLecteurSon : public ILecteurMedia
{
public:
    // Opens the default audio output.
    TLecteurSon();
    // Mixes into aFormat without opening any audio output (for tests).
    explicit TLecteurSon(const QAudioFormat &aFormat);
    ~TLecteurSon() override;
    TLecteurSon(const TLecteurSon &) = delete;
    TLecteurSon &operator=(const TLecteurSon &) = delete;

    void stop() override;
    void play() override;
    bool autoStart() const override { return bAutoStart; }
    void setAutoStart(bool aActif) override { bAutoStart = aActif; }
    void setLoop(bool aBoucle) override;
    int volume() const override { return iVolume; }
    void setVolume(int aVolume) override;
    QString url() const override { return sUrl; }
    void setUrl(const QString &aChemin) override;
    void precharge(const QString &aChemin) override;

    // The stream the audio output reads; tests read it directly.
    TMixeurSon &Mixeur() { return *pMixeur; }
    // True when the current file is played by the media player fallback.
    bool ParLecteurSecours() const { return !pCourant && bFichierPresent; }
    // Converts the sounds again when the mixer's format changed (the output
    // calls it on this thread after reopening on another device).
    void SuitFormatMixeur();
    // Sound of the current file in the output format, or null.
    std::shared_ptr<const TSonPcm> SonCourant() const { return pCourant; }

private:
    struct TEntreeCache
    {
        qint64 iTaille = -1;
        QDateTime dModification;
        std::shared_ptr<const TSonPcm> pSon; // null: not a WAV the mixer can take
        std::shared_ptr<const TSonPcm> pSource; // as decoded
    };

    void Initialise(const QAudioFormat &aFormat);
    std::shared_ptr<const TSonPcm> Charge(const QString &aChemin);
    std::shared_ptr<const TSonPcm> Convertit(const TSonPcm &aSon) const;
    void LimiteCache(const QString &aGarde);
    // The media player for other files; null without Qt's media back end.
    ILecteurMedia *Secours();
    void Demarre();

    QAudioFormat oFormat;
    QHash<QString, TEntreeCache> oCache;

    QString sUrl;
    std::shared_ptr<const TSonPcm> pCourant;
    bool bFichierPresent = false;
    bool bAutoStart = false;
    bool bBoucle = false;
    int iVolume = 50;
    // Last, so that the outputs stop before the fields they read go away.
    std::unique_ptr<TMixeurSon> pMixeur;
    std::unique_ptr<ISortieAudio> pSortie;
    std::unique_ptr<QObject> pRelais; // brings format changes to this thread
    std::unique_ptr<ILecteurMedia> pSecours; // the media player, for other files
};
