#include "platform/audio/SortieAudio.h"

#include "platform/audio/SortieQt.h"
#include "platform/audio/SortieWasapi.h"

#include <chrono>

std::unique_ptr<ISortieAudio> CreeSortieAudio(TMixeurSon &aMixeur, TFormatChange aChangement)
{
#ifdef Q_OS_WIN
    // Qt 6.4's Windows sink stops the device whenever its stream drains and
    // polls it on a 10 ms timer: the buzzers get an output of their own.
    return CreeSortieWasapi(aMixeur, std::move(aChangement));
#else
    return CreeSortieQt(aMixeur, std::move(aChangement));
#endif
}

qint64 InstantAudioNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
