#pragma once

#include <QWidget>
#include <functional>

class IDialogues;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TPartie;
struct TEtatPartie;
class TRadioGroup;
class TSons;

// The console's score column "pnlGestScore": the two team panels (name,
// manual "+"/"-" buttons, score label), "Annuler le dernier score", the
// team swap, "Dos à l'affichage", the responding team (rdgpEquipe) and its
// answer (rdgpOkKo). The scores are the game's; the labels show what the
// game counts. A team marked asks the validation question; "OK"/"KO" decide
// an answer left undecided.
class TPanneauScore : public QWidget
{
    Q_OBJECT
public:
    // aSons plays the buzzers (a click on a team's name); aDialogues shows
    // the errors of the panel's controls and asks the validation question.
    TPanneauScore(TPartie &aPartie, TSons &aSons, IDialogues *aDialogues,
                  QWidget *aParent = nullptr);

    // The answer rules the host's guide sets: the text of the question's
    // Miams entry, and whether a wrong answer gives them to the other team.
    void FixeReglesReponse(std::function<QString()> aMiamsQuestion,
                           std::function<bool()> aPointsAdversaire);
    // Puts aWidget at the bottom of the column, under the answer, with the
    // column's free space below it.
    void AjouteEnBas(QWidget *aWidget);

    // The session's two teams, left to right, as rdgpEquipe's items.
    void NommeEquipes(const QString &aEquipe1, const QString &aEquipe2);
    // The manual buttons read "+aMiams" and "-aMiams".
    void AfficheMiamsManuel(const QString &aMiams);
    // A game taken up: its responding team (answer waiting for "OK" or "KO",
    // the question not asked again), the score labels as they were, and
    // "Dos à l'affichage" ticked when the display's panels were swapped.
    void AfficheReprise(const TEtatPartie &aEtat);

    // --- Responding team and scoring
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
    // Swaps the two team panels and the items of rdgpEquipe.
    void InversePanneauxConsole();
    // Writes a team's score label from the game, after giving it aValeur.
    void AfficheLabelScore(bool aMayo, int aValeur);
    // Takes back the last score change (console or display), one step a click.
    void btnAnnulerScoreClick(QObject *Sender = nullptr);
    // --- The team names: a sound check of each buzzer
    void lblKetchupClick(QObject *Sender = nullptr);
    void lblMayoClick(QObject *Sender = nullptr);

private:
    void Connecte();
    // The guide's rules; without them no Miams (an empty entry) and no
    // points to the other team.
    QString MiamsQuestion() const;
    bool PointsAdversaire() const;

    TPartie &oPartie;
    TSons &oSons;
    IDialogues *pDialogues;
    std::function<QString()> fMiamsQuestion;
    std::function<bool()> fPointsAdversaire;
    // Validation questions open. While one is open no team can be marked:
    // the question is modal, and a key that still reaches the console
    // (typed into the dialog) must not start a second one.
    int iQuestionsOuvertes = 0;

    QVBoxLayout *oColonne = nullptr;
    QWidget *pnlScores = nullptr; // the row of the two team panels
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
    QPushButton *btnAnnulerScore = nullptr;
    QPushButton *btnInversion = nullptr;
    QCheckBox *cbDosAffichage = nullptr;
    TRadioGroup *rdgpEquipe = nullptr;
    TRadioGroup *rdgpOkKo = nullptr;
};
