// Keys pressed on the console go through the display's key map first.
#include "BancEssai.h"
#include "console/Controles.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/TrouveControle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// Sends keys to the console's fields, buttons, open lists and About window, and checks two things:
// the action of the key map and what the control itself did with the key. init() starts a new
// bench before each test function and each data row, so one case leaves no score or dialog count
// to the next. Scores and pages are read from F_Main, dialogs and sounds from the doubles held by
// pBanc. Two dialog records are kept apart: a buzzer question raises iNbExecute, while the
// question asked by Escape adds a title to lstTitres.
class TestTouchesConsole : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lettreTapeeEtAppliquee();
    void lettreRefuseeParLeChamp();
    void flecheTournePageSansBougerLeCurseur();
    void toucheNonAssocieeInchangee();
    void lettreSurUnBouton();
    void repetitionBuzzerIgnoree();
    void echapPoseLaQuestion();
    void controleAjouteEnCoursDeRoute();
    void toucheDansUneListeOuverte_data();
    void toucheDansUneListeOuverte();
    void toucheSurApropos_data();
    void toucheSurApropos();

private:
    // Owns the whole bench; pCmd below only borrows the console from it and is valid between
    // init() and cleanup().
    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
};

// The show is written before the start, because the program reads it from the bench's folder; pCmd
// can be taken only after Demarre().
void TestTouchesConsole::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    pCmd->btnMasqueBilanClick(); // the memo is on the tracking panel
}

void TestTouchesConsole::cleanup()
{
    // The borrowed pointer is cleared before the bench that it points into is destroyed.
    pCmd = nullptr;
    pBanc.reset();
}

// A letter has both effects in a text field: it is typed and it acts. Key_A without Shift types
// "a" and gives Ketchup 1; the character 'P' then makes the text "aP" and gives Mayo 1.
void TestTouchesConsole::lettreTapeeEtAppliquee()
{
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_A);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), QStringLiteral("a"));
    QCOMPARE(F_Main->iScoreKetchup, 1);
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"),
                    'P'); // a capital letter acts as well
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), QStringLiteral("aP"));
    QCOMPARE(F_Main->iScoreMayo, 1);
}

void TestTouchesConsole::lettreRefuseeParLeChamp()
{
    // The digits-only field refuses the letter; the key still acts, once.
    QTest::keyClick(Controle<QLineEdit>(pCmd, "edNbMiamsManuel"), Qt::Key_A);
    QCOMPARE(Controle<QLineEdit>(pCmd, "edNbMiamsManuel")->text(), QString());
    QCOMPARE(F_Main->iScoreKetchup, 1);
    // The digit is accepted, which shows that the field was empty above because it refused the
    // letter and not because no key reached it.
    QTest::keyClick(Controle<QLineEdit>(pCmd, "edNbMiamsManuel"), Qt::Key_4);
    QCOMPARE(Controle<QLineEdit>(pCmd, "edNbMiamsManuel")->text(), QStringLiteral("4"));
}

// Arrows differ from letters: they turn the display's page and the memo must not see them. The
// pages go 3, 2 after Left, then 3 and 4 after two Rights, while the cursor stays at 3.
void TestTouchesConsole::flecheTournePageSansBougerLeCurseur()
{
    Controle<QPlainTextEdit>(pCmd, "memoCartes")->setPlainText(QStringLiteral("Toss_1\nToss_2"));
    QTextCursor oCurseur = Controle<QPlainTextEdit>(pCmd, "memoCartes")->textCursor();
    // Position 3 is inside "Toss_1", with characters on both sides, so that an arrow reaching the
    // memo would move the cursor whichever way it points.
    oCurseur.setPosition(3);
    // textCursor() returns a copy, so the new position counts only once it is set back on the
    // memo.
    Controle<QPlainTextEdit>(pCmd, "memoCartes")->setTextCursor(oCurseur);
    Controle<QStackedWidget>(F_Main, "Book_Main")->setCurrentIndex(3);

    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Left);
    QCOMPARE(Controle<QStackedWidget>(F_Main, "Book_Main")->currentIndex(), 2);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->textCursor().position(), 3);
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Right);
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Right);
    QCOMPARE(Controle<QStackedWidget>(F_Main, "Book_Main")->currentIndex(), 4);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->textCursor().position(), 3);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Toss_1\nToss_2"));
}

// Keys outside the map keep their normal editing effect: "z1_" loses its last character to
// Backspace, then Return adds a line break, which gives "z1\n". Neither score moves.
void TestTouchesConsole::toucheNonAssocieeInchangee()
{
    QTest::keyClicks(Controle<QPlainTextEdit>(pCmd, "memoCartes"), QStringLiteral("z1_"));
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Backspace);
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Return);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), QStringLiteral("z1\n"));
    QCOMPARE(F_Main->iScoreKetchup, 0);
    QCOMPARE(F_Main->iScoreMayo, 0);
}

void TestTouchesConsole::lettreSurUnBouton()
{
    // The score must stop at 0. If Q took it to -1, the two A presses below would end at 1 instead
    // of 2.
    QTest::keyClick(Controle<QPushButton>(pCmd, "btnJingle"),
                    Qt::Key_Q); // Ketchup minus one, already at 0
    QTest::keyClick(Controle<QPushButton>(pCmd, "btnJingle"), Qt::Key_A);
    QTest::keyClick(Controle<QPushButton>(pCmd, "btnJingle"), Qt::Key_A);
    QCOMPARE(F_Main->iScoreKetchup, 2);
    // Taking a point from a score of 0 must not raise an error message either.
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestTouchesConsole::repetitionBuzzerIgnoree()
{
    // Sounds already logged since the start are dropped, so that the comparison with an empty list
    // covers the repeated key alone.
    pBanc->Son().lstAppels.clear();
    // The event is built by hand because its last argument marks it as an auto-repeat, as when a
    // key is held down; keyClick() sends a plain press.
    QKeyEvent oRepetition(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), true);
    QCoreApplication::sendEvent(Controle<QPlainTextEdit>(pCmd, "memoCartes"), &oRepetition);
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0);
    QCOMPARE(pBanc->Son().lstAppels, QStringList());
    // The repeated letter is not typed either: the key is swallowed, not just left without action.
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), QString());

    // The first press sounds Mayo's buzzer and asks the question.
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Y);
    // The count is 1 in all, the repetition above having added nothing.
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
    QVERIFY(pBanc->Son().lstAppels.contains(QStringLiteral("url=") + pBanc->Dossier() +
                                            QStringLiteral("son/b2.wav")));
}

void TestTouchesConsole::echapPoseLaQuestion()
{
    QTest::keyClick(Controle<QPlainTextEdit>(pCmd, "memoCartes"), Qt::Key_Escape);
    QCOMPARE(pBanc->oDialogues.lstTitres.size(), 1);
    // Asking is not closing: the console is still there once the question has been dealt with.
    QVERIFY(pCmd->isVisible());
}

// The key map must also cover controls created after the start, so it cannot depend on a list of
// fields drawn up once. The new field belongs to its panel, which deletes it.
void TestTouchesConsole::controleAjouteEnCoursDeRoute()
{
    auto *pChamp = new QLineEdit(Controle<QWidget>(pCmd, "pnlNotesAnimation"));
    QTest::keyClick(pChamp, Qt::Key_A);
    QCOMPARE(pChamp->text(), QStringLiteral("a"));
    QCOMPARE(F_Main->iScoreKetchup, 1);
}

// Makes eight rows, four keys for each of the two lists. R and Y mark a team and leave the score
// at 0, A scores 1 with no team marked, and Escape asks one question.
void TestTouchesConsole::toucheDansUneListeOuverte_data()
{
    QTest::addColumn<bool>("cartes"); // the card list, else the points list
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("equipe"); // marked after the key
    QTest::addColumn<int>("scoreKetchup");
    QTest::addColumn<int>("questionsSortie");
    for (const bool bCartes : {true, false}) {
        const char *sListe = bCartes ? "cartes" : "points";
        // The key is cast to int because a value's type must match its column, and QFETCH reads it
        // back as int.
        QTest::addRow("%s: R", sListe) << bCartes << int(Qt::Key_R) << "Ketchup" << 0 << 0;
        QTest::addRow("%s: Y", sListe) << bCartes << int(Qt::Key_Y) << "Mayo" << 0 << 0;
        QTest::addRow("%s: A", sListe) << bCartes << int(Qt::Key_A) << "" << 1 << 0;
        QTest::addRow("%s: Echap", sListe) << bCartes << int(Qt::Key_Escape) << "" << 0 << 1;
    }
}

// A dropped-down list takes the keys: the key map still acts on them, and
// the list closes first, so that a question is never left under it.
void TestTouchesConsole::toucheDansUneListeOuverte()
{
    QFETCH(bool, cartes);
    QFETCH(int, touche);
    QFETCH(QString, equipe);
    QFETCH(int, scoreKetchup);
    QFETCH(int, questionsSortie);

    // The question must be started first so that the lists have items: an empty combo box opens no
    // popup.
    Controle<QPushButton>(pCmd, "btnNuggets")->click();
    QComboBox *pCombo = cartes ? Controle<QComboBox>(pCmd, "cobxCartes")
                               : Controle<QComboBox>(pCmd, "cobxPointsQuestion");
    QVERIFY(pCombo->count() > 0);
    // Taken after the click and before the list opens, so that a later difference can only come
    // from the key.
    const QString sMemo = Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText();
    pCombo->showPopup();
    QTRY_VERIFY(pCombo->view()->isVisible());

    // An open list has a window of its own, and the key goes to that window as it would from the
    // keyboard, not to the console.
    QTest::keyClick(pCombo->view()->window()->windowHandle(), Qt::Key(touche));
    QTRY_VERIFY(!pCombo->view()->isVisible());
    QCOMPARE(pCmd->Partie().Etat().sEquipeRepondante, equipe);
    // Just the two buzzer keys name a team, and they open one dialog; the other rows open none.
    QCOMPARE(pBanc->oDialogues.iNbExecute, equipe.isEmpty() ? 0 : 1);
    QCOMPARE(F_Main->iScoreKetchup, scoreKetchup);
    QCOMPARE(pBanc->oDialogues.lstTitres.size(), questionsSortie);
    // The key chose no item of the list.
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(), sMemo);
}

// Escape is the exception among these rows: the About window keeps it to close itself, while R and
// A act and leave it open.
void TestTouchesConsole::toucheSurApropos_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("scoreKetchup");
    QTest::addColumn<bool>("aproposVisible");
    QTest::addRow("R : le buzzer de Ketchup") << int(Qt::Key_R) << 1 << 0 << true;
    QTest::addRow("A : un Miam pour Ketchup") << int(Qt::Key_A) << 0 << 1 << true;
    QTest::addRow("Échap : ferme la fenêtre, sans question")
        << int(Qt::Key_Escape) << 0 << 0 << false;
}

void TestTouchesConsole::toucheSurApropos()
{
    // The About window, shown at start-up, passes the keys of the key map on.
    QFETCH(int, touche);
    QFETCH(int, questions);
    QFETCH(int, scoreKetchup);
    QFETCH(bool, aproposVisible);
    // The window is there without being opened by the test, since init() has just started the
    // program.
    QVERIFY(frmApropos && frmApropos->isVisible());
    QTest::keyClick(frmApropos, Qt::Key(touche));
    QCOMPARE(pBanc->oDialogues.iNbExecute, questions);
    // Holds for all three rows: Escape pressed here must not also reach the console and ask its
    // question.
    QCOMPARE(pBanc->oDialogues.lstTitres.size(), 0);
    QCOMPARE(F_Main->iScoreKetchup, scoreKetchup);
    QCOMPARE(frmApropos->isVisible(), aproposVisible);
}

// The class is declared in this .cpp, so its generated .moc is included after it.
QTEST_MAIN(TestTouchesConsole)
#include "tst_touchesconsole.moc"
