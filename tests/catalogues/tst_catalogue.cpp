/*
 * Checks the path from a catalogue text file to the competence of a chosen card. TListeNomValeur
 * holds "name;value" lines and finds the first match for a name; ItemsCartesEpreuve lists the card
 * items under an épreuve key, ItemAvant orders them, and DonneCleCarte turns a chosen item back
 * into the name to look up. The last test chains these steps on the fixture file. Several tests
 * share that file, so their expected rows change with its lines and their order.
 */
#include "catalogues/Catalogue.h"
#include "util/Erreurs.h"

#include <QTest>
#include <algorithm>

namespace {

// The literals are decoded as UTF-8, so accented and non-Latin names reach the tests intact.
QStringList Lignes(std::initializer_list<const char *> aLignes)
{
    QStringList lstLignes;
    for (const char *p : aLignes)
        lstLignes.append(QString::fromUtf8(p));
    return lstLignes;
}

// CT_FIXTURES_DIR must be defined by the build as a string literal, since it is joined to the path
// by literal concatenation.
const QString kTypologie = QStringLiteral(CT_FIXTURES_DIR "/noyau/typologie.txt");

} // namespace

class TstCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void nomsEtValeurs();
    void indexCommeComparaisonSansCasse();
    void chargeFichierEchoueVide();
    void cleEpreuve_data();
    void cleEpreuve();
    void itemsEpreuve_data();
    void itemsEpreuve();
    void triDesNumeros_data();
    void triDesNumeros();
    void cleCarte_data();
    void cleCarte();
    void choixDUneCarteRetrouveSaCompetence_data();
    void choixDUneCarteRetrouveSaCompetence();
};

void TstCatalogue::nomsEtValeurs()
{
    // The name ends at the first ';' and later ones stay in the value, hence "Culture G;suite". A
    // line without ';' still takes an index and counts in Count(), but its name and value both
    // read as empty.
    const TListeNomValeur oListe(Lignes(
            {"Toss_1;Culture G;suite", "sans séparateur", ";sans nom", "TOSS_1;autre", "x;"}));
    QCOMPARE(oListe.Count(), 5);
    QCOMPARE(oListe.Name(0), QStringLiteral("Toss_1"));
    QCOMPARE(oListe.ValueFromIndex(0), QStringLiteral("Culture G;suite"));
    QCOMPARE(oListe.Name(1), QString());
    QCOMPARE(oListe.ValueFromIndex(1), QString());
    QCOMPARE(oListe.IndexOfName(QStringLiteral("toss_1")), 0);
    QCOMPARE(oListe.Value(QStringLiteral("TOSS_1")), QStringLiteral("Culture G;suite"));
    // "x;" is found at index 4 although its value is empty. Value() returns an empty string for an
    // absent name as well, so only IndexOfName tells the two cases apart.
    QCOMPARE(oListe.IndexOfName(QStringLiteral("x")), 4);
    QCOMPARE(oListe.Value(QStringLiteral("x")), QString());
    // Neither a line without ';' nor the empty name is ever found.
    QCOMPARE(oListe.IndexOfName(QStringLiteral("sans séparateur")), -1);
    QCOMPARE(oListe.IndexOfName(QString()), -1);
    QCOMPARE(oListe.Value(QStringLiteral("absent")), QString());
}

void TstCatalogue::indexCommeComparaisonSansCasse()
{
    // The lookup table must agree with a first-match scan that compares names
    // ignoring case, accented and non-Latin letters included.
    const QStringList lstLignes
            = Lignes({"Prévention;1", "PRÉVENTION;2", "Σίσυφος;3", "σίσυφοσ;4", "Straße;5",
                      "STRASSE;6", "ǅemal;7", "ǆemal;8", "İstanbul;9", "istanbul;10", "Ωmega;11"});
    const TListeNomValeur oListe(lstLignes);
    // Comparison folds one character to one character, so "STRAßE" must find "Straße" at index 4
    // and "strasse" must find "STRASSE" at index 5. A table keyed on upper-cased names would turn
    // "ß" into "SS" and send both to the same line.
    const QStringList lstRecherches
            = Lignes({"prévention", "PRÉVENTION", "ΣΊΣΥΦΟΣ", "σίσυφος", "strasse", "STRAßE",
                      "Ǆemal", "ǆemal", "istanbul", "İSTANBUL", "ωmega", "Ωmega"});
    for (const QString &sNom : lstRecherches) {
        int iAttendu = -1;
        for (int i = 0; i < oListe.Count(); ++i) {
            if (QString::compare(oListe.Name(i), sNom, Qt::CaseInsensitive) == 0) {
                iAttendu = i;
                break;
            }
        }
        QCOMPARE(oListe.IndexOfName(sNom), iAttendu);
    }
    // A fixed answer, so that the test does not rest on the scan alone: of the two spellings at 0
    // and 1, the first wins.
    QCOMPARE(oListe.IndexOfName(QStringLiteral("prévention")), 0);
}

void TstCatalogue::chargeFichierEchoueVide()
{
    TListeNomValeur oListe;
    oListe.ChargeFichier(kTypologie);
    QCOMPARE(oListe.Count(), 18);
    QVERIFY(oListe.IndexOfName(QStringLiteral("Toss_1")) >= 0);
    // A failed load throws and also drops the 18 lines loaded before. The lookup table must be
    // emptied with them, or IndexOfName would return a position that no longer exists.
    QVERIFY_THROWS_EXCEPTION(
            EErreur, oListe.ChargeFichier(QStringLiteral(CT_FIXTURES_DIR "/noyau/absent.txt")));
    QCOMPARE(oListe.Count(), 0);
    QCOMPARE(oListe.IndexOfName(QStringLiteral("Toss_1")), -1);

    // Reloading after the failure shows that the object stays usable; Clear() must then empty the
    // lookup table as well as the lines.
    oListe.ChargeFichier(kTypologie);
    oListe.Clear();
    QCOMPARE(oListe.IndexOfName(QStringLiteral("Toss_1")), -1);
}

// The key is the name without its spaces. Colour matters for "Menus" alone, which gets "B" or "R";
// "Crokal de la Mort" with bleu false gets no suffix.
void TstCatalogue::cleEpreuve_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<bool>("bleu");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("Toss") << "Toss" << true << "Toss";
    QTest::addRow("Sel ou Poivre") << "Sel ou Poivre" << true << "SelouPoivre";
    QTest::addRow("Crokal de la Mort") << "Crokal de la Mort" << false << "CrokaldelaMort";
    QTest::addRow("Menus bleu") << "Menus" << true << "MenusB";
    QTest::addRow("Menus rouge") << "Menus" << false << "MenusR";
}

void TstCatalogue::cleEpreuve()
{
    QFETCH(QString, epreuve);
    QFETCH(bool, bleu);
    QFETCH(QString, attendu);
    QVERIFY(EstNomEpreuve(epreuve));
    QCOMPARE(DonneCleEpreuve(epreuve, bleu), attendu);
}

// "items" is the order in which ItemsCartesEpreuve returns the cards, and "tries" the order after
// sorting with ItemAvant. Items shorter than two characters are padded with a leading space,
// duplicates are kept, and "05" stays distinct from a padded number. An empty or unknown key gives
// an empty list.
void TstCatalogue::itemsEpreuve_data()
{
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("tries");
    QTest::addRow("Nuggets, casse et zéros")
            << "Nuggets" << Lignes({"10", " 3", " 4", "05"}) << Lignes({" 3", " 4", "05", "10"});
    QTest::addRow("Toss, doublons gardés")
            << "Toss" << Lignes({" 1", " 1", " 2"}) << Lignes({" 1", " 1", " 2"});
    QTest::addRow("espaces de la clé ignorés") << "SelouPoivre" << Lignes({" 2"}) << Lignes({" 2"});
    QTest::addRow("clé cherchée sans casse")
            << "nuggets" << Lignes({"10", " 3", " 4", "05"}) << Lignes({" 3", " 4", "05", "10"});
    QTest::addRow("Menus bleus") << "MenusB" << Lignes({" 2", " 1"}) << Lignes({" 1", " 2"});
    QTest::addRow("Menus rouge") << "MenusR" << Lignes({" 1"}) << Lignes({" 1"});
    QTest::addRow("numéros non entiers")
            << "Addition" << Lignes({" a", "xy"}) << Lignes({" a", "xy"});
    QTest::addRow("aucune épreuve choisie") << "" << QStringList() << QStringList();
    QTest::addRow("épreuve inconnue") << "Quiz" << QStringList() << QStringList();
}

// Numbers compare by value, so "99" comes before "100" and "101" before "1000", which text order
// would reverse. Other items follow all numbers. Equal values fall back to text order: " 12",
// "012", "12", because a space sorts before '0' and '0' before '1'.
void TstCatalogue::triDesNumeros_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("tries");
    QTest::addRow("cartes 100 et plus après 99")
        << Lignes({" 1", "100", " 9", "10", "11", "99", "1000", "101"})
        << Lignes({" 1", " 9", "10", "11", "99", "100", "101", "1000"});
    QTest::addRow("nombres avant les autres, même valeur dans l'ordre écrit")
        << Lignes({" b", "12", "012", " 3", " A", "-1", " 12"})
        << Lignes({"-1", " 3", " 12", "012", "12", " A", " b"});
}

// The order of the card lists, each list sorted from two starting orders.
void TstCatalogue::triDesNumeros()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, tries);
    QStringList lstItems = items;
    std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);
    QCOMPARE(lstItems, tries);
    // A stable sort keeps the incoming order of items that ItemAvant does not separate. Starting
    // again from the reverse would therefore expose a tie between different texts such as "012"
    // and "12".
    std::reverse(lstItems.begin(), lstItems.end());
    std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);
    QCOMPARE(lstItems, tries);
}

void TstCatalogue::itemsEpreuve()
{
    QFETCH(QString, cle);
    QFETCH(QStringList, items);
    QFETCH(QStringList, tries);
    TListeNomValeur oCartes;
    oCartes.ChargeFichier(kTypologie);
    QStringList lstItems = ItemsCartesEpreuve(oCartes, cle);
    // Compared before sorting: ItemsCartesEpreuve does not sort, so a caller that needs ordered
    // cards must apply ItemAvant itself.
    QCOMPARE(lstItems, items);
    std::stable_sort(lstItems.begin(), lstItems.end(), ItemAvant);
    QCOMPARE(lstItems, tries);
}

// An item that reads as an integer is written back in plain form, so " 3" gives "Nuggets_3", "05"
// gives "Nuggets_5" and "+7" gives "Toss_7". Other text is appended unchanged, space included, and
// an empty item leaves "Toss_". The épreuve name must match exactly, case included; otherwise the
// key is empty.
void TstCatalogue::cleCarte_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<bool>("bleu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("Nuggets 3") << "Nuggets" << true << " 3"
                               << "Nuggets_3";
    QTest::addRow("Sel ou Poivre 12") << "Sel ou Poivre" << true << "12"
                                      << "SelouPoivre_12";
    QTest::addRow("Menus rouge 2") << "Menus" << false << " 2"
                                   << "MenusR_2";
    QTest::addRow("Menus bleu 2") << "Menus" << true << " 2"
                                  << "MenusB_2";
    QTest::addRow("zéros en tête retirés") << "Nuggets" << true << "05"
                                           << "Nuggets_5";
    QTest::addRow("signe") << "Toss" << true << "+7"
                           << "Toss_7";
    QTest::addRow("pas un nombre, espaces gardés") << "Addition" << true << " a"
                                                   << "Addition_ a";
    QTest::addRow("item vide") << "Toss" << true << ""
                               << "Toss_";
    QTest::addRow("nom hors épreuves") << "Generique" << true << " 3"
                                       << "";
    QTest::addRow("casse différente") << "toss" << true << " 3"
                                      << "";
    QTest::addRow("aucune épreuve") << "" << true << " 3"
                                    << "";
}

void TstCatalogue::cleCarte()
{
    QFETCH(QString, epreuve);
    QFETCH(bool, bleu);
    QFETCH(QString, item);
    QFETCH(QString, attendu);
    QCOMPARE(DonneCleCarte(epreuve, bleu, item), attendu);
    // Every key built is one that a game's journal gives back.
    QCOMPARE(EstCleCarteConstruite(attendu), !attendu.isEmpty());
}

// An empty competence can mean a blank value or a key that finds no line. Item "05" is listed, yet
// its key is "Nuggets_5", which does not match a name written with the zero. Likewise " a" keeps
// its space in "Addition_ a" and finds nothing, while "xy" needs no padding and is found. Names
// written with spaces in the file are listed too, but the key without spaces misses them.
void TstCatalogue::choixDUneCarteRetrouveSaCompetence_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("competence");
    QTest::addRow("Nuggets 3") << "Nuggets"
                               << " 3"
                               << "Culture G";
    QTest::addRow("ligne en minuscules") << "Nuggets"
                                         << " 4"
                                         << "Prévention";
    QTest::addRow("doublon: la première ligne") << "Toss"
                                                << " 1"
                                                << "Culture G";
    QTest::addRow("clé écrite avec espaces") << "Sel ou Poivre"
                                             << " 2"
                                             << "";
    QTest::addRow("numéro avec zéro") << "Nuggets"
                                      << "05"
                                      << "";
    QTest::addRow("un caractère non chiffre") << "Addition"
                                              << " a"
                                              << "";
    QTest::addRow("deux caractères non chiffres") << "Addition"
                                                  << "xy"
                                                  << "Culture G";
    QTest::addRow("séparateurs suivants gardés") << "Crokal de la Mort"
                                                 << " 7"
                                                 << "Culture G;suite";
    QTest::addRow("compétence vide") << "Toss"
                                     << " 2"
                                     << "";
}

void TstCatalogue::choixDUneCarteRetrouveSaCompetence()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, item);
    QFETCH(QString, competence);
    TListeNomValeur oCartes;
    oCartes.ChargeFichier(kTypologie);
    // Makes sure the item is really offered for this épreuve. Without it, a mistyped item in a row
    // that expects an empty competence would pass unnoticed.
    QVERIFY(ItemsCartesEpreuve(oCartes, DonneCleEpreuve(epreuve, true)).contains(item));
    QCOMPARE(oCartes.Value(DonneCleCarte(epreuve, true, item)), competence);
}

QTEST_APPLESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
