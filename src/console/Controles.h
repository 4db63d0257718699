#pragma once

#include <QColor>
#include <QGroupBox>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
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

// Colour value (red in the low byte) to QColor and back.
QColor VersQColor(quint32 aCouleur);
quint32 DepuisQColor(const QColor &aCouleur);
