#pragma once

#include <QAudioFormat>

// The format in which the system mixes the sounds of the default audio
// output, when the system has one and says it (Windows: the shared-mode
// format of the default playback device); an invalid format otherwise.
//
// Qt 6.4's Windows audio sink plays without conversion only in this format:
// any other goes through a Media Foundation resampler that Qt 6.4.2 cannot
// load (it asks for "Mfplat.dll" plus its own ".dll"), and the sink then
// fails to open. Qt's preferred format for the device is not this one (it
// says 44.1 kHz 16-bit where Wine mixes 48 kHz float).
QAudioFormat FormatMelangeSysteme();
