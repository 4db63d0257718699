#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QDebug;

// Where the answer of the responding team stands.
enum class TEtatReponse {
    Aucune, // no team marked
    Question, // team marked, its validation question open
    Attente, // team marked, the question closed undecided: "OK"/"KO" pending
};

// A score change that can be taken back: the team and its score before it.
struct TScorePrecedent
{
    bool bMayo = false;
    int iScore = 0;
    bool operator==(const TScorePrecedent &aAutre) const
    {
        return bMayo == aAutre.bMayo && iScore == aAutre.iScore;
    }
};

// The whole state of a game, as a plain value.
struct TEtatPartie
{
    // The game's scores, 0 to 25.
    int iScoreKetchup = 0;
    int iScoreMayo = 0;
    // The display's score texts ("Reglages" page) and the console's score
    // labels: the value each last showed, none until the first one.
    std::optional<int> iTexteKetchup;
    std::optional<int> iTexteMayo;
    std::optional<int> iConsoleKetchup;
    std::optional<int> iConsoleMayo;
    // "Annuler le dernier score": the last change at the end.
    QList<TScorePrecedent> lstHistorique;
    // The responding team ("Ketchup", "Mayo"; empty for none).
    QString sEquipeRepondante;
    TEtatReponse eReponse = TEtatReponse::Aucune;
    // The round chosen (a round's name; empty before the first choice).
    QString sEpreuve;
    // The card keys picked, in order, and how many of them a saved memo holds.
    QStringList lstCartes;
    int iCartesSauvees = 0;
    // The kind of menu the Menus round lists: "Cordon Rouge" rather than
    // "Cordon Bleu".
    bool bCordonRouge = false;
    // The memo's text: the cards picked, one per line, as the host may have
    // corrected it by hand.
    QString sMemo;
    // The console's teams swapped (Mayo first); the display's score panels
    // swapped (Ketchup on the right).
    bool bEquipesInversees = false;
    bool bAffichageInverse = false;
    // The display's page ("Book_Main" index) last shown.
    int iPage = 0;

    bool operator==(const TEtatPartie &aAutre) const;
    bool operator!=(const TEtatPartie &aAutre) const { return !(*this == aAutre); }
};

QDebug operator<<(QDebug aDebug, const TEtatPartie &aEtat);

// Blue menu picks take the two blue lines of the menus page in turn: the
// line (1 or 2) of the aRang-th blue menu pick, counted from 1; 0 for none.
int NumeroLigneMenuBleu(int aRang);
// Whether a card key is a blue menu's ("MenusB_…").
bool EstCleMenuBleu(const QString &aCle);

// The game being played: scores, their undo history, the responding team,
// the round, the cards picked and the score panels' sides. The windows
// change it through their operations and draw from it. Every change emits
// its own signal and Evenement, the change as the fields of one line of the
// game's journal (JournalPartie.h), in the order the changes happen.
class TPartie : public QObject
{
    Q_OBJECT
public:
    static constexpr int kScoreMax = 25;
    static QString NomEquipe(bool aMayo);

    explicit TPartie(QObject *aParent = nullptr);

    const TEtatPartie &Etat() const { return oEtat; }
    int Score(bool aMayo) const { return aMayo ? oEtat.iScoreMayo : oEtat.iScoreKetchup; }
    bool PeutAnnulerScore() const { return !oEtat.lstHistorique.isEmpty(); }
    // How many blue menus have been picked, and the blue line of the menus
    // page that the last of them took (0 before any).
    int NbMenusBleus() const;
    int NumeroMenuBleu() const { return NumeroLigneMenuBleu(NbMenusBleus()); }

    // Adds aValeur to the team's score, kept within 0 to 25; a change that
    // moves the score can be taken back. Returns the new score.
    int ChangeScore(bool aMayo, int aValeur);
    // Sets a team's score (kept within 0 to 25), without history.
    void FixeScore(bool aMayo, int aValeur);
    // Takes back the last change: false when there is none; else the team
    // and the score it has again.
    bool AnnuleDernierScore(bool *aMayo = nullptr, int *aScore = nullptr);
    // What the display's score text and the console's score label show.
    void AfficheTexte(bool aMayo, int aValeur);
    void AfficheConsole(bool aMayo, int aValeur);
    void SetEquipeRepondante(const QString &aEquipe, TEtatReponse aEtat);
    void ChoisitEpreuve(const QString &aEpreuve);
    void ChoisitCordon(bool aRouge);
    // A card picked: its key also ends the memo's text, on a line of its own.
    void AjouteCarte(const QString &aCle);
    // The memo's text as the host typed it.
    void CorrigeMemo(const QString &aTexte);
    // Every card picked so far is in a saved memo.
    void MemoSauve();
    void InverseEquipes();
    void InverseAffichage();
    // The display's panels back on their start-up sides (Ketchup left).
    void DisposeAffichage();
    // The display shows page aPage (0 to kPageMax); the same page again is
    // no change.
    void AffichePage(int aPage);
    static constexpr int kPageMax = 99;

    // A game taken up from its journal: while its changes are replayed
    // (DebuteReprise .. TermineReprise) the windows do not follow them one
    // by one; TermineReprise emits Reprise, on which each draws the whole
    // game as it then stands.
    void DebuteReprise() { bEnReprise = true; }
    void TermineReprise();
    bool EnReprise() const { return bEnReprise; }

signals:
    void ScoreChange(bool aMayo, int aScore);
    void HistoriqueChange(bool aPeutAnnuler);
    void TexteChange(bool aMayo, int aValeur);
    void ConsoleChange(bool aMayo, int aValeur);
    void EquipeRepondanteChange(const QString &aEquipe, TEtatReponse aEtat);
    void EpreuveChange(const QString &aEpreuve);
    void CarteAjoutee(const QString &aCle);
    void CordonChange(bool aRouge);
    void MemoCorrige(const QString &aTexte);
    void MemoSauveChange(int aCartesSauvees);
    void CotesChange(bool aEquipesInversees, bool aAffichageInverse);
    void Evenement(const QStringList &aChamps);
    void Reprise();

private:
    void Emet(const QStringList &aChamps) { emit Evenement(aChamps); }

    TEtatPartie oEtat;
    bool bEnReprise = false;
};
