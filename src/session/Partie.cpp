/*
 * Applies each change of a game to one state value, oEtat, and announces it to the journal and the
 * windows. A typical operation updates oEtat, emits Evenement with a keyword and its fields, then
 * emits its own signal, so the journal hears of a change before the views do. Several operations
 * return early when nothing would change, which keeps empty changes out of the journal. Since
 * replay goes through the recorded events in order, the keywords, the field order and the clamping
 * here are part of what an existing journal means.
 */
#include "session/Partie.h"

#include <QDebug>

#include <algorithm>

namespace {

// Takes 64 bits so that a sum of two ints cannot overflow before it is clamped: 24 + 3 gives 25, 1
// - 4 gives 0.
int Borne(qint64 aValeur)
{
    return int(qBound(qint64(0), aValeur, qint64(TPartie::kScoreMax)));
}

QString Texte(int aValeur)
{
    return QString::number(aValeur);
}

// The dash keeps a value never shown apart from a shown 0.
QString TexteOptionnel(const std::optional<int> &aValeur)
{
    return aValeur ? QString::number(*aValeur) : QStringLiteral("-");
}

// These words are also written in the "equipe" event, so they belong to the journal's format as
// well as to the debug output.
QString NomEtat(TEtatReponse aEtat)
{
    switch (aEtat) {
    case TEtatReponse::Question:
        return QStringLiteral("question");
    case TEtatReponse::Attente:
        return QStringLiteral("attente");
    case TEtatReponse::Aucune:
        break;
    }
    return QStringLiteral("aucune");
}

} // namespace

// A field added to TEtatPartie must be added here too: the take-up compares the trial replay with
// the real one through this operator before it lets the earlier journal be replaced.
bool TEtatPartie::operator==(const TEtatPartie &aAutre) const
{
    return iScoreKetchup == aAutre.iScoreKetchup && iScoreMayo == aAutre.iScoreMayo &&
        iTexteKetchup == aAutre.iTexteKetchup && iTexteMayo == aAutre.iTexteMayo &&
        iConsoleKetchup == aAutre.iConsoleKetchup && iConsoleMayo == aAutre.iConsoleMayo &&
        lstHistorique == aAutre.lstHistorique && sEquipeRepondante == aAutre.sEquipeRepondante &&
        eReponse == aAutre.eReponse && sEpreuve == aAutre.sEpreuve &&
        lstCartes == aAutre.lstCartes && iCartesSauvees == aAutre.iCartesSauvees &&
        sMemo == aAutre.sMemo && bCordonRouge == aAutre.bCordonRouge &&
        bEquipesInversees == aAutre.bEquipesInversees &&
        bAffichageInverse == aAutre.bAffichageInverse && iPage == aAutre.iPage;
}

QDebug operator<<(QDebug aDebug, const TEtatPartie &aEtat)
{
    QStringList lstHistorique;
    for (const TScorePrecedent &o : aEtat.lstHistorique)
        lstHistorique << TPartie::NomEquipe(o.bMayo) + QLatin1Char(':') + Texte(o.iScore);
    // Restores the caller's stream settings on return; without it nospace() would carry over to
    // what is printed next.
    const QDebugStateSaver oGarde(aDebug);
    aDebug.nospace() << "TEtatPartie(K=" << aEtat.iScoreKetchup << " M=" << aEtat.iScoreMayo
                     << " textes=" << TexteOptionnel(aEtat.iTexteKetchup) << '/'
                     << TexteOptionnel(aEtat.iTexteMayo)
                     << " console=" << TexteOptionnel(aEtat.iConsoleKetchup) << '/'
                     << TexteOptionnel(aEtat.iConsoleMayo) << " historique=" << lstHistorique
                     << " repondante=" << aEtat.sEquipeRepondante << '(' << NomEtat(aEtat.eReponse)
                     << ") epreuve=" << aEtat.sEpreuve << " cartes=" << aEtat.lstCartes
                     << " sauvees=" << aEtat.iCartesSauvees << " memo=" << aEtat.sMemo
                     << " cordon=" << (aEtat.bCordonRouge ? "rouge" : "bleu")
                     << " inversees=" << aEtat.bEquipesInversees
                     << " affichageInverse=" << aEtat.bAffichageInverse << " page=" << aEtat.iPage
                     << ')';
    return aDebug;
}

QString TPartie::NomEquipe(bool aMayo)
{
    return aMayo ? QStringLiteral("Mayo") : QStringLiteral("Ketchup");
}

TPartie::TPartie(QObject *aParent)
    : QObject(aParent)
{ }

int TPartie::ChangeScore(bool aMayo, int aValeur)
{
    int &iScore = aMayo ? oEtat.iScoreMayo : oEtat.iScoreKetchup;
    const int iAvant = iScore;
    // iScore refers into oEtat, so this assignment already changes the game.
    iScore = Borne(qint64(iAvant) + aValeur);
    // Holds both the change asked for and the score reached: +3 from 24 writes 3 and 25. It goes
    // out even when the clamp cancels the change, and before the history grows.
    Emet({QStringLiteral("score"), NomEquipe(aMayo), Texte(aValeur), Texte(iScore)});
    // A change that the clamp cancels (a "+" at 25) leaves nothing to take back.
    if (iScore != iAvant) {
        // Keeps the score before, not the difference: after +3 from 24, clamped to 25, undoing
        // gives 24 and not 22.
        oEtat.lstHistorique.append({aMayo, iAvant});
        emit ScoreChange(aMayo, iScore);
        emit HistoriqueChange(true);
    }
    return iScore;
}

// The history stays as it is, so a later undo still returns to the score before the last counted
// change: 5, +2, then fixed at 12, goes back to 5.
void TPartie::FixeScore(bool aMayo, int aValeur)
{
    int &iScore = aMayo ? oEtat.iScoreMayo : oEtat.iScoreKetchup;
    iScore = Borne(aValeur);
    Emet({QStringLiteral("fixe"), NomEquipe(aMayo), Texte(iScore)});
    emit ScoreChange(aMayo, iScore);
}

bool TPartie::AnnuleDernierScore(bool *aMayo, int *aScore)
{
    if (oEtat.lstHistorique.isEmpty())
        return false;
    const TScorePrecedent oPrecedent = oEtat.lstHistorique.takeLast();
    (oPrecedent.bMayo ? oEtat.iScoreMayo : oEtat.iScoreKetchup) = oPrecedent.iScore;
    if (aMayo)
        *aMayo = oPrecedent.bMayo;
    if (aScore)
        *aScore = oPrecedent.iScore;
    // Carries no team or score: replay finds them in the history rebuilt by the events before it.
    Emet({QStringLiteral("annule")});
    emit ScoreChange(oPrecedent.bMayo, oPrecedent.iScore);
    emit HistoriqueChange(PeutAnnulerScore());
    return true;
}

void TPartie::AfficheTexte(bool aMayo, int aValeur)
{
    (aMayo ? oEtat.iTexteMayo : oEtat.iTexteKetchup) = aValeur;
    Emet({QStringLiteral("texte"), NomEquipe(aMayo), Texte(aValeur)});
    emit TexteChange(aMayo, aValeur);
}

void TPartie::AfficheConsole(bool aMayo, int aValeur)
{
    (aMayo ? oEtat.iConsoleMayo : oEtat.iConsoleKetchup) = aValeur;
    Emet({QStringLiteral("console"), NomEquipe(aMayo), Texte(aValeur)});
    emit ConsoleChange(aMayo, aValeur);
}

void TPartie::SetEquipeRepondante(const QString &aEquipe, TEtatReponse aEtat)
{
    // Team and state are normalised together: no team forces Aucune, and Aucune drops the team, so
    // neither is ever stored without the other.
    if (aEquipe.isEmpty())
        aEtat = TEtatReponse::Aucune;
    const QString sEquipe = aEtat == TEtatReponse::Aucune ? QString() : aEquipe;
    if (sEquipe == oEtat.sEquipeRepondante && aEtat == oEtat.eReponse)
        return;
    oEtat.sEquipeRepondante = sEquipe;
    oEtat.eReponse = aEtat;
    Emet({QStringLiteral("equipe"), sEquipe, NomEtat(aEtat)});
    emit EquipeRepondanteChange(sEquipe, aEtat);
}

void TPartie::ChoisitEpreuve(const QString &aEpreuve)
{
    oEtat.sEpreuve = aEpreuve;
    Emet({QStringLiteral("epreuve"), aEpreuve});
    emit EpreuveChange(aEpreuve);
}

void TPartie::ChoisitCordon(bool aRouge)
{
    if (aRouge == oEtat.bCordonRouge)
        return;
    oEtat.bCordonRouge = aRouge;
    Emet({QStringLiteral("cordon"), aRouge ? QStringLiteral("rouge") : QStringLiteral("bleu")});
    emit CordonChange(aRouge);
}

int NumeroLigneMenuBleu(int aRang)
{
    return aRang <= 0 ? 0 : (aRang - 1) % 2 + 1;
}

bool EstCleMenuBleu(const QString &aCle)
{
    return aCle.startsWith(QStringLiteral("MenusB_"));
}

// Counted afresh from the picks, so there is no separate counter to keep in step; a key picked
// twice counts twice.
int TPartie::NbMenusBleus() const
{
    return int(std::count_if(oEtat.lstCartes.cbegin(), oEtat.lstCartes.cend(), EstCleMenuBleu));
}

void TPartie::AjouteCarte(const QString &aCle)
{
    oEtat.lstCartes.append(aCle);
    // As the memo control adds it: on a new line, unless its last line is
    // empty.
    if (!oEtat.sMemo.isEmpty() && !oEtat.sMemo.endsWith(QLatin1Char('\n')))
        oEtat.sMemo += QLatin1Char('\n');
    oEtat.sMemo += aCle;
    // Only the key is recorded, not the memo's text that results from it.
    Emet({QStringLiteral("carte"), aCle});
    emit CarteAjoutee(aCle);
}

// Replaces the whole text but leaves lstCartes alone, so the memo and the picks may differ from
// here on.
void TPartie::CorrigeMemo(const QString &aTexte)
{
    if (aTexte == oEtat.sMemo)
        return;
    oEtat.sMemo = aTexte;
    Emet({QStringLiteral("memo"), aTexte});
    emit MemoCorrige(aTexte);
}

void TPartie::MemoSauve()
{
    // A count is enough because picks are only ever appended: with 5 picked and 3 saved, the last
    // 2 are the unsaved ones.
    oEtat.iCartesSauvees = int(oEtat.lstCartes.size());
    Emet({QStringLiteral("sauve"), Texte(oEtat.iCartesSauvees)});
    emit MemoSauveChange(oEtat.iCartesSauvees);
}

void TPartie::InverseEquipes()
{
    oEtat.bEquipesInversees = !oEtat.bEquipesInversees;
    // Records a toggle without the side reached, so the result depends on every earlier one being
    // replayed.
    Emet({QStringLiteral("inversion")});
    emit CotesChange(oEtat.bEquipesInversees, oEtat.bAffichageInverse);
}

void TPartie::InverseAffichage()
{
    oEtat.bAffichageInverse = !oEtat.bAffichageInverse;
    Emet({QStringLiteral("dos")});
    emit CotesChange(oEtat.bEquipesInversees, oEtat.bAffichageInverse);
}

// Journalled without a signal of its own. The page starts at 0, so showing page 0 first writes
// nothing.
void TPartie::AffichePage(int aPage)
{
    if (aPage == oEtat.iPage)
        return;
    oEtat.iPage = aPage;
    Emet({QStringLiteral("page"), QString::number(aPage)});
}

void TPartie::DisposeAffichage()
{
    // Sets the side rather than toggling it, and leaves the console's team order untouched.
    oEtat.bAffichageInverse = false;
    Emet({QStringLiteral("disposition")});
    emit CotesChange(oEtat.bEquipesInversees, oEtat.bAffichageInverse);
}

void TPartie::TermineReprise()
{
    // Cleared before the signal, so that slots run by Reprise already see EnReprise() as false.
    bEnReprise = false;
    emit Reprise();
}
