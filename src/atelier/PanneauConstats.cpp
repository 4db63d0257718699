/*
 * Shows the findings of the show check in two places: this panel's own list with its summary line,
 * and a findings cell in a table that another panel owns. Both go through the same sort by
 * severity and the same "severity : text" wording, so they cannot disagree. Affiche stores the
 * sorted findings and builds one row for each in the same order; that shared order lets a click on
 * a row be turned back into the finding sent with ConstatChoisi.
 */
#include "atelier/PanneauConstats.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// "Gravité : texte", as a screen reader and a tooltip give it.
QString TexteAvecGravite(const TConstat &aConstat, const QString &aTexte)
{
    return LibelleGravite(aConstat.eGravite) + QStringLiteral(" : ") + aTexte;
}

// The words of what stops the start: dark red, readable on a light list.
QColor CouleurEmpecheDemarrage()
{
    return QColor(170, 0, 0);
}

// The most serious first; in the report's order within a severity.
QList<TConstat> ParGravite(QList<TConstat> aConstats)
{
    // Severities are compared by their enum values, so their declared order decides what comes
    // first. The sort must be stable to keep equals in report order: advice, blocking A, blocking
    // B becomes blocking A, blocking B, advice.
    std::stable_sort(aConstats.begin(), aConstats.end(),
                     [](const TConstat &a, const TConstat &b) { return a.eGravite < b.eGravite; });
    return aConstats;
}

} // namespace

// Advice leaves the switch and takes the information sign at the end. There is no default case, so
// a compiler that warns about unhandled enum values can point here when a severity is added.
QIcon IconeGravite(EGravite aGravite)
{
    QStyle *pStyle = QApplication::style();
    switch (aGravite) {
    case EGravite::EmpecheDemarrage:
        return pStyle->standardIcon(QStyle::SP_MessageBoxCritical);
    case EGravite::ContenuIgnore:
        return pStyle->standardIcon(QStyle::SP_MessageBoxWarning);
    case EGravite::Conseil:
        break;
    }
    return pStyle->standardIcon(QStyle::SP_MessageBoxInformation);
}

// Rewrites the whole cell on each call, so findings from an earlier check never linger. The text
// is repeated as a tooltip because a narrow column may cut it.
void MarqueConstats(QTableWidgetItem &aCellule, const QList<TConstat> &aConstats)
{
    const QList<TConstat> lstConstats = ParGravite(aConstats);
    QStringList lstTextes;
    for (const TConstat &oConstat : lstConstats)
        lstTextes.append(TexteAvecGravite(oConstat, oConstat.sTexte));
    const QString sTexte = lstTextes.join(QLatin1Char('\n'));
    aCellule.setText(sTexte);
    aCellule.setToolTip(sTexte);
    aCellule.setData(Qt::AccessibleTextRole, sTexte);
    // The list is sorted by now, so its first entry is the most serious. Without findings, the
    // null icon removes a sign left by the previous call.
    aCellule.setIcon(lstConstats.isEmpty() ? QIcon() : IconeGravite(lstConstats.first().eGravite));
}

TPanneauConstats::TPanneauConstats(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("pnlConstats"));
    auto *oColonne = new QVBoxLayout(this);
    oColonne->setContentsMargins(0, 0, 0, 0);
    lblResumeConstats = new QLabel(this);
    lblResumeConstats->setObjectName(QStringLiteral("lblResumeConstats"));
    lblResumeConstats->setWordWrap(true);
    lstVueConstats = new QListWidget(this);
    lstVueConstats->setObjectName(QStringLiteral("lstConstats"));
    lstVueConstats->setAccessibleName(QStringLiteral("Constats de la vérification"));
    lstVueConstats->setWordWrap(true);
    lblResumeConstats->setBuddy(lstVueConstats);
    oColonne->addWidget(lblResumeConstats);
    oColonne->addWidget(lstVueConstats, 1);
    // The row number is the only link between an item and its finding, so the index is checked
    // before at(), which must not be given one out of range.
    connect(lstVueConstats, &QListWidget::itemActivated, this, [this](QListWidgetItem *aItem) {
        const int i = lstVueConstats->row(aItem);
        if (i >= 0 && i < lstConstats.size())
            emit ConstatChoisi(lstConstats.at(i));
    });
    // A single click is passed on as an activation, so the mouse and the keyboard share the
    // handler above.
    connect(lstVueConstats, &QListWidget::itemClicked, lstVueConstats, &QListWidget::itemActivated);
    // Gives the summary its "no problem" text from the start; until the first real call the label
    // would otherwise be blank.
    Affiche({});
}

void TPanneauConstats::Affiche(const QList<TConstat> &aConstats)
{
    // The sorted copy must be what is stored: the rows below are built from it, and the click
    // handler looks up findings by row.
    lstConstats = ParGravite(aConstats);
    lstVueConstats->clear();
    // One counter per severity, indexed by the enum value. The values must stay within 0 to 2; a
    // further severity needs a larger array and its own part in the summary.
    int iNombres[3] = {0, 0, 0};
    for (const TConstat &oConstat : std::as_const(lstConstats)) {
        ++iNombres[int(oConstat.eGravite)];
        const QString sLieu = oConstat.oLieu.Texte();
        const QString sTexte = TexteAvecGravite(
            oConstat,
            oConstat.Ligne() +
                (sLieu.isEmpty() ? QString() : QStringLiteral(" (") + sLieu + QLatin1Char(')')));
        // Giving the list widget to the constructor both appends the row and hands over its
        // ownership.
        auto *pItem = new QListWidgetItem(IconeGravite(oConstat.eGravite), sTexte, lstVueConstats);
        pItem->setData(Qt::AccessibleTextRole, sTexte);
        pItem->setToolTip(sTexte);
        if (oConstat.eGravite == EGravite::EmpecheDemarrage)
            pItem->setForeground(CouleurEmpecheDemarrage());
    }
    if (lstConstats.isEmpty()) {
        lblResumeConstats->setText(QStringLiteral("Vérification : aucun problème."));
        return;
    }
    // Severities with a count of zero are left out. Two blocking findings and one piece of advice
    // give "3 problème(s) — 2 empêche(nt) le démarrage, 1 conseil(s)".
    QStringList lstParties;
    if (iNombres[int(EGravite::EmpecheDemarrage)] > 0)
        lstParties.append(QStringLiteral("%1 empêche(nt) le démarrage")
                              .arg(iNombres[int(EGravite::EmpecheDemarrage)]));
    if (iNombres[int(EGravite::ContenuIgnore)] > 0)
        lstParties.append(
            QStringLiteral("%1 contenu(s) ignoré(s)").arg(iNombres[int(EGravite::ContenuIgnore)]));
    if (iNombres[int(EGravite::Conseil)] > 0)
        lstParties.append(QStringLiteral("%1 conseil(s)").arg(iNombres[int(EGravite::Conseil)]));
    lblResumeConstats->setText(QStringLiteral("Vérification : %1 problème(s) — %2 — cliquez "
                                              "pour aller au champ.")
                                   .arg(lstConstats.size())
                                   .arg(lstParties.join(QStringLiteral(", "))));
}

int TPanneauConstats::Count() const
{
    return int(lstConstats.size());
}
