#include "platform/LecteurDiffere.h"

#include "platform/ChargementMedias.h"
#include "util/Erreurs.h"

#include <QFileInfo>
#include <algorithm>

TLecteurDiffere::TLecteurDiffere(TFabrique aFabrique) : fFabrique(std::move(aFabrique))
{
    ChargementMedias::QuandPret(&oGarde, [this] { Cree(); });
}

TLecteurDiffere::~TLecteurDiffere() = default;

void TLecteurDiffere::Cree()
{
    pLecteur = fFabrique ? fFabrique() : nullptr;
    if (!pLecteur)
        return;
    // The requests made meanwhile, in an order that starts nothing before
    // the file and the settings are in place.
    if (bVolumeFixe)
        pLecteur->setVolume(iVolume);
    if (bBoucleFixee)
        pLecteur->setLoop(bBoucle);
    for (const QString &sChemin : std::as_const(lstPrecharges))
        pLecteur->precharge(sChemin);
    lstPrecharges.clear();
    if (bUrlFixee)
        pLecteur->setUrl(sUrl);
    if (bAutoStartFixe)
        pLecteur->setAutoStart(bAutoStart);
    if (bLecture) {
        // The file was there when playback was asked for; a player that
        // refuses it now stays silent, as for errors found while decoding.
        try {
            pLecteur->play();
        } catch (const std::exception &) {
        }
    }
}

void TLecteurDiffere::stop()
{
    if (pLecteur) {
        pLecteur->stop();
        return;
    }
    bLecture = false;
}

void TLecteurDiffere::play()
{
    if (pLecteur) {
        pLecteur->play();
        return;
    }
    if (!QFileInfo(sUrl).isFile())
        throw EErreur(MessageOuvertureFichier(sUrl, QStringLiteral("Fichier introuvable.")));
    bLecture = true;
}

bool TLecteurDiffere::autoStart() const
{
    return pLecteur ? pLecteur->autoStart() : bAutoStart;
}

void TLecteurDiffere::setAutoStart(bool aActif)
{
    if (pLecteur) {
        pLecteur->setAutoStart(aActif);
        return;
    }
    bAutoStart = aActif;
    bAutoStartFixe = true;
}

void TLecteurDiffere::setLoop(bool aBoucle)
{
    if (pLecteur) {
        pLecteur->setLoop(aBoucle);
        return;
    }
    bBoucle = aBoucle;
    bBoucleFixee = true;
}

int TLecteurDiffere::volume() const
{
    return pLecteur ? pLecteur->volume() : iVolume;
}

void TLecteurDiffere::setVolume(int aVolume)
{
    if (pLecteur) {
        pLecteur->setVolume(aVolume);
        return;
    }
    iVolume = std::clamp(aVolume, 0, 100);
    bVolumeFixe = true;
}

QString TLecteurDiffere::url() const
{
    return pLecteur ? pLecteur->url() : sUrl;
}

void TLecteurDiffere::setUrl(const QString &aChemin)
{
    if (pLecteur) {
        pLecteur->setUrl(aChemin);
        return;
    }
    sUrl = aChemin;
    bUrlFixee = true;
    // A new file stops the current one; it starts by itself when asked to.
    bLecture = bAutoStart && QFileInfo(aChemin).isFile();
}

void TLecteurDiffere::precharge(const QString &aChemin)
{
    if (pLecteur) {
        pLecteur->precharge(aChemin);
        return;
    }
    if (!lstPrecharges.contains(aChemin))
        lstPrecharges.append(aChemin);
}
