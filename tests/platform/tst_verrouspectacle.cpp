// The show folder's lock as it travels: a lock left by another computer (a
// USB stick, a share) or by a copy here that does not answer is taken over
// only when the host agrees; a copy that really runs here keeps the show.
#include "platform/VerrouSpectacle.h"
#include "spectacle/PriseSpectacle.h"
#include "support/Doubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>

namespace {

QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

void Ecrit(const QString &aChemin, const QByteArray &aOctets)
{
    QVERIFY(QDir().mkpath(QFileInfo(aChemin).absolutePath()));
    QFile oFichier(aChemin);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    QCOMPARE(oFichier.write(aOctets), aOctets.size());
}

QByteArray PremiereLigne(const QByteArray &aOctets)
{
    return aOctets.left(aOctets.indexOf('\n'));
}

} // namespace

class TestVerrouSpectacle : public QObject
{
    Q_OBJECT
private slots:
    void verrouDUnAutreOrdinateur_data();
    void verrouDUnAutreOrdinateur();
    void copieQuiTourneIci();
    void copieIciSansReponse();
    void verrouDAvantRedemarrage();
};

void TestVerrouSpectacle::verrouDUnAutreOrdinateur_data()
{
    QTest::addColumn<QByteArray>("verrou");
    QTest::addColumn<bool>("oui");
    // Qt's five lines: pid, program, host, machine id, boot id.
    const QByteArray oCinqLignes = "4242\ncrokaltamba.exe\nPC-SALLE-12\n"
                                   "0f3c9a55e1b2478d9c0e6a7b5d4c3f21\n"
                                   "7e1d2c3b-4a59-4687-a8b9-c0d1e2f3a4b5\n";
    QTest::addRow("cinq lignes, oui") << oCinqLignes << true;
    QTest::addRow("cinq lignes, non") << oCinqLignes << false;
    // The three lines of older lock files.
    QTest::addRow("trois lignes, oui") << QByteArray("4242\ncrokaltamba\nPC-SALLE-12\n") << true;
}

void TestVerrouSpectacle::verrouDUnAutreOrdinateur()
{
    QFETCH(QByteArray, verrou);
    QFETCH(bool, oui);
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    const QString sVerrou = TVerrouSpectacle::CheminVerrou(sDossier);
    Ecrit(sVerrou, verrou);
    const QDateTime oDepuis(QDate(2026, 3, 9), QTime(8, 5));
    {
        QFile oFichier(sVerrou);
        QVERIFY(oFichier.open(QIODevice::ReadWrite));
        QVERIFY(oFichier.setFileTime(oDepuis, QFileDevice::FileModificationTime));
    }

    TDialoguesFactices oDialogues;
    oDialogues.lstReponsesQuestion = {oui};
    TVerrouSpectacle oVerrou(sDossier);
    QCOMPARE(PrendSpectacle(oVerrou, sDossier, &oDialogues), oui);
    QCOMPARE(oDialogues.lstQuestions,
             QStringList {QStringLiteral(
                 "Ce spectacle est peut-être ouvert sur l'ordinateur « PC-SALLE-12 » depuis le 9 "
                 "mars 2026 à 08:05 (ou n'y a pas été fermé). L'ouvrir ici ?")});
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    if (oui)
        QCOMPARE(PremiereLigne(Lit(sVerrou)),
                 QByteArray::number(QCoreApplication::applicationPid()));
    else
        QCOMPARE(Lit(sVerrou), verrou);
}

// A copy that runs on this computer and answers on its channel keeps the
// show: no question, its windows brought forward, this start ends.
void TestVerrouSpectacle::copieQuiTourneIci()
{
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    TVerrouSpectacle oPremier(sDossier);
    QCOMPARE(oPremier.Prend(), TVerrouSpectacle::Pris);
    const QByteArray oVerrou = Lit(TVerrouSpectacle::CheminVerrou(sDossier));
    // The running copy answers from a thread of its own, as from its window
    // thread.
    QThread oFil;
    auto *pCible = new QObject;
    pCible->moveToThread(&oFil);
    oFil.start();
    std::atomic<bool> bRamenee {false};
    QMetaObject::invokeMethod(
        pCible, [&] { oPremier.Ecoute(pCible, [&bRamenee] { bRamenee = true; }); },
        Qt::BlockingQueuedConnection);

    TDialoguesFactices oDialogues;
    oDialogues.lstReponsesQuestion = {true};
    TVerrouSpectacle oSecond(sDossier);
    const bool bOuvert = PrendSpectacle(oSecond, sDossier, &oDialogues);
    QMetaObject::invokeMethod(
        pCible, [pCible] { delete pCible; }, Qt::BlockingQueuedConnection);
    oFil.quit();
    oFil.wait();

    QVERIFY(!bOuvert);
    QVERIFY(bRamenee);
    QVERIFY(oDialogues.lstQuestions.isEmpty());
    QCOMPARE(oDialogues.lstErreurs.size(), 1);
    QVERIFY2(oDialogues.lstErreurs.at(0).startsWith(QStringLiteral("Ce spectacle est déjà ouvert")),
             qPrintable(oDialogues.lstErreurs.at(0)));
    QCOMPARE(Lit(TVerrouSpectacle::CheminVerrou(sDossier)), oVerrou);
}

// The lock names this computer and a living process, but nothing answers on
// the channel (the copy hangs, or the id was reused): the host decides.
void TestVerrouSpectacle::copieIciSansReponse()
{
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    const QString sVerrou = TVerrouSpectacle::CheminVerrou(sDossier);
    QVERIFY(QDir().mkpath(QFileInfo(sVerrou).absolutePath()));
    QLockFile oTenu(sVerrou);
    QVERIFY(oTenu.tryLock(0));
    const QByteArray oAvant = Lit(sVerrou);

    TDialoguesFactices oDialogues;
    TVerrouSpectacle oVerrou(sDossier);
    QVERIFY(!PrendSpectacle(oVerrou, sDossier, &oDialogues));
    QCOMPARE(oDialogues.lstQuestions.size(), 1);
    // The lock names the computer as the system does (on Windows its
    // NetBIOS name, in capitals): computer names ignore letter case.
    QVERIFY2(oDialogues.lstQuestions.at(0).contains(QStringLiteral("« ") +
                                                        QSysInfo::machineHostName() +
                                                        QStringLiteral(" » depuis le "),
                                                    Qt::CaseInsensitive),
             qPrintable(oDialogues.lstQuestions.at(0)));
    QCOMPARE(Lit(sVerrou), oAvant);
}

// This computer, restarted since the lock was written: the lock is stale
// whatever process now bears its id, and is taken without a question.
void TestVerrouSpectacle::verrouDAvantRedemarrage()
{
    if (QSysInfo::bootUniqueId().isEmpty())
        QSKIP("Ce système ne donne pas d'identifiant de démarrage.");
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    const QString sVerrou = TVerrouSpectacle::CheminVerrou(sDossier);
    Ecrit(sVerrou,
          QByteArray::number(QCoreApplication::applicationPid()) + "\ncrokaltamba\n" +
              QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
              "\nun-demarrage-d-avant\n");
    TDialoguesFactices oDialogues;
    TVerrouSpectacle oVerrou(sDossier);
    QVERIFY(PrendSpectacle(oVerrou, sDossier, &oDialogues));
    QVERIFY(oDialogues.lstQuestions.isEmpty());
    QVERIFY(Lit(sVerrou).endsWith(QByteArray(QSysInfo::bootUniqueId() + '\n')));
}

QTEST_MAIN(TestVerrouSpectacle)
#include "tst_verrouspectacle.moc"
