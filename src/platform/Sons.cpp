/*
 * Turns sound names into checked file paths for a single player, and tells the rest of the program
 * when the audio output falls mute or comes back. Playing and preloading both go through
 * CheminSon, whose empty result means nothing to do. Buzzer names are stored unchecked: their file
 * is looked up at each use.
 */
#include "platform/Sons.h"

#include "platform/LecteurMedia.h"
#include "platform/Plateforme.h"
#include "platform/audio/EtatSortieAudio.h"
#include "util/CheminsMedias.h"

#include <QFileInfo>

namespace {

const QString kDossierSons = QStringLiteral("son/");

} // namespace

TSons::TSons(const QString &aDossierProgramme, IFabriqueLecteurs *aLecteurs)
    : sDossierProgramme(aDossierProgramme)
{
    if (aLecteurs)
        pLecteurSon = aLecteurs->CreeLecteurSon();
    // Without a player the output is not followed either, and SortieMuette stays false.
    if (pLecteurSon) {
        // As the sound player is set up: half volume, nothing starts by itself.
        pLecteurSon->setVolume(50);
        pLecteurSon->setAutoStart(false);
        // What the audio output reports, once it has opened or failed.
        TEtatSortieAudio &oEtat = TEtatSortieAudio::Instance();
        // An output that has not reported yet does not count as mute.
        bMuette = oEtat.Connu() && !oEtat.EnService();
        connect(&oEtat, &TEtatSortieAudio::Change, this, [this, &oEtat] {
            const bool bNouveau = oEtat.Connu() && !oEtat.EnService();
            // Change also comes when just the device or its period differs; the signal is kept for
            // a real flip.
            if (bNouveau == bMuette)
                return;
            bMuette = bNouveau;
            emit SortieMuetteChangee(bMuette);
        });
    }
}

bool TSons::SortieMuette() const
{
    return bMuette;
}

TSons::~TSons() = default;

QString TSons::CheminSon(const QString &aNomFichierSon, const QString &aSousDossier) const
{
    const QString sRelatif = CheminRelatifSur(aSousDossier, aNomFichierSon);
    if (sRelatif.isEmpty())
        return {};
    // Joined with no separator added, so sDossierProgramme has to end with one: "/show/" and
    // "son/a.wav" give "/show/son/a.wav".
    const QString sChemin = sDossierProgramme + sRelatif;
    // A missing file, an empty name or a folder: nothing to play.
    if (!QFileInfo(sChemin).isFile())
        return {};
    return sChemin;
}

void TSons::EmetSonFichier(const QString &aNomFichierSon, const QString &aSousDossier)
{
    const QString sChemin = CheminSon(aNomFichierSon, aSousDossier);
    if (sChemin.isEmpty() || !pLecteurSon)
        return;
    try {
        // Undoes the constructor's setting, and stays on from the first sound played.
        pLecteurSon->setAutoStart(true);
        pLecteurSon->setUrl(sChemin);
        pLecteurSon->play();
    } catch (...) {
        // A sound that cannot play simply stays silent.
    }
}

QString TSons::SonBuzzer(int aNumero) const
{
    switch (aNumero) {
    case 1:
        return sSonBuzzer1;
    case 2:
        return sSonBuzzer2;
    default:
        return {};
    }
}

void TSons::FixeSonBuzzer(int aNumero, const QString &aNomFichierSon)
{
    if (aNumero == 1)
        sSonBuzzer1 = aNomFichierSon;
    else if (aNumero == 2)
        sSonBuzzer2 = aNomFichierSon;
}

void TSons::EmetBuzzer(int aNumero)
{
    // A number other than 1 or 2 gives an empty name, which ends in silence.
    EmetSonFichier(SonBuzzer(aNumero), kDossierSons);
}

void TSons::PrechargeBuzzer(int aNumero)
{
    const QString sChemin = CheminSon(SonBuzzer(aNumero), kDossierSons);
    if (!sChemin.isEmpty() && pLecteurSon)
        pLecteurSon->precharge(sChemin);
}

void TSons::OublieBuzzers()
{
    sSonBuzzer1.clear();
    sSonBuzzer2.clear();
}
