// No memo is ever lost or half written: a save that fails part-way leaves
// the previous file byte for byte, no stray file beside it, and the chosen
// name, so that the next "Sauver" writes the whole memo there.
#include "console/UF_Commandes.h"
#include "console/PanneauSuivi.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

QStringList Contenu(const QString &aDossier)
{
    return QDir(aDossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
}

// A long memo: about 60 kB, far more than the first block written. (These
// two are unused where the file size limit test is skipped: Windows.)
[[maybe_unused]] QString GrandMemo()
{
    QStringList lstLignes;
    for (int i = 1; i <= 5000; ++i)
        lstLignes << QStringLiteral("Nuggets_") + QString::number(i);
    return lstLignes.join(QLatin1Char('\n'));
}

[[maybe_unused]] QByteArray OctetsMemo(const QString &aTexte)
{
    return (aTexte.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace

class TestMemoAtomique : public QObject
{
    Q_OBJECT
private slots:
    void echecEnCoursDEcriture();
    void dossierEnLectureSeule();
    void dossierDisparuPuisRevenu();
    void memoRetenu_data();
    void memoRetenu();
};

// The file system refuses the data after the first bytes (the process's file
// size limit stands in for a full disk, and works under root too).
void TestMemoAtomique::echecEnCoursDEcriture()
{
#ifndef Q_OS_UNIX
    QSKIP("Limite de taille de fichier propre aux systèmes Unix.");
#else
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Commandes &C = *oBanc.pCommandes;
    const QString sDossier = oBanc.Dossier() + QStringLiteral("sessions");
    const QString sMemo = sDossier + QStringLiteral("/memo.txt");

    // A first save of a short memo.
    oBanc.oDialogues.lstReponsesSauvegarde = {sMemo};
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1\nNuggets_2"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    const QByteArray oAvant = Lit(sMemo);
    QCOMPARE(oAvant, QByteArray("Toss_1\r\nNuggets_2\r\n"));
    const QStringList lstAvant = Contenu(sDossier);

    // The long memo cannot be written past 4 kB.
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(GrandMemo());
    rlimit oLimite {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oLimite), 0);
    const rlimit oAncienne = oLimite;
    oLimite.rlim_cur = 4096;
    const auto pAncienSignal = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &oLimite), 0);
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    ::setrlimit(RLIMIT_FSIZE, &oAncienne);
    std::signal(SIGXFSZ, pAncienSignal);

    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1);
    const QString sErreur = oBanc.oDialogues.lstErreurs.at(0);
    QVERIFY2(sErreur.startsWith(QStringLiteral("Impossible d'écrire le fichier \"") +
                                QDir::toNativeSeparators(sMemo) + QStringLiteral("\". ")),
             qPrintable(sErreur));
    QCOMPARE(Lit(sMemo), oAvant);
    QCOMPARE(Contenu(sDossier), lstAvant); // no temporary file left behind
    QCOMPARE(Controle<TPanneauSuivi>(&C, "pnlSuiviCartes")->FichierMemo(), sMemo);
    QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(), GrandMemo());

    // Room again: the same name, the whole memo, no question.
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1);
    QCOMPARE(oBanc.oDialogues.lstSauvegardesProposees.size(), 1);
    QCOMPARE(Lit(sMemo), OctetsMemo(GrandMemo()));
    QCOMPARE(Contenu(sDossier), lstAvant);
#endif
}

void TestMemoAtomique::dossierEnLectureSeule()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        QSKIP("Sous root, un dossier en lecture seule reste modifiable ; l'échec en cours "
              "d'écriture est couvert par echecEnCoursDEcriture.");
#endif
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Commandes &C = *oBanc.pCommandes;
    const QString sDossier = oBanc.Dossier() + QStringLiteral("sessions");
    const QString sMemo = sDossier + QStringLiteral("/memo.txt");
    oBanc.oDialogues.lstReponsesSauvegarde = {sMemo};
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\n"));

    QFile::setPermissions(sDossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Windows keeps no write right on a folder: it still takes new files.
    QFile oEssai(sDossier + QStringLiteral("/essai"));
    if (oEssai.open(QIODevice::WriteOnly)) {
        oEssai.remove();
        QFile::setPermissions(sDossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        QSKIP("Ce système laisse écrire dans un dossier en lecture seule (Windows).");
    }
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1\nToss_2"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QFile::setPermissions(sDossier,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(oBanc.oDialogues.lstErreurs,
             QStringList {QStringLiteral("Impossible d'écrire le fichier \"") +
                          QDir::toNativeSeparators(sMemo) + QStringLiteral("\". Accès refusé.")});
    QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\n"));
    QCOMPARE(Contenu(sDossier), QStringList {QStringLiteral("memo.txt")});
    QCOMPARE(Controle<TPanneauSuivi>(&C, "pnlSuiviCartes")->FichierMemo(), sMemo);
}

// The sessions folder removed between two saves (a USB stick pulled out):
// the error names the file, the name stays, and the save works again once
// the folder is back.
void TestMemoAtomique::dossierDisparuPuisRevenu()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Commandes &C = *oBanc.pCommandes;
    const QString sDossier = oBanc.Dossier() + QStringLiteral("cle");
    const QString sMemo = sDossier + QStringLiteral("/memo.txt");
    QVERIFY(QDir().mkpath(sDossier));
    oBanc.oDialogues.lstReponsesSauvegarde = {sMemo};
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\n"));

    QVERIFY(QDir(sDossier).removeRecursively());
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1\nAddition_3"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(oBanc.oDialogues.lstErreurs,
             QStringList {QStringLiteral("Impossible d'écrire le fichier \"") +
                          QDir::toNativeSeparators(sMemo) +
                          QStringLiteral("\". Le dossier du fichier est introuvable.")});
    QVERIFY(!QFileInfo::exists(sDossier));
    QCOMPARE(Controle<TPanneauSuivi>(&C, "pnlSuiviCartes")->FichierMemo(), sMemo);

    QVERIFY(QDir().mkpath(sDossier));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1);
    QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\nAddition_3\r\n"));
}

// "Sauver" while another program holds the memo for a moment: tried again
// at once, saved without a box; held for good, the box gives the system's
// reason and the file keeps its previous content.
void TestMemoAtomique::memoRetenu_data()
{
    QTest::addColumn<int>("echecs"); // -1: every try
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("raison");
#ifdef Q_OS_WIN
    const int iTenu = 32, iPlein = 112;
#else
    const int iTenu = EBUSY, iPlein = ENOSPC;
#endif
    QTest::addRow("tenu un instant") << 2 << iTenu << QString();
    QTest::addRow("tenu") << -1 << iTenu
                          << QStringLiteral("Le fichier est tenu par un autre programme");
    QTest::addRow("disque plein") << -1 << iPlein << QStringLiteral("Le disque est plein.");
}

void TestMemoAtomique::memoRetenu()
{
    QFETCH(int, echecs);
    QFETCH(int, code);
    QFETCH(QString, raison);
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    std::atomic<int> iEchecs {0};
    const QString sMemo = oBanc.Dossier() + QStringLiteral("sessions/memo.txt");
    oBanc.fPanneEcriture = [&](const QString &aChemin) {
        if (aChemin != sMemo || iEchecs == 0)
            return 0;
        if (iEchecs > 0)
            --iEchecs;
        return code;
    };
    oBanc.Demarre();
    TF_Commandes &C = *oBanc.pCommandes;
    oBanc.oDialogues.lstReponsesSauvegarde = {sMemo};
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\n"));

    iEchecs = echecs;
    Controle<QPlainTextEdit>(&C, "memoCartes")->setPlainText(QStringLiteral("Toss_1\nToss_2"));
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    if (echecs > 0) {
        QCOMPARE(oBanc.oDialogues.lstErreurs, QStringList());
        QCOMPARE(iEchecs.load(), 0);
        QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\nToss_2\r\n"));
        return;
    }
    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1);
    QVERIFY2(oBanc.oDialogues.lstErreurs.at(0).startsWith(
                 QStringLiteral("Impossible d'écrire le fichier \"") +
                 QDir::toNativeSeparators(sMemo) + QStringLiteral("\". ") + raison),
             qPrintable(oBanc.oDialogues.lstErreurs.at(0)));
    QCOMPARE(Lit(sMemo), QByteArray("Toss_1\r\n"));
    QCOMPARE(Contenu(oBanc.Dossier() + QStringLiteral("sessions")).filter(QStringLiteral("memo")),
             QStringList {QStringLiteral("memo.txt")});
}

QTEST_MAIN(TestMemoAtomique)
#include "tst_memoatomique.moc"
