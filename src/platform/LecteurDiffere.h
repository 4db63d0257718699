#pragma once

#include "platform/LecteurMedia.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A media player created once the media back end is loaded
// (ChargementMedias). Until then it answers for the player: it keeps the
// requests (volume, loop, automatic start, file, playing or not) and hands
// them to the player when it arrives; a file that is missing makes play()
// throw as the player would. Once the player exists every request goes
// straight to it.
class TLecteurDiffere : public ILecteurMedia
{
public:
    using TFabrique = std::function<std::unique_ptr<ILecteurMedia>()>;

    // Creates the player through aFabrique, at once when the back end is
    // loaded.
    explicit TLecteurDiffere(TFabrique aFabrique);
    ~TLecteurDiffere() override;
    TLecteurDiffere(const TLecteurDiffere &) = delete;
    TLecteurDiffere &operator=(const TLecteurDiffere &) = delete;

    void stop() override;
    void play() override;
    bool autoStart() const override;
    void setAutoStart(bool aActif) override;
    void setLoop(bool aBoucle) override;
    int volume() const override;
    void setVolume(int aVolume) override;
    QString url() const override;
    void setUrl(const QString &aChemin) override;
    void precharge(const QString &aChemin) override;

    // The player, once created.
    ILecteurMedia *Lecteur() const { return pLecteur.get(); }

private:
    void Cree();

    TFabrique fFabrique;
    std::unique_ptr<ILecteurMedia> pLecteur;
    // Requests kept until the player exists; only those made are handed on.
    QString sUrl;
    bool bUrlFixee = false;
    bool bAutoStart = false;
    bool bAutoStartFixe = false;
    bool bBoucle = false;
    bool bBoucleFixee = false;
    int iVolume = 50;
    bool bVolumeFixe = false;
    bool bLecture = false;
    QStringList lstPrecharges;
    // Drops the pending creation when this player goes first.
    QObject oGarde;
};
