#pragma once

#include "platform/Plateforme.h"

#include <QObject>
#include <functional>
#include <memory>

class QScreen;
class QWidget;
class TCrokalTamba;
class TF_Commandes;
class TF_Main;
class TGardeJournal;
class TListeNomValeur;
class TPartie;
class TSons;

// The show: built by the program entry before either window, the one place
// that knows both. It owns the game, its session, its journal and the two
// windows, which are views of the game, and the program's sounds; it places
// the display on its monitor, and carries each window's requests to the
// other (the display's buzzers and page videos, the console's page buttons,
// border, About window and quit).
class TSpectacle : public QObject
{
    Q_OBJECT
public:
    explicit TSpectacle(const TServices &aServices, QObject *aParent = nullptr);
    // The console goes, then the display.
    ~TSpectacle() override;
    TSpectacle(const TSpectacle &) = delete;
    TSpectacle &operator=(const TSpectacle &) = delete;

    // Creates the display, which shows itself maximised (once).
    TF_Main &CreeAffichage();
    // Creates the console (and the display first, when there is none yet),
    // wires the two, runs the start-up and shows the console.
    TF_Commandes &Demarre();
    // Ends the game's journal (a normal end) and destroys the console;
    // Arrete then destroys the display and forgets the buzzers' sounds.
    void ArreteConsole();
    void Arrete();

    TPartie &Partie() const { return *pPartie; }
    TCrokalTamba &Session() const { return *pSession; }
    // The card and menu catalogues: the console loads them at its start-up
    // and clears them at its end; the display reads the menus' titles.
    TListeNomValeur &Cartes() const { return *pCartes; }
    TListeNomValeur &Menus() const { return *pMenus; }
    // The sound player and the buzzers' sounds, for the show's whole life.
    TSons &Sons() const { return *pSons; }
    TF_Main *Affichage() const { return pMain.get(); }
    TF_Commandes *Console() const { return pCommandes.get(); }
    // The game's journal: written from the start-up on, offered back at the
    // next start.
    TGardeJournal &Journal() const { return *pJournal; }
    // Waits until the journal holds every change made so far; false when
    // it is not written.
    bool AttendJournal(int aDelaiMs = 5000);

    // Places the display again by the start-up rule, on the monitor that
    // ChoisitEcranAffichage gives, maximised (a display with a border keeps
    // its border and its maximised state).
    void ReplaceAffichage();

private:
    void RelieFenetres();
    // Run once the start-up is over: the earlier run's journal dealt with.
    void ProposeReprise();
    // Start-up: the display on a monitor other than the console's, its
    // two-team score page laid out, shown again.
    void PlaceAffichageDemarrage();
    void AfficheApropos();
    void BasculeBordure();
    // A buzzer key: its sound, then the responding team.
    void Buzze(const QString &aEquipe);
    // Re-placement of the display when monitors come, go or change.
    void SurveilleEcrans();
    void SurveilleEcran(QScreen *aEcran);
    void PrevoitReplacementAffichage();
    // Runs a request of one window to the other; its error is shown in the
    // box, over aParent.
    void Protege(QWidget *aParent, const std::function<void()> &aCorps);

    TServices oServices;
    std::unique_ptr<TPartie> pPartie;
    std::unique_ptr<TCrokalTamba> pSession;
    std::unique_ptr<TListeNomValeur> pCartes;
    std::unique_ptr<TListeNomValeur> pMenus;
    std::unique_ptr<TSons> pSons;
    std::unique_ptr<TGardeJournal> pJournal;
    std::unique_ptr<TF_Main> pMain;
    std::unique_ptr<TF_Commandes> pCommandes;
    bool bReplacementPrevu = false; // a re-placement of the display is queued
};
