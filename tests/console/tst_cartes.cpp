// Card lists of a round, their colours, and the pick of a card.
#include "console/Controles.h"
#include "console/DelegueCarte.h"
#include "console/GraphiqueSecteurs.h"
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Culture G and Aléas are competences of the session; "Inconnue" is not.
const char *const kCatalogue = "Nuggets_10;Culture G\n"
                               "Nuggets_3;Culture G\r\n"
                               "Toss_1;Aléas\n"
                               "Toss_1;Culture G\n"
                               "nuggets_4;Aléas\n"
                               "Sel ou Poivre_2;Culture G\n"
                               "Nuggets_05;Culture G\n"
                               "Nuggets_7;Inconnue\n"
                               "Nuggets_8;\n"
                               "Nuggets_x;Culture G\n"
                               "sans separateur\n"
                               "MenusB_1;Culture G\n"
                               "MenusB_2;Aléas\n"
                               "MenusR_1;Aléas\n";

// Item texts in row order, padding included, so that a comparison checks the order and the leading
// spaces as well as the numbers.
QStringList Items(const QComboBox &aCombo)
{
    QStringList lstItems;
    for (int i = 0; i < aCombo.count(); ++i)
        lstItems.append(aCombo.itemText(i));
    return lstItems;
}

// Same result for the list box, so that both controls can be checked against one expected list.
QStringList Items(const QListWidget &aListe)
{
    QStringList lstItems;
    for (int i = 0; i < aListe.count(); ++i)
        lstItems.append(aListe.item(i)->text());
    return lstItems;
}

} // namespace

// Cards are picked here by four routes: the box's index, its opened list, the list box, and a
// direct call to SelectionneCarte. The tests then read the memo, where each pick adds one line
// with the card's key. Every test and data row starts from a new bench.
class TestCartes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listesDeLEpreuve_data();
    void listesDeLEpreuve();
    void cordonRougeRemplaceLesMenusBleus();
    void choixEnregistreLaCle_data();
    void choixEnregistreLaCle();
    void memoBienForme();
    void avantToutChoixDEpreuve();
    void flechesEnregistrentChaqueCarte_data();
    void flechesEnregistrentChaqueCarte();
    void listeCacheeChoisitAussi();
    void carteCouranteChoisieParSaListe_data();
    void carteCouranteChoisieParSaListe();
    void memeMenuBleuDeuxFois();
    void milliersDeCartes();
    void couleurDesItems_data();
    void couleurDesItems();
    void dessinDUnItem();
    void doublonsCompteAvecLaPremiereLigne();

private:
    // These helpers use QtTest macros, which on failure return from the helper only. A caller that
    // must not go on after a failure has to ask QTest::currentTestFailed itself.
    void ChoisitEpreuve(const QString &aNom);
    void ChoisitItem(const QString &aTexte);
    void ChoisitDansLaListe(const QString &aTexte, bool aClavier);

    std::unique_ptr<TBancEssai> pBanc;
    // Taken from the bench at the end of init; a test that replaces the bench must read it again.
    TF_Commandes *pCmd = nullptr;
};

void TestCartes::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    // The catalogue is in place before Demarre; a test that needs another one has to build a new
    // bench, as milliersDeCartes does.
    pBanc->EcritFichier(QString::fromUtf8("Typologie pédagogique.txt"), kCatalogue);
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    QVERIFY(pCmd);
}

void TestCartes::cleanup()
{
    pCmd = nullptr;
    pBanc.reset();
}

void TestCartes::ChoisitEpreuve(const QString &aNom)
{
    for (QPushButton *pBouton :
         {Controle<QPushButton>(pCmd, "btnToss"), Controle<QPushButton>(pCmd, "btnNuggets"),
          Controle<QPushButton>(pCmd, "btnSelPoivre"), Controle<QPushButton>(pCmd, "btnMenus"),
          Controle<QPushButton>(pCmd, "btnAddition"),
          Controle<QPushButton>(pCmd, "btnCrokalMort")}) {
        // The button is found by its caption, the same text that the data rows give as the round's
        // name. The search ends at the first match, and a name that no button carries fails the
        // test.
        if (pBouton->text() == aNom) {
            pBouton->click();
            return;
        }
    }
    QFAIL("round button not found");
}

// Selects an item of the drop-down list as the host does.
void TestCartes::ChoisitItem(const QString &aTexte)
{
    // findText compares the whole text, so the leading space of " 3" matters, and it returns the
    // first of two equal items. Setting the index that is already current changes nothing, so a
    // repeated choice needs ChoisitDansLaListe.
    const int iIndex = Controle<QComboBox>(pCmd, "cobxCartes")->findText(aTexte);
    QVERIFY2(iIndex >= 0, qPrintable(aTexte));
    Controle<QComboBox>(pCmd, "cobxCartes")->setCurrentIndex(iIndex);
}

// Opens the drop-down list and chooses an item in it, as the host does: a
// click on the item, or the arrow keys to it and Enter.
void TestCartes::ChoisitDansLaListe(const QString &aTexte, bool aClavier)
{
    QComboBox *pCombo = Controle<QComboBox>(pCmd, "cobxCartes");
    const int iLigne = pCombo->findText(aTexte);
    QVERIFY2(iLigne >= 0, qPrintable(aTexte));
    pCombo->showPopup();
    QAbstractItemView *pVue = pCombo->view();
    // The pop-up opens asynchronously on some platforms; keys and clicks are sent only once its
    // view is visible.
    QTRY_VERIFY(pVue->isVisible());
    if (aClavier) {
        // Moves one row at a time towards the target. The number of presses is bounded by the
        // number of items, so a view that ignores the keys ends in the comparison below and not in
        // an endless loop.
        for (int i = 0; i < pCombo->count() && pVue->currentIndex().row() != iLigne; ++i)
            QTest::keyClick(pVue, pVue->currentIndex().row() < iLigne ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(pVue->currentIndex().row(), iLigne);
        QTest::keyClick(pVue, Qt::Key_Return);
    } else {
        const QModelIndex oIndex = pVue->model()->index(iLigne, pCombo->modelColumn());
        // In a long list the item may lie outside the visible part, where a click would miss it.
        pVue->scrollTo(oIndex, QAbstractItemView::PositionAtCenter);
        // Only the part of the item inside the viewport can be clicked; an empty intersection
        // means that scrolling did not bring it into view.
        const QRect oItem = pVue->visualRect(oIndex).intersected(pVue->viewport()->rect());
        QVERIFY(!oItem.isEmpty());
        QTest::mouseClick(pVue->viewport(), Qt::LeftButton, {}, oItem.center());
    }
    // Choosing must close the list by itself, and the box must then show the chosen row.
    QTRY_VERIFY(!pVue->isVisible());
    QCOMPARE(pCombo->currentIndex(), iLigne);
}

// One-digit numbers and the single letter x are padded to two characters with a space, while "05"
// already has two and keeps its zero. Cards whose competence is unknown or empty are still listed;
// the catalogue line without a separator is not.
void TestCartes::listesDeLEpreuve_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QStringList>("items");
    // Sorted by number ("05" between 4 and 7, 10 after 8), then the items
    // that are not numbers.
    QTest::addRow("Nuggets, casse et zéros")
        << QStringLiteral("Nuggets")
        << QStringList{QStringLiteral(" 3"), QStringLiteral(" 4"), QStringLiteral("05"),
                       QStringLiteral(" 7"), QStringLiteral(" 8"), QStringLiteral("10"),
                       QStringLiteral(" x")};
    // Toss_1 stands on two catalogue lines and gives two items: the list does not merge
    // duplicates.
    QTest::addRow("Toss, doublons") << QStringLiteral("Toss")
                                    << QStringList{QStringLiteral(" 1"), QStringLiteral(" 1")};
    QTest::addRow("Sel ou Poivre, espaces dans la clé")
        << QStringLiteral("Sel ou Poivre") << QStringList{QStringLiteral(" 2")};
    // Only the MenusB_ cards appear, as the blue menus are the ones in force when the round is
    // chosen; MenusR_1 stays out.
    QTest::addRow("Menus, cordon bleu")
        << QStringLiteral("Menus") << QStringList{QStringLiteral(" 1"), QStringLiteral(" 2")};
    // A round without cards must empty the lists that Toss has just filled.
    QTest::addRow("Addition, aucune carte") << QStringLiteral("Addition") << QStringList{};
}

void TestCartes::listesDeLEpreuve()
{
    QFETCH(QString, epreuve);
    QFETCH(QStringList, items);
    ChoisitEpreuve(QStringLiteral("Toss"));  // lists to be replaced
    ChoisitEpreuve(epreuve);

    QCOMPARE(Items(*Controle<QComboBox>(pCmd, "cobxCartes")), items);
    QCOMPARE(Items(*Controle<QListWidget>(pCmd, "lstbxCartes")), items);
    // The drop-down shows the whole round without scrolling, seven rows for Nuggets for instance,
    // so this limit has to follow each refill.
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->maxVisibleItems(), items.size());
    // Refilling selects nothing and picks nothing.
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->currentIndex(), -1);
    QCOMPARE(Controle<QListWidget>(pCmd, "lstbxCartes")->currentRow(), -1);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), QString());
}

// Changing the menu colour refills the lists without picking anything: the memo must still hold
// only the blue card chosen before the two changes.
void TestCartes::cordonRougeRemplaceLesMenusBleus()
{
    ChoisitEpreuve(QStringLiteral("Menus"));
    ChoisitItem(QStringLiteral(" 2"));
    // The single red item is MenusR_1. Its text " 1" is also that of a blue card, so the text
    // alone does not tell which menu is meant.
    Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->setChecked(true);
    QCOMPARE(Items(*Controle<QComboBox>(pCmd, "cobxCartes")), QStringList {QStringLiteral(" 1")});
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->currentIndex(), -1);
    Controle<QRadioButton>(pCmd, "rdbtnMenuBleu")->setChecked(true);
    QCOMPARE(Items(*Controle<QComboBox>(pCmd, "cobxCartes")),
             (QStringList {QStringLiteral(" 1"), QStringLiteral(" 2")}));
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("MenusB_2"));
}

// The key is built from the round's name without its spaces, an underscore and the item read as a
// number, and not copied from the catalogue. "05" thus becomes Nuggets_5 and nuggets_4 becomes
// Nuggets_4. An item that is not a number keeps its padding, which gives "Nuggets_ x".
void TestCartes::choixEnregistreLaCle_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("cle");
    QTest::addRow("numéro reconstruit") << QStringLiteral("Nuggets") << QStringLiteral(" 3")
                                        << QStringLiteral("Nuggets_3");
    QTest::addRow("clé en minuscules") << QStringLiteral("Nuggets") << QStringLiteral(" 4")
                                       << QStringLiteral("Nuggets_4");
    QTest::addRow("zéro de tête") << QStringLiteral("Nuggets") << QStringLiteral("05")
                                  << QStringLiteral("Nuggets_5");
    QTest::addRow("pas un nombre") << QStringLiteral("Nuggets") << QStringLiteral(" x")
                                   << QStringLiteral("Nuggets_ x");
    QTest::addRow("espaces ôtés") << QStringLiteral("Sel ou Poivre") << QStringLiteral(" 2")
                                  << QStringLiteral("SelouPoivre_2");
    // Menus is the exception: the key takes the prefix MenusB_ of the menu colour in force and not
    // the round's plain name.
    QTest::addRow("menu bleu") << QStringLiteral("Menus") << QStringLiteral(" 2")
                               << QStringLiteral("MenusB_2");
}

void TestCartes::choixEnregistreLaCle()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, item);
    QFETCH(QString, cle);
    ChoisitEpreuve(epreuve);
    ChoisitItem(item);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), cle);
    // Asked directly, the panel must build the same key as the one the pick wrote.
    QCOMPARE(Controle<TPanneauCartes>(pCmd, "pnlCartes")->DonneCleCarte(epreuve, item), cle);
}

// New lines go after the last one; none is left empty on the way, also when
// the host's text ends with a line break; a card picked twice is there twice.
void TestCartes::memoBienForme()
{
    ChoisitEpreuve(QStringLiteral("Nuggets"));
    // Calling the panel directly picks the card whatever the box shows, so the same card can be
    // given twice in a row.
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral(" 3"));
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral(" 3"));
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_3\nNuggets_3"));
    Controle<QPlainTextEdit>(pCmd, "memoCartes")->setPlainText(QStringLiteral("Toss_1\n"));
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral("10"));
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Toss_1\nNuggets_10"));
    // A card picked while the host's typing is not yet kept: the game ends
    // with what the memo shows, the typing and the card both.
    QTRY_COMPARE(pCmd->Partie().Etat().sMemo, QStringLiteral("Toss_1\nNuggets_10"));
}

// With no round chosen there is no prefix to build a key from: a pick must leave the memo empty
// and the anecdote button hidden, and the key must come back empty.
void TestCartes::avantToutChoixDEpreuve()
{
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->count(), 0);
    QCOMPARE(Controle<QListWidget>(pCmd, "lstbxCartes")->count(), 0);
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral(" 3"));
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), QString());
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnecdoteBas")->isHidden());
    // The round's name comes from the console's label, whose text at this point must not pass for
    // a round.
    QCOMPARE(
        Controle<TPanneauCartes>(pCmd, "pnlCartes")
            ->DonneCleCarte(Controle<QLabel>(pCmd, "lblEpreuve")->text(), QStringLiteral(" 3")),
        QString());
}

void TestCartes::flechesEnregistrentChaqueCarte_data()
{
    QTest::addColumn<bool>("ouverte");
    QTest::addRow("liste fermée") << false;
    QTest::addRow("liste ouverte") << true;
}

// Each card the arrows pass is picked, once, whether the list is dropped
// down or not; Enter on the last one picks nothing more.
void TestCartes::flechesEnregistrentChaqueCarte()
{
    QFETCH(bool, ouverte);
    ChoisitEpreuve(QStringLiteral("Nuggets"));
    QComboBox *pCombo = Controle<QComboBox>(pCmd, "cobxCartes");
    // This first choice is itself a pick and accounts for the first line of the expected memo.
    ChoisitItem(QStringLiteral(" 3"));
    pCombo->setFocus();
    if (ouverte) {
        pCombo->showPopup();
        QTRY_VERIFY(pCombo->view()->isVisible());
    }
    // A key where the keyboard sends it: the open list's view while the list
    // is open (the offscreen platform's late window activations may take the
    // pop-up's focus away, so the view is named), else the box.
    const auto Appuie = [&](Qt::Key aTouche) {
        // The two pointer types have no common type for the conditional operator, so one of them
        // is cast to QWidget.
        QTest::keyClick(ouverte ? static_cast<QWidget *>(pCombo->view()) : pCombo, aTouche);
    };
    // From " 3" the three Down keys pass 4, 05 and 7, and Up returns to 05. With the first choice
    // that makes five lines, Nuggets_5 appearing twice.
    for (Qt::Key eTouche : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        Appuie(eTouche);
    const QString sAttendu =
            QStringLiteral("Nuggets_3\nNuggets_4\nNuggets_5\nNuggets_7\nNuggets_5");
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), sAttendu);
    if (ouverte) {
        QVERIFY(pCombo->view()->isVisible());
        Appuie(Qt::Key_Return);
        QTRY_VERIFY(!pCombo->view()->isVisible());
        // Leaves the event loop time to deliver a late pick, so that the comparison below would
        // catch a line added by Enter.
        QTest::qWait(20);
        QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), sAttendu);
    }
    QCOMPARE(pCombo->currentText(), QStringLiteral("05"));
}

void TestCartes::listeCacheeChoisitAussi()
{
    ChoisitEpreuve(QStringLiteral("Nuggets"));
    // The list box is not shown by default; it is made visible so that its rows have a place where
    // they can be clicked.
    Controle<QListWidget>(pCmd, "lstbxCartes")->show();
    const QRect oLigne = Controle<QListWidget>(pCmd, "lstbxCartes")
                             ->visualItemRect(Controle<QListWidget>(pCmd, "lstbxCartes")->item(1));
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself. Row 1 is " 4".
    QTest::mouseClick(Controle<QListWidget>(pCmd, "lstbxCartes")->viewport(), Qt::LeftButton, {},
                      oLigne.center());
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_4"));
    // The row is already current, so a pick that relied on the current row changing would miss
    // this second click.
    QTest::mouseClick(Controle<QListWidget>(pCmd, "lstbxCartes")->viewport(), Qt::LeftButton, {},
                      oLigne.center());
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_4\nNuggets_4"));
    // Enter on the current row picks it again; an arrow key picks the next.
    Controle<QListWidget>(pCmd, "lstbxCartes")->setFocus();
    QTest::keyClick(Controle<QListWidget>(pCmd, "lstbxCartes"), Qt::Key_Return);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_4\nNuggets_4\nNuggets_4"));
    // Down moves from row 1 to row 2, the item "05", and that move alone is the pick.
    QTest::keyClick(Controle<QListWidget>(pCmd, "lstbxCartes"), Qt::Key_Down);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_4\nNuggets_4\nNuggets_4\nNuggets_5"));
    // A row made current by the keys, then clicked: a new choice.
    const QRect oSuivante =
        Controle<QListWidget>(pCmd, "lstbxCartes")
            ->visualItemRect(Controle<QListWidget>(pCmd, "lstbxCartes")->item(2));
    QTest::mouseClick(Controle<QListWidget>(pCmd, "lstbxCartes")->viewport(), Qt::LeftButton, {},
                      oSuivante.center());
    // Counts the key in the whole memo: one line from the arrow key and one from the click on the
    // same row.
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")
                 ->toPlainText()
                 .count(QStringLiteral("Nuggets_5")),
             2);
}

void TestCartes::carteCouranteChoisieParSaListe_data()
{
    QTest::addColumn<bool>("clavier");
    QTest::addRow("clic") << false;
    QTest::addRow("flèches et Entrée") << true;
}

// Every choice in the list picks its card once, the card already shown
// included.
void TestCartes::carteCouranteChoisieParSaListe()
{
    QFETCH(bool, clavier);
    ChoisitEpreuve(QStringLiteral("Nuggets"));
    // The order covers both cases: a card chosen again while it is the current one, and a change
    // to another card and back. For the repeated items the keyboard needs no arrow, only Enter.
    for (const char *sItem : {" 4", " 4", " 3", " 3", " 4"}) {
        ChoisitDansLaListe(QString::fromLatin1(sItem), clavier);
        // A failed check inside the helper returns only from the helper; without this test the
        // loop would go on with a list possibly still open.
        if (QTest::currentTestFailed())
            return;
    }
    // A pick delivered twice could arrive after the list has closed; this pause lets it reach the
    // memo before the comparison.
    QTest::qWait(20);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_4\nNuggets_4\nNuggets_3\nNuggets_3\nNuggets_4"));
}

// Choosing the same menu card twice fills two lines of the display. The 1 and 2 in the labels are
// the position of the choice and not the card's number, since both lines come from MenusB_1 and
// carry the same title.
void TestCartes::memeMenuBleuDeuxFois()
{
    ChoisitEpreuve(QStringLiteral("Menus"));
    ChoisitDansLaListe(QStringLiteral(" 1"), false);
    ChoisitDansLaListe(QStringLiteral(" 1"), false);
    const QString sTitre = QStringLiteral(" : Le menu des volcans");
    QCOMPARE(Controle<QLabel>(F_Main, "Label1")->text(),
             QStringLiteral("Menu Cordon Bleu 1") + sTitre);
    QCOMPARE(Controle<QLabel>(F_Main, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2") + sTitre);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("MenusB_1\nMenusB_1"));
}

// A round of thousands of cards: every choice still picks.
void TestCartes::milliersDeCartes()
{
    QByteArray oCatalogue;
    for (int i = 1; i <= 3000; ++i)
        oCatalogue += "Nuggets_" + QByteArray::number(i) + ";Culture G\r\n";
    // The bench made by init has the small catalogue. It is released before the new one is built,
    // so the two never exist together, and pCmd is read again below because the old pointer no
    // longer leads to a live console.
    pBanc.reset();
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->EcritFichier(QString::fromUtf8("Typologie pédagogique.txt"), oCatalogue);
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    ChoisitEpreuve(QStringLiteral("Nuggets"));
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->count(), 3000);
    // Item 2999 is next to the end of the list, so this also needs the scrolling done by the
    // helper.
    ChoisitDansLaListe(QStringLiteral("2999"), false);
    ChoisitDansLaListe(QStringLiteral("2999"), false);
    ChoisitDansLaListe(QStringLiteral(" 7"), false);
    // The keyboard is used only here, where " 7" is already current: arrows from 2999 would take
    // thousands of presses and pick each card on the way.
    ChoisitDansLaListe(QStringLiteral(" 7"), true);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_2999\nNuggets_2999\nNuggets_7\nNuggets_7"));
}

void TestCartes::couleurDesItems_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("item");
    // Three outcomes are told apart: the competence's colour, the colour handed in by the caller,
    // and no colour at all.
    QTest::addColumn<QColor>("couleur");  // invalid: the item stays blank
    const QColor cCultureG(0, 128, 255);
    const QColor cAleas(192, 192, 192);
    // The caller's colour is one that no competence uses, so receiving it back proves that the
    // fallback was taken.
    const QColor cPreparee(Qt::magenta);
    QTest::addRow("compétence connue") << QStringLiteral("Nuggets") << QStringLiteral(" 3")
                                       << cCultureG;
    QTest::addRow("clé du fichier en minuscules")
        << QStringLiteral("Nuggets") << QStringLiteral(" 4") << cAleas;
    QTest::addRow("compétence inconnue: couleur de la liste")
        << QStringLiteral("Nuggets") << QStringLiteral(" 7") << cPreparee;
    // An empty competence leaves the item blank, unlike an unknown one, which takes the list's
    // colour.
    QTest::addRow("compétence vide") << QStringLiteral("Nuggets") << QStringLiteral(" 8")
                                     << QColor();
    // The item "05" gives the key Nuggets_5, but the catalogue has Nuggets_05: the card is listed
    // and can be picked, yet its colour is not found.
    QTest::addRow("zéro de tête introuvable")
        << QStringLiteral("Nuggets") << QStringLiteral("05") << QColor();
    // The same mismatch comes from the spaces: the built key is SelouPoivre_2 and the catalogue
    // has "Sel ou Poivre_2".
    QTest::addRow("espaces dans la clé du fichier")
        << QStringLiteral("Sel ou Poivre") << QStringLiteral(" 2") << QColor();
    // Toss_1 is first given as Aléas, then as Culture G; the first line decides.
    QTest::addRow("doublon: la première ligne") << QStringLiteral("Toss") << QStringLiteral(" 1")
                                                << cAleas;
    QTest::addRow("menu bleu")
        << QStringLiteral("Menus") << QStringLiteral(" 2") << cAleas;
}

void TestCartes::couleurDesItems()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, item);
    QFETCH(QColor, couleur);
    ChoisitEpreuve(epreuve);
    auto *pDelegue =
        qobject_cast<TDelegueCarte *>(Controle<QComboBox>(pCmd, "cobxCartes")->itemDelegate());
    QVERIFY(pDelegue);
    // Both lists must share one delegate object, so checking its colours once covers the two
    // controls.
    QCOMPARE(Controle<QListWidget>(pCmd, "lstbxCartes")->itemDelegate(), pDelegue);
    QCOMPARE(pDelegue->CouleurItem(item, QColor(Qt::magenta)), couleur);
}

// Painting an item fills its rectangle with the competence's colour; an item
// without a card in the catalogue is left as it was.
void TestCartes::dessinDUnItem()
{
    ChoisitEpreuve(QStringLiteral("Nuggets"));
    auto *pDelegue = Controle<QComboBox>(pCmd, "cobxCartes")->itemDelegate();
    QStyleOptionViewItem oOption;
    oOption.initFrom(Controle<QListWidget>(pCmd, "lstbxCartes"));
    oOption.rect = QRect(0, 0, 60, 20);
    oOption.font = Controle<QListWidget>(pCmd, "lstbxCartes")->font();
    const auto Dessine = [&](const QString &aItem) {
        QImage oImage(60, 20, QImage::Format_RGB32);
        // Black stands for "not painted": it is none of the expected colours, so a pixel that is
        // still black shows that the delegate left the item alone.
        oImage.fill(Qt::black);
        QPainter oPeintre(&oImage);
        pDelegue->paint(&oPeintre, oOption,
                        Controle<QComboBox>(pCmd, "cobxCartes")
                            ->model()
                            ->index(Controle<QComboBox>(pCmd, "cobxCartes")->findText(aItem), 0));
        // Painting must be finished before the image is read.
        oPeintre.end();
        // A pixel near the bottom right corner, inside the 60 by 20 rectangle but away from the
        // short text on the left, so that it shows the background and not a letter.
        return oImage.pixelColor(58, 18);
    };
    QCOMPARE(Dessine(QStringLiteral(" 3")), QColor(0, 128, 255));
    QCOMPARE(Dessine(QStringLiteral("05")), QColor(Qt::black));

    // The closed box shows its current card in the same colour.
    const auto NbPixelsCultureG = [&] {
        const QImage oImage = Controle<QComboBox>(pCmd, "cobxCartes")->grab().toImage();
        int iNombre = 0;
        for (int y = 0; y < oImage.height(); ++y)
            for (int x = 0; x < oImage.width(); ++x)
                iNombre += oImage.pixelColor(x, y) == QColor(0, 128, 255);
        return std::make_pair(iNombre, oImage.width() * oImage.height());
    };
    // Before any choice the box holds none of this colour, so the pixels counted afterwards come
    // from the current card.
    QCOMPARE(NbPixelsCultureG().first, 0);
    ChoisitItem(QStringLiteral(" 3"));
    const auto [iColores, iTotal] = NbPixelsCultureG();
    // The text, frame and arrow also take up room in the box, so a quarter of its area is enough
    // to tell a filled background from a few stray pixels.
    QVERIFY2(iColores > iTotal / 4, qPrintable(QString::number(iColores)));
}

// The two items of Toss have the same text and lead to the same key, so nothing in the memo tells
// them apart.
void TestCartes::doublonsCompteAvecLaPremiereLigne()
{
    ChoisitEpreuve(QStringLiteral("Toss"));
    ChoisitItem(QStringLiteral(" 1"));
    // findText stops at the first " 1", so the second item can only be reached by its index.
    Controle<QComboBox>(pCmd, "cobxCartes")->setCurrentIndex(1);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Toss_1\nToss_1"));
    // Both picks count for Aléas, the competence on the first Toss_1 line, even though the second
    // item comes from the Culture G line.
    QCOMPARE(Controle<TSerieSecteurs>(pCmd, "Series1")->Valeur(3), 2.0); // Aléas
    QCOMPARE(Controle<TSerieSecteurs>(pCmd, "Series1")->Valeur(0), 0.0); // Culture G
}

// The test class is declared in this source file, so the moc output included below is what makes
// its slots known to QtTest.
QTEST_MAIN(TestCartes)
#include "tst_cartes.moc"
