/*
 * Paints card items by turning the item's text into a catalogue key, the key into a competence
 * name and that name into a fill colour. Both the list rows drawn through paint and the closed
 * combo box drawn through eventFilter end in DessineItem, which asks CouleurItem for the colour,
 * so the two look alike. Nothing is cached: the round and the competences are read again at each
 * drawing.
 */
#include "console/DelegueCarte.h"

#include "catalogues/Catalogue.h"
#include "console/Controles.h"
#include "session/Competences.h"
#include "session/Partie.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

// The game and the catalogue are kept by reference and must outlive the delegate; the competences
// are fetched through the function at each use, so no pointer to them is held.
TDelegueCarte::TDelegueCarte(const TPartie &aPartie, const TListeNomValeur &aCartes,
                             std::function<TListeCompetences *()> aCompetences, QObject *aParent)
    : QStyledItemDelegate(aParent)
    , rPartie(aPartie)
    , rCartes(aCartes)
    , fCompetences(std::move(aCompetences))
{
}

QColor TDelegueCarte::CouleurItem(const QString &aTexteItem, const QColor &aCouleurPreparee) const
{
    const TEtatPartie &oEtat = rPartie.Etat();
    // The same item text can give another key once the round or the bCordonRouge flag changes, so
    // the colour follows at the next repaint.
    const QString sCle = DonneCleCarte(oEtat.sEpreuve, !oEtat.bCordonRouge, aTexteItem);
    const int iCarte = rCartes.IndexOfName(sCle);
    if (iCarte < 0)
        return {};
    const QString sCompetence = rCartes.ValueFromIndex(iCarte);
    if (sCompetence.isEmpty())
        return {};
    // Both an empty function and a null list end in the prepared colour, not in a blank item.
    TListeCompetences *pCompetences = fCompetences ? fCompetences() : nullptr;
    const TCompetence *pCompetence =
        pCompetences ? pCompetences->DonneCompetence(sCompetence) : nullptr;
    return pCompetence ? VersQColor(pCompetence->Couleur) : aCouleurPreparee;
}

void TDelegueCarte::DessineItem(QPainter &aPainter, const QRect &aRect, const QString &aTexte,
                                const QFont &aPolice, const QPalette &aPalette,
                                bool aSelectionne) const
{
    const QColor cPreparee = aPalette.color(aSelectionne ? QPalette::Highlight : QPalette::Base);
    const QColor cRemplissage = CouleurItem(aTexte, cPreparee);
    // Returning before the fill leaves whatever is already painted under aRect.
    if (!cRemplissage.isValid())
        return;
    aPainter.save();
    aPainter.fillRect(aRect, cRemplissage);
    aPainter.setFont(aPolice);
    aPainter.setPen(aPalette.color(aSelectionne ? QPalette::HighlightedText : QPalette::Text));
    aPainter.drawText(aRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, aTexte);
    aPainter.restore();
}

void TDelegueCarte::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const
{
    DessineItem(*aPainter, aOption.rect, aIndex.data(Qt::DisplayRole).toString(), aOption.font,
                aOption.palette, aOption.state.testFlag(QStyle::State_Selected));
}

bool TDelegueCarte::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    auto *pCombo = qobject_cast<QComboBox *>(aObjet);
    // Other events still go to the base class, whose filter handles the item editors.
    if (!pCombo || aEvenement->type() != QEvent::Paint)
        return QStyledItemDelegate::eventFilter(aObjet, aEvenement);
    // The closed box: its frame and arrow as the style draws them, then the
    // current item in its competence's colour inside the text field.
    QStylePainter oPeintre(pCombo);
    QStyleOptionComboBox oOption;
    oOption.initFrom(pCombo);
    oOption.editable = false;
    oOption.frame = pCombo->hasFrame();
    oOption.subControls = QStyle::SC_All;
    oPeintre.drawComplexControl(QStyle::CC_ComboBox, oOption);
    // With no current item (index -1), only the frame and arrow are drawn.
    if (pCombo->currentIndex() >= 0) {
        const QRect oChamp = pCombo->style()->subControlRect(QStyle::CC_ComboBox, &oOption,
                                                             QStyle::SC_ComboBoxEditField, pCombo);
        DessineItem(oPeintre, oChamp, pCombo->currentText(), pCombo->font(), pCombo->palette(),
                    pCombo->hasFocus());
    }
    // Returning true stops the combo box's own paint event, which would otherwise draw over this.
    return true;
}
