#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

class TListeCompetences;
class TListeNomValeur;
class TPartie;

// Draws the items of the console's card lists in the colour of their card's
// competence: the item text is a card number of the current round, looked up
// in the card catalogue. An item whose card is not in the catalogue, or names
// no competence, is left blank. As an event filter on a combo box it also
// draws the closed box's current item the same way.
class TDelegueCarte : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The item's card is looked up for the game's round and kind of menus;
    // aCompetences gives the session's competences (null once released).
    TDelegueCarte(const TPartie &aPartie, const TListeNomValeur &aCartes,
                  std::function<TListeCompetences *()> aCompetences, QObject *aParent);

    // The fill colour of an item: its competence's colour, aCouleurPreparee
    // (the list's own colour) for a competence that the session lacks, and an
    // invalid colour when the item is drawn blank.
    QColor CouleurItem(const QString &aTexteItem, const QColor &aCouleurPreparee) const;

    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
               const QModelIndex &aIndex) const override;

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    // Fills aRect and writes the text at its top-left corner, no margin.
    void DessineItem(QPainter &aPainter, const QRect &aRect, const QString &aTexte,
                     const QFont &aPolice, const QPalette &aPalette, bool aSelectionne) const;

    const TPartie &rPartie;
    const TListeNomValeur &rCartes;
    std::function<TListeCompetences *()> fCompetences;
};
