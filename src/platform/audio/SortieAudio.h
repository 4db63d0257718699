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
