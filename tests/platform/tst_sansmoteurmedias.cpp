// Without Qt's media back end (on Windows: no Media Foundation, as on the
// "N" editions without the Media Feature Pack) Qt ends the program at the
// first media object it is asked for. Here the back end named cannot be
// found, which Qt treats the same way: the program must create no media
// object, say once what is missing, show its pages without their videos
// and go on.
#include "atelier/PanneauReglagesAtelier.h"
#include "atelier/UF_Atelier.h"
#include "catalogues/AtelierSpectacle.h"
#include "platform/ChargementMedias.h"
#include "platform/Plateforme.h"
#include "platform/audio/LecteurSon.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

class TestSansMoteurMedias : public QObject
{
    Q_OBJECT
private slots:
    void lecteursReels();
    void spectacle();
    void apercuAtelier();
};

void TestSansMoteurMedias::lecteursReels()
{
    QVERIFY(!ChargementMedias::Disponible());
    QVERIFY(ChargementMedias::Absent());
    QTemporaryDir oDossier;
    const QString sSon = oDossier.filePath(QStringLiteral("musique.mp3"));
    QFile oFichier(sSon);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.write("ID3 pas vraiment");
    oFichier.close();

    const TServices oServices = ServicesReels(oDossier.path() + QLatin1Char('/'), QString());
    QVERIFY(!oServices.pLecteurs->CreeLecteurVideo(nullptr));
    // The console's sound player, and a file that only a media player could
    // play: silent, the program goes on.
    std::unique_ptr<ILecteurMedia> pSon = oServices.pLecteurs->CreeLecteurSon();
    QVERIFY(pSon);
    pSon->setUrl(sSon);
    pSon->play();
    pSon->stop();
    TLecteurSon oLecteur;
    oLecteur.setUrl(sSon);
    QVERIFY(oLecteur.ParLecteurSecours());
    oLecteur.play();
}

void TestSansMoteurMedias::spectacle()
{
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    // Said once, over the console, naming the back end that is missing.
    QTRY_COMPARE(oBanc.oDialogues.lstErreurs.size(), 1);
    QVERIFY2(oBanc.oDialogues.lstErreurs.at(0).contains(QStringLiteral("ne peut pas être chargé")),
             qPrintable(oBanc.oDialogues.lstErreurs.at(0)));
    QVERIFY2(oBanc.oDialogues.lstErreurs.at(0).contains(QStringLiteral("sans leurs vidéos")),
             qPrintable(oBanc.oDialogues.lstErreurs.at(0)));
    QCOMPARE(oBanc.oDialogues.lstParentsErreurs.at(0), oBanc.pCommandes);
    QVERIFY(!ControleEventuel<QWidget>(oBanc.pMain, "wmpVideo"));
    // A page with a video shows the page itself.
    Controle<QPushButton>(oBanc.pCommandes, "btnGenerique")->click();
    QCOMPARE(Controle<QStackedWidget>(oBanc.pMain, "Book_Main")->currentIndex(), 1);
    QVERIFY(Controle<QWidget>(oBanc.pMain, "pnlFluxSonVideo")->isHidden());
    QVERIFY(!Controle<QStackedWidget>(oBanc.pMain, "Book_Main")->isHidden());
    // The buzzers still ask for their sound and open the question.
    oBanc.Son().lstAppels.clear();
    QTest::keyClick(oBanc.pCommandes, Qt::Key_R);
    QVERIFY2(oBanc.Son().lstAppels.contains(QStringLiteral("play")),
             qPrintable(oBanc.Son().lstAppels.join(QLatin1Char(' '))));
    QCOMPARE(oBanc.oDialogues.iNbExecute, 1);
    QCOMPARE(oBanc.oDialogues.lstErreurs.size(), 1);
}

// The workshop's preview of a page's video makes no media object: it says
// why there is no preview.
void TestSansMoteurMedias::apercuAtelier()
{
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    for (const QString &sFichier :
         {TAtelierSpectacle::FichierCartes(), TAtelierSpectacle::FichierMenus(),
          TAtelierSpectacle::FichierReglages()})
        QVERIFY(QFile::copy(QStringLiteral(CT_FIXTURES_DIR "/atelier/") + sFichier,
                            sDossier + sFichier));
    QVERIFY(QDir().mkpath(sDossier + QStringLiteral("vid")));
    QVERIFY(QFile::copy(QStringLiteral(CT_FIXTURES_DIR "/medias/h264-aac.mp4"),
                        sDossier + QStringLiteral("vid/menus.mp4")));
    TDialoguesFactices oDialogues;
    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    Controle<QTableWidget>(&oAtelier, "tblEtapes")
        ->setCurrentCell(int(TPanneauReglagesAtelier::Sections().indexOf(QStringLiteral("Menus"))),
                         0);
    QVERIFY(Controle<QLabel>(&oAtelier, "lblApercuVideo")
                ->text()
                .contains(QStringLiteral("Aperçu impossible")));
    QVERIFY(!Controle<QPushButton>(&oAtelier, "btnLireVideo")->isEnabled());
    QVERIFY(!ControleEventuel<QWidget>(&oAtelier, "vidApercu"));
}

int main(int argc, char **argv)
{
    // A back end that no plugin provides, before anything asks Qt for one.
    qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("absent"));
    QApplication oApplication(argc, argv);
    TestSansMoteurMedias oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_sansmoteurmedias.moc"
