/*
 * Holds the output's last report and the last sound figures under one mutex, shared by the thread
 * that writes and the one that reads. Each getter locks for itself, so two calls in a row may
 * answer from two different reports; the Change() that follows a differing report is the cue to
 * read again.
 */
#include "platform/audio/EtatSortieAudio.h"

#include "platform/audio/TraceSon.h"

#include <QCoreApplication>

TEtatSortieAudio &TEtatSortieAudio::Instance()
{
    // Built once even if two threads ask together, and never deleted, so references to it stay
    // valid to the end.
    static TEtatSortieAudio *pEtat = [] {
        auto *p = new TEtatSortieAudio;
        // Lives on the window thread, whichever thread asks first.
        if (QCoreApplication *pApp = QCoreApplication::instance())
            p->moveToThread(pApp->thread());
        return p;
    }();
    return *pEtat;
}

bool TEtatSortieAudio::Connu() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return bConnu;
}

bool TEtatSortieAudio::EnService() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return bEnService;
}

QString TEtatSortieAudio::Peripherique() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return sPeripherique;
}

int TEtatSortieAudio::PeriodeUs() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return iPeriodeUs;
}

void TEtatSortieAudio::Publie(bool aEnService, const QString &aPeripherique, int aPeriodeUs)
{
    TraceSon::NoteSortie(aEnService, aPeripherique, aPeriodeUs);
    {
        std::lock_guard<std::mutex> oGarde(oVerrou);
        // bConnu lets the first report through even when it equals the initial values (false, no
        // name, 0).
        if (bConnu && bEnService == aEnService && sPeripherique == aPeripherique &&
            iPeriodeUs == aPeriodeUs)
            return;
        bConnu = true;
        bEnService = aEnService;
        sPeripherique = aPeripherique;
        iPeriodeUs = aPeriodeUs;
    }
    // Queued after the lock is released: slots run on this object's thread and can call the
    // getters, which take the same mutex.
    QMetaObject::invokeMethod(this, &TEtatSortieAudio::Change, Qt::QueuedConnection);
}

void TEtatSortieAudio::NoteSonJoue(quint64 aNumero)
{
    TraceSon::NoteJoue(aNumero);
    std::lock_guard<std::mutex> oGarde(oVerrou);
    iDernierSon = aNumero;
}

quint64 TEtatSortieAudio::DernierSonJoue() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return iDernierSon;
}

void TEtatSortieAudio::NotePassage(quint64 aNumero, qint64 aEcritNs, qint64 aInstantNs)
{
    TraceSon::NotePassage(aNumero, aEcritNs, aInstantNs);
    std::lock_guard<std::mutex> oGarde(oVerrou);
    iNumeroPassage = aNumero;
    iPassageNs = aInstantNs;
}

qint64 TEtatSortieAudio::Passage(quint64 aNumero) const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    // One passage is kept: once sound 8 is noted, asking for 7 gives -1.
    return aNumero == iNumeroPassage ? iPassageNs : -1;
}

void TEtatSortieAudio::NoteInterruption(quint64 aNumero)
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    iNumeroInterrompu = aNumero;
}

bool TEtatSortieAudio::Interrompu(quint64 aNumero) const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    // 0 is the value before any interruption, so it must not match.
    return aNumero != 0 && aNumero == iNumeroInterrompu;
}
