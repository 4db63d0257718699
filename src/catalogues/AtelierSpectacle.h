#pragma once

#include "catalogues/DocumentTexte.h"
#include "catalogues/VerificationShow.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The workshop's show: the card catalogue, the menus' titles and the settings
// file of a show folder, edited through operations that each make one undo
// step. The text files stay the source of truth: only the changed lines are
// written back (TDocumentTexte), and the anecdote files of the ppt folder
// follow their cards when these are renumbered, moved or deleted (deleted
// ones go to the show's bin). Nothing touches the disk before Enregistre.
class TAtelierSpectacle
{
public:
    // The file names of a show folder.
    static QString FichierCartes(); // "Typologie pédagogique.txt"
    static QString FichierMenus(); // "Titre des menus.txt"
    static QString FichierReglages(); // "crokaltamba.ini"
    static QString DossierCorbeille(); // "corbeille/"

    // The round keys of the card tables, in the console's order: Toss,
    // Nuggets, SelouPoivre, MenusB, MenusR, Addition, CrokaldelaMort.
    static QStringList ClesEpreuves();

    struct TCarte
    {
        QString sCleEpreuve; // as in ClesEpreuves()
        int iNumero = -1; // -1: the line's number part is not a number
        QString sCompetence;
        QString sTitreMenu; // MenusB/MenusR only
        QStringList lstAnecdotes; // file names in ppt/
        int iLigne = -1; // line in the card catalogue
    };

    // What the undo step and the disk hold; copies are cheap (shared data).
    struct TEtat
    {
        TDocumentTexte docCartes;
        TDocumentTexte docMenus;
        TDocumentTexte docReglages;
        // Each file of ppt/ found at loading (its name then) -> the name it
        // should have; empty: to the bin.
        QMap<QString, QString> mapAnecdotes;
    };

    // Loads the show folder (aDossier ends with a separator). Missing files
    // load empty and are created at saving. Throws EErreur when a file exists
    // but cannot be read. Finishes first an interrupted saving (see
    // TermineOperationInterrompue; its failure is left in DerniereErreur()).
    void Ouvre(const QString &aDossier);
    const QString &Dossier() const { return sDossier; }
    const TEtat &Etat() const { return oEtat; }

    // Cards of a round in file order.
    QList<TCarte> Cartes(const QString &aCleEpreuve) const;
    bool CarteExiste(const QString &aCleEpreuve, int aNumero) const;
    int ProchainNumero(const QString &aCleEpreuve) const;

    // Operations; each returns false (and changes nothing) when it cannot
    // apply, with a French reason in DerniereErreur().
    int AjouteCarte(const QString &aCleEpreuve, const QString &aCompetence);
    int DupliqueCarte(const QString &aCleEpreuve, int aNumero);
    bool SupprimeCartes(const QString &aCleEpreuve, const QList<int> &aNumeros);
    bool ChangeCompetence(const QString &aCleEpreuve, const QList<int> &aNumeros,
                          const QString &aCompetence);
    // Returns the card's number in the other round, or -1.
    int DeplaceCarte(const QString &aCleEpreuve, int aNumero, const QString &aCleDestination);
    bool RenumeroteCarte(const QString &aCleEpreuve, int aNumero, int aNouveau);
    bool ChangeTitreMenu(const QString &aCleEpreuve, int aNumero, const QString &aTitre);
    // Settings of a phase (a section of the settings file).
    QString ValeurReglage(const QString &aSection, const QString &aCle) const;
    bool ChangeNbMiams(const QString &aSection, int aNbMiams);
    bool ChangeCadeau(const QString &aSection, bool aALAdversaire);
    bool ChangeVideo(const QString &aSection, const QString &aFichier);
    // Rewrites the Windows-1252 lines of the three files in UTF-8.
    bool ReparAccents();
    int NbLignesWindows1252() const;
    // The spreadsheet import's hook: rows already analysed (round key,
    // number or -1 for the next free one, competence, menu title or empty)
    // applied as one undo step; a row of an existing card replaces its
    // competence and title. False, with nothing changed, when a row names an
    // unknown round.
    struct TCarteImportee
    {
        QString sCleEpreuve;
        int iNumero = -1;
        QString sCompetence;
        QString sTitreMenu;
    };
    bool ImporteCartes(const QList<TCarteImportee> &aCartes);
    // "Repartir du spectacle d'exemple": the show's content (the three text
    // files and son/, vid/, img/, ppt/, font/) is first set aside, whole, in
    // the show folder's "spectacle mis de côté <date>/"; then the sample show
    // of aDossierExemple is copied in and loaded (the undo steps start
    // afresh). Returns the folder set aside; throws EErreur when something
    // cannot be done, the show's content being put back.
    QString RepartDeLExemple(const QString &aDossierExemple);
    // Files put into the show at once, all or none, as one undo step: each
    // new file is first written beside its place, then a file already at
    // its place goes to the bin and the new one takes it. Undoing puts the
    // new files in the bin and the old ones back; redoing does it again.
    // With aSection, that phase's "Video" names the first file in the same
    // step. False, with nothing changed and the reason in DerniereErreur(),
    // when a file cannot be read, written or moved.
    struct TFichierDepose
    {
        QString sCible; // relative to the show folder: "vid/x.mp4"
        QString sSource; // a file copied (never moved); empty: oOctets written
        QByteArray oOctets;
    };
    bool DeposeFichiers(const QList<TFichierDepose> &aFichiers, const QString &aLibelle,
                        const QString &aSection = QString());
    // The anecdote of a card (the round key and number), from a file dropped
    // onto it: copied at once into the bin (the dropped file may go away),
    // it takes the card's name in ppt/ at saving like every anecdote
    // ("Nuggets_3.pptx", the extension in lower case); the card's anecdotes
    // of the time then go to the bin. One undo step. False when the card or
    // the extension is not one the program opens, or the copy fails.
    bool DeposeAnecdote(const QString &aSource, const QString &aCleEpreuve, int aNumero);
    // The extensions of the anecdotes that the program shows, in its order.
    static QStringList ExtensionsAnecdotes();
    // Any state as one step (the spreadsheet import's result, a recovered
    // journal).
    void AppliqueEtat(const TEtat &aEtat, const QString &aLibelle);

    // The show check on the unsaved texts (the media as they are on the disk).
    QList<TConstat> Verifie(const IControleMedias *aMedias = nullptr) const;

    // Undo and redo; the steps stay across savings.
    bool PeutAnnuler() const { return !lstAnnulation.isEmpty(); }
    bool PeutRefaire() const { return !lstRetablissement.isEmpty(); }
    QString LibelleAnnulation() const;
    QString LibelleRetablissement() const;
    // False, with the reason in DerniereErreur() and the step kept, when the
    // files of a step cannot be moved back (or forth).
    bool Annule();
    bool Refait();
    bool EstModifie() const;

    // Called after every change (operation, undo, redo), e.g. to write the
    // recovery journal and to run the show check.
    std::function<void()> surChangement;
    const QString &DerniereErreur() const { return sErreur; }

    // Files changed on the disk since they were loaded or saved (names).
    QStringList FichiersChangesAilleurs() const;
    // Saves the changed files (QSaveFile, flushed); the first saving of an
    // editing session first copies the text files to sessions/versions/
    // (the last 20 kept). A file changed on the disk meanwhile is never
    // overwritten: with aGarderLesDeux, the disk's version is first copied
    // beside it under a dated name; otherwise EErreur is thrown. Anecdote
    // renamings and the text files are written as one operation over several
    // files (see TermineOperationInterrompue). Throws EErreur on failure.
    void Enregistre(bool aGarderLesDeux = false);
    // Loads the files again from the disk; the undo steps are dropped.
    void Recharge();

    // The copies made before savings, newest first (folder names under
    // sessions/versions/), and going back to one (one undo step).
    QStringList Versions() const;
    bool RevientAVersion(const QString &aVersion);

    // The recovery journal (sessions/atelier-reprise.json): written after
    // every change, removed at saving and when the edits are dropped.
    QString CheminReprise() const;
    bool RepriseDisponible() const;
    // Applies the journal's state as one step; false when it is unreadable.
    bool Reprend();
    void OublieReprise();
    // A journal the teacher did not take back is kept aside under a dated
    // name, never deleted.
    void EcarteReprise();

    // An interrupted saving left its intent file (sessions/atelier-operation.json):
    // finishes it (renamings still to do, then the text files). Returns
    // false, with the reason in aRaison, when a step cannot be done; the
    // intent file then stays for the next start.
    static bool TermineOperationInterrompue(const QString &aDossier, QString *aRaison = nullptr);

private:
    // A file that a step put into the show: where it is, the bin name of
    // the file it replaced (empty: none), and the bin name the new one takes
    // once undone (given at the first undo).
    struct TRemplacement
    {
        QString sCible;
        QString sAncien;
        QString sNouveau;
    };
    struct TPas
    {
        QString sLibelle;
        TEtat oAvant;
        TEtat oApres;
        QList<TRemplacement> lstFichiers;
    };
    bool DeplaceFichiers(TPas &aPas, bool aAnnuler);
    QString NomCorbeilleLibre(const QString &aNom, QStringList *aReserves = nullptr) const;
    bool Modifie(const QString &aLibelle, const std::function<bool(TEtat &)> &aChangement);
    void Change();
    void EcritReprise() const;
    QByteArray OctetsDisque(const QString &aFichier) const;

    QString sDossier;
    TEtat oEtat;
    TEtat oEtatEnregistre;
    // Where each anecdote (by its name at loading) is now on the disk,
    // relative to the show folder.
    QMap<QString, QString> mapEmplacements;
    // Hashes of the text files as loaded or last saved.
    QMap<QString, QByteArray> mapEmpreintes;
    QList<TPas> lstAnnulation;
    QList<TPas> lstRetablissement;
    bool bCopieFaite = false;
    QString sErreur;
};

// "Oui" or "Non", as the settings file expects for "Cadeau".
QString TexteCadeau(bool aALAdversaire);
