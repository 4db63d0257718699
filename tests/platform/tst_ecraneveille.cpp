// The screens kept awake while the program runs: on Linux the desktop's
// screen saver is asked over D-Bus (Inhibit), and let go (UnInhibit) at the
// end. A private session bus and a stand-in screen saver (this program run
// as a child) take the place of the desktop's.
#include "platform/systeme/EcranEveille.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <cstdio>
#include <memory>
#ifdef CT_AVEC_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

namespace {

const char *const kArgumentEconomiseur = "--faux-economiseur";

#ifdef CT_AVEC_DBUS
// The stand-in screen saver: prints every call it gets.
class TFauxEconomiseur : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    uint Inhibit(const QString &aProgramme, const QString &aRaison)
    {
        Annonce(QStringLiteral("Inhibit ") + aProgramme + QStringLiteral(" / ") + aRaison);
        return 42;
    }
    void UnInhibit(uint aCookie)
    {
        Annonce(QStringLiteral("UnInhibit ") + QString::number(aCookie));
    }

private:
    static void Annonce(const QString &aLigne)
    {
        std::fputs(qPrintable(aLigne + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }
};

int FauxEconomiseur()
{
    TFauxEconomiseur oEconomiseur;
    QDBusConnection oBus = QDBusConnection::sessionBus();
    if (!oBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &oEconomiseur,
                             QDBusConnection::ExportAllSlots) ||
        !oBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")))
        return 2;
    std::fputs("PRET\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}
#endif

} // namespace

class TestEcranEveille : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sansEconomiseur();
    void demandeEtRelache();

private:
    // Waits until the stand-in screen saver printed aLigne.
    bool AttendLigne(const QString &aLigne);

    QProcess oBus;
    QProcess oEconomiseur;
    QString sSortie;
};

void TestEcranEveille::initTestCase()
{
#ifndef CT_AVEC_DBUS
    QSKIP("the screen saver is asked over D-Bus on Linux only");
#else
    const QString sDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (sDaemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    // A session bus of this test's own, used before any other.
    oBus.start(sDaemon,
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")});
    QVERIFY(oBus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(oBus.canReadLine(), 10000);
    const QByteArray oAdresse = oBus.readLine().trimmed();
    QVERIFY(!oAdresse.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", oAdresse);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
#endif
}

void TestEcranEveille::cleanupTestCase()
{
    for (QProcess *pProcessus : {&oEconomiseur, &oBus}) {
        if (pProcessus->state() != QProcess::NotRunning) {
            pProcessus->kill();
            pProcessus->waitForFinished();
        }
    }
}

bool TestEcranEveille::AttendLigne(const QString &aLigne)
{
    QElapsedTimer oMontre;
    oMontre.start();
    while (!sSortie.split(QLatin1Char('\n')).contains(aLigne) && oMontre.elapsed() < 10000) {
        oEconomiseur.waitForReadyRead(50);
        sSortie += QString::fromUtf8(oEconomiseur.readAllStandardOutput());
        QCoreApplication::processEvents();
    }
    return sSortie.split(QLatin1Char('\n')).contains(aLigne);
}

void TestEcranEveille::sansEconomiseur()
{
    // No screen saver on the bus: nothing held, nothing in the way.
    {
        TEcranEveille oEveil(QStringLiteral("Spectacle en cours"));
        QTest::qWait(200);
        QVERIFY(!oEveil.Actif());
    }
}

void TestEcranEveille::demandeEtRelache()
{
#ifdef CT_AVEC_DBUS
    oEconomiseur.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kArgumentEconomiseur)});
    QVERIFY(AttendLigne(QStringLiteral("PRET")));
    QCoreApplication::setApplicationName(QStringLiteral("Crokal Tamba"));
    {
        TEcranEveille oEveil(QStringLiteral("Spectacle en cours"));
        QSignalSpy oActif(&oEveil, &TEcranEveille::ActifChange);
        QVERIFY(AttendLigne(QStringLiteral("Inhibit Crokal Tamba / Spectacle en cours")));
        QTRY_VERIFY(oEveil.Actif());
        QCOMPARE(oActif.count(), 1);
        QVERIFY(!sSortie.contains(QStringLiteral("UnInhibit")));
    }
    // Let go at the end, with the screen saver's own cookie.
    QVERIFY2(AttendLigne(QStringLiteral("UnInhibit 42")), qPrintable(sSortie));
    QCOMPARE(sSortie.count(QStringLiteral("\nInhibit ")), 1);
#endif
}

int main(int argc, char **argv)
{
    QCoreApplication oApplication(argc, argv);
#ifdef CT_AVEC_DBUS
    if (argc >= 2 && qstrcmp(argv[1], kArgumentEconomiseur) == 0)
        return FauxEconomiseur();
#endif
    TestEcranEveille oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_ecraneveille.moc"
