/*
 * Checks how CheminRelatifSur joins a media name to a folder prefix: backslashes become slashes,
 * and a name that would leave the folder gives an empty string.
 */
#include "util/CheminsMedias.h"

#include <QtTest>

class TestCheminsMedias : public QObject
{
    Q_OBJECT
private slots:
    void relatif_data()
    {
        QTest::addColumn<QString>("sNom");
        QTest::addColumn<QString>("sAttendu");
        QTest::addRow("simple") << QStringLiteral("toss.webm") << QStringLiteral("vid/toss.webm");
        QTest::addRow("sous-dossier")
            << QStringLiteral("sub\\clip.webm") << QStringLiteral("vid/sub/clip.webm");
        // The refused names climb with "..", start at the root or name a drive.
        QTest::addRow("remonte") << QStringLiteral("..\\..\\etc\\passwd") << QString();
        QTest::addRow("remonte slash") << QStringLiteral("../x.wav") << QString();
        // One level down and two up ends above the starting folder.
        QTest::addRow("remonte au milieu") << QStringLiteral("sub\\..\\..\\x") << QString();
        QTest::addRow("absolu") << QStringLiteral("/etc/passwd") << QString();
        QTest::addRow("lecteur") << QStringLiteral("C:\\x.wav") << QString();
        // Two dots inside a longer name are not a step to the parent, so this one is accepted.
        QTest::addRow("points dans le nom")
            << QStringLiteral("a..b.webm") << QStringLiteral("vid/a..b.webm");
    }
    void relatif()
    {
        QFETCH(QString, sNom);
        QFETCH(QString, sAttendu);
        QCOMPARE(CheminRelatifSur(QStringLiteral("vid/"), sNom), sAttendu);
    }
};

QTEST_APPLESS_MAIN(TestCheminsMedias)
#include "tst_cheminsmedias.moc"
