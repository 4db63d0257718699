// The display placed again when a monitor is plugged in or out during the
// show (offscreen screens side by side: the console's first, a projector's
// second). The offscreen platform cannot add or remove a screen at run time:
// the system's notifications are sent by hand over the windows placed as
// they would be just before.
#include "BancEssai.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "platform/Moniteurs.h"
#include "support/TrouveControle.h"
#include "util/Placement.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestBranchementEcran : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void regle_data();
    void regle();
    void init();
    void cleanup();
    void projecteurBranche();
    void changementDeResolution();
    void ecranRetireAvecBordureGardee();
    void consoleSurLeProjecteur();

private:
    std::unique_ptr<TBancEssai> pBanc;
    QScreen *pConsole = nullptr;
    QScreen *pProjecteur = nullptr;
};

void TestBranchementEcran::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    pConsole = QGuiApplication::screens().at(0);
    pProjecteur = QGuiApplication::screens().at(1);
    QCOMPARE(QGuiApplication::primaryScreen(), pConsole);
}

void TestBranchementEcran::regle_data()
{
    QTest::addColumn<int>("nbEcrans");
    QTest::addColumn<int>("console");
    QTest::addColumn<int>("affichage");
    QTest::addColumn<int>("attendu");
    QTest::addRow("aucun écran") << 0 << -1 << -1 << -1;
    QTest::addRow("un seul écran") << 1 << 0 << 0 << 0;
    QTest::addRow("un seul écran, affichage sur un écran disparu") << 1 << 0 << 1 << 0;
    QTest::addRow("deux, tous deux sur le premier") << 2 << 0 << 0 << 1;
    QTest::addRow("deux, tous deux sur le second") << 2 << 1 << 1 << 0;
    QTest::addRow("deux, déjà séparés") << 2 << 0 << 1 << 1;
    QTest::addRow("deux, console sur le second, affichage sur le premier") << 2 << 1 << 0 << 0;
    QTest::addRow("trois, tous deux sur le troisième") << 3 << 2 << 2 << 0;
    QTest::addRow("trois, déjà séparés") << 3 << 0 << 2 << 2;
    QTest::addRow("affichage sur aucun écran connu") << 2 << 0 << -1 << 1;
    QTest::addRow("console sur aucun écran connu") << 2 << -1 << 1 << 1;
    QTest::addRow("ni l'un ni l'autre connus") << 2 << -1 << 5 << 0;
}

void TestBranchementEcran::regle()
{
    QFETCH(int, nbEcrans);
    QFETCH(int, console);
    QFETCH(int, affichage);
    QFETCH(int, attendu);
    QCOMPARE(ChoisitEcranAffichage(nbEcrans, console, affichage), attendu);
}

void TestBranchementEcran::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    QTRY_COMPARE(F_Main->geometry(), pProjecteur->availableGeometry());
}

void TestBranchementEcran::cleanup()
{
    pBanc.reset();
}

void TestBranchementEcran::projecteurBranche()
{
    // Before the projector came, the display filled the console's monitor.
    PlaceFenetreSurEcran(F_Main, pConsole, true);
    QTRY_COMPARE(F_Main->geometry(), pConsole->availableGeometry());

    emit qApp->screenAdded(pProjecteur);
    QTRY_COMPARE(F_Main->geometry(), pProjecteur->availableGeometry());
    QVERIFY(F_Main->isMaximized());
    QVERIFY(!F_Main->AvecBordure());
    QCOMPARE(IndexEcranDe(pBanc->pCommandes), 0);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestBranchementEcran::changementDeResolution()
{
    // The projector's new resolution left the display smaller, not maximised.
    F_Main->showNormal();
    F_Main->setGeometry(1300, 20, 300, 200);
    QTRY_VERIFY(!F_Main->isMaximized());

    emit pProjecteur->geometryChanged(pProjecteur->geometry());
    QTRY_COMPARE(F_Main->geometry(), pProjecteur->availableGeometry());
    QVERIFY(F_Main->isMaximized());
}

void TestBranchementEcran::ecranRetireAvecBordureGardee()
{
    // The host gave the display a border ("Dépl. fenêtre joueurs") and put
    // it, not maximised, on the console's monitor.
    Controle<QPushButton>(pBanc->pCommandes, "btnDeplFenetreScore")->click();
    QVERIFY(F_Main->AvecBordure());
    PlaceFenetreSurEcran(F_Main, pConsole, false);
    F_Main->showNormal();
    F_Main->resize(400, 300);
    QTRY_COMPARE(IndexEcranDe(F_Main), 0);
    const QSize oTaille = F_Main->size();

    emit qApp->screenRemoved(pConsole);
    QTRY_COMPARE(IndexEcranDe(F_Main), 1);
    // Border, size and normal state kept, wholly on the projector.
    QVERIFY(F_Main->AvecBordure());
    QVERIFY(!F_Main->isMaximized());
    QCOMPARE(F_Main->size(), oTaille);
    QVERIFY(pProjecteur->geometry().contains(F_Main->frameGeometry()));
}

void TestBranchementEcran::consoleSurLeProjecteur()
{
    // The host moved the console onto the projector's monitor, where the
    // display is: after a change the display goes to the other monitor.
    PlaceFenetreSurEcran(pBanc->pCommandes, pProjecteur, false);
    QTRY_COMPARE(IndexEcranDe(pBanc->pCommandes), 1);
    emit pConsole->geometryChanged(pConsole->geometry());
    // Several notifications in a row place it once, with the same result.
    emit qApp->screenAdded(pProjecteur);
    QTRY_COMPARE(F_Main->geometry(), pConsole->availableGeometry());
    QVERIFY(F_Main->isMaximized());
}

int main(int argc, char **argv)
{
    // The screens must be configured before the application starts.
    qputenv("QT_QPA_PLATFORM",
            QByteArrayLiteral("offscreen:configfile=") +
                CT_FIXTURES_DIR "/platform/deux_ecrans.json");
    QApplication oApplication(argc, argv);
    TestBranchementEcran oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_branchementecran.moc"
