/*
 * Checks which screen a window is counted on, and how a window is moved to a chosen screen with or
 * without maximizing it. The program's entry point fixes the two-screen layout before the
 * application object exists, and the first slot ends the run if that layout is not in place, since
 * the coordinates used later depend on it. The screen index is first checked by itself, then used
 * to confirm where windows were moved.
 */
#include "platform/Moniteurs.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// Runs on the offscreen platform with two screens side by side: 1280x800 at
// the origin and 1024x768 to its right (see the fixture).
class TstMoniteurs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void indexEcranDe_data();
    void indexEcranDe();
    void placeMaximiseeSurLAutreEcran();
    void placeSansMaximiser();
};

void TstMoniteurs::initTestCase()
{
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    QCOMPARE(lstEcrans.size(), 2);
    QCOMPARE(lstEcrans[1]->geometry(), QRect(1280, 0, 1024, 768));
}

void TstMoniteurs::indexEcranDe_data()
{
    QTest::addColumn<QRect>("fenetre");
    QTest::addColumn<int>("attendu");
    QTest::addRow("sur le premier") << QRect(100, 100, 400, 300) << 0;
    QTest::addRow("sur le second") << QRect(1400, 100, 400, 300) << 1;
    // The centre decides: x runs from 1200 to 1600, centre 1400, past the border at 1280. In the
    // next row the centre is 1200, so the first screen wins.
    QTest::addRow("à cheval, centre sur le second") << QRect(1200, 100, 400, 300) << 1;
    QTest::addRow("à cheval, centre sur le premier") << QRect(1000, 100, 400, 300) << 0;
}

void TstMoniteurs::indexEcranDe()
{
    QFETCH(QRect, fenetre);
    QFETCH(int, attendu);
    QWidget oFenetre;
    oFenetre.setGeometry(fenetre);
    oFenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oFenetre));
    QCOMPARE(IndexEcranDe(&oFenetre), attendu);
    // Owned by the window, which deletes it at the end of the test.
    auto *pEnfant = new QWidget(&oFenetre);
    pEnfant->setGeometry(0, 0, 10, 10);
    QCOMPARE(IndexEcranDe(pEnfant), attendu); // a control answers for its window
    QCOMPARE(IndexEcranDe(nullptr), -1);
}

void TstMoniteurs::placeMaximiseeSurLAutreEcran()
{
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    QWidget oAffichage(nullptr, Qt::FramelessWindowHint);
    oAffichage.resize(640, 480);
    oAffichage.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&oAffichage));
    QCOMPARE(IndexEcranDe(&oAffichage), 0);

    // There and back, so that each move starts from a window already maximized on the other
    // screen.
    for (int iCible : {1, 0}) {
        PlaceFenetreSurEcran(&oAffichage, lstEcrans[iCible], true);
        // State and geometry changes can arrive through later events, hence the retries.
        QTRY_VERIFY(oAffichage.isMaximized());
        QCOMPARE(oAffichage.screen(), lstEcrans[iCible]);
        QCOMPARE(IndexEcranDe(&oAffichage), iCible);
        QTRY_VERIFY(lstEcrans[iCible]->geometry().contains(oAffichage.geometry()));
        QVERIFY(oAffichage.isVisible());
    }
}

void TstMoniteurs::placeSansMaximiser()
{
    const QList<QScreen *> lstEcrans = QGuiApplication::screens();
    QWidget oFenetre(nullptr, Qt::FramelessWindowHint);
    oFenetre.setGeometry(1200, 50, 500, 400);
    oFenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oFenetre));
    // Its left edge lies left of the second screen: it snaps to that edge,
    // size kept.
    PlaceFenetreSurEcran(&oFenetre, lstEcrans[1], false);
    // Only x changes, from 1200 to 1280; y stays at 50.
    QTRY_COMPARE(oFenetre.geometry(), QRect(1280, 50, 500, 400));
    QVERIFY(!oFenetre.isMaximized());
    QCOMPARE(IndexEcranDe(&oFenetre), 1);
    PlaceFenetreSurEcran(&oFenetre, nullptr, false); // no screen: nothing moves
    QCOMPARE(oFenetre.geometry(), QRect(1280, 50, 500, 400));
}

int main(int argc, char **argv)
{
    // The screens must be configured before the application starts.
    qputenv("QT_QPA_PLATFORM",
            QByteArrayLiteral("offscreen:configfile=") +
                CT_FIXTURES_DIR "/platform/deux_ecrans.json");
    QApplication oApplication(argc, argv);
    TstMoniteurs oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_moniteurs.moc"
