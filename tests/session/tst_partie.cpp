// The game model alone: tables of changes and the state they leave.
#include "session/Partie.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Steps: "K+3", "M-2": a score change; "K=7": a score set; "U": take back;
// "tK5", "cM4": the display's text, the console's label; "rK?", "rM~", "r-":
// the responding team with its question open, its answer pending, none;
// "e:Nuggets": a round; "c:Toss_1": a card; "m:A|B|": the memo typed by the
// host ("|" for a new line); "o:rouge", "o:bleu": the kind of menus listed;
// "S": memo saved; "I": teams
// swapped; "D": display swapped; "L": display back on its start-up sides.
void Joue(TPartie &aPartie, const QString &aPas)
{
    // A step must have at least one character; Pas() ensures it by dropping empty parts.
    const QChar c = aPas.at(0);
    // Holds the team for the "t", "c" and "r" steps, which name it second. Score steps begin with
    // the team and test c instead.
    const bool bMayo = aPas.size() > 1 && aPas.at(1) == QLatin1Char('M');
    // The order of the tests matters. "c:Toss_1" tried as a console step would set Ketchup's label
    // to 0, "K=7" tried as a change would add 0, and "r-" has no third character for the general
    // "r" branch to read.
    if (aPas.startsWith(QStringLiteral("e:")))
        aPartie.ChoisitEpreuve(aPas.mid(2));
    else if (aPas.startsWith(QStringLiteral("c:")))
        aPartie.AjouteCarte(aPas.mid(2));
    else if (aPas.startsWith(QStringLiteral("o:")))
        aPartie.ChoisitCordon(aPas.mid(2) == QStringLiteral("rouge"));
    else if (aPas.startsWith(QStringLiteral("m:")))
        aPartie.CorrigeMemo(aPas.mid(2).replace(QLatin1Char('|'), QLatin1Char('\n')));
    else if ((c == QLatin1Char('K') || c == QLatin1Char('M')) && aPas.at(1) == QLatin1Char('='))
        aPartie.FixeScore(c == QLatin1Char('M'), aPas.mid(2).toInt());
    else if (c == QLatin1Char('K') || c == QLatin1Char('M'))
        aPartie.ChangeScore(c == QLatin1Char('M'), aPas.mid(1).toInt());
    else if (c == QLatin1Char('U'))
        aPartie.AnnuleDernierScore();
    else if (c == QLatin1Char('t'))
        aPartie.AfficheTexte(bMayo, aPas.mid(2).toInt());
    else if (c == QLatin1Char('c'))
        aPartie.AfficheConsole(bMayo, aPas.mid(2).toInt());
    else if (aPas == QStringLiteral("r-"))
        aPartie.SetEquipeRepondante(QString(), TEtatReponse::Aucune);
    else if (c == QLatin1Char('r'))
        aPartie.SetEquipeRepondante(TPartie::NomEquipe(bMayo),
                                    aPas.at(2) == QLatin1Char('?') ? TEtatReponse::Question
                                                                   : TEtatReponse::Attente);
    else if (c == QLatin1Char('S'))
        aPartie.MemoSauve();
    else if (c == QLatin1Char('I'))
        aPartie.InverseEquipes();
    else if (c == QLatin1Char('D'))
        aPartie.InverseAffichage();
    else if (c == QLatin1Char('L'))
        aPartie.DisposeAffichage();
    else
        QFAIL(qPrintable(QStringLiteral("pas inconnu : ") + aPas));
}

// Steps are separated by spaces, so a round or memo text written through this helper cannot
// contain one.
QStringList Pas(const char *aPas)
{
    return QString::fromUtf8(aPas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Fields not given keep their defaults, so a row using this also checks that nothing but scores
// and history moved. A history entry holds the team (true for Mayo) and its score before the
// change.
TEtatPartie Scores(int aKetchup, int aMayo, QList<TScorePrecedent> aHistorique = {})
{
    TEtatPartie o;
    o.iScoreKetchup = aKetchup;
    o.iScoreMayo = aMayo;
    o.lstHistorique = std::move(aHistorique);
    return o;
}

} // namespace

// Needed to store the expected state in a table column and fetch it back.
Q_DECLARE_METATYPE(TEtatPartie)

class TestPartie : public QObject
{
    Q_OBJECT
private slots:
    void changements_data();
    void changements();
    void signaux();
    void menusBleus_data();
    void menusBleus();
};

void TestPartie::changements_data()
{
    QTest::addColumn<QStringList>("pas");
    QTest::addColumn<TEtatPartie>("etat");

    // Ties the two starting points together: a fresh game must equal a default state, on which the
    // other expected values are built.
    QTest::addRow("nouvelle partie") << QStringList() << TEtatPartie();
    // The scores go 12, 24, then 27 cut to 25; the history keeps what each step replaced: 0, 12
    // and 24.
    QTest::addRow("24 plus 3 s'arrête à 25")
        << Pas("K+12 K+12 K+3") << Scores(25, 0, {{false, 0}, {false, 12}, {false, 24}});
    // Mayo goes to 1, then 1 - 5 = -4 is raised to 0. The second step did change the score, so it
    // is recorded.
    QTest::addRow("1 moins 5 s'arrête à 0")
        << Pas("M+1 M-5") << Scores(0, 0, {{true, 0}, {true, 1}});
    // M-1 leaves 0 and K+1 leaves 25, so neither is recorded; otherwise an undo would seem to do
    // nothing.
    QTest::addRow("changement annulé par la borne non compté")
        << Pas("M-1 K+25 K+1") << Scores(25, 0, {{false, 0}});
    // The largest int is cut to 25, and 25 - 2147483647 is raised to 0; both moves are in the
    // history.
    QTest::addRow("débordement entier")
        << Pas("K+2147483647 K-2147483647") << Scores(0, 0, {{false, 0}, {false, 25}});
    // Undo follows the order of the changes, not the team: the first U takes Ketchup from 3 to 2,
    // the second takes Mayo from 3 to 0, and the entry for K+2 remains.
    QTest::addRow("annulation pas à pas") << Pas("K+2 M+3 K+1 U U") << Scores(2, 0, {{false, 0}});
    QTest::addRow("tout repris puis annulation sans effet") << Pas("K+2 U U") << Scores(0, 0);
    // 30 becomes 25 and -4 becomes 0. A score set this way leaves no history entry, so undo cannot
    // take it back.
    QTest::addRow("score fixé, borné, sans historique") << Pas("K=30 M=-4 M=7") << Scores(25, 7);

    TEtatPartie oTextes;
    oTextes.iTexteKetchup = 3;
    oTextes.iConsoleMayo = 4;
    oTextes.iScoreKetchup = 1;
    oTextes.lstHistorique = {{false, 0}};
    // The texts keep what they were given; the score stays the game's.
    QTest::addRow("textes et labels à part") << Pas("K+1 tK3 cM4") << oTextes;

    TEtatPartie oReponse;
    oReponse.sEquipeRepondante = QStringLiteral("Mayo");
    oReponse.eReponse = TEtatReponse::Attente;
    // Only the latest call counts: Ketchup's question is cleared, then Mayo's passes from open to
    // pending.
    QTest::addRow("équipe en attente de décision") << Pas("rK? r- rM? rM~") << oReponse;
    QTest::addRow("plus d'équipe") << Pas("rK? r-") << TEtatPartie();

    TEtatPartie oCartes;
    oCartes.sEpreuve = QStringLiteral("Toss");
    oCartes.lstCartes = QStringList {QStringLiteral("Nuggets_1"), QStringLiteral("Nuggets_1"),
                                     QStringLiteral("Toss_2")};
    // S is played after two cards, so Toss_2, picked later, is not counted as saved. The same key
    // picked twice stays twice in both the list and the memo.
    oCartes.iCartesSauvees = 2;
    oCartes.sMemo = QStringLiteral("Nuggets_1\nNuggets_1\nToss_2");
    QTest::addRow("cartes dans l'ordre, sauvées en partie")
        << Pas("e:Nuggets c:Nuggets_1 c:Nuggets_1 S e:Toss c:Toss_2") << oCartes;

    // The host's corrections stay; the next card goes on a line of its own,
    // or on the empty last line the host left.
    TEtatPartie oMemo;
    // Toss_2 stays in the list of picks although the host's correction removed it from the memo:
    // editing the text never rewrites the picks.
    oMemo.lstCartes = QStringList {QStringLiteral("Toss_1"), QStringLiteral("Toss_2"),
                                   QStringLiteral("Toss_3"), QStringLiteral("Toss_4")};
    oMemo.sMemo = QStringLiteral("Toss_1\nremarque\nToss_3\nToss_4");
    QTest::addRow("mémo corrigé à la main")
        << Pas("c:Toss_1 c:Toss_2 m:Toss_1|remarque c:Toss_3 m:Toss_1|remarque|Toss_3| c:Toss_4")
        << oMemo;
    TEtatPartie oVide;
    oVide.lstCartes = QStringList {QStringLiteral("Toss_1"), QStringLiteral("Toss_2")};
    // On an emptied memo the next card starts the text, with no blank line before it.
    oVide.sMemo = QStringLiteral("Toss_2");
    TEtatPartie oRouge;
    oRouge.bCordonRouge = true;
    // The last choice wins, and blue is the default: the next row ends in the state of a new game.
    QTest::addRow("cordon rouge") << Pas("o:rouge o:bleu o:rouge") << oRouge;
    QTest::addRow("cordon bleu") << Pas("o:rouge o:bleu") << TEtatPartie();
    QTest::addRow("mémo vidé puis carte") << Pas("c:Toss_1 m: c:Toss_2") << oVide;

    TEtatPartie oCotes;
    oCotes.bEquipesInversees = true;
    oCotes.bAffichageInverse = false;
    // Four D steps leave the display flag off and do not touch the swap of the teams made by I.
    QTest::addRow("inversion puis dos à l'affichage") << Pas("I D D D D") << oCotes;
    TEtatPartie oDos;
    oDos.bAffichageInverse = true;
    QTest::addRow("dos à l'affichage") << Pas("L D") << oDos;
    // L restores the display however many D steps came before.
    QTest::addRow("disposition de départ") << Pas("D D D L") << TEtatPartie();
}

void TestPartie::changements()
{
    QFETCH(QStringList, pas);
    QFETCH(TEtatPartie, etat);
    TPartie oPartie;
    for (const QString &sPas : pas)
        Joue(oPartie, sPas);
    // Compares the whole state, so a step that also alters an unrelated field fails its row.
    QCOMPARE(oPartie.Etat(), etat);
}

void TestPartie::signaux()
{
    TPartie oPartie;
    // The spies are attached before the first change, as the counts below cover the whole game.
    QSignalSpy oEvenements(&oPartie, &TPartie::Evenement);
    QSignalSpy oScores(&oPartie, &TPartie::ScoreChange);
    QSignalSpy oHistorique(&oPartie, &TPartie::HistoriqueChange);
    // ChangeScore returns the score reached, not the change applied: 3 + 30 gives 25.
    QCOMPARE(oPartie.ChangeScore(true, 3), 3);
    QCOMPARE(oPartie.ChangeScore(true, 30), 25);
    QCOMPARE(oPartie.ChangeScore(true, 1), 25); // clamped: no change, still an event
    // Both start with values the undo must not give, so the checks below prove that they were
    // written.
    bool bMayo = false;
    int iScore = -1;
    QVERIFY(oPartie.AnnuleDernierScore(&bMayo, &iScore));
    QVERIFY(bMayo);
    // The step undone is the one from 3 to 25; the clamped +1 left no entry to take back first.
    QCOMPARE(iScore, 3);
    oPartie.SetEquipeRepondante(QStringLiteral("Ketchup"), TEtatReponse::Question);
    oPartie.SetEquipeRepondante(QStringLiteral("Ketchup"), TEtatReponse::Question); // no change
    oPartie.CorrigeMemo(QStringLiteral("a\tb\nc"));
    oPartie.CorrigeMemo(QStringLiteral("a\tb\nc")); // no change

    // A score event keeps the change as asked (30) beside the score reached (25), and the replay
    // checks one against the other. The memo event holds the raw tab and line break; escaping them
    // is the journal's work.
    const QList<QStringList> lstAttendus = {
        {QStringLiteral("score"), QStringLiteral("Mayo"), QStringLiteral("3"), QStringLiteral("3")},
        {QStringLiteral("score"), QStringLiteral("Mayo"), QStringLiteral("30"),
         QStringLiteral("25")},
        {QStringLiteral("score"), QStringLiteral("Mayo"), QStringLiteral("1"),
         QStringLiteral("25")},
        {QStringLiteral("annule")},
        {QStringLiteral("equipe"), QStringLiteral("Ketchup"), QStringLiteral("question")},
        {QStringLiteral("memo"), QStringLiteral("a\tb\nc")},
    };
    // Checked first, so that an extra event fails and the loop stays within the list.
    QCOMPARE(oEvenements.size(), lstAttendus.size());
    for (int i = 0; i < lstAttendus.size(); ++i)
        QCOMPARE(oEvenements.at(i).at(0).toStringList(), lstAttendus.at(i));
    // The three are +3, +30 and the undo. The clamped +1 sends an event but no score signal.
    QCOMPARE(oScores.size(), 3);
    QCOMPARE(oHistorique.size(), 3);
    // The argument is still true after the undo because the entry for the first +3 remains.
    QCOMPARE(oHistorique.last().at(0).toBool(), true);
}

void TestPartie::menusBleus_data()
{
    QTest::addColumn<QStringList>("pas");
    QTest::addColumn<int>("nbBleus");
    QTest::addColumn<int>("numero");
    QTest::addRow("aucune carte") << QStringList() << 0 << 0;
    // Letter case counts in the key: "menusb_1" is not a blue menu, nor is "MenusR_1".
    QTest::addRow("autres cartes") << Pas("c:Toss_1 c:MenusR_1 c:menusb_1 c:Nuggets_2") << 0 << 0;
    QTest::addRow("un bleu") << Pas("c:MenusB_1") << 1 << 1;
    QTest::addRow("deux bleus et un rouge") << Pas("c:MenusB_1 c:MenusR_1 c:MenusB_1") << 2 << 2;
    // The line goes 1, 2, 1 for the three blue picks; neither the save nor the Toss card between
    // them restarts or advances the count.
    QTest::addRow("le troisieme reprend la premiere ligne")
        << Pas("c:MenusB_1 c:MenusB_2 S c:Toss_1 c:MenusB_3") << 3 << 1;
    // The memo corrected by hand leaves the picks as they were made.
    QTest::addRow("memo corrige") << Pas("c:MenusB_1 c:MenusB_2 m:") << 2 << 2;
}

// Blue menu picks take the first and second blue lines in turn, counted
// from the game's picks whatever else was picked between them.
void TestPartie::menusBleus()
{
    QFETCH(QStringList, pas);
    QFETCH(int, nbBleus);
    QFETCH(int, numero);
    TPartie oPartie;
    for (const QString &sPas : pas)
        Joue(oPartie, sPas);
    QCOMPARE(oPartie.NbMenusBleus(), nbBleus);
    QCOMPARE(oPartie.NumeroMenuBleu(), numero);
    // The free function must give the same line from the bare count as the game gives from its
    // picks.
    QCOMPARE(NumeroLigneMenuBleu(nbBleus), numero);
}

QTEST_GUILESS_MAIN(TestPartie)
#include "tst_partie.moc"
