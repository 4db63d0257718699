#include "console/Controles.h"

#include "session/Competences.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <utility>

// ---------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(const QStringList &aItems, int aColonnes, QWidget *aParent)
    : QGroupBox(aParent), pGroupe(new QButtonGroup(this))
{
    auto *oGrille = new QGridLayout(this);
    oGrille->setContentsMargins(6, 4, 6, 4);
    oGrille->setSpacing(4);
    setProperty("colonnes", qMax(1, aColonnes));
    pGroupe->setExclusive(true);
    // Every change of the checked button, by mouse or keyboard.
    connect(pGroupe, &QButtonGroup::idToggled, this, [this](int aId, bool aCoche) {
        if (aCoche && aId != iIndex) {
            iIndex = aId;
            emit Click();
        }
    });
    SetItems(aItems);
}

QStringList TRadioGroup::Items() const
{
    QStringList lstItems;
    for (const QRadioButton *oBouton : lstBoutons)
        lstItems.append(oBouton->text());
    return lstItems;
}

void TRadioGroup::SetItems(const QStringList &aItems)
{
    if (aItems.size() == lstBoutons.size()) {
        // Same count: the captions change, the selected position stays.
        for (int i = 0; i < aItems.size(); ++i)
            lstBoutons[i]->setText(aItems.at(i));
        return;
    }
    for (QRadioButton *oBouton : std::as_const(lstBoutons)) {
        pGroupe->removeButton(oBouton);
        delete oBouton;
    }
    lstBoutons.clear();
    auto *oGrille = static_cast<QGridLayout *>(layout());
    const int iColonnes = property("colonnes").toInt();
    for (int i = 0; i < aItems.size(); ++i) {
        auto *oBouton = new QRadioButton(aItems.at(i), this);
        lstBoutons.append(oBouton);
        pGroupe->addButton(oBouton, i);
        oGrille->addWidget(oBouton, i / iColonnes, i % iColonnes);
    }
    const int iAncien = iIndex;
    iIndex = -1;
    if (iAncien >= 0 && iAncien < lstBoutons.size()) {
        iIndex = iAncien;
        const QSignalBlocker oBloque(pGroupe);
        lstBoutons[iAncien]->setChecked(true);
    }
}

QString TRadioGroup::Item(int aIndex) const
{
    return aIndex >= 0 && aIndex < lstBoutons.size() ? lstBoutons[aIndex]->text() : QString();
}

int TRadioGroup::ItemIndex() const
{
    return iIndex;
}

void TRadioGroup::SetItemIndex(int aIndex)
{
    if (aIndex < -1 || aIndex >= lstBoutons.size())
        aIndex = -1;
    if (aIndex == iIndex)
        return;
    iIndex = aIndex;
    {
        const QSignalBlocker oBloque(pGroupe);
        if (aIndex < 0) {
            // An exclusive group keeps one button checked: lift the rule to
            // clear the selection.
            pGroupe->setExclusive(false);
            for (QRadioButton *oBouton : std::as_const(lstBoutons))
                oBouton->setChecked(false);
            pGroupe->setExclusive(true);
        } else {
            lstBoutons[aIndex]->setChecked(true);
        }
    }
    emit Click();
}

QRadioButton *TRadioGroup::Bouton(int aIndex) const
{
    return aIndex >= 0 && aIndex < lstBoutons.size() ? lstBoutons[aIndex] : nullptr;
}

void TRadioGroup::SetCouleur(const QColor &aCouleur)
{
    cCouleur = aCouleur;
    QPalette oPalette = palette();
    oPalette.setColor(QPalette::Window, aCouleur);
    setPalette(oPalette);
    setAutoFillBackground(aCouleur.isValid());
}

QColor TRadioGroup::Couleur() const
{
    return cCouleur.isValid() ? cCouleur : palette().color(QPalette::Window);
}

// ---------------------------------------------------------------------------
// TShape

TShape::TShape(QWidget *aParent) : QWidget(aParent)
{
    setFixedSize(17, 17);
    setAccessibleName(QStringLiteral("Suggestion"));
}

void TShape::SetBrush(const QColor &aCouleur)
{
    if (aCouleur == cRemplissage)
        return;
    cRemplissage = aCouleur;
    update();
}

void TShape::SetHint(const QString &aHint)
{
    setToolTip(aHint);
    setAccessibleDescription(aHint);
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter oPeintre(this);
    oPeintre.setRenderHint(QPainter::Antialiasing);
    oPeintre.setPen(QPen(Qt::black, 1));
    oPeintre.setBrush(cRemplissage);
    oPeintre.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---------------------------------------------------------------------------
// Colours

// ---------------------------------------------------------------------------
// TLabelCliquable

void TLabelCliquable::mousePressEvent(QMouseEvent *aEvenement)
{
    if (aEvenement->button() == Qt::LeftButton)
        aEvenement->accept();
    else
        QLabel::mousePressEvent(aEvenement);
}

void TLabelCliquable::mouseReleaseEvent(QMouseEvent *aEvenement)
{
    if (aEvenement->button() == Qt::LeftButton
        && rect().contains(aEvenement->position().toPoint())) {
        aEvenement->accept();
        emit Click();
        return;
    }
    QLabel::mouseReleaseEvent(aEvenement);
}

// ---------------------------------------------------------------------------
// Choices in item lists

namespace {

// Whether an assistive tool is at work: told by the platform's
// accessibility when a tool connects (or by QAccessible::setActive).
class TObservateurAssistance : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool aActive) override { bActive = aActive; }
    bool bActive = false;
};

bool AssistanceActive()
{
    static TObservateurAssistance *pObservateur = [] {
        auto *pNouveau = new TObservateurAssistance;
        QAccessible::installActivationObserver(pNouveau);
        return pNouveau;
    }();
    return pObservateur->bActive || QAccessible::isActive();
}

// Qt's accessibility action on an item of a list ("toggle") selects it
// without making it current, and the mouse and the keys never do that: they
// move the current item with the selection. A selection made outside any
// input on the list, that does not move its current item, is therefore an
// assistive tool's: it is taken as the choice of the item selected. Qt never
// lets that action unselect the only selected item, so the current item
// could not be chosen again: while an assistive tool is active, a list that
// opens (a combo box's) shows its current item unselected, ready to be
// selected. The choice is made once the action is over.
class TSelectionAssistee : public QObject
{
public:
    TSelectionAssistee(QAbstractItemView *aVue, bool aOuvrante,
                       std::function<void(const QModelIndex &)> aChoisit)
        : QObject(aVue), pVue(aVue), bOuvrante(aOuvrante), fChoisit(std::move(aChoisit))
    {
        oCourant = pVue->currentIndex();
        if (QItemSelectionModel *pSelection = pVue->selectionModel()) {
            connect(pSelection, &QItemSelectionModel::selectionChanged, this,
                    &TSelectionAssistee::SelectionChangee);
            connect(pSelection, &QItemSelectionModel::currentChanged, this,
                    [this](const QModelIndex &aCourant) { oCourant = aCourant; });
        }
        pVue->installEventFilter(this);
        pVue->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override
    {
        switch (aEvenement->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            // Until the event has been handled.
            if (!bEntree) {
                bEntree = true;
                QMetaObject::invokeMethod(
                    this, [this] { bEntree = false; }, Qt::QueuedConnection);
            }
            break;
        case QEvent::Show:
            if (bOuvrante && aObjet == pVue && AssistanceActive())
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (pVue->isVisible() && pVue->selectionModel())
                            pVue->selectionModel()->clearSelection();
                    },
                    Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return QObject::eventFilter(aObjet, aEvenement);
    }

private:
    void SelectionChangee(const QItemSelection &aAjoutee, const QItemSelection &)
    {
        if (bEntree || bChoix || aAjoutee.isEmpty() || !pVue->isVisible())
            return;
        const QModelIndex oAjoute = aAjoutee.indexes().value(0);
        // A move of the current item (set before the selection is told,
        // told after it) is the program's or the list's own.
        if (!oAjoute.isValid() || pVue->currentIndex() != oCourant)
            return;
        oChoisi = oAjoute;
        QMetaObject::invokeMethod(this, [this] { Choisit(); }, Qt::QueuedConnection);
    }

    void Choisit()
    {
        const QModelIndex oIndex = oChoisi;
        oChoisi = QPersistentModelIndex();
        if (!oIndex.isValid() || !pVue->isVisible() || !pVue->selectionModel()
            || !pVue->selectionModel()->isSelected(oIndex) || !PrendSaisie(pVue))
            return;
        bChoix = true;
        fChoisit(oIndex);
        bChoix = false;
    }

    QAbstractItemView *pVue;
    bool bOuvrante;
    std::function<void(const QModelIndex &)> fChoisit;
    QPersistentModelIndex oCourant;
    QPersistentModelIndex oChoisi;
    bool bEntree = false;
    bool bChoix = false;
};

bool EstEntree(const QEvent &aEvenement)
{
    switch (aEvenement.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

void PermetChoixAssiste(QComboBox *aCombo)
{
    QAbstractItemView *pVue = aCombo->view();
    // The item becomes the open list's current one and is chosen with the
    // list's own Enter key: the box then closes its list, takes the item and
    // reports it as the host's choice, exactly as for a click.
    new TSelectionAssistee(
        pVue, true, [pVue](const QModelIndex &aIndex) {
            pVue->setCurrentIndex(aIndex);
            QKeyEvent oEntree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(pVue, &oEntree);
        });
}

TSuiviChoix::TSuiviChoix(QComboBox *aCombo) : QObject(aCombo)
{
    connect(aCombo, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        bChangementRecent = true;
        iChangement = aIndex;
        if (aIndex >= 0)
            emit Choix(aIndex);
    });
    // An activation that follows a change of the item is the same choice;
    // one without a change (the current item chosen again) is a new one.
    connect(aCombo, &QComboBox::activated, this, [this](int aIndex) {
        const bool bDejaDit = bChangementRecent && aIndex == iChangement;
        bChangementRecent = false;
        if (!bDejaDit && aIndex >= 0)
            emit Choix(aIndex);
    });
    // In the open list, as in the closed box, each item passed with the
    // keys becomes the box's item (the mouse only points at items there, it
    // chooses with its click).
    pVueCombo = aCombo->view();
    if (QItemSelectionModel *pSelection = pVueCombo->selectionModel()) {
        connect(pSelection, &QItemSelectionModel::currentChanged, this,
                [this, aCombo](const QModelIndex &aCourant) {
                    if (bToucheListe && aCourant.isValid() && pVueCombo->isVisible()
                        && aCourant.row() != aCombo->currentIndex())
                        aCombo->setCurrentIndex(aCourant.row());
                });
    }
    Surveille(aCombo);
    Surveille(pVueCombo);
    Surveille(pVueCombo->viewport());
    PermetChoixAssiste(aCombo);
}

TSuiviChoix::TSuiviChoix(QListWidget *aListe) : QObject(aListe), pListe(aListe)
{
    connect(aListe, &QListWidget::currentRowChanged, this, [this](int aLigne) {
        if (aLigne >= 0)
            emit Choix(aLigne);
    });
    // A click on the row that was already current when the button went down
    // (a click that changes the row is told by the change).
    connect(aListe, &QListWidget::itemClicked, this, [this](QListWidgetItem *aItem) {
        const int iLigne = pListe->row(aItem);
        if (iLigne >= 0 && iLigne == iLignePression)
            emit Choix(iLigne);
    });
    // Enter on the current row; a mouse activation is already a click.
    connect(aListe, &QListWidget::itemActivated, this, [this](QListWidgetItem *aItem) {
        const int iLigne = pListe->row(aItem);
        if (iLigne >= 0 && bDernierClavier)
            emit Choix(iLigne);
    });
    Surveille(aListe);
    Surveille(aListe->viewport());
    new TSelectionAssistee(
        aListe, false, [this](const QModelIndex &aIndex) {
            if (aIndex.row() != pListe->currentRow()) {
                pListe->setCurrentRow(aIndex.row());
                return;
            }
            // The current row again: it stays selected, as after a click.
            pListe->setCurrentRow(aIndex.row(), QItemSelectionModel::ClearAndSelect);
            emit Choix(aIndex.row());
        });
}

void TSuiviChoix::Surveille(QWidget *aWidget)
{
    aWidget->installEventFilter(this);
}

bool TSuiviChoix::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    if (pVueCombo && (EstEntree(*aEvenement) || aEvenement->type() == QEvent::MouseMove)) {
        // A key in the open list, until the list has handled it.
        bToucheListe = aObjet == pVueCombo && aEvenement->type() == QEvent::KeyPress;
        if (bToucheListe)
            QMetaObject::invokeMethod(this, [this] { bToucheListe = false; }, Qt::QueuedConnection);
    }
    if (EstEntree(*aEvenement)) {
        bChangementRecent = false;
        bDernierClavier = aEvenement->type() == QEvent::KeyPress;
        if (pListe
            && (aEvenement->type() == QEvent::MouseButtonPress
                || aEvenement->type() == QEvent::MouseButtonDblClick))
            iLignePression = pListe->currentRow();
    }
    return QObject::eventFilter(aObjet, aEvenement);
}

// ---------------------------------------------------------------------------
// Accessibility

bool PrendSaisie(const QWidget *aWidget)
{
    if (!aWidget || !aWidget->isEnabled())
        return false;
    const QWidget *pModale = QApplication::activeModalWidget();
    if (!pModale)
        return true;
    const QWidget *pFenetre = FenetreHote(aWidget);
    return pFenetre == pModale || pModale->isAncestorOf(pFenetre);
}

QWidget *FenetreHote(const QWidget *aWidget)
{
    if (!aWidget)
        return nullptr;
    QWidget *pFenetre = aWidget->window();
    while (pFenetre->windowType() == Qt::Popup && pFenetre->parentWidget())
        pFenetre = pFenetre->parentWidget()->window();
    return pFenetre;
}

namespace {

// What an assistive tool's action does: queued, as Qt does for a push
// button, so that the action returns at once and a question it opens does
// not run inside the tool's call; run only if the control still takes input
// then (enabled, and no modal window open over it).
void AgitPlusTard(QWidget *aWidget, std::function<void()> aAction)
{
    if (!PrendSaisie(aWidget))
        return;
    QTimer::singleShot(0, aWidget, [pWidget = QPointer<QWidget>(aWidget), aAction] {
        if (PrendSaisie(pWidget))
            aAction();
    });
}

// A control as Qt describes it to assistive tools, whose actions take no
// effect while a modal window stands over it.
class TAccessibleActif : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override
    {
        QStringList lstActions;
        if (widget()->isEnabled())
            lstActions << ActionPropre();
        return lstActions + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &aAction) override
    {
        if (!PrendSaisie(widget()))
            return;
        if (aAction == ActionPropre() || aAction == pressAction()) {
            AgitPlusTard(widget(), [this] { Agit(); });
            return;
        }
        QAccessibleWidget::doAction(aAction);
    }

protected:
    // The control's own action and what it does (a click).
    virtual QString ActionPropre() const { return pressAction(); }
    virtual void Agit() = 0;
};

// A button, a check box or a radio button, whose action clicks it as the
// mouse does (so that the handlers of its clicks run).
class TAccessibleBouton : public TAccessibleActif
{
public:
    explicit TAccessibleBouton(QAbstractButton *aBouton)
        : TAccessibleActif(aBouton, RoleDe(aBouton))
    {
    }

    QString text(QAccessible::Text aTexte) const override
    {
        const QString sTexte = Bouton()->text();
        if (aTexte == QAccessible::Name && widget()->accessibleName().isEmpty())
            return SansMnemonique(sTexte);
        if (aTexte == QAccessible::Accelerator)
            return QKeySequence::mnemonic(sTexte).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(aTexte);
    }

    QAccessible::State state() const override
    {
        QAccessible::State oEtat = QAccessibleWidget::state();
        oEtat.pressed = Bouton()->isDown();
        if (const auto *pPoussoir = qobject_cast<const QPushButton *>(Bouton()))
            oEtat.defaultButton = pPoussoir->isDefault();
        if (role() == QAccessible::Button && !Bouton()->isCheckable())
            return oEtat;
        oEtat.checkable = true;
        oEtat.checked = Bouton()->isChecked();
        if (const auto *pCase = qobject_cast<const QCheckBox *>(Bouton()))
            oEtat.checkStateMixed = pCase->checkState() == Qt::PartiallyChecked;
        return oEtat;
    }

    QStringList keyBindingsForAction(const QString &aAction) const override
    {
        if (aAction == ActionPropre()) {
            const QKeySequence oTouche = QKeySequence::mnemonic(Bouton()->text());
            if (!oTouche.isEmpty())
                return {oTouche.toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(aAction);
    }

protected:
    QString ActionPropre() const override
    {
        return role() == QAccessible::Button ? pressAction() : toggleAction();
    }
    void Agit() override { Bouton()->click(); }

private:
    QAbstractButton *Bouton() const { return static_cast<QAbstractButton *>(widget()); }

    static QAccessible::Role RoleDe(QAbstractButton *aBouton)
    {
        if (qobject_cast<QRadioButton *>(aBouton))
            return QAccessible::RadioButton;
        if (qobject_cast<QCheckBox *>(aBouton))
            return QAccessible::CheckBox;
        return QAccessible::Button;
    }

    // "&Fichier" reads "Fichier", "&&" reads "&".
    static QString SansMnemonique(const QString &aTexte)
    {
        QString sResultat;
        for (qsizetype i = 0; i < aTexte.size(); ++i) {
            if (aTexte.at(i) == QLatin1Char('&')) {
                if (i + 1 >= aTexte.size())
                    break;
                ++i;
            }
            sResultat += aTexte.at(i);
        }
        return sResultat;
    }
};

// A label that acts as a button: still a label, its text its name and its
// tooltip its description, with an action that does what a click does.
class TAccessibleLabelCliquable : public TAccessibleActif
{
public:
    explicit TAccessibleLabelCliquable(TLabelCliquable *aLabel)
        : TAccessibleActif(aLabel, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text aTexte) const override
    {
        if (aTexte == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(aTexte);
    }

protected:
    void Agit() override { static_cast<TLabelCliquable *>(widget())->Clique(); }
};

QAccessibleInterface *FabriqueAccessibilite(const QString &, QObject *aObjet)
{
    if (auto *pLabel = qobject_cast<TLabelCliquable *>(aObjet))
        return new TAccessibleLabelCliquable(pLabel);
    // Push buttons, check boxes and radio buttons (not the tool buttons of
    // scroll bars and item views, which keep Qt's own description).
    if (qobject_cast<QPushButton *>(aObjet) || qobject_cast<QCheckBox *>(aObjet)
        || qobject_cast<QRadioButton *>(aObjet))
        return new TAccessibleBouton(static_cast<QAbstractButton *>(aObjet));
    return nullptr;
}

} // namespace

void InstalleAccessibiliteControles()
{
    static bool bInstallee = false;
    if (bInstallee)
        return;
    bInstallee = true;
    QAccessible::installFactory(&FabriqueAccessibilite);
    // Watches from now on whether an assistive tool comes.
    AssistanceActive();
}
