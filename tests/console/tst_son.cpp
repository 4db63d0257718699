// The console's sounds and the show's volume buttons.
#include "BancEssai.h"
#include "console/Controles.h"
#include "console/PanneauSon.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "platform/Sons.h"
#include "platform/audio/EtatSortieAudio.h"
#include "support/TrouveControle.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Tests the console's sound on a bench rebuilt before each test and each data row. The bench's
// player plays nothing: it writes down the calls it gets in lstAppels, and the tests compare that
// list, or the state of the buttons and labels, with what they expect. Clicks, keys and published
// states of the sound output are the inputs.
class TestSon : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boutonsDeVolume_data();
    void boutonsDeVolume();
    void emetSonFichier_data();
    void emetSonFichier();
    void rejouerRedemarre();
    void lecteurEnEchec();
    void etiquettesEquipes();
    void ligneSortieMuette();
    void testDesBuzzers();

private:
    // The bench owns the console; pCmd is borrowed from it and valid only between init and
    // cleanup, as is what Sons returns.
    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
    TSons &Sons() { return pBanc->pSpectacle->Sons(); }
};

void TestSon::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    // Drops what the player received during start-up, so that the tests comparing the whole list
    // see their own calls only.
    pBanc->Son().lstAppels.clear();
}

void TestSon::cleanup()
{
    // The borrowed pointer is cleared first, so it does not outlive the bench that holds the
    // console.
    pCmd = nullptr;
    pBanc.reset();
}

void TestSon::boutonsDeVolume_data()
{
    QTest::addColumn<int>("depart");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<int>("volume");
    // The level remembered apart from the current volume. In these rows it stays at the starting
    // level whatever the buttons do, and it is the level that "btnMusicOn" brings back.
    QTest::addColumn<int>("memo");

    const auto L = [](std::initializer_list<const char *> a) {
        QStringList l;
        for (const char *s : a)
            l << QString::fromLatin1(s);
        return l;
    };
    // The volume stops at 100 above and at 0 below, and the remembered level is untouched: from 95
    // it stays 95 while the volume shows 100.
    QTest::addRow("Vol + de 95 donne 100") << 95 << L({"btnVolPlus"}) << 100 << 95;
    QTest::addRow("Vol + a 100 reste a 100") << 100 << L({"btnVolPlus"}) << 100 << 100;
    QTest::addRow("Vol - de 10 donne 0") << 10 << L({"btnVolMoins"}) << 0 << 10;
    QTest::addRow("Vol - a 0 puis ON rend 10") << 10 << L({"btnVolMoins", "btnMusicOn"}) << 10 << 10;
    QTest::addRow("OFF a 70") << 70 << L({"btnMusicOff"}) << 0 << 70;
    QTest::addRow("OFF a 70 puis ON") << 70 << L({"btnMusicOff", "btnMusicOn"}) << 70 << 70;
    // The volume has been raised above 50 by the first button; the second one brings it back to
    // the remembered 50.
    QTest::addRow("Vol + puis Presentation") << 50 << L({"btnVolPlus", "btnPresentation"}) << 50 << 50;
    QTest::addRow("Vol + puis Chargement") << 50 << L({"btnVolPlus", "btnChargement"}) << 50 << 50;
}

void TestSon::boutonsDeVolume()
{
    QFETCH(int, depart);
    QFETCH(QStringList, boutons);
    QFETCH(int, volume);
    QFETCH(int, memo);

    TPanneauSon *pPanneau = Controle<TPanneauSon>(pCmd, "pnlCtrlSon");
    pPanneau->FixeVolume(depart);
    for (const QString &sBouton : boutons) {
        auto *pBouton = ControleEventuel<QPushButton>(pCmd, sBouton);
        // click does nothing on a disabled button, so a press that could not happen would pass
        // unseen. The check also names a button that was not found.
        QVERIFY2(pBouton && pBouton->isEnabled(), qPrintable(sBouton));
        pBouton->click();
    }
    // One level drives both players and the label, so the three must agree after each sequence.
    QCOMPARE(pBanc->Video().volume(), volume);
    QCOMPARE(pBanc->Son().volume(), volume);
    QCOMPARE(Controle<QLabel>(pCmd, "lblVolPercent")->text(),
             QString::number(volume) + QStringLiteral("%"));
    QCOMPARE(pPanneau->SonMemo(), memo);
    // At 0 "btnMusicOn" alone stays open among these four buttons, so the way out of silence is
    // the remembered level and not a step up. Above 0 it is the reverse.
    const bool bSon = volume > 0;
    QCOMPARE(Controle<QPushButton>(pCmd, "btnMusicOff")->isEnabled(), bSon);
    QCOMPARE(Controle<QPushButton>(pCmd, "btnVolMoins")->isEnabled(), bSon);
    QCOMPARE(Controle<QPushButton>(pCmd, "btnVolPlus")->isEnabled(), bSon);
    QCOMPARE(Controle<QPushButton>(pCmd, "btnMusicOn")->isEnabled(), !bSon);
}

void TestSon::emetSonFichier_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("sousDossier");
    QTest::addColumn<QString>("joue");  // relative path played, empty for nothing

    QTest::addRow("fichier present") << QStringLiteral("b1.wav") << QStringLiteral("son/")
                                     << QStringLiteral("son/b1.wav");
    QTest::addRow("nom vide") << QString() << QStringLiteral("son/") << QString();
    QTest::addRow("fichier absent") << QStringLiteral("absent.wav") << QStringLiteral("son/") << QString();
    // "effets" does exist under son/, since the test writes a file in it, so this row shows that a
    // folder is not taken for a sound.
    QTest::addRow("nom de dossier") << QStringLiteral("effets") << QStringLiteral("son/") << QString();
    QTest::addRow("sous-dossier avec barre oblique inverse")
        << QStringLiteral("effets\\ding.wav") << QStringLiteral("son/") << QStringLiteral("son/effets/ding.wav");
    QTest::addRow("sous-dossier avec barre oblique")
        << QStringLiteral("effets/ding.wav") << QStringLiteral("son/") << QStringLiteral("son/effets/ding.wav");
    QTest::addRow("dossier ecrit a la Windows")
        << QStringLiteral("b2.wav") << QStringLiteral("son\\") << QStringLiteral("son/b2.wav");
    // The test creates secret.wav next to son/, so the silence expected here comes from the
    // refusal to leave the folder and not from a missing file. The next row tries the same with a
    // backslash.
    QTest::addRow("remontee hors du dossier")
        << QStringLiteral("../secret.wav") << QStringLiteral("son/") << QString();
    QTest::addRow("remontee a la Windows")
        << QStringLiteral("..\\secret.wav") << QStringLiteral("son/") << QString();
}

void TestSon::emetSonFichier()
{
    QFETCH(QString, nom);
    QFETCH(QString, sousDossier);
    QFETCH(QString, joue);
    // Four bytes are enough as content, because the bench's player records the address and does
    // not decode the file.
    pBanc->EcritFichier(QStringLiteral("son/effets/ding.wav"), "RIFF");
    pBanc->EcritFichier(QStringLiteral("secret.wav"), "RIFF");

    Sons().EmetSonFichier(nom, sousDossier);
    // The whole list is compared, order included: autoStart, then the address, then play. An extra
    // call would fail the row, and a refused name must leave the player untouched.
    const QStringList lstAttendus =
        joue.isEmpty() ? QStringList()
                       : QStringList{QStringLiteral("autoStart=1"),
                                     QStringLiteral("url=") + pBanc->Dossier() + joue,
                                     QStringLiteral("play")};
    QCOMPARE(pBanc->Son().lstAppels, lstAttendus);
}

void TestSon::rejouerRedemarre()
{
    Sons().EmetSonFichier(QStringLiteral("b1.wav"), QStringLiteral("son/"));
    Sons().EmetSonFichier(QStringLiteral("b1.wav"), QStringLiteral("son/"));
    // The address is the same both times, so a player left as it was would stay silent the second
    // time; a second play is required, and it has to be the last call.
    QCOMPARE(pBanc->Son().lstAppels.count(QStringLiteral("play")), 2);
    QCOMPARE(pBanc->Son().lstAppels.last(), QStringLiteral("play"));
}

void TestSon::lecteurEnEchec()
{
    pBanc->Son().bEchecPlay = true;
    Sons().EmetSonFichier(QStringLiteral("b1.wav"), QStringLiteral("son/"));
    QVERIFY(pBanc->Son().lstAppels.contains(QStringLiteral("play")));
    // The failure stays silent for the host: play was attempted, but no error message may
    // interrupt the show.
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestSon::etiquettesEquipes()
{
    const QString sSon = pBanc->Dossier() + QStringLiteral("son/");
    QTest::mouseClick(Controle<QLabel>(pCmd, "lblKetchup"), Qt::LeftButton);
    QCOMPARE(pBanc->Son().sUrl, sSon + QStringLiteral("b1.wav"));
    QTest::mouseClick(Controle<QLabel>(pCmd, "lblMayo"), Qt::LeftButton);
    QCOMPARE(pBanc->Son().sUrl, sSon + QStringLiteral("b2.wav"));
    QCOMPARE(pBanc->Son().lstAppels.count(QStringLiteral("play")), 2);
    // A sound check only: no team is marked.
    QCOMPARE(Controle<TRadioGroup>(pCmd, "rdgpEquipe")->ItemIndex(), -1);
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0);
}

void TestSon::ligneSortieMuette()
{
    // This state is shared by the whole process and survives from one bench to the next, so the
    // test publishes a working output first instead of relying on what it finds.
    TEtatSortieAudio &oEtat = TEtatSortieAudio::Instance();
    QLabel *pLigne = Controle<QLabel>(pCmd, "lblLigneEtat");
    oEtat.Publie(true, QStringLiteral("Haut-parleurs"), 10000);
    // The console learns of a new state with some delay, hence the polling here and after each
    // later change.
    QTRY_VERIFY(!Sons().SortieMuette());
    QVERIFY(pLigne->isHidden());

    // The output lost its device: a line, no box, the game goes on.
    oEtat.Publie(false, QString(), 0);
    QTRY_VERIFY(!pLigne->isHidden());
    QCOMPARE(pLigne->text(), QStringLiteral("Aucune sortie son : les buzzers sont muets"));
    QCOMPARE(pBanc->oDialogues.lstTitres.size(), 0);
    QTest::keyClick(pBanc->pMain, Qt::Key_A);
    // With no sound output, the A key on the display still gives Ketchup its point.
    QCOMPARE(pBanc->pMain->iScoreKetchup, 1);

    // Sound back on another device: the line goes.
    oEtat.Publie(true, QStringLiteral("HDMI"), 10000);
    QTRY_VERIFY(pLigne->isHidden());
}

void TestSon::testDesBuzzers()
{
    // The period is given in microseconds and shown in milliseconds with two decimals: 2667
    // becomes 2.667, written "2,67 ms".
    TEtatSortieAudio::Instance().Publie(true, QStringLiteral("Haut-parleurs"), 2667);
    Controle<QPushButton>(pCmd, "btnTesterBuzzers")->click();
    auto *pTest = Controle<QDialog>(pCmd, "frmTestBuzzers");
    QVERIFY(pTest->isVisible());
    // The window must not be modal, or the display would no longer receive the buzzer keys tried
    // below.
    QVERIFY(!pTest->isModal());
    QTRY_COMPARE(Controle<QLabel>(pTest, "lblSortieSon")->text(),
                 QStringLiteral("Sortie son : Haut-parleurs, période 2,67 ms"));

    // R on the display, Y in the window: each lights its team and sounds its
    // buzzer; the game sees neither.
    const auto Allumee = [pTest](const char *aLampe, const char *aCouleur) {
        // A lamp counts as lit when its style sheet contains the colour of its team.
        return Controle<QLabel>(pTest, aLampe)->styleSheet().contains(QLatin1String(aCouleur));
    };
    QTest::keyClick(pBanc->pMain, Qt::Key_R);
    QVERIFY(Allumee("lblTestKetchup", "#dd0000"));
    QTest::keyClick(pTest, Qt::Key_Y);
    QVERIFY(Allumee("lblTestMayo", "#e2d31b"));
    // Lighting one lamp puts the other out, so the window shows the last buzzer pressed.
    QVERIFY(!Allumee("lblTestKetchup", "#dd0000"));
    const QString sDossierSon = pBanc->Dossier() + QStringLiteral("son/");
    // Keeping only the addresses leaves one line per sound, in the order of the keys: buzzer 1 for
    // R, then buzzer 2 for Y.
    QCOMPARE(pBanc->Son().lstAppels.filter(QStringLiteral("url=")),
             (QStringList {QStringLiteral("url=") + sDossierSon + Sons().SonBuzzer(1),
                           QStringLiteral("url=") + sDossierSon + Sons().SonBuzzer(2)}));
    // The test player hands nothing to an audio engine: nothing to measure.
    QCOMPARE(Controle<QLabel>(pTest, "lblDelaiBuzzer")->text(),
             QStringLiteral("Délai touche → son : non mesuré (pas de son joué)"));
    QCOMPARE(pCmd->Partie().Etat().sEquipeRepondante, QString());
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0);

    // Closed: the buzzers play the game again.
    pTest->close();
    QTest::keyClick(pBanc->pMain, Qt::Key_R);
    // The key that only lit a lamp before now marks Ketchup in the game, so closing the window has
    // to give the keys back.
    QCOMPARE(pCmd->Partie().Etat().sEquipeRepondante, QStringLiteral("Ketchup"));
}

QTEST_MAIN(TestSon)
#include "tst_son.moc"
