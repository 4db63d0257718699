#pragma once

#include <QString>
#include <vector>

// Sounds of the sample show, synthesised from scratch: mono samples in -1..1
// at kFrequenceEchantillonnage, written as 16-bit PCM WAV files.
constexpr int kFrequenceEchantillonnage = 48000;

using TEchantillons = std::vector<float>;

// Ketchup's buzzer: a low, squelchy honk (about 0.4 s).
TEchantillons SonBuzzerKetchup();
// Mayo's buzzer: a bright two-note chime (about 0.4 s).
TEchantillons SonBuzzerMayo();
// The title jingle (about 3.5 s).
TEchantillons JingleGenerique();
// The soundtrack of a page video (about 3.6 s); unknown pages get the jingle.
TEchantillons PisteVideo(const QString &aPage);

// Cuts the sound to at most aSecondes, fading out over its last quarter second.
void LimiteDuree(TEchantillons &aSon, double aSecondes);

// Writes the samples as a mono 16-bit PCM WAV file, atomically; false (and a
// message in aErreur) when the file cannot be written.
bool EcritWav(const QString &aChemin, const TEchantillons &aSon, QString &aErreur);
