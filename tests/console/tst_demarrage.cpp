// The program's start-up through the console's creation, its failures, and
// the shutdown.
#include "BancEssai.h"
#include "catalogues/Catalogue.h"
#include "console/Controles.h"
#include "console/GraphiqueSecteurs.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "console/UF_ValideReponse.h"
#include "display/UF_Main.h"
#include "platform/Sons.h"
#include "support/TrouveControle.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

// Starts the whole program on a small show and checks what is in place afterwards, both when
// everything loads and when a file is missing, empty or malformed. init() only writes the show's
// files. Each test may then damage them, and calls Demarre() itself, so every change to a file
// must come before that call. The results are read from the widgets, found by object name, from
// the session and from the lists where the bench records error messages and player calls.
// VerifieObjetsEnPlace() holds the checks shared by normal and failed starts.
class TestDemarrage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void etatApresDemarrage();
    void sonsDuDemarrage();
    void pointsDeSuggestion();
    void nombreDeCartes_data();
    void nombreDeCartes();
    void catalogueIlisible_data();
    void catalogueIlisible();
    void reglagesDefectueux_data();
    void reglagesDefectueux();
    void imageDeScoreManquante();
    void placeSurMoniteur();
    void fermetureConsole();

private:
    // What every later operation relies on, whatever failed during start-up.
    void VerifieObjetsEnPlace();

    // Owns the running program. Qt Test runs init() and cleanup() around each data row too, so no
    // row sees the state left by another.
    std::unique_ptr<TBancEssai> pBanc;
};

// Leaves the program unstarted, so that a test can still replace or remove the show's files.
void TestDemarrage::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
}

// Qt Test also calls this after a failed check, so a bench left half-way through a test is still
// torn down before the next one is built.
void TestDemarrage::cleanup()
{
    pBanc.reset();
}

// Not a slot, so Qt Test does not run it as a test of its own. It must be called after Demarre(),
// which fills in the pointers read here.
void TestDemarrage::VerifieObjetsEnPlace()
{
    TF_Commandes *pCmd = pBanc->pCommandes;
    // Checked first because the lines below search for controls inside this window.
    QVERIFY(pCmd);
    QCOMPARE(F_Commandes, pCmd);
    QVERIFY(pBanc->pSpectacle->Session().lstCompetences);
    // The eight competences do not depend on the card file: they are expected even when that file
    // cannot be read. The tracking panel needs one shape for each of them.
    QCOMPARE(pBanc->pSpectacle->Session().lstCompetences->Count(), 8);
    QCOMPARE(Controle<TPanneauSuivi>(pCmd, "pnlSuiviCartes")->ShapesCompetences().size(), 8);
    QVERIFY(dlgValideReponse);
    QVERIFY(pCmd->isVisible());
    QVERIFY(F_Main && F_Main->isVisible());
    QCOMPARE(Controle<QStackedWidget>(F_Main, "Book_Main")->currentIndex(), 0);
    QVERIFY(frmApropos && frmApropos->isVisible());
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->Items(),
             (QStringList {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}));
    // Only the end of the caption is compared, because the number in front depends on the caller:
    // 9 after a normal start, 0 when the card file is unreadable.
    QVERIFY(Controle<QLabel>(pCmd, "lblJeuCharge")
                ->text()
                .endsWith(QStringLiteral(" carte(s) chargée(s)")));
    QCOMPARE(Controle<QLabel>(pCmd, "lblVolPercent")->text(), QStringLiteral("50%"));
}

// The reference state of a start without any fault: on top of the shared checks, it pins the exact
// captions, counts and initial values.
void TestDemarrage::etatApresDemarrage()
{
    pBanc->Demarre();
    TF_Commandes *pCmd = pBanc->pCommandes;
    VerifieObjetsEnPlace();
    // The list is compared with an empty one, rather than by its size, so that a failure prints a
    // differing message.
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());

    QCOMPARE(pCmd->windowTitle(), QStringLiteral("Commandes du Jour"));
    QCOMPARE(pCmd->windowType(), Qt::Tool);
    QCOMPARE(Controle<QLabel>(pCmd, "lblJeuCharge")->text(),
             QStringLiteral("9 carte(s) chargée(s)"));
    QCOMPARE(pBanc->pSpectacle->Menus().Count(), 3);
    QCOMPARE(pBanc->pSpectacle->Partie().NumeroMenuBleu(), 0);

    // Points and manual amount empty; the manual buttons read "+" and "-".
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxPointsQuestion")->currentIndex(), -1);
    // The text is checked as well as the index: this combo box is editable, so it could show typed
    // text while no entry is selected.
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxPointsQuestion")->currentText(), QString());
    QCOMPARE(Controle<QLineEdit>(pCmd, "edNbMiamsManuel")->text(), QString());
    QCOMPARE(Controle<QPushButton>(pCmd, "btnScoreKetchupPlus")->text(), QStringLiteral("+"));
    QCOMPARE(Controle<QPushButton>(pCmd, "btnScoreMayoMoins")->text(), QStringLiteral("-"));

    // No team marked; the OK/KO group keeps its design caption.
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), -1);
    QVERIFY(!Controle<TRadioGroup>(pCmd, "rdgpOkKo")->isEnabled());
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpOkKo")->title(),
             QStringLiteral("Réponse équipe Ketchup"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreKetchup")->text(), QStringLiteral("0"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), QStringLiteral("0"));

    // Chart and tracking hidden, every count at 0, the memo empty.
    QVERIFY(Controle<QWidget>(pCmd, "pnlChart")->isHidden());
    // isHidden() reads the widget's own state. isVisible() would also be false merely because a
    // parent was hidden, and would prove less here.
    QVERIFY(Controle<QWidget>(pCmd, "pnlSuiviCartes")->isHidden());
    // Values only: the number of slices is fixed at eight in pointsDeSuggestion().
    for (int i = 0; i < Controle<TSerieSecteurs>(pCmd, "Series1")->Count(); ++i)
        QCOMPARE(Controle<TSerieSecteurs>(pCmd, "Series1")->Valeur(i), 0.0);
    QVERIFY(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText().isEmpty());

    // Music on at the display player's volume.
    QVERIFY(Controle<QPushButton>(pCmd, "btnMusicOff")->isEnabled());
    QVERIFY(Controle<QPushButton>(pCmd, "btnVolMoins")->isEnabled());
    QVERIFY(Controle<QPushButton>(pCmd, "btnVolPlus")->isEnabled());
    // The button for the state already reached is the disabled one: the music is on, so only OFF
    // can be used.
    QVERIFY(!Controle<QPushButton>(pCmd, "btnMusicOn")->isEnabled());
    // The level remembered by the sound panel must agree with both players and with the "50%"
    // label checked in VerifieObjetsEnPlace().
    QCOMPARE(Controle<TPanneauSon>(pCmd, "pnlCtrlSon")->SonMemo(), 50);
    QCOMPARE(pBanc->Video().volume(), 50);
    QCOMPARE(pBanc->Son().volume(), 50);

    // The display: borderless, first page, its About window over it.
    QVERIFY(!F_Main->AvecBordure());
    QCOMPARE(F_Main->iPageActuelle, 0);
    // A window with a parent stays above it and is destroyed with it. The cast gives both sides
    // the same pointer type, which QCOMPARE needs.
    QCOMPARE(frmApropos->parentWidget(), static_cast<QWidget *>(F_Main));
    QCOMPARE(dlgValideReponse->parentWidget(), static_cast<QWidget *>(pCmd));

    // The console fits its three visible columns.
    QCOMPARE(Controle<QWidget>(pCmd, "pnlApplicatif")->width(), 200 + 344 + 208);
    // The columns add up to 752 pixels. The hidden chart column takes no room, and the window adds
    // no margin around the panel.
    QCOMPARE(pCmd->width(), Controle<QWidget>(pCmd, "pnlApplicatif")->width());
    QVERIFY(pCmd->height() <= 700);
}

// Checks the order of the calls received by the sound player as well as their presence, using
// positions in the recorded list.
void TestDemarrage::sonsDuDemarrage()
{
    pBanc->Demarre();
    const QString sSon = pBanc->Dossier() + QStringLiteral("son/");
    QCOMPARE(pBanc->pSpectacle->Sons().SonBuzzer(1), QStringLiteral("b1.wav"));
    QCOMPARE(pBanc->pSpectacle->Sons().SonBuzzer(2), QStringLiteral("b2.wav"));
    const QStringList &lstAppels = pBanc->Son().lstAppels;
    // Both buzzers decoded ahead, then the title jingle started.
    const qsizetype iB1 = lstAppels.indexOf(QStringLiteral("precharge=") + sSon + QStringLiteral("b1.wav"));
    const qsizetype iB2 = lstAppels.indexOf(QStringLiteral("precharge=") + sSon + QStringLiteral("b2.wav"));
    // indexOf() returns -1 for a call that was not made, so a position is meaningful only once it
    // is known to be 0 or more.
    const qsizetype iJingle = lstAppels.indexOf(QStringLiteral("url=") + sSon + QStringLiteral("gen.webm"));
    // This must come before the order check: with a missing buzzer at -1, any jingle found would
    // seem to come after it.
    QVERIFY2(iB1 >= 0 && iB2 >= 0, qPrintable(lstAppels.join(u',')));
    // As both buzzer positions are at least 0 here, this also proves that the jingle was found.
    QVERIFY(iJingle > iB1 && iJingle > iB2);
    // mid() without a length runs to the end of the list, so these three calls must also be the
    // last ones. With the jingle's address at position 5, entries 4, 5 and 6 are compared and an
    // entry 7 would fail.
    QCOMPARE(lstAppels.mid(iJingle - 1), (QStringList{QStringLiteral("autoStart=1"),
                                                      lstAppels.at(iJingle),
                                                      QStringLiteral("play")}));
    QVERIFY(pBanc->Video().lstAppels.contains(QStringLiteral("stop")));
}

// Ties together four things that must share one order: the chart's slices, the tracking panel's
// entries, the shapes and the session's competences.
void TestDemarrage::pointsDeSuggestion()
{
    pBanc->Demarre();
    TF_Commandes *pCmd = pBanc->pCommandes;
    const TSerieSecteurs *pTranches = Controle<TSerieSecteurs>(pCmd, "Series1");
    QCOMPARE(pTranches->Count(), 8);
    for (int i = 0; i < 8; ++i) {
        // Two numberings meet here. Entry keys count from 0 and shape names from 1, so entry 0 has
        // the key shpSuggestion0 but points to the shape named shpSuggestion1.
        const auto &oEntree = Controle<TPanneauSuivi>(pCmd, "pnlSuiviCartes")->ShapesCompetences().at(i);
        QCOMPARE(oEntree.first, QStringLiteral("shpSuggestion") + QString::number(i));
        QCOMPARE(oEntree.second,
                 Controle<TShape>(pCmd, QStringLiteral("shpSuggestion%1").arg(i + 1)));
        QCOMPARE(oEntree.second->objectName(), QStringLiteral("shpSuggestion") + QString::number(i + 1));
        QCOMPARE(oEntree.second->Brush(), pTranches->Couleur(i));
        QCOMPARE(oEntree.second->Hint(), pTranches->Label(i));
        const TCompetence *pCompetence = pBanc->pSpectacle->Session().lstCompetences->DonneCompetence(i);
        QCOMPARE(pCompetence->Nom, pTranches->Label(i));
    }
    // The loop only compares the objects with one another. Fixed values for the first and last
    // shapes catch a change that shifts or alters all of them together.
    QCOMPARE(Controle<TShape>(pCmd, "shpSuggestion1")->Brush(), QColor(0, 128, 255));
    QCOMPARE(Controle<TShape>(pCmd, "shpSuggestion1")->Hint(), QStringLiteral("Culture G"));
    QCOMPARE(Controle<TShape>(pCmd, "shpSuggestion8")->Brush(), QColor(253, 113, 228));
    QCOMPARE(Controle<TShape>(pCmd, "shpSuggestion8")->Hint(),
             QStringLiteral("Règlementation, dispositifs et plans"));
    QCOMPARE(pBanc->pSpectacle->Session().lstCompetences->DonneCompetence(3)->Couleur,
             RGBCouleur(192, 192, 192));
}

// Each row gives the raw bytes of the card file and the caption expected for it.
void TestDemarrage::nombreDeCartes_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("legende");
    QByteArray s42;
    for (int i = 1; i <= 42; ++i)
        s42 += "Nuggets_" + QByteArray::number(i) + ";Culture G\r\n";
    QTest::addRow("42 lignes") << s42 << QStringLiteral("42 carte(s) chargée(s)");
    QTest::addRow("fichier vide") << QByteArray() << QStringLiteral("0 carte(s) chargée(s)");
    // Blank lines count as cards: Toss_1, two blanks, Toss_2 and one blank make 5. The last line
    // break ends the fifth line and does not begin a sixth.
    QTest::addRow("lignes vides comptées")
        << QByteArray("Toss_1;Culture G\n\n\nToss_2;Aléas\n\n") << QStringLiteral("5 carte(s) chargée(s)");
}

void TestDemarrage::nombreDeCartes()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, legende);
    // Replaces the nine-card file written by init(), before start-up reads it.
    pBanc->EcritFichier(QStringLiteral("Typologie pédagogique.txt"), contenu);
    pBanc->Demarre();
    QCOMPARE(Controle<QLabel>(pBanc->pCommandes, "lblJeuCharge")->text(), legende);
    // An empty file is accepted without a message, unlike a missing one in catalogueIlisible().
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestDemarrage::catalogueIlisible_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("dossier");  // a folder in place of the file
    QTest::addRow("cartes absent") << QStringLiteral("Typologie pédagogique.txt") << false;
    // A folder of that name makes the path exist and yet be unreadable as a file, which a mere
    // test for existence would not notice.
    QTest::addRow("cartes dossier") << QStringLiteral("Typologie pédagogique.txt") << true;
    QTest::addRow("menus absent") << QStringLiteral("Titre des menus.txt") << false;
}

// One catalogue fails, and start-up must report it once, leave that catalogue empty, load the
// other and carry on.
void TestDemarrage::catalogueIlisible()
{
    QFETCH(QString, fichier);
    QFETCH(bool, dossier);
    const QString sChemin = pBanc->Dossier() + fichier;
    // Removed first in both cases, since a folder cannot be created under a name still in use.
    QVERIFY(QFile::remove(sChemin));
    if (dossier)
        QVERIFY(QDir().mkdir(sChemin));
    pBanc->Demarre();

    // Exactly one message, which also makes the calls to first() below valid.
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstErreurs.first().contains(QDir::toNativeSeparators(sChemin)),
             qPrintable(pBanc->oDialogues.lstErreurs.first()));
    VerifieObjetsEnPlace();
    TF_Commandes *pCmd = pBanc->pCommandes;
    // The damaged catalogue must be empty and the other complete: 0 cards with 3 menus, or 0 menus
    // with 9 cards.
    if (fichier.startsWith(QStringLiteral("Typologie"))) {
        QCOMPARE(pBanc->pSpectacle->Cartes().Count(), 0);
        QCOMPARE(Controle<QLabel>(pCmd, "lblJeuCharge")->text(),
                 QStringLiteral("0 carte(s) chargée(s)"));
        QCOMPARE(pBanc->pSpectacle->Menus().Count(), 3);
    } else {
        QCOMPARE(pBanc->pSpectacle->Menus().Count(), 0);
        QCOMPARE(pBanc->pSpectacle->Cartes().Count(), 9);
    }
    // The steps after the failure ran: buzzers and jingle are set up.
    QCOMPARE(pBanc->pSpectacle->Sons().SonBuzzer(1), QStringLiteral("b1.wav"));
    QVERIFY(pBanc->Son().lstAppels.contains(QStringLiteral("play")));
}

// A settings file that is absent or has no usable content is no error: the message list stays
// empty and the first buzzer has no sound.
void TestDemarrage::reglagesDefectueux_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("erreurs");
    QTest::addColumn<QString>("buzzer1");

    QTest::addRow("absent") << false << QByteArray() << QStringList() << QString();
    QTest::addRow("vide") << true << QByteArray() << QStringList() << QString();
    // The Video key stands before any section, so it must not be taken for a buzzer's sound.
    QTest::addRow("sans sections") << true << QByteArray("NbMiams=3\r\nVideo=x.wav\r\n")
                                   << QStringList() << QString();
    // The length is passed explicitly because the data begins with a zero byte, where QByteArray
    // would otherwise stop and give an empty array.
    QTest::addRow("binaire") << true << QByteArray("\x00\xff\xfe[\x01\x02=\x80\x81\n\x00", 12)
                             << QStringList() << QString();
    // The bad number gives one message, and reading goes on: the buzzer section placed after it
    // still yields b1.wav.
    QTest::addRow("NbMiams non entier")
        << true << QByteArray("[Toss]\nNbMiams=abc\nCadeau=Oui\n[Buzzer1]\nVideo=b1.wav\n")
        << QStringList{QStringLiteral("''abc'' n'est pas une valeur entière valide")}
        << QStringLiteral("b1.wav");
}

void TestDemarrage::reglagesDefectueux()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, erreurs);
    QFETCH(QString, buzzer1);
    // init() wrote a settings file, so it has to go for the "absent" row to be what it says.
    QVERIFY(QFile::remove(pBanc->CheminIni()));
    if (present)
        pBanc->EcritFichier(QStringLiteral("crokaltamba.ini"), contenu);
    pBanc->Demarre();

    QCOMPARE(pBanc->oDialogues.lstErreurs, erreurs);
    VerifieObjetsEnPlace();
    QCOMPARE(pBanc->pSpectacle->Sons().SonBuzzer(1), buzzer1);
    // No row defines a second buzzer, so this stays empty even when the first one is set.
    QCOMPARE(pBanc->pSpectacle->Sons().SonBuzzer(2), QString());
    // No "Generique" phase: no jingle.
    QVERIFY(!pBanc->Son().lstAppels.contains(QStringLiteral("play")));
}

void TestDemarrage::imageDeScoreManquante()
{
    const QString sImage =
        pBanc->Dossier() + QStringLiteral("img/Ketchup/Equipe ketchup compteur 0 miams.jpg");
    QVERIFY(QFile::remove(sImage));
    pBanc->Demarre();
    const QStringList &lstErreurs = pBanc->oDialogues.lstErreurs;
    // Further messages are allowed; only the first has to name the missing picture.
    QVERIFY2(!lstErreurs.isEmpty(), "no message for the missing score picture");
    QVERIFY2(lstErreurs.first().contains(QDir::toNativeSeparators(sImage)), qPrintable(lstErreurs.first()));
    VerifieObjetsEnPlace();
    // The second buzzer is still configured, so the missing picture did not cut the start-up
    // short.
    QCOMPARE(pBanc->pSpectacle->Sons().SonBuzzer(2), QStringLiteral("b2.wav"));
}

void TestDemarrage::placeSurMoniteur()
{
    pBanc->Demarre();
    QScreen *pEcran = QGuiApplication::primaryScreen();
    const QRect oEcran = pEcran->geometry();
    // Without a frame, frameGeometry() equals the 200 × 100 asked for, whatever decorations the
    // platform draws.
    QWidget oFenetre(nullptr, Qt::Window | Qt::FramelessWindowHint);
    oFenetre.resize(200, 100);
    // Overshoots both edges. On a screen from 0 to 999, the window starts at 949 and would end at
    // 1148; it is expected back at 800, which is 1000 - 200.
    oFenetre.move(oEcran.right() - 50, oEcran.top() - 30);
    oFenetre.show();
    pBanc->pCommandes->PlaceSurMoniteur(&oFenetre, pEcran);
    // Pushed back from the right edge, snapped down to the top edge.
    QCOMPARE(oFenetre.frameGeometry(),
             QRect(oEcran.left() + oEcran.width() - 200, oEcran.top(), 200, 100));
    // Nothing given: nothing happens.
    pBanc->pCommandes->PlaceSurMoniteur(nullptr, pEcran);
}

void TestDemarrage::fermetureConsole()
{
    pBanc->Demarre();
    // The spy must exist before the close, as it records only signals emitted after its creation.
    QSignalSpy oFin(pBanc->pMain, &TF_Main::FinDemandee);
    // close() returns true only if the window accepted the close event.
    QVERIFY(pBanc->pCommandes->close());
    QCOMPARE(oFin.count(), 1);
    QCOMPARE(dlgValideReponse, nullptr);
    // Closing only hides the console: the object must still exist for this line and for
    // ArreteConsole().
    QVERIFY(!pBanc->pCommandes->isVisible());
    // The console then goes before the display, forgetting itself.
    pBanc->pSpectacle->ArreteConsole();
    // Cleared so that the bench keeps no pointer to the console just ended.
    pBanc->pCommandes = nullptr;
    QCOMPARE(F_Commandes, nullptr);
    QVERIFY(F_Main);
}

// Generates main() with its application object. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
