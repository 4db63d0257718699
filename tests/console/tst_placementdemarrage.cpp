// Where the start-up puts the two windows with two screens (offscreen
// screens side by side: the console's first, a projector's second).
#include "BancEssai.h"

#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "platform/Moniteurs.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

class TestPlacementDemarrage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void affichageVaSurLAutreEcran();
    void affichageDejaSurLAutreEcranNeBougePas();
};

void TestPlacementDemarrage::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen(), QGuiApplication::screens().at(0));
}

void TestPlacementDemarrage::affichageVaSurLAutreEcran()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    QScreen *pConsole = QGuiApplication::screens().at(0);
    QScreen *pProjecteur = QGuiApplication::screens().at(1);

    QTRY_COMPARE(F_Main->geometry(), pProjecteur->availableGeometry());
    QVERIFY(F_Main->isMaximized());
    // The console stays centred on the primary screen.
    const QPoint oEcart =
        oBanc.pCommandes->frameGeometry().center() - pConsole->availableGeometry().center();
    QVERIFY2(oEcart.manhattanLength() <= 2, qPrintable(QString::number(oEcart.manhattanLength())));
    // The About window is centred on the display, on the projector.
    QVERIFY(frmApropos && frmApropos->isVisible());
    QVERIFY(pProjecteur->geometry().contains(frmApropos->frameGeometry().center()));
}

void TestPlacementDemarrage::affichageDejaSurLAutreEcranNeBougePas()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    QScreen *pProjecteur = QGuiApplication::screens().at(1);
    oBanc.CreeAffichage();
    PlaceFenetreSurEcran(oBanc.pMain, pProjecteur, true);
    QTRY_COMPARE(oBanc.pMain->geometry(), pProjecteur->availableGeometry());

    oBanc.Demarre();
    QCoreApplication::processEvents();
    QCOMPARE(F_Main->geometry(), pProjecteur->availableGeometry());
    QCOMPARE(IndexEcranDe(oBanc.pCommandes), 0);
}

int main(int argc, char **argv)
{
    // The screens must be configured before the application starts.
    qputenv("QT_QPA_PLATFORM",
            QByteArrayLiteral("offscreen:configfile=") + CT_FIXTURES_DIR "/platform/deux_ecrans.json");
    QApplication oApplication(argc, argv);
    TestPlacementDemarrage oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_placementdemarrage.moc"
