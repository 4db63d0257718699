/*
 * Checks that TDocumentTexte edits a text file line by line without disturbing the bytes it was
 * not asked to change. Each test loads bytes with DepuisOctets, reads or changes lines by
 * zero-based index, and compares what Octets gives back. DecodeLignes serves as the second opinion
 * on how bytes split into lines and which lines are Windows-1252. The slots ending in _data fill a
 * table, and the slot of the same name runs once per row.
 */
#include "catalogues/DocumentTexte.h"
#include "util/FichiersTexte.h"

#include <QFile>
#include <QTest>

class TstDocumentTexte : public QObject
{
    Q_OBJECT

private slots:
    void allerRetour_data();
    void allerRetour();
    void changementLocal();
    void ajoutEnFin_data();
    void ajoutEnFin();
    void ligneWindows1252();
};

namespace {

// A file that cannot be opened gives an empty array, so callers must treat empty as a failure.
QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly))
        return QByteArray();
    return oFichier.readAll();
}

} // namespace

void TstDocumentTexte::allerRetour_data()
{
    QTest::addColumn<QByteArray>("octets");
    for (const char *sFichier :
         {"Typologie pédagogique.txt", "Titre des menus.txt", "crokaltamba.ini"}) {
        const QString sNom = QString::fromUtf8(sFichier);
        const QByteArray oDemo = Lit(QStringLiteral(CT_SOURCE_DIR "/demo/") + sNom);
        const QByteArray oMain = Lit(QStringLiteral(CT_FIXTURES_DIR "/atelier/") + sNom);
        // An empty document also survives a round trip, so without this check a missing file would
        // pass unnoticed.
        QVERIFY(!oDemo.isEmpty() && !oMain.isEmpty());
        QTest::newRow(qPrintable(QStringLiteral("exemple ") + sNom)) << oDemo;
        QTest::newRow(qPrintable(QStringLiteral("à la main ") + sNom)) << oMain;
    }
    QTest::newRow("vide") << QByteArray();
    // CRLF, LF, CR and CRLF with no text between them: a reader that unified line ends could not
    // give these bytes back.
    QTest::newRow("fins seules") << QByteArray("\r\n\n\r\r\n");
    // The length is needed because the text holds zero bytes, and without it the array would stop
    // after the O. The mark FF FE and five two-byte characters make 12.
    QTest::newRow("utf-16") << QByteArray("\xFF\xFEO\0k\0\r\0\n\0\xE9\0", 12);
}

// Loaded then written with no change: the same bytes.
void TstDocumentTexte::allerRetour()
{
    QFETCH(QByteArray, octets);
    const TDocumentTexte oDoc = TDocumentTexte::DepuisOctets(octets);
    QCOMPARE(oDoc.Octets(), octets);
    // The lines are the ones the program's reader sees.
    QCOMPARE(QStringList(DecodeLignes(octets).lstLignes).size(), oDoc.Count());
    // The size comparison above leaves the function on a mismatch, so at(i) stays in range.
    for (int i = 0; i < oDoc.Count(); ++i)
        QCOMPARE(oDoc.Ligne(i), DecodeLignes(octets).lstLignes.at(i));
}

// A changed, inserted or deleted line leaves every other byte as it was.
void TstDocumentTexte::changementLocal()
{
    // Three different line ends and a last line with none. The literal is cut after \xBF because
    // the letter a would otherwise be read as one more hex digit.
    const QByteArray oAvant("\xEF\xBB\xBF"
                            "a;1\r\nb ; 2\nc;3\rd;4");
    TDocumentTexte oDoc = TDocumentTexte::DepuisOctets(oAvant);
    oDoc.RemplaceLigne(1, QStringLiteral("b;é"));
    QCOMPARE(oDoc.Octets(),
             QByteArray("\xEF\xBB\xBF"
                        "a;1\r\nb;\xC3\xA9\nc;3\rd;4"));
    oDoc.InsereLigne(2, QStringLiteral("n"));
    // Index 0 is still "a;1": it goes with its own CRLF, while the byte order mark before it
    // stays.
    oDoc.SupprimeLigne(0);
    // The new line takes the file's line end (that of its last ended line).
    QCOMPARE(oDoc.Octets(),
             QByteArray("\xEF\xBB\xBF"
                        "b;\xC3\xA9\nn\rc;3\rd;4"));
}

void TstDocumentTexte::ajoutEnFin_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("apres");
    QTest::newRow("fin finale") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\nz\r\n");
    QTest::newRow("sans fin finale") << QByteArray("a\nb") << QByteArray("a\nb\nz");
    QTest::newRow("vide") << QByteArray() << QByteArray("z\r\n");
    QTest::newRow("une ligne sans fin") << QByteArray("a") << QByteArray("a\r\nz");
}

void TstDocumentTexte::ajoutEnFin()
{
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, apres);
    TDocumentTexte oDoc = TDocumentTexte::DepuisOctets(avant);
    oDoc.InsereLigne(oDoc.Count(), QStringLiteral("z"));
    QCOMPARE(oDoc.Octets(), apres);
    // Removing the added line must undo the end it brought: "a\nb\nz" goes back to "a\nb", with no
    // end left after b.
    oDoc.SupprimeLigne(oDoc.Count() - 1);
    QCOMPARE(oDoc.Octets(), avant);
}

// A Windows-1252 line stays so when changed, and becomes UTF-8 only when the
// accents are repaired.
void TstDocumentTexte::ligneWindows1252()
{
    const QByteArray oAvant("Toss_1;Culture G\r\nToss_2;Pr\xE9vention\r\n");
    TDocumentTexte oDoc = TDocumentTexte::DepuisOctets(oAvant);
    QCOMPARE(oDoc.LignesWindows1252(), QList<int> {1});
    QCOMPARE(oDoc.Ligne(1), QStringLiteral("Toss_2;Prévention"));
    oDoc.RemplaceLigne(1, QStringLiteral("Toss_2;Aléas"));
    QCOMPARE(oDoc.Octets(),
             QByteArray("Toss_1;Culture G\r\nToss_2;Al\xE9"
                        "as\r\n"));
    // A character Windows-1252 lacks: the line becomes UTF-8.
    oDoc.RemplaceLigne(1, QStringLiteral("Toss_2;Aléas ✓"));
    QCOMPARE(oDoc.LignesWindows1252(), QList<int>());
    QCOMPARE(DecodeLignes(oDoc.Octets()).lstLignes.at(1), QStringLiteral("Toss_2;Aléas ✓"));

    // A fresh document, because the line in oDoc has already become UTF-8 and would leave nothing
    // to repair.
    TDocumentTexte oRepare = TDocumentTexte::DepuisOctets(oAvant);
    QCOMPARE(oRepare.ReparAccents(), 1);
    QCOMPARE(oRepare.Octets(), QByteArray("Toss_1;Culture G\r\nToss_2;Pr\xC3\xA9vention\r\n"));
    QVERIFY(DecodeLignes(oRepare.Octets()).lstLignesWindows1252.isEmpty());
}

QTEST_APPLESS_MAIN(TstDocumentTexte)
#include "tst_documenttexte.moc"
