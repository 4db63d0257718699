// The competence chart and the theme suggestions, both recomputed from the memo.
#include "console/UF_Commandes.h"

#include "catalogues/Bilan.h"
#include "console/Controles.h"
#include "console/GraphiqueSecteurs.h"

#include <QPlainTextEdit>
#include <QPushButton>

// Tallies the memo's cards into the session's competences, then shows the result as chart values
// and coloured dots. Both buttons run their handler through ExecuteProtege. The competences carry
// the tally from Actualiser_Graphique to SuggererDesThemes, so the chart is refreshed first;
// otherwise the dots would follow the previous count.
void TF_Commandes::ConnecteBilan()
{
    connect(btnUpdateSuivi, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnUpdateSuiviClick(btnUpdateSuivi); });
    });
    connect(btnDetailsSuiviFiches, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this,
                       [this] { btnDetailsSuiviFichesClick(btnDetailsSuiviFiches); });
    });
}

void TF_Commandes::Actualiser_Graphique(QObject *)
{
    // FormDestroy sets the session pointer to null, so a call after it does nothing.
    if (!oCrokalTamba || !oCrokalTamba->lstCompetences)
        return;
    TListeCompetences &oCompetences = *oCrokalTamba->lstCompetences;
    CompteCartesJouees(memoCartes->toPlainText().split(QLatin1Char('\n')), oCartes, oCompetences);
    // Tested only after the count, so the competences are up to date even without a chart.
    if (!Series1)
        return;
    // The chart redraws itself as each value changes.
    for (int i = 0; i < oCompetences.Count() && i < Series1->Count(); ++i)
        Series1->SetValeur(i, oCompetences.DonneCompetence(i)->Valorisation);
}

void TF_Commandes::SuggererDesThemes(QObject *)
{
    if (!oCrokalTamba || !oCrokalTamba->lstCompetences)
        return;
    const TListeCompetences &oCompetences = *oCrokalTamba->lstCompetences;
    const QList<bool> lstSuggeres = DonneSuggestions(oCompetences);
    // Suggestion, dot and competence are matched by position: with 5 suggestions and 3 dots, only
    // the first 3 are handled.
    for (int i = 0; i < lstSuggeres.size() && i < olstShapesCompetences.size(); ++i) {
        TShape *pPoint = olstShapesCompetences.at(i).second;
        if (!pPoint)
            continue;
        if (lstSuggeres.at(i)) {
            pPoint->SetBrush(VersQColor(oCompetences.DonneCompetence(i)->Couleur));
        } else {
            // The colour of the panel behind the dot: only its outline shows.
            const QWidget *pPanneau = pPoint->parentWidget();
            pPoint->SetBrush(pPanneau ? pPanneau->palette().color(pPanneau->backgroundRole())
                                      : pPoint->palette().color(QPalette::Window));
        }
    }
}

void TF_Commandes::btnUpdateSuiviClick(QObject *Sender)
{
    Actualiser_Graphique(Sender);
    SuggererDesThemes(Sender);
}

void TF_Commandes::btnDetailsSuiviFichesClick(QObject *)
{
    // isHidden reads the memo's own flag, while isVisible is also false under a hidden parent. A
    // hidden memo is still counted.
    memoCartes->setVisible(memoCartes->isHidden());
}
