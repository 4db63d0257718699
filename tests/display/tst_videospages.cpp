// The display's pages with the console's session: which pages play a
// video, what happens to the console's sound, and the buzzer keys.

#include "platform/EcranVideo.h"
#include "platform/Sons.h"
#include "platform/Touches.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>

// Runs the display window on a test bench whose video and sound players log the calls they
// receive. Each test builds its own bench, writes a small show, starts it, then drives the window
// through page changes, clicks or keys. What it checks is the call logs, the visible panels, the
// current page and the dialogs. Show files are written before the start, and logs are cleared just
// before the action under test, so that start-up calls do not count.
class TTestVideosPages : public QObject
{
    Q_OBJECT

private slots:
    void videoDePage_data();
    void videoDePage();
    void videoIntrouvableLaisseLeLecteurArrete();
    void lectureRefuseeSansMessage();
    void pageSansVideoArreteLaVideoPasLeSon();
    void clicSurLaDernierePageRelanceLeGenerique();
    void buzzers();
    void menuMontreLaConsole();
};

// Qt Test pairs this with videoDePage by the _data suffix and runs that test once per row. An
// empty sIni keeps the ini written by EcritShowMinimal.
void TTestVideosPages::videoDePage_data()
{
    QTest::addColumn<QString>("sIni");
    QTest::addColumn<int>("iPage");
    QTest::addColumn<QString>("sVideo"); // relative to the show folder, empty: none

    QTest::addRow("titre") << QString() << 0 << "vid/gen.webm";
    QTest::addRow("introduction") << QString() << 1 << "vid/intro.webm";
    QTest::addRow("Crokal de la Mort") << QString() << 8 << "vid/crokal.webm";
    QTest::addRow("phase trouvée sans tenir compte de la casse")
        << "[sel ou poivre]\r\nVideo=sel.webm\r\n"
        << 5 << "vid/sel.webm";
    // The C++ literal holds one backslash, so the ini reads tours\toss.webm and the expected path
    // has a forward slash in its place.
    QTest::addRow("barre oblique inverse : sous-dossier") << "[Toss]\r\nVideo=tours\\toss.webm\r\n"
                                                          << 3 << "vid/tours/toss.webm";
    QTest::addRow("phase sans vidéo") << "[Toss]\r\nNbMiams=1\r\n" << 3 << "";
    QTest::addRow("phase absente") << "[Intro]\r\nVideo=intro.webm\r\n" << 4 << "";
    QTest::addRow("scores : jamais de vidéo") << QString() << 11 << "";
}

void TTestVideosPages::videoDePage()
{
    QFETCH(QString, sIni);
    QFETCH(int, iPage);
    QFETCH(QString, sVideo);
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    if (!sIni.isEmpty())
        oBanc.EcritIni(sIni);
    // Written for every row, though only the subfolder row plays it; the toss rows without a video
    // must stay silent even with this file present.
    oBanc.EcritFichier(QStringLiteral("vid/tours/toss.webm"), QByteArrayLiteral("webm"));
    oBanc.Demarre();
    TF_Main &F = *oBanc.pMain;
    oBanc.Video().lstAppels.clear();
    oBanc.Son().lstAppels.clear();

    F.Gerer_Pages(iPage);
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), iPage);
    // Both calls are expected on every page, with or without a video: the player is halted before
    // anything else is decided.
    QStringList lstAttendus = {QStringLiteral("stop"), QStringLiteral("autoStart=0")};
    if (sVideo.isEmpty()) {
        QVERIFY(Controle<QStackedWidget>(&F, "Book_Main")->isVisible());
        QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isHidden());
        // A page without a video must leave the console's sound alone, so not even a stop may be
        // logged.
        QVERIFY(oBanc.Son().lstAppels.isEmpty());
    } else {
        QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isVisible());
        QVERIFY(Controle<QStackedWidget>(&F, "Book_Main")->isHidden());
        QCOMPARE(Controle<QWidget>(&F, "pnlFluxSonVideo")->geometry(), F.rect());
        QCOMPARE(oBanc.Son().lstAppels, QStringList({QStringLiteral("stop")}));
        // The lists are compared whole, so order counts: the url is set after autoStart and loop,
        // and play comes last. Dossier() is joined directly to the relative path, so it has to end
        // with a separator.
        lstAttendus << QStringLiteral("autoStart=1") << QStringLiteral("loop=0")
                    << QStringLiteral("url=") + oBanc.Dossier() + sVideo << QStringLiteral("play");
    }
    QCOMPARE(oBanc.Video().lstAppels, lstAttendus);
}

void TTestVideosPages::videoIntrouvableLaisseLeLecteurArrete()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.EcritIni(QStringLiteral("[Toss]\r\nVideo=absente.webm\r\n"));
    oBanc.Demarre();
    TF_Main &F = *oBanc.pMain;
    oBanc.Video().lstAppels.clear();
    oBanc.Son().lstAppels.clear();

    F.TossClick();
    QCOMPARE(F.iPageActuelle, 3);
    // The missing file still switches to the video panel and stops the sound; only the url and
    // play calls are left out.
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isVisible());
    QCOMPARE(oBanc.Video().lstAppels,
             QStringList({QStringLiteral("stop"), QStringLiteral("autoStart=0")}));
    QCOMPARE(oBanc.Son().lstAppels, QStringList({QStringLiteral("stop")}));
    QVERIFY(oBanc.oDialogues.lstErreurs.isEmpty());
}

void TTestVideosPages::lectureRefuseeSansMessage()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Main &F = *oBanc.pMain;
    // Set after Demarre, so the refusal applies to the page change below and not to start-up.
    oBanc.Video().bEchecPlay = true;
    oBanc.Video().lstAppels.clear();

    F.NuggetsClick();
    // After the refused play, autoStart is turned off again, so it must be the last call logged.
    QCOMPARE(oBanc.Video().lstAppels.last(), QStringLiteral("autoStart=0"));
    QVERIFY(!oBanc.Video().autoStart());
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isVisible());
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 4);
    QVERIFY(oBanc.oDialogues.lstErreurs.isEmpty());
}

void TTestVideosPages::pageSansVideoArreteLaVideoPasLeSon()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Main &F = *oBanc.pMain;
    F.MenusClick();
    // Guards the premise: without a running video, the stop checked below would prove nothing.
    QVERIFY(oBanc.Video().bEnLecture);
    oBanc.Son().lstAppels.clear();

    F.ReglesClick();
    QVERIFY(!oBanc.Video().bEnLecture);
    QVERIFY(oBanc.Son().lstAppels.isEmpty());
    QVERIFY(Controle<QStackedWidget>(&F, "Book_Main")->isVisible());
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isHidden());
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 2);
}

void TTestVideosPages::clicSurLaDernierePageRelanceLeGenerique()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Main &F = *oBanc.pMain;
    // The field and the displayed page are both set to 13, so they agree when the click arrives;
    // the next page is then 0, not 14.
    F.iPageActuelle = 13;
    F.Gerer_Pages(13);
    oBanc.Video().lstAppels.clear();

    QTest::mouseClick(Controle<QStackedWidget>(&F, "Book_Main")->currentWidget(), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 0);
    QCOMPARE(oBanc.Video().sUrl, oBanc.Dossier() + QStringLiteral("vid/gen.webm"));
    QVERIFY(oBanc.Video().bEnLecture);

    // A click on the video goes on to the next page and its video.
    QTest::mouseClick(Controle<TEcranVideo>(&F, "wmpVideo"), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 1);
    QCOMPARE(oBanc.Video().sUrl, oBanc.Dossier() + QStringLiteral("vid/intro.webm"));
    // The right button neither advances nor changes the video.
    QTest::mouseClick(Controle<TEcranVideo>(&F, "wmpVideo"), Qt::RightButton);
    QCOMPARE(F.iPageActuelle, 1);
    Controle<QMenu>(&F, "PopupMenu")->close();
}

void TTestVideosPages::buzzers()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    TF_Main &F = *oBanc.pMain;
    QCOMPARE(oBanc.pSpectacle->Sons().SonBuzzer(1), QStringLiteral("b1.wav"));
    oBanc.Son().lstAppels.clear();
    // Dialogs are counted from this baseline, so any run during start-up do not matter.
    const int iAvant = oBanc.oDialogues.iNbExecute;

    // R: Ketchup's sound first, then the validation question for Ketchup.
    bool bSonAvantQuestion = false;
    // The hook runs while the question is open, so the log read here shows whether the sound was
    // already requested. It returns 0, the value of QDialog::Rejected.
    oBanc.oDialogues.fExecute = [&](QDialog &) {
        bSonAvantQuestion = oBanc.Son().lstAppels.contains(
            QStringLiteral("url=") + oBanc.Dossier() + QStringLiteral("son/b1.wav"));
        return 0;
    };
    int iCle = VK_R;
    F.FormKeyDown(&F, iCle, Qt::NoModifier);
    // The key is passed by reference, and a handled key comes back as 0.
    QCOMPARE(iCle, 0);
    QCOMPARE(oBanc.oDialogues.iNbExecute, iAvant + 1);
    QVERIFY(bSonAvantQuestion);

    // The hook is removed, but the bench goes on counting dialogs, hence iAvant + 2 after this
    // second buzzer.
    oBanc.oDialogues.fExecute = nullptr;
    oBanc.Son().lstAppels.clear();
    iCle = VK_Y;
    F.FormKeyDown(&F, iCle, Qt::NoModifier);
    QCOMPARE(iCle, 0);
    QVERIFY(oBanc.Son().lstAppels.contains(QStringLiteral("url=") + oBanc.Dossier() +
                                           QStringLiteral("son/b2.wav")));
    QCOMPARE(oBanc.oDialogues.iNbExecute, iAvant + 2);

    // B clears the responding team and asks nothing.
    iCle = VK_B;
    F.FormKeyDown(&F, iCle, Qt::NoModifier);
    QCOMPARE(iCle, 0);
    QCOMPARE(oBanc.oDialogues.iNbExecute, iAvant + 2);
}

void TTestVideosPages::menuMontreLaConsole()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    // Hidden first, so that its being visible at the end can only come from the menu action.
    oBanc.pCommandes->hide();
    Controle<QAction>(Controle<QMenu>(oBanc.pMain, "PopupMenu"), "CommandesduJour1")
        ->trigger();
    QVERIFY(oBanc.pCommandes->isVisible());
}

QTEST_MAIN(TTestVideosPages)
#include "tst_videospages.moc"
