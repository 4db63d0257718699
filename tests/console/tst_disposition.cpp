// The console's columns, its window buttons and the About window.
#include "BancEssai.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/TrouveControle.h"
#include "util/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

// Checks the console's captions, column widths and window buttons, and the About window, on a
// program already started. init() starts it and lets pending events run, so each test finds a
// settled layout and works on it mostly by clicking buttons found by object name. The tests then
// read sizes, texts and visibility back from the widgets. Since the expected widths are exact
// pixels, main() fixes the screen before the application is created.
class TestDisposition : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void legendes_data();
    void legendes();
    void colonnes();
    void basculeColonnes_data();
    void basculeColonnes();
    void bordureAffichage();
    void fenetreApropos();
    void quitter();

private:
    // Owns the program; replaced for every test and every data row, so clicks made in one row do
    // not affect the next.
    std::unique_ptr<TBancEssai> pBanc;
    // Borrowed from the bench and valid only between init() and cleanup().
    TF_Commandes *pCmd = nullptr;
};

void TestDisposition::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    // Runs the events queued by start-up, such as those for showing and layout, before any size is
    // measured.
    QCoreApplication::processEvents();
}

// The borrowed pointer is dropped before the bench it came from is destroyed.
void TestDisposition::cleanup()
{
    pCmd = nullptr;
    pBanc.reset();
}

// Pairs each control's object name with its caption. The name also serves as the row's tag, so a
// failure says which control is wrong.
void TestDisposition::legendes_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("legende");
    const char *const kLegendes[][2] = {
        {"btnDeplFenetreScore", "Dépl. fenêtre joueurs"},
        {"btnVolMoins", "Vol -"},
        {"btnVolPlus", "Vol +"},
        {"btnMusicOff", "OFF"},
        {"lblMusique", "Music"},
        {"btnMusicOn", "ON"},
        {"btnMasqueArbitrage", "Masquer / afficher la gestion du score"},
        {"btnMasqueBilan", "Masquer / afficher le bilan"},
        {"But_Switch_Visibility_Book", "Masquer / afficher le guide d'animation"},
        {"btnVoirScore", "Voir les scores"},
        {"btnChargement", "Chargement en cours"},
        {"btnGenerique", "Générique du Jeu"},
        {"btnPresentation", "Présentation du Jeu"},
        {"btnToss", "Toss"},
        {"btnNuggets", "Nuggets"},
        {"btnSelPoivre", "Sel ou Poivre"},
        {"btnMenus", "Menus"},
        {"btnAddition", "Addition"},
        {"btnCrokalMort", "Crokal de la Mort"},
        {"btnApropos", "A propos..."},
        {"btnQuitter", "Quitter le Jeu"},
        {"btnJingle", "Jingle"},
        {"lblEpreuve", "Epreuve"},
        {"ckbxPtsDonnes", "A l'adversaire"},
        {"lblNoteAnimation", "Notes pour l'animateur"},
        {"lblTexteArbitrage", "1 Miam par bonne réponse"},
        {"btnUpdateSuivi", "Actualiser"},
        {"btnDetailsSuiviFiches", "Détails"},
        {"btnSauveMemo", "Sauver"},
        {"lblKetchup", "Ketchup"},
        {"lblMayo", "Mayo"},
        {"btnInversion", "<- inverser les équipes ->"},
        {"cbDosAffichage", "Dos à l'affichage"},
        {"lblNumCarte", "Carte :"},
        {"btnValideCarte", "Valider"},
        {"btnAnecdoteBas", "Anecdote"},
        {"rdbtnMenuRouge", "Cordon Rouge"},
        {"rdbtnMenuBleu", "Cordon Bleu"},
        {"But_Details_Menus", "Afficher les menus"},
        {"btnAnecdoteHaut", "Anecdote"},
        {"btnAnecdoteMilieu", "Anecdote"},
    };
    // The name goes through "%s" because addRow() takes a printf-style format. fromUtf8() is
    // needed for the accented captions.
    for (const auto &oLigne : kLegendes)
        QTest::addRow("%s", oLigne[0]) << QString::fromUtf8(oLigne[0]) << QString::fromUtf8(oLigne[1]);
}

void TestDisposition::legendes()
{
    QFETCH(QString, nom);
    QFETCH(QString, legende);
    // Looked up as a plain QObject because the table mixes buttons and labels. A name that is not
    // found fails with that name as its message.
    QObject *pControle = ControleEventuel<QObject>(pCmd, nom);
    QVERIFY2(pControle, qPrintable(nom));
    QString sTexte;
    // QAbstractButton covers push buttons, radio buttons and check boxes alike.
    if (auto *pBouton = qobject_cast<QAbstractButton *>(pControle))
        sTexte = pBouton->text();
    else if (auto *pLabel = qobject_cast<QLabel *>(pControle))
        sTexte = pLabel->text();
    // A control that is neither a button nor a label leaves the text empty and fails, since no
    // caption in the table is empty.
    QCOMPARE(sTexte, legende);
}

// Shows all four columns and checks that they touch one another, without gap or overlap, in a
// fixed order.
void TestDisposition::colonnes()
{
    // The chart column is hidden after start-up, so it has to be switched on before the four
    // widths can be measured.
    pCmd->btnMasqueBilanClick();
    const QList<QWidget *> lstColonnes = {
        Controle<QWidget>(pCmd, "pnlCtrlIhm"), Controle<QWidget>(pCmd, "pnlCtrlAnimation"),
        Controle<QWidget>(pCmd, "pnlGestScore"), Controle<QWidget>(pCmd, "pnlChart")};
    const QList<int> lstLargeurs = {200, 344, 208, 576};
    // Running sum of the widths so far, which is where the next column must begin: 0, 200, 544,
    // then 752.
    int iGauche = 0;
    for (int i = 0; i < lstColonnes.size(); ++i) {
        QCOMPARE(lstColonnes[i]->width(), lstLargeurs[i]);
        QCOMPARE(lstColonnes[i]->x(), iGauche);
        iGauche += lstLargeurs[i];
    }
    // 200 + 344 + 208 + 576, so the window adds nothing to its columns.
    QCOMPARE(pCmd->width(), 1328);
    QVERIFY(pCmd->height() <= 700);
    // The Ketchup panel stands left of the Mayo panel.
    QVERIFY(Controle<QWidget>(pCmd, "pnlScoreKetchup")->x() <
            Controle<QWidget>(pCmd, "pnlScoreMayo")->x());
    // The score column, top to bottom: the team panels, its buttons, the
    // responding team, its answer, then the cards, all inside the column.
    const QWidget *pScore = Controle<QWidget>(pCmd, "pnlGestScore");
    // Starts at -1 so that the first control may lie at 0. The strict comparison below then
    // refuses two controls at the same height.
    int iHaut = -1;
    for (const char *sNom : {"pnlScoreKetchup", "btnAnnulerScore", "btnInversion",
                             "cbDosAffichage", "rdgpEquipe", "rdgpOkKo", "pnlCartes"}) {
        // Some controls may sit inside inner panels, where y() would count from that panel.
        // mapTo() brings them all to the score column's coordinates.
        const int iY = Controle<QWidget>(pScore, sNom)->mapTo(pScore, QPoint(0, 0)).y();
        QVERIFY2(iY > iHaut, sNom);
        iHaut = iY;
    }
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxPointsQuestion")->count(), 10);
    QCOMPARE(Controle<QComboBox>(pCmd, "cobxPointsQuestion")->itemText(5), QStringLiteral("-1"));
    // Points may be typed freely, whereas a card has to be picked from its list.
    QVERIFY(Controle<QComboBox>(pCmd, "cobxPointsQuestion")->isEditable());
    QVERIFY(!Controle<QComboBox>(pCmd, "cobxCartes")->isEditable());
}

// Each width is the sum of the columns left visible. From the 752 of a normal start, hiding the
// guide takes off 344 and leaves 408, hiding the score takes off 208 and leaves 544, and showing
// the chart adds 576 to reach 1328.
void TestDisposition::basculeColonnes_data()
{
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<bool>("suivi");  // card tracking panel shown

    QTest::addRow("guide masque") << QStringList{QStringLiteral("But_Switch_Visibility_Book")} << 408 << false;
    QTest::addRow("guide masque puis rendu")
        << QStringList{QStringLiteral("But_Switch_Visibility_Book"), QStringLiteral("But_Switch_Visibility_Book")}
        << 752 << false;
    QTest::addRow("score masque") << QStringList{QStringLiteral("btnMasqueArbitrage")} << 544 << false;
    QTest::addRow("bilan affiche") << QStringList{QStringLiteral("btnMasqueBilan")} << 1328 << true;
    QTest::addRow("bilan deux fois")
        << QStringList{QStringLiteral("btnMasqueBilan"), QStringLiteral("btnMasqueBilan")} << 752 << false;
    // Starting the title sequence must close the chart column by itself, with no second click on
    // its own button.
    QTest::addRow("bilan puis generique")
        << QStringList{QStringLiteral("btnMasqueBilan"), QStringLiteral("btnGenerique")} << 752 << false;
    QTest::addRow("tout masque")
        << QStringList{QStringLiteral("But_Switch_Visibility_Book"), QStringLiteral("btnMasqueArbitrage")}
        << 200 << false;
}

void TestDisposition::basculeColonnes()
{
    QFETCH(QStringList, boutons);
    QFETCH(int, largeur);
    QFETCH(bool, suivi);
    // The clicks follow the order of the list, which matters when one button undoes the effect of
    // another.
    for (const QString &sBouton : boutons) {
        auto *pBouton = ControleEventuel<QPushButton>(pCmd, sBouton);
        QVERIFY(pBouton);
        pBouton->click();
    }
    QCOMPARE(Controle<QWidget>(pCmd, "pnlApplicatif")->width(), largeur);
    QCOMPARE(pCmd->width(), largeur);
    QCOMPARE(!Controle<QWidget>(pCmd, "pnlSuiviCartes")->isHidden(), suivi);
    // The tracking panel and the chart must appear and disappear together.
    QCOMPARE(Controle<QWidget>(pCmd, "pnlSuiviCartes")->isHidden(),
             Controle<QWidget>(pCmd, "pnlChart")->isHidden());
}

// The button toggles the display's border, and its caption changes with it.
void TestDisposition::bordureAffichage()
{
    QVERIFY(!F_Main->AvecBordure());
    Controle<QPushButton>(pCmd, "btnDeplFenetreScore")->click();
    QVERIFY(F_Main->AvecBordure());
    QCOMPARE(Controle<QPushButton>(pCmd, "btnDeplFenetreScore")->text(),
             QStringLiteral("Fenêtre sans barre"));
    Controle<QPushButton>(pCmd, "btnDeplFenetreScore")->click();
    QVERIFY(!F_Main->AvecBordure());
    // The second click does not bring back the caption of start-up, "Dépl. fenêtre joueurs", which
    // legendes() checks: from then on, the borderless state has this other text.
    QCOMPARE(Controle<QPushButton>(pCmd, "btnDeplFenetreScore")->text(),
             QStringLiteral("Bouton déplacement"));
}

void TestDisposition::fenetreApropos()
{
    // Kept to prove later that reopening shows this same window and not a new one.
    TfrmApropos *pApropos = frmApropos;
    QVERIFY(pApropos && pApropos->isVisible());
    QCOMPARE(pApropos->windowTitle(), QStringLiteral("A propos..."));
    // The version of the build, the one "--version" prints.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(DonneVersionProgramme())
                .hasMatch());
    // The line breaks on both sides require the version to stand on a line of its own, with
    // nothing after the number.
    QVERIFY2(pApropos->lblCredits->text().contains(QStringLiteral("\nVersion ") +
                                                    DonneVersionProgramme() + QLatin1Char('\n')),
             qPrintable(pApropos->lblCredits->text()));
    // Worked out afresh at each call, because either frame may have changed size since the last
    // one. The halving is an integer division, so an odd difference is rounded.
    const auto HautCentre = [pApropos] {
        const QRect oAffichage = F_Main->frameGeometry();
        return oAffichage.top() + (oAffichage.height() - pApropos->frameGeometry().height()) / 2;
    };
    const QRect oAffichage = F_Main->frameGeometry();
    QCOMPARE(pApropos->frameGeometry().top(), HautCentre());
    QCOMPARE(pApropos->frameGeometry().left(),
             oAffichage.left() + (oAffichage.width() - pApropos->frameGeometry().width()) / 2);

    // Moved by the host, closed, shown again: the same window, centred
    // vertically again, its horizontal place kept.
    pApropos->move(7, 3);
    // Closing must hide the window without destroying it, as the same pointer is used again just
    // below.
    QVERIFY(pApropos->close());
    QVERIFY(!pApropos->isVisible());
    Controle<QPushButton>(pCmd, "btnApropos")->click();
    QCOMPARE(frmApropos, pApropos);
    QVERIFY(pApropos->isVisible());
    // Still the 7 set by move(): only the vertical place is computed again on reopening.
    QCOMPARE(pApropos->frameGeometry().left(), 7);
    QCOMPARE(pApropos->frameGeometry().top(), HautCentre());

    // Clicked while already open: centred vertically again.
    pApropos->move(7, 3);
    Controle<QPushButton>(pCmd, "btnApropos")->click();
    QCOMPARE(pApropos->frameGeometry().top(), HautCentre());
}

// Cancelling the question leaves the program running: one dialog is recorded, no end is requested
// and the console stays on screen.
void TestDisposition::quitter()
{
    QSignalSpy oFin(pBanc->pMain, &TF_Main::FinDemandee);
    Controle<QPushButton>(pCmd, "btnQuitter")->click(); // answered "Annuler"
    QCOMPARE(pBanc->oDialogues.lstTitres.size(), 1);
    QCOMPARE(oFin.count(), 0);
    QVERIFY(pCmd->isVisible());
}

// Written out instead of QTEST_MAIN because the platform variable has to be set before
// QApplication is constructed, which is when Qt chooses its platform.
int main(int argc, char **argv)
{
    // A full-HD screen at 100 %: wide enough for every column's design width
    // (narrower screens: tst_ecranportable).
    qputenv("QT_QPA_PLATFORM",
            QByteArrayLiteral("offscreen:configfile=") + CT_FIXTURES_DIR "/platform/ecran_full_hd.json");
    QApplication oApplication(argc, argv);
    TestDisposition oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_disposition.moc"
