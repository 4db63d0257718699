/*
 * Checks two pure calculations for windows on several monitors: which monitor a display window
 * should move to, and where a window lands once pushed inside a given monitor. Both work on plain
 * numbers and rectangles, so the tables can describe layouts that the test machine does not have,
 * including negative coordinates.
 */
#include "util/Placement.h"

#include <QTest>

class TstPlacement : public QObject
{
    Q_OBJECT

private slots:
    void choisitMoniteur_data();
    void choisitMoniteur();
    void placeSurMoniteur_data();
    void placeSurMoniteur();
};

void TstPlacement::choisitMoniteur_data()
{
    QTest::addColumn<int>("nb");
    QTest::addColumn<int>("console");
    QTest::addColumn<int>("affichage");
    QTest::addColumn<int>("attendu");
    QTest::addRow("un seul moniteur") << 1 << 0 << 0 << -1;
    // When both windows share a monitor, the answer is the first index that differs from it: 1
    // when they share 0, and 0 when they share 1 or 2. The value -1 means that nothing has to
    // move.
    QTest::addRow("deux, tous deux sur 0") << 2 << 0 << 0 << 1;
    QTest::addRow("deux, tous deux sur 1") << 2 << 1 << 1 << 0;
    QTest::addRow("trois, tous deux sur 2") << 3 << 2 << 2 << 0;
    QTest::addRow("trois, tous deux sur 0") << 3 << 0 << 0 << 1;
    QTest::addRow("déjà séparés") << 2 << 0 << 1 << -1;
    // Both indexes are equal here too, so equality alone is not enough: they must also be valid.
    // The row with index 2 out of 2 monitors checks the upper bound.
    QTest::addRow("console introuvable") << 2 << -1 << -1 << -1;
    QTest::addRow("affichage introuvable") << 2 << 0 << -1 << -1;
    QTest::addRow("index hors liste") << 2 << 2 << 2 << -1;
    QTest::addRow("aucun moniteur") << 0 << 0 << 0 << -1;
}

void TstPlacement::choisitMoniteur()
{
    QFETCH(int, nb);
    QFETCH(int, console);
    QFETCH(int, affichage);
    QFETCH(int, attendu);
    QCOMPARE(ChoisitMoniteurAffichage(nb, console, affichage), attendu);
}

void TstPlacement::placeSurMoniteur_data()
{
    QTest::addColumn<QRect>("fenetre");
    QTest::addColumn<QRect>("moniteur");
    QTest::addColumn<QPoint>("attendu");
    // Spans x from 1920 to 3200 and y from 0 to 1024, both ends excluded at the far side; the
    // expected positions below follow from these limits.
    const QRect oSecond(1920, 0, 1280, 1024);
    QTest::addRow("déjà dedans") << QRect(2000, 100, 400, 300) << oSecond << QPoint(2000, 100);
    QTest::addRow("à gauche du moniteur")
            << QRect(100, 100, 400, 300) << oSecond << QPoint(1920, 100);
    // The window would end at 3400, 200 beyond the monitor, so it moves back from 3000 to 2800.
    // QRect::right() is one less than left plus width, and using it carelessly shifts this result
    // by a pixel.
    QTest::addRow("déborde à droite") << QRect(3000, 100, 400, 300) << oSecond << QPoint(2800, 100);
    QTest::addRow("déborde en bas") << QRect(2000, 900, 400, 300) << oSecond << QPoint(2000, 724);
    QTest::addRow("au-dessus du moniteur")
            << QRect(2000, -500, 400, 300) << oSecond << QPoint(2000, 0);
    // Larger than the monitor: pushed back by its overflow, unless it started
    // before the monitor's edge, which then wins.
    QTest::addRow("plus grand, bord gauche prioritaire")
            << QRect(0, 0, 1920, 1080) << oSecond << QPoint(1920, -56);
    // Horizontally 2000 + 1920 overflows 3200 by 720, giving 1280. Vertically the window starts
    // above the monitor, so the top edge wins and y becomes 0.
    QTest::addRow("plus grand, bord haut prioritaire")
            << QRect(2000, -10, 1920, 1080) << oSecond << QPoint(1280, 0);
    QTest::addRow("moniteur à gauche, coordonnées négatives")
            << QRect(0, 0, 800, 600) << QRect(-1280, 0, 1280, 1024) << QPoint(-800, 0);
}

void TstPlacement::placeSurMoniteur()
{
    QFETCH(QRect, fenetre);
    QFETCH(QRect, moniteur);
    QFETCH(QPoint, attendu);
    const QRect oResultat = PlaceSurMoniteur(fenetre, moniteur);
    QCOMPARE(oResultat.topLeft(), attendu);
    // The window is moved, not resized, even when it is larger than the monitor.
    QCOMPARE(oResultat.size(), fenetre.size());
}

QTEST_APPLESS_MAIN(TstPlacement)
#include "tst_placement.moc"
