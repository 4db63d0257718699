// The console driven as a screen reader drives it, through the accessibility
// actions of its controls: each action does what a click on the control does.
#include "console/Controles.h"
#include "console/PanneauScore.h"
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "console/UF_ValideReponse.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

QAccessibleActionInterface *Actions(QObject *aObjet)
{
    QAccessibleInterface *pInterface = QAccessible::queryAccessibleInterface(aObjet);
    return pInterface ? pInterface->actionInterface() : nullptr;
}

// Runs the accessibility action aAction of aObjet; false when the control
// does not offer it.
bool Action(QObject *aObjet, const QString &aAction)
{
    QAccessibleActionInterface *pActions = Actions(aObjet);
    if (!pActions || !pActions->actionNames().contains(aAction))
        return false;
    pActions->doAction(aAction);
    return true;
}

// Runs the accessibility action of the item at aLigne of a list.
bool ActionItem(QAbstractItemView *aVue, int aLigne)
{
    QAccessibleInterface *pVue = QAccessible::queryAccessibleInterface(aVue);
    if (!pVue || !pVue->tableInterface())
        return false;
    QAccessibleInterface *pItem = pVue->tableInterface()->cellAt(aLigne, 0);
    if (!pItem || !pItem->actionInterface())
        return false;
    const QStringList lstActions = pItem->actionInterface()->actionNames();
    if (lstActions.isEmpty())
        return false;
    pItem->actionInterface()->doAction(lstActions.first());
    return true;
}

// Lets the work queued by an action run, and what it might wrongly repeat.
void Laisse()
{
    QTest::qWait(20);
}

} // namespace

class TestAccessibilite : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dosALAffichage_data();
    void dosALAffichage();
    void aLAdversaire();
    void equipeQuiRepondEtOkKo();
    void cordonsDesMenus();
    void boutons();
    void listeDesCartes();
    void listeCacheeDesCartes();
    void pointsDeLaQuestion();
    void labelsDesEquipes();
    void actionsDerriereUneQuestion_data();
    void actionsDerriereUneQuestion();
    void equipeMarqueeApresLAction();

private:
    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
};

void TestAccessibilite::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    QVERIFY(pCmd);
    // As when a screen reader connects.
    QAccessible::setActive(true);
}

void TestAccessibilite::cleanup()
{
    pCmd = nullptr;
    pBanc.reset();
}

void TestAccessibilite::dosALAffichage_data()
{
    QTest::addColumn<bool>("parAction");
    QTest::addRow("lecteur d'écran") << true;
    QTest::addRow("souris") << false;
}

// The tick and the mirrored display stay in step, however the box is used.
void TestAccessibilite::dosALAffichage()
{
    QFETCH(bool, parAction);
    const auto KetchupADroiteSurAffichage = [] {
        return Controle<QWidget>(F_Main, "Pan_Score_Ketchup2")->geometry().center().x() >
            Controle<QWidget>(F_Main, "Pan_Score_Mayo2")->geometry().center().x();
    };
    QCheckBox *pCase = Controle<QCheckBox>(pCmd, "cbDosAffichage");
    QVERIFY(!KetchupADroiteSurAffichage());
    for (const bool bCoche : {true, false, true}) {
        if (parAction)
            QVERIFY(Action(pCase, QAccessibleActionInterface::toggleAction()));
        else
            QTest::mouseClick(pCase, Qt::LeftButton);
        Laisse();
        QCOMPARE(pCase->isChecked(), bCoche);
        QCOMPARE(KetchupADroiteSurAffichage(), bCoche);
        QCOMPARE(bool(QAccessible::queryAccessibleInterface(pCase)->state().checked), bCoche);
    }
}

void TestAccessibilite::aLAdversaire()
{
    Controle<QComboBox>(pCmd, "cobxPointsQuestion")
        ->setCurrentIndex(
            Controle<QComboBox>(pCmd, "cobxPointsQuestion")->findText(QStringLiteral("+2")));
    QVERIFY(Action(Controle<QCheckBox>(pCmd, "ckbxPtsDonnes"),
                   QAccessibleActionInterface::toggleAction()));
    Laisse();
    QVERIFY(Controle<QCheckBox>(pCmd, "ckbxPtsDonnes")->isChecked());
    // A rejected answer then gives the Miams to the other team.
    pBanc->oDialogues.lstReponsesExecute = {TdlgValideReponse::ResultatNon};
    Controle<TPanneauScore>(pCmd, "pnlGestScore")->SetEquipeRepondante(QStringLiteral("Ketchup"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), QStringLiteral("2"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreKetchup")->text(), QStringLiteral("0"));
}

// The responding team and the host's later decision, by their radio buttons.
void TestAccessibilite::equipeQuiRepondEtOkKo()
{
    Controle<QComboBox>(pCmd, "cobxPointsQuestion")
        ->setCurrentIndex(
            Controle<QComboBox>(pCmd, "cobxPointsQuestion")->findText(QStringLiteral("+3")));
    // OK/KO waits for a marked team: it offers no action, as it takes no click.
    QVERIFY(!Action(Controle<TRadioGroup>(pCmd, "rdgpOkKo")->Bouton(0),
                    QAccessibleActionInterface::toggleAction()));

    // Mayo marked: the question is asked, closed undecided.
    QVERIFY(Action(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->Bouton(1),
                   QAccessibleActionInterface::toggleAction()));
    Laisse();
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), 1);
    QVERIFY(Controle<TRadioGroup>(pCmd, "rdgpOkKo")->isEnabled());
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpOkKo")->title(),
             QStringLiteral("Réponse équipe Mayo"));
    // The same team again asks nothing, as a click on it.
    QVERIFY(Action(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->Bouton(1),
                   QAccessibleActionInterface::toggleAction()));
    Laisse();
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), 1);

    // "OK": Mayo gets the Miams, the marking is cleared.
    QVERIFY(Action(Controle<TRadioGroup>(pCmd, "rdgpOkKo")->Bouton(0),
                   QAccessibleActionInterface::toggleAction()));
    Laisse();
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), QStringLiteral("3"));
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), -1);
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpOkKo")->ItemIndex(), -1);
    QVERIFY(!Controle<TRadioGroup>(pCmd, "rdgpOkKo")->isEnabled());
    QCOMPARE(pBanc->oDialogues.iNbExecute, 1);
}

void TestAccessibilite::cordonsDesMenus()
{
    Controle<QPushButton>(pCmd, "btnMenus")->click();
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->count(), 2);
    QVERIFY(Action(Controle<QRadioButton>(pCmd, "rdbtnMenuRouge"),
                   QAccessibleActionInterface::toggleAction()));
    Laisse();
    QVERIFY(Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->isChecked());
    QVERIFY(!Controle<QRadioButton>(pCmd, "rdbtnMenuBleu")->isChecked());
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->count(), 1);
    QCOMPARE(Controle<TPanneauCartes>(pCmd, "pnlCartes")
                 ->DonneCleCarte(QStringLiteral("Menus"),
                                 Controle<QComboBox>(pCmd, "cobxCartes")->itemText(0)),
             QStringLiteral("MenusR_1"));
    QVERIFY(Action(Controle<QRadioButton>(pCmd, "rdbtnMenuBleu"),
                   QAccessibleActionInterface::toggleAction()));
    Laisse();
    QVERIFY(Controle<QRadioButton>(pCmd, "rdbtnMenuBleu")->isChecked());
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->count(), 2);
}

// A push button's action is its click, once.
void TestAccessibilite::boutons()
{
    Controle<QPushButton>(pCmd, "btnNuggets")->click();
    QVERIFY(Action(Controle<QPushButton>(pCmd, "btnScoreKetchupPlus"),
                   QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(Controle<QLabel>(pCmd, "lblScoreKetchup")->text(), QStringLiteral("1"));
    QVERIFY(Action(Controle<QPushButton>(pCmd, "btnVoirScore"),
                   QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(F_Main->iPageActuelle, 11);
    QVERIFY(Action(Controle<QPushButton>(pCmd, "btnMasqueBilan"),
                   QAccessibleActionInterface::pressAction()));
    QTRY_VERIFY(!Controle<QWidget>(pCmd, "pnlChart")->isHidden());
    Laisse();
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreKetchup")->text(), QStringLiteral("1"));
    QVERIFY(!Controle<QWidget>(pCmd, "pnlChart")->isHidden());
}

// The card box: its action opens its list, an item's action picks that card,
// the current card included.
void TestAccessibilite::listeDesCartes()
{
    Controle<QPushButton>(pCmd, "btnNuggets")->click();
    QAbstractItemView *pVue = Controle<QComboBox>(pCmd, "cobxCartes")->view();
    const auto Choisit = [&](int aLigne) {
        QVERIFY(Action(Controle<QComboBox>(pCmd, "cobxCartes"),
                       QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(pVue->isVisible());
        Laisse();
        QVERIFY(ActionItem(pVue, aLigne));
        QTRY_VERIFY(!pVue->isVisible());
        QCOMPARE(Controle<QComboBox>(pCmd, "cobxCartes")->currentIndex(), aLigne);
    };
    Choisit(1);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_2"));
    Choisit(1);
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_2\nNuggets_2"));
    Choisit(0);
    Laisse();
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_2\nNuggets_2\nNuggets_1"));

    // Opened and closed again by its action: nothing picked.
    QVERIFY(
        Action(Controle<QComboBox>(pCmd, "cobxCartes"), QAccessibleActionInterface::pressAction()));
    QTRY_VERIFY(pVue->isVisible());
    QVERIFY(
        Action(Controle<QComboBox>(pCmd, "cobxCartes"), QAccessibleActionInterface::pressAction()));
    QTRY_VERIFY(!pVue->isVisible());
    Laisse();
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText().count(QLatin1Char('\n')),
             2);
}

// The list box, once shown: an item's action picks its card.
void TestAccessibilite::listeCacheeDesCartes()
{
    Controle<QPushButton>(pCmd, "btnNuggets")->click();
    QListWidget *pListe = Controle<QListWidget>(pCmd, "lstbxCartes");
    pListe->show();
    QVERIFY(ActionItem(pListe, 1));
    QTRY_COMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
                 QStringLiteral("Nuggets_2"));
    QCOMPARE(pListe->currentRow(), 1);
    QVERIFY(ActionItem(pListe, 0));
    QTRY_COMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText(),
                 QStringLiteral("Nuggets_2\nNuggets_1"));
    Laisse();
    QCOMPARE(Controle<QPlainTextEdit>(pCmd, "memoCartes")->toPlainText().count(QLatin1Char('\n')),
             1);
    QCOMPARE(pListe->currentRow(), 0);
}

// The points of the question: an entry chosen through its list's action is
// the host's pick, the entry already shown included.
void TestAccessibilite::pointsDeLaQuestion()
{
    QComboBox *pPoints = Controle<QComboBox>(pCmd, "cobxPointsQuestion");
    QAbstractItemView *pVue = pPoints->view();
    for (const QString &sEntree : {QStringLiteral("+3"), QStringLiteral("+3")}) {
        Controle<QLineEdit>(pCmd, "edNbMiamsManuel")->clear();
        QVERIFY(Action(pPoints, QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(pVue->isVisible());
        Laisse();
        QVERIFY(ActionItem(pVue, pPoints->findText(sEntree)));
        QTRY_VERIFY(!pVue->isVisible());
        QCOMPARE(pPoints->currentText(), sEntree);
        QCOMPARE(Controle<QLineEdit>(pCmd, "edNbMiamsManuel")->text(), QStringLiteral("3"));
    }
}

// A team's label plays its buzzer when clicked, and when pressed by its action.
void TestAccessibilite::labelsDesEquipes()
{
    for (QLabel *pLabel :
         {Controle<QLabel>(pCmd, "lblKetchup"), Controle<QLabel>(pCmd, "lblMayo")}) {
        QAccessibleInterface *pInterface = QAccessible::queryAccessibleInterface(pLabel);
        QVERIFY(pInterface);
        QCOMPARE(pInterface->role(), QAccessible::StaticText);
        QCOMPARE(pInterface->text(QAccessible::Name), pLabel->text());
        QCOMPARE(pInterface->text(QAccessible::Description), QStringLiteral("Tester le buzzer"));
    }
    pBanc->Son().lstAppels.clear();
    QVERIFY(
        Action(Controle<QLabel>(pCmd, "lblKetchup"), QAccessibleActionInterface::pressAction()));
    Laisse();
    QVERIFY(pBanc->Son().lstAppels.contains(QStringLiteral("url=") + pBanc->Dossier() +
                                            QStringLiteral("son/b1.wav")));
    pBanc->Son().lstAppels.clear();
    QVERIFY(Action(Controle<QLabel>(pCmd, "lblMayo"), QAccessibleActionInterface::pressAction()));
    Laisse();
    QCOMPARE(pBanc->Son().lstAppels.count(QStringLiteral("play")), 1);
    QVERIFY(pBanc->Son().lstAppels.contains(QStringLiteral("url=") + pBanc->Dossier() +
                                            QStringLiteral("son/b2.wav")));
}

void TestAccessibilite::actionsDerriereUneQuestion_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("avant"); // the action comes just before the question opens
    const QString sPress = QAccessibleActionInterface::pressAction();
    const QString sToggle = QAccessibleActionInterface::toggleAction();
    for (const bool bAvant : {false, true}) {
        const char *sMoment = bAvant ? "juste avant" : "pendant";
        QTest::addRow("bouton de score, %s", sMoment) << "btnScoreKetchupPlus" << sPress << bAvant;
        QTest::addRow("bouton d'epreuve, %s", sMoment) << "btnNuggets" << sPress << bAvant;
        QTest::addRow("case a cocher, %s", sMoment) << "ckbxPtsDonnes" << sToggle << bAvant;
        QTest::addRow("equipe, %s", sMoment) << "equipe" << sToggle << bAvant;
        QTest::addRow("label d'equipe, %s", sMoment) << "lblKetchup" << sPress << bAvant;
    }
}

// While a modal question is open nothing behind it takes input, an assistive
// tool's actions included; its own buttons still answer them.
void TestAccessibilite::actionsDerriereUneQuestion()
{
    QFETCH(QString, controle);
    QFETCH(QString, action);
    QFETCH(bool, avant);

    QWidget *pControle = controle == QStringLiteral("equipe")
        ? static_cast<QWidget *>(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->Bouton(0))
        : ControleEventuel<QWidget>(pCmd, controle);
    QVERIFY(pControle);
    Controle<QLineEdit>(pCmd, "edNbMiamsManuel")
        ->setText(QStringLiteral("2")); // the score buttons read +2
    // What the console shows of everything these controls change.
    const auto Etat = [this] {
        return QStringList {
            Controle<QLabel>(pCmd, "lblScoreKetchup")->text(),
            Controle<QLabel>(pCmd, "lblEpreuve")->text(),
            QString::number(Controle<QCheckBox>(pCmd, "ckbxPtsDonnes")->isChecked()),
            QString::number(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex()),
            QString::number(pBanc->oDialogues.iNbExecute),
            QString::number(pBanc->Son().lstAppels.count(QStringLiteral("play")))};
    };
    const QStringList lstAvant = Etat();

    QDialog oQuestion(pCmd);
    oQuestion.setModal(true);
    auto *pReponse = new QPushButton(QStringLiteral("Oui"), &oQuestion);
    QSignalSpy oReponses(pReponse, &QPushButton::clicked);
    if (avant)
        QVERIFY(Action(pControle, action));
    oQuestion.show();
    QCOMPARE(QApplication::activeModalWidget(), &oQuestion);
    if (!avant)
        QVERIFY(Action(pControle, action));
    // Longer than a button's animated click (100 ms), which ends in its click.
    QTest::qWait(250);
    QCOMPARE(Etat(), lstAvant);
    QVERIFY(Action(pReponse, QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(oReponses.count(), 1);

    // Once the question is closed the same action acts.
    oQuestion.close();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Action(pControle, action));
    Laisse();
    QVERIFY(Etat() != lstAvant);
}

// The team's radio button asks its question from the event loop, not inside
// the assistive tool's call (which would wait for the host's answer).
void TestAccessibilite::equipeMarqueeApresLAction()
{
    QVERIFY(Action(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->Bouton(0),
                   QAccessibleActionInterface::toggleAction()));
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0);
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), -1);
    QTRY_COMPARE(pBanc->oDialogues.iNbExecute, 1);
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), 0);
}

QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
