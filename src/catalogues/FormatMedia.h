#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether a stock Windows plays a media file, told from the file's own
// headers (container, then the codec of each track), never from its name.
// Windows plays through Media Foundation: MP4/MOV/M4A with H.264 (8 bits, up
// to level 5.1) and AAC or MP3, WAV (PCM or float), MP3 and FLAC out of the
// box; HEVC, AV1 and VP9 only with an extension from the Microsoft Store;
// WebM, Matroska and Ogg not at all.

enum class EVerdictMedia {
    JouePartout, // a stock Windows plays it
    ExtensionWindows, // plays once a Windows extension is installed
    Refuse, // a stock Windows cannot play it
    Illisible // not a media file that could be recognised, cut short or damaged
};

struct TVerdictMedia
{
    EVerdictMedia eVerdict = EVerdictMedia::Illisible;
    QString sConteneur; // "MP4", "MOV", "M4A", "WAV", "MP3", "WebM"…; empty when unknown
    QStringList lstCodecs; // one per track, in file order: "H.264 High 3.0", "AAC"…
    bool bVideo = false; // the file holds a picture track
    QString sMessage; // in French; empty when it plays everywhere

    bool operator==(const TVerdictMedia &o) const
    {
        return eVerdict == o.eVerdict && sConteneur == o.sConteneur && lstCodecs == o.lstCodecs &&
            bVideo == o.bVideo && sMessage == o.sMessage;
    }
    bool operator!=(const TVerdictMedia &o) const { return !(*this == o); }
};

// One line for test failures and logs: "Refuse | WebM | VP8, Vorbis | vidéo | message".
QString DecritVerdict(const TVerdictMedia &aVerdict);

// Reads the file's headers (never more than a few megabytes, wherever its
// index lies) and tells whether Windows plays it.
TVerdictMedia VerifieFormatMedia(const QString &aChemin);

// The same on a file's bytes held in memory.
TVerdictMedia VerifieFormatMediaOctets(const QByteArray &aDonnees);

// Whether the sound is a WAV that the buzzers' own mixer decodes (PCM
// integers or floats), so that it starts the instant a key is pressed.
bool EstWavPcm(const TVerdictMedia &aVerdict);
