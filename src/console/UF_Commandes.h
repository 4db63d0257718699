#pragma once

#include "catalogues/Catalogue.h"
#include "platform/Plateforme.h"
#include "session/Competences.h"
#include "session/Partie.h"

#include <QWidget>

#include <memory>

class IClavier;
class ILecteurMedia;
class QCheckBox;
class QDateTime;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScreen;
class TEcrivainJournal;
class TPanneauAnimation;
class TPanneauBilan;
class TPanneauEpreuves;
class TPanneauSon;
class TPanneauSuivi;
class TPartie;
class TRadioGroup;
class TSons;
class TdlgValideReponse;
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
    TF_Commandes(const TServices &aServices, TPartie &aPartie, TCrokalTamba &aSession,
                 TSons &aSons, IClavier *aClavier, ILecteurMedia *aVideo,
                 QWidget *aParent = nullptr);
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
    void btnDeplFenetreScoreClick(QObject *Sender = nullptr);
    void btnMasqueArbitrageClick(QObject *Sender = nullptr);
    void btnMasqueBilanClick(QObject *Sender = nullptr);
    void But_Switch_Visibility_BookClick(QObject *Sender = nullptr);
    void btnQuitterClick(QObject *Sender = nullptr);
    // --- The team labels play their buzzers
    void lblKetchupClick(QObject *Sender = nullptr);
    void lblMayoClick(QObject *Sender = nullptr);
    // --- Responding team and scoring (UF_Commandes_Score.cpp)
    void SetEquipeRepondante(const QString &aNomEquipe);
    void rdgpEquipeClick(QObject *Sender = nullptr);
    void rdgpOkKoClick(QObject *Sender = nullptr);
    void btnScoreKetchupPlusClick(QObject *Sender = nullptr);
    void btnScoreKetchupMoinsClick(QObject *Sender = nullptr);
    void btnScoreMayoPlusClick(QObject *Sender = nullptr);
    void btnScoreMayoMoinsClick(QObject *Sender = nullptr);
    void btnInversionClick(QObject *Sender = nullptr);
    void cbDosAffichageClick(QObject *Sender = nullptr);
    void EffaceEquipeRepondante();
    void ChoisitEquipeRepondante(int aNumEquipe);
    void DemandeValidationReponse();
    int AttribueMiams(const QString &aEquipe, int aValeur);
    void AfficheScoreEquipe(const QString &aEquipe, int aValeur);
    void InverseEquipes();
    // Swaps the console's two team panels and the items of rdgpEquipe.
    void InversePanneauxConsole();
    // Writes a team's score label from the game, after giving it aValeur.
    void AfficheLabelScore(bool aMayo, int aValeur);
    // The game the two windows show.
    TPartie &Partie() const { return oPartie; }
    // Takes back the last score change (console or display), one step a click.
    void btnAnnulerScoreClick(QObject *Sender = nullptr);
    // --- The display's score page (UF_Commandes_Epreuve.cpp)
    void btnVoirScoreClick(QObject *Sender = nullptr);
    // --- Journal of the game and its recovery (UF_Commandes_Journal.cpp)
    // The journal of this show's game: sessions/journal/crokaltamba-partie.txt.
    QString CheminJournal() const;
    // Queues every change of the game for the journal, from the start-up on.
    void DemarreJournal();
    // Run once, after the start-up: deals with the journal an earlier run
    // left (a game that did not end normally is offered back whole; after a
    // normal end, the picks never saved are offered back), then starts this
    // game's journal.
    void ProposeRepriseJournal();
    // Deals with the journal an earlier run left at aChemin; aRemplacer is
    // set as soon as it is taken up (before the windows show it), this
    // game's journal then replacing it once written.
    void RepriseJournalPrecedent(const QString &aChemin, const QDateTime &aMaintenant,
                                 bool &aRemplacer);
    // Writes the journal's end (a normal end) and stops its writer.
    void TermineJournal();
    // Waits until the journal holds every change made so far; false when
    // it is not written.
    bool AttendJournal(int aDelaiMs = 5000);
    // Shows the game given back: scores, round, responding team, sides, memo.
    void AffichePartieReprise();
    // Index of the console's monitor: the primary one until it is shown.
    int IndexEcranConsole() const;
    // The caption of "Dépl. fenêtre joueurs" for the display's border.
    void AfficheBordure(bool aAvecBordure);
    // --- Cards, menus, anecdotes (UF_Commandes_Cartes.cpp)
    void ChargeCartesEpreuve(const QString &aNomEpreuve);
    QString DonneCleCarte(const QString &aNomEpreuve, const QString &aTexteItem) const;
    void SelectionneCarte(const QString &aTexteItem);
    void cobxCartesChange(QObject *Sender = nullptr);
    void lstbxCartesClick(QObject *Sender = nullptr);
    void rdbtnMenuClick(QObject *Sender = nullptr);
    void But_Details_MenusClick(QObject *Sender = nullptr);
    QString DonneExtensionAnecdote(const QString &aCleCarte) const;
    void PrepareBoutonAnecdote(const QString &aCleCarte, QPushButton *aBouton);
    void AnecdoteClick(QObject *Sender);

    const TServices &Services() const { return oServices; }
    IDialogues *Dialogues() const { return oServices.pDialogues; }

    // Model and state. The session is its owner's; null once released.
    TCrokalTamba *oCrokalTamba = nullptr;
    TListeNomValeur oCartes;
    TListeNomValeur oMenus;
    int iNbMenusBleus = 0;
    // The show check's report window, made at its first use (a child of the
    // console, not modal).
    TfrmVerification *frmVerification = nullptr;

    // --- Controls (object names as given)
    QWidget *pnlApplicatif = nullptr;
    // Control column
    QWidget *pnlCtrlIhm = nullptr;
    QPushButton *btnDeplFenetreScore = nullptr;
    QPushButton *btnMasqueArbitrage = nullptr;
    QPushButton *btnMasqueBilan = nullptr;
    QPushButton *But_Switch_Visibility_Book = nullptr;
    QPushButton *btnVoirScore = nullptr;
    QPushButton *btnVerifierSpectacle = nullptr;
    QPushButton *btnApropos = nullptr;
    QPushButton *btnQuitter = nullptr;
    // Score column
    QWidget *pnlGestScore = nullptr;
    QWidget *pnlScoreKetchup = nullptr;
    QLabel *lblKetchup = nullptr;
    QPushButton *btnScoreKetchupPlus = nullptr;
    QPushButton *btnScoreKetchupMoins = nullptr;
    QLabel *lblScoreKetchup = nullptr;
    QWidget *pnlScoreMayo = nullptr;
    QLabel *lblMayo = nullptr;
    QPushButton *btnScoreMayoPlus = nullptr;
    QPushButton *btnScoreMayoMoins = nullptr;
    QLabel *lblScoreMayo = nullptr;
    QPushButton *btnInversion = nullptr;
    QPushButton *btnAnnulerScore = nullptr;
    QCheckBox *cbDosAffichage = nullptr;
    TRadioGroup *rdgpEquipe = nullptr;
    TRadioGroup *rdgpOkKo = nullptr;
    QWidget *pnlCartes = nullptr;
    QLabel *lblJeuCharge = nullptr;
    QLabel *lblNumCarte = nullptr;
    QLineEdit *edNumCarte = nullptr;
    QPushButton *btnValideCarte = nullptr;
    QComboBox *cobxCartes = nullptr;
    QListWidget *lstbxCartes = nullptr;
    QPushButton *btnAnecdoteBas = nullptr;
    QWidget *pnlMenus = nullptr;
    QRadioButton *rdbtnMenuRouge = nullptr;
    QRadioButton *rdbtnMenuBleu = nullptr;
    QPushButton *But_Details_Menus = nullptr;
    QPushButton *btnAnecdoteHaut = nullptr;
    QPushButton *btnAnecdoteMilieu = nullptr;

signals:
    // What the console asks of the display.
    void AffichageAPlacer();     // placed on its monitor at start-up
    void PageDemandee(int aPage);
    void BordureBasculee();      // border on or off
    void AproposDemande();
    void QuitterDemande();       // the quit question
    void FermetureDemandee();    // the console closed: the program ends
    // A menu picked: its line on the menus page (aNumeroBleu: the first or
    // second blue line), then the menus page shown.
    void LigneMenuChoisie(bool aBleu, int aNumeroBleu, const QString &aCle);
    void DetailsMenusDemandes();

protected:
    void closeEvent(QCloseEvent *aEvenement) override;
    void showEvent(QShowEvent *aEvenement) override;
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    void ConstruitIhm();  // builds every control (UF_Commandes_Ihm.cpp)
    // Connects each concern's controls to its handlers, each in its own file.
    void ConnecteEvenements();
    void ConnecteSon();       // UF_Commandes.cpp: the team labels' sounds
    void ConnecteFenetres();  // UF_Commandes.cpp
    void ConnecteScore();     // UF_Commandes_Score.cpp
    void ConnecteEpreuve();   // UF_Commandes_Epreuve.cpp
    void ConnecteCartes();    // UF_Commandes_Cartes.cpp
    // A round chosen: the game, the cards panel, the guide's points and
    // notes take it, and no team is responding.
    void ChoisitEpreuve(const QString &aNomEpreuve);
    // The manual Miams on the four manual score buttons.
    void AfficheMiamsManuel(const QString &aMiams);
    // The chart counts the memo again, then the dots follow.
    void RecompteBilan();
    // Key preview: the console's filter on a control of its own and on
    // everything inside it.
    void SurveilleTouches(QWidget *aWidget);

    TServices oServices;
    TPartie &oPartie;
    TSons &oSons;
    IClavier *pClavier;
    ILecteurMedia *pLecteurVideo;  // the display's player (not owned)
    TPanneauSon *pPanneauSon = nullptr;  // "pnlCtrlSon", the volume buttons
    TPanneauEpreuves *pnlChoixEpreuve = nullptr;   // the round buttons
    TPanneauAnimation *pnlCtrlAnimation = nullptr; // the host guide column
    bool bDejaAffichee = false;  // centred on the primary screen at first show
    std::unique_ptr<TEcrivainJournal> pJournal;
    // The card tracking and memo panel, and the assessment column.
    TPanneauSuivi *pnlSuiviCartes = nullptr;
    TPanneauBilan *pnlChart = nullptr;
};

extern TF_Commandes *F_Commandes;
extern TdlgValideReponse *dlgValideReponse;
