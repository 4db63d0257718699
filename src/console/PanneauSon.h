#pragma once

#include <QWidget>

class IDialogues;
class ILecteurMedia;
class QLabel;
class QPushButton;
class TSons;

// The console's sound panel "pnlCtrlSon": one volume for the whole show.
// The display's video player is the reference (its volume is shown and the
// steps start from it); the sound player follows the same value. "Vol -" and
// "Vol +" step by ten, "OFF" mutes, "ON" restores the remembered volume.
class TPanneauSon : public QWidget
{
    Q_OBJECT
public:
    // aVideo: the display's player (not owned, may be null); aDialogues
    // shows the errors of the panel's buttons.
    TPanneauSon(TSons &aSons, ILecteurMedia *aVideo, IDialogues *aDialogues,
                QWidget *aParent = nullptr);

    // Sets both players to aVolume, clamped to 0..100; the label and the
    // buttons follow the volume read back.
    void FixeVolume(int aVolume);
    void btnVolMoinsClick(QObject *Sender = nullptr);
    void btnVolPlusClick(QObject *Sender = nullptr);
    void btnMusicOffClick(QObject *Sender = nullptr);
    // "ON": the remembered volume again.
    void Button19Click(QObject *Sender = nullptr);

    // Start-up: the show's volume is the display player's, remembered and
    // applied to both players.
    void PrendVolumeAffichage();
    // Start-up: the buttons as with the music off ("ON" alone enabled),
    // whatever the volume.
    void AfficheMusiqueArretee();
    // The volume that "ON" restores.
    int SonMemo() const { return iSonMemo; }

private:
    void ModifieVolume(int aEcart);
    // The display player's volume, which the volume buttons start from.
    int VolumeReference() const;
    void AfficheBoutons(bool aSon);

    TSons &oSons;
    ILecteurMedia *pLecteurVideo;
    IDialogues *pDialogues;
    int iSonMemo = 0;

    QPushButton *btnVolMoins = nullptr;
    QLabel *lblVolPercent = nullptr;
    QPushButton *btnVolPlus = nullptr;
    QPushButton *btnMusicOff = nullptr;
    QLabel *lblMusique = nullptr;
    QPushButton *btnMusicOn = nullptr;
};
