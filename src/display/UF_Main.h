#pragma once

#include "platform/Plateforme.h"
#include "platform/PoliceAffichage.h"
#include "platform/Touches.h"
#include "session/Competences.h"
#include "session/Partie.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ILecteurMedia;
class QLabel;
class QMenu;
class QPushButton;
class QScreen;
class QStackedWidget;
class QAction;
class QStackedLayout;
class TCacheImages;
class TEcranVideo;
class TListeNomValeur;

// A score change taken back: the team ("Ketchup" or "Mayo") and the score
// it has again; no team when there was nothing to take back.
struct TAnnulationScore
{
    QString sEquipe;
    int iScore = 0;
};

// A team's score in the game, read and set like an integer field of the
// display: setting it sets the game's score (kept within 0 to 25).
class TScoreEquipe
{
public:
    TScoreEquipe(TPartie &aPartie, bool aMayo)
        : oPartie(aPartie)
        , bMayo(aMayo)
    { }
    TScoreEquipe(const TScoreEquipe &) = default;
    operator int() const { return oPartie.Score(bMayo); }
    TScoreEquipe &operator=(int aValeur)
    {
        oPartie.FixeScore(bMayo, aValeur);
        return *this;
    }
    TScoreEquipe &operator=(const TScoreEquipe &aAutre) { return *this = int(aAutre); }

private:
    TPartie &oPartie;
    bool bMayo;
};

// The audience display: borderless, maximised, black. Its fourteen pages,
// the video that replaces them, the scoreboard, the key map of the whole
// program and the quit question. A view of the game it is given (its own
// game when none is): it redraws from the game's signals, and asks for what
// it cannot do itself (a buzzer, the console) through its own signals.
class TF_Main : public QWidget, public IClavier
{
    Q_OBJECT
public:
    explicit TF_Main(const TServices &aServices, TPartie *aPartie = nullptr,
                     QWidget *aParent = nullptr);
    ~TF_Main() override;

    // The session whose learning phases name the pages' videos, and the
    // menus catalogue whose titles the menus page shows (neither owned).
    void FixeSession(const TCrokalTamba *aSession) { pSession = aSession; }
    void FixeMenus(const TListeNomValeur *aMenus) { pMenus = aMenus; }
    // The window whose action made the game change (the console): the
    // redraws that follow such a change report their errors over it, not
    // over the audience's screen. The display itself when none is given.
    void FixeFenetreErreurs(QWidget *aFenetre) { pFenetreErreurs = aFenetre; }

    // Pages (each sets iPageActuelle, then Gerer_Pages).
    void AccueilClick(QObject *Sender = nullptr);
    void GeneriqueClick(QObject *Sender = nullptr);
    void ReglesClick(QObject *Sender = nullptr);
    void TossClick(QObject *Sender = nullptr);
    void NuggetsClick(QObject *Sender = nullptr);
    void Sel_ou_PoivreClick(QObject *Sender = nullptr);
    void MenusClick(QObject *Sender = nullptr);
    void AdditionClick(QObject *Sender = nullptr);
    void CrokalDeLaMortClick(QObject *Sender = nullptr);
    void ScoresClick(QObject *Sender = nullptr);
    void ReglagesScoresClick(QObject *Sender = nullptr);
    void Gerer_Pages(int kPageActuelle);
    void Book_Main_Next_Page(QObject *Sender = nullptr);
    void CommandesduJour1Click(QObject *Sender = nullptr);
    // Moves the window so that it lies wholly on the screen.
    void SetMonitor(QScreen *aMoniteur);
    // Shows page aPage as the console's page buttons ask (the score page
    // also takes the keyboard).
    void AffichePageDemandee(int aPage);
    // A menu picked: its title on the menus page's line for it (the first or
    // second blue line, by aNumeroBleu, or the red line).
    void AfficheLigneMenu(bool aBleu, int aNumeroBleu, const QString &aCle);
    // The menus page, its three lines laid out for their texts.
    void AfficheDetailsMenus();

    // Scoreboard.
    QString DonneNewScore(int &aNewScore, int aValeur);
    int ChangeScore(const QString &aEquipe, int aValeur);
    int ChangeScore(int aEquipe, int aValeur);
    void AfficheScore(const QString &aEquipe, int aValeur);
    void AfficheScore(const QString &aEquipe, const QString &aValeur);
    void InverseAffichageScores();
    // Ketchup's panel of the two-team page docked left at half the page's
    // width, Mayo's filling the rest (the console's start-up layout).
    void DisposePanneauxScores();
    void SetCouleurEquipeRepondante(TColor aColor);
    void But_Inc_Score_KetchupClick(QObject *Sender = nullptr);
    void But_Dec_Score_KetchupClick(QObject *Sender = nullptr);
    void But_Inc_Score_MayoClick(QObject *Sender = nullptr);
    void But_Dec_Score_MayoClick(QObject *Sender = nullptr);
    // Takes back the last score change made by ChangeScore, one step a call:
    // the team's score is again what it was before that change and is shown
    // as after any change. Taking back is not itself recorded.
    TAnnulationScore AnnuleDernierScore();
    bool PeutAnnulerScore() const { return pPartie->PeutAnnulerScore(); }
    // The game: the scores and everything else the two windows show of it.
    TPartie &Partie() const { return *pPartie; }
    // Shows the whole game as it stands (after it was given back): both
    // score texts, all four pictures, the panels' sides, the responding
    // team's colour and the round's name.
    void AfficheDepuisPartie();
    // The whole game drawn again after a take-up: the menus' lines, the
    // page it showed, then AfficheDepuisPartie (errors shown in the box).
    void AfficheReprise();
    // The menus page's lines as the game's menu picks fill them, blue picks
    // taking the first and second blue lines in turn; false when the game
    // has no menu pick. The page shown does not change.
    bool AfficheLignesMenusPartie();

    // Keys and quitting. Key is a Windows virtual-key code, set to 0 when
    // the map consumes it.
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) override;
    void QuitterClick(QObject *Sender = nullptr);
    // Ends the program (the normal shutdown): emits FinDemandee and asks the
    // application to quit.
    void TermineApplication();
    // The border that the console's "Dépl. fenêtre joueurs" button toggles.
    bool AvecBordure() const;
    void ChangeBordure(bool aAvecBordure);

signals:
    void FinDemandee();
    // The score history gained or lost a step.
    void HistoriqueScoresChange(bool aPeutAnnuler);
    // A buzzer key: the team that buzzed ("Ketchup", "Mayo"), or none for
    // the key that clears the responding team.
    void Buzzer(const QString &aEquipe);
    // The console window is asked for (the context menu).
    void ConsoleDemandee();
    // A page's video starts: other sounds stop.
    void VideoDemarre();

public:
    ILecteurMedia *wmpMedia() const { return pLecteurVideo.get(); }
    const TServices &Services() const { return oServices; }
    QString FamillePolice() const { return oPolice.Famille(); }

    int iPageActuelle = 0;

private:
    std::unique_ptr<TPartie> pPartiePropre; // when no game is given
    TPartie *pPartie; // before the two scores, which read it
public:
    TScoreEquipe iScoreMayo;
    TScoreEquipe iScoreKetchup;
    QString sPatternImagesScore;

private:
    // Controls (object names as given), reached from outside by their names.
    QWidget *pnlFluxSonVideo = nullptr;
    // Null until the media back end is loaded (ChargementMedias).
    TEcranVideo *wmpVideo = nullptr;
    QStackedWidget *Book_Main = nullptr;
    QLabel *Image2 = nullptr;
    QWidget *Pan_Score_Mayo = nullptr;
    QLabel *Img_Score_Mayo = nullptr;
    QWidget *Pan_Score_Ketchup = nullptr;
    QLabel *Img_Score_Ketchup = nullptr;
    QLabel *Label4 = nullptr;
    QWidget *Pan_Score_Ketchup2 = nullptr;
    QLabel *Img_Score_Ketchup2 = nullptr;
    QWidget *Pan_Score_Mayo2 = nullptr;
    QLabel *Img_Score_Mayo2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Lab_Score_Mayo = nullptr;
    QLabel *Lab_Score_Ketchup = nullptr;
    QPushButton *But_Dec_Score_Mayo = nullptr;
    QPushButton *But_Inc_Score_Mayo = nullptr;
    QPushButton *But_Dec_Score_Ketchup = nullptr;
    QPushButton *But_Inc_Score_Ketchup = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QMenu *PopupMenu = nullptr;

protected:
    void keyPressEvent(QKeyEvent *aEvenement) override;
    void resizeEvent(QResizeEvent *aEvenement) override;
    void contextMenuEvent(QContextMenuEvent *aEvenement) override;
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;
    void changeEvent(QEvent *aEvenement) override;

private:
    // The video surface, created once the media back end is loaded.
    void CreeSortieVideo();
    // Work left out of the path to the first painted page: showing the video
    // surface, the rules picture, loading the media back end (which a timer
    // of the start-up loads anyway when no paint comes).
    void PrepareApresPremierDessin();
    void ChargeImageRegles();
    void ConstruitIhm();
    QWidget *ConstruitPage(int aIndex);
    void ConstruitPageScoreSeul(QWidget *aPage, bool aMayo);
    void ConstruitPageScores(QWidget *aPage);
    void ConstruitPageReglages(QWidget *aPage);
    void ConstruitPageMenus(QWidget *aPage);
    void ConstruitMenu();
    // Places the two-team page's controls after a size change or a swap.
    void DisposePageScores();
    // Places Label1 and Label3 of the menus page; Label2 is placed by the
    // console and keeps its geometry.
    void DisposePageMenus();
    void Book_MainMouseDown(QObject *Sender, Qt::MouseButton Button);
    void wmpVideoClick(QObject *Sender, Qt::MouseButton Button);
    QString DonneNomImageScore(const QString &aEquipe, int aScore) const;
    void ChargeImagesScore(const QString &aEquipe, int aScore);
    void AfficheImagesScores();
    // Writes a team's score text from the game (left as it is before the
    // first one).
    void AfficheTexteScore(bool aMayo);
    // Follows the game: connects the redraws below to its signals.
    void SuitPartie();
    // A score text written: the text, and the pictures when they do not
    // show these scores (a missing picture is reported once per change of
    // the scores, not once per text).
    void SurTexteChange(bool aMayo);
    // Runs a redraw that the game asked for, its error shown in the box.
    void RedessineProtege(const std::function<void()> &aCorps);

    TServices oServices;
    TPoliceAffichage oPolice;
    std::unique_ptr<ILecteurMedia> pLecteurVideo;
    QStackedLayout *pPileFenetre = nullptr;
    QWidget *pPageScores = nullptr;
    QWidget *pPageMenus = nullptr;
    QRect oGeometrieLabel2; // where Label2 was last put by the display
    bool bMaximiseeVoulue = false; // the last state the program asked for
    bool bPremierDessinFait = false;
    int iRemaximisations = 0; // maximised state asked again after a loss
    std::unique_ptr<TCacheImages> pCacheImages;
    const TCrokalTamba *pSession = nullptr;
    const TListeNomValeur *pMenus = nullptr;
    QPointer<QWidget> pFenetreErreurs;
    int iOperationsScore = 0; // the display's own score operations running
    // The scores the pictures last showed, and the scores whose pictures
    // failed on a text written by the game's other views (reported), as
    // long as no picture was shown since.
    int iImagesKetchup = -1;
    int iImagesMayo = -1;
    int iEchecKetchup = -1;
    int iEchecMayo = -1;
};

// Program-wide instance.
extern TF_Main *F_Main;
