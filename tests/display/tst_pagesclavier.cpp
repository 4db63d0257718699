// The display window on its own: creation, pages and click-to-advance, the
// pop-up menu, the key map and the quit question.

#include "BancAffichage.h"
#include "display/ImageEchelle.h"
#include "platform/EcranVideo.h"
#include "platform/Touches.h"
#include "support/TrouveControle.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

// Each slot builds its own TBancAffichage and its own window through Cree, so scores, page and
// recorded calls start fresh and no slot depends on another. Qt Test runs a slot once for each row
// of the slot of the same name ending in _data. The tests look controls up by object name, drive
// the window by events or direct calls, then compare the window's public fields with what the
// notebook shows and with what the bench's dialogues and video player recorded.
class TTestPagesClavier : public QObject
{
    Q_OBJECT

private slots:
    void creation();
    void surfaceVideoApresPremierDessin();
    void policeDuDossier();
    void destructionOublieLaFenetre();
    void pagesSansConsole_data();
    void pagesSansConsole();
    void clicGaucheAvanceEtBoucle();
    void doubleClicTourneDeuxPages_data();
    void doubleClicTourneDeuxPages();
    void doubleClicDeLaFenetre();
    void clicDroitOuvreLeMenuSansAvancer();
    void menuContextuel();
    void menuChangeDePage_data();
    void menuChangeDePage();
    void flechesBougentSeulementLeClasseur_data();
    void flechesBougentSeulementLeClasseur();
    void touchesScores_data();
    void touchesScores();
    void touchesNonMappeesIntactes();
    void evenementClavier();
    void questionQuitter_data();
    void questionQuitter();
    void bordure();
    void label2GardeSaPlace();
    void scoresDonneLeFocus();
};

// Fixes the start state that the other tests build on: page 0, both scores at 0, fourteen pages,
// the notebook showing and the video panel hidden.
void TTestPagesClavier::creation()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // F_Main is a global pointer that creating the window sets; destructionOublieLaFenetre checks
    // the other end, that it returns to null.
    QCOMPARE(F_Main, &F);
    QCOMPARE(F.windowTitle(), QStringLiteral("Crokal Tamba"));
    QVERIFY(F.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(F.isVisible());
    QVERIFY(F.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(F.palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(F.font().pixelSize(), 11);
    QCOMPARE(F.iPageActuelle, 0);
    QCOMPARE(F.iScoreKetchup, 0);
    QCOMPARE(F.iScoreMayo, 0);
    // The valid page numbers are therefore 0 to 13, which is why the tests below wrap with % 14
    // and use -1 and 14 as the first numbers out of range.
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->count(), 14);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 0);
    QVERIFY(Controle<QStackedWidget>(&F, "Book_Main")->isVisible());
    // Pages not yet shown already have the notebook's size: the console
    // measures the menus page before showing it.
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->widget(13)->size(),
             Controle<QStackedWidget>(&F, "Book_Main")->size());
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isHidden());
    QVERIFY(QDir(oBanc.Dossier() + QStringLiteral("sessions")).exists());
    // The factory must have been handed this very surface as the video output, even though the
    // surface is still waiting for the first paint to show.
    QCOMPARE(oBanc.oLecteurs.pSortieVideo, Controle<TEcranVideo>(&F, "wmpVideo"));
    // No video is started at creation.
    QVERIFY(!oBanc.Video().lstAppels.contains(QStringLiteral("play")));

    // The position in this list is the page number used throughout: "Règles" is third, hence page
    // 2, and "Détails menus" is last, hence page 13.
    const QStringList lstLegendes = {QStringLiteral("Titre"),
                                     QStringLiteral("Jingle vidéo"),
                                     QStringLiteral("Règles"),
                                     QStringLiteral("Toss"),
                                     QStringLiteral("Nuggets"),
                                     QStringLiteral("Sel ou Poivre"),
                                     QStringLiteral("Les Menus"),
                                     QStringLiteral("L'Addition"),
                                     QStringLiteral("Le Crokal de la Mort"),
                                     QStringLiteral("Score Mayo"),
                                     QStringLiteral("Score Ketchup"),
                                     QStringLiteral("Scores Mayo + Ketchup"),
                                     QStringLiteral("Reglages"),
                                     QStringLiteral("Détails menus")};
    for (int i = 0; i < 14; ++i)
        QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->widget(i)->accessibleName(),
                 lstLegendes.at(i));

    QCOMPARE(Controle<QLabel>(&F, "Label1")->text(), QStringLiteral("Menu 1 : cordon bleu"));
    QCOMPARE(Controle<QLabel>(&F, "Label2")->text(), QStringLiteral("Menu 2 : cordon bleu"));
    QCOMPARE(Controle<QLabel>(&F, "Label3")->text(), QStringLiteral("Menu 3 : cordon rouge"));
    QVERIFY(Controle<QLabel>(&F, "Label2")->wordWrap());
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Mayo")->text(), QStringLiteral("00"));
    QCOMPARE(Controle<QPushButton>(&F, "But_Inc_Score_Ketchup")->text(), QStringLiteral("+"));
    QCOMPARE(Controle<QPushButton>(&F, "But_Dec_Score_Mayo")->size(), QSize(75, 75));
    // Panels and pictures are checked against their page or panel because a control under the
    // wrong parent would still be found by name, but would show with another page.
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Mayo")->parentWidget(),
             Controle<QStackedWidget>(&F, "Book_Main")->widget(9));
    QCOMPARE(Controle<QLabel>(&F, "Img_Score_Ketchup")->parentWidget(),
             Controle<QWidget>(&F, "Pan_Score_Ketchup"));
    QCOMPARE(Controle<QLabel>(&F, "Img_Score_Ketchup2")->parentWidget(),
             Controle<QWidget>(&F, "Pan_Score_Ketchup2"));
    QCOMPARE(Controle<QLabel>(&F, "Image2")->parentWidget(),
             Controle<QStackedWidget>(&F, "Book_Main")->widget(2));
    // Every control is found by its name, and only one object bears it.
    for (const char *sNom :
         {"pnlFluxSonVideo", "wmpVideo", "Book_Main", "Image2", "Pan_Score_Mayo", "Img_Score_Mayo",
          "Label4", "Pan_Score_Ketchup2", "Img_Score_Mayo2", "Image1", "Lab_Score_Ketchup",
          "But_Dec_Score_Ketchup", "Label3", "PopupMenu"})
        QCOMPARE(F.findChildren<QObject *>(QString::fromLatin1(sNom)).size(), 1);
}

// The video surface and the rules picture are set up just after the
// display's first paint, not on the way to it; until then a click on the
// video panel turns the page as one on the video does.
void TTestPagesClavier::surfaceVideoApresPremierDessin()
{
    // Registers the compiled-in resources by hand, which Qt requires when they are linked from a
    // static library, where nothing else would pull them in.
    Q_INIT_RESOURCE(resources);
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // Controle only promises a QLabel; the cast gives null if the label is of another class, hence
    // the check before its picture is read.
    auto *pRegles = qobject_cast<TImageEchelle *>(Controle<QLabel>(&F, "Image2"));
    QVERIFY(pRegles);
    // These two checks and the click come before anything here runs the event loop, because the
    // first paint would show the surface and load the picture.
    QVERIFY(Controle<TEcranVideo>(&F, "wmpVideo")->isHidden());
    QVERIFY(pRegles->Image().isNull());
    QTest::mouseClick(Controle<QWidget>(&F, "pnlFluxSonVideo"), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 1);

    // Waiting for exposure runs the event loop, which lets the paint happen. The set-up comes
    // after that paint, so the surface is polled for instead of checked once.
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QTRY_VERIFY(!Controle<TEcranVideo>(&F, "wmpVideo")->isHidden());
    // Checked once, without a retry: the rules picture has to be in place by the time the surface
    // is seen to show.
    QVERIFY(!pRegles->Image().isNull());
}

// The font file has to be in the bench's folder before Cree, because the window and its labels are
// expected to bear its family as soon as they exist.
void TTestPagesClavier::policeDuDossier()
{
    const QString sSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // QSKIP leaves the slot and reports it as skipped, so a machine without this font does not
    // count as a failure.
    if (!QFile::exists(sSource))
        QSKIP("no TrueType font on this machine");
    TBancAffichage oBanc;
    // QFile::copy does not create missing folders, so the font folder is made first.
    QDir().mkpath(oBanc.Dossier() + QStringLiteral("font"));
    QVERIFY(QFile::copy(sSource, oBanc.Dossier() + QStringLiteral("font/horseshoeslemonade.ttf")));
    TF_Main &F = oBanc.Cree();
    // Without this check an empty family could make the comparisons below pass without any font
    // having been loaded.
    QVERIFY(!F.FamillePolice().isEmpty());
    QCOMPARE(F.font().family(), F.FamillePolice());
    QCOMPARE(Controle<QLabel>(&F, "Label1")->font().family(), F.FamillePolice());
    // The labels share the window's family but keep their own heights, 60 and 80 pixels against
    // the window's 11.
    QCOMPARE(Controle<QLabel>(&F, "Label1")->font().pixelSize(), 60);
    QCOMPARE(Controle<QLabel>(&F, "Label4")->font().family(), F.FamillePolice());
    QCOMPARE(Controle<QLabel>(&F, "Label4")->font().pixelSize(), 80);
}

// The window is destroyed while the bench still lives. F_Main must then be null, so that code
// testing the pointer does not reach a dead window.
void TTestPagesClavier::destructionOublieLaFenetre()
{
    TBancAffichage oBanc;
    oBanc.Cree();
    oBanc.pMain.reset();
    QCOMPARE(F_Main, nullptr);
}

// The values of a row follow the order of the addColumn calls. Rows that expect index 4 are the
// refused numbers: 4 is the page the test opens first, so the notebook has simply stayed there.
void TTestPagesClavier::pagesSansConsole_data()
{
    QTest::addColumn<int>("iPage");
    QTest::addColumn<int>("iIndexAttendu");
    QTest::addRow("page du titre") << 0 << 0;
    QTest::addRow("page d'une épreuve") << 5 << 5;
    QTest::addRow("règles") << 2 << 2;
    QTest::addRow("dernière page") << 13 << 13;
    QTest::addRow("numéro négatif ignoré") << -1 << 4;
    QTest::addRow("numéro trop grand ignoré") << 14 << 4;
}

void TTestPagesClavier::pagesSansConsole()
{
    QFETCH(int, iPage);
    QFETCH(int, iIndexAttendu);
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // Moves the notebook off page 0 first, so that a refused number, which leaves index 4, can be
    // told from one that falls back to the first page.
    F.Gerer_Pages(4);
    // No row asks for page 7, so finding 7 again at the end proves that Gerer_Pages shows a page
    // without writing iPageActuelle; callers set that field themselves.
    F.iPageActuelle = 7;
    // Drops the calls recorded by the first Gerer_Pages, since the list is compared whole below.
    oBanc.Video().lstAppels.clear();

    // Without a session no phase is found: no video, the notebook shows.
    F.Gerer_Pages(iPage);
    // The same two calls are expected in the rows for -1 and 14: a refused page number still stops
    // the video, and only the notebook's move is skipped.
    QCOMPARE(oBanc.Video().lstAppels,
             QStringList({QStringLiteral("stop"), QStringLiteral("autoStart=0")}));
    QVERIFY(Controle<QStackedWidget>(&F, "Book_Main")->isVisible());
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isHidden());
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), iIndexAttendu);
    QCOMPARE(F.iPageActuelle, 7);
}

void TTestPagesClavier::clicGaucheAvanceEtBoucle()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();

    // Only the counter is set; the notebook still shows page 0. The click must lead to 13, so the
    // advance starts from iPageActuelle and not from the page on show.
    F.iPageActuelle = 12;
    QTest::mouseClick(Controle<QStackedWidget>(&F, "Book_Main")->currentWidget(), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 13);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 13);
    // A label of the page passes the click on to the notebook.
    QTest::mouseClick(Controle<QLabel>(&F, "Label3"), Qt::LeftButton);
    // After the last page comes the first: 13 + 1 = 14, which wraps to 0.
    QCOMPARE(F.iPageActuelle, 0);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 0);

    // ReglesClick opens page 2, the one holding Image2, so the click on the picture leads to 3.
    // The next click goes to the video surface itself and leads to 4.
    F.ReglesClick();
    QTest::mouseClick(Controle<QLabel>(&F, "Image2"), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 3);

    QTest::mouseClick(Controle<TEcranVideo>(&F, "wmpVideo"), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 4);

    // A score button changes the score and does not turn the page.
    F.ReglagesScoresClick();
    // The button takes the click for itself, so the page stays 12. The score reaches 1 although
    // its picture cannot be loaded, and that failure gives exactly one error box.
    QTest::mouseClick(Controle<QPushButton>(&F, "But_Inc_Score_Mayo"), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 12);
    QCOMPARE(F.iScoreMayo, 1);
    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1); // no pictures in this folder
}

// The page column is the page opened before the click, chosen to suit the target; pagesTournees is
// how far the counter must move, 0 for the right button.
void TTestPagesClavier::doubleClicTourneDeuxPages_data()
{
    QTest::addColumn<QString>("cible");
    QTest::addColumn<int>("page");
    QTest::addColumn<Qt::MouseButton>("bouton");
    QTest::addColumn<int>("pagesTournees");
    QTest::addRow("page du classeur") << QStringLiteral("Page12") << 12 << Qt::LeftButton << 2;
    QTest::addRow("texte d'une page") << QStringLiteral("Label3") << 13 << Qt::LeftButton << 2;
    QTest::addRow("image des règles") << QStringLiteral("Image2") << 2 << Qt::LeftButton << 2;
    QTest::addRow("vidéo") << QStringLiteral("wmpVideo") << 4 << Qt::LeftButton << 2;
    QTest::addRow("panneau vidéo") << QStringLiteral("pnlFluxSonVideo") << 4 << Qt::LeftButton
                                   << 2;
    QTest::addRow("bouton droit") << QStringLiteral("Page12") << 12 << Qt::RightButton << 0;
    QTest::addRow("bouton droit sur la vidéo")
        << QStringLiteral("wmpVideo") << 4 << Qt::RightButton << 0;
}

// A double click is two presses: the first as a press, the second as a
// double-click event; each turns one page.
void TTestPagesClavier::doubleClicTourneDeuxPages()
{
    QFETCH(QString, cible);
    QFETCH(int, page);
    QFETCH(Qt::MouseButton, bouton);
    QFETCH(int, pagesTournees);
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // The counter and the notebook are set separately because Gerer_Pages does not touch the
    // counter, and the clicks advance from the counter.
    F.iPageActuelle = page;
    F.Gerer_Pages(page);
    // The lookup can give null for a name that is not there; checking it makes a wrong row fail
    // here instead of crashing in the click.
    auto *pCible = ControleEventuel<QWidget>(&F, cible);
    QVERIFY(pCible);
    // On a widget, mouseDClick sends the double-click event alone, so the first press and release
    // come from mouseClick and the last release is sent by hand.
    QTest::mouseClick(pCible, bouton);
    QTest::mouseDClick(pCible, bouton);
    QTest::mouseRelease(pCible, bouton);
    // Starting from page 12, two turns give 14 % 14 = 0; from 13 they give 15 % 14 = 1.
    QCOMPARE(F.iPageActuelle, (page + pagesTournees) % 14);
}

// A real double click, delivered to the window as the window system does.
void TTestPagesClavier::doubleClicDeLaFenetre()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // The event below goes through the native window, which has to be on screen before it can
    // receive one.
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    F.iPageActuelle = 9;
    F.Gerer_Pages(9);
    // The point is in the window's coordinates because the event is aimed at the window, and Qt
    // itself finds the child under it. The notebook's centre is mapped up to the window for that.
    const QPoint oPoint =
        Controle<QStackedWidget>(&F, "Book_Main")
            ->mapTo(&F, Controle<QStackedWidget>(&F, "Book_Main")->rect().center());
    // On a window, mouseDClick plays the whole sequence of presses and releases, so no extra click
    // is sent here; page 9 becomes 11.
    QTest::mouseDClick(F.windowHandle(), Qt::LeftButton, {}, oPoint);
    QCOMPARE(F.iPageActuelle, 11);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 11);
}

void TTestPagesClavier::clicDroitOuvreLeMenuSansAvancer()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    F.iPageActuelle = 5;
    F.Gerer_Pages(5);

    // The cast gives both entries the type QWidget *, without which the braced list has no single
    // element type for the loop.
    for (QWidget *pCible : {Controle<QStackedWidget>(&F, "Book_Main")->currentWidget(),
                            static_cast<QWidget *>(Controle<TEcranVideo>(&F, "wmpVideo"))}) {
        QTest::mouseClick(pCible, Qt::RightButton);
        QCOMPARE(F.iPageActuelle, 5);
        // A simulated right click sends only mouse events. The context menu event normally comes
        // from the platform, so it is built and sent by hand.
        QContextMenuEvent oMenu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                pCible->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(pCible, &oMenu);
        QVERIFY(Controle<QMenu>(&F, "PopupMenu")->isVisible());
        // Closed in each round, since a menu left open by the page would make the visibility check
        // pass for the video surface without proving anything.
        Controle<QMenu>(&F, "PopupMenu")->close();
        QCOMPARE(F.iPageActuelle, 5);
        QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 5);
    }
}

void TTestPagesClavier::menuContextuel()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QStringList lstNoms;
    QStringList lstLegendes;
    // actions() gives the entries in menu order, so comparing whole lists checks the order and the
    // number of entries as well as their names.
    const QList<QAction *> lstActions = Controle<QMenu>(&F, "PopupMenu")->actions();
    for (const QAction *pAction : lstActions) {
        lstNoms << pAction->objectName();
        lstLegendes << pAction->text();
    }
    QCOMPARE(
        lstNoms,
        QStringList({QStringLiteral("CommandesduJour1"), QStringLiteral("N1"),
                     QStringLiteral("Accueil"), QStringLiteral("Regles"), QStringLiteral("Toss"),
                     QStringLiteral("Nuggets"), QStringLiteral("Sel_ou_Poivre"),
                     QStringLiteral("Menus"), QStringLiteral("Addition"),
                     QStringLiteral("CrokalDeLaMort"), QStringLiteral("Scores"),
                     QStringLiteral("RéglagesScores"), QStringLiteral("Quitter")}));
    // The line of dashes is the caption of an entry of its own, N1, and so counts in both lists.
    QCOMPARE(
        lstLegendes,
        QStringList({QStringLiteral("Commandes du Jour"), QStringLiteral("---------------------"),
                     QStringLiteral("Accueil"), QStringLiteral("Règles"), QStringLiteral("Toss"),
                     QStringLiteral("Les Nuggets"), QStringLiteral("Sel ou Poivre"),
                     QStringLiteral("Les Menus"), QStringLiteral("L'Addition"),
                     QStringLiteral("Le Crokal de la Mort"), QStringLiteral("Scores"),
                     QStringLiteral("Réglages des scores"), QStringLiteral("Quitter...")}));
    // One entry alone is hidden, RéglagesScores; comparing the two conditions checks in one line
    // that it is hidden and that the others show.
    for (const QAction *pAction : lstActions)
        QCOMPARE(pAction->isVisible(), pAction->objectName() != QStringLiteral("RéglagesScores"));

    // Without a console the first item does nothing.
    lstActions.first()->trigger();
    QVERIFY(oBanc.oDialogues.lstErreurs.isEmpty());
}

void TTestPagesClavier::menuChangeDePage_data()
{
    QTest::addColumn<QString>("sAction");
    QTest::addColumn<int>("iPage");
    QTest::addRow("Accueil") << "Accueil" << 0;
    QTest::addRow("Règles") << "Regles" << 2;
    QTest::addRow("Toss") << "Toss" << 3;
    QTest::addRow("Nuggets") << "Nuggets" << 4;
    QTest::addRow("Sel ou Poivre") << "Sel_ou_Poivre" << 5;
    QTest::addRow("Menus") << "Menus" << 6;
    QTest::addRow("Addition") << "Addition" << 7;
    QTest::addRow("Crokal de la Mort") << "CrokalDeLaMort" << 8;
    // Scores opens page 11, the page of both teams, and not the single-team pages 9 and 10, which
    // have no entry here.
    QTest::addRow("Scores") << "Scores" << 11;
    // This entry is hidden from the menu, yet triggering its action must still open page 12.
    QTest::addRow("Réglages des scores") << "RéglagesScores" << 12;
}

void TTestPagesClavier::menuChangeDePage()
{
    QFETCH(QString, sAction);
    QFETCH(int, iPage);
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // No row leads to page 9, so the final value shows that the action itself wrote the counter,
    // which Gerer_Pages alone does not do.
    F.iPageActuelle = 9;
    auto *pAction = ControleEventuel<QAction>(Controle<QMenu>(&F, "PopupMenu"), sAction);
    QVERIFY(pAction);
    pAction->trigger();
    QCOMPARE(F.iPageActuelle, iPage);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), iPage);
}

// The arrows stop at both ends: left on 0 stays on 0 and right on 13 stays on 13, whereas a click
// on 13 goes back to 0.
void TTestPagesClavier::flechesBougentSeulementLeClasseur_data()
{
    QTest::addColumn<int>("iDepart");
    QTest::addColumn<int>("iTouche");
    QTest::addColumn<int>("iArrivee");
    QTest::addRow("droite") << 5 << int(VK_RIGHT) << 6;
    QTest::addRow("gauche") << 5 << int(VK_LEFT) << 4;
    QTest::addRow("gauche sur la première page") << 0 << int(VK_LEFT) << 0;
    QTest::addRow("droite sur la dernière page") << 13 << int(VK_RIGHT) << 13;
}

void TTestPagesClavier::flechesBougentSeulementLeClasseur()
{
    QFETCH(int, iDepart);
    QFETCH(int, iTouche);
    QFETCH(int, iArrivee);
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    F.iPageActuelle = iDepart;
    F.Gerer_Pages(iDepart);
    // Opening the start page stops the video and records it; the list is emptied so that it can
    // show that the arrow itself sends the player nothing.
    oBanc.Video().lstAppels.clear();

    // FormKeyDown takes the key by reference and sets it to 0 once it has handled it, hence a
    // variable that can be changed and the check for 0.
    int iCle = iTouche;
    F.FormKeyDown(&F, iCle, Qt::NoModifier);
    QCOMPARE(iCle, 0);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), iArrivee);
    QCOMPARE(F.iPageActuelle, iDepart);
    QVERIFY(oBanc.Video().lstAppels.isEmpty());

    // Click-to-advance goes on from the sequencer's page.
    QTest::mouseClick(Controle<QStackedWidget>(&F, "Book_Main")->currentWidget(), Qt::LeftButton);
    // With a start on 5, the left arrow shows 4, yet the click opens 6, since the counter stayed
    // on 5. From 13 the click gives 14 % 14 = 0.
    QCOMPARE(F.iPageActuelle, (iDepart + 1) % 14);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), (iDepart + 1) % 14);
}

// Both scores start at 5. R, Y and B leave them there without a console but still count as
// handled, since the test expects the key to become 0 in every row.
void TTestPagesClavier::touchesScores_data()
{
    QTest::addColumn<int>("iTouche");
    QTest::addColumn<int>("iKetchup");
    QTest::addColumn<int>("iMayo");
    QTest::addRow("A : Ketchup +1") << int(VK_A) << 6 << 5;
    QTest::addRow("Q : Ketchup -1") << int(VK_Q) << 4 << 5;
    QTest::addRow("P : Mayo +1") << int(VK_P) << 5 << 6;
    QTest::addRow("M : Mayo -1") << int(VK_M) << 5 << 4;
    QTest::addRow("R sans console") << int(VK_R) << 5 << 5;
    QTest::addRow("Y sans console") << int(VK_Y) << 5 << 5;
    QTest::addRow("B sans console") << int(VK_B) << 5 << 5;
}

void TTestPagesClavier::touchesScores()
{
    QFETCH(int, iTouche);
    QFETCH(int, iKetchup);
    QFETCH(int, iMayo);
    TBancAffichage oBanc;
    // The pictures are written first because a score change loads them and fails when one is
    // missing.
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();
    // Starting at 5 leaves room on both sides of the 0 to 25 range, so clamping cannot hide a key
    // that does nothing.
    F.iScoreKetchup = 5;
    F.iScoreMayo = 5;

    // Modifiers change nothing.
    int iCle = iTouche;
    F.FormKeyDown(&F, iCle, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(iCle, 0);
    QCOMPARE(F.iScoreKetchup, iKetchup);
    QCOMPARE(F.iScoreMayo, iMayo);
}

// An unmapped key must come back with its value unchanged, which is how the caller knows that it
// was not handled.
void TTestPagesClavier::touchesNonMappeesIntactes()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    for (int iTouche : {0, 13, 32, 38, 40, 90, 97}) {
        int iCle = iTouche;
        F.FormKeyDown(&F, iCle, Qt::NoModifier);
        QCOMPARE(iCle, iTouche);
    }
    QCOMPARE(F.iScoreKetchup + F.iScoreMayo, 0);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 0);
    QVERIFY(oBanc.oDialogues.lstQuestions.isEmpty());
}

// Sends real Qt key events instead of calling FormKeyDown, to check how they are translated and
// whether the window accepts them.
void TTestPagesClavier::evenementClavier()
{
    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();

    QKeyEvent oA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(&F, &oA);
    QVERIFY(oA.isAccepted());
    QCOMPARE(F.iScoreKetchup, 1);

    QKeyEvent oZ(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(&F, &oZ);
    // A key event starts out accepted, so this shows the window expressly ignoring a key that it
    // has no use for, which lets Qt offer it elsewhere.
    QVERIFY(!oZ.isAccepted());

    QKeyEvent oDroite(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&F, &oDroite);
    QVERIFY(oDroite.isAccepted());
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 1);

    // A held buzzer's repeats are swallowed.
    QKeyEvent oRepete(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"), true);
    // The last constructor argument, true, is what marks this event as an automatic repeat.
    QApplication::sendEvent(&F, &oRepete);
    QVERIFY(oRepete.isAccepted());

    // A failing score picture is shown in the error box, and the key is
    // still consumed.
    QVERIFY(QFile::remove(oBanc.CheminImage(QStringLiteral("Ketchup"), 2)));
    QKeyEvent oA2(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&F, &oA2);
    QVERIFY(oA2.isAccepted());
    QCOMPARE(F.iScoreKetchup, 2);
    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1);

    // Queues the answer for the question box before the key is sent; false stands for "Annuler".
    oBanc.oDialogues.lstReponsesQuestion = {false};
    QKeyEvent oEchap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&F, &oEchap);
    QVERIFY(oEchap.isAccepted());
    QCOMPARE(oBanc.oDialogues.lstQuestions.size(), 1);
}

// iHasard picks one of the five questions, and sQuestion is its text without the common opening,
// which the test adds itself. The rows also cover both answers.
void TTestPagesClavier::questionQuitter_data()
{
    QTest::addColumn<int>("iHasard");
    QTest::addColumn<bool>("bOk");
    QTest::addColumn<QString>("sQuestion");
    QTest::addRow("question 0, Annuler")
        << 0 << false
        << "- Appuyer sur \"OK\", parce qu'on sait ce qu'on fait et qu'on veut quitter,\r\r"
           "- Ou appuyer sur \"Annuler\", mais ce n'est pas la bonne réponse ?";
    QTest::addRow("question 1, OK")
        << 1 << true << "- Mesurer obligatoirement 1,94m ?\r\r- Appuyer sur \"OK\" ?";
    QTest::addRow("question 2, Annuler")
        << 2 << false
        << "- Appuyer sur \"OK\", c'est ce qu'il faut faire ?\r\r"
           "- Appuyer sur \"Annuler\", mais c'est pas ce qu'il faut faire ?";
    QTest::addRow("question 3, OK") << 3 << true
                                    << "- Valider cette fenêtre avec \"Ok\" et attendre ?\r\r"
                                       "- Jeter l'ordinateur par la fenêtre et attendre ?";
    // The twelve é in a row are built from the character's code and joined to the two halves of
    // the sentence.
    QTest::addRow("question 4, Annuler")
        << 4 << false
        << QStringLiteral("- Crier \"Ok") + QString(12, QChar(0xE9)) +
            QStringLiteral(
                "\", comme dans les visiteurs ?\r\r- Cliquer sur \"Ok\", tout simplement ?");
}

void TTestPagesClavier::questionQuitter()
{
    QFETCH(int, iHasard);
    QFETCH(bool, bOk);
    QFETCH(QString, sQuestion);
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // The drawn number and the answer are set before the key is pressed, since the question is
    // chosen, asked and answered within that one call.
    oBanc.iHasard = iHasard;
    oBanc.oDialogues.lstReponsesQuestion = {bOk};
    F.iPageActuelle = 6;
    QSignalSpy oFin(&F, &TF_Main::FinDemandee);

    int iCle = VK_ESCAPE;
    F.FormKeyDown(&F, iCle, Qt::NoModifier);
    QCOMPARE(iCle, 0);
    QCOMPARE(oBanc.oDialogues.lstTitres, QStringList({QStringLiteral("DERNIERE QUESTION")}));
    QCOMPARE(oBanc.oDialogues.lstQuestions,
             QStringList({QStringLiteral("Pour quitter, faut-il : \r\r") + sQuestion}));
    // The window does not end the program itself: it emits FinDemandee, once for OK and not at all
    // for Annuler.
    QCOMPARE(oFin.count(), bOk ? 1 : 0);
    QCOMPARE(F.iPageActuelle, 6);
}

// Changing a window's flags hides it in Qt, so it has to be shown again after each change; that is
// why visibility is checked both times.
void TTestPagesClavier::bordure()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QVERIFY(!F.AvecBordure());
    F.ChangeBordure(true);
    QVERIFY(F.AvecBordure());
    QVERIFY(F.isVisible());
    F.ChangeBordure(false);
    QVERIFY(!F.AvecBordure());
    QVERIFY(F.isVisible());
}

void TTestPagesClavier::label2GardeSaPlace()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    // The window starts maximized; it is made normal first so that the sizes set below apply.
    F.showNormal();
    F.resize(800, 600);
    F.iPageActuelle = 13;
    F.Gerer_Pages(13);
    // Layout changes are carried out by posted events, so the geometry is only right once those
    // have run. The same goes for each processEvents below.
    QCoreApplication::processEvents();
    QWidget *pPage = Controle<QStackedWidget>(&F, "Book_Main")->currentWidget();
    QCOMPARE(Controle<QLabel>(&F, "Label1")->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(Controle<QLabel>(&F, "Label1")->width(), 800);
    // QRect::bottom() is top + height - 1, so a label touching the bottom edge ends at the page's
    // height less one.
    QCOMPARE(Controle<QLabel>(&F, "Label3")->geometry().bottom(), pPage->height() - 1);

    // Placed by the console, Label2 keeps its place and size through a
    // resize and a new text; the other two follow the page.
    const QRect oPlace(10, 250, 700, 72);
    Controle<QLabel>(&F, "Label2")->setGeometry(oPlace);
    Controle<QLabel>(&F, "Label2")->setText(QStringLiteral("Le menu des volcans"));
    F.resize(1000, 700);
    QCoreApplication::processEvents();
    QCOMPARE(Controle<QLabel>(&F, "Label2")->geometry(), oPlace);
    QCOMPARE(Controle<QLabel>(&F, "Label1")->width(), 1000);
    QCOMPARE(Controle<QLabel>(&F, "Label3")->geometry().bottom(), pPage->height() - 1);

    // A longer text wraps and the line grows to hold it.
    const int iHauteur = Controle<QLabel>(&F, "Label1")->height();
    Controle<QLabel>(&F, "Label1")
        ->setText(
            QStringLiteral("Un titre de menu assez long pour tenir sur deux lignes au moins"));
    QCoreApplication::processEvents();
    QVERIFY(Controle<QLabel>(&F, "Label1")->height() > iHauteur);
}

void TTestPagesClavier::scoresDonneLeFocus()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    // Another window takes the activation first; otherwise the display might be active from the
    // start and the test would prove nothing.
    QWidget oAutre;
    oAutre.show();
    oAutre.activateWindow();
    // The window system grants activation in its own time, so both changes of active window are
    // waited for.
    QTRY_VERIFY(oAutre.isActiveWindow());

    F.ScoresClick();
    QCOMPARE(F.iPageActuelle, 11);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 11);
    QTRY_VERIFY(F.isActiveWindow());
    // The focus has to be on the window itself and not on a control inside it, so that key presses
    // go directly to its own handler.
    QCOMPARE(QApplication::focusWidget(), &F);
}

QTEST_MAIN(TTestPagesClavier)
#include "tst_pagesclavier.moc"
