#include "platform/audio/SortieAudio.h"

#include "platform/ChargementMedias.h"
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
    // Without Qt's media back end Qt has no audio output to give (and ends
    // the program when asked for one): the player stays silent.
    if (!ChargementMedias::Disponible())
        return nullptr;
    return CreeSortieQt(aMixeur, std::move(aChangement));
#endif
}

qint64 InstantAudioNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
