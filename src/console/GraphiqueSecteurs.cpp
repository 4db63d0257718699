/*
 * Keeps the slices of a pie and paints them as a flat chart with an optional legend.
 * TSerieSecteurs holds labels, colours and values and emits Changed; the widget, its parent,
 * answers through ValeursChangees, which rewrites the accessible description and asks for a
 * repaint. Dispose works out the geometry afresh from the current size, font and slice count, and
 * painting, tooltips and CadreSecteurs read it, so the rectangles hit are the rectangles drawn.
 * Values go through Portion before they are summed or turned into angles, so a slice and the total
 * are measured the same way.
 */
#include "console/GraphiqueSecteurs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QToolTip>
#include <cmath>

// ---------------------------------------------------------------------------
// TSerieSecteurs

void TSerieSecteurs::Ajoute(const QString &aLabel, const QColor &aCouleur, qreal aValeur)
{
    lstTranches.append({aLabel, aCouleur, aValeur});
    emit Changed();
}

QString TSerieSecteurs::Label(int aIndex) const
{
    return aIndex >= 0 && aIndex < Count() ? lstTranches.at(aIndex).sLabel : QString();
}

QColor TSerieSecteurs::Couleur(int aIndex) const
{
    return aIndex >= 0 && aIndex < Count() ? lstTranches.at(aIndex).cCouleur : QColor();
}

qreal TSerieSecteurs::Valeur(int aIndex) const
{
    return aIndex >= 0 && aIndex < Count() ? lstTranches.at(aIndex).rValeur : 0;
}

void TSerieSecteurs::SetValeur(int aIndex, qreal aValeur)
{
    if (aIndex < 0 || aIndex >= Count())
        return;
    qreal &rValeur = lstTranches[aIndex].rValeur;
    // An unchanged value is not announced, so setting the same counts again costs no repaint. NaN
    // differs from itself and is therefore announced each time.
    if (rValeur == aValeur)
        return;
    rValeur = aValeur;
    emit Changed();
}

qreal TSerieSecteurs::Portion(qreal aValeur)
{
    // Infinity counts 0 as well, since one infinite slice would ruin the sum: 2.5 gives 2.5, while
    // -3, NaN and infinity give 0.
    return std::isfinite(aValeur) && aValeur > 0 ? aValeur : 0;
}

qreal TSerieSecteurs::Somme() const
{
    // Adds portions rather than raw values, so the sum is never negative and matches what
    // paintEvent divides by it.
    qreal rSomme = 0;
    for (const TTranche &oTranche : lstTranches)
        rSomme += Portion(oTranche.rValeur);
    return rSomme;
}

// ---------------------------------------------------------------------------
// TGraphiqueSecteurs

namespace {

constexpr int kMarge = 8; // left and right of the legend
constexpr int kColonnes = 2; // legend columns
constexpr int kEcartLigne = 10; // added to the font's height for one legend row
constexpr qreal kTaille = 0.9; // the pie's diameter, as a share of its free space
constexpr qreal kTour = 360.0;

// A value as the legend writes it: a whole number.
QString TexteValeur(qreal aValeur)
{
    // Rounds to the nearest whole number, so 2.5 reads "3". A value of 0.4 reads "0" and still
    // gets its slice. The test comes first because NaN or infinity has no whole number to round
    // to.
    return std::isfinite(aValeur) ? QString::number(qRound64(aValeur)) : QStringLiteral("0");
}

} // namespace

TGraphiqueSecteurs::TGraphiqueSecteurs(QWidget *aParent)
    : QWidget(aParent)
    , pSerie(new TSerieSecteurs(this))
{
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(pSerie, &TSerieSecteurs::Changed, this, &TGraphiqueSecteurs::ValeursChangees);
    // No Changed has been emitted yet, so the description is set once by hand.
    ValeursChangees();
}

QString TGraphiqueSecteurs::EtiquetteLegende(int aIndex) const
{
    if (aIndex < 0 || aIndex >= pSerie->Count())
        return {};
    return TexteValeur(pSerie->Valeur(aIndex)) + QLatin1Char(' ') + pSerie->Label(aIndex);
}

// Without a legend lstEntrees stays empty, and event() relies on that to fall through to the
// whole-chart tooltip.
TGraphiqueSecteurs::TDisposition TGraphiqueSecteurs::Dispose() const
{
    TDisposition oDisposition;
    if (!bLegende) {
        // The 2 leaves one pixel on each side for the border: a widget of 120 by 120 gets a
        // diameter of 118 placed at (1, 1). The clamp keeps a tiny widget from giving a negative
        // size.
        const qreal rDiametre = qMax(0, qMin(width(), height()) - 2);
        oDisposition.oSecteurs =
            QRectF((width() - rDiametre) / 2, (height() - rDiametre) / 2, rDiametre, rDiametre);
        return oDisposition;
    }
    const QFontMetrics oMesures(font());
    // The title: one blank line.
    int iHaut = oMesures.height() + 4;
    const int iHauteurLigne = oMesures.height() + kEcartLigne;
    // At a width of 576 a column is (576 - 16) / 2 = 280 pixels. The floor of 1 keeps the entries
    // from having a negative width in a very narrow widget.
    const int iLargeurColonne = qMax(1, (width() - 2 * kMarge) / kColonnes);
    const int iNb = pSerie->Count();
    for (int i = 0; i < iNb; ++i) {
        // Entries fill row by row: index 5 goes to column 5 % 2 = 1 and row 5 / 2 = 2.
        oDisposition.lstEntrees.append(QRect(kMarge + (i % kColonnes) * iLargeurColonne,
                                             iHaut + (i / kColonnes) * iHauteurLigne,
                                             iLargeurColonne, iHauteurLigne));
    }
    // The division rounds up, so 5 entries take 3 rows and an empty series takes none.
    iHaut += ((iNb + kColonnes - 1) / kColonnes) * iHauteurLigne + 8;
    // When the legend uses up the height, the free space is clamped to 0, the diameter becomes 0
    // and paintEvent leaves the pie out.
    const QRectF oLibre(0, iHaut, width(), qMax(0, height() - iHaut - 4));
    const qreal rDiametre = kTaille * qMin(oLibre.width(), oLibre.height());
    oDisposition.oSecteurs = QRectF(oLibre.center().x() - rDiametre / 2,
                                    oLibre.center().y() - rDiametre / 2, rDiametre, rDiametre);
    return oDisposition;
}

void TGraphiqueSecteurs::paintEvent(QPaintEvent *)
{
    QPainter oPeintre(this);
    oPeintre.fillRect(rect(), palette().color(QPalette::Base));
    oPeintre.setRenderHint(QPainter::Antialiasing);
    const TDisposition oDisposition = Dispose();
    const QFontMetrics oMesures(font());
    const QColor cTexte = palette().color(QPalette::Text);
    const QColor cFilet = palette().color(QPalette::Mid);

    // Legend: a colour square and "value label" per entry, thin lines between.
    for (int i = 0; i < oDisposition.lstEntrees.size(); ++i) {
        const QRect oEntree = oDisposition.lstEntrees.at(i);
        const int iCote = oMesures.ascent();
        const QRect oCarre(oEntree.left() + 4, oEntree.center().y() - iCote / 2, iCote, iCote);
        oPeintre.setPen(QPen(cTexte, 0));
        oPeintre.setBrush(pSerie->Couleur(i));
        oPeintre.drawRect(oCarre);
        // The 10 taken off the width is the 6 pixels before the text plus about 4 kept free at the
        // right edge. The width is clamped because a narrow column may leave no room after the
        // square.
        const QRect oTexte(oCarre.right() + 6, oEntree.top(),
                           qMax(0, oEntree.right() - oCarre.right() - 10), oEntree.height());
        oPeintre.drawText(oTexte, Qt::AlignLeft | Qt::AlignVCenter,
                          oMesures.elidedText(EtiquetteLegende(i), Qt::ElideRight, oTexte.width()));
        oPeintre.setPen(QPen(cFilet, 0));
        // Only separators are drawn, no outer frame: a vertical line left of the second column,
        // then a horizontal one above each row but the first.
        if (i % kColonnes != 0)
            oPeintre.drawLine(oEntree.topLeft() + QPoint(0, 3),
                              oEntree.bottomLeft() - QPoint(0, 3));
        if (i >= kColonnes)
            oPeintre.drawLine(oEntree.topLeft() + QPoint(4, 0), oEntree.topRight() - QPoint(4, 0));
    }

    // Pie: clockwise from twelve o'clock, in slice order.
    const qreal rSomme = pSerie->Somme();
    // A sum of 0 would be divided by below; the legend is already painted at this point and stays
    // visible.
    if (rSomme <= 0 || oDisposition.oSecteurs.isEmpty())
        return;
    const QRectF &oCadre = oDisposition.oSecteurs;
    oPeintre.setPen(QPen(Qt::white, 1));
    // Qt measures angles in degrees, counterclockwise from three o'clock. Twelve o'clock is
    // therefore 90, and a negative sweep turns clockwise.
    qreal rDebut = 90.0;
    for (int i = 0; i < pSerie->Count(); ++i) {
        const qreal rPortion = TSerieSecteurs::Portion(pSerie->Valeur(i));
        // An empty slice would still show as a white radius, so it is skipped.
        if (rPortion <= 0)
            continue;
        oPeintre.setBrush(pSerie->Couleur(i));
        if (rPortion >= rSomme) {
            // The whole pie: a disc, without a radius drawn across it.
            oPeintre.drawEllipse(oCadre);
            return;
        }
        // With portions 1 and 3 the sum is 4: the first slice sweeps 90 degrees, from 90 down to
        // 0, and the second sweeps the other 270.
        const qreal rAngle = kTour * rPortion / rSomme;
        QPainterPath oTranche;
        // Starting at the centre makes arcTo draw the first radius up to the arc, and closing the
        // path draws the second one back.
        oTranche.moveTo(oCadre.center());
        oTranche.arcTo(oCadre, rDebut, -rAngle);
        oTranche.closeSubpath();
        oPeintre.drawPath(oTranche);
        rDebut -= rAngle;
    }
}

bool TGraphiqueSecteurs::event(QEvent *aEvenement)
{
    // A legend entry cut short shows its whole text as a tooltip.
    if (aEvenement->type() == QEvent::ToolTip) {
        // The cast relies on the type test above: a ToolTip event is delivered as a QHelpEvent.
        const auto *pAide = static_cast<QHelpEvent *>(aEvenement);
        const QList<QRect> lstEntrees = Dispose().lstEntrees;
        for (int i = 0; i < lstEntrees.size(); ++i) {
            if (lstEntrees.at(i).contains(pAide->pos())) {
                // The entry's rectangle is passed along so that the tooltip goes away once the
                // pointer leaves that entry.
                QToolTip::showText(pAide->globalPos(), EtiquetteLegende(i), this, lstEntrees.at(i));
                return true;
            }
        }
        if (!bLegende) {
            // One slice per line.
            QToolTip::showText(
                pAide->globalPos(),
                accessibleDescription().replace(QStringLiteral(" ; "), QStringLiteral("\n")), this);
            return true;
        }
        // Over the pie or a blank area a tooltip left from an entry is taken down, and the event
        // is ignored, as Qt expects when there is nothing to show.
        QToolTip::hideText();
        aEvenement->ignore();
        return true;
    }
    return QWidget::event(aEvenement);
}

void TGraphiqueSecteurs::FixeLegende(bool aVisible)
{
    bLegende = aVisible;
    // Both size hints depend on bLegende, so the layout has to ask for them again; update() alone
    // would only repaint at the old size.
    updateGeometry();
    update();
}

void TGraphiqueSecteurs::ValeursChangees()
{
    // What a screen reader reads: every slice's label with its value.
    QStringList lstEntrees;
    for (int i = 0; i < pSerie->Count(); ++i)
        lstEntrees.append(pSerie->Label(i) + QStringLiteral(" : ") +
                          TexteValeur(pSerie->Valeur(i)));
    // event() splits this text on the same " ; " to show one slice per line, so the two separators
    // must change together.
    setAccessibleDescription(lstEntrees.join(QStringLiteral(" ; ")));
    update();
}
