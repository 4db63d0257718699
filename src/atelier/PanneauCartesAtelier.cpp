/*
 * Lists the cards of each round in a table of its own, beside a pie of their competences, with
 * buttons that edit the selected cards through the workshop's model. The tables hold no data of
 * their own: Actualise rebuilds them from the model, and each row carries its card's number and
 * catalogue line for the other methods to read. While it does so, bRemplissage silences the
 * handlers that would take the rebuilding for the user's work. Edits go to the model by round and
 * number, while findings and the outgoing CarteChoisie signal identify a card by its line in the
 * catalogue.
 */
#include "atelier/PanneauCartesAtelier.h"

#include "atelier/PanneauConstats.h"
#include "catalogues/AtelierSpectacle.h"
#include "console/FabriqueControles.h"
#include "console/GraphiqueSecteurs.h"
#include "console/PanneauBilan.h"
#include "platform/Plateforme.h"

#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor. kNbColonnes stays last, since its
// value is the number of columns.
enum EColonne { kNumero, kCompetence, kTitre, kAnecdote, kConstats, kNbColonnes };

// A name without a known colour gets an empty icon, so it remains listed without a swatch.
QIcon PastilleCompetence(const QString &aNom)
{
    const QColor oCouleur = CouleurCompetence(aNom);
    if (!oCouleur.isValid())
        return QIcon();
    QPixmap oPastille(12, 12);
    oPastille.fill(oCouleur);
    return QIcon(oPastille);
}

} // namespace

// Gives readable names to the keys that need one; other keys are shown as they are, so a new round
// appears under its key until it is added here.
QString LibelleEpreuveAtelier(const QString &aCleEpreuve)
{
    if (aCleEpreuve == QStringLiteral("SelouPoivre"))
        return QStringLiteral("Sel ou Poivre");
    if (aCleEpreuve == QStringLiteral("MenusB"))
        return QStringLiteral("Menus bleus");
    if (aCleEpreuve == QStringLiteral("MenusR"))
        return QStringLiteral("Menu rouge");
    if (aCleEpreuve == QStringLiteral("CrokaldelaMort"))
        return QStringLiteral("Crokal de la Mort");
    return aCleEpreuve;
}

// Each round gets a table and a pie, added in the order of ClesEpreuves. That shared order is
// relied on twice: the tab index picks the key in EpreuveCourante, and the same index picks the
// pie in the stack. A tab added for anything else would shift both.
TPanneauCartesAtelier::TPanneauCartesAtelier(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                                             QWidget *aParent)
    : QWidget(aParent)
    , oModele(aModele)
    , pDialogues(aDialogues)
    , oDepots(aModele, aDialogues, this)
{
    setObjectName(QStringLiteral("pnlCartesAtelier"));
    auto *oColonne = new QVBoxLayout(this);
    auto *oTablesEtCompetences = new QHBoxLayout();
    tabsEpreuves = new QTabWidget(this);
    pileCompetences = new QStackedWidget(this);
    pileCompetences->setObjectName(QStringLiteral("pileCompetences"));
    tabsEpreuves->setObjectName(QStringLiteral("tabsEpreuves"));
    tabsEpreuves->setAccessibleName(QStringLiteral("Épreuves"));
    for (const QString &sCle : TAtelierSpectacle::ClesEpreuves()) {
        auto *pTable = new QTableWidget(0, kNbColonnes, tabsEpreuves);
        pTable->setObjectName(QStringLiteral("tblCartes_") + sCle);
        pTable->setAccessibleName(QStringLiteral("Cartes de ") + LibelleEpreuveAtelier(sCle));
        pTable->setHorizontalHeaderLabels({QStringLiteral("N°"), QStringLiteral("Compétence"),
                                           QStringLiteral("Titre du menu"),
                                           QStringLiteral("Anecdote"), QStringLiteral("Constats")});
        pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
        pTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
        pTable->verticalHeader()->setVisible(false);
        pTable->horizontalHeader()->setStretchLastSection(true);
        // Only the menu rounds have titles. The column is hidden rather than left out, so column
        // numbers are the same in every table.
        pTable->setColumnHidden(kTitre, !sCle.startsWith(QStringLiteral("Menus")));
        // These triggers apply to the whole table, but only cells that keep their editable flag
        // respond; Actualise leaves it on the titles of numbered cards.
        pTable->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
        // The signal does not say which round it comes from, so the key is captured. It is also
        // emitted when code fills a cell, which is why TitreEdite checks bRemplissage.
        connect(pTable, &QTableWidget::cellChanged, this,
                [this, sCle](int aLigne, int aColonne) { TitreEdite(sCle, aLigne, aColonne); });
        connect(pTable, &QTableWidget::currentCellChanged, this,
                &TPanneauCartesAtelier::SignaleCarteCourante);
        // A file dropped onto a card's row becomes its anecdote.
        pTable->viewport()->setAcceptDrops(true);
        // Drag and drop events of an item view arrive at its viewport, not at the table itself, so
        // eventFilter has to watch the viewport.
        pTable->viewport()->installEventFilter(this);
        tabsEpreuves->addTab(pTable, LibelleEpreuveAtelier(sCle));
        mapTables.insert(sCle, pTable);

        auto *pCompetences = new TGraphiqueSecteurs(pileCompetences);
        pCompetences->setObjectName(QStringLiteral("graCompetences_") + sCle);
        pCompetences->setAccessibleName(QStringLiteral("Compétences de ") +
                                        LibelleEpreuveAtelier(sCle));
        pCompetences->FixeLegende(false);
        // The slices are created once, at zero; Actualise later changes only their values, finding
        // each slice by its label.
        for (const QString &sNom : NomsCompetencesBilan())
            pCompetences->Serie()->Ajoute(sNom, CouleurCompetence(sNom), 0);
        pileCompetences->addWidget(pCompetences);
        mapCompetences.insert(sCle, pCompetences);
    }
    // The pie beside the table shown.
    connect(tabsEpreuves, &QTabWidget::currentChanged, pileCompetences,
            &QStackedWidget::setCurrentIndex);
    // Each table keeps its own current row, so changing tabs changes the current card even though
    // no cell signal is sent. The connection is made after the tabs are added, so building them
    // announces nothing.
    connect(tabsEpreuves, &QTabWidget::currentChanged, this,
            &TPanneauCartesAtelier::SignaleCarteCourante);
    pileCompetences->setFixedWidth(140);
    oTablesEtCompetences->addWidget(tabsEpreuves, 1);
    oTablesEtCompetences->addWidget(pileCompetences, 0, Qt::AlignTop);
    pileCompetences->setFixedHeight(140);
    oColonne->addLayout(oTablesEtCompetences, 1);

    auto *oGrille = new QGridLayout();
    oColonne->addLayout(oGrille);
    btnAjouterCarte = CreeBoutonNomme(this, "btnAjouterCarte", QStringLiteral("Ajouter"),
                                      QStringLiteral("Une carte de plus, au numéro libre suivant"));
    btnDupliquerCarte = CreeBoutonNomme(this, "btnDupliquerCarte", QStringLiteral("Dupliquer"),
                                        QStringLiteral("Une copie de la carte choisie"));
    btnSupprimerCartes =
        CreeBoutonNomme(this, "btnSupprimerCartes", QStringLiteral("Supprimer"),
                        QStringLiteral("Les cartes choisies (leur anecdote va à la "
                                       "corbeille du spectacle)"));
    cmbCompetence = new QComboBox(this);
    cmbCompetence->setObjectName(QStringLiteral("cmbCompetence"));
    cmbCompetence->setAccessibleName(QStringLiteral("Compétence"));
    for (const QString &sNom : NomsCompetencesBilan())
        cmbCompetence->addItem(PastilleCompetence(sNom), sNom);
    btnChangerCompetence =
        CreeBoutonNomme(this, "btnChangerCompetence", QStringLiteral("Changer la compétence"),
                        QStringLiteral("Donne cette compétence aux cartes choisies"));
    cmbEpreuveDestination = new QComboBox(this);
    cmbEpreuveDestination->setObjectName(QStringLiteral("cmbEpreuveDestination"));
    cmbEpreuveDestination->setAccessibleName(QStringLiteral("Épreuve de destination"));
    // The label is for the eye and the key is the item's data, which btnDeplacerCarteClick hands
    // to the model.
    for (const QString &sCle : TAtelierSpectacle::ClesEpreuves())
        cmbEpreuveDestination->addItem(LibelleEpreuveAtelier(sCle), sCle);
    btnDeplacerCarte = CreeBoutonNomme(this, "btnDeplacerCarte", QStringLiteral("Déplacer vers"),
                                       QStringLiteral("La carte choisie passe dans cette épreuve"));
    spnNumero = new QSpinBox(this);
    spnNumero->setObjectName(QStringLiteral("spnNumero"));
    spnNumero->setAccessibleName(QStringLiteral("Nouveau numéro"));
    // Starts at 0 because negative numbers mark cards without a number.
    spnNumero->setRange(0, 9999);
    btnRenumeroter =
        CreeBoutonNomme(this, "btnRenumeroter", QStringLiteral("Renuméroter"),
                        QStringLiteral("Le titre du menu et l'anecdote suivent la carte"));
    oGrille->addWidget(btnAjouterCarte, 0, 0);
    oGrille->addWidget(btnDupliquerCarte, 0, 1);
    oGrille->addWidget(btnSupprimerCartes, 0, 2);
    oGrille->addWidget(cmbCompetence, 1, 0, 1, 2);
    oGrille->addWidget(btnChangerCompetence, 1, 2);
    oGrille->addWidget(cmbEpreuveDestination, 2, 0, 1, 2);
    oGrille->addWidget(btnDeplacerCarte, 2, 2);
    oGrille->addWidget(spnNumero, 3, 0, 1, 2);
    oGrille->addWidget(btnRenumeroter, 3, 2);

    RelieBouton(this, pDialogues, btnAjouterCarte, &TPanneauCartesAtelier::btnAjouterCarteClick);
    RelieBouton(this, pDialogues, btnDupliquerCarte,
                &TPanneauCartesAtelier::btnDupliquerCarteClick);
    RelieBouton(this, pDialogues, btnSupprimerCartes,
                &TPanneauCartesAtelier::btnSupprimerCartesClick);
    RelieBouton(this, pDialogues, btnChangerCompetence,
                &TPanneauCartesAtelier::btnChangerCompetenceClick);
    RelieBouton(this, pDialogues, btnDeplacerCarte, &TPanneauCartesAtelier::btnDeplacerCarteClick);
    RelieBouton(this, pDialogues, btnRenumeroter, &TPanneauCartesAtelier::btnRenumeroterClick);
    Actualise();
}

QString TPanneauCartesAtelier::EpreuveCourante() const
{
    // An index outside the list, such as -1 when there is no tab, gives an empty key, and
    // TableCourante then gives a null pointer.
    return TAtelierSpectacle::ClesEpreuves().value(tabsEpreuves->currentIndex());
}

QTableWidget *TPanneauCartesAtelier::TableCourante() const
{
    return mapTables.value(EpreuveCourante());
}

// Numbers come in table order, whatever the order of selection. Rows shown with "?" are left out
// because the model's editing calls take a number: selecting 3, "?" and 7 gives 3 and 7. The
// buttons therefore do nothing to a card that has no number.
QList<int> TPanneauCartesAtelier::NumerosChoisis() const
{
    QList<int> lstNumeros;
    QTableWidget *pTable = TableCourante();
    for (int i = 0; i < pTable->rowCount(); ++i) {
        QTableWidgetItem *pNumero = pTable->item(i, kNumero);
        if (pNumero && pNumero->isSelected() && pNumero->data(Qt::UserRole).toInt() >= 0)
            lstNumeros.append(pNumero->data(Qt::UserRole).toInt());
    }
    return lstNumeros;
}

// Replaces the rows of every table, not just the one shown, and recounts the pies. Selected cards
// are looked for again by number, since a card may have moved to another row.
void TPanneauCartesAtelier::Actualise()
{
    // Filling cells and selecting rows emit the same signals as the user's actions. Without this
    // flag each title written here would go back to the model as an edit, and the preview would be
    // sent passing choices.
    bRemplissage = true;
    for (auto it = mapTables.cbegin(); it != mapTables.cend(); ++it) {
        QTableWidget *pTable = it.value();
        // The selection follows row positions, not cards: after a deletion the same row may hold
        // another card. The numbers are therefore read before the row count and the cells change.
        const QList<int> lstAvant = [&] {
            QList<int> lst;
            for (const QTableWidgetItem *pItem : pTable->selectedItems())
                if (pItem->column() == kNumero)
                    lst.append(pItem->data(Qt::UserRole).toInt());
            return lst;
        }();
        const auto lstCartes = oModele.Cartes(it.key());
        pTable->setRowCount(int(lstCartes.size()));
        TSerieSecteurs *pSerie = mapCompetences.value(it.key())->Serie();
        QList<int> lstNombres(pSerie->Count(), 0);
        for (const TAtelierSpectacle::TCarte &oCarte : lstCartes) {
            for (int c = 0; c < pSerie->Count(); ++c) {
                // Upper and lower case are treated alike, so a competence typed in another case
                // still counts. One that matches no slice is counted nowhere, and the pie's total
                // can be smaller than the number of rows.
                if (QString::compare(pSerie->Label(c), oCarte.sCompetence, Qt::CaseInsensitive) ==
                    0) {
                    ++lstNombres[c];
                    break;
                }
            }
        }
        for (int c = 0; c < pSerie->Count(); ++c)
            pSerie->SetValeur(c, lstNombres.at(c));
        for (int i = 0; i < lstCartes.size(); ++i) {
            const TAtelierSpectacle::TCarte &oCarte = lstCartes.at(i);
            // Cells are read-only unless asked otherwise. The table owns the new item and deletes
            // the one it replaces, so pointers to old cells must not be kept across a refresh.
            auto Cellule = [&](int aColonne, const QString &aTexte, bool aModifiable = false) {
                auto *pItem = new QTableWidgetItem(aTexte);
                if (!aModifiable)
                    pItem->setFlags(pItem->flags() & ~Qt::ItemIsEditable);
                pTable->setItem(i, aColonne, pItem);
                return pItem;
            };
            auto *pNumero = Cellule(kNumero,
                                    oCarte.iNumero >= 0 ? QString::number(oCarte.iNumero)
                                                        : QStringLiteral("?"));
            // The number is stored as data because the visible text may be "?", which could not be
            // read back as the negative value.
            pNumero->setData(Qt::UserRole, oCarte.iNumero);
            pNumero->setData(Qt::UserRole + 1, oCarte.iLigne + 1);
            auto *pCompetence = Cellule(kCompetence, oCarte.sCompetence);
            const QColor oCouleur = CouleurCompetence(oCarte.sCompetence);
            if (oCouleur.isValid()) {
                pCompetence->setBackground(oCouleur);
                // Keeps the text readable on the competence's colour. Lightness runs from 0 to
                // 255: pure red gives 127 and white text, a pale pink of 255, 200, 200 gives 227
                // and black text.
                pCompetence->setForeground(oCouleur.lightness() > 140 ? Qt::black : Qt::white);
            }
            // A title belongs to a card's number, so a card without one cannot be given a title
            // here.
            Cellule(kTitre, oCarte.sTitreMenu, oCarte.iNumero >= 0);
            Cellule(kAnecdote, oCarte.lstAnecdotes.join(QStringLiteral(", ")));
            // Looked up by line and not by number, so that cards without a number can show their
            // findings too. A line without findings gives an empty list.
            MarqueConstats(*Cellule(kConstats, QString()), mapConstats.value(oCarte.iLigne + 1));
            if (lstAvant.contains(oCarte.iNumero))
                pTable->selectRow(i);
        }
    }
    bRemplissage = false;
}

// Turns a file dropped on a row into that card's anecdote. Events of objects other than the table
// viewports, and those that oDepots does not take, go on to the base class; returning true stops
// the event, so the table does not handle the drag itself.
bool TPanneauCartesAtelier::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    QString sCle;
    for (auto it = mapTables.cbegin(); it != mapTables.cend(); ++it) {
        if (it.value()->viewport() == aObjet)
            sCle = it.key();
    }
    // An empty key means that the object is not one of the viewports.
    if (sCle.isEmpty())
        return QWidget::eventFilter(aObjet, aEvenement);
    QString sFichier;
    if (!oDepots.GereGlisser(aEvenement, sFichier))
        return QWidget::eventFilter(aObjet, aEvenement);
    QTableWidget *pTable = mapTables.value(sCle);
    // The cast needs GereGlisser to return true only for drop events or those derived from them,
    // as drag enter and drag move are. The position is relative to the viewport, which is what
    // rowAt expects; below the last row it gives -1.
    const int iLigne =
        pTable->rowAt(static_cast<QDropEvent *>(aEvenement)->position().toPoint().y());
    const QTableWidgetItem *pNumero = iLigne >= 0 ? pTable->item(iLigne, kNumero) : nullptr;
    // The event was taken but there is nothing to file: no file came with it, as while a drag is
    // still moving, or the pointer is not over a card.
    if (sFichier.isEmpty() || !pNumero)
        return true;
    // An anecdote is filed under its card's number, so the drop is refused with an explanation
    // instead of being ignored.
    if (pNumero->data(Qt::UserRole).toInt() < 0) {
        pDialogues->AfficheErreur(this,
                                  QStringLiteral("Cette carte n'a pas de numéro : "
                                                 "numérotez-la avant de lui donner une "
                                                 "anecdote."));
        return true;
    }
    oDepots.DeposeSurCarte(sCle, pNumero->data(Qt::UserRole).toInt(), sFichier);
    return true;
}

// Replaces all earlier findings. They are kept by catalogue line, so the list has to be worked out
// from the catalogue as it stands now; after lines move, an old list would mark other cards.
void TPanneauCartesAtelier::AfficheConstats(const QList<TConstat> &aConstats)
{
    mapConstats.clear();
    for (const TConstat &oConstat : aConstats) {
        // A line of 0 means that the finding is not about a card in the catalogue, so it has no
        // row here.
        if (oConstat.oLieu.iLigneCarte > 0)
            mapConstats[oConstat.oLieu.iLigneCarte].append(oConstat);
    }
    Actualise();
}

// Takes a catalogue line counted from 1 and searches every round, since a line alone does not say
// which table holds it. A line that no row carries changes nothing. Each row has a number cell
// because Actualise creates one for every card.
void TPanneauCartesAtelier::MontreLigne(int aLigne)
{
    for (auto it = mapTables.cbegin(); it != mapTables.cend(); ++it) {
        for (int i = 0; i < it.value()->rowCount(); ++i) {
            if (it.value()->item(i, kNumero)->data(Qt::UserRole + 1).toInt() != aLigne)
                continue;
            // The tab comes first because SignaleCarteCourante reads the table shown. The change
            // may announce that table's former row for a moment, before the selection below
            // announces the right one.
            tabsEpreuves->setCurrentWidget(it.value());
            it.value()->clearSelection();
            it.value()->selectRow(i);
            it.value()->setFocus();
            return;
        }
    }
}

void TPanneauCartesAtelier::SignaleCarteCourante()
{
    if (bRemplissage)
        return; // the tables are being rebuilt: the workshop refreshes its views after
    QTableWidget *pTable = TableCourante();
    const int iLigne = pTable ? pTable->currentRow() : -1;
    const QTableWidgetItem *pNumero = iLigne >= 0 ? pTable->item(iLigne, kNumero) : nullptr;
    emit CarteChoisie(EpreuveCourante(), pNumero ? pNumero->data(Qt::UserRole + 1).toInt() : 0);
}

// Shows the model's message after a failed edit. A failure without a message stays silent, and so
// does a success.
void TPanneauCartesAtelier::Signale(bool aFait)
{
    if (!aFait && pDialogues && !oModele.DerniereErreur().isEmpty())
        pDialogues->AfficheErreur(this, oModele.DerniereErreur());
}

void TPanneauCartesAtelier::btnAjouterCarteClick(QObject *)
{
    // The new card takes the competence chosen in the box, and a negative result means that no
    // card was added.
    const int iNumero = oModele.AjouteCarte(EpreuveCourante(), cmbCompetence->currentText());
    Signale(iNumero >= 0);
    // This counts on the table already holding the new card, as its last row, by the time the
    // model returns.
    if (iNumero >= 0)
        TableCourante()->selectRow(TableCourante()->rowCount() - 1);
}

void TPanneauCartesAtelier::btnDupliquerCarteClick(QObject *)
{
    const QList<int> lstNumeros = NumerosChoisis();
    // Copying makes sense for one card at a time, so no selection and several cards get the same
    // message.
    if (lstNumeros.size() != 1) {
        pDialogues->AfficheErreur(this, QStringLiteral("Choisissez une carte à dupliquer."));
        return;
    }
    Signale(oModele.DupliqueCarte(EpreuveCourante(), lstNumeros.first()) >= 0);
}

void TPanneauCartesAtelier::btnSupprimerCartesClick(QObject *)
{
    const QList<int> lstNumeros = NumerosChoisis();
    // With nothing numbered selected there is nothing to delete, and the click is ignored without
    // a message.
    if (lstNumeros.isEmpty())
        return;
    Signale(oModele.SupprimeCartes(EpreuveCourante(), lstNumeros));
}

void TPanneauCartesAtelier::btnChangerCompetenceClick(QObject *)
{
    const QList<int> lstNumeros = NumerosChoisis();
    if (lstNumeros.isEmpty())
        return;
    // All the selected cards go to the model in one call, so there is one outcome to report.
    Signale(oModele.ChangeCompetence(EpreuveCourante(), lstNumeros, cmbCompetence->currentText()));
}

void TPanneauCartesAtelier::btnDeplacerCarteClick(QObject *)
{
    const QList<int> lstNumeros = NumerosChoisis();
    if (lstNumeros.size() != 1) {
        pDialogues->AfficheErreur(this, QStringLiteral("Choisissez une carte à déplacer."));
        return;
    }
    // The model receives the destination's key from the item's data, not the label, which may
    // differ: "Menus bleus" stands for MenusB.
    Signale(oModele.DeplaceCarte(EpreuveCourante(), lstNumeros.first(),
                                 cmbEpreuveDestination->currentData().toString()) >= 0);
}

void TPanneauCartesAtelier::btnRenumeroterClick(QObject *)
{
    const QList<int> lstNumeros = NumerosChoisis();
    if (lstNumeros.size() != 1) {
        pDialogues->AfficheErreur(this, QStringLiteral("Choisissez une carte à renuméroter."));
        return;
    }
    // Asked before anything changes, because cards already printed keep their old number; on
    // Cancel the model is not touched. The first value fills %1 and the second %2, so going from 7
    // to 12 reads "La carte 7 devient la carte 12".
    if (!pDialogues->QuestionOkAnnuler(
            this, QStringLiteral("Renuméroter la carte"),
            QStringLiteral("La carte %1 devient la carte %2 ; son titre de menu et son "
                           "anecdote la suivent. Les cartes imprimées portent leur numéro : "
                           "pensez à les réimprimer.")
                .arg(lstNumeros.first())
                .arg(spnNumero->value())))
        return;
    Signale(oModele.RenumeroteCarte(EpreuveCourante(), lstNumeros.first(), spnNumero->value()));
}

// Receives every cell change of a table, but acts only on a title that the user has edited, not on
// other columns or on cells written by Actualise.
void TPanneauCartesAtelier::TitreEdite(const QString &aCleEpreuve, int aLigne, int aColonne)
{
    if (bRemplissage || aColonne != kTitre)
        return;
    QTableWidget *pTable = mapTables.value(aCleEpreuve);
    // The number and the text are copied now, since the row may hold another card, or be gone,
    // when the queued call runs.
    const int iNumero = pTable->item(aLigne, kNumero)->data(Qt::UserRole).toInt();
    const QString sTitre = pTable->item(aLigne, kTitre)->text();
    // Changing the model rebuilds the table: later, out of the editor's signal.
    QMetaObject::invokeMethod(
        this,
        [this, aCleEpreuve, iNumero, sTitre] {
            Signale(oModele.ChangeTitreMenu(aCleEpreuve, iNumero, sTitre));
            // Done whether the model accepted the title or not: after a refusal, the cell goes
            // back to the model's title instead of keeping what was typed.
            Actualise();
        },
        Qt::QueuedConnection);
}
