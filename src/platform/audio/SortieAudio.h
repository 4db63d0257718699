#pragma once

#include <QAudioFormat>
#include <functional>
#include <memory>

class TMixeurSon;

// An audio output fed by the mixer, on a thread of its own: it opens the
// system's default output, follows it when it changes or goes away, and
// reports what it has to TEtatSortieAudio. A press reaches its thread through
// Reveille, without any queued Qt call.
class ISortieAudio
{
public:
    virtual ~ISortieAudio() = default;

    // A new sound is in the mixer: it is written at the front of the next
    // period of the output.
    virtual void Reveille() = 0;
};

// Called from the output's thread when it has moved the mixer to another
// format (another device): the sounds must be converted again.
using TFormatChange = std::function<void()>;

// The output for this system: WASAPI on Windows, Qt's audio sink elsewhere.
// The mixer's format is the output's: set before this returns when a device
// answers, else a default that the output changes once a device comes.
std::unique_ptr<ISortieAudio> CreeSortieAudio(TMixeurSon &aMixeur, TFormatChange aChangement);

// Nanoseconds of the monotonic clock the outputs stamp with.
qint64 InstantAudioNs();

// Follows the first frame of the last sound started through an output's
// stream, and notes when the engine passed it (TEtatSortieAudio): the
// buzzer test's figure and the benchmarks' trace.
class TSuiviPassage
{
public:
    // The stream (re)starts; aTramesLues: the mixer's count of frames read.
    // A first frame still awaited went with the old stream: its sound is
    // noted as interrupted.
    void Ouvre(qint64 aTramesLues);
    // Frames were written; aNumero and aTrame: the mixer's last sound started
    // and its first frame in the mixer's count.
    void Ecrit(quint64 aNumero, qint64 aTrame);
    // The engine has consumed aConsomme frames of the stream at aMaintenantNs,
    // at aFrequence frames a second.
    void Consomme(qint64 aConsomme, qint64 aMaintenantNs, int aFrequence);
    // True while a sound's first frame is written but not yet passed.
    bool Attend() const { return iCible >= 0; }
    // The sound whose first frame is awaited; 0: none.
    quint64 Attendu() const { return iCible >= 0 ? iNumeroVu : 0; }

private:
    // Frames: the mixer's count at the opening, the awaited first frame of a
    // sound in the stream's count (-1: none).
    qint64 iBase = 0;
    qint64 iCible = -1;
    quint64 iNumeroVu = 0;
    qint64 iEcritNs = 0; // when the awaited frame was written
    qint64 iVuNs = 0; // the last look at the engine's position
};
