#pragma once

#include "platform/LecteurMedia.h"
#include "platform/Plateforme.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Media player that plays nothing and records every request in lstAppels.
class TLecteurMediaFactice : public ILecteurMedia
{
public:
    void stop() override;
    void play() override;
    bool autoStart() const override { return bAutoStart; }
    void setAutoStart(bool aActif) override;
    void setLoop(bool aBoucle) override;
    int volume() const override { return iVolume; }
    void setVolume(int aVolume) override;
    QString url() const override { return sUrl; }
    void setUrl(const QString &aChemin) override;
    void precharge(const QString &aChemin) override;

    QStringList lstAppels;
    bool bEchecPlay = false; // play() throws EErreur
    bool bEnLecture = false; // set by play, cleared by stop
    bool bAutoStart = false;
    bool bBoucle = true;
    int iVolume = 50;
    QString sUrl;
};

// Creates recording players and keeps a pointer to the last of each kind
// (the windows own them).
class TFabriqueLecteursFactice : public IFabriqueLecteurs
{
public:
    std::unique_ptr<ILecteurMedia> CreeLecteurVideo(TEcranVideo *aSortie) override;
    std::unique_ptr<ILecteurMedia> CreeLecteurSon() override;

    TLecteurMediaFactice *pVideo = nullptr;
    TLecteurMediaFactice *pSon = nullptr;
    TEcranVideo *pSortieVideo = nullptr;
};

// Dialogs answered from a script; every call is recorded.
class TDialoguesFactices : public IDialogues
{
public:
    int Execute(QDialog &aDialogue) override;
    bool QuestionOkAnnuler(QWidget *aParent, const QString &aTitre, const QString &aTexte) override;
    QString DemandeFichierSauvegarde(QWidget *aParent, const QString &aNomPropose) override;
    QString DemandeFichierOuverture(QWidget *aParent, const QString &aTitre,
                                    const QString &aFiltre) override;
    void AfficheErreur(QWidget *aParent, const QString &aMessage) override;
    QStringList DemandeFichiersOuverture(QWidget *aParent, const QString &aTitre,
                                         const QString &aFiltre) override;

    // Answers, taken from the front; defaults when empty.
    QList<int> lstReponsesExecute; // default 0 (Rejected)
    std::function<int(QDialog &)> fExecute; // when set, answers Execute
    QList<bool> lstReponsesQuestion; // default false (Annuler)
    QStringList lstReponsesSauvegarde; // default "" (cancelled)
    QStringList lstReponsesOuverture; // default "" (cancelled)

    // Records.
    int iNbExecute = 0;
    QStringList lstQuestions; // texts of QuestionOkAnnuler
    QStringList lstTitres; // titles of QuestionOkAnnuler
    QStringList lstSauvegardesProposees;
    QStringList lstFiltresOuverture; // the filters of the open dialogs
    QStringList lstErreurs;
    QList<QWidget *> lstParentsErreurs; // the window each error box was given
    // Files chosen in the open dialogs, taken from the front (default: none).
    QList<QStringList> lstFichiersChoisis;
};

// Document opener that records the paths instead of opening them.
class TOuvreurFactice : public IOuvreurDocuments
{
public:
    bool Ouvre(const QString &aChemin) override;

    QStringList lstOuverts;
    bool bResultat = true;
};
