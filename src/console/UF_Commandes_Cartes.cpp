// Card lists, card pick, the Menus round and the anecdote buttons.
#include "console/UF_Commandes.h"

#include "catalogues/Anecdotes.h"
#include "catalogues/Catalogue.h"
#include "catalogues/Menus.h"
#include "console/Controles.h"
#include "console/DelegueCarte.h"
#include "display/UF_Main.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

const char *const sProprieteCleCarte = "cleCarte";

QString NomMenus()
{
    return QStringLiteral("Menus");
}

// Adds aLigne as the memo's new last line: into the last line when that one
// is empty (an empty memo, or a text ending with a line break), else after it.
void AjouteLigneMemo(QPlainTextEdit &aMemo, const QString &aLigne)
{
    QTextCursor oCurseur(aMemo.document());
    oCurseur.movePosition(QTextCursor::End);
    if (!oCurseur.block().text().isEmpty())
        oCurseur.insertBlock();
    oCurseur.insertText(aLigne);
    if (QScrollBar *pBarre = aMemo.verticalScrollBar())
        pBarre->setValue(pBarre->maximum());
}

// Height of a word-wrapped line of the menus page laid across aLargeur.
int HauteurLigne(const QLabel &aLabel, int aLargeur)
{
    return qMax(aLabel.heightForWidth(aLargeur), aLabel.fontMetrics().height());
}

} // namespace

void TF_Commandes::ConnecteCartes()
{
    auto *pDelegue = new TDelegueCarte(*this, this);
    cobxCartes->setItemDelegate(pDelegue);
    cobxCartes->installEventFilter(pDelegue);
    lstbxCartes->setItemDelegate(pDelegue);

    // Every choice in the box picks a card: the current card chosen again,
    // each card passed with the arrow keys, a card chosen by an assistive
    // tool. The refills block the box's signals and never pick.
    connect(new TSuiviChoix(cobxCartes), &TSuiviChoix::Choix, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { cobxCartesChange(cobxCartes); });
    });
    // The list box the same way.
    connect(new TSuiviChoix(lstbxCartes), &TSuiviChoix::Choix, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { lstbxCartesClick(lstbxCartes); });
    });

    for (QRadioButton *pRadio : {rdbtnMenuRouge, rdbtnMenuBleu}) {
        connect(pRadio, &QRadioButton::toggled, this, [this, pRadio](bool aCoche) {
            if (!aCoche)
                return;
            Partie().ChoisitCordon(pRadio == rdbtnMenuRouge);
            ExecuteProtege(Dialogues(), this, [this, pRadio] { rdbtnMenuClick(pRadio); });
        });
    }
    connect(But_Details_Menus, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { But_Details_MenusClick(But_Details_Menus); });
    });
    for (QPushButton *pBouton : {btnAnecdoteHaut, btnAnecdoteMilieu, btnAnecdoteBas}) {
        connect(pBouton, &QPushButton::clicked, this, [this, pBouton] {
            ExecuteProtege(Dialogues(), this, [this, pBouton] { AnecdoteClick(pBouton); });
        });
    }
}

void TF_Commandes::ChargeCartesEpreuve(const QString &aNomEpreuve)
{
    const QString sCleEpreuve = DonneCleEpreuve(aNomEpreuve, rdbtnMenuBleu->isChecked());
    // Sorted like the lists sort (ordinal, case ignored); equal items keep
    // their file order.
    QStringList lstItems = ItemsCartesEpreuve(oCartes, sCleEpreuve);
    std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);

    const QSignalBlocker oBloqueCombo(cobxCartes);
    const QSignalBlocker oBloqueListe(lstbxCartes);
    cobxCartes->clear();
    lstbxCartes->clear();
    lstbxCartes->addItems(lstItems);
    cobxCartes->addItems(lstItems);
    cobxCartes->setMaxVisibleItems(int(lstItems.size()));
    // Nothing of the previous lists survives, not even a selection.
    cobxCartes->setCurrentIndex(-1);
    lstbxCartes->setCurrentRow(-1);
    cobxCartes->update();
}

QString TF_Commandes::DonneCleCarte(const QString &aNomEpreuve, const QString &aTexteItem) const
{
    return ::DonneCleCarte(aNomEpreuve, rdbtnMenuBleu->isChecked(), aTexteItem);
}

void TF_Commandes::SelectionneCarte(const QString &aTexteItem)
{
    const QString sEpreuve = lblEpreuve->text();
    const QString sCle = DonneCleCarte(sEpreuve, aTexteItem);
    if (!EstNomEpreuve(sEpreuve))
        return;

    const bool bMenus = sEpreuve == NomMenus();
    const bool bBleu = rdbtnMenuBleu->isChecked();
    QPushButton *pBouton = btnAnecdoteBas;
    if (bMenus && bBleu) {
        ++iNbMenusBleus;
        if (iNbMenusBleus > 2)
            iNbMenusBleus = 1;
        pBouton = iNbMenusBleus == 1 ? btnAnecdoteHaut : btnAnecdoteMilieu;
    }
    PrepareBoutonAnecdote(sCle, pBouton);

    AjouteLigneMemo(*memoCartes, sCle);
    Partie().AjouteCarte(sCle);
    Actualiser_Graphique(this);
    SuggererDesThemes(this);

    if (!bMenus || !F_Main)
        return;
    AfficheLigneMenu(bBleu, sCle);
    But_Details_MenusClick(this);
}

void TF_Commandes::AfficheLigneMenu(bool aBleu, const QString &aCle)
{
    const QString sTexte = DonneTexteMenu(aBleu, iNbMenusBleus, oMenus.Value(aCle));
    QLabel *pLabel = !aBleu ? F_Main->Label3 : iNbMenusBleus == 1 ? F_Main->Label1 : F_Main->Label2;
    pLabel->setText(sTexte);
}

void TF_Commandes::cobxCartesChange(QObject *)
{
    if (cobxCartes->currentIndex() >= 0)
        SelectionneCarte(cobxCartes->currentText());
}

void TF_Commandes::lstbxCartesClick(QObject *)
{
    if (const QListWidgetItem *pItem = lstbxCartes->currentItem())
        SelectionneCarte(pItem->text());
}

void TF_Commandes::rdbtnMenuClick(QObject *)
{
    ChargeCartesEpreuve(NomMenus());
}

void TF_Commandes::But_Details_MenusClick(QObject *)
{
    if (!F_Main)
        return;
    QLabel *pLabel1 = F_Main->Label1;
    QLabel *pLabel2 = F_Main->Label2;
    QLabel *pLabel3 = F_Main->Label3;
    QWidget *pPage = pLabel2->parentWidget();
    const int iLargeurPage = pPage ? pPage->width() : F_Main->width();
    const int iHauteurPage = pPage ? pPage->height() : F_Main->height();
    // Each line is as high as its word-wrapped text across the page, so
    // that a text just written is measured, not the previous one.
    const int iHaut1 = HauteurLigne(*pLabel1, iLargeurPage);
    const int iHaut2 = HauteurLigne(*pLabel2, iLargeurPage);
    const int iHaut3 = HauteurLigne(*pLabel3, iLargeurPage);
    // Label1 along the top and Label3 along the bottom, across the page;
    // Label2 as wide as the page, centred in the window between the two.
    pLabel1->setGeometry(0, 0, iLargeurPage, iHaut1);
    pLabel3->setGeometry(0, iHauteurPage - iHaut3, iLargeurPage, iHaut3);
    pLabel2->setGeometry((F_Main->width() - iLargeurPage) / 2,
                         DonneHautMenuCentral(F_Main->height(), iHaut1, iHaut2, iHaut3),
                         iLargeurPage, iHaut2);

    F_Main->iPageActuelle = 13;
    F_Main->Gerer_Pages(13);
}

QString TF_Commandes::DonneExtensionAnecdote(const QString &aCleCarte) const
{
    if (!CleAnecdoteSure(aCleCarte))
        return QString();
    return ::DonneExtensionAnecdote(Services().sDossierProgramme, aCleCarte);
}

void TF_Commandes::PrepareBoutonAnecdote(const QString &aCleCarte, QPushButton *aBouton)
{
    if (!aBouton)
        return;
    const bool bAnecdote = !DonneExtensionAnecdote(aCleCarte).isEmpty();
    aBouton->setVisible(bAnecdote);
    if (!bAnecdote)
        return;
    // The card key travels with the button; it is not shown to the host.
    aBouton->setProperty(sProprieteCleCarte, aCleCarte);
    QString sPrefixe;
    if (lblEpreuve->text() == NomMenus()) {
        if (rdbtnMenuBleu->isChecked())
            sPrefixe = QStringLiteral("Bl")
                       + (aBouton == btnAnecdoteHaut ? QStringLiteral("1") : QStringLiteral("2"))
                       + QStringLiteral("_");
        else
            sPrefixe = QStringLiteral("Rg_");
    }
    aBouton->setText(sPrefixe + aCleCarte);
}

void TF_Commandes::AnecdoteClick(QObject *Sender)
{
    const auto *pBouton = qobject_cast<const QPushButton *>(Sender);
    if (!pBouton || !Services().pOuvreur)
        return;
    const QString sFichier = DonneFichierAnecdoteAOuvrir(
        Services().sDossierProgramme, pBouton->property(sProprieteCleCarte).toString());
    if (!sFichier.isEmpty())
        Services().pOuvreur->Ouvre(sFichier);
}
