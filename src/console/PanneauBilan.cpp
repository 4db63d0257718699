// The assessment column: the competence chart, recomputed from the memo.
#include "console/PanneauBilan.h"

#include "catalogues/Bilan.h"
#include "catalogues/Catalogue.h"
#include "console/FabriqueControles.h"
#include "console/GraphiqueSecteurs.h"
#include "platform/Couleurs.h"
#include "session/Competences.h"

#include <QVBoxLayout>

namespace {

// Design width of the column.
constexpr int kLargeurChart = 576;

// One row of the design table. The name stays a plain UTF-8 literal so that the table needs no
// QString; its readers convert it with fromUtf8, which the accented names require.
struct TTranche
{
    const char *sNom; // UTF-8
    int r, g, b;
    qreal rValeur;
};

// The chart's competences, in slice order, with their design values.
const TTranche kTranches[] = {
    {"Culture G", 0, 128, 255, 10},
    {"Prévention", 241, 206, 67, 10},
    {"Commune d'Ostrelle", 255, 255, 0, 10},
    {"Aléas", 192, 192, 192, 20},
    {"Retours d'expérience", 0, 255, 255, 20},
    {"Cellule de crise", 48, 157, 45, 10},
    {"Rôle des acteurs", 255, 128, 64, 10},
    {"Règlementation, dispositifs et plans", 253, 113, 228, 10},
};

} // namespace

QColor CouleurCompetence(const QString &aNom)
{
    // Names are compared after conversion from UTF-8, so accents count while letter case does not.
    for (const TTranche &oTranche : kTranches) {
        if (QString::compare(QString::fromUtf8(oTranche.sNom), aNom, Qt::CaseInsensitive) == 0)
            return QColor(oTranche.r, oTranche.g, oTranche.b);
    }
    return QColor();
}

TPanneauBilan::TPanneauBilan(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("pnlChart"));
    setFixedWidth(kLargeurChart);
    auto *oChartCol = Colonne(this, 0, 0);

    chartBilan = new TGraphiqueSecteurs(this);
    chartBilan->setObjectName(QStringLiteral("chartBilan"));
    chartBilan->setAccessibleName(QStringLiteral("Bilan des compétences"));
    Series1 = chartBilan->Serie();
    Series1->setObjectName(QStringLiteral("Series1"));
    // The table's order becomes the slice order, which the methods below rely on. The design
    // values add up to 100, so a slice of 20 spans 72 degrees until the first counts replace them.
    for (const TTranche &oTranche : kTranches) {
        Series1->Ajoute(QString::fromUtf8(oTranche.sNom),
                        QColor(oTranche.r, oTranche.g, oTranche.b), oTranche.rValeur);
    }
    oChartCol->addWidget(chartBilan);
    // Hidden until the host asks for the assessment.
    setVisible(false);
}

void TPanneauBilan::FixeSources(std::function<TListeCompetences *()> aCompetences,
                                const TListeNomValeur *aCartes,
                                std::function<QStringList()> aLignesMemo)
{
    // The competences and the memo's lines are kept as functions and asked for at each refresh, so
    // the current ones are used. The catalogue is a plain pointer that this panel does not own; it
    // must stay valid as long as the panel may refresh.
    fCompetences = std::move(aCompetences);
    pCartes = aCartes;
    fLignesMemo = std::move(aLignesMemo);
}

void TPanneauBilan::ChargeCompetences(TListeCompetences &aCompetences) const
{
    for (int i = 0; i < Series1->Count(); ++i)
        aCompetences.Ajoute(Series1->Label(i), DepuisQColor(Series1->Couleur(i)));
}

void TPanneauBilan::Actualiser_Graphique(QObject *)
{
    TListeCompetences *pCompetences = fCompetences ? fCompetences() : nullptr;
    // Without competences or a catalogue there is nothing to count, and the chart keeps its last
    // values.
    if (!pCompetences || !pCartes)
        return;
    // With no memo source the count runs on an empty list of lines.
    const QStringList lstLignes = fLignesMemo ? fLignesMemo() : QStringList();
    CompteCartesJouees(lstLignes, *pCartes, *pCompetences);
    // The chart redraws itself as each value changes.
    for (int i = 0; i < pCompetences->Count() && i < Series1->Count(); ++i)
        Series1->SetValeur(i, pCompetences->DonneCompetence(i)->Valorisation);
}
