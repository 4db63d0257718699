// Responding team, the validation question, Miams and the team swap.
#include "console/Controles.h"
#include "console/PanneauScore.h"
#include "console/UF_Commandes.h"
#include "console/UF_ValideReponse.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// The console's score column.
TPanneauScore *Score(const TF_Commandes &aConsole)
{
    // The panel is looked up again on each call, so no pointer to it is kept past the life of the
    // bench that holds the console.
    return Controle<TPanneauScore>(&aConsole, "pnlGestScore");
}

// The message puts two apostrophes on each side of the rejected text. With an empty text the two
// pairs meet and give four in a row; with "+" the same message reads ''+''.
const QString kErreurVide = QStringLiteral("'''' n'est pas une valeur entière valide");

// A started show whose scores are set to the given values.
std::unique_ptr<TBancEssai> Demarre(int aKetchup = 0, int aMayo = 0)
{
    // The order matters: the show is written before the start reads it, and the console is used
    // only once started. The caller must keep the returned pointer for the whole test, because the
    // references taken from pCommandes do not keep the bench alive.
    auto pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    Score(*pBanc->pCommandes)->AttribueMiams(QStringLiteral("Ketchup"), aKetchup);
    Score(*pBanc->pCommandes)->AttribueMiams(QStringLiteral("Mayo"), aMayo);
    return pBanc;
}

void ChoisitEntree(TF_Commandes &aConsole, const QString &aEntree)
{
    // findText gives -1 for a text that is not in the list, and index -1 leaves the box without a
    // selection, so a misspelt entry shows up later as an unreadable amount. Setting the index
    // from code does not emit activated, so the handling of a pick by the host does not run here.
    Controle<QComboBox>(&aConsole, "cobxPointsQuestion")
        ->setCurrentIndex(Controle<QComboBox>(&aConsole, "cobxPointsQuestion")->findText(aEntree));
}

// The scores as the console shows them, as the display counts them, and as
// the display writes them.
QString Scores(const TF_Commandes &aConsole)
{
    // Ketchup comes first whatever the side its panel is on, so "2/0" means two for Ketchup even
    // after a swap.
    return Controle<QLabel>(&aConsole, "lblScoreKetchup")->text() + QLatin1Char('/') +
        Controle<QLabel>(&aConsole, "lblScoreMayo")->text();
}
QString ScoresAffichage()
{
    // Same "Ketchup/Mayo" form as Scores, so one expected text serves both checks. It reads the
    // counters through the global F_Main, so a bench must be running.
    return QString::number(F_Main->iScoreKetchup) + QLatin1Char('/')
            + QString::number(F_Main->iScoreMayo);
}

// Nothing marked: no selection, "OK"/"KO" closed and untitled; the game
// holds no responding team either.
void VerifieAucuneEquipe(TF_Commandes &aConsole)
{
    // A failed check returns from this helper only: the failure is recorded, but the calling test
    // goes on with its next line. The same holds for VerifieEnAttente.
    QCOMPARE(aConsole.Partie().Etat().sEquipeRepondante, QString());
    QVERIFY(aConsole.Partie().Etat().eReponse == TEtatReponse::Aucune);
    QCOMPARE(Controle<TRadioGroup>(&aConsole, "rdgpEquipe")->ItemIndex(), -1);
    // The team group stays open when nothing is marked, while "OK"/"KO" is closed since there is
    // no answer to judge.
    QVERIFY(Controle<TRadioGroup>(&aConsole, "rdgpEquipe")->isEnabled());
    QVERIFY(!Controle<TRadioGroup>(&aConsole, "rdgpOkKo")->isEnabled());
    QCOMPARE(Controle<TRadioGroup>(&aConsole, "rdgpOkKo")->ItemIndex(), -1);
    QCOMPARE(Controle<TRadioGroup>(&aConsole, "rdgpOkKo")->title(),
             QStringLiteral("Réponse équipe"));
}

// The team is marked and its decision is pending on "OK"/"KO", in the
// console as in the game.
void VerifieEnAttente(TF_Commandes &aConsole, const QString &aEquipe)
{
    QCOMPARE(aConsole.Partie().Etat().sEquipeRepondante, aEquipe);
    QVERIFY(aConsole.Partie().Etat().eReponse == TEtatReponse::Attente);
    // The marked item is compared by its text and not by its index, because a swap moves the
    // names: Ketchup is item 0 at first and item 1 after "btnInversion".
    QCOMPARE(Controle<TRadioGroup>(&aConsole, "rdgpEquipe")
                 ->Item(Controle<TRadioGroup>(&aConsole, "rdgpEquipe")->ItemIndex()),
             aEquipe);
    QVERIFY(Controle<TRadioGroup>(&aConsole, "rdgpEquipe")->isEnabled());
    QVERIFY(Controle<TRadioGroup>(&aConsole, "rdgpOkKo")->isEnabled());
    // Neither button may look chosen while the decision is pending. This also covers the case of a
    // decision that failed, after which the same button must be ready for another press.
    QCOMPARE(Controle<TRadioGroup>(&aConsole, "rdgpOkKo")->ItemIndex(), -1);
    QCOMPARE(Controle<TRadioGroup>(&aConsole, "rdgpOkKo")->title(),
             QStringLiteral("Réponse équipe ") + aEquipe);
}

// Index of a panel in the row that holds both team panels.
int PlaceDans(QWidget *aPanneau)
{
    // This is the position in the layout, not on the screen, so it is right even before the layout
    // has moved the widgets. The panel must have a parent with a layout; a widget that this layout
    // does not hold gives -1.
    return aPanneau->parentWidget()->layout()->indexOf(aPanneau);
}

} // namespace

// Tests the score column through its real widgets, most tests on a bench of their own. The bench
// answers the question in place of a host: fExecute runs while the question is open and returns
// its result, lstReponsesExecute lists results in advance, and with neither the question ends
// undecided. iNbExecute counts the questions and lstErreurs keeps the error messages. Each slot
// ending in _data supplies the rows of the test with the same first name.
class TestScore : public QObject
{
    Q_OBJECT
private slots:
    void dialogue();
    void validation_data();
    void validation();
    void okKoApresIndecision_data();
    void okKoApresIndecision();
    void buzzersPendantLaQuestion();
    void miamsIllisibles_data();
    void miamsIllisibles();
    void toucheEntree_data();
    void toucheEntree();
    void questionOuverteSurOui();
    void bornes_data();
    void bornes();
    void boutonsManuels();
    void inversion();
    void dosAffichage();
};

void TestScore::dialogue()
{
    // The dialog is tested alone, with no bench, so what is checked here is its text before any
    // team has been put into it.
    TdlgValideReponse oDialogue;
    QCOMPARE(oDialogue.windowTitle(), QStringLiteral("Validation de la réponse"));
    QCOMPARE(oDialogue.lblMessage->text(), QStringLiteral("Réponse validée ?"));
    QCOMPARE(oDialogue.lblMessage->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(oDialogue.lblMessage->font().pixelSize(), 16);
    // The alignment is a set of flags, so the horizontal one is tested by itself and the vertical
    // one is left free.
    QVERIFY(oDialogue.lblMessage->alignment() & Qt::AlignHCenter);
    QCOMPARE(oDialogue.OKBtn->text(), QStringLiteral("Oui"));
    QVERIFY(oDialogue.OKBtn->isDefault());
    QCOMPARE(oDialogue.btnNon->text(), QStringLiteral("Non"));

    // Non-blocking showing: each button ends it with its own result code.
    oDialogue.open();
    oDialogue.btnNon->click();
    // "Non" needs a code apart from Rejected: a refused answer can send the Miams to the other
    // team, while a dialog closed undecided must count nothing.
    QCOMPARE(oDialogue.result(), int(TdlgValideReponse::ResultatNon));
    oDialogue.open();
    oDialogue.OKBtn->click();
    QCOMPARE(oDialogue.result(), int(QDialog::Accepted));
    oDialogue.open();
    // Escape rejects a QDialog, so it stands for closing the question without deciding.
    QTest::keyClick(&oDialogue, Qt::Key_Escape);
    QCOMPARE(oDialogue.result(), int(QDialog::Rejected));
    QVERIFY(!oDialogue.isVisible());
}

void TestScore::validation_data()
{
    QTest::addColumn<QString>("buzzer"); // the name the buzzer passes
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("entree");
    QTest::addColumn<bool>("adversaire");
    QTest::addColumn<QString>("scores"); // Ketchup/Mayo after, from 3/3
    QTest::addColumn<bool>("resteMarquee");

    // The codes are copied into ints because the column is declared int, and QtTest refuses a
    // value streamed with another type, such as the enum of QDialog.
    const int iOui = QDialog::Accepted;
    const int iNon = TdlgValideReponse::ResultatNon;
    const int iIndecis = QDialog::Rejected;
    QTest::addRow("oui +1") << "Ketchup" << iOui << "+1" << false << "4/3" << false;
    // The opponent box is ticked here, yet a validated answer pays the team that gave it: Mayo
    // goes from 3 to 3 + 2 = 5 and Ketchup stays at 3.
    QTest::addRow("oui, nom en minuscules") << "mayo" << iOui << "+2" << true << "3/5" << false;
    // A refused answer with the box ticked pays the other team: Ketchup keeps 3 and Mayo gets 3 +
    // 3 = 6. The next row clears the box and the same refusal changes nothing.
    QTest::addRow("non +3 a l'adversaire") << "Ketchup" << iNon << "+3" << true << "3/6" << false;
    QTest::addRow("non sans adversaire") << "Ketchup" << iNon << "+3" << false << "3/3" << false;
    QTest::addRow("oui -2") << "Ketchup" << iOui << "-2" << false << "1/3" << false;
    // A negative entry follows the same path, so Mayo's wrong answer costs Ketchup two: 3 - 2 = 1.
    QTest::addRow("non -2 a l'adversaire") << "Mayo" << iNon << "-2" << true << "1/3" << false;
    // Closing undecided counts nothing even with the box ticked, and it is the one row that leaves
    // the team marked.
    QTest::addRow("indecis") << "Ketchup" << iIndecis << "+3" << true << "3/3" << true;
}

void TestScore::validation()
{
    QFETCH(QString, buzzer);
    QFETCH(int, reponse);
    QFETCH(QString, entree);
    QFETCH(bool, adversaire);
    QFETCH(QString, scores);
    QFETCH(bool, resteMarquee);

    // Starting from 3/3 leaves room for the entries of the table, from -2 to +3, without reaching
    // a limit; the limits have their own test in bornes.
    auto pBanc = Demarre(3, 3);
    TF_Commandes &oConsole = *pBanc->pCommandes;
    ChoisitEntree(oConsole, entree);
    Controle<QCheckBox>(&oConsole, "ckbxPtsDonnes")->setChecked(adversaire);

    // The buzzer may pass the name in any case, but the console and the game must hold it as the
    // group writes it: "mayo" is expected back as "Mayo".
    const QString sEquipe = buzzer.compare(QStringLiteral("mayo"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("Mayo")
            : QStringLiteral("Ketchup");
    // One colour per team, expected both on the team group and as the background of the question.
    const QColor cEquipe
            = sEquipe == QStringLiteral("Mayo") ? QColor(229, 201, 55) : QColor(200, 57, 43);
    QString sMessage;
    QColor cDialogue;
    // This runs inside SetEquipeRepondante, while the question is open, which is the only moment
    // when the disabled group and the dialog's text can be seen. It holds references to locals, so
    // these must stay in scope until the call has returned.
    pBanc->oDialogues.fExecute = [&](QDialog &aDialogue) {
        auto &oDialogue = static_cast<TdlgValideReponse &>(aDialogue);
        sMessage = oDialogue.lblMessage->text();
        cDialogue = oDialogue.palette().color(QPalette::Window);
        // While the question is open the team is marked and the group waits.
        [&] {
            // The check macros return without a value when they fail, which a lambda returning int
            // cannot do. The inner lambda returns nothing and gives them a place to leave from.
            QVERIFY(!Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->isEnabled());
            QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->Couleur(), cEquipe);
            QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->title(),
                     QStringLiteral("Réponse équipe ") + sEquipe);
        }();
        return reponse;
    };
    // The call comes back once the question has been answered, so the checks below see the final
    // state.
    Score(oConsole)->SetEquipeRepondante(buzzer);

    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
    QCOMPARE(sMessage,
             QStringLiteral("La réponse de l'équipe ") + sEquipe
                     + QStringLiteral(" est-elle validée ?"));
    QCOMPARE(cDialogue, cEquipe);
    QCOMPARE(Scores(oConsole), scores);
    QCOMPARE(ScoresAffichage(), scores);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    // Only the undecided row keeps its team; in the others the answer has been counted and the
    // marking must be gone, ready for the next question.
    if (resteMarquee)
        VerifieEnAttente(oConsole, sEquipe);
    else
        VerifieAucuneEquipe(oConsole);
}

void TestScore::okKoApresIndecision_data()
{
    QTest::addColumn<int>("choix"); // 0 "OK", 1 "KO"
    QTest::addColumn<bool>("adversaire");
    QTest::addColumn<QString>("scores");
    // The box is ticked but "OK" pays Ketchup, 0 + 5. With "KO" the same five go to Mayo, or to
    // nobody when the box is clear.
    QTest::addRow("OK") << 0 << true << "5/0";
    QTest::addRow("KO a l'adversaire") << 1 << true << "0/5";
    QTest::addRow("KO sans adversaire") << 1 << false << "0/0";
}

void TestScore::okKoApresIndecision()
{
    QFETCH(int, choix);
    QFETCH(bool, adversaire);
    QFETCH(QString, scores);

    // No answer is prepared on this bench, so the question below ends undecided and leaves the
    // decision to "OK"/"KO".
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    ChoisitEntree(oConsole, QStringLiteral("+5"));
    Controle<QCheckBox>(&oConsole, "ckbxPtsDonnes")->setChecked(adversaire);
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("Ketchup")); // closed undecided
    VerifieEnAttente(oConsole, QStringLiteral("Ketchup"));

    // The same team again asks nothing more.
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("KETCHUP"));
    // The name is compared without regard to case, so "KETCHUP" is the team already marked and the
    // count stays at one.
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);

    Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->Bouton(choix)->click();
    QCOMPARE(Scores(oConsole), scores);
    QCOMPARE(ScoresAffichage(), scores);
    VerifieAucuneEquipe(oConsole);
    // The group settles the pending answer by itself: the question is not opened a second time.
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
}

void TestScore::buzzersPendantLaQuestion()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    ChoisitEntree(oConsole, QStringLiteral("+1"));
    // Keys that reach the console while the question is open change nothing.
    pBanc->oDialogues.fExecute = [&](QDialog &) {
        // These calls arrive while the outer one is still waiting for its answer: the other team,
        // the same team, then an empty name. If one got through, it would open a second question
        // or leave a mark other than Ketchup's.
        Score(oConsole)->SetEquipeRepondante(QStringLiteral("Mayo"));
        Score(oConsole)->SetEquipeRepondante(QStringLiteral("Ketchup"));
        Score(oConsole)->SetEquipeRepondante(QString());
        return int(QDialog::Rejected);
    };
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("Ketchup"));
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
    VerifieEnAttente(oConsole, QStringLiteral("Ketchup"));

    // The other team's buzzer asks the question for that team.
    QString sMessage;
    pBanc->oDialogues.fExecute = [&](QDialog &aDialogue) {
        sMessage = static_cast<TdlgValideReponse &>(aDialogue).lblMessage->text();
        return int(QDialog::Accepted);
    };
    // Ketchup is still waiting for its decision here. Mayo's buzzer takes the mark over and, once
    // validated, earns the +1 alone: 0/1.
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("Mayo"));
    QCOMPARE(pBanc->oDialogues.iNbExecute, 2);
    QVERIFY(sMessage.contains(QStringLiteral(" Mayo ")));
    QCOMPARE(Scores(oConsole), QStringLiteral("0/1"));

    // A name that is no team, like the reset key, clears the marking.
    pBanc->oDialogues.fExecute = nullptr;
    // With no fExecute the question ends undecided, so Ketchup is marked again and there is
    // something for the unknown name to clear.
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("Ketchup"));
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("Moutarde"));
    VerifieAucuneEquipe(oConsole);
}

void TestScore::miamsIllisibles_data()
{
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("adversaire");
    QTest::addColumn<QString>("scores"); // after "OK" with +2, from 2/2
    // Both rows end by paying Mayo, 2 + 2 = 4, by two routes: its own answer validated, or
    // Ketchup's refused with the box ticked.
    QTest::addRow("oui") << int(QDialog::Accepted) << false << "2/4";
    QTest::addRow("non a l'adversaire") << int(TdlgValideReponse::ResultatNon) << true << "2/4";
}

void TestScore::miamsIllisibles()
{
    QFETCH(int, reponse);
    QFETCH(bool, adversaire);
    QFETCH(QString, scores);

    auto pBanc = Demarre(2, 2);
    TF_Commandes &oConsole = *pBanc->pCommandes;
    Controle<QCheckBox>(&oConsole, "ckbxPtsDonnes")->setChecked(adversaire);
    // No entry selected, as before any round: the answer cannot be counted.
    QCOMPARE(Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->currentText(), QString());
    // A single result is enough, as only one question is opened in this test; the later decisions
    // go through "OK"/"KO".
    pBanc->oDialogues.lstReponsesExecute = {reponse};
    Score(oConsole)->SetEquipeRepondante(adversaire ? QStringLiteral("Ketchup")
                                                    : QStringLiteral("Mayo"));
    // The empty text of the box cannot be turned into a number. One message is shown and neither
    // score moves, in the console or on the display.
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList {kErreurVide});
    QCOMPARE(Scores(oConsole), QStringLiteral("2/2"));
    QCOMPARE(ScoresAffichage(), QStringLiteral("2/2"));
    // The answer is recorded nowhere: the team stays marked, in the console
    // and in the game, so that the host can pick the Miams and decide.
    const QString sMarquee = adversaire ? QStringLiteral("Ketchup") : QStringLiteral("Mayo");
    VerifieEnAttente(oConsole, sMarquee);

    // "OK"/"KO" without an entry fails the same way and stays open.
    const int iChoix = adversaire ? 1 : 0;
    // The failed press must also release the button: VerifieEnAttente expects no selection, and
    // the same button is pressed again below.
    Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->Bouton(iChoix)->click();
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 2);
    QCOMPARE(Scores(oConsole), QStringLiteral("2/2"));
    VerifieEnAttente(oConsole, sMarquee);

    // With an entry chosen, the same decision now goes through. The error count stays at two, so
    // this last press has added none.
    ChoisitEntree(oConsole, QStringLiteral("+2"));
    Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->Bouton(iChoix)->click();
    QCOMPARE(Scores(oConsole), scores);
    VerifieAucuneEquipe(oConsole);
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 2);
}

namespace {

// Shows the question as a window of its own, active, so that key presses
// reach its focused button as the host's keyboard would.
void MontreActive(QDialog &aDialogue)
{
    // The order counts: the window has to be shown before it can be made active, and Qt reports no
    // focused widget of the application until it is. The wait is needed because activation may
    // come later than the request.
    aDialogue.show();
    QApplication::setActiveWindow(&aDialogue);
    QVERIFY(QTest::qWaitForWindowActive(&aDialogue));
}

// A key pressed on the keyboard: it goes to the focused widget.
void Appuie(QDialog &aDialogue, Qt::Key aTouche)
{
    // The target is looked up at each press, since a Tab moves the focus between two calls. If
    // nothing has the focus, the key goes to the dialog itself.
    QWidget *pCible = QApplication::focusWidget();
    QTest::keyClick(pCible ? pCible : &aDialogue, aTouche);
}

} // namespace

void TestScore::toucheEntree_data()
{
    QTest::addColumn<int>("tabulations"); // Tab presses before the key
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("resultat");
    const int iOui = QDialog::Accepted;
    const int iNon = TdlgValideReponse::ResultatNon;
    // The focus starts on "Oui" and goes round two buttons: no Tab means "Oui", one means "Non",
    // two come back to "Oui". Key_Return is the main key and Key_Enter the one of the keypad; Qt
    // tells them apart, so both are tried.
    QTest::addRow("entree sur oui") << 0 << int(Qt::Key_Return) << iOui;
    QTest::addRow("entree du pave sur oui") << 0 << int(Qt::Key_Enter) << iOui;
    QTest::addRow("entree sur non") << 1 << int(Qt::Key_Return) << iNon;
    QTest::addRow("entree du pave sur non") << 1 << int(Qt::Key_Enter) << iNon;
    QTest::addRow("retour sur oui") << 2 << int(Qt::Key_Return) << iOui;
    QTest::addRow("espace sur non") << 1 << int(Qt::Key_Space) << iNon;
}

void TestScore::toucheEntree()
{
    QFETCH(int, tabulations);
    QFETCH(int, touche);
    QFETCH(int, resultat);

    TdlgValideReponse oDialogue;
    MontreActive(oDialogue);
    // The number of Tab presses in the table is counted from this button, so the start is checked
    // before any key is sent.
    QCOMPARE(QApplication::focusWidget(), oDialogue.OKBtn);
    for (int i = 0; i < tabulations; ++i)
        Appuie(oDialogue, Qt::Key_Tab);
    Appuie(oDialogue, Qt::Key(touche));
    // Checked before the result, because a dialog still open would mean that the key reached no
    // button.
    QVERIFY(!oDialogue.isVisible());
    QCOMPARE(oDialogue.result(), resultat);
}

void TestScore::questionOuverteSurOui()
{
    // The same dialog serves every question: answered "Non" from the
    // keyboard, it opens again on "Oui", and Enter validates.
    TdlgValideReponse oDialogue;
    MontreActive(oDialogue);
    Appuie(oDialogue, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), oDialogue.btnNon);
    Appuie(oDialogue, Qt::Key_Return);
    QCOMPARE(oDialogue.result(), int(TdlgValideReponse::ResultatNon));

    MontreActive(oDialogue);
    // The focus was on "Non" when the dialog closed. If it stayed there, Enter would refuse the
    // next answer although "Oui" is meant to be proposed.
    QCOMPARE(QApplication::focusWidget(), oDialogue.OKBtn);
    QVERIFY(oDialogue.OKBtn->isDefault());
    Appuie(oDialogue, Qt::Key_Return);
    QCOMPARE(oDialogue.result(), int(QDialog::Accepted));
}

void TestScore::bornes_data()
{
    QTest::addColumn<QString>("equipe");
    QTest::addColumn<int>("depart");
    QTest::addColumn<QString>("entree");
    QTest::addColumn<int>("attendu");
    QTest::addColumn<QString>("texteAffichage");
    // 24 + 3 = 27 is held at 25, and 1 - 5 = -4 is held at 0. The display writes a sign and two
    // digits, hence "+25" and "+00", while the console label shows the plain number.
    QTest::addRow("24 + 3") << "Ketchup" << 24 << "+3" << 25 << "+25";
    QTest::addRow("1 - 5") << "Mayo" << 1 << "-5" << 0 << "+00";
}

void TestScore::bornes()
{
    QFETCH(QString, equipe);
    QFETCH(int, depart);
    QFETCH(QString, entree);
    QFETCH(int, attendu);
    QFETCH(QString, texteAffichage);

    // Both teams start from the same score, so the row can name either one.
    auto pBanc = Demarre(depart, depart);
    TF_Commandes &oConsole = *pBanc->pCommandes;
    ChoisitEntree(oConsole, entree);
    pBanc->oDialogues.lstReponsesExecute = {QDialog::Accepted};
    Score(oConsole)->SetEquipeRepondante(equipe);

    const bool bMayo = equipe == QStringLiteral("Mayo");
    QCOMPARE((bMayo ? Controle<QLabel>(&oConsole, "lblScoreMayo")
                    : Controle<QLabel>(&oConsole, "lblScoreKetchup"))
                 ->text(),
             QString::number(attendu));
    // The limit must apply to the counter as well as to the labels; otherwise the two would drift
    // apart at the next change.
    QCOMPARE(bMayo ? F_Main->iScoreMayo : F_Main->iScoreKetchup, attendu);
    QCOMPARE((bMayo ? Controle<QLabel>(F_Main, "Lab_Score_Mayo")
                    : Controle<QLabel>(F_Main, "Lab_Score_Ketchup"))
                 ->text(),
             texteAffichage);
}

void TestScore::boutonsManuels()
{
    auto pBanc = Demarre(5, 5);
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const auto Legendes = [&] {
        // The captions are read afresh at each call, in the order Ketchup plus, Ketchup minus,
        // Mayo plus, Mayo minus.
        return QStringList {Controle<QPushButton>(&oConsole, "btnScoreKetchupPlus")->text(),
                            Controle<QPushButton>(&oConsole, "btnScoreKetchupMoins")->text(),
                            Controle<QPushButton>(&oConsole, "btnScoreMayoPlus")->text(),
                            Controle<QPushButton>(&oConsole, "btnScoreMayoMoins")->text()};
    };

    // Emptied at start-up: the buttons read only a sign and count nothing.
    QCOMPARE(Legendes(),
             (QStringList {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("+"),
                           QStringLiteral("-")}));
    Controle<QPushButton>(&oConsole, "btnScoreKetchupPlus")->click();
    // A button counts what its caption says. With the amount empty the caption is a lone "+",
    // which is no number, so the press gives a message and the scores stay.
    QCOMPARE(pBanc->oDialogues.lstErreurs,
             QStringList {QStringLiteral("''+'' n'est pas une valeur entière valide")});
    QCOMPARE(Scores(oConsole), QStringLiteral("5/5"));

    Controle<QLineEdit>(&oConsole, "edNbMiamsManuel")->setFocus();
    // The amount is typed key by key, as a host would do, and the four captions must follow it.
    QTest::keyClicks(Controle<QLineEdit>(&oConsole, "edNbMiamsManuel"), QStringLiteral("12"));
    QCOMPARE(Legendes(),
             (QStringList {QStringLiteral("+12"), QStringLiteral("-12"), QStringLiteral("+12"),
                           QStringLiteral("-12")}));
    Controle<QPushButton>(&oConsole, "btnScoreMayoMoins")->click();
    Controle<QPushButton>(&oConsole, "btnScoreKetchupPlus")->click();
    // Ketchup gets 5 + 12 = 17. Mayo would fall to 5 - 12 = -7 and is held at 0.
    QCOMPARE(Scores(oConsole), QStringLiteral("17/0"));
    QCOMPARE(ScoresAffichage(), QStringLiteral("17/0"));

    // Choosing an entry from code leaves the amount; the host's pick copies it.
    ChoisitEntree(oConsole, QStringLiteral("+3"));
    QCOMPARE(Controle<QLineEdit>(&oConsole, "edNbMiamsManuel")->text(), QStringLiteral("12"));
    // QComboBox emits activated for a pick by the user and not for setCurrentIndex, so the test
    // emits it to play the host's part. The entry "+3" arrives as "3", because the buttons add
    // their own sign.
    emit Controle<QComboBox>(&oConsole, "cobxPointsQuestion")
        ->activated(Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->currentIndex());
    QCOMPARE(Controle<QLineEdit>(&oConsole, "edNbMiamsManuel")->text(), QStringLiteral("3"));
    QCOMPARE(Legendes(),
             (QStringList {QStringLiteral("+3"), QStringLiteral("-3"), QStringLiteral("+3"),
                           QStringLiteral("-3")}));

    // A negative entry makes captions that are no numbers: nothing counts.
    ChoisitEntree(oConsole, QStringLiteral("-2"));
    emit Controle<QComboBox>(&oConsole, "cobxPointsQuestion")
        ->activated(Controle<QComboBox>(&oConsole, "cobxPointsQuestion")->currentIndex());
    // The minus sign of "-2" is kept in the amount, and each button still puts its own sign in
    // front.
    QCOMPARE(Legendes(),
             (QStringList {QStringLiteral("+-2"), QStringLiteral("--2"), QStringLiteral("+-2"),
                           QStringLiteral("--2")}));
    // The message of the lone "+" is still in the list; without this the count below would be
    // three instead of two.
    pBanc->oDialogues.lstErreurs.clear();
    Controle<QPushButton>(&oConsole, "btnScoreMayoPlus")->click();
    Controle<QPushButton>(&oConsole, "btnScoreKetchupMoins")->click();
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 2);
    QCOMPARE(Scores(oConsole), QStringLiteral("17/0"));
}

void TestScore::inversion()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    // Both places are noted before the swap, so the test can ask for an exact exchange without
    // assuming which indexes the panels have.
    const int iKetchup = PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreKetchup"));
    const int iMayo = PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreMayo"));
    QVERIFY(iKetchup < iMayo);
    const auto KetchupADroiteSurAffichage = [] {
        // The centres are compared, which gives the right order even if the two panels differ in
        // width.
        return Controle<QWidget>(F_Main, "Pan_Score_Ketchup2")->geometry().center().x() >
            Controle<QWidget>(F_Main, "Pan_Score_Mayo2")->geometry().center().x();
    };
    QVERIFY(!KetchupADroiteSurAffichage());

    ChoisitEntree(oConsole, QStringLiteral("+2"));
    Score(oConsole)->SetEquipeRepondante(QStringLiteral("Ketchup")); // undecided
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);

    // The marked team keeps its mark at its new place and is asked again.
    QString sMessage;
    // The question asked again is also left undecided, so that the mark can be checked at its new
    // place and settled later with "OK".
    pBanc->oDialogues.fExecute = [&](QDialog &aDialogue) {
        sMessage = static_cast<TdlgValideReponse &>(aDialogue).lblMessage->text();
        return int(QDialog::Rejected);
    };
    Controle<QPushButton>(&oConsole, "btnInversion")->click();
    QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->Items(),
             (QStringList {QStringLiteral("Mayo"), QStringLiteral("Ketchup")}));
    QCOMPARE(PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreMayo")), iKetchup);
    QCOMPARE(PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreKetchup")), iMayo);
    // The display is polled, as its panels may not be at their final place when the click returns.
    QTRY_VERIFY(KetchupADroiteSurAffichage());
    QCOMPARE(pBanc->oDialogues.iNbExecute, 2);
    QVERIFY(sMessage.contains(QStringLiteral(" Ketchup ")));
    // Ketchup is now the second item, so a mark kept by index instead of by name would point to
    // Mayo.
    QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->ItemIndex(), 1);
    VerifieEnAttente(oConsole, QStringLiteral("Ketchup"));
    // The console panels really changed sides.
    Controle<QWidget>(&oConsole, "pnlScoreMayo")->parentWidget()->layout()->activate();
    // The layout is activated just before this, since a widget's x is up to date only once the
    // pending layout has been applied.
    QVERIFY(Controle<QWidget>(&oConsole, "pnlScoreMayo")->x() <
            Controle<QWidget>(&oConsole, "pnlScoreKetchup")->x());

    // Validation still credits the team by its name.
    Controle<TRadioGroup>(&oConsole, "rdgpOkKo")->Bouton(0)->click();
    // "OK" pays +2 to Ketchup although it now stands second; a credit by position would have given
    // 0/2.
    QCOMPARE(Scores(oConsole), QStringLiteral("2/0"));

    // A second press restores the first arrangement; with no team marked
    // nothing is asked.
    Controle<QPushButton>(&oConsole, "btnInversion")->click();
    QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->Items(),
             (QStringList {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}));
    QCOMPARE(PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreKetchup")), iKetchup);
    QTRY_VERIFY(!KetchupADroiteSurAffichage());
    // The count is the same as before the second press: the decision had cleared the mark, so no
    // team was left to ask about.
    QCOMPARE(pBanc->oDialogues.iNbExecute, 2);
    VerifieAucuneEquipe(oConsole);
}

// "cbDosAffichage" exchanges the teams on the display alone. The team group and the console panels
// must keep their order, unlike with "btnInversion", which changes both sides.
void TestScore::dosAffichage()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const int iKetchup = PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreKetchup"));
    const auto KetchupADroiteSurAffichage = [] {
        return Controle<QWidget>(F_Main, "Pan_Score_Ketchup2")->geometry().center().x() >
            Controle<QWidget>(F_Main, "Pan_Score_Mayo2")->geometry().center().x();
    };

    Controle<QCheckBox>(&oConsole, "cbDosAffichage")->click();
    QVERIFY(Controle<QCheckBox>(&oConsole, "cbDosAffichage")->isChecked());
    QTRY_VERIFY(KetchupADroiteSurAffichage());
    QCOMPARE(Controle<TRadioGroup>(&oConsole, "rdgpEquipe")->Items(),
             (QStringList {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}));
    QCOMPARE(PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreKetchup")), iKetchup);

    Controle<QCheckBox>(&oConsole, "cbDosAffichage")->click();
    QVERIFY(!Controle<QCheckBox>(&oConsole, "cbDosAffichage")->isChecked());
    QTRY_VERIFY(!KetchupADroiteSurAffichage());
    QCOMPARE(PlaceDans(Controle<QWidget>(&oConsole, "pnlScoreKetchup")), iKetchup);
    // No team was marked, so neither click may open a question.
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0);
}

// Supplies a main with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestScore)
#include "tst_score.moc"
