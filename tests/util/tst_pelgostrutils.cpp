/*
 * Checks helpers that replace text, pad text, format signed numbers and dates, and make sure a
 * folder exists. Apart from the folder test, the tests are tables: a _data slot supplies rows to
 * the slot of the same name, which makes one call per row and compares the result. The expected
 * values fix the behaviour on awkward input, such as empty patterns, negative lengths, integer
 * limits and dates that are not dates. Two tests depend on their surroundings: the fallback to
 * today's date reads the clock, and the folder test works in a temporary directory.
 */
#include "util/Pelgo_StrUtils.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

// The slots stay private and paired by name, X with X_data; renaming one alone leaves the test
// without rows to fetch.
class TstPelgoStrUtils : public QObject
{
    Q_OBJECT

private slots:
    void remplaceTout_data();
    void remplaceTout();
    void completeTexte_data();
    void completeTexte();
    void formateNombreSigne_data();
    void formateNombreSigne();
    void formateDate_data();
    void formateDate();
    void dateInvalideDonneAujourdhui_data();
    void dateInvalideDonneAujourdhui();
    void assureDossier();
};

void TstPelgoStrUtils::remplaceTout_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ancien");
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("espaces retirés") << "Sel ou Poivre"
                                     << " "
                                     << ""
                                     << "SelouPoivre";
    // The search goes from left to right and resumes after each match: the first "aa" becomes "b"
    // and the single "a" left over is kept, hence "ba" and not "ab" or "bb".
    QTest::addRow("sans chevauchement") << "aaa"
                                        << "aa"
                                        << "b"
                                        << "ba";
    // An empty pattern leaves the text as it is; inserting "x" between the letters would fail this
    // row.
    QTest::addRow("motif vide") << "abc"
                                << ""
                                << "x"
                                << "abc";
    QTest::addRow("texte vide") << ""
                                << " "
                                << ""
                                << "";
    // The inserted text is not searched again. Otherwise "x" replaced by "xx" would keep finding
    // new matches without end.
    QTest::addRow("remplacement contenant le motif") << "x"
                                                     << "x"
                                                     << "xx"
                                                     << "xx";
    QTest::addRow("sensible à la casse") << "Menus"
                                         << "m"
                                         << "M"
                                         << "Menus";
    QTest::addRow("toutes les occurrences") << "C:/a.exe/b.exe"
                                            << ".exe"
                                            << ".ini"
                                            << "C:/a.ini/b.ini";
}

void TstPelgoStrUtils::remplaceTout()
{
    QFETCH(QString, texte);
    QFETCH(QString, ancien);
    QFETCH(QString, nouveau);
    QFETCH(QString, attendu);
    QCOMPARE(RemplaceTout(texte, ancien, nouveau), attendu);
}

void TstPelgoStrUtils::completeTexte_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QChar>("caractere");
    QTest::addColumn<bool>("aDroite");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("espace à gauche") << "7" << 2 << QChar(u' ') << false << " 7";
    QTest::addRow("espace à droite") << "7" << 2 << QChar(u' ') << true << "7 ";
    // Zeros go to the left even when the right is asked for, because "70" would be another number
    // than 7.
    QTest::addRow("zéro demandé à droite va à gauche") << "7" << 2 << QChar(u'0') << true << "07";
    // The length is a minimum, so longer text comes back whole; the negative length in the next
    // row follows the same rule.
    QTest::addRow("jamais raccourci") << "123" << 2 << QChar(u' ') << false << "123";
    QTest::addRow("longueur négative") << "ab" << -5 << QChar(u' ') << false << "ab";
    QTest::addRow("texte vide") << "" << 3 << QChar(u'*') << false << "***";
}

void TstPelgoStrUtils::completeTexte()
{
    QFETCH(QString, texte);
    QFETCH(int, longueur);
    QFETCH(QChar, caractere);
    QFETCH(bool, aDroite);
    QFETCH(QString, attendu);
    QCOMPARE(CompleteTexte(texte, longueur, caractere, aDroite), attendu);
}

void TstPelgoStrUtils::formateNombreSigne_data()
{
    QTest::addColumn<int>("valeur");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<bool>("aDroite");
    QTest::addColumn<QString>("attendu");
    // The width covers the digits alone and the sign comes on top: 7 on 2 digits gives three
    // characters, "+07".
    QTest::addRow("7") << 7 << 2 << false << "+07";
    QTest::addRow("-3") << -3 << 2 << false << "-03";
    // Zero takes the plus sign, so the result has a sign in each of these rows.
    QTest::addRow("0") << 0 << 2 << false << "+00";
    QTest::addRow("125") << 125 << 2 << false << "+125";
    QTest::addRow("largeur 1") << 2 << 1 << true << "+2";
    QTest::addRow("-3 largeur 1") << -3 << 1 << true << "-3";
    QTest::addRow("plus grand") << std::numeric_limits<int>::max() << 2 << false << "+2147483647";
    // The absolute value of the smallest int does not fit an int, so negating the value before
    // formatting it would overflow; the digits have to be obtained another way.
    QTest::addRow("plus petit") << std::numeric_limits<int>::min() << 2 << false << "-2147483648";
}

void TstPelgoStrUtils::formateNombreSigne()
{
    QFETCH(int, valeur);
    QFETCH(int, longueur);
    QFETCH(bool, aDroite);
    QFETCH(QString, attendu);
    QCOMPARE(FormateNombreSigne(valeur, longueur, QChar(u'0'), aDroite), attendu);
}

void TstPelgoStrUtils::formateDate_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("attendu");
    // OLE day counts: 45292 is 1 January 2024, 44994 is 9 March 2023.
    QTest::addRow("aaaammjj 1er janvier 2024") << "yyyymmdd" << 45292.0 << "20240101";
    QTest::addRow("aaaammjj 9 mars 2023") << "yyyymmdd" << 44994.0 << "20230309";
    // The fraction .99 is 23:45:36, still the same day: the date must be cut down, not rounded to
    // the nearest day.
    QTest::addRow("fraction ignorée par la date") << "yyyymmdd" << 44994.99 << "20230309";
    // Day 1 is 31 December 1899 because day 0 of this count is 30 December 1899.
    QTest::addRow("premier jour") << "yyyy-mm-dd" << 1.0 << "1899-12-31";
    // The same letters "mm" mean the month after "dd/" and the minutes after "hh:". Half a day
    // plus 7 minutes gives 12:07:00, although the sum is not exact in binary, so the seconds need
    // rounding.
    QTest::addRow("heure et minutes")
            << "dd/mm/yy hh:mm:ss" << 44994.5 + 1.0 / 24 / 60 * 7 << "09/03/23 12:07:00";
    // Quoted text is copied without its quotes, so the letters of "le" are not read as codes;
    // single d and m give no leading zero.
    QTest::addRow("texte entre guillemets") << "\"le\" d m yyyy" << 44994.0 << "le 9 3 2023";
    // About 9 microseconds before midnight the time rounds up to 00, and the date must move to the
    // 10th with it. Rounding the time alone would give the 9th at 00, a day too early.
    QTest::addRow("arrondi à minuit") << "yyyymmdd hh" << 44994.0 + 0.9999999999 << "20230310 00";
}

void TstPelgoStrUtils::formateDate()
{
    QFETCH(QString, format);
    QFETCH(double, date);
    QFETCH(QString, attendu);
    QCOMPARE(FormateDate(format, date), attendu);
}

void TstPelgoStrUtils::dateInvalideDonneAujourdhui_data()
{
    QTest::addColumn<double>("date");
    QTest::addRow("zéro") << 0.0;
    QTest::addRow("négative") << -12.5;
    // NaN compares false with everything, so a check such as "less than 1" does not catch it; it
    // needs a test of its own or one written the other way round.
    QTest::addRow("pas un nombre") << std::numeric_limits<double>::quiet_NaN();
    QTest::addRow("infinie") << std::numeric_limits<double>::infinity();
    // Far beyond the range of the integer types, so the limit must be tested before the value is
    // converted to a day number.
    QTest::addRow("au-delà de l'an 9999") << 1e300;
}

void TstPelgoStrUtils::dateInvalideDonneAujourdhui()
{
    QFETCH(double, date);
    // The day is read before and after the call because midnight may pass in between; matching
    // either one is enough. Here Qt's own format applies, where months are "MM", unlike the "mm"
    // of FormateDate.
    const QString sAvant = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString sDate = DonneDateAAAAMMJJ(date);
    const QString sApres = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QVERIFY2(sDate == sAvant || sDate == sApres, qPrintable(sDate));
}

// The returned path tells the outcome: the same path when the folder exists or has just been
// created, an empty string otherwise.
void TstPelgoStrUtils::assureDossier()
{
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    const QString sBase = oTemp.path();

    QCOMPARE(AssureDossier(QString()), QString());

    QCOMPARE(AssureDossier(sBase), sBase);

    const QString sNouveau = sBase + QStringLiteral("/sessions");
    QCOMPARE(AssureDossier(sNouveau), sNouveau);
    QVERIFY(QFileInfo(sNouveau).isDir());
    // A second call on the folder just created must succeed as well, so callers need not check for
    // it first.
    QCOMPARE(AssureDossier(sNouveau), sNouveau);

    // Just the last level may be created: when the parent is missing the call fails, and the next
    // check makes sure that the parent was not created along the way.
    const QString sSansParent = sBase + QStringLiteral("/absent/sessions");
    QCOMPARE(AssureDossier(sSansParent), QString());
    QVERIFY(!QFileInfo::exists(sBase + QStringLiteral("/absent")));

    // An ordinary file already holds the name: the call must fail and leave the file in place.
    const QString sFichier = sBase + QStringLiteral("/fichier");
    QFile oFichier(sFichier);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.close();
    QCOMPARE(AssureDossier(sFichier), QString());
    QVERIFY(QFileInfo(sFichier).isFile());
}

QTEST_APPLESS_MAIN(TstPelgoStrUtils)
#include "tst_pelgostrutils.moc"
