// The cards panel: card lists, card pick, the Menus round and the anecdote
// buttons.
#include "console/PanneauCartes.h"

#include "catalogues/Anecdotes.h"
#include "catalogues/Catalogue.h"
#include "console/Controles.h"
#include "console/DelegueCarte.h"
#include "console/FabriqueControles.h"
#include "session/Partie.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dynamic property that holds a card's key on its anecdote button: written by
// PrepareBoutonAnecdote, read back by AnecdoteClick.
const char *const sProprieteCleCarte = "cleCarte";

QString NomMenus()
{
    return QStringLiteral("Menus");
}

// Anecdote buttons: bold black Tahoma, hidden until a card has an anecdote.
void StyleAnecdote(QPushButton *aBouton)
{
    QFont oPolice(QStringLiteral("Tahoma"));
    oPolice.setPixelSize(15);
    oPolice.setBold(true);
    aBouton->setFont(oPolice);
    FixeCouleurTexte(aBouton, Qt::black);
    aBouton->setVisible(false);
}

} // namespace

TPanneauCartes::TPanneauCartes(const TServices &aServices, TPartie &aPartie,
                               const TListeNomValeur &aCartes, QWidget *aParent)
    : QWidget(aParent)
    , oServices(aServices)
    , oPartie(aPartie)
    , rCartes(aCartes)
{
    setObjectName(QStringLiteral("pnlCartes"));
    // The widgets must exist before their signals are connected. This also lets ConstruitIhm check
    // the blue menus by default without triggering a reload of the cards.
    ConstruitIhm();
    ConnecteEvenements();
}

void TPanneauCartes::ConstruitIhm()
{
    auto *oCartesCol = Colonne(this, 0, 3);
    lblJeuCharge = CreeLabel(this, "lblJeuCharge", QStringLiteral("..."));
    lblNumCarte = CreeLabel(this, "lblNumCarte", QStringLiteral("Carte :"));
    oCartesCol->addWidget(lblJeuCharge);
    oCartesCol->addWidget(lblNumCarte);
    auto *oSaisieCarte = new QWidget(this);
    auto *oLigneSaisie = Ligne(oSaisieCarte);
    edNumCarte = new QLineEdit(oSaisieCarte);
    edNumCarte->setObjectName(QStringLiteral("edNumCarte"));
    edNumCarte->setVisible(false);
    btnValideCarte = CreeBouton(oSaisieCarte, "btnValideCarte", QStringLiteral("Valider"));
    btnValideCarte->setVisible(false);
    oLigneSaisie->addWidget(edNumCarte);
    oLigneSaisie->addWidget(btnValideCarte);
    oCartesCol->addWidget(oSaisieCarte);
    cobxCartes = new QComboBox(this);
    cobxCartes->setObjectName(QStringLiteral("cobxCartes"));
    cobxCartes->setEditable(false);
    cobxCartes->setAccessibleName(QStringLiteral("Carte"));
    lblNumCarte->setBuddy(cobxCartes);
    oCartesCol->addWidget(cobxCartes);
    lstbxCartes = new QListWidget(this);
    lstbxCartes->setObjectName(QStringLiteral("lstbxCartes"));
    lstbxCartes->setVisible(false);
    oCartesCol->addWidget(lstbxCartes);
    btnAnecdoteBas = CreeBouton(this, "btnAnecdoteBas", QStringLiteral("Anecdote"));
    StyleAnecdote(btnAnecdoteBas);
    oCartesCol->addWidget(btnAnecdoteBas);

    pnlMenus = CreePanneau(this, "pnlMenus");
    auto *oMenusCol = Colonne(pnlMenus, 0, 3);
    rdbtnMenuRouge = new QRadioButton(QStringLiteral("Cordon Rouge"), pnlMenus);
    rdbtnMenuRouge->setObjectName(QStringLiteral("rdbtnMenuRouge"));
    rdbtnMenuBleu = new QRadioButton(QStringLiteral("Cordon Bleu"), pnlMenus);
    rdbtnMenuBleu->setObjectName(QStringLiteral("rdbtnMenuBleu"));
    rdbtnMenuBleu->setChecked(true);
    But_Details_Menus =
        CreeBouton(pnlMenus, "But_Details_Menus", QStringLiteral("Afficher les menus"));
    btnAnecdoteHaut = CreeBouton(pnlMenus, "btnAnecdoteHaut", QStringLiteral("Anecdote"));
    btnAnecdoteMilieu = CreeBouton(pnlMenus, "btnAnecdoteMilieu", QStringLiteral("Anecdote"));
    StyleAnecdote(btnAnecdoteHaut);
    StyleAnecdote(btnAnecdoteMilieu);
    oMenusCol->addWidget(rdbtnMenuRouge);
    oMenusCol->addWidget(rdbtnMenuBleu);
    oMenusCol->addWidget(But_Details_Menus);
    oMenusCol->addWidget(btnAnecdoteHaut);
    oMenusCol->addWidget(btnAnecdoteMilieu);
    pnlMenus->setVisible(false);
    oCartesCol->addWidget(pnlMenus);
}

void TPanneauCartes::ConnecteEvenements()
{
    // The competences are fetched through a function at the time they are needed, so
    // FixeCompetences may be called after construction; until then the delegate gets null. One
    // delegate serves both lists and also filters the box's events.
    auto *pDelegue = new TDelegueCarte(
        oPartie, rCartes, [this] { return fCompetences ? fCompetences() : nullptr; }, this);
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
    connect(&oPartie, &TPartie::CordonChange, this, [this](bool aRouge) {
        // The game has already changed, so the buttons only follow it. Unblocked, toggled would
        // call ChoisitCordon again and reload the cards.
        const QSignalBlocker oBloqueRouge(rdbtnMenuRouge);
        const QSignalBlocker oBloqueBleu(rdbtnMenuBleu);
        (aRouge ? rdbtnMenuRouge : rdbtnMenuBleu)->setChecked(true);
    });
    for (QRadioButton *pRadio : {rdbtnMenuRouge, rdbtnMenuBleu}) {
        connect(pRadio, &QRadioButton::toggled, this, [this, pRadio](bool aCoche) {
            // Switching from one kind to the other toggles both buttons. Only the one being
            // checked acts, otherwise the game would be told and the cards reloaded twice.
            if (!aCoche)
                return;
            // The game is told first because the reload reads the kind of menus from its state;
            // the other way round would load the previous kind's cards.
            oPartie.ChoisitCordon(pRadio == rdbtnMenuRouge);
            ExecuteProtege(Dialogues(), this, [this, pRadio] { rdbtnMenuClick(pRadio); });
        });
    }
    RelieBouton(this, Dialogues(), But_Details_Menus, &TPanneauCartes::But_Details_MenusClick);
    // The three buttons share one handler, which tells them apart by its Sender.
    for (QPushButton *pBouton : {btnAnecdoteHaut, btnAnecdoteMilieu, btnAnecdoteBas})
        RelieBouton(this, Dialogues(), pBouton, &TPanneauCartes::AnecdoteClick);
}

void TPanneauCartes::FixeCompetences(std::function<TListeCompetences *()> aCompetences)
{
    fCompetences = std::move(aCompetences);
}

void TPanneauCartes::AfficheJeuCharge()
{
    lblJeuCharge->setText(QString::number(rCartes.Count())
                          + QStringLiteral(" carte(s) chargée(s)"));
}

void TPanneauCartes::PrepareEpreuve()
{
    // Hides what the previous round left. The keys stored on the anecdote buttons stay, but a
    // hidden button cannot be clicked, and PrepareBoutonAnecdote writes a new key before showing
    // one again.
    btnAnecdoteHaut->setVisible(false);
    btnAnecdoteMilieu->setVisible(false);
    btnAnecdoteBas->setVisible(false);
    edNumCarte->clear();
    pnlMenus->setVisible(false);
}

void TPanneauCartes::AfficheMenus(bool aVisible)
{
    pnlMenus->setVisible(aVisible);
}

void TPanneauCartes::ChargeCartesEpreuve(const QString &aNomEpreuve)
{
    // The game's state says whether the menus are red, while the key functions take the opposite
    // flag, blue, hence the negation.
    const QString sCleEpreuve = DonneCleEpreuve(aNomEpreuve, !oPartie.Etat().bCordonRouge);
    // Sorted by number (ItemAvant); equal items keep their file order.
    QStringList lstItems = ItemsCartesEpreuve(rCartes, sCleEpreuve);
    std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);

    // Refilling moves the current entry several times. With the signals blocked, none of these
    // moves is taken for a card picked by the host.
    const QSignalBlocker oBloqueCombo(cobxCartes);
    const QSignalBlocker oBloqueListe(lstbxCartes);
    cobxCartes->clear();
    lstbxCartes->clear();
    lstbxCartes->addItems(lstItems);
    // Filling an empty box makes its first entry current, which is why the index is put back to -1
    // below.
    cobxCartes->addItems(lstItems);
    cobxCartes->setMaxVisibleItems(int(lstItems.size()));
    // Nothing of the previous lists survives, not even a selection.
    cobxCartes->setCurrentIndex(-1);
    lstbxCartes->setCurrentRow(-1);
    cobxCartes->update();
}

QString TPanneauCartes::DonneCleCarte(const QString &aNomEpreuve, const QString &aTexteItem) const
{
    // The leading :: reaches the free function of the same name; without it the member would be
    // looked up instead. The member only adds the kind of menus taken from the game.
    return ::DonneCleCarte(aNomEpreuve, !oPartie.Etat().bCordonRouge, aTexteItem);
}

// Carries out a pick from either list: finds the card's key, prepares its anecdote button, records
// the card in the game, then tells the other panels. A menu card also fills a menu line and brings
// up the menus' details.
void TPanneauCartes::SelectionneCarte(const QString &aTexteItem)
{
    const QString sEpreuve = oPartie.Etat().sEpreuve;
    const QString sCle = DonneCleCarte(sEpreuve, aTexteItem);
    // When the game has no known round, the pick is dropped before anything is recorded or
    // announced.
    if (!EstNomEpreuve(sEpreuve))
        return;

    const bool bMenus = sEpreuve == NomMenus();
    const bool bBleu = !oPartie.Etat().bCordonRouge;
    // The bottom button serves the ordinary rounds and the red menus. For a blue menu the line is
    // worked out before AjouteCarte, hence the + 1: the card being picked is not among the counted
    // blue menus yet.
    QPushButton *pBouton = btnAnecdoteBas;
    // A blue menu takes the blue line after the last blue menu's, and the
    // anecdote button of that line.
    if (bMenus && bBleu)
        pBouton = NumeroLigneMenuBleu(oPartie.NbMenusBleus() + 1) == 1 ? btnAnecdoteHaut
                                                                       : btnAnecdoteMilieu;
    PrepareBoutonAnecdote(sCle, pBouton);

    // The game's memo ends with the card; the memo panel shows it.
    oPartie.AjouteCarte(sCle);
    // Emitted after AjouteCarte, so that a listener reading the game's memo finds the new card in
    // it.
    emit CarteChoisie();

    if (!bMenus)
        return;
    // The blue menu number is read after the card has been added, unlike the count used above to
    // choose the button.
    emit LigneMenuChoisie(bBleu, oPartie.NumeroMenuBleu(), sCle);
    But_Details_MenusClick(this);
}

void TPanneauCartes::cobxCartesChange(QObject *)
{
    // After a refill nothing is selected and the index is -1; there is then no card to pick.
    if (cobxCartes->currentIndex() >= 0)
        SelectionneCarte(cobxCartes->currentText());
}

void TPanneauCartes::lstbxCartesClick(QObject *)
{
    if (const QListWidgetItem *pItem = lstbxCartes->currentItem())
        SelectionneCarte(pItem->text());
}

void TPanneauCartes::rdbtnMenuClick(QObject *)
{
    // Red and blue menus have different cards, so the lists are loaded again; the kind itself is
    // read from the game, not from the button.
    ChargeCartesEpreuve(NomMenus());
}

void TPanneauCartes::But_Details_MenusClick(QObject *)
{
    emit DetailsMenusDemandes();
}

QString TPanneauCartes::DonneExtensionAnecdote(const QString &aCleCarte) const
{
    // A key refused here is reported as having no extension, the same answer as for a card without
    // an anecdote, and the programme's folder is not consulted for it.
    if (!CleAnecdoteSure(aCleCarte))
        return QString();
    return ::DonneExtensionAnecdote(oServices.sDossierProgramme, aCleCarte);
}

void TPanneauCartes::PrepareBoutonAnecdote(const QString &aCleCarte, QPushButton *aBouton)
{
    if (!aBouton)
        return;
    // An empty extension means the card has no anecdote. The button is then hidden, which also
    // removes the one shown for an earlier card on the same button.
    const bool bAnecdote = !DonneExtensionAnecdote(aCleCarte).isEmpty();
    aBouton->setVisible(bAnecdote);
    if (!bAnecdote)
        return;
    // The card key travels with the button; it is not shown to the host.
    aBouton->setProperty(sProprieteCleCarte, aCleCarte);
    QString sPrefixe;
    // The prefix tells the host which menu the button belongs to. A blue menu on the upper button
    // gives "Bl1_" before the key, on the middle one "Bl2_", and a red menu gives "Rg_". Other
    // rounds show the key alone.
    if (oPartie.Etat().sEpreuve == NomMenus()) {
        if (!oPartie.Etat().bCordonRouge)
            sPrefixe = QStringLiteral("Bl")
                       + (aBouton == btnAnecdoteHaut ? QStringLiteral("1") : QStringLiteral("2"))
                       + QStringLiteral("_");
        else
            sPrefixe = QStringLiteral("Rg_");
    }
    aBouton->setText(sPrefixe + aCleCarte);
}

void TPanneauCartes::AnecdoteClick(QObject *Sender)
{
    // The cast gives null for a missing sender or one that is not a push button, and the click
    // then does nothing, as it does without an opener service.
    const auto *pBouton = qobject_cast<const QPushButton *>(Sender);
    if (!pBouton || !oServices.pOuvreur)
        return;
    // The key comes from the clicked button, not from the current selection, so each button keeps
    // opening its own card's anecdote after other cards have been picked.
    const QString sFichier = DonneFichierAnecdoteAOuvrir(
        oServices.sDossierProgramme, pBouton->property(sProprieteCleCarte).toString());
    // An empty name means there is no file to open, and the click ends without a message.
    if (!sFichier.isEmpty())
        oServices.pOuvreur->Ouvre(sFichier);
}
