#pragma once

#include "platform/Couleurs.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

class QAbstractItemView;
class QButtonGroup;
class QComboBox;
class QListWidget;
class QRadioButton;

// A captioned group of radio buttons, laid out in columns, that may have no
// selection (ItemIndex -1). Click() is emitted whenever the selection changes,
// by the user or by SetItemIndex.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(const QStringList &aItems, int aColonnes, QWidget *aParent = nullptr);

    QStringList Items() const;
    void SetItems(const QStringList &aItems);
    QString Item(int aIndex) const;
    int ItemIndex() const;
    // Selects aIndex (-1: none); emits Click() when the selection changes.
    void SetItemIndex(int aIndex);
    QRadioButton *Bouton(int aIndex) const;
    void SetCouleur(const QColor &aCouleur);
    QColor Couleur() const;

signals:
    void Click();

private:
    QButtonGroup *pGroupe = nullptr;
    QList<QRadioButton *> lstBoutons;
    int iIndex = -1;
    QColor cCouleur;
};

// A small circle filled with a colour; its hint is its tooltip and its
// accessible description.
class TShape : public QWidget
{
    Q_OBJECT
public:
    explicit TShape(QWidget *aParent = nullptr);
    QColor Brush() const { return cRemplissage; }
    void SetBrush(const QColor &aCouleur);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &aHint);
    QSize sizeHint() const override { return {17, 17}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor cRemplissage = Qt::white;
};

// A label that acts as a button: a click of the left button on it emits
// Click, and so does its accessibility action ("press"), so that a screen
// reader reaches what the mouse does.
class TLabelCliquable : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What a click does.
    void Clique() { emit Click(); }

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *aEvenement) override;
    void mouseReleaseEvent(QMouseEvent *aEvenement) override;
};

// Tells every choice of an item of a combo box's list, or of a list box, as
// one Choix with the item's row: a click or Enter on an item, whether it is
// the current one or not; each item passed with the arrow keys; a change of
// the current item made by code (none while the control's signals are
// blocked); an item that an assistive tool selects through its accessibility
// action. A combo box reports a new item both as a change and as an
// activation: that is still one choice.
class TSuiviChoix : public QObject
{
    Q_OBJECT
public:
    explicit TSuiviChoix(QComboBox *aCombo);
    explicit TSuiviChoix(QListWidget *aListe);

signals:
    void Choix(int aLigne);

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    void Surveille(QWidget *aWidget);

    QListWidget *pListe = nullptr;
    // Combo box: its list, and whether a key pressed in it is being handled.
    QAbstractItemView *pVueCombo = nullptr;
    bool bToucheListe = false;
    // Combo box: a change of the current item not yet followed by its
    // activation (cleared by the activation or the next input event).
    bool bChangementRecent = false;
    int iChangement = -1;
    // List box: its current row when the mouse button went down, and whether
    // the last input was a key.
    int iLignePression = -1;
    bool bDernierClavier = false;
};

// An item that an assistive tool selects in the open list of aCombo is
// chosen as a click on it would choose it: Qt's accessibility action on an
// item only selects it.
void PermetChoixAssiste(QComboBox *aCombo);

// Push buttons, check boxes and radio buttons driven through their
// accessibility action ("press", "toggle") are clicked, as the mouse does,
// rather than only toggled, so that the handlers of their clicks run; a
// TLabelCliquable gets a "press" action. The click is queued (the action
// returns at once, a question it opens runs from the event loop), and no
// action takes effect on a control that a modal window stands over, as no
// click or key does. Installed once for the whole program.
void InstalleAccessibiliteControles();
// Whether aWidget takes input now: enabled, and no modal window open other
// than its own window (or the one its pop-up list belongs to).
bool PrendSaisie(const QWidget *aWidget);
// The window aWidget belongs to: its own, or for a pop-up (a combo box's open
// list) the window the pop-up opens from.
QWidget *FenetreHote(const QWidget *aWidget);
