#include "platform/audio/SortieAudio.h"

#include "platform/ChargementMedias.h"
#include "platform/audio/EtatSortieAudio.h"
#include "platform/audio/SortieQt.h"
#include "platform/audio/SortieWasapi.h"

#include <algorithm>
#include <chrono>

std::unique_ptr<ISortieAudio> CreeSortieAudio(TMixeurSon &aMixeur, TFormatChange aChangement)
{
#ifdef Q_OS_WIN
    // Qt 6.4's Windows sink stops the device whenever its stream drains and
    // polls it on a 10 ms timer: the buzzers get an output of their own.
    return CreeSortieWasapi(aMixeur, std::move(aChangement));
#else
    // Without Qt's media back end Qt has no audio output to give (and ends
    // the program when asked for one): the player stays silent.
    if (!ChargementMedias::Disponible())
        return nullptr;
    return CreeSortieQt(aMixeur, std::move(aChangement));
#endif
}

qint64 InstantAudioNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TSuiviPassage::Ouvre(qint64 aTramesLues)
{
    if (iCible >= 0)
        TEtatSortieAudio::Instance().NoteInterruption(iNumeroVu);
    iBase = aTramesLues;
    iCible = -1;
}

void TSuiviPassage::Ecrit(quint64 aNumero, qint64 aTrame)
{
    if (aNumero != iNumeroVu && aTrame >= iBase) {
        iNumeroVu = aNumero;
        iCible = aTrame - iBase;
        iEcritNs = InstantAudioNs();
    }
}

void TSuiviPassage::Consomme(qint64 aConsomme, qint64 aMaintenantNs, int aFrequence)
{
    if (iCible >= 0 && aConsomme > iCible) {
        // Passed since the last look: at the stream's pace, no earlier than
        // that look nor than the frame's writing.
        const qint64 iEstime = aMaintenantNs - (aConsomme - iCible - 1) * 1000000000LL / aFrequence;
        TEtatSortieAudio::Instance().NotePassage(iNumeroVu, iEcritNs,
                                                 std::max({iEstime, iVuNs, iEcritNs}));
        iCible = -1;
    }
    iVuNs = aMaintenantNs;
}
