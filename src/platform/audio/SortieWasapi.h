#pragma once

#include "platform/audio/SortieAudio.h"

#ifdef Q_OS_WIN
// The output through WASAPI in shared mode, event-driven, in the device's
// own mix format.
std::unique_ptr<ISortieAudio> CreeSortieWasapi(TMixeurSon &aMixeur, TFormatChange aChangement);
#endif
