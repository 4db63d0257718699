// Card picks kept in the recovery journal, cleared by a save, and offered
// back at the next start, also after the program was killed.
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <cstdio>
#include <memory>

namespace {

const char *const kArgumentEnfant = "--enfant-pioche";

QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

QString CheminJournal(const TBancEssai &aBanc)
{
    return aBanc.Dossier() + QStringLiteral("sessions/crokaltamba-journal.txt");
}

QStringList FichiersSessions(const TBancEssai &aBanc)
{
    return QDir(aBanc.Dossier() + QStringLiteral("sessions")).entryList(QDir::Files, QDir::Name);
}

// Three picks in two rounds, as the host makes them.
void PiocheTroisCartes(TF_Commandes &aConsole)
{
    aConsole.btnNuggets->click();
    aConsole.SelectionneCarte(QStringLiteral("1"));
    aConsole.SelectionneCarte(QStringLiteral("2"));
    aConsole.btnToss->click();
    aConsole.SelectionneCarte(QStringLiteral("1"));
}

const QByteArray kTroisCartes("Nuggets_1\nNuggets_2\nToss_1\n");

double ValeurTranche(const TF_Commandes &aConsole, const QString &aCompetence)
{
    const QList<QPieSlice *> lstTranches = aConsole.Series1->slices();
    for (const QPieSlice *pTranche : lstTranches) {
        if (pTranche->label() == aCompetence)
            return pTranche->value();
    }
    return -1;
}

// The child process: the two windows on the show folder given, three picks,
// then "PRET" and it waits to be killed.
int EnfantPioche(const QString &aDossier)
{
    TDialoguesFactices oDialogues;
    TOuvreurFactice oOuvreur;
    TFabriqueLecteursFactice oLecteurs;
    TServices oServices;
    oServices.sDossierProgramme = aDossier;
    oServices.sCheminIni = aDossier + QStringLiteral("crokaltamba.ini");
    oServices.pDialogues = &oDialogues;
    oServices.pOuvreur = &oOuvreur;
    oServices.pLecteurs = &oLecteurs;
    oServices.fHasard = [](int) {
        return 0;
    };
    oServices.fMaintenant = [] {
        return 0.0;
    };
    auto pMain = std::make_unique<TF_Main>(oServices);
    pMain->showMaximized();
    auto pCommandes = std::make_unique<TF_Commandes>(oServices);
    pCommandes->show();
    QCoreApplication::processEvents();
    PiocheTroisCartes(*pCommandes);
    std::fputs("PRET\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

class TestRepriseJournal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void demarrageNormalSansQuestion_data();
    void demarrageNormalSansQuestion();
    void chaqueChoixEstJournaliseSauverEfface();
    void sauvegardeEchoueeGardeLeJournal();
    void reprise_data();
    void reprise();
    void journalInaccessibleNeBloquePasLeChoix();
    void programmeTueRetrouveSesCartes();

private:
    std::unique_ptr<TBancEssai> pBanc;
};

void TestRepriseJournal::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
}

void TestRepriseJournal::cleanup()
{
    pBanc.reset();
}

void TestRepriseJournal::demarrageNormalSansQuestion_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<bool>("present");
    QTest::addRow("sans journal") << QByteArray() << false;
    QTest::addRow("journal vide") << QByteArray() << true;
    QTest::addRow("journal de lignes blanches") << QByteArray("\n \r\n") << true;
}

void TestRepriseJournal::demarrageNormalSansQuestion()
{
    QFETCH(QByteArray, journal);
    QFETCH(bool, present);
    if (present)
        pBanc->EcritFichier(QStringLiteral("sessions/crokaltamba-journal.txt"), journal);
    pBanc->Demarre();
    QTest::qWait(20);
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QCOMPARE(pBanc->pCommandes->memoCartes->toPlainText(), QString());
    // An empty journal is simply removed.
    QCOMPARE(FichiersSessions(*pBanc), QStringList());
}

void TestRepriseJournal::chaqueChoixEstJournaliseSauverEfface()
{
    pBanc->Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    PiocheTroisCartes(oConsole);
    QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes);

    // The host's typed corrections are not journalled.
    oConsole.memoCartes->setPlainText(QStringLiteral("Nuggets_1\nToss_1\nNotes"));
    QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes);

    // "Chargement en cours" chooses the memo file and writes nothing: the
    // journal stays.
    const QString sMemo = pBanc->Dossier() + QStringLiteral("sessions/partie.txt");
    pBanc->oDialogues.lstReponsesSauvegarde = {sMemo};
    oConsole.btnChargement->click();
    QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes);

    // Saved: the memo as shown is on disk and the journal is gone.
    oConsole.btnSauveMemo->click();
    QCOMPARE(Lit(sMemo), QByteArray("Nuggets_1\r\nToss_1\r\nNotes\r\n"));
    QCOMPARE(FichiersSessions(*pBanc), QStringList {QStringLiteral("partie.txt")});

    // The next pick starts a new journal.
    oConsole.SelectionneCarte(QStringLiteral("1"));
    QCOMPARE(Lit(CheminJournal(*pBanc)), QByteArray("Toss_1\n"));
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestRepriseJournal::sauvegardeEchoueeGardeLeJournal()
{
    pBanc->Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    PiocheTroisCartes(oConsole);
    // A folder where the memo file should be: the save fails.
    pBanc->oDialogues.lstReponsesSauvegarde = {pBanc->Dossier() + QStringLiteral("sessions")};
    oConsole.btnSauveMemo->click();
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes);
    // A cancelled save dialog writes nothing either.
    oConsole.sFichierMemo.clear();
    oConsole.btnSauveMemo->click();
    QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes);
}

void TestRepriseJournal::reprise_data()
{
    QTest::addColumn<bool>("accepte");
    QTest::addRow("Oui") << true;
    QTest::addRow("Non") << false;
}

void TestRepriseJournal::reprise()
{
    QFETCH(bool, accepte);
    // Picks of an earlier run that was never saved.
    pBanc->EcritFichier(QStringLiteral("sessions/crokaltamba-journal.txt"), kTroisCartes);
    pBanc->oDialogues.lstReponsesQuestion = {accepte};
    pBanc->Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    // Asked once both windows are up, not during the start-up.
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QVERIFY(oConsole.isVisible() && pBanc->pMain->isVisible());
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstQuestions.at(0),
             QStringLiteral("La dernière partie n'a pas été sauvegardée : 3 carte(s) jouée(s) ont "
                            "été retrouvées. Les remettre dans le mémo ?"));
    QCOMPARE(pBanc->oDialogues.lstTitres.at(0), QStringLiteral("Crokal Tamba"));

    if (accepte) {
        QCOMPARE(oConsole.memoCartes->toPlainText(),
                 QStringLiteral("Nuggets_1\nNuggets_2\nToss_1"));
        // Counted on the chart as picks are.
        QCOMPARE(ValeurTranche(oConsole, QStringLiteral("Culture G")), 1.0);
        QCOMPARE(ValeurTranche(oConsole, QString::fromUtf8("Prévention")), 1.0);
        QCOMPARE(ValeurTranche(oConsole, QString::fromUtf8("Aléas")), 1.0);
        // Still journalled: a second crash would find them again.
        QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes);
        oConsole.btnToss->click();
        oConsole.SelectionneCarte(QStringLiteral("1"));
        QCOMPARE(Lit(CheminJournal(*pBanc)), kTroisCartes + "Toss_1\n");
    } else {
        QCOMPARE(oConsole.memoCartes->toPlainText(), QString());
        QCOMPARE(ValeurTranche(oConsole, QStringLiteral("Culture G")), 0.0);
        // Nothing is lost: the journal is kept under a dated name.
        const QStringList lstFichiers = FichiersSessions(*pBanc);
        QCOMPARE(lstFichiers.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^crokaltamba-journal-\\d{8}-\\d{6}\\.txt$"))
                     .match(lstFichiers.at(0))
                     .hasMatch(),
                 qPrintable(lstFichiers.at(0)));
        QCOMPARE(Lit(pBanc->Dossier() + QStringLiteral("sessions/") + lstFichiers.at(0)),
                 kTroisCartes);
        // The next picks start a new journal.
        oConsole.btnToss->click();
        oConsole.SelectionneCarte(QStringLiteral("1"));
        QCOMPARE(Lit(CheminJournal(*pBanc)), QByteArray("Toss_1\n"));
    }
    QCOMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestRepriseJournal::journalInaccessibleNeBloquePasLeChoix()
{
    // A folder stands where the journal should be: it can be neither read
    // nor written.
    QVERIFY(QDir().mkpath(CheminJournal(*pBanc)));
    pBanc->Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    PiocheTroisCartes(oConsole);
    QCOMPARE(oConsole.memoCartes->toPlainText(), QStringLiteral("Nuggets_1\nNuggets_2\nToss_1"));
    QCOMPARE(ValeurTranche(oConsole, QStringLiteral("Culture G")), 1.0);
    // One warning for the whole run, once the pick is done.
    QTRY_COMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstErreurs.at(0).startsWith(
                 QStringLiteral("Les cartes jouées ne peuvent pas être mises en sécurité")),
             qPrintable(pBanc->oDialogues.lstErreurs.at(0)));
    oConsole.SelectionneCarte(QStringLiteral("1"));
    QTest::qWait(20);
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
}

void TestRepriseJournal::programmeTueRetrouveSesCartes()
{
    // Another process of this program picks three cards and is killed
    // without any chance to clean up.
    QProcess oEnfant;
    QProcessEnvironment oEnvironnement = QProcessEnvironment::systemEnvironment();
    oEnvironnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    oEnfant.setProcessEnvironment(oEnvironnement);
    oEnfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    oEnfant.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kArgumentEnfant), pBanc->Dossier()});
    QVERIFY2(oEnfant.waitForStarted(), qPrintable(oEnfant.errorString()));
    QByteArray oSortie;
    while (!oSortie.contains("PRET") && oEnfant.state() == QProcess::Running) {
        if (oEnfant.waitForReadyRead(60000))
            oSortie += oEnfant.readAllStandardOutput();
        else
            break;
    }
    QVERIFY2(oSortie.contains("PRET"), oSortie.constData());
    oEnfant.kill();
    QVERIFY(oEnfant.waitForFinished());
    QCOMPARE(oEnfant.exitStatus(), QProcess::CrashExit);

    // The next start finds the three picks and puts them back.
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QVERIFY(pBanc->oDialogues.lstQuestions.at(0).contains(QStringLiteral(" 3 carte(s) ")));
    QCOMPARE(pBanc->pCommandes->memoCartes->toPlainText(),
             QStringLiteral("Nuggets_1\nNuggets_2\nToss_1"));
    QCOMPARE(ValeurTranche(*pBanc->pCommandes, QString::fromUtf8("Aléas")), 1.0);
}

int main(int argc, char **argv)
{
    QApplication oApplication(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], kArgumentEnfant) == 0)
        return EnfantPioche(QString::fromLocal8Bit(argv[2]));
    TestRepriseJournal oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_reprisejournal.moc"
