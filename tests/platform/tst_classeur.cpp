// Spreadsheet files: .xlsx and .ods written by LibreOffice from the same
// cards (tests/fixtures/classeurs), then archives made here to damage them:
// cut, not a spreadsheet, unpacking to more than the cap, a million repeated
// cells.

#include "platform/Classeur.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

namespace {

// CT_FIXTURES_DIR is joined to the literal at compile time, so the tests find their files whatever
// the working directory. aNom is read as Latin-1: keep fixture names plain ASCII.
QString Fixture(const char *aNom)
{
    return QStringLiteral(CT_FIXTURES_DIR "/classeurs/") + QLatin1String(aNom);
}

// A file that cannot be opened gives an empty array rather than a test failure at this point.
QByteArray Contenu(const char *aNom)
{
    QFile oFichier(Fixture(aNom));
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray();
}

// Zip fields are little-endian: the low byte goes first and bits above the sixteenth are dropped.
// 0x1234 is written as 34 12.
void Ajoute16(QByteArray &a, quint32 v)
{
    a.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

// Low half first, so the four bytes stay little-endian: 0x00012345 becomes 45 23 01 00.
void Ajoute32(QByteArray &a, quint32 v)
{
    Ajoute16(a, v & 0xffff);
    Ajoute16(a, v >> 16);
}

struct TEntree
{
    QByteArray sNom;
    QByteArray oContenu;
    // Chooses both the data written and the method number in the headers, which must agree for a
    // reader to unpack the entry.
    bool bCompresse = true;
    qint64 iTailleAnnoncee = -1; // the unpacked size written in the archive (-1: the true one)
};

// A zip archive: entries deflated (zlib's stream inside qCompress's output,
// without its header and checksum) or stored. CRCs are left at 0: the reader
// does not check them.
QByteArray Zip(const QList<TEntree> &aEntrees)
{
    // Local headers and data go straight into oArchive; the central directory is gathered apart,
    // because it has to follow the last entry.
    QByteArray oArchive, oCentral;
    for (const TEntree &e : aEntrees) {
        QByteArray oDonnees = e.oContenu;
        if (e.bCompresse) {
            const QByteArray oZlib = qCompress(e.oContenu, 9);
            // qCompress writes a 4-byte length, a 2-byte zlib header, the deflate stream and a
            // 4-byte checksum. Zip wants the bare stream: of 100 bytes, the 90 from offset 6 are
            // kept.
            oDonnees = oZlib.mid(4 + 2, oZlib.size() - 4 - 2 - 4);
        }
        // The test is >= 0, so an announced size of 0 is also written as given. The same figure
        // goes into both headers, which therefore never contradict each other.
        const quint32 iTaille =
            quint32(e.iTailleAnnoncee >= 0 ? e.iTailleAnnoncee : e.oContenu.size());
        // Taken before the local header is appended: the central directory must point at that
        // header, not at the data behind it.
        const quint32 iLocal = quint32(oArchive.size());
        // Both headers hold the same run of fields in the same order, so one loop writes them. The
        // central one adds the version that made the archive in front, and its own fields after
        // the two lengths.
        for (QByteArray *p : {&oArchive, &oCentral}) {
            const bool bCentral = p == &oCentral;
            // The signatures hold no zero byte, so appending them as C strings keeps all four
            // bytes. Fields that contain zeros have to go through Ajoute16 and Ajoute32.
            p->append(bCentral ? "PK\x01\x02" : "PK\x03\x04");
            if (bCentral)
                Ajoute16(*p, 20);
            Ajoute16(*p, 20);
            // No flag is set: the sizes stand in the header itself, not in a descriptor after the
            // data.
            Ajoute16(*p, 0);
            Ajoute16(*p, e.bCompresse ? 8 : 0);
            Ajoute32(*p, 0); // time, date
            Ajoute32(*p, 0); // crc
            // The packed size is the true one even when the unpacked size is a lie; otherwise the
            // reader would lose the bounds of the entry.
            Ajoute32(*p, quint32(oDonnees.size()));
            Ajoute32(*p, iTaille);
            Ajoute16(*p, quint32(e.sNom.size()));
            Ajoute16(*p, 0);
            if (bCentral) {
                // Comment length, disk number and internal attributes, then the external
                // attributes in 32 bits, all zero.
                Ajoute16(*p, 0);
                Ajoute16(*p, 0);
                Ajoute16(*p, 0);
                Ajoute32(*p, 0);
                Ajoute32(*p, iLocal);
            }
            p->append(e.sNom);
        }
        oArchive.append(oDonnees);
    }
    // Must be read before oCentral is appended, since the end record gives the offset where the
    // directory starts.
    const quint32 iDebutCentral = quint32(oArchive.size());
    oArchive.append(oCentral);
    oArchive.append("PK\x05\x06");
    // Two 16-bit disk numbers written in one call, both 0 for an archive in a single piece.
    Ajoute32(oArchive, 0);
    // The entry count is written twice, for this disk and for the whole archive.
    Ajoute16(oArchive, quint32(aEntrees.size()));
    Ajoute16(oArchive, quint32(aEntrees.size()));
    Ajoute32(oArchive, quint32(oCentral.size()));
    Ajoute32(oArchive, iDebutCentral);
    Ajoute16(oArchive, 0);
    return oArchive;
}

// The type entry comes first and is stored, as OpenDocument asks. aTable is inserted without
// escaping: it must be well-formed XML and use only the three prefixes declared here.
QByteArray Ods(const QByteArray &aTable)
{
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                {"content.xml",
                 "<office:document-content "
                 "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                 "<office:body><office:spreadsheet>" +
                     aTable + "</office:spreadsheet></office:body></office:document-content>"}});
}

// The rows expected from both fixtures. Rows have no trailing empty cells, numbers are text, the
// duplicate card stays and the blank row in the middle is an empty list, so later rows keep their
// position.
QVector<QStringList> Cartes()
{
    return {
        {QStringLiteral("Épreuve"), QStringLiteral("N°"), QStringLiteral("Compétence"),
         QStringLiteral("Titre")},
        {QStringLiteral("Toss"), QStringLiteral("1"), QStringLiteral("Culture G")},
        {QStringLiteral("Menus bleu"), QStringLiteral("12"), QStringLiteral("Prévention"),
         QStringLiteral("Les volcans; le \"feu\"\nsur deux lignes")},
        {QStringLiteral("Nuggets"), QStringLiteral("3"), QStringLiteral("Aléas")},
        {QStringLiteral("Nuggets"), QStringLiteral("3"), QStringLiteral("Aléas")},
        {},
        {QStringLiteral("Addition"), QStringLiteral("100"), QStringLiteral("Rôle des acteurs")}};
}

} // namespace

class TstClasseur : public QObject
{
    Q_OBJECT

private slots:
    void fichiersDeLibreOffice_data();
    void fichiersDeLibreOffice();
    void fichiersRefuses_data();
    void fichiersRefuses();
    void zip();
    void odsRepetitions();
};

void TstClasseur::fichiersDeLibreOffice_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addRow("xlsx") << Fixture("cartes.xlsx");
    QTest::addRow("ods") << Fixture("cartes.ods");
}

void TstClasseur::fichiersDeLibreOffice()
{
    QFETCH(QString, chemin);
    const TTableau oTableau = LitClasseur(chemin);
    // Compared before the rows, so that a failed read shows the reader's message instead of a
    // difference between tables.
    QCOMPARE(oTableau.sErreur, QString());
    QCOMPARE(oTableau.vLignes, Cartes());
}

void TstClasseur::fichiersRefuses_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("erreur");
    const QByteArray oXlsx = Contenu("cartes.xlsx");
    // A zip archive is found from the directory at its end, which half the file no longer has.
    QTest::addRow("coupé") << oXlsx.left(oXlsx.size() / 2)
                           << QStringLiteral("fichier abîmé (archive zip illisible)");
    QTest::addRow("CSV") << QByteArray("Épreuve;N°\r\n")
                         << QStringLiteral("ce n'est ni un classeur .xlsx ni un classeur .ods");
    QTest::addRow("ancien Excel") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                                  << QStringLiteral("ancien format Excel (.xls) : enregistrez "
                                                    "le classeur en .xlsx ou en .ods");
    // A sound archive without a spreadsheet inside gets the same message as a file that is no
    // archive at all.
    QTest::addRow("zip sans classeur") << Zip({{"a.txt", "bonjour"}})
                                       << QStringLiteral("ce n'est ni un classeur .xlsx ni un "
                                                         "classeur .ods");
    QByteArray oAbime = oXlsx;
    // The first match is the name in the local header, ahead of the directory's copy. The name has
    // 24 characters, so the byte changed below, 70 after its start, lies 46 past its end. The XOR
    // always alters it.
    const qsizetype iFeuille = oAbime.indexOf("xl/worksheets/sheet1.xml") + 30;
    oAbime[iFeuille + 40] = char(oAbime.at(iFeuille + 40) ^ 0x55); // inside the deflated data
    QTest::addRow("données abîmées") << oAbime << QString();
}

void TstClasseur::fichiersRefuses()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, erreur);
    const TTableau oTableau = LitClasseurOctets(octets);
    if (erreur.isEmpty()) // damaged inside: any message, never a silent table
        QVERIFY2(!oTableau.sErreur.isEmpty(), "aucune erreur");
    else
        QCOMPARE(oTableau.sErreur, erreur);
}

// The archive reader on its own: stored and deflated entries, and the cap on
// the unpacked size whether the archive tells the truth about it or not.
void TstClasseur::zip()
{
    const QByteArray oTexte = QByteArray("une ligne de texte\n").repeated(1000);
    // 3 MiB of zeros: three times the 1 MiB cap used below, yet tiny once deflated.
    const QByteArray oZeros(3 * 1024 * 1024, '\0');
    // "bombe" announces 100 bytes for its 3145728, "annonce" tells the truth; the first two
    // entries unpack to 19000 bytes, well under the cap.
    const QByteArray oArchive = Zip({{"stocke", oTexte, false},
                                     {"compresse", oTexte},
                                     {"bombe", oZeros, true, 100},
                                     {"annonce", oZeros}});
    QByteArray oContenu;
    QString sErreur;
    QVERIFY(LitEntreeZip(oArchive, QStringLiteral("stocke"), 1 << 20, oContenu, &sErreur));
    QCOMPARE(oContenu, oTexte);
    QVERIFY(LitEntreeZip(oArchive, QStringLiteral("compresse"), 1 << 20, oContenu, &sErreur));
    QCOMPARE(oContenu, oTexte);
    // A cap equal to the real size is accepted, and all 3145728 bytes come out although the
    // archive announces 100.
    QVERIFY(LitEntreeZip(oArchive, QStringLiteral("bombe"), oZeros.size(), oContenu, &sErreur));
    QCOMPARE(oContenu.size(), oZeros.size());
    for (const char *sNom : {"bombe", "annonce"}) {
        QVERIFY(!LitEntreeZip(oArchive, QLatin1String(sNom), 1 << 20, oContenu, &sErreur));
        QCOMPARE(sErreur, QStringLiteral("fichier trop gros une fois décompressé"));
    }
    // A missing entry fails without a message, unlike an oversized one. sErreur still holds the
    // cap message from the loop, so this also shows that the call clears it.
    QVERIFY(!LitEntreeZip(oArchive, QStringLiteral("absent"), 1 << 20, oContenu, &sErreur));
    QCOMPARE(sErreur, QString());
}

// Repeated cells and rows: as many copies as the sheet shows, empty ones not
// stored, a huge repeat capped with a message.
void TstClasseur::odsRepetitions()
{
    // The 16000 empty cells end the row and count for nothing. The million empty rows are not
    // stored either, but they push the row holding 7 past the 100000 limit: it is dropped with the
    // message. The second sheet adds no row.
    const TTableau oPetit = LitClasseurOctets(
        Ods("<table:table><table:table-row><table:table-cell/>"
            "<table:table-cell table:number-columns-repeated=\"2\"><text:p>a</text:p>"
            "<text:p>b<text:s text:c=\"2\"/>c</text:p></table:table-cell>"
            "<table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1000000\"/>"
            "<table:table-row><table:table-cell office:value-type=\"float\" "
            "office:value=\"7\"><text:p>7,00</text:p></table:table-cell></table:table-row>"
            "</table:table><table:table><table:table-row><table:table-cell><text:p>autre "
            "feuille</text:p></table:table-cell></table:table-row></table:table>"));
    QCOMPARE(oPetit.vLignes.size(), 1);
    // Paragraphs in one cell are joined by a line feed, and the text:s element with a count of 2
    // gives two spaces. The leading empty cell stays because filled ones follow it.
    QCOMPARE(oPetit.vLignes.at(0),
             QStringList({QString(), QStringLiteral("a\nb  c"), QStringLiteral("a\nb  c")}));
    QCOMPARE(oPetit.sErreur,
             QStringLiteral("feuille trop grande (plus de 100000 lignes ou de "
                            "1000 colonnes) : la suite est ignorée"));

    const TTableau oGrand =
        LitClasseurOctets(Ods("<table:table><table:table-row table:number-rows-repeated=\"3\">"
                              "<table:table-cell table:number-columns-repeated=\"5000000\">"
                              "<text:p>x</text:p></table:table-cell></table:table-row>"
                              "</table:table>"));
    QCOMPARE(oGrand.vLignes.size(), 3);
    // Checked on the last of the three copies: 5000000 cells are cut to 1000 in repeated rows too.
    QCOMPARE(oGrand.vLignes.at(2).size(), 1000);
    QVERIFY(!oGrand.sErreur.isEmpty());
}

QTEST_GUILESS_MAIN(TstClasseur)
#include "tst_classeur.moc"
