// The rounds panel: the opening pages' buttons and the round buttons.
#include "console/PanneauEpreuves.h"

#include "console/FabriqueControles.h"

#include <QPushButton>
#include <QVBoxLayout>

TPanneauEpreuves::TPanneauEpreuves(IDialogues *aDialogues, QWidget *aParent)
    : QWidget(aParent)
    , pDialogues(aDialogues)
{
    setObjectName(QStringLiteral("pnlChoixEpreuve"));
    auto *oEpreuves = Colonne(this, 0, 3);
    btnChargement = CreeBouton(this, "btnChargement", QStringLiteral("Chargement en cours"));
    btnGenerique = CreeBouton(this, "btnGenerique", QStringLiteral("Générique du Jeu"));
    btnPresentation = CreeBouton(this, "btnPresentation", QStringLiteral("Présentation du Jeu"));
    btnToss = CreeBouton(this, "btnToss", QStringLiteral("Toss"));
    btnNuggets = CreeBouton(this, "btnNuggets", QStringLiteral("Nuggets"));
    btnSelPoivre = CreeBouton(this, "btnSelPoivre", QStringLiteral("Sel ou Poivre"));
    btnMenus = CreeBouton(this, "btnMenus", QStringLiteral("Menus"));
    btnAddition = CreeBouton(this, "btnAddition", QStringLiteral("Addition"));
    btnCrokalMort = CreeBouton(this, "btnCrokalMort", QStringLiteral("Crokal de la Mort"));
    for (QPushButton *oBouton : {btnChargement, btnGenerique, btnPresentation})
        oEpreuves->addWidget(oBouton);
    oEpreuves->addSpacing(6);
    // The same list fills the column here and feeds the connections below, so a round button left
    // out of BoutonsEpreuves() would be neither placed nor connected.
    const QList<QPushButton *> lstEpreuves = BoutonsEpreuves();
    for (QPushButton *oBouton : lstEpreuves)
        oEpreuves->addWidget(oBouton);

    // One handler serves these buttons; it tells them apart by the caption of the Sender it
    // receives.
    for (QPushButton *oBouton : lstEpreuves)
        RelieBouton(this, pDialogues, oBouton, &TPanneauEpreuves::ChoixEpreuve);
    RelieBouton(this, pDialogues, btnChargement, &TPanneauEpreuves::btnChargementClick);
    RelieBouton(this, pDialogues, btnGenerique, &TPanneauEpreuves::btnGeneriqueClick);
    RelieBouton(this, pDialogues, btnPresentation, &TPanneauEpreuves::btnPresentationClick);
}

QList<QPushButton *> TPanneauEpreuves::BoutonsEpreuves() const
{
    return {btnToss, btnNuggets, btnSelPoivre, btnMenus, btnAddition, btnCrokalMort};
}

void TPanneauEpreuves::ChoixEpreuve(QObject *Sender)
{
    // The caption itself goes out as the round's name, so changing a text in the constructor
    // changes what receivers of EpreuveChoisie get. A null Sender, or one that is no button, emits
    // nothing.
    if (const auto *pBouton = qobject_cast<const QAbstractButton *>(Sender))
        emit EpreuveChoisie(pBouton->text());
}

void TPanneauEpreuves::ChoisitEpreuveNommee(const QString &aNomEpreuve)
{
    if (aNomEpreuve.isEmpty())
        return;
    const QList<QPushButton *> lstEpreuves = BoutonsEpreuves();
    for (QPushButton *pBouton : lstEpreuves) {
        // The match is exact, case and accents included: "Menus" goes through ChoixEpreuve as a
        // click would, while "menus" finds no button.
        if (pBouton->text() == aNomEpreuve) {
            ChoixEpreuve(pBouton);
            return;
        }
    }
}

void TPanneauEpreuves::btnChargementClick(QObject *)
{
    // Directly connected receivers run in the order of these emits. Of the three opening pages,
    // this one alone also asks for the memo file.
    emit PageDemandee(0);
    emit IhmEpreuveAMasquer();
    emit MusiqueDemandee();
    emit MemoASauver();
}

void TPanneauEpreuves::btnGeneriqueClick(QObject *)
{
    // Unlike pages 0 and 2, this page is asked for without a music request.
    emit PageDemandee(1);
    emit IhmEpreuveAMasquer();
}

void TPanneauEpreuves::btnPresentationClick(QObject *)
{
    emit PageDemandee(2);
    emit IhmEpreuveAMasquer();
    emit MusiqueDemandee();
}
