/*
 * Checks how a card key leads to an anecdote file in the ppt folder: which keys are accepted,
 * which extension is reported and which file is opened. The tests work on real files in a
 * temporary folder that init makes anew before each test row, so no row sees the files of another.
 * Cree puts small files there, then the lookup functions are given the folder and the key. The
 * extension and the opened file are checked apart because they can differ for the same card.
 */
#include "catalogues/Anecdotes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstFichiersAnecdotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleSure_data();
    void cleSure();
    void anecdote_data();
    void anecdote();
    void clesDangereusesIgnorees();

private:
    void Cree(const QString &aRelatif);

    std::unique_ptr<QTemporaryDir> pDossier;
    QString sDossier;
};

void TstFichiersAnecdotes::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder and
    // files.
    pDossier = std::make_unique<QTemporaryDir>();
    QVERIFY(pDossier->isValid());
    // The final slash is part of the value: Cree and the expected paths append to it directly.
    sDossier = pDossier->path() + QLatin1Char('/');
    QVERIFY(QDir(sDossier).mkdir(QStringLiteral("ppt")));
}

// The parent folder must exist, since QFile does not create it. A failed QVERIFY here leaves only
// this helper: the calling test is marked as failed but goes on.
void TstFichiersAnecdotes::Cree(const QString &aRelatif)
{
    QFile oFichier(sDossier + aRelatif);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.write("x");
}

void TstFichiersAnecdotes::cleSure_data()
{
    QTest::addColumn<QString>("cle");
    QTest::addColumn<bool>("sure");
    QTest::addRow("carte") << "Nuggets_3" << true;
    QTest::addRow("non entier avec espace") << "Addition_ a" << true;
    QTest::addRow("vide") << "" << false;
    QTest::addRow("barre oblique") << "Toss_1/x" << false;
    QTest::addRow("barre oblique inverse") << "..\\x" << false;
    // Two dots are refused even with no slash beside them.
    QTest::addRow("remontée") << "Toss_.." << false;
    QTest::addRow("lecteur") << "C:x" << false;
}

void TstFichiersAnecdotes::cleSure()
{
    QFETCH(QString, cle);
    QFETCH(bool, sure);
    QCOMPARE(CleAnecdoteSure(cle), sure);
}

void TstFichiersAnecdotes::anecdote_data()
{
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("extension");
    // The suffix of the file to open, dot included, whereas the extension column has no dot.
    QTest::addColumn<QString>("ouvert");
    QTest::addRow("aucun") << QStringList() << ""
                           << "";
    QTest::addRow("pptx seul") << QStringList{QStringLiteral("pptx")} << "pptx"
                               << ".pptx";
    // With both files present the two answers part: the extension is "pps" but the file opened is
    // Nuggets_3.ppsx.
    QTest::addRow("pps et ppsx: bouton pps, clic ppsx")
            << QStringList{QStringLiteral("pps"), QStringLiteral("ppsx")} << "pps"
            << ".ppsx";
    QTest::addRow("mp3 seul") << QStringList{QStringLiteral("mp3")} << "mp3"
                              << ".mp3";
    QTest::addRow("txt seul s'ouvre aussi") << QStringList{QStringLiteral("txt")} << "txt"
                                            << ".txt";
    QTest::addRow("mp4 seul s'ouvre aussi") << QStringList{QStringLiteral("mp4")} << "mp4"
                                            << ".mp4";
    QTest::addRow("txt et ppt: bouton txt, clic ppt")
            << QStringList{QStringLiteral("txt"), QStringLiteral("ppt")} << "txt"
            << ".ppt";
    // A list holding one empty string means one file with no extension, unlike the empty list of
    // the first row, which creates nothing.
    QTest::addRow("sans extension: pas de bouton, clic ouvre") << QStringList{QString()} << ""
                                                               << "";
    QTest::addRow("autre extension") << QStringList{QStringLiteral("pdf")} << ""
                                     << "";
}

void TstFichiersAnecdotes::anecdote()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QString, extension);
    QFETCH(QString, ouvert);
    const QString sCle = QStringLiteral("Nuggets_3");
    // "ppt" creates ppt/Nuggets_3.ppt, and an empty extension creates ppt/Nuggets_3 without a dot.
    for (const QString &sExtension : fichiers)
        Cree(QStringLiteral("ppt/") + sCle
             + (sExtension.isEmpty() ? QString() : QLatin1Char('.') + sExtension));
    QCOMPARE(DonneExtensionAnecdote(sDossier, sCle), extension);
    QString sAttendu
            = ouvert.isEmpty() ? QString() : sDossier + QStringLiteral("ppt/") + sCle + ouvert;
    // An empty suffix normally means that nothing opens. The file without extension is the
    // exception: its bare path is expected, so it replaces the empty value.
    if (fichiers == QStringList{QString()})
        sAttendu = sDossier + QStringLiteral("ppt/") + sCle;
    QCOMPARE(DonneFichierAnecdoteAOuvrir(sDossier, sCle), sAttendu);
}

void TstFichiersAnecdotes::clesDangereusesIgnorees()
{
    // A folder named like an anecdote is not one.
    QVERIFY(QDir(sDossier).mkdir(QStringLiteral("ppt/Toss_1.pps")));
    QCOMPARE(DonneExtensionAnecdote(sDossier, QStringLiteral("Toss_1")), QString());
    QCOMPARE(DonneFichierAnecdoteAOuvrir(sDossier, QStringLiteral("Toss_1")), QString());

    // Files outside the ppt folder are never reached through a card key.
    Cree(QStringLiteral("secret.txt"));
    // From ppt, "../secret" would lead to this very file. As it exists, the empty answers below
    // come from the key and not from a missing file.
    Cree(QStringLiteral("secret"));
    QCOMPARE(DonneExtensionAnecdote(sDossier, QStringLiteral("../secret")), QString());
    QCOMPARE(DonneFichierAnecdoteAOuvrir(sDossier, QStringLiteral("../secret")), QString());
    QCOMPARE(DonneFichierAnecdoteAOuvrir(sDossier, QStringLiteral("..\\secret")), QString());
    QCOMPARE(DonneFichierAnecdoteAOuvrir(sDossier, QString()), QString());
}

QTEST_APPLESS_MAIN(TstFichiersAnecdotes)
#include "tst_fichiersanecdotes.moc"
