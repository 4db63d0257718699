// Taking back score changes, one step a click, whichever way they were made.
#include "console/PanneauScore.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

class TestAnnulationScore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boutonSousLesEquipes();
    void sequences_data();
    void sequences();
    void rienAAnnuler();
    void imageManquante();

private:
    // One step of a sequence (see sequences_data).
    void Joue(const QString &aPas);

    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
    TF_Main *pMain = nullptr;
};

void TestAnnulationScore::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    pMain = pBanc->pMain;
}

void TestAnnulationScore::cleanup()
{
    pCmd = nullptr;
    pMain = nullptr;
    pBanc.reset();
}

void TestAnnulationScore::boutonSousLesEquipes()
{
    QPushButton *pBouton = ControleEventuel<QPushButton>(pCmd, "btnAnnulerScore");
    QVERIFY(pBouton);
    QCOMPARE(pBouton->text(), QStringLiteral("Annuler le dernier score"));
    QCOMPARE(pBouton->parentWidget(), Controle<QWidget>(pCmd, "pnlGestScore"));
    QVERIFY(pBouton->isVisible());
    // Under the two team panels, above the inversion button.
    const QWidget *pScores = Controle<QWidget>(pCmd, "pnlScoreKetchup")->parentWidget();
    QVERIFY(pBouton->geometry().top() >= pScores->geometry().bottom());
    QVERIFY(pBouton->geometry().bottom() <=
            Controle<QPushButton>(pCmd, "btnInversion")->geometry().top());
    // Nothing to take back at start-up (the start scores are shown, not changed).
    QVERIFY(!pBouton->isEnabled());
}

// Steps: "K+3", "M-2"…: the console's manual buttons with that amount;
// "OuiK+3": a buzzer of Ketchup validated with the entry "+3"; "a", "q",
// "p", "m": the display's keys; "Reglages+K", "Reglages-M"…: the display's
// buttons; "I": the teams' inversion; "U": the undo button.
void TestAnnulationScore::Joue(const QString &aPas)
{
    if (aPas == QStringLiteral("U")) {
        Controle<QPushButton>(pCmd, "btnAnnulerScore")->click();
    } else if (aPas == QStringLiteral("I")) {
        Controle<QPushButton>(pCmd, "btnInversion")->click();
    } else if (aPas.size() == 1) {
        QTest::keyClick(pMain, aPas.at(0).toLatin1());
    } else if (aPas.startsWith(QStringLiteral("Reglages"))) {
        const bool bPlus = aPas.at(8) == QLatin1Char('+');
        const bool bMayo = aPas.at(9) == QLatin1Char('M');
        QPushButton *pBouton = bMayo
            ? (bPlus ? Controle<QPushButton>(pMain, "But_Inc_Score_Mayo")
                     : Controle<QPushButton>(pMain, "But_Dec_Score_Mayo"))
            : (bPlus ? Controle<QPushButton>(pMain, "But_Inc_Score_Ketchup")
                     : Controle<QPushButton>(pMain, "But_Dec_Score_Ketchup"));
        pBouton->click();
    } else if (aPas.startsWith(QStringLiteral("Oui"))) {
        Controle<QComboBox>(pCmd, "cobxPointsQuestion")
            ->setCurrentIndex(
                Controle<QComboBox>(pCmd, "cobxPointsQuestion")->findText(aPas.mid(4)));
        pBanc->oDialogues.lstReponsesExecute = {QDialog::Accepted};
        Controle<TPanneauScore>(pCmd, "pnlGestScore")
            ->SetEquipeRepondante(aPas.at(3) == QLatin1Char('M') ? QStringLiteral("Mayo")
                                                                 : QStringLiteral("Ketchup"));
    } else {
        const bool bMayo = aPas.at(0) == QLatin1Char('M');
        const bool bPlus = aPas.at(1) == QLatin1Char('+');
        Controle<QLineEdit>(pCmd, "edNbMiamsManuel")->setText(aPas.mid(2));
        QPushButton *pBouton = bMayo
            ? (bPlus ? Controle<QPushButton>(pCmd, "btnScoreMayoPlus")
                     : Controle<QPushButton>(pCmd, "btnScoreMayoMoins"))
            : (bPlus ? Controle<QPushButton>(pCmd, "btnScoreKetchupPlus")
                     : Controle<QPushButton>(pCmd, "btnScoreKetchupMoins"));
        pBouton->click();
    }
}

void TestAnnulationScore::sequences_data()
{
    QTest::addColumn<QStringList>("pas");
    QTest::addColumn<int>("ketchup");
    QTest::addColumn<int>("mayo");
    QTest::addColumn<QString>("labelKetchup");
    QTest::addColumn<QString>("labelMayo");
    QTest::addColumn<bool>("peutAnnuler");

    const auto Pas = [](const char *aPas) {
        return QString::fromLatin1(aPas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::addRow("24 plus 3 donne 25, annulé revient à 24")
        << Pas("K+12 K+12 K+3 U") << 24 << 0 << "24"
        << "0" << true;
    QTest::addRow("1 moins 5 donne 0, annulé revient à 1") << Pas("M+1 M-5 U") << 0 << 1 << "0"
                                                           << "1" << true;
    QTest::addRow("un pas à chaque clic, du dernier au premier")
        << Pas("K+2 M+3 K+1 U U") << 2 << 0 << "2"
        << "0" << true;
    QTest::addRow("tout repris, plus rien à annuler") << Pas("K+2 M+3 U U U") << 0 << 0 << "0"
                                                      << "0" << false;
    QTest::addRow("validation d'une réponse") << Pas("OuiK+3 OuiM+2 U") << 3 << 0 << "3"
                                              << "0" << true;
    // The display's keys do not write the console's labels; taking back
    // shows the restored score on the label of its team.
    QTest::addRow("touches de l'affichage") << Pas("a a p q U") << 2 << 1 << "2"
                                            << "0" << true;
    QTest::addRow("boutons Reglages de l'affichage")
        << Pas("Reglages+M Reglages+M Reglages-K Reglages-M U") << 0 << 2 << "0"
        << "2" << true;
    // A "+" at 25 changes nothing and leaves nothing to take back.
    QTest::addRow("changement annulé par la borne non compté")
        << Pas("K+12 K+12 K+1 a a U") << 24 << 0 << "24"
        << "0" << true;
    QTest::addRow("changement annulé par la borne basse non compté")
        << Pas("q m U") << 0 << 0 << "0"
        << "0" << false;
    QTest::addRow("inversion des équipes sans effet") << Pas("K+2 I M+1 I U U") << 0 << 0 << "0"
                                                      << "0" << false;
    QTest::addRow("console et affichage mêlés") << Pas("K+5 p M+2 a U U") << 5 << 1 << "5"
                                                << "1" << true;
}

void TestAnnulationScore::sequences()
{
    QFETCH(QStringList, pas);
    QFETCH(int, ketchup);
    QFETCH(int, mayo);
    QFETCH(QString, labelKetchup);
    QFETCH(QString, labelMayo);
    QFETCH(bool, peutAnnuler);

    for (const QString &sPas : pas)
        Joue(sPas);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QCOMPARE(pMain->iScoreKetchup, ketchup);
    QCOMPARE(pMain->iScoreMayo, mayo);
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreKetchup")->text(), labelKetchup);
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), labelMayo);
    // The display shows the stored scores as after any change.
    QCOMPARE(Controle<QLabel>(pMain, "Lab_Score_Ketchup")->text(),
             QStringLiteral("+%1").arg(ketchup, 2, 10, QLatin1Char('0')));
    QCOMPARE(Controle<QLabel>(pMain, "Lab_Score_Mayo")->text(),
             QStringLiteral("+%1").arg(mayo, 2, 10, QLatin1Char('0')));
    QCOMPARE(Controle<QPushButton>(pCmd, "btnAnnulerScore")->isEnabled(), peutAnnuler);
    QCOMPARE(pMain->PeutAnnulerScore(), peutAnnuler);
}

void TestAnnulationScore::rienAAnnuler()
{
    QSignalSpy oHistorique(pMain, &TF_Main::HistoriqueScoresChange);
    // The handler itself, also while its button is disabled.
    Controle<TPanneauScore>(pCmd, "pnlGestScore")
        ->btnAnnulerScoreClick(Controle<QPushButton>(pCmd, "btnAnnulerScore"));
    QCOMPARE(pMain->AnnuleDernierScore().sEquipe, QString());
    QCOMPARE(pMain->iScoreKetchup, 0);
    QCOMPARE(pMain->iScoreMayo, 0);
    QCOMPARE(oHistorique.count(), 0);

    // The button follows the history: on at the first change, off when
    // everything has been taken back; taking back records nothing.
    Joue(QStringLiteral("a"));
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnnulerScore")->isEnabled());
    const TAnnulationScore oAnnulation = pMain->AnnuleDernierScore();
    QCOMPARE(oAnnulation.sEquipe, QStringLiteral("Ketchup"));
    QCOMPARE(oAnnulation.iScore, 0);
    QVERIFY(!Controle<QPushButton>(pCmd, "btnAnnulerScore")->isEnabled());
    QCOMPARE(oHistorique.count(), 2);
    QCOMPARE(oHistorique.at(1).at(0).toBool(), false);
    Controle<TPanneauScore>(pCmd, "pnlGestScore")
        ->btnAnnulerScoreClick(Controle<QPushButton>(pCmd, "btnAnnulerScore"));
    QCOMPARE(pMain->iScoreKetchup, 0);
}

void TestAnnulationScore::imageManquante()
{
    // The picture for 4 Miams is missing (pictures shown once are kept in
    // memory, so the one of a score taken back has failed before).
    QVERIFY(QFile::remove(pBanc->Dossier() +
                          QStringLiteral("img/Mayo/Equipe mayo compteur 4 miams.jpg")));
    Joue(QStringLiteral("M+4"));
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    // The console's scoring raised it: its box belongs to the console, not
    // to the audience's screen.
    QCOMPARE(pBanc->oDialogues.lstParentsErreurs, QList<QWidget *> {pCmd});
    Joue(QStringLiteral("M+1"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), QStringLiteral("5"));
    Joue(QStringLiteral("U"));
    // Restored and written on both windows' labels; the error box shows as
    // for any change.
    QCOMPARE(pMain->iScoreMayo, 4);
    QCOMPARE(Controle<QLabel>(pMain, "Lab_Score_Mayo")->text(), QStringLiteral("+04"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), QStringLiteral("4"));
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreKetchup")->text(), QStringLiteral("0"));
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 2);
    QVERIFY(Controle<QPushButton>(pCmd, "btnAnnulerScore")->isEnabled());
    Joue(QStringLiteral("U"));
    QCOMPARE(pMain->iScoreMayo, 0);
    QCOMPARE(Controle<QLabel>(pCmd, "lblScoreMayo")->text(), QStringLiteral("0"));
    QVERIFY(!Controle<QPushButton>(pCmd, "btnAnnulerScore")->isEnabled());
}

QTEST_MAIN(TestAnnulationScore)
#include "tst_annulationscore.moc"
