#pragma once

#include "platform/Plateforme.h"
#include "session/Competences.h"
#include "session/Partie.h"

#include <QWidget>
#include <memory>

class IClavier;
class ILecteurMedia;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;
class TListeNomValeur;
class TFenetreTestBuzzers;
class TPanneauAnimation;
class TLigneEtat;
class TPanneauBilan;
class TPanneauCartes;
class TPanneauEpreuves;
class TPanneauScore;
class TPanneauSon;
class TPanneauSuivi;
class TPartie;
class TSons;
class TF_Atelier;
class TfrmVerification;

// The host's console "Commandes du Jour": a view of the game and the
// host's controls. Its start-up (FormCreate, run once its owner has wired
// it) starts the whole program; its destruction releases the catalogues.
// What it asks of the display goes out through its signals; its keys go to
// the program's key map (aClavier).
class TF_Commandes : public QWidget
{
    Q_OBJECT
public:
    // aCartes, aMenus: the show's card and menu catalogues, which the
    // start-up loads.
    TF_Commandes(const TServices &aServices, TPartie &aPartie, TCrokalTamba &aSession,
                 TListeNomValeur &aCartes, TListeNomValeur &aMenus, TSons &aSons,
                 IClavier *aClavier, ILecteurMedia *aVideo, QWidget *aParent = nullptr);
    ~TF_Commandes() override;

    // --- Start-up, shutdown, keys (UF_Commandes.cpp)
    void FormCreate(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void MasqueAfficheIhmEpreuve(bool aMasque);
    void PlaceSurMoniteur(QWidget *aForm, QScreen *aMonitor);
    // --- Layout and window buttons
    void AjusteLargeurApplicatif();
    void btnAproposClick(QObject *Sender = nullptr);
    // Runs the show check and shows its report (UF_Commandes_Verification.cpp).
    void btnVerifierSpectacleClick(QObject *Sender = nullptr);
    // "Préparer le spectacle…": the show workshop, one window, not modal.
    void btnAtelierClick(QObject *Sender = nullptr);
    void btnDeplFenetreScoreClick(QObject *Sender = nullptr);
    void btnMasqueArbitrageClick(QObject *Sender = nullptr);
    void btnMasqueBilanClick(QObject *Sender = nullptr);
    void But_Switch_Visibility_BookClick(QObject *Sender = nullptr);
    void btnQuitterClick(QObject *Sender = nullptr);
    // --- The buzzer test and the sound output's line (UF_Commandes_Son.cpp)
    // Opens the buzzer test window (not modal).
    void btnTesterBuzzersClick(QObject *Sender = nullptr);
    // The buzzer test window while it is shown: the buzzer keys go there.
    TFenetreTestBuzzers *TestBuzzersOuvert() const;
    // Shows or hides the line saying that no audio output works.
    void AfficheSortieMuette(bool aMuette);
    // The score column "pnlGestScore": responding team and scoring.
    TPanneauScore &PanneauScore() const { return *pnlGestScore; }
    // The status line at the bottom, "lblLigneEtat": what the host should
    // know while playing, without a box.
    TLigneEtat &LigneEtat() const { return *pLigneEtat; }
    // The game the two windows show.
    TPartie &Partie() const { return oPartie; }
    // --- The display's score page (UF_Commandes_Epreuve.cpp)
    void btnVoirScoreClick(QObject *Sender = nullptr);
    // --- A game taken up from its journal (UF_Commandes_Journal.cpp)
    // Shows the game given back: scores, round, responding team, sides, memo.
    void AffichePartieReprise();
    // The chart counts the memo again, then the dots follow (also after
    // picks put back into the game).
    void RecompteBilan();
    // Index of the console's monitor: the primary one until it is shown.
    int IndexEcranConsole() const;
    // The caption of "Dépl. fenêtre joueurs" for the display's border.
    void AfficheBordure(bool aAvecBordure);

    IDialogues *Dialogues() const { return oServices.pDialogues; }

signals:
    // What the console asks of the display.
    void AffichageAPlacer(); // placed on its monitor at start-up
    void PageDemandee(int aPage);
    void BordureBasculee(); // border on or off
    void AproposDemande();
    void QuitterDemande(); // the quit question
    void FermetureDemandee(); // the console closed: the program ends
    // A menu picked: its line on the menus page (aNumeroBleu: the first or
    // second blue line), then the menus page shown.
    void LigneMenuChoisie(bool aBleu, int aNumeroBleu, const QString &aCle);
    void DetailsMenusDemandes();

protected:
    void closeEvent(QCloseEvent *aEvenement) override;
    void showEvent(QShowEvent *aEvenement) override;
    void moveEvent(QMoveEvent *aEvenement) override;
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    void ConstruitIhm(); // builds every control (UF_Commandes_Ihm.cpp)
    // Connects each concern's controls to its handlers, each in its own file.
    void ConnecteEvenements();
    void ConnecteFenetres(); // UF_Commandes.cpp
    void ConnecteScore(); // UF_Commandes_Score.cpp
    void ConnecteEpreuve(); // UF_Commandes_Epreuve.cpp
    void ConnecteCartes(); // UF_Commandes_Cartes.cpp: the cards panel's requests
    // A round chosen: the game, the cards panel, the guide's points and
    // notes take it, and no team is responding.
    void ChoisitEpreuve(const QString &aNomEpreuve);
    // Key preview: the console's filter on a control of its own and on
    // everything inside it.
    void SurveilleTouches(QWidget *aWidget);

    // The session is its owner's; null once released.
    TCrokalTamba *oCrokalTamba = nullptr;
    // The show check's report window, made at its first use (a child of the
    // console, not modal).
    TfrmVerification *frmVerification = nullptr;
    // The show workshop, made at its first use likewise.
    TF_Atelier *frmAtelier = nullptr;
    // The frame and the control column's window buttons (object names as
    // given; tests find them by name).
    QWidget *pnlApplicatif = nullptr;
    QWidget *pnlCtrlIhm = nullptr;
    QPushButton *btnDeplFenetreScore = nullptr;
    QPushButton *btnMasqueArbitrage = nullptr;
    QPushButton *btnMasqueBilan = nullptr;
    QPushButton *But_Switch_Visibility_Book = nullptr;
    QPushButton *btnVoirScore = nullptr;
    QPushButton *btnVerifierSpectacle = nullptr;
    QPushButton *btnAtelier = nullptr;
    QPushButton *btnApropos = nullptr;
    QPushButton *btnQuitter = nullptr;
    QPushButton *btnTesterBuzzers = nullptr;
    // Under the frame: "Aucune sortie son…" while no audio output works.
    // The buzzer test window, made at its first use (a child window).
    TFenetreTestBuzzers *frmTestBuzzers = nullptr;

    TServices oServices;
    TPartie &oPartie;
    TSons &oSons;
    IClavier *pClavier;
    ILecteurMedia *pLecteurVideo; // the display's player (not owned)
    TPanneauSon *pPanneauSon = nullptr; // "pnlCtrlSon", the volume buttons
    TPanneauScore *pnlGestScore = nullptr; // the score column
    TListeNomValeur &rCartes; // the show's catalogues
    TListeNomValeur &rMenus;
    // "pnlCartes": the card lists, the Menus round, the anecdote buttons.
    TPanneauCartes *pnlCartes = nullptr;
    TPanneauEpreuves *pnlChoixEpreuve = nullptr; // the round buttons
    TPanneauAnimation *pnlCtrlAnimation = nullptr; // the host guide column
    bool bDejaAffichee = false; // centred on the primary screen at first show
    // The four columns' design widths (control, host guide, score,
    // assessment), which AjusteLargeurApplicatif narrows to fit the screen.
    int iLargeursDessin[4] = {};
    const QScreen *pEcranLargeur = nullptr; // the screen they were fitted to
    // The card tracking and memo panel, and the assessment column.
    TPanneauSuivi *pnlSuiviCartes = nullptr;
    TPanneauBilan *pnlChart = nullptr;
    TLigneEtat *pLigneEtat = nullptr;
};

extern TF_Commandes *F_Commandes;
