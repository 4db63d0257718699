// The real program, killed in the middle of a game, offers the game back at
// its next start and takes it up again: its new journal holds it all.
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "session/JournalPartie.h"
#include "support/BancEssai.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QElapsedTimer>
#include <QtTest>
#include <chrono>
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
    QTRY_VERIFY(oBanc.pCommandes->AttendJournal(100));
    TF_Commandes &C = *oBanc.pCommandes;
    C.btnNuggets->click();
    C.SelectionneCarte(QStringLiteral("1"));
    QTest::keyClick(F_Main, 'a');
    QTest::keyClick(F_Main, 'p');
    QTest::keyClick(F_Main, 'p');
    QVERIFY(C.AttendJournal());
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

QTEST_MAIN(TestReprisePartie)
#include "tst_reprisepartie.moc"
