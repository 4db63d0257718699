/*
 * Tests the two halves of saving a memo: DonneContenuMemo turns lines into bytes, and
 * EcritFichierAtomique puts bytes on disk. The write tests use a fresh temporary folder and read
 * the result back through Lit. They check that a successful write replaces the old content
 * entirely, and that a failed one throws EErreur with a usable message and leaves what was there
 * before.
 */
#include "util/Erreurs.h"
#include "util/FichierMemo.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TstFichierMemo : public QObject
{
    Q_OBJECT

private slots:
    void contenu_data();
    void contenu();
    void remplaceLeFichier();
    void echecGardeLAncienFichier_data();
    void echecGardeLAncienFichier();

private:
    static QByteArray Lit(const QString &aChemin);
};

// Returns a marker instead of an empty array, so that a missing file cannot be taken for an empty
// one in a comparison.
QByteArray TstFichierMemo::Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly))
        return "<illisible>";
    return oFichier.readAll();
}

void TstFichierMemo::contenu_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QByteArray>("attendu");
    // No lines give no bytes at all, while in the rows below the last line also ends with CR LF.
    QTest::addRow("vide") << QStringList() << QByteArray();
    QTest::addRow("une ligne") << QStringList {QStringLiteral("Toss_3")}
                               << QByteArray("Toss_3\r\n");
    // Lines are neither merged nor dropped: the repeated card appears twice, and the empty line
    // becomes a bare CR LF.
    QTest::addRow("carte jouée deux fois, ligne vide gardée")
            << QStringList {QStringLiteral("Nuggets_1"), QString(), QStringLiteral("Nuggets_1"),
                            QStringLiteral("MenusR_1")}
            << QByteArray("Nuggets_1\r\n\r\nNuggets_1\r\nMenusR_1\r\n");
    // The system encoding is UTF-8 here; no byte-order mark in front.
    QTest::addRow("accent sans BOM") << QStringList {QStringLiteral("Aléas")}
                                     << QByteArray("Al\xC3\xA9"
                                                   "as\r\n");
}

void TstFichierMemo::contenu()
{
    QFETCH(QStringList, lignes);
    QFETCH(QByteArray, attendu);
    // The memo takes the system's encoding: the accented row holds for UTF-8
    // only (Windows writes its ANSI code page).
    const QByteArray oE = QStringEncoder(QStringConverter::System).encode(QStringLiteral("é"));
    // Only the accented row is skipped; the others are plain ASCII.
    if (QByteArray(QTest::currentDataTag()) == "accent sans BOM" && oE != QByteArray("\xC3\xA9"))
        QSKIP("the system encoding is not UTF-8 here");
    QCOMPARE(DonneContenuMemo(lignes), attendu);
}

// The second content is shorter on purpose, 5 bytes against 27, so any remainder of the first
// would show.
void TstFichierMemo::remplaceLeFichier()
{
    QTemporaryDir oDossier;
    const QString sChemin = oDossier.filePath(QStringLiteral("memo.txt"));
    EcritFichierAtomique(sChemin, "premier contenu plus long\r\n");
    EcritFichierAtomique(sChemin, "A_1\r\n");
    QCOMPARE(Lit(sChemin), QByteArray("A_1\r\n"));
    // Nothing is left beside it.
    QCOMPARE(QDir(oDossier.path()).entryList(QDir::Files),
             QStringList {QStringLiteral("memo.txt")});
}

void TstFichierMemo::echecGardeLAncienFichier_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<QString>("raison");
    // Runs as any user, root included: the failures come from what is at the
    // path, not from permission bits.
    QTest::addRow("dossier à la place du fichier") << "dossier"
                                                   << "dossier, pas un fichier";
    // The parent of this path is ancien.txt, which the test creates as a regular file, so no file
    // can exist below it.
    QTest::addRow("parent qui est un fichier") << "ancien.txt/memo.txt"
                                               << "désigne un fichier";
    QTest::addRow("dossier absent") << "absent/memo.txt"
                                    << "introuvable";
}

void TstFichierMemo::echecGardeLAncienFichier()
{
    QFETCH(QString, relatif);
    QFETCH(QString, raison);
    QTemporaryDir oDossier;
    // Creates the obstacle that the first row runs into. The other rows have it too, which lets
    // the last check apply to all of them.
    QVERIFY(QDir(oDossier.path()).mkdir(QStringLiteral("dossier")));
    const QString sAncien = oDossier.filePath(QStringLiteral("ancien.txt"));
    EcritFichierAtomique(sAncien, "X_1\r\n");

    const QString sChemin = oDossier.filePath(relatif);
    try {
        EcritFichierAtomique(sChemin, "Y_2\r\n");
        // Reached only if the write did not throw.
        QFAIL("the write should have failed");
    } catch (const EErreur &e) {
        // The message must begin with the full path in the platform's own separators; the reason
        // specific to the row is looked for separately.
        QVERIFY2(e.Message().startsWith(QStringLiteral("Impossible d'écrire le fichier \"")
                                        + QDir::toNativeSeparators(sChemin)
                                        + QStringLiteral("\".")),
                 qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(raison), qPrintable(e.Message()));
    }
    // Whatever the cause of the failure, the earlier file keeps its bytes and the folder is still
    // a folder.
    QCOMPARE(Lit(sAncien), QByteArray("X_1\r\n"));
    QVERIFY(QFileInfo(oDossier.filePath(QStringLiteral("dossier"))).isDir());
}

QTEST_APPLESS_MAIN(TstFichierMemo)
#include "tst_fichiermemo.moc"
