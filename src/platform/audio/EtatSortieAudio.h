#pragma once

#include <QObject>
#include <QString>
#include <mutex>

// What the program's audio output has: whether a device plays the sounds,
// which one, and its period; and when the engine passed the first sample of
// the last sounds played (the buzzer test's figure). Written from the
// output's thread, read from the window thread: Change() is emitted there.
class TEtatSortieAudio : public QObject
{
    Q_OBJECT

public:
    static TEtatSortieAudio &Instance();

    // True once an output has reported, whatever it said.
    bool Connu() const;
    bool EnService() const;
    QString Peripherique() const;
    // The output's period in microseconds; 0 when unknown.
    int PeriodeUs() const;

    // Called by the output; emits Change() on the window thread when
    // something differs.
    void Publie(bool aEnService, const QString &aPeripherique, int aPeriodeUs);

    // The number the mixer gave to the last sound started.
    void NoteSonJoue(quint64 aNumero);
    quint64 DernierSonJoue() const;
    // The moment (InstantAudioNs) the engine passed sound aNumero's first
    // sample, written to the output at aEcritNs; -1 while not known.
    void NotePassage(quint64 aNumero, qint64 aEcritNs, qint64 aInstantNs);
    qint64 Passage(quint64 aNumero) const;
    // The output reopened before the engine passed sound aNumero's first
    // sample: its passage will not be known.
    void NoteInterruption(quint64 aNumero);
    bool Interrompu(quint64 aNumero) const;

signals:
    void Change();

private:
    TEtatSortieAudio() = default;

    mutable std::mutex oVerrou;
    bool bConnu = false;
    bool bEnService = false;
    QString sPeripherique;
    int iPeriodeUs = 0;
    quint64 iDernierSon = 0;
    quint64 iNumeroPassage = 0;
    qint64 iPassageNs = -1;
    quint64 iNumeroInterrompu = 0;
};
