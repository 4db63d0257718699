// The real program, killed in the middle of a game, offers the game back at
// its next start and takes it up again: its new journal holds it all.
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "session/JournalPartie.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <functional>
#include <thread>

namespace {

const QString kJournal = QStringLiteral("sessions/journal/crokaltamba-partie.txt");

QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray();
}

// The game the journal of the show folder holds; false when it holds none
// that can be trusted. (Unused where the test is skipped: Windows.)
[[maybe_unused]] bool PartieDuJournal(const TBancEssai &aBanc, TEtatPartie &aEtat)
{
    const JournalPartie::TLecture o =
        JournalPartie::Lit(Lit(aBanc.Dossier() + kJournal), aBanc.Dossier());
    TPartie oPartie;
    if (o.eStatut != JournalPartie::TLecture::Valide ||
        JournalPartie::Rejoue(o.lstEvenements, oPartie, [](const QString &) { return true; }) != 0)
        return false;
    aEtat = oPartie.Etat();
    return true;
}

} // namespace

class TestReprisePartie : public QObject
{
    Q_OBJECT
private slots:
    void programmeReelReprendLaPartie();
    void uneSeuleCopieParSpectacle();
};

void TestReprisePartie::programmeReelReprendLaPartie()
{
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL est propre aux systèmes Unix.");
#else
    const QString sProgramme = QStringLiteral(CT_PROGRAMME);
    if (!QFileInfo(sProgramme).isExecutable())
        QSKIP("Programme non construit.");
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();

    // A game played here, its journal left as a killed program leaves it.
    oBanc.Demarre();
    QTRY_VERIFY(oBanc.pSpectacle->AttendJournal(100));
    TF_Commandes &C = *oBanc.pCommandes;
    Controle<QPushButton>(&C, "btnNuggets")->click();
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    QTest::keyClick(F_Main, 'a');
    QTest::keyClick(F_Main, 'p');
    QTest::keyClick(F_Main, 'p');
    QVERIFY(oBanc.pSpectacle->AttendJournal());
    const QByteArray oJournal = Lit(oBanc.Dossier() + kJournal);
    const TEtatPartie oEtat = F_Main->Partie().Etat();
    oBanc.Arrete();
    QFile oFichier(oBanc.Dossier() + kJournal);
    QVERIFY(oFichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFichier.write(oJournal);
    oFichier.close();

    // The program reads the show beside its executable.
    const QString sCopie = oBanc.Dossier() + QStringLiteral("crokaltamba");
    QVERIFY(QFile::copy(sProgramme, sCopie));
    QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
    oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    oEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), oBanc.Dossier());
    oEnv.insert(QStringLiteral("CROKALTAMBA_ESSAI_OUINON"), QStringLiteral("oui"));

    // Three starts: the first is killed as soon as it has answered the
    // question, in the middle of taking the game up; the next ones once their
    // own journal holds the game. Each start is offered the whole game.
    for (int iDemarrage = 0; iDemarrage < 3; ++iDemarrage) {
        const QByteArray oAvant = Lit(oBanc.Dossier() + kJournal);
        QProcess oProgramme;
        oProgramme.setProcessEnvironment(oEnv);
        oProgramme.start(sCopie, {});
        QVERIFY2(oProgramme.waitForStarted(10000), qPrintable(oProgramme.errorString()));
        QByteArray oSortie;
        while (!oSortie.contains('\n') && oProgramme.waitForReadyRead(60000))
            oSortie += oProgramme.readAllStandardOutput();
        QCOMPARE(QString::fromUtf8(oSortie.trimmed()),
                 QStringLiteral("QUESTION La dernière partie ne s'est pas terminée normalement. "
                                "Elle a été retrouvée : Ketchup 1 Miam(s), Mayo 2 Miam(s), "
                                "épreuve « Nuggets », 1 carte(s) jouée(s). La reprendre ?"));
        if (iDemarrage > 0) {
            // Taken up: its own journal (another header, the game replayed
            // after its start) holds the game. The child writes it on its
            // own, so the wait is a plain sleep bounded by the clock (up to a
            // minute, as for the start: a sanitizer build on a busy machine
            // is slow), not an event-loop wait.
            TEtatPartie oRepris;
            QElapsedTimer oAttente;
            oAttente.start();
            bool bRepris = false;
            while (!(bRepris = Lit(oBanc.Dossier() + kJournal) != oAvant &&
                         PartieDuJournal(oBanc, oRepris) && oRepris.lstCartes == oEtat.lstCartes) &&
                   oAttente.elapsed() < 60000)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QVERIFY2(bRepris, Lit(oBanc.Dossier() + kJournal).constData());
            QCOMPARE(oRepris.iScoreKetchup, oEtat.iScoreKetchup);
            QCOMPARE(oRepris.iScoreMayo, oEtat.iScoreMayo);
            QCOMPARE(oRepris.lstHistorique, oEtat.lstHistorique);
            QCOMPARE(oRepris.sEpreuve, oEtat.sEpreuve);
        }
        oProgramme.kill();
        QVERIFY(oProgramme.waitForFinished(10000));
        QCOMPARE(oProgramme.exitStatus(), QProcess::CrashExit);
    }
#endif
}

void TestReprisePartie::uneSeuleCopieParSpectacle()
{
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL est propre aux systèmes Unix.");
#else
    const QString sProgramme = QStringLiteral(CT_PROGRAMME);
    if (!QFileInfo(sProgramme).isExecutable())
        QSKIP("Programme non construit.");
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    const QString sCopie = oBanc.Dossier() + QStringLiteral("crokaltamba");
    QVERIFY(QFile::copy(sProgramme, sCopie));
    // The same folder by another path: a link to it.
    QTemporaryDir oAilleurs;
    const QString sLien = oAilleurs.path() + QStringLiteral("/spectacle");
    QVERIFY(QFile::link(QDir(oBanc.Dossier()).absolutePath(), sLien));
    QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
    oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    oEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), oBanc.Dossier());
    oEnv.insert(QStringLiteral("CROKALTAMBA_ESSAI_OUINON"), QStringLiteral("oui"));
    const auto Lance = [&](QProcess &aProgramme, const QString &aChemin) {
        aProgramme.setProcessEnvironment(oEnv);
        aProgramme.start(aChemin, {});
        return aProgramme.waitForStarted(10000);
    };
    const auto Attend = [](const std::function<bool()> &aCondition) {
        QElapsedTimer oMontre;
        oMontre.start();
        while (!aCondition() && oMontre.elapsed() < 60000)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return aCondition();
    };

    // The first copy runs its game: its journal is there.
    QProcess oPremiere;
    QVERIFY(Lance(oPremiere, sCopie));
    QVERIFY(Attend([&] {
        TEtatPartie oEtat;
        return PartieDuJournal(oBanc, oEtat);
    }));
    const QByteArray oJournal = Lit(oBanc.Dossier() + kJournal);

    // A second start, through the link: told, in French, and gone, the
    // first copy and its journal untouched.
    QProcess oSeconde;
    QVERIFY(Lance(oSeconde, sLien + QStringLiteral("/crokaltamba")));
    QVERIFY(oSeconde.waitForFinished(60000));
    QCOMPARE(oSeconde.exitStatus(), QProcess::NormalExit);
    const QString sSortie = QString::fromUtf8(oSeconde.readAllStandardOutput().trimmed());
    QVERIFY2(sSortie.startsWith(QStringLiteral("ERREUR Ce spectacle est déjà ouvert : Crokal "
                                               "Tamba tourne déjà sur le dossier")),
             qPrintable(sSortie));
    QVERIFY2(sSortie.endsWith(QStringLiteral("ses fenêtres ont été ramenées au premier plan.")),
             qPrintable(sSortie));
    QCOMPARE(oPremiere.state(), QProcess::Running);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QCOMPARE(Lit(oBanc.Dossier() + kJournal), oJournal);

    // The first copy killed: its lock is stale, the next start takes it
    // over and offers the game.
    oPremiere.kill();
    QVERIFY(oPremiere.waitForFinished(10000));
    QProcess oTroisieme;
    QVERIFY(Lance(oTroisieme, sCopie));
    QByteArray oSortie;
    while (!oSortie.contains('\n') && oTroisieme.waitForReadyRead(60000))
        oSortie += oTroisieme.readAllStandardOutput();
    QVERIFY2(oSortie.startsWith("QUESTION La dernière partie ne s'est pas terminée normalement."),
             oSortie.constData());
    oTroisieme.kill();
    QVERIFY(oTroisieme.waitForFinished(10000));
#endif
}

QTEST_MAIN(TestReprisePartie)
#include "tst_reprisepartie.moc"
