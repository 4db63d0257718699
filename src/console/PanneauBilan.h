#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QColor;
class TGraphiqueSecteurs;
class TListeCompetences;
class TListeNomValeur;
class TSerieSecteurs;

// The chart's colour of a competence (letter case ignored); an invalid
// colour for a name that is not one of the chart's.
QColor CouleurCompetence(const QString &aNom);

// The console's assessment column "pnlChart": the competence pie chart
// chartBilan and its slices Series1. The slices, as designed, are the
// program's competences; the chart shows how many cards of each have been
// played, counted from the memo's lines.
class TPanneauBilan : public QWidget
{
    Q_OBJECT
public:
    explicit TPanneauBilan(QWidget *aParent = nullptr);

    // Where the counts come from: the session's competences (null once
    // released), the card catalogue (kept by the console) and the memo's
    // lines as shown.
    void FixeSources(std::function<TListeCompetences *()> aCompetences,
                     const TListeNomValeur *aCartes, std::function<QStringList()> aLignesMemo);

    // Fills aCompetences from the slices, in slice order: label and colour.
    void ChargeCompetences(TListeCompetences &aCompetences) const;
    // Counts the played cards of each competence from the memo and shows
    // the counts on the chart.
    void Actualiser_Graphique(QObject *Sender = nullptr);

private:
    TGraphiqueSecteurs *chartBilan = nullptr;
    TSerieSecteurs *Series1 = nullptr; // the chart's slices
    std::function<TListeCompetences *()> fCompetences;
    const TListeNomValeur *pCartes = nullptr;
    std::function<QStringList()> fLignesMemo;
};
