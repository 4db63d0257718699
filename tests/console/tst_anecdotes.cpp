// Anecdote buttons: shown for cards with a file in ppt/, opened on a click.
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Drives the console window through its own widgets to check when the three anecdote buttons
// appear, what they are captioned and which file a click opens. Every test starts from a fresh
// bench built by init: it puts files in ppt/, clicks a round's button, picks a card in the combo
// box, then reads the buttons. The files are written after the bench has started, so the lookup
// has to happen at the pick or later, not at start-up. Opened paths are read back from the bench's
// oOuvreur, whose list starts empty with each new bench.
class TestAnecdotes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Qt Test pairs this with boutonDuBas by the _data suffix and runs that test once per row,
    // with init and cleanup around each row.
    void boutonDuBas_data();
    void boutonDuBas();
    void carteSansAnecdoteCacheLeBouton();
    void boutonsDesMenus();
    void choixDEpreuveCacheTout();
    void fichierDisparuAvantLeClic();
    void cleDangereuseNOuvreRien();

private:
    // Clicks the round's button, as the operator would; the combo box items looked up afterwards
    // are those of that round.
    void ChoisitEpreuve(QPushButton *aBouton);
    void ChoisitItem(const QString &aTexte);

    std::unique_ptr<TBancEssai> pBanc;
    // Borrowed from pBanc, which must outlive it; valid only between init and cleanup.
    TF_Commandes *pCmd = nullptr;
};

void TestAnecdotes::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    // The cards the tests can pick. The part after the underscore becomes the combo box item:
    // Nuggets_3 is picked as " 3" with a leading space, Nuggets_../x as "../x" without one. MenusB
    // and MenusR are both reached through the one Menus button. The file is in place before
    // Demarre.
    pBanc->EcritFichier(QString::fromUtf8("Typologie pédagogique.txt"),
                        "Nuggets_3;Culture G\nNuggets_4;Culture G\nToss_1;Culture G\n"
                        "Addition_4;Culture G\nMenusB_1;Culture G\nMenusB_2;Culture G\n"
                        "MenusR_1;Culture G\nNuggets_../x;Culture G\n");
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    QVERIFY(pCmd);
}

void TestAnecdotes::cleanup()
{
    // Cleared before the bench goes, so no dangling window pointer is left between tests.
    pCmd = nullptr;
    pBanc.reset();
}

void TestAnecdotes::ChoisitEpreuve(QPushButton *aBouton)
{
    aBouton->click();
}

void TestAnecdotes::ChoisitItem(const QString &aTexte)
{
    const int iIndex = Controle<QComboBox>(pCmd, "cobxCartes")->findText(aTexte);
    // findText gives -1 for an absent item, and setCurrentIndex(-1) would clear the selection
    // instead of picking a card. The message names the item that was sought.
    QVERIFY2(iIndex >= 0, qPrintable(aTexte));
    Controle<QComboBox>(pCmd, "cobxCartes")->setCurrentIndex(iIndex);
}

void TestAnecdotes::boutonDuBas_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("legende");  // empty: the button stays hidden
    QTest::addColumn<QString>("ouvert");
    QTest::addRow("pptx seul") << QStringLiteral("Nuggets") << QStringLiteral(" 3")
                               << QStringList{QStringLiteral("ppt/Nuggets_3.pptx")}
                               << QStringLiteral("Nuggets_3")
                               << QStringLiteral("ppt/Nuggets_3.pptx");
    // Two files fit the same card; the .ppsx must win although the .pps is written first.
    QTest::addRow("pps et ppsx: ppsx ouvert")
        << QStringLiteral("Toss") << QStringLiteral(" 1")
        << QStringList{QStringLiteral("ppt/Toss_1.pps"), QStringLiteral("ppt/Toss_1.ppsx")}
        << QStringLiteral("Toss_1") << QStringLiteral("ppt/Toss_1.ppsx");
    QTest::addRow("mp3 seul") << QStringLiteral("Addition") << QStringLiteral(" 4")
                              << QStringList{QStringLiteral("ppt/Addition_4.mp3")}
                              << QStringLiteral("Addition_4")
                              << QStringLiteral("ppt/Addition_4.mp3");
    // A kind that shows the button also opens.
    QTest::addRow("txt seul") << QStringLiteral("Nuggets") << QStringLiteral(" 3")
                              << QStringList{QStringLiteral("ppt/Nuggets_3.txt")}
                              << QStringLiteral("Nuggets_3")
                              << QStringLiteral("ppt/Nuggets_3.txt");
    // Neither file counts for Nuggets_3: one belongs to card 4, the other has the right name but
    // no extension.
    QTest::addRow("fichier d'une autre carte")
        << QStringLiteral("Nuggets") << QStringLiteral(" 3")
        << QStringList{QStringLiteral("ppt/Nuggets_4.pptx"), QStringLiteral("ppt/Nuggets_3")}
        << QString() << QString();
    // The caption carries the prefix Rg_ while the file name does not, so the caption cannot serve
    // as the path: Rg_MenusR_1 opens ppt/MenusR_1.ppt.
    QTest::addRow("menu rouge") << QStringLiteral("Menus") << QStringLiteral(" 1")
                                << QStringList{QStringLiteral("ppt/MenusR_1.ppt")}
                                << QStringLiteral("Rg_MenusR_1")
                                << QStringLiteral("ppt/MenusR_1.ppt");
}

void TestAnecdotes::boutonDuBas()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, item);
    QFETCH(QStringList, fichiers);
    QFETCH(QString, legende);
    QFETCH(QString, ouvert);
    // Written before the card is picked, since the pick decides whether the button shows.
    for (const QString &sFichier : fichiers)
        pBanc->EcritFichier(sFichier, "x");
    // Both menu colours share the round name Menus; the radio button makes " 1" mean MenusR_1
    // rather than MenusB_1.
    if (epreuve == QStringLiteral("Menus"))
        Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->setChecked(true);
    // The round is matched by the caption on its button, so the names in the data rows must equal
    // those captions exactly.
    for (QPushButton *pBouton :
         {Controle<QPushButton>(pCmd, "btnToss"), Controle<QPushButton>(pCmd, "btnNuggets"),
          Controle<QPushButton>(pCmd, "btnMenus"), Controle<QPushButton>(pCmd, "btnAddition")}) {
        if (pBouton->text() == epreuve)
            ChoisitEpreuve(pBouton);
    }
    ChoisitItem(item);

    QPushButton *pBouton = Controle<QPushButton>(pCmd, "btnAnecdoteBas");
    // isHidden reads the button's own state, whereas isVisible would also depend on its parents
    // being shown.
    QCOMPARE(pBouton->isHidden(), legende.isEmpty());
    if (legende.isEmpty()) {
        // No anecdote has been shown since init, so the caption is still the initial one.
        QCOMPARE(pBouton->text(), QStringLiteral("Anecdote"));
        return;
    }
    QCOMPARE(pBouton->text(), legende);
    // The card key is kept with the button, not shown as a tooltip.
    QVERIFY(pBouton->toolTip().isEmpty());
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteHaut")->isHidden());
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteMilieu")->isHidden());
    pBouton->click();
    // Comparing the whole list also proves that one click opens exactly one file. Dossier() is
    // joined directly to the relative path.
    QCOMPARE(pBanc->oOuvreur.lstOuverts, QStringList{pBanc->Dossier() + ouvert});
}

// The button hides; its caption stays that of the last card with an anecdote.
void TestAnecdotes::carteSansAnecdoteCacheLeBouton()
{
    pBanc->EcritFichier(QStringLiteral("ppt/Nuggets_3.pptx"), "x");
    ChoisitEpreuve(Controle<QPushButton>(pCmd, "btnNuggets"));
    ChoisitItem(QStringLiteral(" 3"));
    QVERIFY(!Controle<QPushButton>(pCmd, "btnAnecdoteBas")->isHidden());
    // Nuggets_4 is a listed card but has no file in ppt/.
    ChoisitItem(QStringLiteral(" 4"));
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->isHidden());
    QCOMPARE(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->text(), QStringLiteral("Nuggets_3"));
}

// Blue menus 1 and 2 each show their own button, both at once; the red menu
// uses the bottom button.
void TestAnecdotes::boutonsDesMenus()
{
    pBanc->EcritFichier(QStringLiteral("ppt/MenusB_2.pps"), "x");
    pBanc->EcritFichier(QStringLiteral("ppt/MenusB_1.mp4"), "x");
    pBanc->EcritFichier(QStringLiteral("ppt/MenusR_1.pptx"), "x");
    ChoisitEpreuve(Controle<QPushButton>(pCmd, "btnMenus"));
    // Blue applies without touching a radio button. Picking 2 before 1 makes the prefix number
    // differ from the card number: Bl1_MenusB_2 on top, Bl2_MenusB_1 in the middle.
    ChoisitItem(QStringLiteral(" 2"));
    ChoisitItem(QStringLiteral(" 1"));
    QVERIFY(!Controle<QPushButton>(pCmd, "btnAnecdoteHaut")->isHidden());
    QVERIFY(!Controle<QPushButton>(pCmd, "btnAnecdoteMilieu")->isHidden());
    QCOMPARE(Controle<QPushButton>(pCmd, "btnAnecdoteHaut")->text(),
             QStringLiteral("Bl1_MenusB_2"));
    QCOMPARE(Controle<QPushButton>(pCmd, "btnAnecdoteMilieu")->text(),
             QStringLiteral("Bl2_MenusB_1"));
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->isHidden());

    Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->setChecked(true);
    ChoisitItem(QStringLiteral(" 1"));
    QCOMPARE(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->text(), QStringLiteral("Rg_MenusR_1"));
    // Moving to the red menu must leave the blue button up.
    QVERIFY(!Controle<QPushButton>(pCmd, "btnAnecdoteHaut")->isHidden());

    // Each button keeps its own card: the top one still opens MenusB_2 after a red card was picked
    // last.
    Controle<QPushButton>(pCmd, "btnAnecdoteHaut")->click();
    Controle<QPushButton>(pCmd, "btnAnecdoteBas")->click();
    QCOMPARE(pBanc->oOuvreur.lstOuverts,
             (QStringList{pBanc->Dossier() + QStringLiteral("ppt/MenusB_2.pps"),
                          pBanc->Dossier() + QStringLiteral("ppt/MenusR_1.pptx")}));
}

void TestAnecdotes::choixDEpreuveCacheTout()
{
    pBanc->EcritFichier(QStringLiteral("ppt/MenusB_1.pps"), "x");
    pBanc->EcritFichier(QStringLiteral("ppt/MenusB_2.pps"), "x");
    pBanc->EcritFichier(QStringLiteral("ppt/MenusR_1.pps"), "x");
    ChoisitEpreuve(Controle<QPushButton>(pCmd, "btnMenus"));
    ChoisitItem(QStringLiteral(" 1"));
    ChoisitItem(QStringLiteral(" 2"));
    Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->setChecked(true);
    ChoisitItem(QStringLiteral(" 1"));
    // Choosing the same round again is enough to hide all three buttons.
    ChoisitEpreuve(Controle<QPushButton>(pCmd, "btnMenus"));
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteHaut")->isHidden());
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteMilieu")->isHidden());
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->isHidden());
}

void TestAnecdotes::fichierDisparuAvantLeClic()
{
    pBanc->EcritFichier(QStringLiteral("ppt/Nuggets_3.ppsx"), "x");
    ChoisitEpreuve(Controle<QPushButton>(pCmd, "btnNuggets"));
    ChoisitItem(QStringLiteral(" 3"));
    // The button was set up while the file existed, so the click has to look at the disk again.
    QVERIFY(QFile::remove(pBanc->Dossier() + QStringLiteral("ppt/Nuggets_3.ppsx")));
    Controle<QPushButton>(pCmd, "btnAnecdoteBas")->click();
    QVERIFY(pBanc->oOuvreur.lstOuverts.isEmpty());
}

// A card key that would leave the ppt folder names no anecdote, even when the
// file it points at exists.
void TestAnecdotes::cleDangereuseNOuvreRien()
{
    // "Nuggets_.." is an ordinary folder name here, so the file really exists and only the key can
    // be the reason for refusing it.
    pBanc->EcritFichier(QStringLiteral("ppt/Nuggets_../x.pptx"), "x");
    if (!QFile::exists(pBanc->Dossier() + QStringLiteral("ppt/Nuggets_../x.pptx")))
        QSKIP("Ce système de fichiers n'a pas de dossier « Nuggets_.. » (Windows ôte les points "
              "à la fin d'un nom).");
    ChoisitEpreuve(Controle<QPushButton>(pCmd, "btnNuggets"));
    ChoisitItem(QStringLiteral("../x"));
    // Proves the card was really picked; otherwise the button would be hidden for want of a
    // selection.
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_../x"));
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->isHidden());
    QCOMPARE(Controle<TPanneauCartes>(pCmd, "pnlCartes")
                 ->DonneExtensionAnecdote(QStringLiteral("Nuggets_../x")),
             QString());
    // Hiding a button does not stop click() while it is enabled, so the click handling is tried as
    // well.
    Controle<QPushButton>(pCmd, "btnAnecdoteBas")->click();
    QVERIFY(pBanc->oOuvreur.lstOuverts.isEmpty());
}

QTEST_MAIN(TestAnecdotes)
#include "tst_anecdotes.moc"
