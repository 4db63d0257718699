/*
 * Checks the host's notes and the refereeing rule that DonneNotesAnimateur returns for a round
 * name. The notes are a single text whose lines are joined by CRLF. The second argument is a draw
 * function that takes a bound and returns an index. The tests pass their own in place of chance,
 * to force each opening of the Menus round and to show that other names draw nothing.
 */
#include "catalogues/NotesAnimateur.h"

#include <QTest>

class TstNotesAnimateur : public QObject
{
    Q_OBJECT

private slots:
    void troisLignes_data();
    void troisLignes();
    void menusSelonLeTirage();
    void tirageSeulementPourLesMenus();
};

void TstNotesAnimateur::troisLignes_data()
{
    QTest::addColumn<QString>("epreuve");
    // Only the first line of the notes is given here; the other two are checked in troisLignes
    // without a column of their own.
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("arbitrage");
    QTest::addRow("Toss") << "Toss"
                          << "<oreillette> Ah, on me dit que le Toss du Jour va vous être servi"
                          << "Grand Miam";
    QTest::addRow("Nuggets") << "Nuggets"
                             << "On va commencer par les nuggets"
                             << "3 cartes par équipe. 1 Miam par bonne réponse. Le Miam ne va pas "
                                "à l'équipe adverse.";
    QTest::addRow("Sel ou Poivre") << "Sel ou Poivre"
                                   << "Maintenant le Sel ou Poivre"
                                   << "1 seule carte. 1 Miam par bonne réponse. Le Miam va à "
                                      "l'équipe adverse sinon.";
    QTest::addRow("Addition") << "Addition"
                              << "Je vous envoie l'Addition"
                              << "Autant de cartes que néc. 3 Miams par bonne réponse. Les 3 "
                                 "Miams vont à l'équipe adverse sinon.";
    // The curly apostrophes are part of the expected text. Straight ones, as used in the rows
    // above, would make the comparison fail.
    QTest::addRow("Crokal de la Mort") << "Crokal de la Mort"
                                       << "Bravo ! C’est l’heure maintenant du Crokal de la Mort"
                                       << "Grand Miam";
}

void TstNotesAnimateur::troisLignes()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, debut);
    QFETCH(QString, arbitrage);
    // No draw function is given, so a round of this table that tried to draw could not work.
    const TNotesAnimateur oNotes = DonneNotesAnimateur(epreuve, nullptr);
    const QStringList lstLignes = oNotes.sNotes.split(QStringLiteral("\r\n"));
    QCOMPARE(lstLignes.size(), 3);
    QCOMPARE(lstLignes.at(0), debut);
    QCOMPARE(lstLignes.at(1), QStringLiteral("<jingle>"));
    // The split only cuts at a full CRLF, so a lone CR or LF would still be inside the last line
    // and is looked for here.
    QVERIFY(!lstLignes.at(2).contains(QLatin1Char('\r'))
            && !lstLignes.at(2).contains(QLatin1Char('\n')));
    QCOMPARE(oNotes.sArbitrage, arbitrage);
}

void TstNotesAnimateur::menusSelonLeTirage()
{
    const QStringList &lstOuvertures = DonneOuverturesMenus();
    QCOMPARE(lstOuvertures.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // Starts at -1 so that a draw function that is never called fails the comparison with 6
        // below.
        int iBorne = -1;
        const TNotesAnimateur oNotes = DonneNotesAnimateur(QStringLiteral("Menus"), [&](int n) {
            iBorne = n;
            // Returning i picks each opening in turn. The bound 6 is exclusive, as the valid
            // indexes run from 0 to 5.
            return i;
        });
        QCOMPARE(iBorne, 6);
        // The next sentence is appended directly, so each opening must end with the space that
        // separates them.
        QVERIFY(lstOuvertures.at(i).endsWith(QLatin1Char(' ')));
        QCOMPARE(oNotes.sNotes,
                 QStringLiteral("<oreillette> Ah ! Les menus sont prêts !\r\n<jingle>\r\n")
                         + lstOuvertures.at(i)
                         + QStringLiteral("C'est pas un questionnaire de rapidité... Et si vous "
                                          "voulez un avant goût, demandez-moi ! (parcourir le menu "
                                          "dur à la fin)."));
        QCOMPARE(oNotes.sArbitrage,
                 QStringLiteral("2 Bleus - 1 Rouge. 1 Miam par bonne réponse. Le Miam ne va pas à "
                                "l'équipe adverse."));
    }
    // Fixes the text at index 0, since the loop compares the notes with the list itself and would
    // accept any wording.
    QCOMPARE(lstOuvertures.at(0),
             QStringLiteral("Les menus que vous propose l’équipe du Crokal "
                            "Tamba aujourd’hui sont les suivants... "));
}

void TstNotesAnimateur::tirageSeulementPourLesMenus()
{
    // Counts the calls over all the names, "Toss" included, although that one has texts of its own
    // and is left out of the comparison with the defaults.
    int iTirages = 0;
    const auto fHasard = [&](int) {
        ++iTirages;
        return 0;
    };
    // Round names compare exactly: another spelling gets the default texts.
    for (const QString &sNom :
         {QStringLiteral("Toss"), QStringLiteral("menus"), QStringLiteral("Epreuve"), QString()}) {
        const TNotesAnimateur oNotes = DonneNotesAnimateur(sNom, fHasard);
        if (sNom != QStringLiteral("Toss"))
            QCOMPARE(oNotes,
                     (TNotesAnimateur {QStringLiteral("à voir avec le Grand Miam !"),
                                       QStringLiteral("Grand Miam")}));
    }
    QCOMPARE(iTirages, 0);
}

QTEST_APPLESS_MAIN(TstNotesAnimateur)
#include "tst_notesanimateur.moc"
