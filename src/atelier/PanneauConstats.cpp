#include "atelier/PanneauConstats.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TPanneauConstats::TPanneauConstats(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("pnlConstats"));
    auto *oColonne = new QVBoxLayout(this);
    oColonne->setContentsMargins(0, 0, 0, 0);
    lblResumeConstats = new QLabel(this);
    lblResumeConstats->setObjectName(QStringLiteral("lblResumeConstats"));
    lstVueConstats = new QListWidget(this);
    lstVueConstats->setObjectName(QStringLiteral("lstConstats"));
    lstVueConstats->setAccessibleName(QStringLiteral("Constats de la vérification"));
    lblResumeConstats->setBuddy(lstVueConstats);
    oColonne->addWidget(lblResumeConstats);
    oColonne->addWidget(lstVueConstats, 1);
    connect(lstVueConstats, &QListWidget::itemActivated, this, [this](QListWidgetItem *aItem) {
        const int i = lstVueConstats->row(aItem);
        if (i >= 0 && i < lstConstats.size())
            emit ConstatChoisi(lstConstats.at(i));
    });
    connect(lstVueConstats, &QListWidget::itemClicked, lstVueConstats, &QListWidget::itemActivated);
    Affiche({});
}

void TPanneauConstats::Affiche(const QList<TConstat> &aConstats)
{
    lstConstats = aConstats;
    lstVueConstats->clear();
    for (const TConstat &oConstat : aConstats)
        lstVueConstats->addItem(oConstat.Ligne());
    lblResumeConstats->setText(aConstats.isEmpty()
                                   ? QStringLiteral("Vérification : aucun problème.")
                                   : QStringLiteral("Vérification : %1 problème(s) — "
                                                    "cliquez pour aller au champ.")
                                         .arg(aConstats.size()));
}

int TPanneauConstats::Count() const
{
    return int(lstConstats.size());
}
