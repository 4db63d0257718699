// With one monitor left (the projector unplugged), the display goes back to
// it, maximised (kept as it was when the host gave it a border). The offscreen platform's single
// screen; the notification that a screen went is sent by hand over the display left where it was.
#include "BancEssai.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/TrouveControle.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestEcranRestant : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void affichageRevientSurLEcranRestant_data();
    void affichageRevientSurLEcranRestant();
};

void TestEcranRestant::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 1);
}

void TestEcranRestant::affichageRevientSurLEcranRestant_data()
{
    QTest::addColumn<bool>("bordure");
    QTest::addRow("sans bordure") << false;
    QTest::addRow("avec la bordure de l'animateur") << true;
}

void TestEcranRestant::affichageRevientSurLEcranRestant()
{
    QFETCH(bool, bordure);
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    QScreen *pEcran = QGuiApplication::primaryScreen();
    if (bordure)
        Controle<QPushButton>(oBanc.pCommandes, "btnDeplFenetreScore")->click();
    // Left, not maximised, where the unplugged projector was.
    F_Main->showNormal();
    F_Main->setGeometry(pEcran->geometry().right() + 100, 50, 300, 200);
    QTRY_VERIFY(!F_Main->isMaximized());
    const QSize oTaille = F_Main->size();

    emit qApp->screenRemoved(pEcran);
    QTRY_VERIFY(pEcran->geometry().contains(F_Main->frameGeometry()));
    QCOMPARE(F_Main->AvecBordure(), bordure);
    if (bordure) {
        // The host's window keeps its border, its size and its normal state.
        QCOMPARE(F_Main->size(), oTaille);
        QVERIFY(!F_Main->isMaximized());
    } else {
        QTRY_COMPARE(F_Main->geometry(), pEcran->availableGeometry());
        QVERIFY(F_Main->isMaximized());
    }
    QCOMPARE(oBanc.oDialogues.lstErreurs, QStringList());
}

QTEST_MAIN(TestEcranRestant)
#include "tst_ecranrestant.moc"
