// The Menus round: the blue-menu counter, the display's menu lines and page.
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

// Drives the console window as a host would and checks what the display window shows in the Menus
// round. QtTest calls init() before each test slot and cleanup() after it, so every slot gets a
// new bench, a blue-menu counter at 0 and the labels' starting texts. A pick made on the console
// goes through the game state, read back with Partie(), to one of three labels and to page 13. The
// private helpers hold the steps the slots share; ChoisitMenus() comes before any pick meant as a
// menu.
class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void troisMenusBleusPuisRouge();
    void memeCarteBleueDeuxFois();
    void secondeEpreuveMenus();
    void afficherAvantToutChoix();
    void placementDesLignes();

private:
    void ChoisitMenus();
    void ChoisitItem(const QString &aTexte);
    // Leaves page 13 so that each pick is seen to show it again.
    void QuittePage13();

    // Made anew in init(); the two pointers below are copied from it and hold only until
    // cleanup().
    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
    TF_Main *pMain = nullptr;
};

void TestMenus::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    // Both text files are written before Demarre(), so they are in place when the windows start.
    // The Nuggets card lets a pick of " 1" exist outside the Menus round too.
    pBanc->EcritFichier(QString::fromUtf8("Typologie pédagogique.txt"),
                        "MenusB_1;Culture G\nMenusB_2;Culture G\nMenusB_3;Culture G\n"
                        "MenusR_1;Aléas\nNuggets_1;Culture G\n");
    // MenusB_3 has no line here: troisMenusBleusPuisRouge() needs it for the empty title.
    pBanc->EcritFichier(QStringLiteral("Titre des menus.txt"),
                        "MenusB_1;Poulet basquaise\nmenusb_2;Gratin; avec salade\n"
                        "MenusR_1;Tarte\n");
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    pMain = pBanc->pMain;
    // When a check fails in init(), QtTest does not run the test slot, so the slots use both
    // pointers without testing them again.
    QVERIFY(pCmd && pMain);
}

void TestMenus::cleanup()
{
    pCmd = nullptr;
    pMain = nullptr;
    pBanc.reset();
}

void TestMenus::ChoisitMenus()
{
    Controle<QPushButton>(pCmd, "btnMenus")->click();
    QCOMPARE(Controle<QLabel>(pCmd, "lblEpreuve")->text(), QStringLiteral("Menus"));
}

void TestMenus::ChoisitItem(const QString &aTexte)
{
    // findText() compares the whole text, so the leading space in " 1" counts; it returns -1 when
    // the list has no such entry.
    const int iIndex = Controle<QComboBox>(pCmd, "cobxCartes")->findText(aTexte);
    QVERIFY2(iIndex >= 0, qPrintable(aTexte));
    Controle<QComboBox>(pCmd, "cobxCartes")->setCurrentIndex(iIndex);
}

void TestMenus::QuittePage13()
{
    pMain->iPageActuelle = 0;
    pMain->Gerer_Pages(0);
}

void TestMenus::troisMenusBleusPuisRouge()
{
    ChoisitMenus();
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 0);

    QuittePage13();
    ChoisitItem(QStringLiteral(" 1"));
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 1);
    QCOMPARE(Controle<QLabel>(pMain, "Label1")->text(),
             QStringLiteral("Menu Cordon Bleu 1 : Poulet basquaise"));
    QCOMPARE(pMain->iPageActuelle, 13);
    QCOMPARE(Controle<QStackedWidget>(pMain, "Book_Main")->currentIndex(), 13);

    QuittePage13();
    ChoisitItem(QStringLiteral(" 2"));
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 2);
    // Title: everything after the first ';', key looked up ignoring case.
    QCOMPARE(Controle<QLabel>(pMain, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2 : Gratin; avec salade"));
    QCOMPARE(Controle<QStackedWidget>(pMain, "Book_Main")->currentIndex(), 13);

    // The red menu goes to the third line; the counter stays.
    Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->setChecked(true);
    QuittePage13();
    ChoisitItem(QStringLiteral(" 1"));
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 2);
    QCOMPARE(Controle<QLabel>(pMain, "Label3")->text(),
             QStringLiteral("Menu Cordon Rouge : Tarte"));
    QCOMPARE(Controle<QStackedWidget>(pMain, "Book_Main")->currentIndex(), 13);

    // Back to blue: the counter wraps to blue menu 1; no title gives an
    // empty one.
    Controle<QRadioButton>(pCmd, "rdbtnMenuBleu")->setChecked(true);
    // The page is not left first this time, so only the counter, lines and memo are checked below.
    ChoisitItem(QStringLiteral(" 3"));
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 1);
    // The number shown is the counter, not the card: the blue picks 1, 2, 3 give 1, 2, 1, so card
    // 3 overwrites the first line.
    QCOMPARE(Controle<QLabel>(pMain, "Label1")->text(), QStringLiteral("Menu Cordon Bleu 1 : "));
    QCOMPARE(Controle<QLabel>(pMain, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2 : Gratin; avec salade"));
    QCOMPARE(Controle<QLabel>(pMain, "Label3")->text(),
             QStringLiteral("Menu Cordon Rouge : Tarte"));

    // The memo keeps all four picks in the order made, including the one whose menu line was
    // overwritten.
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("MenusB_1\nMenusB_2\nMenusR_1\nMenusB_3"));
}

void TestMenus::memeCarteBleueDeuxFois()
{
    ChoisitMenus();
    // Called on the panel because a combo box signals no change when the index it already has is
    // set again. Each call counts as a pick: the counter goes 0, 1, 2 and the same title fills
    // both blue lines.
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral(" 1"));
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral(" 1"));
    QCOMPARE(Controle<QLabel>(pMain, "Label1")->text(),
             QStringLiteral("Menu Cordon Bleu 1 : Poulet basquaise"));
    QCOMPARE(Controle<QLabel>(pMain, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2 : Poulet basquaise"));
}

// Neither another round nor a new Menus round resets the counter or the lines;
// picks outside the Menus round leave the display alone.
void TestMenus::secondeEpreuveMenus()
{
    ChoisitMenus();
    ChoisitItem(QStringLiteral(" 1"));
    Controle<QPushButton>(pCmd, "btnNuggets")->click();
    QuittePage13();
    ChoisitItem(QStringLiteral(" 1"));
    // Still the 0 set by QuittePage13(): a Nuggets pick does not bring page 13 back.
    QCOMPARE(pMain->iPageActuelle, 0);
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 1);

    ChoisitMenus();
    QCOMPARE(Controle<QLabel>(pMain, "Label1")->text(),
             QStringLiteral("Menu Cordon Bleu 1 : Poulet basquaise"));
    // Only one blue menu has been picked, so the second line still has its starting text.
    QCOMPARE(Controle<QLabel>(pMain, "Label2")->text(), QStringLiteral("Menu 2 : cordon bleu"));
    ChoisitItem(QStringLiteral(" 2"));
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 2);
    QCOMPARE(Controle<QLabel>(pMain, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2 : Gratin; avec salade"));
}

void TestMenus::afficherAvantToutChoix()
{
    Controle<QPushButton>(pCmd, "But_Details_Menus")->click();
    QCOMPARE(pMain->iPageActuelle, 13);
    QCOMPARE(Controle<QStackedWidget>(pMain, "Book_Main")->currentIndex(), 13);
    QCOMPARE(Controle<QLabel>(pMain, "Label1")->text(), QStringLiteral("Menu 1 : cordon bleu"));
    QCOMPARE(Controle<QLabel>(pMain, "Label2")->text(), QStringLiteral("Menu 2 : cordon bleu"));
    QCOMPARE(Controle<QLabel>(pMain, "Label3")->text(), QStringLiteral("Menu 3 : cordon rouge"));
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 0);
}

// Label1 along the top and Label3 along the bottom of the page, Label2 as
// wide as the page and centred in the window between them, each as high as
// its wrapped text.
void TestMenus::placementDesLignes()
{
    ChoisitMenus();
    ChoisitItem(QStringLiteral(" 1"));
    // Set by hand before the click, so that the geometry read below is that of a page shown with a
    // title long enough to wrap.
    Controle<QLabel>(pMain, "Label2")
        ->setText(QStringLiteral("Menu Cordon Bleu 2 : un titre bien trop long pour "
                                 "tenir sur une seule ligne de la page des menus"));
    Controle<QPushButton>(pCmd, "But_Details_Menus")->click();

    const QWidget *pPage = Controle<QLabel>(pMain, "Label2")->parentWidget();
    const int iLargeur = pPage->width();
    QVERIFY(iLargeur > 0);
    const QRect r1 = Controle<QLabel>(pMain, "Label1")->geometry();
    const QRect r2 = Controle<QLabel>(pMain, "Label2")->geometry();
    const QRect r3 = Controle<QLabel>(pMain, "Label3")->geometry();
    QCOMPARE(r1.topLeft(), QPoint(0, 0));
    QCOMPARE(r1.width(), iLargeur);
    QCOMPARE(r3.left(), 0);
    QCOMPARE(r3.width(), iLargeur);
    // Top plus height, since QRect::bottom() gives one pixel less.
    QCOMPARE(r3.top() + r3.height(), pPage->height());
    QCOMPARE(r2.width(), iLargeur);
    QCOMPARE(r2.left(), (pMain->width() - iLargeur) / 2);
    // Centred using the window's height, not the page's. With a window 600 high and lines of 40,
    // 80 and 40, the top is 40 + (600 - 160) / 2 = 260.
    QCOMPARE(r2.top(), r1.height() + (pMain->height() - r1.height() - r2.height() - r3.height()) / 2);
    // The long title wraps: its line is taller than a single one.
    QVERIFY(r2.height() > r1.height());
}

// The moc include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
