// The display moved onto another screen, shown or hidden, and its border
// toggled there (two offscreen screens side by side).

#include "BancAffichage.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

// Moves the display between two simulated screens and checks where its window ends up. main() sets
// up the screens through the environment, then each test builds its own bench and waits for the
// window to be exposed before moving it.
class TTestEcransAffichage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fenetreVisibleVaSurLAutreEcran();
    void fenetreCacheeResteCachee();
    void bordureGardeLEcran();
};

void TTestEcransAffichage::initTestCase()
{
    // A failure here skips the other tests, which take the screen at index 1 without checking.
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void TTestEcransAffichage::fenetreVisibleVaSurLAutreEcran()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QScreen *pSecond = QGuiApplication::screens().at(1);

    F.SetMonitor(pSecond);
    // The geometry may settle only after some events, hence the retrying comparison.
    QTRY_COMPARE(F.geometry(), pSecond->availableGeometry());
    QVERIFY(F.isMaximized());
    // A null screen means no move: the window stays on the second one.
    F.SetMonitor(nullptr);
    QCOMPARE(F.geometry(), pSecond->availableGeometry());
}

void TTestEcransAffichage::fenetreCacheeResteCachee()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QScreen *pSecond = QGuiApplication::screens().at(1);

    F.hide();
    F.SetMonitor(pSecond);
    // Moving a hidden window must not show it; the chosen screen takes effect at the next show().
    QVERIFY(F.isHidden());
    F.show();
    QTRY_COMPARE(F.geometry(), pSecond->availableGeometry());
}

void TTestEcransAffichage::bordureGardeLEcran()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QScreen *pSecond = QGuiApplication::screens().at(1);
    F.SetMonitor(pSecond);
    QTRY_COMPARE(F.geometry(), pSecond->availableGeometry());

    F.ChangeBordure(true);
    QVERIFY(F.AvecBordure());
    QVERIFY(F.isVisible());
    // Only the centre is checked, since a window with a border need not match the available area
    // exactly.
    QTRY_VERIFY(pSecond->geometry().contains(F.geometry().center()));
    F.ChangeBordure(false);
    QTRY_VERIFY(pSecond->geometry().contains(F.geometry().center()));
    QVERIFY(F.isMaximized());
}

int main(int argc, char **argv)
{
    // The screens must be configured before the application starts.
    qputenv("QT_QPA_PLATFORM",
            QByteArrayLiteral("offscreen:configfile=") +
                CT_FIXTURES_DIR "/platform/deux_ecrans.json");
    QApplication oApplication(argc, argv);
    TTestEcransAffichage oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_ecransaffichage.moc"
