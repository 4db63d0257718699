/*
 * Stands in for the media players, the dialogs and the document opener, so that tests run without
 * sound, modal windows or outside programs. The player turns requests into short texts in one
 * list, which keeps their order, and stores the values it was given. The dialogs take their
 * answers from queues that the test fills beforehand, and fall back to a cancelled or empty answer
 * once a queue runs out.
 */
#include "support/Doubles.h"

#include "util/Erreurs.h"

void TLecteurMediaFactice::stop()
{
    lstAppels << QStringLiteral("stop");
    bEnLecture = false;
}

void TLecteurMediaFactice::play()
{
    lstAppels << QStringLiteral("play");
    // The call is already recorded when this throws, and bEnLecture keeps its earlier value.
    if (bEchecPlay)
        throw EErreur(QStringLiteral("Lecture impossible : ") + sUrl);
    bEnLecture = true;
}

void TLecteurMediaFactice::setAutoStart(bool aActif)
{
    bAutoStart = aActif;
    lstAppels << (aActif ? QStringLiteral("autoStart=1") : QStringLiteral("autoStart=0"));
}

void TLecteurMediaFactice::setLoop(bool aBoucle)
{
    bBoucle = aBoucle;
    lstAppels << (aBoucle ? QStringLiteral("loop=1") : QStringLiteral("loop=0"));
}

void TLecteurMediaFactice::setVolume(int aVolume)
{
    iVolume = aVolume;
    lstAppels << QStringLiteral("volume=") + QString::number(aVolume);
}

void TLecteurMediaFactice::setUrl(const QString &aChemin)
{
    sUrl = aChemin;
    lstAppels << QStringLiteral("url=") + aChemin;
}

// Only the request is recorded; sUrl, the current medium, does not change.
void TLecteurMediaFactice::precharge(const QString &aChemin)
{
    lstAppels << QStringLiteral("precharge=") + aChemin;
}

std::unique_ptr<ILecteurMedia> TFabriqueLecteursFactice::CreeLecteurVideo(TEcranVideo *aSortie)
{
    auto pLecteur = std::make_unique<TLecteurMediaFactice>();
    // The address is taken before ownership passes to the caller, so pVideo is valid only as long
    // as the caller keeps the player. A second creation overwrites it.
    pVideo = pLecteur.get();
    pSortieVideo = aSortie;
    return pLecteur;
}

std::unique_ptr<ILecteurMedia> TFabriqueLecteursFactice::CreeLecteurSon()
{
    auto pLecteur = std::make_unique<TLecteurMediaFactice>();
    pSon = pLecteur.get();
    return pLecteur;
}

int TDialoguesFactices::Execute(QDialog &aDialogue)
{
    ++iNbExecute;
    // fExecute goes first and leaves the queued answers untouched. It receives the dialog itself,
    // so a test can act on its controls before answering.
    if (fExecute)
        return fExecute(aDialogue);
    return lstReponsesExecute.isEmpty() ? 0 : lstReponsesExecute.takeFirst();
}

bool TDialoguesFactices::QuestionOkAnnuler(QWidget *, const QString &aTitre, const QString &aTexte)
{
    lstTitres << aTitre;
    lstQuestions << aTexte;
    return lstReponsesQuestion.isEmpty() ? false : lstReponsesQuestion.takeFirst();
}

QString TDialoguesFactices::DemandeFichierSauvegarde(QWidget *, const QString &aNomPropose)
{
    lstSauvegardesProposees << aNomPropose;
    return lstReponsesSauvegarde.isEmpty() ? QString() : lstReponsesSauvegarde.takeFirst();
}

QString TDialoguesFactices::DemandeFichierOuverture(QWidget *, const QString &,
                                                    const QString &aFiltre)
{
    lstFiltresOuverture << aFiltre;
    return lstReponsesOuverture.isEmpty() ? QString() : lstReponsesOuverture.takeFirst();
}

void TDialoguesFactices::AfficheErreur(QWidget *aParent, const QString &aMessage)
{
    lstErreurs << aMessage;
    lstParentsErreurs << aParent;
}

QStringList TDialoguesFactices::DemandeFichiersOuverture(QWidget *, const QString &,
                                                         const QString &)
{
    return lstFichiersChoisis.isEmpty() ? QStringList() : lstFichiersChoisis.takeFirst();
}

bool TOuvreurFactice::Ouvre(const QString &aChemin)
{
    // The path is recorded even when bResultat is set to false to simulate a failed opening.
    lstOuverts << aChemin;
    return bResultat;
}
