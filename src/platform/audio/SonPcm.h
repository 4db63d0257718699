#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVector>
#include <memory>
#include <mutex>

// A decoded sound: interleaved samples in [-1, 1].
struct TSonPcm
{
    int iCanaux = 0;
    int iFrequence = 0;
    QVector<float> vEchantillons;

    qint64 NbTrames() const { return iCanaux > 0 ? vEchantillons.size() / iCanaux : 0; }
};

// Outcome of reading a file as a WAV sound.
enum class EDecodageWav {
    Ok,
    PasWav, // not a RIFF/WAVE file: another decoder may read it
    NonSupporte, // a WAV whose encoding is not PCM or float (compressed…)
    Corrompu // a WAV whose header is cut short or makes no sense
};

// The largest sound file that the mixer decodes; larger ones, and those that
// DecodeWav does not read, go to the media player, which starts them late.
constexpr qint64 kTailleMaxSonMixeur = 16 * 1024 * 1024;

// Decodes a RIFF/WAVE file holding PCM integers (8, 16, 24 or 32 bits) or
// floats (32 or 64 bits), any channel count and rate. Chunks are walked with
// bounds checks; a data chunk longer than the file keeps the whole frames
// that are present, so a cut recording plays what it has.
EDecodageWav DecodeWav(const QByteArray &aDonnees, TSonPcm &aSon);

// Converts a sound to the given rate and channel count (linear
// interpolation between frames; several channels are averaged into one, a
// mono sound goes to both channels of a stereo output and to front left and
// right of a larger one, extra output channels stay silent).
TSonPcm ConvertitSon(const TSonPcm &aSon, int aFrequence, int aCanaux);

// Bytes of the output format for one frame, 0 when the format is unusable.
int OctetsParTrame(const QAudioFormat &aFormat);

// An endless audio stream in a fixed output format: the current sound's
// samples scaled by the volume, then silence. An audio sink pulls from it; a
// new sound replaces the current one at once. Safe to read from another
// thread than the one that changes the sound.
class TMixeurSon : public QIODevice
{
    Q_OBJECT

public:
    explicit TMixeurSon(const QAudioFormat &aFormat, QObject *aParent = nullptr);

    QAudioFormat Format() const;
    // Another output format (the output reopened on another device): the
    // sound playing stops, sounds of the old format are refused.
    void FixeFormat(const QAudioFormat &aFormat);
    // Starts aSon from its beginning, cutting the sound that was playing.
    // The sound must already be in the output format (ConvertitSon); one of
    // another rate or channel count is not played. Returns the sound's
    // number, which DernierDebut gives once its first frame is read.
    quint64 Joue(std::shared_ptr<const TSonPcm> aSon);
    void Arrete();
    bool EnLecture() const;
    // While on, the sound starts again from its beginning when it ends.
    void FixeBoucle(bool aBoucle);
    // 0..100, applied to the next samples read.
    void FixeVolume(int aVolume);

    // Fills aDonnees with the next whole frames that fit in aTaille bytes;
    // returns the bytes written (what readData hands out).
    qint64 Remplit(char *aDonnees, qint64 aTaille);

    // Frames handed out by Remplit since the mixer was made.
    qint64 TramesLues() const;
    // The last sound whose first frame was read, and that frame's index in
    // the frames counted by TramesLues (number 0: none yet).
    struct TDebut
    {
        quint64 iNumero = 0;
        qint64 iTrame = 0;
    };
    TDebut DernierDebut() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *aDonnees, qint64 aTailleMax) override;
    qint64 writeData(const char *aDonnees, qint64 aTaille) override;

private:
    QAudioFormat oFormat;
    int iOctetsTrame = 0;
    mutable std::mutex oVerrou;
    std::shared_ptr<const TSonPcm> pSon;
    qint64 iPosition = 0; // in frames
    quint64 iNumero = 0; // of the last sound started
    bool bDebutANoter = false;
    qint64 iTramesLues = 0;
    TDebut oDebut;
    float fGain = 0.5f;
    bool bBoucle = false;
};
