// The pie chart widget: what it is given, what it draws, what it tells a
// screen reader.
#include "console/GraphiqueSecteurs.h"

#include <QAccessible>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {

const QColor kBleu(0, 128, 255);
const QColor kJaune(241, 206, 67);
const QColor kGris(192, 192, 192);

// The colour drawn at aAngle degrees clockwise from twelve o'clock, at
// two thirds of the radius.
QColor CouleurA(const TGraphiqueSecteurs &aGraphique, const QImage &aImage, qreal aAngle)
{
    const QRectF oCadre = aGraphique.CadreSecteurs();
    const qreal rRayon = oCadre.width() / 2 * 2 / 3;
    const qreal rRadians = qDegreesToRadians(aAngle);
    const QPointF oPoint =
        oCadre.center() + QPointF(rRayon * std::sin(rRadians), -rRayon * std::cos(rRadians));
    return aImage.pixelColor(oPoint.toPoint());
}

} // namespace

class TestGraphiqueSecteurs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valeursEtLegende();
    void dessin_data();
    void dessin();
    void descriptionAccessible();

private:
    std::unique_ptr<TGraphiqueSecteurs> pGraphique;
};

void TestGraphiqueSecteurs::init()
{
    pGraphique = std::make_unique<TGraphiqueSecteurs>();
    pGraphique->resize(576, 420);
    TSerieSecteurs *pSerie = pGraphique->Serie();
    pSerie->Ajoute(QStringLiteral("Culture G"), kBleu, 10);
    pSerie->Ajoute(QString::fromUtf8("Prévention"), kJaune, 10);
    pSerie->Ajoute(QString::fromUtf8("Aléas"), kGris, 20);
}

void TestGraphiqueSecteurs::cleanup()
{
    pGraphique.reset();
}

// Slices keep their order, labels and colours; a value is set by index, out
// of range is ignored, and the legend writes it as a whole number.
void TestGraphiqueSecteurs::valeursEtLegende()
{
    TSerieSecteurs *pSerie = pGraphique->Serie();
    QSignalSpy oChangements(pSerie, &TSerieSecteurs::Changed);
    QCOMPARE(pSerie->Count(), 3);
    QCOMPARE(pSerie->Label(1), QString::fromUtf8("Prévention"));
    QCOMPARE(pSerie->Couleur(2), kGris);
    pSerie->SetValeur(2, 2.6);
    pSerie->SetValeur(2, 2.6); // unchanged: no redraw
    pSerie->SetValeur(3, 5);
    pSerie->SetValeur(-1, 5);
    QCOMPARE(oChangements.count(), 1);
    QCOMPARE(pSerie->Valeur(2), 2.6);
    QCOMPARE(pGraphique->EtiquetteLegende(2), QString::fromUtf8("3 Aléas"));
    QCOMPARE(pGraphique->EtiquetteLegende(0), QStringLiteral("10 Culture G"));
    QCOMPARE(pGraphique->EtiquetteLegende(3), QString());
    QVERIFY(pSerie->Label(3).isEmpty());
    QVERIFY(!pSerie->Couleur(3).isValid());
    QCOMPARE(pSerie->Valeur(3), 0.0);
}

// The colour at points of the pie, clockwise from twelve o'clock, in slice
// order; a slice at 0, negative or not a number takes no room.
void TestGraphiqueSecteurs::dessin_data()
{
    QTest::addColumn<QList<qreal>>("valeurs");
    QTest::addColumn<QList<qreal>>("angles");
    QTest::addColumn<QList<QColor>>("couleurs");
    const qreal rNan = std::nan("");
    const QColor cFond = QWidget().palette().color(QPalette::Base);
    QTest::addRow("vide") << QList<qreal> {0, 0, 0} << QList<qreal> {0, 90, 180, 270}
                          << QList<QColor> {cFond, cFond, cFond, cFond};
    QTest::addRow("une seule tranche pleine")
        << QList<qreal> {0, 0, 1} << QList<qreal> {0, 1, 90, 180, 359}
        << QList<QColor> {kGris, kGris, kGris, kGris, kGris};
    QTest::addRow("moitie, quart, quart")
        << QList<qreal> {2, 1, 1} << QList<qreal> {45, 135, 225, 315}
        << QList<QColor> {kBleu, kBleu, kJaune, kGris};
    QTest::addRow("negatif et non-nombre ignores")
        << QList<qreal> {-4, rNan, 3} << QList<qreal> {10, 180, 350}
        << QList<QColor> {kGris, kGris, kGris};
}

void TestGraphiqueSecteurs::dessin()
{
    QFETCH(QList<qreal>, valeurs);
    QFETCH(QList<qreal>, angles);
    QFETCH(QList<QColor>, couleurs);
    for (int i = 0; i < valeurs.size(); ++i)
        pGraphique->Serie()->SetValeur(i, valeurs.at(i));
    const QImage oImage = pGraphique->grab().toImage();
    QVERIFY(pGraphique->CadreSecteurs().width() > 100);
    // The legend stays above the pie.
    QVERIFY(pGraphique->CadreSecteurs().top() > 3 * QFontMetrics(pGraphique->font()).height());
    for (int i = 0; i < angles.size(); ++i)
        QCOMPARE(CouleurA(*pGraphique, oImage, angles.at(i)), couleurs.at(i));
}

void TestGraphiqueSecteurs::descriptionAccessible()
{
    pGraphique->setAccessibleName(QStringLiteral("Bilan"));
    pGraphique->Serie()->SetValeur(0, 0);
    pGraphique->Serie()->SetValeur(2, 1);
    QAccessibleInterface *pInterface = QAccessible::queryAccessibleInterface(pGraphique.get());
    QVERIFY(pInterface);
    QCOMPARE(pInterface->text(QAccessible::Name), QStringLiteral("Bilan"));
    QCOMPARE(pInterface->text(QAccessible::Description),
             QString::fromUtf8("Culture G : 0 ; Prévention : 10 ; Aléas : 1"));
}

QTEST_MAIN(TestGraphiqueSecteurs)
#include "tst_graphiquesecteurs.moc"
