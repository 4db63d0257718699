// The memo file: where it goes, what it holds, and a file that cannot be written.
#include "console/UF_Commandes.h"
#include "console/PanneauSuivi.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"
#include "util/Pelgo_StrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Unlike the bench of the rounds' tests, this one starts without writing an ini of its own.
std::unique_ptr<TBancEssai> Demarre()
{
    auto pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    return pBanc;
}

// Reads the raw bytes, without text mode, so that "\r\n" stays visible to the tests. A file that
// can't be opened gives "<absent>", which keeps it distinct from an empty file.
QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

} // namespace

// The save dialog is played by the bench: answers are queued in lstReponsesSauvegarde, and each
// name proposed is kept in lstSauvegardesProposees, whose size tells how often the host was asked.
class TestMemo : public QObject
{
    Q_OBJECT
private slots:
    void sauverPuisResauver();
    void chargementDemandeUneFois();
    void sauverAnnule();
    void memoVide();
    void ecritureImpossible_data();
    void ecritureImpossible();
};

void TestMemo::sauverPuisResauver()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const QString sDefaut = pBanc->Dossier() + QStringLiteral("sessions/crokaltamba-memo-")
            + DonneDateAAAAMMJJ(0) + QStringLiteral(".txt");
    QCOMPARE(Controle<TPanneauSuivi>(&oConsole, "pnlSuiviCartes")->DonneNomMemoParDefaut(), sDefaut);

    // The host keeps the proposed name.
    pBanc->oDialogues.lstReponsesSauvegarde = {sDefaut};
    Controle<QPlainTextEdit>(&oConsole, "memoCartes")
        ->setPlainText(QStringLiteral("Toss_1\nNuggets_2\nToss_1"));
    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees, QStringList {sDefaut});
    // Each line ends with "\r\n", the last one included though the memo has no final newline, and
    // the repeated "Toss_1" is kept.
    QCOMPARE(Lit(sDefaut), QByteArray("Toss_1\r\nNuggets_2\r\nToss_1\r\n"));

    // Two more cards, one line removed by the host: rewritten without asking.
    Controle<QPlainTextEdit>(&oConsole, "memoCartes")
        ->setPlainText(QStringLiteral("Toss_1\nToss_1\nMenusB_2\nMenusR_1\n"));
    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(), 1);
    // The file is replaced, not added to: "Nuggets_2" is gone. The memo's final newline this time
    // adds no blank line.
    QCOMPARE(Lit(sDefaut), QByteArray("Toss_1\r\nToss_1\r\nMenusB_2\r\nMenusR_1\r\n"));
    // The second save must not leave another file beside the first.
    QCOMPARE(QDir(pBanc->Dossier() + QStringLiteral("sessions")).entryList(QDir::Files),
             QStringList {QFileInfo(sDefaut).fileName()});
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// "Chargement en cours" only settles the name, once. Its second click and the later save reuse it,
// so one queued answer is enough for three clicks.
void TestMemo::chargementDemandeUneFois()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const QString sChoisi = pBanc->Dossier() + QStringLiteral("partie.txt");
    pBanc->oDialogues.lstReponsesSauvegarde = {sChoisi};
    Controle<QPlainTextEdit>(&oConsole, "memoCartes")->setPlainText(QStringLiteral("Toss_1"));

    Controle<QPushButton>(&oConsole, "btnChargement")->click();
    Controle<QPushButton>(&oConsole, "btnChargement")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(), 1);
    QCOMPARE(Controle<TPanneauSuivi>(&oConsole, "pnlSuiviCartes")->FichierMemo(), sChoisi);
    QVERIFY(!QFileInfo::exists(sChoisi));

    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(), 1);
    QCOMPARE(Lit(sChoisi), QByteArray("Toss_1\r\n"));
}

// No answer is queued, which the bench plays as a cancelled dialog. Both buttons therefore ask,
// giving two proposals.
void TestMemo::sauverAnnule()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    Controle<QPlainTextEdit>(&oConsole, "memoCartes")->setPlainText(QStringLiteral("Toss_1"));

    // Cancelled: nothing written, no file chosen, so the next save asks again.
    Controle<QPushButton>(&oConsole, "btnChargement")->click();
    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(), 2);
    QCOMPARE(Controle<TPanneauSuivi>(&oConsole, "pnlSuiviCartes")->FichierMemo(), QString());
    QCOMPARE(QDir(pBanc->Dossier() + QStringLiteral("sessions")).entryList(QDir::Files),
             QStringList());
    QCOMPARE(Controle<QPlainTextEdit>(&oConsole, "memoCartes")->toPlainText(),
             QStringLiteral("Toss_1"));
}

void TestMemo::memoVide()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const QString sChoisi = pBanc->Dossier() + QStringLiteral("vide.txt");
    // Old content is put in place first, so an empty memo has to truncate the file rather than
    // skip the write.
    pBanc->EcritFichier(QStringLiteral("vide.txt"), "ancien contenu\r\n");
    pBanc->oDialogues.lstReponsesSauvegarde = {sChoisi};
    QCOMPARE(Controle<QPlainTextEdit>(&oConsole, "memoCartes")->toPlainText(), QString());
    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QVERIFY(QFileInfo::exists(sChoisi));
    // An empty memo gives zero bytes, not a lone "\r\n".
    QCOMPARE(Lit(sChoisi), QByteArray());
}

void TestMemo::ecritureImpossible_data()
{
    QTest::addColumn<QString>("relatif");
    // Tests may run as root: the failures come from what is at the path.
    QTest::addRow("dossier a la place du fichier") << "sessions";
    // The ini is a plain file, so no path can go through it as a folder.
    QTest::addRow("dossier parent qui est un fichier") << "crokaltamba.ini/memo.txt";
}

void TestMemo::ecritureImpossible()
{
    QFETCH(QString, relatif);
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const QString sChoisi = pBanc->Dossier() + relatif;
    // Kept before the save, since one row's path runs through the ini and a failed write must not
    // alter it.
    const QByteArray oIni = Lit(pBanc->CheminIni());
    pBanc->oDialogues.lstReponsesSauvegarde = {sChoisi};
    Controle<QPlainTextEdit>(&oConsole, "memoCartes")
        ->setPlainText(QStringLiteral("Toss_1\nNuggets_2"));

    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    const QString sErreur = pBanc->oDialogues.lstErreurs.at(0);
    // Only the start of the message is fixed, with the path in the platform's separators. What
    // follows it is left open.
    QVERIFY2(sErreur.startsWith(QStringLiteral("Impossible d'écrire le fichier \"")
                                + QDir::toNativeSeparators(sChoisi) + QStringLiteral("\". ")),
             qPrintable(sErreur));
    // The memo, the chosen name and what was on disk are unchanged.
    QCOMPARE(Controle<QPlainTextEdit>(&oConsole, "memoCartes")->toPlainText(),
             QStringLiteral("Toss_1\nNuggets_2"));
    // The failure doesn't forget the chosen name, which is why the second save below asks nothing
    // and adds a second error.
    QCOMPARE(Controle<TPanneauSuivi>(&oConsole, "pnlSuiviCartes")->FichierMemo(), sChoisi);
    QCOMPARE(Lit(pBanc->CheminIni()), oIni);
    // In the "sessions" row the folder stands where the file should go, and it must still be a
    // folder afterwards.
    QVERIFY(QFileInfo(pBanc->Dossier() + QStringLiteral("sessions")).isDir());

    // The next save fails the same way without asking again.
    Controle<QPushButton>(&oConsole, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 2);
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
