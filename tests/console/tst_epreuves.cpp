// Choosing a round, the host's notes, "Jingle" and the display's page buttons.
#include "catalogues/NotesAnimateur.h"
#include "console/Controles.h"
#include "console/PanneauScore.h"
#include "console/PanneauAnimation.h"
#include "console/PanneauEpreuves.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Rounds with their own points; "Nuggets" has no section.
const char *const kIni = "[Toss]\r\nNbMiams=1\r\nCadeau=Non\r\n"
                         "[Sel Ou Poivre]\r\nNbMiams=3\r\nCadeau=Oui\r\n"
                         "[Menus]\r\nNbMiams=-2\r\nCadeau=Non\r\n"
                         "[Addition]\r\nNbMiams=0\r\nCadeau=Oui\r\n"
                         "[Crokal de la Mort]\r\nNbMiams=7\r\nCadeau=Non\r\n";

// Both files are written before the bench starts, so the console comes up with them in place. The
// caller owns the bench, which goes away at the end of each test row and leaves nothing for the
// next.
std::unique_ptr<TBancEssai> Demarre()
{
    auto pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->EcritIni(QString::fromUtf8(kIni));
    pBanc->Demarre();
    return pBanc;
}

// Finds a round's button by its exact caption, case included, and gives nullptr when none matches.
// The tests click the result straight away, so the round names in their rows must be spelled as on
// the buttons: "Sel ou Poivre", although the section in kIni is "Sel Ou Poivre".
QPushButton *BoutonEpreuve(const TF_Commandes &aConsole, const QString &aEpreuve)
{
    for (QPushButton *pBouton : {Controle<QPushButton>(&aConsole, "btnToss"),
                                 Controle<QPushButton>(&aConsole, "btnNuggets"),
                                 Controle<QPushButton>(&aConsole, "btnSelPoivre"),
                                 Controle<QPushButton>(&aConsole, "btnMenus"),
                                 Controle<QPushButton>(&aConsole, "btnAddition"),
                                 Controle<QPushButton>(&aConsole, "btnCrokalMort")}) {
        if (pBouton->text() == aEpreuve)
            return pBouton;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name. The class has no fields: each test builds its own bench with
// Demarre() and reaches the display through F_Main.
class TestEpreuves : public QObject
{
    Q_OBJECT
private slots:
    void prereglages_data();
    void prereglages();
    void choixEpreuve_data();
    void choixEpreuve();
    void menusTirages();
    void jingleAvantToutChoix();
    void boutonsAffichage_data();
    void boutonsAffichage();
    void suitesDesPages_data();
    void suitesDesPages();
    void epreuveParSonNom_data();
    void epreuveParSonNom();
    void reglesDuGuide();
};

// Each row holds what a click on the round's button must leave in the guide, worked out from that
// round's section in kIni: NbMiams gives the entry and the typed value, Cadeau=Oui gives a ticked
// box.
void TestEpreuves::prereglages_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("entree"); // empty: no entry selected
    QTest::addColumn<QString>("manuel");
    QTest::addColumn<bool>("adversaire");
    // NbMiams=3 selects "+3" in the list but is written "3", without the sign, in the manual
    // field.
    QTest::addRow("+3 avec cadeau") << "Sel ou Poivre"
                                    << "+3"
                                    << "3" << true;
    QTest::addRow("negatif") << "Menus"
                             << "-2"
                             << "-2" << false;
    // 0 has no entry in the list, so the selection is emptied while the manual field still
    // receives "0".
    QTest::addRow("zero") << "Addition"
                          << ""
                          << "0" << true;
    // 7 is treated like 0: no entry is selected, yet the manual field takes the value.
    QTest::addRow("au-dela de 5") << "Crokal de la Mort"
                                  << ""
                                  << "7" << false;
    // No section: the host's settings stay as they were.
    QTest::addRow("sans section") << "Nuggets"
                                  << "+5"
                                  << "9" << false;
}

void TestEpreuves::prereglages()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, entree);
    QFETCH(QString, manuel);
    QFETCH(bool, adversaire);

    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    // "+5" is an entry that no section of kIni asks for, so a selection left untouched shows up in
    // the rows with a section, and is the expected result for "Nuggets".
    Controle<QComboBox>(&oConsole, "cobxPointsQuestion")
        ->setCurrentIndex(
            Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->findText(QStringLiteral("+5")));
    // 9 is likewise no round's NbMiams, so finding it after the click means the field was not
    // written.
    Controle<QLineEdit>(&oConsole, "edNbMiamsManuel")->setText(QStringLiteral("9"));
    // The box starts at the opposite of the expected state, so that a round which fails to set it
    // is noticed. "Nuggets" starts ticked and must stay so.
    Controle<QCheckBox>(&oConsole, "ckbxPtsDonnes")
        ->setChecked(!adversaire || epreuve == QStringLiteral("Nuggets"));
    // Read before the click, as this is the expected value for the round without a section.
    const bool bCocheAvant = Controle<QCheckBox>(&oConsole, "ckbxPtsDonnes")->isChecked();

    BoutonEpreuve(oConsole, epreuve)->click();

    QCOMPARE(Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->currentText(), entree);
    // The text alone can't tell an empty selection from an entry with empty text. For an empty
    // entree, findText gives -1 when the list has no such entry, which is also Qt's index for no
    // selection.
    QCOMPARE(Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->currentIndex(),
             Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->findText(entree));
    QCOMPARE(Controle<QLineEdit>(&oConsole, "edNbMiamsManuel")->text(), manuel);
    // The button's caption is a minus put before the field's text as it stands: "3" gives "-3",
    // and "-2" gives "--2".
    QCOMPARE(Controle<QPushButton>(&oConsole, "btnScoreMayoMoins")->text(),
             QStringLiteral("-") + manuel);
    QCOMPARE(Controle<QCheckBox>(&oConsole, "ckbxPtsDonnes")->isChecked(),
             epreuve == QStringLiteral("Nuggets") ? bCocheAvant : adversaire);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// The page numbers follow the order of the rounds, from 3 for "Toss" to 8 for "Crokal de la Mort".
void TestEpreuves::choixEpreuve_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<int>("page"); // the display page of "Jingle"
    QTest::addRow("Toss") << "Toss" << 3;
    QTest::addRow("Nuggets") << "Nuggets" << 4;
    QTest::addRow("Sel ou Poivre") << "Sel ou Poivre" << 5;
    QTest::addRow("Menus") << "Menus" << 6;
    QTest::addRow("Addition") << "Addition" << 7;
    QTest::addRow("Crokal de la Mort") << "Crokal de la Mort" << 8;
}

// Puts the console in the state a finished round could leave, clicks a round's button, then checks
// that each leftover is cleared and the new round announced on both windows. Only after that does
// "Jingle" turn the display's page.
void TestEpreuves::choixEpreuve()
{
    QFETCH(QString, epreuve);
    QFETCH(int, page);

    auto pBanc = Demarre();
    // Must be set before the click and equal the 2 returned by the lambda given to
    // DonneNotesAnimateur below, or the expected notes could come from another draw than the
    // console's.
    pBanc->iHasard = 2;
    TF_Commandes &oConsole = *pBanc->pCommandes;
    // Left over from the round before: a marked team, an anecdote, a card
    // number, the menus; and the About window of the start-up.
    QVERIFY(frmApropos && frmApropos->isVisible());
    Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->setCurrentIndex(0);
    Controle<TPanneauScore>(&oConsole, "pnlGestScore")
        ->SetEquipeRepondante(QStringLiteral("Mayo")); // undecided
    // Checks the starting point: without an enabled group here, finding it disabled after the
    // click would prove nothing.
    QVERIFY(Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->isEnabled());
    // Shown by hand for the same reason, as buttons that were hidden from the start would pass the
    // later checks.
    for (QPushButton *pBouton : {Controle<QPushButton>(&oConsole, "btnAnecdoteHaut"),
                                 Controle<QPushButton>(&oConsole, "btnAnecdoteMilieu"),
                                 Controle<QPushButton>(&oConsole, "btnAnecdoteBas")})
        pBouton->setVisible(true);
    Controle<QLineEdit>(&oConsole, "edNumCarte")->setText(QStringLiteral("4"));
    Controle<QWidget>(&oConsole, "pnlMenus")->setVisible(true);
    const int iPageAvant = F_Main->iPageActuelle;

    BoutonEpreuve(oConsole, epreuve)->click();

    QVERIFY(!frmApropos->isVisible());
    QCOMPARE(Controle<QLabel>(&oConsole, "lblEpreuve")->text(), epreuve);
    QCOMPARE(Controle<QLabel>(F_Main, "Label4")->text(), epreuve);
    QVERIFY(Controle<QPushButton>(&oConsole, "btnAnecdoteHaut")->isHidden());
    QVERIFY(Controle<QPushButton>(&oConsole, "btnAnecdoteMilieu")->isHidden());
    QVERIFY(Controle<QPushButton>(&oConsole, "btnAnecdoteBas")->isHidden());
    QCOMPARE(Controle<QLineEdit>(&oConsole, "edNumCarte")->text(), QString());
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents, which
    // isVisible would mix in. Only "Menus" leaves the panel shown.
    QCOMPARE(Controle<QWidget>(&oConsole, "pnlMenus")->isHidden(),
             epreuve != QStringLiteral("Menus"));
    // The expected texts come from the catalogue rather than from copies in the test, so rewording
    // the notes doesn't break it.
    const TNotesAnimateur oNotes = DonneNotesAnimateur(epreuve, [](int) { return 2; });
    QCOMPARE(Controle<QLabel>(&oConsole, "lblNoteAnimation")->text(), oNotes.sNotes);
    QCOMPARE(Controle<QLabel>(&oConsole, "lblTexteArbitrage")->text(), oNotes.sArbitrage);
    // -1 is no selection: the team marked before the click is no longer marked.
    QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->ItemIndex(), -1);
    QVERIFY(!Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->isEnabled());
    // Choosing a round does not turn the display's page.
    QCOMPARE(F_Main->iPageActuelle, iPageAvant);

    Controle<QPushButton>(&oConsole, "btnJingle")->click();
    QCOMPARE(F_Main->iPageActuelle, page);
    QCOMPARE(Controle<QLabel>(&oConsole, "lblEpreuve")->text(), epreuve);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// The opening line of "Menus" is drawn again at each click of its button, while the referee's rule
// stays the same. The bench's iHasard fixes which line comes out: 4 gives lstOuvertures.at(4),
// then 1 gives at(1).
void TestEpreuves::menusTirages()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const QStringList &lstOuvertures = DonneOuverturesMenus();

    pBanc->iHasard = 4;
    Controle<QPushButton>(&oConsole, "btnMenus")->click();
    QVERIFY(Controle<QLabel>(&oConsole, "lblNoteAnimation")->text().contains(lstOuvertures.at(4)));
    const QString sRegle = Controle<QLabel>(&oConsole, "lblTexteArbitrage")->text();
    // The compared start, "2 Bleus - 1 Rouge", is exactly 17 characters long. The rest of the rule
    // is kept in sRegle and compared as a whole after the second draw.
    QCOMPARE(sRegle.left(17), QStringLiteral("2 Bleus - 1 Rouge"));

    pBanc->iHasard = 1;
    Controle<QPushButton>(&oConsole, "btnMenus")->click();
    QVERIFY(Controle<QLabel>(&oConsole, "lblNoteAnimation")->text().contains(lstOuvertures.at(1)));
    // The new opening has to replace the old one, not be added to it.
    QVERIFY(!Controle<QLabel>(&oConsole, "lblNoteAnimation")->text().contains(lstOuvertures.at(4)));
    QCOMPARE(Controle<QLabel>(&oConsole, "lblTexteArbitrage")->text(), sRegle);
    QVERIFY(!Controle<QWidget>(&oConsole, "pnlMenus")->isHidden());

    // Leaving for another round hides the menus' panel and replaces the rule.
    Controle<QPushButton>(&oConsole, "btnToss")->click();
    QVERIFY(Controle<QWidget>(&oConsole, "pnlMenus")->isHidden());
    QCOMPARE(Controle<QLabel>(&oConsole, "lblTexteArbitrage")->text(),
             QStringLiteral("Grand Miam"));
}

// With no round chosen, the console still shows its placeholder texts and "Jingle" falls back to
// page 2, the one that btnPresentation shows.
void TestEpreuves::jingleAvantToutChoix()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    QCOMPARE(Controle<QLabel>(&oConsole, "lblEpreuve")->text(), QStringLiteral("Epreuve"));
    QCOMPARE(Controle<QLabel>(&oConsole, "lblNoteAnimation")->text(),
             QStringLiteral("Notes pour l'animateur"));
    F_Main->ReglesClick();
    Controle<QPushButton>(&oConsole, "btnJingle")->click();
    QCOMPARE(F_Main->iPageActuelle, 2);
}

void TestEpreuves::boutonsAffichage_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("masque"); // hides the assessment panels
    QTest::addRow("Chargement en cours") << "btnChargement" << 0 << true;
    QTest::addRow("Générique du Jeu") << "btnGenerique" << 1 << true;
    QTest::addRow("Présentation du Jeu") << "btnPresentation" << 2 << true;
    QTest::addRow("Voir les scores") << "btnVoirScore" << 11 << false;
}

// Chooses a round and shows the assessment panels before the click, so that the rows with masque
// set see them go and the "Voir les scores" row sees them stay.
void TestEpreuves::boutonsAffichage()
{
    QFETCH(QString, bouton);
    QFETCH(int, page);
    QFETCH(bool, masque);

    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    Controle<QPushButton>(&oConsole, "btnSelPoivre")->click();
    oConsole.MasqueAfficheIhmEpreuve(false);
    F_Main->CrokalDeLaMortClick();

    Controle<QPushButton>(&oConsole, bouton)->click();

    QCOMPARE(F_Main->iPageActuelle, page);
    QCOMPARE(Controle<QWidget>(&oConsole, "pnlChart")->isHidden(), masque);
    QCOMPARE(Controle<QWidget>(&oConsole, "pnlSuiviCartes")->isHidden(), masque);
    // The round stays current.
    QCOMPARE(Controle<QLabel>(&oConsole, "lblEpreuve")->text(), QStringLiteral("Sel ou Poivre"));
    // Only "Chargement en cours" asks where the memo will go; it writes nothing.
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(),
             bouton == QStringLiteral("btnChargement") ? 1 : 0);
    // Focus may reach the display's window only once events have run, hence the retrying compare.
    // focusWidget() can be null meanwhile, so it is tested before window() is called, and the cast
    // gives both sides the same pointer type.
    if (page == 11)
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
                     static_cast<QWidget *>(F_Main));
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// Each expected sequence is written as one string and cut at the commas: "page 1,masque" becomes
// the two entries "page 1" and "masque".
void TestEpreuves::suitesDesPages_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("suite");
    const auto Suite = [](const char *aSuite) {
        return QString::fromLatin1(aSuite).split(QLatin1Char(','));
    };
    QTest::addRow("Chargement en cours") << "btnChargement" << Suite("page 0,masque,musique,memo");
    QTest::addRow("Générique du Jeu") << "btnGenerique" << Suite("page 1,masque");
    QTest::addRow("Présentation du Jeu") << "btnPresentation" << Suite("page 2,masque,musique");
}

// What follows an opening page is asked in the order the console runs it.
void TestEpreuves::suitesDesPages()
{
    QFETCH(QString, bouton);
    QFETCH(QStringList, suite);

    // Declared before the bench, so destroyed after it: the lambdas below hold a reference to this
    // list, and a signal sent while the bench is torn down would still find it.
    QStringList lstSuite;
    auto pBanc = Demarre();
    auto *pEpreuves = Controle<TPanneauEpreuves>(pBanc->pCommandes, "pnlChoixEpreuve");
    // Sender and receiver are the same object, so the lambdas run directly as each signal is
    // emitted, and the list keeps the order of emission across the four signals.
    connect(pEpreuves, &TPanneauEpreuves::PageDemandee, pEpreuves,
            [&](int aPage) { lstSuite << QStringLiteral("page ") + QString::number(aPage); });
    connect(pEpreuves, &TPanneauEpreuves::IhmEpreuveAMasquer, pEpreuves,
            [&] { lstSuite << QStringLiteral("masque"); });
    connect(pEpreuves, &TPanneauEpreuves::MusiqueDemandee, pEpreuves,
            [&] { lstSuite << QStringLiteral("musique"); });
    connect(pEpreuves, &TPanneauEpreuves::MemoASauver, pEpreuves,
            [&] { lstSuite << QStringLiteral("memo"); });

    Controle<QPushButton>(pBanc->pCommandes, bouton)->click();

    QCOMPARE(lstSuite, suite);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// A name counts only if it matches a round's caption exactly. "nuggets" fails on its case, and
// "Chargement en cours" is a button's caption but opens a page, not a round.
void TestEpreuves::epreuveParSonNom_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("choisie"); // empty: no round chosen
    QTest::addRow("une epreuve") << "Crokal de la Mort"
                                 << "Crokal de la Mort";
    QTest::addRow("casse differente") << "nuggets"
                                      << "";
    QTest::addRow("bouton de page") << "Chargement en cours"
                                    << "";
    QTest::addRow("inconnue") << "Dessert"
                              << "";
    QTest::addRow("vide") << ""
                          << "";
}

// A game taken up chooses its round by the caption of the round's button.
void TestEpreuves::epreuveParSonNom()
{
    QFETCH(QString, nom);
    QFETCH(QString, choisie);

    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    auto *pEpreuves = Controle<TPanneauEpreuves>(&oConsole, "pnlChoixEpreuve");
    QSignalSpy oChoix(pEpreuves, &TPanneauEpreuves::EpreuveChoisie);
    const int iPageAvant = F_Main->iPageActuelle;

    pEpreuves->ChoisitEpreuveNommee(nom);

    // One signal for a known name, none otherwise. A refused name also leaves the placeholder
    // "Epreuve" on the label and an empty round in the game's state.
    QCOMPARE(oChoix.size(), choisie.isEmpty() ? 0 : 1);
    QCOMPARE(Controle<QLabel>(&oConsole, "lblEpreuve")->text(),
             choisie.isEmpty() ? QStringLiteral("Epreuve") : choisie);
    QCOMPARE(pBanc->pSpectacle->Partie().Etat().sEpreuve, choisie);
    // As with a click on the button, choosing by name leaves the display's page alone.
    QCOMPARE(F_Main->iPageActuelle, iPageAvant);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// The score reads its rules from the guide: the question's Miams, whether a
// wrong answer gives them to the other team, and each manual Miams typed or
// set by a round.
void TestEpreuves::reglesDuGuide()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    auto *pGuide = Controle<TPanneauAnimation>(&oConsole, "pnlCtrlAnimation");
    // Watching starts before any round is chosen, so the count of 1 below is the whole effect of
    // the first click.
    QSignalSpy oMiams(pGuide, &TPanneauAnimation::MiamsManuelChange);
    QCOMPARE(pGuide->MiamsQuestion(), QString());

    // kIni gives this round NbMiams=3 and Cadeau=Oui, hence "+3", true, and a single notification
    // carrying "3".
    Controle<QPushButton>(&oConsole, "btnSelPoivre")->click();
    QCOMPARE(pGuide->MiamsQuestion(), QStringLiteral("+3"));
    QVERIFY(pGuide->PointsAdversaire());
    QCOMPARE(oMiams.size(), 1);
    QCOMPARE(oMiams.last().at(0).toString(), QStringLiteral("3"));

    // NbMiams=7 and Cadeau=Non: the question's Miams go back to empty instead of keeping the "+3"
    // of the round before.
    Controle<QPushButton>(&oConsole, "btnCrokalMort")->click();
    QCOMPARE(pGuide->MiamsQuestion(), QString()); // 7: no entry
    QVERIFY(!pGuide->PointsAdversaire());

    auto *pManuel = Controle<QLineEdit>(&oConsole, "edNbMiamsManuel");
    pManuel->clear();
    // Emptied after pManuel->clear(), since clearing the field is itself a change that may be
    // notified.
    oMiams.clear();
    // Each key is a change of its own, so "12" gives two notifications, "1" then "12", and the
    // score buttons follow without the field being left.
    QTest::keyClicks(pManuel, QStringLiteral("12"));
    QCOMPARE(oMiams.size(), 2);
    QCOMPARE(oMiams.last().at(0).toString(), QStringLiteral("12"));
    QCOMPARE(Controle<QPushButton>(&oConsole, "btnScoreKetchupPlus")->text(),
             QStringLiteral("+12"));
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

QTEST_MAIN(TestEpreuves)
#include "tst_epreuves.moc"
