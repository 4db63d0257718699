// Choosing a round, the host's notes, "Jingle" and the display's page buttons.
#include "catalogues/NotesAnimateur.h"
#include "console/Controles.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Rounds with their own points; "Nuggets" has no section.
const char *const kIni = "[Toss]\r\nNbMiams=1\r\nCadeau=Non\r\n"
                         "[Sel Ou Poivre]\r\nNbMiams=3\r\nCadeau=Oui\r\n"
                         "[Menus]\r\nNbMiams=-2\r\nCadeau=Non\r\n"
                         "[Addition]\r\nNbMiams=0\r\nCadeau=Oui\r\n"
                         "[Crokal de la Mort]\r\nNbMiams=7\r\nCadeau=Non\r\n";

std::unique_ptr<TBancEssai> Demarre()
{
    auto pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->EcritIni(QString::fromUtf8(kIni));
    pBanc->Demarre();
    return pBanc;
}

QPushButton *BoutonEpreuve(const TF_Commandes &aConsole, const QString &aEpreuve)
{
    for (QPushButton *pBouton : {aConsole.btnToss, aConsole.btnNuggets, aConsole.btnSelPoivre,
                                 aConsole.btnMenus, aConsole.btnAddition, aConsole.btnCrokalMort}) {
        if (pBouton->text() == aEpreuve)
            return pBouton;
    }
    return nullptr;
}

} // namespace

class TestEpreuves : public QObject
{
    Q_OBJECT
private slots:
    void prereglages_data();
    void prereglages();
    void choixEpreuve_data();
    void choixEpreuve();
    void menusTirages();
    void jingleAvantToutChoix();
    void boutonsAffichage_data();
    void boutonsAffichage();
};

void TestEpreuves::prereglages_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("entree"); // empty: no entry selected
    QTest::addColumn<QString>("manuel");
    QTest::addColumn<bool>("adversaire");
    QTest::addRow("+3 avec cadeau") << "Sel ou Poivre"
                                    << "+3"
                                    << "3" << true;
    QTest::addRow("negatif") << "Menus"
                             << "-2"
                             << "-2" << false;
    QTest::addRow("zero") << "Addition"
                          << ""
                          << "0" << true;
    QTest::addRow("au-dela de 5") << "Crokal de la Mort"
                                  << ""
                                  << "7" << false;
    // No section: the host's settings stay as they were.
    QTest::addRow("sans section") << "Nuggets"
                                  << "+5"
                                  << "9" << false;
}

void TestEpreuves::prereglages()
{
    QFETCH(QString, epreuve);
    QFETCH(QString, entree);
    QFETCH(QString, manuel);
    QFETCH(bool, adversaire);

    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    oConsole.cobxPointsQuestion->setCurrentIndex(
            oConsole.cobxPointsQuestion->findText(QStringLiteral("+5")));
    oConsole.edNbMiamsManuel->setText(QStringLiteral("9"));
    oConsole.ckbxPtsDonnes->setChecked(!adversaire || epreuve == QStringLiteral("Nuggets"));
    const bool bCocheAvant = oConsole.ckbxPtsDonnes->isChecked();

    BoutonEpreuve(oConsole, epreuve)->click();

    QCOMPARE(oConsole.cobxPointsQuestion->currentText(), entree);
    QCOMPARE(oConsole.cobxPointsQuestion->currentIndex(),
             oConsole.cobxPointsQuestion->findText(entree));
    QCOMPARE(oConsole.edNbMiamsManuel->text(), manuel);
    QCOMPARE(oConsole.btnScoreMayoMoins->text(), QStringLiteral("-") + manuel);
    QCOMPARE(oConsole.ckbxPtsDonnes->isChecked(),
             epreuve == QStringLiteral("Nuggets") ? bCocheAvant : adversaire);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestEpreuves::choixEpreuve_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<int>("page"); // the display page of "Jingle"
    QTest::addRow("Toss") << "Toss" << 3;
    QTest::addRow("Nuggets") << "Nuggets" << 4;
    QTest::addRow("Sel ou Poivre") << "Sel ou Poivre" << 5;
    QTest::addRow("Menus") << "Menus" << 6;
    QTest::addRow("Addition") << "Addition" << 7;
    QTest::addRow("Crokal de la Mort") << "Crokal de la Mort" << 8;
}

void TestEpreuves::choixEpreuve()
{
    QFETCH(QString, epreuve);
    QFETCH(int, page);

    auto pBanc = Demarre();
    pBanc->iHasard = 2;
    TF_Commandes &oConsole = *pBanc->pCommandes;
    // Left over from the round before: a marked team, an anecdote, a card
    // number, the menus; and the About window of the start-up.
    QVERIFY(frmApropos && frmApropos->isVisible());
    oConsole.cobxPointsQuestion->setCurrentIndex(0);
    oConsole.SetEquipeRepondante(QStringLiteral("Mayo")); // undecided
    QVERIFY(oConsole.rdgpOkKo->isEnabled());
    for (QPushButton *pBouton :
         {oConsole.btnAnecdoteHaut, oConsole.btnAnecdoteMilieu, oConsole.btnAnecdoteBas})
        pBouton->setVisible(true);
    oConsole.edNumCarte->setText(QStringLiteral("4"));
    oConsole.pnlMenus->setVisible(true);
    const int iPageAvant = F_Main->iPageActuelle;

    BoutonEpreuve(oConsole, epreuve)->click();

    QVERIFY(!frmApropos->isVisible());
    QCOMPARE(oConsole.lblEpreuve->text(), epreuve);
    QCOMPARE(F_Main->Label4->text(), epreuve);
    QVERIFY(oConsole.btnAnecdoteHaut->isHidden());
    QVERIFY(oConsole.btnAnecdoteMilieu->isHidden());
    QVERIFY(oConsole.btnAnecdoteBas->isHidden());
    QCOMPARE(oConsole.edNumCarte->text(), QString());
    QCOMPARE(oConsole.pnlMenus->isHidden(), epreuve != QStringLiteral("Menus"));
    const TNotesAnimateur oNotes = DonneNotesAnimateur(epreuve, [](int) { return 2; });
    QCOMPARE(oConsole.lblNoteAnimation->text(), oNotes.sNotes);
    QCOMPARE(oConsole.lblTexteArbitrage->text(), oNotes.sArbitrage);
    QCOMPARE(oConsole.rdgpEquipe->ItemIndex(), -1);
    QVERIFY(!oConsole.rdgpOkKo->isEnabled());
    // Choosing a round does not turn the display's page.
    QCOMPARE(F_Main->iPageActuelle, iPageAvant);

    oConsole.btnJingle->click();
    QCOMPARE(F_Main->iPageActuelle, page);
    QCOMPARE(oConsole.lblEpreuve->text(), epreuve);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestEpreuves::menusTirages()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    const QStringList &lstOuvertures = DonneOuverturesMenus();

    pBanc->iHasard = 4;
    oConsole.btnMenus->click();
    QVERIFY(oConsole.lblNoteAnimation->text().contains(lstOuvertures.at(4)));
    const QString sRegle = oConsole.lblTexteArbitrage->text();
    QCOMPARE(sRegle.left(17), QStringLiteral("2 Bleus - 1 Rouge"));

    pBanc->iHasard = 1;
    oConsole.btnMenus->click();
    QVERIFY(oConsole.lblNoteAnimation->text().contains(lstOuvertures.at(1)));
    QVERIFY(!oConsole.lblNoteAnimation->text().contains(lstOuvertures.at(4)));
    QCOMPARE(oConsole.lblTexteArbitrage->text(), sRegle);
    QVERIFY(!oConsole.pnlMenus->isHidden());

    oConsole.btnToss->click();
    QVERIFY(oConsole.pnlMenus->isHidden());
    QCOMPARE(oConsole.lblTexteArbitrage->text(), QStringLiteral("Grand Miam"));
}

void TestEpreuves::jingleAvantToutChoix()
{
    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    QCOMPARE(oConsole.lblEpreuve->text(), QStringLiteral("Epreuve"));
    QCOMPARE(oConsole.lblNoteAnimation->text(), QStringLiteral("Notes pour l'animateur"));
    F_Main->ReglesClick();
    oConsole.btnJingle->click();
    QCOMPARE(F_Main->iPageActuelle, 2);
}

void TestEpreuves::boutonsAffichage_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("masque"); // hides the assessment panels
    QTest::addRow("Chargement en cours") << "btnChargement" << 0 << true;
    QTest::addRow("Générique du Jeu") << "btnGenerique" << 1 << true;
    QTest::addRow("Présentation du Jeu") << "btnPresentation" << 2 << true;
    QTest::addRow("Voir les scores") << "btnVoirScore" << 11 << false;
}

void TestEpreuves::boutonsAffichage()
{
    QFETCH(QString, bouton);
    QFETCH(int, page);
    QFETCH(bool, masque);

    auto pBanc = Demarre();
    TF_Commandes &oConsole = *pBanc->pCommandes;
    oConsole.btnSelPoivre->click();
    oConsole.MasqueAfficheIhmEpreuve(false);
    F_Main->CrokalDeLaMortClick();

    oConsole.findChild<QPushButton *>(bouton)->click();

    QCOMPARE(F_Main->iPageActuelle, page);
    QCOMPARE(oConsole.pnlChart->isHidden(), masque);
    QCOMPARE(oConsole.pnlSuiviCartes->isHidden(), masque);
    // The round stays current.
    QCOMPARE(oConsole.lblEpreuve->text(), QStringLiteral("Sel ou Poivre"));
    // Only "Chargement en cours" asks where the memo will go; it writes nothing.
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(),
             bouton == QStringLiteral("btnChargement") ? 1 : 0);
    if (page == 11)
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
                     static_cast<QWidget *>(F_Main));
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

QTEST_MAIN(TestEpreuves)
#include "tst_epreuves.moc"
