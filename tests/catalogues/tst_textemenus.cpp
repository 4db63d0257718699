/*
 * Checks the text of a menu card and the vertical position of the central line among three, both
 * computed from plain values without a window. Each test fetches its rows from the "_data" slot
 * beside it and compares one result per row.
 */
#include "catalogues/Menus.h"

#include <QtTest>

class TestTexteMenus : public QObject
{
    Q_OBJECT
private slots:
    void texte_data();
    void texte();
    void hautCentral_data();
    void hautCentral();
};

void TestTexteMenus::texte_data()
{
    QTest::addColumn<bool>("bleu");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("bleu 1") << true << 1 << QStringLiteral("Poulet basquaise")
                            << QStringLiteral("Menu Cordon Bleu 1 : Poulet basquaise");
    // An empty title leaves the separator, trailing space included.
    QTest::addRow("bleu 2 sans titre") << true << 2 << QString()
                                       << QStringLiteral("Menu Cordon Bleu 2 : ");
    QTest::addRow("rouge, numéro ignoré") << false << 2 << QStringLiteral("Tarte")
                                          << QStringLiteral("Menu Cordon Rouge : Tarte");
}

void TestTexteMenus::texte()
{
    QFETCH(bool, bleu);
    QFETCH(int, numero);
    QFETCH(QString, titre);
    QFETCH(QString, attendu);
    QCOMPARE(DonneTexteMenu(bleu, numero, titre), attendu);
}

void TestTexteMenus::hautCentral_data()
{
    QTest::addColumn<int>("fenetre");
    QTest::addColumn<int>("h1");
    QTest::addColumn<int>("h2");
    QTest::addColumn<int>("h3");
    QTest::addColumn<int>("attendu");
    // The three lines take 216, which leaves 552; half of that, 276, plus one line of 72 gives
    // 348.
    QTest::addRow("768, lignes de 72") << 768 << 72 << 72 << 72 << 348;
    // 553 / 2 drops the half, so the result does not move.
    QTest::addRow("reste impair") << 769 << 72 << 72 << 72 << 348;
    // A window smaller than the three lines: -3 / 2 gives -1, not -2.
    QTest::addRow("fenêtre trop petite") << 200 << 72 << 72 << 59 << 71;
}

void TestTexteMenus::hautCentral()
{
    QFETCH(int, fenetre);
    QFETCH(int, h1);
    QFETCH(int, h2);
    QFETCH(int, h3);
    QFETCH(int, attendu);
    QCOMPARE(DonneHautMenuCentral(fenetre, h1, h2, h3), attendu);
}

QTEST_APPLESS_MAIN(TestTexteMenus)
#include "tst_textemenus.moc"
