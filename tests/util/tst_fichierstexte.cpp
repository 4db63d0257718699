/*
 * Tests the text helpers that turn strings into integers, split text into lines, decode bytes of
 * unknown encoding and load text files. The table-driven tests work in pairs: a _data slot fills
 * the rows and Qt Test runs the slot of the same name once per row, so column names and types must
 * match its QFETCH lines. decodeLignes ties the layers together by checking the same bytes in
 * memory, through the whole-text decoder and from a temporary file. Failures are checked by the
 * French message carried by EErreur, so rewording a message in the helpers breaks these tests.
 */
#include "util/Erreurs.h"
#include "util/FichiersTexte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Qt Test finds the tests through the private slots that moc records, so a test moved out of that
// section would silently stop running.
class TstFichiersTexte : public QObject
{
    Q_OBJECT

private slots:
    void strToIntValide_data();
    void strToIntValide();
    void strToIntInvalide_data();
    void strToIntInvalide();
    void decoupeLignes_data();
    void decoupeLignes();
    void decodeTexte_data();
    void decodeTexte();
    void decodeOctetsQuelconques();
    void decodeLignes_data();
    void decodeLignes();
    void chargeCinquanteLignes();
    void chargeFichierIllisible();
    void chargeFichierSansDroit();
};

void TstFichiersTexte::strToIntValide_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("attendu");
    QTest::addRow("simple") << "42" << 42;
    QTest::addRow("signe plus") << "+5" << 5;
    QTest::addRow("négatif") << "-3" << -3;
    // Leading blanks are accepted here, while strToIntInvalide_data rejects a trailing one ("3 "):
    // the parser is deliberately asymmetric.
    QTest::addRow("espaces en tête") << "   12" << 12;
    QTest::addRow("tabulation en tête") << "\t7" << 7;
    QTest::addRow("zéros en tête") << "007" << 7;
    QTest::addRow("maximum") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign would not have type int, which the column requires.
    QTest::addRow("minimum") << "-2147483648" << int(-2147483647 - 1);
}

// Checks both entry points on the same row: the one that returns the value and the one that
// reports success and fills a reference.
void TstFichiersTexte::strToIntValide()
{
    QFETCH(QString, texte);
    QFETCH(int, attendu);
    QCOMPARE(StrToInt(texte), attendu);
    int iValeur = 0;
    QVERIFY(TryStrToInt(texte, iValeur));
    QCOMPARE(iValeur, attendu);
}

void TstFichiersTexte::strToIntInvalide_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addRow("vide") << "";
    QTest::addRow("espaces seuls") << "  ";
    QTest::addRow("signe seul") << "-";
    QTest::addRow("lettres") << "deux";
    QTest::addRow("espace en fin") << "3 ";
    QTest::addRow("décimal") << "2.5";
    QTest::addRow("hexadécimal") << "0x10";
    QTest::addRow("deux signes") << "+-1";
    QTest::addRow("espace après le signe") << "- 1";
    QTest::addRow("dépasse le maximum") << "2147483648";
    QTest::addRow("dépasse le minimum") << "-2147483649";
    // Two hundred digits overflow a 64-bit accumulator too, so the range check cannot simply be
    // done once at the end of the conversion.
    QTest::addRow("très long") << QString(200, QLatin1Char('9'));
    // The two bytes are U+0663, the Arabic-Indic digit three. A test based on Unicode digit
    // classes would take it for a 3; only ASCII digits may pass.
    QTest::addRow("chiffres arabes-indiens") << QString::fromUtf8("\xd9\xa3");
}

void TstFichiersTexte::strToIntInvalide()
{
    QFETCH(QString, texte);
    // A value no row could produce by accident: finding 123 again proves that a failed conversion
    // leaves the caller's variable untouched.
    int iValeur = 123;
    QVERIFY(!TryStrToInt(texte, iValeur));
    QCOMPARE(iValeur, 123);
    try {
        StrToInt(texte);
        // QFAIL leaves the function, so reaching this line means that StrToInt returned instead of
        // throwing.
        QFAIL("pas d'erreur");
    } catch (const EErreur &e) {
        // The text is quoted by two single quotes on each side, not by a double quote: 2.5 gives
        // ''2.5'' followed by the rest of the sentence.
        QCOMPARE(e.Message(),
                 QStringLiteral("''") + texte
                         + QStringLiteral("'' n'est pas une valeur entière valide"));
        // what() must carry the message as UTF-8 bytes, otherwise the accented letters would not
        // survive the round trip.
        QCOMPARE(QString::fromUtf8(e.what()), e.Message());
    }
}

namespace {
// Builds the expected lists. Going through fromUtf8 keeps accents right, and an empty literal
// becomes an empty line, not a missing one.
QStringList Lignes(std::initializer_list<const char *> aLignes)
{
    QStringList lstLignes;
    for (const char *p : aLignes)
        lstLignes.append(QString::fromUtf8(p));
    return lstLignes;
}
} // namespace

void TstFichiersTexte::decoupeLignes_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendu");
    // An empty text has no line at all, whereas a lone line feed (last row) makes one empty line.
    QTest::addRow("vide") << "" << QStringList();
    QTest::addRow("sans fin de ligne") << "a" << Lignes({"a"});
    QTest::addRow("fin de ligne finale") << "a\r\n" << Lignes({"a"});
    QTest::addRow("CR LF, LF et CR mêlés") << "a\r\nb\nc\rd" << Lignes({"a", "b", "c", "d"});
    // Read as a, LF, LF, CR LF, CR, b, LF: the first LF ends "a", the next three line ends each
    // close an empty line, and the last one ends "b" without opening another line.
    QTest::addRow("lignes vides gardées") << "a\n\n\r\n\rb\n" << Lignes({"a", "", "", "", "b"});
    // Only CR followed by LF counts as one line end; in the reverse order the LF ends "a" and the
    // CR closes an empty line.
    QTest::addRow("LF CR fait deux fins") << "a\n\rb" << Lignes({"a", "", "b"});
    QTest::addRow("une ligne vide") << "\n" << Lignes({""});
}

void TstFichiersTexte::decoupeLignes()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, attendu);
    QCOMPARE(DecoupeLignes(texte), attendu);
}

void TstFichiersTexte::decodeTexte_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("attendu");
    const QString sPedagogique = QString::fromUtf8("Typologie pédagogique");
    // The literal is cut after \xa9 because a hexadecimal escape swallows each hexadecimal digit
    // that follows, and "da" would be taken as part of it.
    QTest::addRow("UTF-8") << QByteArray("Typologie p\xc3\xa9"
                                         "dagogique")
                           << sPedagogique;
    QTest::addRow("UTF-8 avec BOM") << QByteArray("\xef\xbb\xbfTypologie p\xc3\xa9"
                                                  "dagogique")
                                    << sPedagogique;
    QTest::addRow("Windows-1252") << QByteArray("Typologie p\xe9"
                                                "dagogique")
                                  << sPedagogique;
    // These bytes are control characters in Latin-1 but printable in Windows-1252, so the row
    // tells the two encodings apart.
    QTest::addRow("Windows-1252 plage 80-9F")
            << QByteArray("\x80 \x92\x9c") << QString::fromUtf8("€ ’œ");
    // The length is given because the literal contains NUL bytes, at which the constructor would
    // otherwise stop: 2 bytes of mark plus 3 characters of 2 bytes make 8.
    QTest::addRow("UTF-16 LE") << QByteArray("\xff\xfe"
                                             "C\0r\0\xe9\0",
                                             8)
                               << QString::fromUtf8("Cré");
    QTest::addRow("UTF-16 BE") << QByteArray("\xfe\xff\0C\0r\0\xe9", 8) << QString::fromUtf8("Cré");
    // An unfinished sequence makes the whole text fall back to Windows-1252, where the byte C3 is
    // the letter Ã, itself written C3 83 in UTF-8. The byte is neither dropped nor replaced.
    QTest::addRow("UTF-8 tronqué en fin")
            << QByteArray("ab\xc3") << QString::fromUtf8("ab\xc3\x83");
    // Both sides need an explicit length of 3, or the comparison would stop at the NUL and prove
    // nothing about the "b".
    QTest::addRow("NUL intégré") << QByteArray("a\0b", 3)
                                 << QString(reinterpret_cast<const QChar *>(u"a\0b"), 3);
    QTest::addRow("vide") << QByteArray() << QString();
    QTest::addRow("BOM seul") << QByteArray("\xef\xbb\xbf") << QString();
}

void TstFichiersTexte::decodeTexte()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, attendu);
    QCOMPARE(DecodeTexte(octets), attendu);
}

void TstFichiersTexte::decodeOctetsQuelconques()
{
    // Every byte value once, then repeated: never valid UTF-8, always one
    // character per byte.
    QByteArray oOctets;
    // The run starts with 00 01, so it is not mistaken for a byte-order mark, and 80 right after
    // 7F is a stray continuation byte, which rules out UTF-8.
    for (int i = 0; i < 256 * 4; ++i)
        oOctets.append(char(i & 0xFF));
    const QString sTexte = DecodeTexte(oOctets);
    QCOMPARE(sTexte.size(), oOctets.size());
    // In the first round the index equals the byte value, so position 0xE9 must hold the
    // Windows-1252 character of byte E9.
    QCOMPARE(sTexte.at(0xE9), QChar(u'é'));
}

void TstFichiersTexte::decodeLignes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("attendu");
    // Numbers, counted from 1, of the lines that had to be read as Windows-1252; an empty list
    // means that UTF-8 was enough.
    QTest::addColumn<QList<int>>("windows1252");
    const QStringList lstLignes =
        Lignes({"Nuggets_1;Prévention", "Toss_2;Aléas", "Addition_3;Rôle des acteurs"});
    QTest::addRow("tout en UTF-8") << QByteArray("Nuggets_1;Pr\xc3\xa9vention\r\nToss_2;Al\xc3\xa9"
                                                 "as\r\nAddition_3;R\xc3\xb4le des acteurs\r\n")
                                   << lstLignes << QList<int>();
    // One stray byte garbles its own line only: the accents of the others stay.
    QTest::addRow("une ligne fautive parmi des lignes UTF-8")
        << QByteArray("Nuggets_1;Pr\xc3\xa9vention\nToss_2;Al\xe9"
                      "as\nAddition_3;R\xc3\xb4le des acteurs\n")
        << lstLignes << QList<int> {2};
    QTest::addRow("UTF-8 coupé en fin de ligne")
        << QByteArray("Toss_1;Al\xc3\nToss_2;Al\xc3\xa9"
                      "as")
        << Lignes({"Toss_1;Al\xc3\x83", "Toss_2;Aléas"}) << QList<int> {1};
    QTest::addRow("tout en Windows-1252") << QByteArray("Nuggets_1;Pr\xe9vention\r\nToss_2;Al\xe9"
                                                        "as\r\nAddition_3;R\xf4le des acteurs\r\n")
                                          << lstLignes << QList<int> {1, 2, 3};
    QTest::addRow("fins de ligne CR LF, LF et CR mêlées")
        << QByteArray("Nuggets_1;Pr\xc3\xa9vention\rToss_2;Al\xe9"
                      "as\r\n\nAddition_3;R\xc3\xb4le des acteurs\n\r\x80")
        << Lignes(
               {"Nuggets_1;Prévention", "Toss_2;Aléas", "", "Addition_3;Rôle des acteurs", "", "€"})
        << QList<int> {2, 6};
    QTest::addRow("BOM puis une ligne fautive")
        << QByteArray("\xef\xbb\xbfNuggets_1;Pr\xe9vention\nToss_2;Al\xc3\xa9"
                      "as\nAddition_3;R\xc3\xb4le des acteurs")
        << lstLignes << QList<int> {1};
    // A byte-order mark inside the file is a character, whole or line by line.
    QTest::addRow("BOM en milieu de fichier gardé")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfToss_1;A\n\xef\xbb\xbfToss_2;B\nToss_3;\xe9")
        << QStringList {QStringLiteral("Toss_1;A"), QStringLiteral("\uFEFFToss_2;B"),
                        QStringLiteral("Toss_3;é")}
        << QList<int> {3};
}

void TstFichiersTexte::decodeLignes()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, attendu);
    QFETCH(QList<int>, windows1252);
    const TLignesTexte oLignes = DecodeLignes(octets);
    QCOMPARE(oLignes.lstLignes, attendu);
    QCOMPARE(oLignes.lstLignesWindows1252, windows1252);
    // The readers that split DecodeTexte's text see the same lines.
    QCOMPARE(DecoupeLignes(DecodeTexte(octets)), attendu);

    // Read from a file: no line lost.
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    // The accent in the file name also checks that the loader copes with a path outside ASCII.
    const QString sChemin = oTemp.filePath(QStringLiteral("Typologie pédagogique.txt"));
    QFile oFichier(sChemin);
    // Opened without the Text flag, which on Windows would turn LF into CR LF and change the bytes
    // under test.
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.write(octets);
    // Closing flushes the bytes to disk before the loader opens the file by its path.
    oFichier.close();
    const TLignesTexte oLues = ChargeTexteFichier(sChemin);
    QCOMPARE(oLues.lstLignes, attendu);
    QCOMPARE(oLues.lstLignesWindows1252, windows1252);
    QCOMPARE(ChargeLignesFichier(sChemin), attendu);
}

void TstFichiersTexte::chargeCinquanteLignes()
{
    // CT_FIXTURES_DIR must be a string literal supplied by the build, since it is joined to the
    // next literal at compile time.
    const QStringList lstLignes
            = ChargeLignesFichier(QStringLiteral(CT_FIXTURES_DIR "/noyau/cinquante_lignes.txt"));
    QCOMPARE(lstLignes.size(), 50);
    // A null QString equals an empty one, so this counts the empty lines and shows that they are
    // kept in the total of 50.
    QCOMPARE(lstLignes.count(QString()), 3);
    QCOMPARE(lstLignes.first(), QStringLiteral("Toss_1;Culture G"));
}

void TstFichiersTexte::chargeFichierIllisible()
{
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    const QString sAbsent = oTemp.filePath(QStringLiteral("absent.txt"));
    struct TCas
    {
        QString sChemin;
        QString sRaison;
    };
    // An empty path is expected to give the same reason as an absent file, while an existing
    // folder has its own reason.
    const TCas lstCas[] = {
            {sAbsent, QStringLiteral("Le fichier spécifié est introuvable.")},
            {QString(), QStringLiteral("Le fichier spécifié est introuvable.")},
            {oTemp.path(), QStringLiteral("Le chemin désigne un dossier, pas un fichier.")},
    };
    for (const TCas &oCas : lstCas) {
        try {
            ChargeLignesFichier(oCas.sChemin);
            QFAIL("pas d'erreur");
        } catch (const EErreur &e) {
            // The message shows the path with the platform's separators, so the expected text goes
            // through the same conversion; on Windows its slashes become backslashes.
            QCOMPARE(e.Message(),
                     QStringLiteral("Impossible d'ouvrir le fichier \"")
                             + QDir::toNativeSeparators(oCas.sChemin) + QStringLiteral("\". ")
                             + oCas.sRaison);
        }
    }
}

void TstFichiersTexte::chargeFichierSansDroit()
{
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    const QString sChemin = oTemp.filePath(QStringLiteral("verrouille.txt"));
    QFile oFichier(sChemin);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.write("a\n");
    oFichier.close();
    // Windows has no read right to take away (only the read-only attribute).
    if (!oFichier.setPermissions(QFileDevice::Permissions()))
        QSKIP("this file system cannot take the read right away (Windows)");
    // Removing the permissions does not prove that reading fails: a privileged account still opens
    // the file. This probe skips the test in that case instead of reporting a false failure.
    QFile oEssai(sChemin);
    if (oEssai.open(QIODevice::ReadOnly))
        QSKIP("the account reads files without permission (administrator)");
    try {
        ChargeLignesFichier(sChemin);
        QFAIL("pas d'erreur");
    } catch (const EErreur &e) {
        // Only the reason is compared, because chargeFichierIllisible already covers the start of
        // the message; qPrintable shows the full text on failure.
        QVERIFY2(e.Message().endsWith(QStringLiteral("Accès refusé.")), qPrintable(e.Message()));
    }
}

// Generates a main without an application object, which these tests do not need. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp.
QTEST_APPLESS_MAIN(TstFichiersTexte)
#include "tst_fichierstexte.moc"
