/*
 * Checks how a list of played card keys becomes a count per competence, and how those counts
 * become suggestions. Cards map to competences through a TListeNomValeur; CompteCartesJouees
 * writes the totals into the Valorisation of the TListeCompetences entries, and DonneSuggestions
 * reads them back as one bool per entry. The suggestion tests set Valorisation directly, so they
 * do not depend on the counting. Expected lists go by position, so they follow the order of
 * NomsCompetences.
 */
#include "catalogues/Bilan.h"
#include "catalogues/Catalogue.h"
#include "session/Competences.h"

#include <QtTest>

namespace {

const QStringList &NomsCompetences()
{
    static const QStringList lstNoms = {QStringLiteral("Culture G"),
                                        QString::fromUtf8("Prévention"),
                                        QStringLiteral("Commune d'Ostrelle"),
                                        QString::fromUtf8("Aléas"),
                                        QString::fromUtf8("Retours d'expérience"),
                                        QStringLiteral("Cellule de crise"),
                                        QString::fromUtf8("Rôle des acteurs"),
                                        QString::fromUtf8("Règlementation, dispositifs et plans")};
    return lstNoms;
}

// The i-th name added is read back at index i. Comptes and the expected lists rely on this, so
// changing the order of the names means reordering every expected list.
void RemplitCompetences(TListeCompetences &aListe)
{
    for (int i = 0; i < NomsCompetences().size(); ++i)
        aListe.Ajoute(NomsCompetences().at(i), TColor(i + 1));
}

QList<int> Comptes(const TListeCompetences &aListe)
{
    QList<int> lstComptes;
    for (int i = 0; i < aListe.Count(); ++i)
        lstComptes.append(aListe.DonneCompetence(i)->Valorisation);
    return lstComptes;
}

} // namespace

class TestCalculBilan : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in declaration order; suggestions runs once for each row built by
    // suggestions_data.
    void comptage();
    void suggestions_data();
    void suggestions();
    void sansCompetence();
};

// One catalogue, one memo: each kind of line that counts or does not.
void TestCalculBilan::comptage()
{
    const TListeNomValeur oCartes(QStringList{
        QStringLiteral("Toss_1;Culture G"),
        QString::fromUtf8("Toss_1;Aléas"),  // duplicate key: the first line wins
        QString::fromUtf8("Nuggets_3;ALÉAS"),
        QStringLiteral("Nuggets_4;Inconnue"),
        QStringLiteral("Nuggets_5;"),
        QStringLiteral("sans separateur"),
        QString::fromUtf8("MenusB_2;Rôle des acteurs")});
    TListeCompetences oCompetences;
    RemplitCompetences(oCompetences);
    // Index 7 is a competence that no card in this memo reaches, so its expected 0 proves that
    // counting clears old totals first; adding to them would leave 9.
    oCompetences.DonneCompetence(7)->Valorisation = 9;  // stale count, reset

    // "Toss_1" and "toss_1" both count for index 0, since keys ignore case. "nuggets_3" leads to
    // "ALÉAS", which matches "Aléas" at index 3, so the competence name ignores case too, and
    // "MENUSB_2" gives index 6. The rest add nothing: unknown or empty competence, empty key, line
    // without ';', absent card, and a leading space, which is not trimmed.
    CompteCartesJouees({QStringLiteral("Toss_1"), QStringLiteral("toss_1"),
                        QStringLiteral("nuggets_3"), QStringLiteral("Nuggets_4"),
                        QStringLiteral("Nuggets_5"), QString(), QStringLiteral("sans separateur"),
                        QStringLiteral("Toss_2"), QStringLiteral(" Toss_1"),
                        QStringLiteral("MENUSB_2")},
                       oCartes, oCompetences);

    QCOMPARE(Comptes(oCompetences), (QList<int>{2, 0, 0, 1, 0, 0, 1, 0}));
}

// A competence is suggested when its count does not exceed the mean, which is the sum divided by
// the number of competences and rounded down. With sum 9 over 8 entries the mean is 1, so counts 3
// and 2 are refused while 1 and 0 pass. With sum 7 it is 0, so just the entries at 0 pass.
void TestCalculBilan::suggestions_data()
{
    QTest::addColumn<QList<int>>("comptes");
    QTest::addColumn<QList<bool>>("suggeres");
    const bool o = true, n = false;
    QTest::addRow("rien joué") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0}
                               << QList<bool>{o, o, o, o, o, o, o, o};
    QTest::addRow("une carte, moyenne 0") << QList<int>{0, 0, 0, 1, 0, 0, 0, 0}
                                          << QList<bool>{o, o, o, n, o, o, o, o};
    QTest::addRow("une de chaque, moyenne 1") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1}
                                              << QList<bool>{o, o, o, o, o, o, o, o};
    QTest::addRow("somme 8, moyenne 1") << QList<int>{2, 1, 1, 1, 1, 1, 1, 0}
                                        << QList<bool>{n, o, o, o, o, o, o, o};
    QTest::addRow("somme 9, reste ignoré") << QList<int>{3, 2, 1, 1, 1, 1, 0, 0}
                                           << QList<bool>{n, n, o, o, o, o, o, o};
    QTest::addRow("somme 7, moyenne 0") << QList<int>{7, 0, 0, 0, 0, 0, 0, 0}
                                        << QList<bool>{n, o, o, o, o, o, o, o};
}

void TestCalculBilan::suggestions()
{
    QFETCH(QList<int>, comptes);
    QFETCH(QList<bool>, suggeres);
    TListeCompetences oCompetences;
    RemplitCompetences(oCompetences);
    for (int i = 0; i < comptes.size(); ++i)
        oCompetences.DonneCompetence(i)->Valorisation = comptes.at(i);
    QCOMPARE(DonneSuggestions(oCompetences), suggeres);
}

// With an empty list the mean would have no divisor. Counting must cope with a card whose
// competence is not in the list, and the suggestions must come back empty.
void TestCalculBilan::sansCompetence()
{
    TListeCompetences oCompetences;
    CompteCartesJouees({QStringLiteral("Toss_1")},
                       TListeNomValeur(QStringList{QStringLiteral("Toss_1;Culture G")}),
                       oCompetences);
    QVERIFY(DonneSuggestions(oCompetences).isEmpty());
}

// The class is declared in a .cpp file, so the moc code for Q_OBJECT has to be included after it.
// No application object is created, so the slots cannot rely on one.
QTEST_APPLESS_MAIN(TestCalculBilan)
#include "tst_calculbilan.moc"
