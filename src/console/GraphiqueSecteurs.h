#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QWidget>

// The slices of a pie chart, in the order they were added: never sorted,
// never grouped. Changed() follows every change of a value.
class TSerieSecteurs : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void Ajoute(const QString &aLabel, const QColor &aCouleur, qreal aValeur);
    int Count() const { return int(lstTranches.size()); }
    // Out of range: an empty label, an invalid colour, 0.
    QString Label(int aIndex) const;
    QColor Couleur(int aIndex) const;
    qreal Valeur(int aIndex) const;
    // An index out of range is ignored.
    void SetValeur(int aIndex, qreal aValeur);
    // The sum of what the values count for on the pie (see Portion).
    qreal Somme() const;
    // What a value counts for on the pie: a negative one or not a number
    // counts 0.
    static qreal Portion(qreal aValeur);

signals:
    void Changed();

private:
    struct TTranche
    {
        QString sLabel;
        QColor cCouleur;
        qreal rValeur = 0;
    };
    QList<TTranche> lstTranches;
};

// A flat pie chart drawn with QPainter: a blank title line, the legend across
// the top in two columns ("value label", the value as a whole number, entries
// separated by thin lines), and the pie below it, its slices clockwise from
// twelve o'clock with white borders. With every value at 0 the pie shows no
// slice. Redraws itself, and rewrites its accessible description (each label
// with its value), whenever a value changes. Without its legend (a small pie
// beside a table), the pie fills the widget and the description shows as
// its tooltip.
class TGraphiqueSecteurs : public QWidget
{
    Q_OBJECT
public:
    explicit TGraphiqueSecteurs(QWidget *aParent = nullptr);

    TSerieSecteurs *Serie() const { return pSerie; }
    // The legend's text for slice aIndex.
    QString EtiquetteLegende(int aIndex) const;
    // Where the pie is drawn, in the widget's coordinates.
    QRectF CadreSecteurs() const { return Dispose().oSecteurs; }

    void FixeLegende(bool aVisible);

    QSize sizeHint() const override { return bLegende ? QSize(576, 320) : QSize(120, 120); }
    QSize minimumSizeHint() const override { return bLegende ? QSize(160, 160) : QSize(48, 48); }

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *aEvenement) override;

private:
    struct TDisposition
    {
        QList<QRect> lstEntrees; // one legend entry per slice
        QRectF oSecteurs;
    };
    TDisposition Dispose() const;
    void ValeursChangees();

    TSerieSecteurs *pSerie = nullptr;
    bool bLegende = true;
};
