#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class TSons;

// "Tester les buzzers": a small window, not modal, where the host checks
// the buzzers before playing. Each buzzer key that arrives (R, Y) lights its
// team, plays its sound and shows the delay measured from the key event to
// the moment the audio engine passed the sound's first sample, with the
// output device's name and period. Nothing is scored or journaled; while
// the window is open the buzzer keys come here instead of to the game.
class TFenetreTestBuzzers : public QDialog
{
    Q_OBJECT

public:
    TFenetreTestBuzzers(TSons &aSons, QWidget *aProprietaire);

    // A press of buzzer aBuzzer (1 Ketchup, 2 Mayo) whose key event came at
    // aInstantNs (InstantAudioNs); other numbers do nothing.
    void Buzze(int aBuzzer, qint64 aInstantNs);

protected:
    void keyPressEvent(QKeyEvent *aEvenement) override;

private:
    void Mesure();
    void AfficheSortie();

    TSons &oSons;
    QLabel *lblKetchup = nullptr;
    QLabel *lblMayo = nullptr;
    QLabel *lblDelai = nullptr;
    QLabel *lblSortie = nullptr;
    QTimer *pMesure = nullptr; // polls the engine's passage of the sound
    QTimer *pExtinction = nullptr; // the team's light goes off
    quint64 iNumeroSon = 0;
    qint64 iToucheNs = 0;
};
