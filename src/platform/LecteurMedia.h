#pragma once

#include <QString>

// The operations the program asks of a media player (sounds and videos).
// Requests return at once; playback goes on by itself.
class ILecteurMedia
{
public:
    virtual ~ILecteurMedia() = default;

    virtual void stop() = 0;
    // Starts the medium set by setUrl; throws EErreur when the player refuses.
    virtual void play() = 0;
    virtual bool autoStart() const = 0;
    // While on, setUrl starts playback.
    virtual void setAutoStart(bool aActif) = 0;
    // setMode("loop", false): the medium plays once.
    virtual void setLoop(bool aBoucle) = 0;
    // 0..100; returns the value last written (50 before any write).
    virtual int volume() const = 0;
    virtual void setVolume(int aVolume) = 0;
    virtual QString url() const = 0;
    // Opens a local file as the current medium.
    virtual void setUrl(const QString &aChemin) = 0;
    // Decodes a short sound ahead of time so that a later play of that file
    // starts at once. Players that cannot do this ignore it.
    virtual void precharge(const QString &aChemin) { (void)aChemin; }
};
