// Endurance: a long seeded random session over both windows, as a host and
// two teams would drive them (keys with any modifiers and auto-repeat, every
// console button, rounds, cards, the validation question and the quit
// question answered at random), checking after each step that the program's
// state is still consistent.
//
// CT_SOAK_SEED replays a run (the seed is printed at the start; the clock
// gives one otherwise) and CT_SOAK_PAS sets the number of steps (30,000).
//
// The oracle: the scores follow a model of their own (every change, its
// clamp at 0..25 and its undo); the console's score labels show the score
// after a change made through the console, and are left as they were by a
// change made on the display; the display's score texts and pictures always
// follow the scores; exactly one of the video panel and the notebook shows;
// the memo holds exactly the keys of the cards picked plus the characters
// typed into it (the caret is put back at its end before each key sent to
// it, as a host clicking at the end would); the only error boxes are the
// conversion messages of a Miams value that cannot be read.
#include "console/Controles.h"
#include "console/PanneauCartes.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"
#include "console/UF_ValideReponse.h"
#include "display/ImageEchelle.h"
#include "display/UF_Main.h"
#include "platform/EcranVideo.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextCursor>
#include <QtTest>
#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace {

// The model picks a team by comparing these names with the item texts of rdgpEquipe, so they must
// stay spelt as the console shows them.
const QString kKetchup = QStringLiteral("Ketchup");
const QString kMayo = QStringLiteral("Mayo");

// Verifie compares the error list as whole strings, so the doubled single quotes, the accents and
// the spacing all count. For "abc" the text is ''abc'' n'est pas une valeur entière valide.
QString MessageConversion(const QString &aTexte)
{
    return QStringLiteral("''") + aTexte + QStringLiteral("'' n'est pas une valeur entière valide");
}

// Predicts whether the console will be able to read an amount. "  +5" gives 5 and "-3" gives -3,
// while "5 " fails because nothing may follow the digits. On failure aValeur keeps its former
// value.
bool LitEntier(const QString &aTexte, int &aValeur)
{
    // Decimal, leading spaces and one sign allowed, 32 bits.
    const QString s = aTexte;
    int i = 0;
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
        ++i;
    bool bNegatif = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        bNegatif = s.at(i++) == QLatin1Char('-');
    // Catches an empty text, a text of blanks only and a sign with no digit after it.
    if (i >= s.size())
        return false;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        // isDigit also accepts the digits of other scripts; the second test keeps only '0' to '9',
        // which the subtraction below relies on.
        if (!s.at(i).isDigit() || s.at(i).unicode() > '9')
            return false;
        v = v * 10 + (s.at(i).unicode() - '0');
        // Checked at each digit, so v never gets near the limit of 64 bits however long the text
        // is. 2147483648 itself passes here because it is valid after a minus sign.
        if (v > 2147483648LL)
            return false;
    }
    v = bNegatif ? -v : v;
    // Refuses +2147483648, which the loop let through for the sake of the negative bound.
    if (v > 2147483647LL)
        return false;
    aValeur = int(v);
    return true;
}

// The sign is put in front of the padded absolute value, so it takes none of the two digits: 0
// gives "+00", 7 gives "+07", 25 gives "+25" and -3 would give "-03".
QString TexteScore(int aScore)
{
    return (aScore < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
        QStringLiteral("%1").arg(qAbs(aScore), 2, 10, QLatin1Char('0'));
}

// A key the session can press. The flag decides whether EnvoieTouche may add Ctrl or Alt to it.
struct TTouche
{
    Qt::Key eTouche;
    bool bMappee; // in the display's key map
};

// The keys are drawn with equal odds, so adding an entry changes both the odds and what a given
// seed replays. Escape is left out because EnvoieTouche draws it separately and much more rarely.
const TTouche kTouches[] = {
    {Qt::Key_R, true},     {Qt::Key_Y, true},     {Qt::Key_B, true},    {Qt::Key_A, true},
    {Qt::Key_Q, true},     {Qt::Key_P, true},     {Qt::Key_M, true},    {Qt::Key_Left, true},
    {Qt::Key_Right, true}, {Qt::Key_C, false},    {Qt::Key_X, false},   {Qt::Key_Z, false},
    {Qt::Key_E, false},    {Qt::Key_2, false},    {Qt::Key_7, false},   {Qt::Key_Up, false},
    {Qt::Key_Down, false}, {Qt::Key_Home, false}, {Qt::Key_End, false},
};

} // namespace

// Runs the real windows beside a small model of what they should show. endurance() seeds the
// generator, starts the bench, then alternates Pas, which draws one action, applies its expected
// effect to the model and performs it, with Verifie, which compares the two. Every random choice
// comes from oHasard in a fixed order, so adding, removing or moving a draw makes an old seed play
// a different session. The expected errors, quit requests and validation counts accumulate over
// the whole run and are never reset.
class TestEndurance : public QObject
{
    Q_OBJECT
private slots:
    void endurance();

private:
    // --- The run
    int Tire(int aBorne) { return int(oHasard.bounded(aBorne)); }
    // Odds are per thousand: Tire(1000) gives 0 to 999, so Chance(15) is true for 0 to 14, or 1.5%
    // of the time.
    bool Chance(int aPourMille) { return Tire(1000) < aPourMille; }
    void Pas();
    void Verifie();
    QString Journal() const;
    void Note(const QString &aAction);
    // An action that the host could not do at that moment (hidden or
    // disabled control): the step only checks the state again.
    void NoteSansEffet(const QString &aAction)
    {
        ++iSansEffet;
        Note(aAction);
    }

    // --- Actions
    void EnvoieTouche();
    void Clique(QAbstractButton *aBouton, const QString &aNom);
    void ChoisitCarte();
    void ChoisitPoints();
    void BoutonScoreManuel();
    void CliqueEquipe();
    void CliqueOkKo();
    void Annule();
    void Sauve(QAbstractButton *aBouton);
    void ActionMenuAffichage();
    void BoutonReglages();
    int Validation(QDialog &aDialogue);

    // --- The model
    // A change through ChangeScore: clamped, remembered for the undo when
    // the score moves; bConsole says whether the console shows it.
    void Change(const QString &aEquipe, int aValeur, bool aConsole);
    // Miams given as the console gives them (validation, OK/KO, buttons).
    void Attribue(const QString &aEquipe, const QString &aTexteMiams);
    void TapeDansMemo(const QString &aTexte);

    std::unique_ptr<TBancEssai> pBanc;
    // F and C stay null until the bench has started; the actions and checks use them without
    // testing them.
    TF_Main *F = nullptr;
    TF_Commandes *C = nullptr;
    QRandomGenerator oHasard;
    // Also names the proposed memo file, which makes the name different at each step. It is 0
    // during the check made before the first step.
    int iPas = 0;
    std::deque<QString> lstDernieres; // the last actions, for a failure report

    int iScoreKetchup = 0;
    int iScoreMayo = 0;
    // When false, Verifie leaves that team's console label unchecked, since a change made on the
    // display does not refresh it.
    bool bConsoleKetchup = true; // the console label shows the score
    bool bConsoleMayo = true;
    // The score a team had before a change, not the size of the change, so that undoing a clamped
    // change gives back the exact former value.
    struct TPrecedent
    {
        bool bMayo;
        int iScore;
    };
    // Used as a stack with no size limit. Whether it is empty is also the expected state of the
    // undo button.
    std::vector<TPrecedent> lstHistorique;
    // Lines are separated by a plain '\n', as toPlainText returns them; Sauve converts them for
    // the file.
    QString sMemo;
    QStringList lstErreursAttendues;
    int iFinsAttendues = 0;
    // Non-zero only while Validation sends its stray key. If that key opened another question, the
    // nested call to Validation would find 1 here and fail.
    int iQuestionsOuvertes = 0;
    int iValidations = 0;
    int iSauvegardes = 0;
    int iSansEffet = 0;
    // Empty until a save has been accepted. From then on both save buttons are expected to use
    // this file without asking again.
    QString sFichierMemo;
    std::unique_ptr<QSignalSpy> pFin;
};

// Called before an action is carried out, so that the journal of a failing step ends with the
// action that was under way.
void TestEndurance::Note(const QString &aAction)
{
    lstDernieres.push_back(QStringLiteral("%1: %2").arg(iPas).arg(aAction));
    if (lstDernieres.size() > 25)
        lstDernieres.pop_front();
}

// Gives the kept actions, oldest first, as the tail of the failure message.
QString TestEndurance::Journal() const
{
    QStringList lst;
    for (const QString &s : lstDernieres)
        lst << s;
    return QStringLiteral("\nDernières actions :\n  ") + lst.join(QStringLiteral("\n  "));
}

// ---------------------------------------------------------------------------
// Model

void TestEndurance::Change(const QString &aEquipe, int aValeur, bool aConsole)
{
    // Any name other than Mayo counts as Ketchup; the callers pass only the two constants or an
    // item of rdgpEquipe.
    const bool bMayo = aEquipe == kMayo;
    int &iScore = bMayo ? iScoreMayo : iScoreKetchup;
    const int iAvant = iScore;
    // The sum is made in 64 bits because aValeur can be as large as 2147483647, which would
    // overflow an int once added to the score. From 24, a change of 3 gives 25 and the history
    // keeps 24.
    iScore = int(qBound(qint64(0), qint64(iScore) + aValeur, qint64(25)));
    if (iScore != iAvant)
        lstHistorique.push_back({bMayo, iAvant});
    // A console change makes the label right again even when the clamp left the score alone. A
    // display change makes it stale only if the score moved. From 10, the A key gives 11 with the
    // label still at 10; a console +2 then gives 13 on both.
    bool &bConsole = bMayo ? bConsoleMayo : bConsoleKetchup;
    if (aConsole)
        bConsole = true;
    else if (iScore != iAvant)
        bConsole = false;
}

// An amount that cannot be read must produce one message box and leave the score, the history and
// the label flag untouched.
void TestEndurance::Attribue(const QString &aEquipe, const QString &aTexteMiams)
{
    int iMiams = 0;
    if (!LitEntier(aTexteMiams, iMiams)) {
        lstErreursAttendues << MessageConversion(aTexteMiams);
        return;
    }
    Change(aEquipe, iMiams, true);
}

void TestEndurance::TapeDansMemo(const QString &aTexte)
{
    sMemo += aTexte;
}

// The validation question, answered at random: "Oui", "Non" or closed.
int TestEndurance::Validation(QDialog &aDialogue)
{
    // Counted on every call, because Verifie expects this number to equal the bench's own count of
    // executed dialogs.
    ++iValidations;
    // The Qt Test macros leave the enclosing function with a plain return, which a function
    // returning int does not allow. Inside this void lambda they end only the lambda: the dialog
    // still gets an answer, and endurance() notices the failure afterwards.
    [&] {
        QCOMPARE(iQuestionsOuvertes, 0); // never a second question over the first
        const int iPosition = Controle<TRadioGroup>(C, "rdgpEquipe")->ItemIndex();
        QVERIFY(iPosition >= 0);
        const QString sEquipe = Controle<TRadioGroup>(C, "rdgpEquipe")->Item(iPosition);
        auto *pDialogue = qobject_cast<TdlgValideReponse *>(&aDialogue);
        QVERIFY(pDialogue);
        QCOMPARE(pDialogue->lblMessage->text(),
                 QStringLiteral("La réponse de l'équipe ") + sEquipe +
                     QStringLiteral(" est-elle validée ?"));
    }();
    ++iQuestionsOuvertes;
    // While the question is open, buzzers and the reset key change nothing.
    if (Chance(200)) {
        // Read from the windows just before the key, so the comparison below isolates what the key
        // alone did.
        const int iK = F->iScoreKetchup, iM = F->iScoreMayo;
        const int iMarquee = Controle<TRadioGroup>(C, "rdgpEquipe")->ItemIndex();
        const Qt::Key eTouche = std::array<Qt::Key, 3> {Qt::Key_R, Qt::Key_Y, Qt::Key_B}[Tire(3)];
        // The cast gives both branches of the choice a common type, as the two window classes do
        // not convert to each other.
        QTest::keyClick(Tire(2) ? static_cast<QWidget *>(F) : C, eTouche);
        [&] {
            QCOMPARE(Controle<TRadioGroup>(C, "rdgpEquipe")->ItemIndex(), iMarquee);
            QCOMPARE(F->iScoreKetchup, iK);
            QCOMPARE(F->iScoreMayo, iM);
        }();
    }
    --iQuestionsOuvertes;

    // Draws 0 to 4 accept, 5 to 7 answer no and 8 or 9 close the question: 50%, 30% and 20%.
    const int iTirage = Tire(10);
    const int iReponse = iTirage < 5 ? int(QDialog::Accepted)
        : iTirage < 8                ? int(TdlgValideReponse::ResultatNon)
                                     : int(QDialog::Rejected);
    const int iPosition = Controle<TRadioGroup>(C, "rdgpEquipe")->ItemIndex();
    // Yes pays the team that answered. No pays the other team, but only if ckbxPtsDonnes is
    // ticked. Closing the question pays nobody. With two teams, (iPosition + 1) % 2 turns 0 into 1
    // and 1 into 0.
    QString sBeneficiaire;
    if (iReponse == QDialog::Accepted)
        sBeneficiaire = Controle<TRadioGroup>(C, "rdgpEquipe")->Item(iPosition);
    else if (iReponse == TdlgValideReponse::ResultatNon &&
             Controle<QCheckBox>(C, "ckbxPtsDonnes")->isChecked())
        sBeneficiaire = Controle<TRadioGroup>(C, "rdgpEquipe")->Item((iPosition + 1) % 2);
    Note(QStringLiteral("  question %1 -> %2 (%3)")
             .arg(Controle<TRadioGroup>(C, "rdgpEquipe")->Item(iPosition))
             .arg(iReponse)
             .arg(Controle<QComboBox>(C, "cobxPointsQuestion")->currentText()));
    // The model is brought up to date here, before the result goes back to the console, because
    // the caller that clicked cannot know which answer was drawn.
    if (!sBeneficiaire.isEmpty())
        Attribue(sBeneficiaire, Controle<QComboBox>(C, "cobxPointsQuestion")->currentText());
    return iReponse;
}

// ---------------------------------------------------------------------------
// Actions

void TestEndurance::EnvoieTouche()
{
    // The key, its modifiers, its text and its target are drawn first, then the model is updated,
    // the press and release are sent, and the number of questions asked is checked. The quit
    // answer has to be ready before the key is sent.
    const TTouche oTouche = kTouches[Tire(int(std::size(kTouches)))];
    Qt::Key eTouche = oTouche.eTouche;
    bool bMappee = oTouche.bMappee;
    // Escape asks to quit, so it is kept to 1.5% of the keys. Counting it as mapped lets it carry
    // Ctrl or Alt too.
    if (Chance(15)) {
        eTouche = Qt::Key_Escape;
        bMappee = true;
    }
    Qt::KeyboardModifiers eModificateurs;
    if (Chance(200))
        eModificateurs |= Qt::ShiftModifier;
    // Ctrl and Alt only with the keys of the map: with another key they are
    // the text fields' own shortcuts (select all, paste, undo…).
    if (bMappee && Chance(100))
        eModificateurs |= Qt::ControlModifier;
    if (bMappee && Chance(50))
        eModificateurs |= Qt::AltModifier;
    const bool bRepetition = Chance(100);

    // The text the key produces, as a keyboard would.
    QString sTexte;
    // The letter codes follow each other, so the distance from Key_A gives the character: Key_C is
    // 2 further on and gives 'c'. With Ctrl the text is a control code, as for Ctrl+R, which gives
    // 18.
    if (eTouche >= Qt::Key_A && eTouche <= Qt::Key_Z) {
        const QChar c(char16_t('a' + (eTouche - Qt::Key_A)));
        if (eModificateurs & Qt::ControlModifier)
            sTexte = QChar(char16_t(1 + (eTouche - Qt::Key_A)));
        else
            sTexte = (eModificateurs & Qt::ShiftModifier) ? c.toUpper() : c;
    } else if (eTouche >= Qt::Key_0 && eTouche <= Qt::Key_9) {
        sTexte = QChar(char16_t('0' + (eTouche - Qt::Key_0)));
    } else if (eTouche == Qt::Key_Escape) {
        sTexte = QChar(char16_t(27));
    }

    // The target: the display, the console, its memo, its manual amount, or
    // one of its buttons.
    QWidget *pCible = nullptr;
    QString sCible;
    // Out of 100 keys, about 40 go to the display, 15 to the console window, 20 to the memo, 10 to
    // the manual amount and 15 to a console button.
    const int iCible = Tire(100);
    if (iCible < 40) {
        pCible = F;
        sCible = QStringLiteral("affichage");
    } else if (iCible < 55) {
        pCible = C;
        sCible = QStringLiteral("console");
    } else if (iCible < 75) {
        pCible = Controle<QPlainTextEdit>(C, "memoCartes");
        sCible = QStringLiteral("mémo");
    } else if (iCible < 85) {
        pCible = Controle<QLineEdit>(C, "edNbMiamsManuel");
        sCible = QStringLiteral("montant");
    } else {
        // The console's own buttons on screen (not those of its dialogs).
        QList<QPushButton *> lstBoutons;
        const QList<QPushButton *> lstTous = C->findChildren<QPushButton *>();
        for (QPushButton *p : lstTous) {
            if (p->window() == C && p->isVisible())
                lstBoutons << p;
        }
        // Needs at least one visible button in the console window, since at() does not accept an
        // index into an empty list.
        pCible = lstBoutons.at(Tire(int(lstBoutons.size())));
        sCible = pCible->objectName();
    }
    Note(QStringLiteral("touche %1 mod %2%3 vers %4")
             .arg(QKeySequence(eTouche).toString())
             .arg(int(eModificateurs))
             .arg(bRepetition ? QStringLiteral(" (répétée)") : QString())
             .arg(sCible));

    const bool bMemo = pCible == Controle<QPlainTextEdit>(C, "memoCartes");
    if (bMemo)
        Controle<QPlainTextEdit>(C, "memoCartes")->moveCursor(QTextCursor::End);
    // Drawn for every key, even one that asks nothing, so the number of draws does not depend on
    // whether a question appears.
    const int iReponseFin = Chance(100) ? 1 : 0;
    pBanc->oDialogues.lstReponsesQuestion = {iReponseFin == 1};
    const int iQuestions = int(pBanc->oDialogues.lstQuestions.size());
    // Only the repeats of R and Y are ignored. A held A, Q, P or M counts as a new change at each
    // repeat.
    const bool bBuzzerRepete = bRepetition && (eTouche == Qt::Key_R || eTouche == Qt::Key_Y);

    // The score keys act at once (and the other keys' effects go through the
    // question's double).
    if (!bBuzzerRepete) {
        // Neither the target nor the modifiers matter here: an A sent to the memo raises Ketchup
        // and is also typed as text. These keys belong to the display, so the console label is not
        // expected to follow.
        switch (eTouche) {
        case Qt::Key_A:
            Change(kKetchup, 1, false);
            break;
        case Qt::Key_Q:
            Change(kKetchup, -1, false);
            break;
        case Qt::Key_P:
            Change(kMayo, 1, false);
            break;
        case Qt::Key_M:
            Change(kMayo, -1, false);
            break;
        default:
            break;
        }
    }

    // sendEvent returns once the event has been handled, so any question asked is already recorded
    // when the lists are read below. The release carries the same repeat flag as the press.
    QKeyEvent oAppui(QEvent::KeyPress, eTouche, eModificateurs, sTexte, bRepetition);
    QApplication::sendEvent(pCible, &oAppui);
    QKeyEvent oRelache(QEvent::KeyRelease, eTouche, eModificateurs, sTexte, bRepetition);
    QApplication::sendEvent(pCible, &oRelache);

    // What reaches the memo: a printable character, unless a held buzzer's
    // repeat was swallowed whole.
    const bool bImprimable = !sTexte.isEmpty() && sTexte.at(0).isPrint();
    // A repeated B still adds its letter, whereas a repeated R adds nothing. Arrows have no text,
    // and the control codes of Ctrl and Escape are not printable, so they add nothing either.
    if (bMemo && bImprimable && !bBuzzerRepete)
        TapeDansMemo(sTexte);
    if (bMemo)
        Controle<QPlainTextEdit>(C, "memoCartes")->moveCursor(QTextCursor::End);

    const int iNouvellesQuestions = int(pBanc->oDialogues.lstQuestions.size()) - iQuestions;
    // Escape must ask exactly once whatever its target, modifiers or repeat flag, and no other key
    // may ask at all.
    QCOMPARE(iNouvellesQuestions, eTouche == Qt::Key_Escape ? 1 : 0);
    if (iNouvellesQuestions == 1) {
        QCOMPARE(pBanc->oDialogues.lstTitres.last(), QStringLiteral("DERNIERE QUESTION"));
        // Adds 1 only when the answer prepared was yes; a refused question must send no end
        // signal.
        iFinsAttendues += iReponseFin;
    }
    // Drops an answer that was not used, so that it cannot serve a question asked by a later step.
    pBanc->oDialogues.lstReponsesQuestion.clear();
}

void TestEndurance::Clique(QAbstractButton *aBouton, const QString &aNom)
{
    // click() does nothing on a disabled button but still works on a hidden one, so visibility has
    // to be tested here to stay within what a host can do.
    if (!aBouton->isVisible() || !aBouton->isEnabled()) {
        NoteSansEffet(aNom + QStringLiteral(" (inaccessible)"));
        return;
    }
    Note(aNom);
    aBouton->click();
}

void TestEndurance::ChoisitCarte()
{
    const int n = Controle<QComboBox>(C, "cobxCartes")->count();
    // An empty list must be left before the draw below, which needs at least one entry to choose
    // from.
    if (n == 0 || !Controle<QComboBox>(C, "cobxCartes")->isVisible()) {
        NoteSansEffet(QStringLiteral("carte (liste vide)"));
        return;
    }
    const int i = Tire(n);
    // Choosing the entry that is already current sends no change signal, so the memo must then
    // stay as it is.
    const bool bChange = i != Controle<QComboBox>(C, "cobxCartes")->currentIndex();
    // Worked out before the selection, from the round shown and the text of the entry, by the
    // console's own method: the test checks where the key lands in the memo, not how it is formed.
    const QString sCle = Controle<TPanneauCartes>(C, "pnlCartes")
                             ->DonneCleCarte(Controle<QLabel>(C, "lblEpreuve")->text(),
                                             Controle<QComboBox>(C, "cobxCartes")->itemText(i));
    Note(QStringLiteral("carte %1%2").arg(sCle, bChange ? QString() : QStringLiteral(" (déjà)")));
    if (bChange) {
        // A new last line: after a line break only when the last line has text.
        const qsizetype iSaut = sMemo.lastIndexOf(QLatin1Char('\n'));
        // With no line break iSaut is -1, so an empty memo gives 0 == 0 and needs no break. "ab"
        // gives 2 against 0 and gets one; "ab\n" gives 3 against 3 and does not.
        const bool bDerniereVide = sMemo.size() == iSaut + 1;
        sMemo += (bDerniereVide ? QString() : QStringLiteral("\n")) + sCle;
    }
    Controle<QComboBox>(C, "cobxCartes")->setCurrentIndex(i);
}

void TestEndurance::ChoisitPoints()
{
    if (!Controle<QComboBox>(C, "cobxPointsQuestion")->isVisible()) {
        NoteSansEffet(QStringLiteral("points (caché)"));
        return;
    }
    const int i = Tire(Controle<QComboBox>(C, "cobxPointsQuestion")->count());
    Note(QStringLiteral("points ") + Controle<QComboBox>(C, "cobxPointsQuestion")->itemText(i));
    Controle<QComboBox>(C, "cobxPointsQuestion")->setCurrentIndex(i);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so it
    // is sent by hand. It goes out even when the entry was already current, as with a real choice.
    emit Controle<QComboBox>(C, "cobxPointsQuestion")->activated(i);
}

void TestEndurance::BoutonScoreManuel()
{
    QPushButton *const lstBoutons[] = {Controle<QPushButton>(C, "btnScoreKetchupPlus"),
                                       Controle<QPushButton>(C, "btnScoreKetchupMoins"),
                                       Controle<QPushButton>(C, "btnScoreMayoPlus"),
                                       Controle<QPushButton>(C, "btnScoreMayoMoins")};
    // The order of the array matters: 0 and 1 are the Ketchup buttons, 2 and 3 the Mayo ones,
    // which the i < 2 test below depends on.
    const int i = Tire(4);
    QPushButton *pBouton = lstBoutons[i];
    if (!pBouton->isVisible() || !pBouton->isEnabled()) {
        NoteSansEffet(pBouton->objectName() + QStringLiteral(" (inaccessible)"));
        return;
    }
    Note(pBouton->objectName() + QStringLiteral(" ") + pBouton->text());
    // The amount is the button's own text, sign included, so a face of "-2" takes two away. It is
    // read before the click, while it is still what the host sees.
    Attribue(i < 2 ? kKetchup : kMayo, pBouton->text());
    pBouton->click();
}

void TestEndurance::CliqueEquipe()
{
    const int i = Tire(2);
    QRadioButton *pRadio = Controle<TRadioGroup>(C, "rdgpEquipe")->Bouton(i);
    if (!pRadio || !pRadio->isVisible() || !pRadio->isEnabled()) {
        NoteSansEffet(QStringLiteral("équipe (inaccessible)"));
        return;
    }
    Note(QStringLiteral("équipe ") + Controle<TRadioGroup>(C, "rdgpEquipe")->Item(i));
    pRadio->click();
}

void TestEndurance::CliqueOkKo()
{
    const int i = Tire(2);
    QRadioButton *pRadio = Controle<TRadioGroup>(C, "rdgpOkKo")->Bouton(i);
    // The group is tested as well as the button, since either can be disabled.
    if (!pRadio || !pRadio->isVisible() || !Controle<TRadioGroup>(C, "rdgpOkKo")->isEnabled() ||
        !pRadio->isEnabled()) {
        NoteSansEffet(QStringLiteral("OK/KO (inaccessible)"));
        return;
    }
    const int iPosition = Controle<TRadioGroup>(C, "rdgpEquipe")->ItemIndex();
    Note(QStringLiteral("OK/KO ") + Controle<TRadioGroup>(C, "rdgpOkKo")->Item(i));
    // With no team selected, the click is still made but no score may move.
    if (iPosition >= 0) {
        QString sBeneficiaire;
        // Same rule as for the validation question: OK pays the selected team, and the other
        // choice pays its opponent only when ckbxPtsDonnes is ticked.
        if (Controle<TRadioGroup>(C, "rdgpOkKo")->Item(i) == QStringLiteral("OK"))
            sBeneficiaire = Controle<TRadioGroup>(C, "rdgpEquipe")->Item(iPosition);
        else if (Controle<QCheckBox>(C, "ckbxPtsDonnes")->isChecked())
            sBeneficiaire = Controle<TRadioGroup>(C, "rdgpEquipe")->Item((iPosition + 1) % 2);
        if (!sBeneficiaire.isEmpty())
            Attribue(sBeneficiaire, Controle<QComboBox>(C, "cobxPointsQuestion")->currentText());
    }
    pRadio->click();
}

void TestEndurance::Annule()
{
    if (!Controle<QPushButton>(C, "btnAnnulerScore")->isVisible()) {
        NoteSansEffet(QStringLiteral("annuler (caché)"));
        return;
    }
    // Compared before the model is undone, while the history still matches what the button shows.
    QCOMPARE(Controle<QPushButton>(C, "btnAnnulerScore")->isEnabled(), !lstHistorique.empty());
    Note(QStringLiteral("annuler"));
    if (!lstHistorique.empty()) {
        // Only the team of the last change is restored, to its stored score: after 24 + 3 clamped
        // to 25, the undo gives 24 and not 22. The console label is expected to show the result.
        // With an empty history the button is disabled and the click below does nothing.
        const TPrecedent o = lstHistorique.back();
        lstHistorique.pop_back();
        (o.bMayo ? iScoreMayo : iScoreKetchup) = o.iScore;
        (o.bMayo ? bConsoleMayo : bConsoleKetchup) = true;
    }
    Controle<QPushButton>(C, "btnAnnulerScore")->click();
}

void TestEndurance::Sauve(QAbstractButton *aBouton)
{
    if (!aBouton->isVisible()) {
        NoteSansEffet(aBouton->objectName() + QStringLiteral(" (caché)"));
        return;
    }
    // The save dialog: a file of the show folder, or cancelled.
    const bool bAnnule = Chance(300);
    const QString sPropose = pBanc->Dossier() + QStringLiteral("sessions/memo-%1.txt").arg(iPas);
    // An empty string stands for a cancelled dialog.
    pBanc->oDialogues.lstReponsesSauvegarde = {bAnnule ? QString() : sPropose};
    const int iDemandes = int(pBanc->oDialogues.lstSauvegardesProposees.size());
    Note(aBouton->objectName() + (bAnnule ? QStringLiteral(" (annulé)") : QString()));
    aBouton->click();
    const bool bDemande = pBanc->oDialogues.lstSauvegardesProposees.size() > iDemandes;
    // A path must be asked for only while no file has been chosen, so this has to come before
    // sFichierMemo is updated. A cancelled dialog leaves it empty and the next save asks again.
    QCOMPARE(bDemande, sFichierMemo.isEmpty());
    if (bDemande && !bAnnule)
        sFichierMemo = sPropose;
    pBanc->oDialogues.lstReponsesSauvegarde.clear();
    QCOMPARE(Controle<TPanneauSuivi>(C, "pnlSuiviCartes")->FichierMemo(), sFichierMemo);
    // Only the memo's own button has its content checked; btnChargement shares the choice of file
    // but its output is not read here.
    if (aBouton == Controle<QPushButton>(C, "btnSauveMemo") && !sFichierMemo.isEmpty()) {
        ++iSauvegardes;
        QFile oFichier(sFichierMemo);
        QVERIFY(oFichier.open(QIODevice::ReadOnly));
        // An empty memo must give an empty file. Otherwise each line, the last included, ends with
        // CR LF: "a\nb" becomes "a\r\nb\r\n". The text is copied first because replace changes the
        // string it is called on.
        const QByteArray oAttendu = sMemo.isEmpty()
            ? QByteArray()
            : (QString(sMemo).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) +
               QStringLiteral("\r\n"))
                  .toUtf8();
        QCOMPARE(oFichier.readAll(), oAttendu);
    }
}

void TestEndurance::ActionMenuAffichage()
{
    QList<QAction *> lstActions;
    const QList<QAction *> lstToutes = Controle<QMenu>(F, "PopupMenu")->actions();
    for (QAction *pAction : lstToutes) {
        // Keeps the entries a user could really pick; at least one must remain for the draw below.
        if (pAction->isVisible() && !pAction->isSeparator() && pAction->isEnabled())
            lstActions << pAction;
    }
    QAction *pAction = lstActions.at(Tire(int(lstActions.size())));
    Note(QStringLiteral("menu ") + pAction->text());
    const bool bOui = Chance(100);
    pBanc->oDialogues.lstReponsesQuestion = {bOui};
    const int iQuestions = int(pBanc->oDialogues.lstQuestions.size());
    pAction->trigger();
    // Any entry may ask the quit question, so the test looks at whether one was asked rather than
    // at which entry was chosen. A yes adds one expected end signal.
    if (pBanc->oDialogues.lstQuestions.size() > iQuestions)
        iFinsAttendues += bOui ? 1 : 0;
    pBanc->oDialogues.lstReponsesQuestion.clear();
}

void TestEndurance::BoutonReglages()
{
    QPushButton *const lstBoutons[] = {Controle<QPushButton>(F, "But_Inc_Score_Ketchup"),
                                       Controle<QPushButton>(F, "But_Dec_Score_Ketchup"),
                                       Controle<QPushButton>(F, "But_Inc_Score_Mayo"),
                                       Controle<QPushButton>(F, "But_Dec_Score_Mayo")};
    const int i = Tire(4);
    QPushButton *pBouton = lstBoutons[i];
    if (!pBouton->isVisible()) {
        NoteSansEffet(pBouton->objectName() + QStringLiteral(" (caché)"));
        return;
    }
    Note(pBouton->objectName());
    // Even positions raise and odd ones lower; the first two are Ketchup's. These buttons are on
    // the display, so a score that moves leaves the console label behind.
    Change(i < 2 ? kKetchup : kMayo, i % 2 == 0 ? 1 : -1, false);
    pBouton->click();
}

// ---------------------------------------------------------------------------
// One step, then the checks

void TestEndurance::Pas()
{
    // Each limit below is cumulative, so the width of a band gives its odds: keys take 380 in
    // 1000, rounds 450 - 380 = 70 and cards 560 - 450 = 110. Moving one limit changes the odds of
    // both neighbours.
    const int iTirage = Tire(1000);
    if (iTirage < 380) {
        EnvoieTouche();
    } else if (iTirage < 450) {
        QPushButton *const lstEpreuves[] = {
            Controle<QPushButton>(C, "btnToss"),      Controle<QPushButton>(C, "btnNuggets"),
            Controle<QPushButton>(C, "btnSelPoivre"), Controle<QPushButton>(C, "btnMenus"),
            Controle<QPushButton>(C, "btnAddition"),  Controle<QPushButton>(C, "btnCrokalMort")};
        QPushButton *p = lstEpreuves[Tire(6)];
        Clique(p, QStringLiteral("épreuve ") + p->text());
    } else if (iTirage < 560) {
        ChoisitCarte();
    } else if (iTirage < 600) {
        ChoisitPoints();
    } else if (iTirage < 620) {
        Clique(Controle<QCheckBox>(C, "ckbxPtsDonnes"), QStringLiteral("A l'adversaire"));
    } else if (iTirage < 680) {
        BoutonScoreManuel();
    } else if (iTirage < 720) {
        CliqueEquipe();
    } else if (iTirage < 750) {
        CliqueOkKo();
    } else if (iTirage < 775) {
        Annule();
    } else if (iTirage < 790) {
        Clique(Controle<QPushButton>(C, "btnInversion"), QStringLiteral("inversion"));
    } else if (iTirage < 800) {
        Clique(Controle<QCheckBox>(C, "cbDosAffichage"), QStringLiteral("dos à l'affichage"));
    } else if (iTirage < 860) {
        QAbstractButton *const lstPages[] = {
            Controle<QPushButton>(C, "btnJingle"), Controle<QPushButton>(C, "btnGenerique"),
            Controle<QPushButton>(C, "btnPresentation"), Controle<QPushButton>(C, "btnVoirScore"),
            Controle<QPushButton>(C, "btnApropos")};
        QAbstractButton *p = lstPages[Tire(5)];
        Clique(p, p->objectName());
    } else if (iTirage < 870) {
        Sauve(Controle<QPushButton>(C, "btnChargement"));
    } else if (iTirage < 895) {
        QAbstractButton *const lstSon[] = {
            Controle<QPushButton>(C, "btnVolMoins"), Controle<QPushButton>(C, "btnVolPlus"),
            Controle<QPushButton>(C, "btnMusicOff"), Controle<QPushButton>(C, "btnMusicOn")};
        QAbstractButton *p = lstSon[Tire(4)];
        Clique(p, p->objectName());
    } else if (iTirage < 915) {
        QAbstractButton *const lstColonnes[] = {
            Controle<QPushButton>(C, "btnMasqueArbitrage"),
            Controle<QPushButton>(C, "btnMasqueBilan"),
            Controle<QPushButton>(C, "But_Switch_Visibility_Book"),
            Controle<QPushButton>(C, "btnDeplFenetreScore")};
        // The last button, btnDeplFenetreScore, can come up only in the one case out of ten that
        // draws among four: 2.5% of this band, or about one step in 2000. It must stay last in the
        // array.
        QAbstractButton *p = lstColonnes[Tire(Chance(100) ? 4 : 3)];
        Clique(p, p->objectName());
    } else if (iTirage < 930) {
        QAbstractButton *const lstMenus[] = {Controle<QRadioButton>(C, "rdbtnMenuBleu"),
                                             Controle<QRadioButton>(C, "rdbtnMenuRouge"),
                                             Controle<QPushButton>(C, "But_Details_Menus"),
                                             Controle<QPushButton>(C, "btnAnecdoteBas"),
                                             Controle<QPushButton>(C, "btnAnecdoteHaut"),
                                             Controle<QPushButton>(C, "btnAnecdoteMilieu")};
        QAbstractButton *p = lstMenus[Tire(6)];
        Clique(p, p->objectName());
    } else if (iTirage < 950) {
        QAbstractButton *const lstSuivi[] = {Controle<QPushButton>(C, "btnUpdateSuivi"),
                                             Controle<QPushButton>(C, "btnDetailsSuiviFiches")};
        QAbstractButton *p = lstSuivi[Tire(2)];
        Clique(p, p->objectName());
    } else if (iTirage < 965) {
        Sauve(Controle<QPushButton>(C, "btnSauveMemo"));
    } else if (iTirage < 975) {
        ActionMenuAffichage();
    } else if (iTirage < 985) {
        BoutonReglages();
    } else if (iTirage < 993) {
        // A click on the display's page advances it (right button: nothing).
        const bool bGauche = Tire(4) != 0;
        // Aims at whichever of the notebook and the video is showing, since one of them covers the
        // display at a time.
        QWidget *pCible = Controle<QStackedWidget>(F, "Book_Main")->isVisible()
            ? static_cast<QWidget *>(Controle<QStackedWidget>(F, "Book_Main"))
            : Controle<TEcranVideo>(F, "wmpVideo");
        Note(QStringLiteral("clic %1 sur %2")
                 .arg(bGauche ? QStringLiteral("gauche") : QStringLiteral("droit"),
                      pCible->objectName()));
        if (pCible->isVisible())
            QTest::mouseClick(pCible, bGauche ? Qt::LeftButton : Qt::RightButton);
    } else {
        // The team labels play their buzzer's sound.
        QLabel *p = Tire(2) ? Controle<QLabel>(C, "lblKetchup") : Controle<QLabel>(C, "lblMayo");
        Note(QStringLiteral("clic ") + p->objectName());
        if (p->isVisible())
            QTest::mouseClick(p, Qt::LeftButton);
    }
}

// Only reads the windows and the model, so it can also run before the first step. It stops at the
// first mismatch, which is then the one reported.
void TestEndurance::Verifie()
{
    // Scores: the model's, within range, shown on the display.
    QCOMPARE(F->iScoreKetchup, iScoreKetchup);
    QCOMPARE(F->iScoreMayo, iScoreMayo);
    QVERIFY(iScoreKetchup >= 0 && iScoreKetchup <= 25);
    QVERIFY(iScoreMayo >= 0 && iScoreMayo <= 25);
    QCOMPARE(Controle<QLabel>(F, "Lab_Score_Ketchup")->text(), TexteScore(iScoreKetchup));
    QCOMPARE(Controle<QLabel>(F, "Lab_Score_Mayo")->text(), TexteScore(iScoreMayo));
    for (QLabel *pImage :
         {Controle<QLabel>(F, "Img_Score_Ketchup"), Controle<QLabel>(F, "Img_Score_Ketchup2")}) {
        // The cast from QLabel relies on these widgets really being TImageEchelle. Only the end of
        // the path is compared, and the number is not padded: a score of 7 needs "compteur 7
        // miams.jpg".
        QVERIFY(static_cast<TImageEchelle *>(pImage)->Fichier().endsWith(
            QStringLiteral("/Ketchup/Equipe ketchup compteur %1 miams.jpg").arg(iScoreKetchup)));
    }
    for (QLabel *pImage :
         {Controle<QLabel>(F, "Img_Score_Mayo"), Controle<QLabel>(F, "Img_Score_Mayo2")}) {
        QVERIFY(static_cast<TImageEchelle *>(pImage)->Fichier().endsWith(
            QStringLiteral("/Mayo/Equipe mayo compteur %1 miams.jpg").arg(iScoreMayo)));
    }
    // The console's labels after a change made through the console.
    if (bConsoleKetchup)
        QCOMPARE(Controle<QLabel>(C, "lblScoreKetchup")->text(), QString::number(iScoreKetchup));
    if (bConsoleMayo)
        QCOMPARE(Controle<QLabel>(C, "lblScoreMayo")->text(), QString::number(iScoreMayo));
    QCOMPARE(Controle<QPushButton>(C, "btnAnnulerScore")->isEnabled(), !lstHistorique.empty());

    // Pages: the video panel or the notebook, never both, never neither.
    QVERIFY(Controle<QWidget>(F, "pnlFluxSonVideo")->isHidden() !=
            Controle<QStackedWidget>(F, "Book_Main")->isHidden());
    // An empty stack would report -1; the valid pages are 0 to 13.
    QVERIFY(Controle<QStackedWidget>(F, "Book_Main")->currentIndex() >= 0 &&
            Controle<QStackedWidget>(F, "Book_Main")->currentIndex() < 14);

    // Volume: one volume for both players, as the label says.
    QCOMPARE(pBanc->Son().iVolume, pBanc->Video().iVolume);
    QCOMPARE(Controle<QLabel>(C, "lblVolPercent")->text(),
             QString::number(pBanc->Video().iVolume) + QLatin1Char('%'));
    // Turning the music on is offered only when the volume is at zero.
    QCOMPARE(Controle<QPushButton>(C, "btnMusicOn")->isEnabled(), pBanc->Video().iVolume == 0);

    // The memo, the messages, the end of the program asked for.
    QCOMPARE(Controle<QPlainTextEdit>(C, "memoCartes")->toPlainText(), sMemo);
    // The whole list is compared, so a missing message, an extra one or a different order fails at
    // the step where it happens.
    QCOMPARE(pBanc->oDialogues.lstErreurs, lstErreursAttendues);
    // A signal sent twice for one accepted question would fail here as surely as a missing one.
    QCOMPARE(pFin->count(), iFinsAttendues);
    QCOMPARE(pBanc->oDialogues.iNbExecute, iValidations);
}

void TestEndurance::endurance()
{
    bool bSeed = false;
    // Without the variable, the low 32 bits of the clock in milliseconds are used. A text that is
    // not a number gives seed 0.
    const quint32 iGraine = qEnvironmentVariableIsSet("CT_SOAK_SEED")
        ? quint32(qEnvironmentVariable("CT_SOAK_SEED").toUInt(&bSeed))
        : quint32(QDateTime::currentMSecsSinceEpoch());
    bool bPas = false;
    int iNbPas = qEnvironmentVariableIntValue("CT_SOAK_PAS", &bPas);
    // An unset variable, a text that is not a number, zero and a negative count all fall back to
    // the default.
    if (!bPas || iNbPas <= 0)
        iNbPas = 30000;
    qInfo("Graine CT_SOAK_SEED=%u, CT_SOAK_PAS=%d", iGraine, iNbPas);
    // Has to come before the first draw, or the printed seed would not replay the run.
    oHasard.seed(iGraine);

    pBanc = std::make_unique<TBancEssai>();
    // The show's files are written before Demarre, so they are in place when the program starts.
    pBanc->EcritShowMinimal();
    // Anecdotes for some cards; a card of every round.
    for (const char *s : {"ppt/Toss_1.pptx", "ppt/MenusB_2.ppsx", "ppt/Nuggets_2.mp3"})
        pBanc->EcritFichier(QString::fromLatin1(s), "x");
    pBanc->iHasard = 3;
    pBanc->Demarre();
    F = pBanc->pMain;
    C = pBanc->pCommandes;
    pFin = std::make_unique<QSignalSpy>(F, &TF_Main::FinDemandee);
    // Installed before the first step, so that every validation question raised by an action is
    // answered by the model.
    pBanc->oDialogues.fExecute = [this](QDialog &aDialogue) {
        return Validation(aDialogue);
    };
    QCoreApplication::processEvents();
    Verifie();
    // A failed check inside Verifie returns only from Verifie, so the caller has to ask whether
    // the test has failed. A bad starting state ends the run here.
    if (QTest::currentTestFailed())
        return;

    QElapsedTimer oChrono;
    oChrono.start();
    for (iPas = 1; iPas <= iNbPas; ++iPas) {
        Pas();
        // Skipped after a failure in Pas, as the model may then be half updated and would only add
        // misleading mismatches.
        if (!QTest::currentTestFailed())
            Verifie();
        if (QTest::currentTestFailed()) {
            // Gives what is needed to replay the failure: the step reached, the seed and the last
            // actions.
            qWarning("Échec au pas %d (CT_SOAK_SEED=%u)%s", iPas, iGraine, qPrintable(Journal()));
            return;
        }
        if (iPas % 200 == 0) {
            // Paint, layout and queued work happen as in the running program.
            QCoreApplication::processEvents();
            // The doubles record every call made to them, so the lists are emptied regularly to
            // keep a long run from growing without limit. Nothing in this test reads them.
            pBanc->Son().lstAppels.clear();
            pBanc->Video().lstAppels.clear();
        }
    }
    qInfo("%d pas en %lld ms (%d sans effet possible) : %d questions de validation, "
          "%d sauvegardes du mémo, %d messages d'erreur attendus, %d demandes de fin, "
          "mémo de %lld caractères",
          iNbPas, oChrono.elapsed(), iSansEffet, iValidations, iSauvegardes,
          int(lstErreursAttendues.size()), iFinsAttendues, qint64(sMemo.size()));
    pBanc.reset();
}

// Creates the application object the widgets need and runs the slot. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
