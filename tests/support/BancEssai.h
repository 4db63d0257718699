#pragma once

// A temporary show folder, the doubles, and the two windows created as the
// program creates them: the shared bench of the console's tests.

#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "spectacle/Spectacle.h"
#include "support/Doubles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct TBancEssai {
    TBancEssai();
    ~TBancEssai();
    TBancEssai(const TBancEssai &) = delete;
    TBancEssai &operator=(const TBancEssai &) = delete;

    // The show folder, ending with '/'.
    QString Dossier() const;
    QString CheminIni() const;
    // Writes a file under the show folder, creating its folders.
    void EcritFichier(const QString &aRelatif, const QByteArray &aContenu);
    // Writes the settings file (UTF-8).
    void EcritIni(const QString &aTexte);
    // The small score pictures of both teams, 0 to 25 Miams.
    void EcritImagesScores();
    // A complete small show: settings with every section, the two
    // catalogues, the score pictures, sounds and videos.
    void EcritShowMinimal();
    // The services the windows receive: this folder and the doubles.
    TServices Services();
    // Creates the show, its display, then its console (whose start-up
    // runs), and shows both, as the program does.
    void Demarre();
    // The show and its display alone; Demarre adds the console.
    TF_Main &CreeAffichage();
    // Destroys the console, then the display.
    void Arrete();

    TLecteurMediaFactice &Son() { return *oLecteurs.pSon; }
    TLecteurMediaFactice &Video() { return *oLecteurs.pVideo; }

    QTemporaryDir oDossier;
    // The user's own data folder, for a show whose folder cannot be written;
    // a test may clear sDossierUtilisateur to have none.
    QTemporaryDir oUtilisateur;
    QString sDossierUtilisateur;
    // Passed on as TServices::fPanneEcriture.
    std::function<int(const QString &)> fPanneEcriture;
    TDialoguesFactices oDialogues;
    TOuvreurFactice oOuvreur;
    TFabriqueLecteursFactice oLecteurs;
    int iHasard = 0;  // what fHasard returns
    std::unique_ptr<TSpectacle> pSpectacle;
    // The show's windows (owned by it); null before they are made.
    TF_Main *pMain = nullptr;
    TF_Commandes *pCommandes = nullptr;
};

// The settings text that EcritShowMinimal writes.
QString IniShowMinimal();
