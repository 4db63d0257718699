// Card lists, card pick, the Menus round and the anecdote buttons.
#include "console/UF_Commandes.h"

#include "catalogues/Anecdotes.h"
#include "catalogues/Catalogue.h"
#include "catalogues/Menus.h"
#include "console/Controles.h"
#include "console/DelegueCarte.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace {

const char *const sProprieteCleCarte = "cleCarte";

QString NomMenus()
{
    return QStringLiteral("Menus");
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

    // The kind of menus as the game has it.
    connect(&Partie(), &TPartie::CordonChange, this, [this](bool aRouge) {
        const QSignalBlocker oBloqueRouge(rdbtnMenuRouge);
        const QSignalBlocker oBloqueBleu(rdbtnMenuBleu);
        (aRouge ? rdbtnMenuRouge : rdbtnMenuBleu)->setChecked(true);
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
    const QString sCleEpreuve = DonneCleEpreuve(aNomEpreuve, !Partie().Etat().bCordonRouge);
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
    return ::DonneCleCarte(aNomEpreuve, !Partie().Etat().bCordonRouge, aTexteItem);
}

void TF_Commandes::SelectionneCarte(const QString &aTexteItem)
{
    const QString sEpreuve = Partie().Etat().sEpreuve;
    const QString sCle = DonneCleCarte(sEpreuve, aTexteItem);
    if (!EstNomEpreuve(sEpreuve))
        return;

    const bool bMenus = sEpreuve == NomMenus();
    const bool bBleu = !Partie().Etat().bCordonRouge;
    QPushButton *pBouton = btnAnecdoteBas;
    if (bMenus && bBleu) {
        ++iNbMenusBleus;
        if (iNbMenusBleus > 2)
            iNbMenusBleus = 1;
        pBouton = iNbMenusBleus == 1 ? btnAnecdoteHaut : btnAnecdoteMilieu;
    }
    PrepareBoutonAnecdote(sCle, pBouton);

    // The game's memo ends with the card; the memo panel shows it.
    Partie().AjouteCarte(sCle);
    RecompteBilan();

    if (!bMenus)
        return;
    emit LigneMenuChoisie(bBleu, iNbMenusBleus, sCle);
    But_Details_MenusClick(this);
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
    emit DetailsMenusDemandes();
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
    if (Partie().Etat().sEpreuve == NomMenus()) {
        if (!Partie().Etat().bCordonRouge)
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
