#include "platform/RetourClavier.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// The keys back on the window that opened a document, once the program is
// active again after the document's application had the foreground.
class TstRetourClavier : public QObject
{
    Q_OBJECT

private slots:
    void retour_data();
    void retour();
};

void TstRetourClavier::retour_data()
{
    QTest::addColumn<bool>("quittee");
    QTest::addColumn<bool>("attendue");
    QTest::addColumn<bool>("rendueAttendue");
    QTest::addRow("revenu après l'application du document") << true << true << true;
    QTest::addRow("jamais quitté") << false << true << false;
    QTest::addRow("rien d'ouvert") << true << false << false;
}

void TstRetourClavier::retour()
{
    QFETCH(bool, quittee);
    QFETCH(bool, attendue);
    QFETCH(bool, rendueAttendue);
    QWidget oConsole;
    QWidget oAffichage;
    oConsole.setObjectName(QStringLiteral("console"));
    oAffichage.setObjectName(QStringLiteral("affichage"));
    oConsole.show();
    oAffichage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oAffichage));
    oConsole.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &oConsole);

    TRetourClavier oRetour;
    if (attendue)
        oRetour.Attend(&oConsole);
    // The document's application comes and goes; the system then activates
    // the display.
    if (quittee)
        oRetour.SurEtatApplication(Qt::ApplicationInactive);
    oAffichage.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &oAffichage);
    oRetour.SurEtatApplication(Qt::ApplicationActive);
    QCoreApplication::processEvents();
    QWidget *pAttendue = rendueAttendue ? &oConsole : &oAffichage;
    QTRY_COMPARE(QApplication::activeWindow(), pAttendue);
    if (!rendueAttendue)
        return;
    // Once only: a later activation leaves the host's choice alone.
    oAffichage.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &oAffichage);
    oRetour.SurEtatApplication(Qt::ApplicationInactive);
    oRetour.SurEtatApplication(Qt::ApplicationActive);
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &oAffichage);
}

QTEST_MAIN(TstRetourClavier)
#include "tst_retourclavier.moc"
