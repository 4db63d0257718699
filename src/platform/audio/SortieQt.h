#pragma once

#include "platform/audio/SortieAudio.h"

// The output through Qt's audio sink (PulseAudio, PipeWire, ALSA...).
std::unique_ptr<ISortieAudio> CreeSortieQt(TMixeurSon &aMixeur, TFormatChange aChangement);
