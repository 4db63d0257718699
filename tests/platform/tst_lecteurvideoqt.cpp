#include "platform/EcranVideo.h"
#include "platform/LecteurVideoQt.h"
#include "util/Erreurs.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>

class TstLecteurVideoQt : public QObject
{
    Q_OBJECT

private slots:
    void reglages_data();
    void reglages();
    void fichierAbsent();
    void fichierIllisible();

private:
    QTemporaryDir oDossier;
};

void TstLecteurVideoQt::reglages_data()
{
    QTest::addColumn<bool>("bRenduLogiciel");
    QTest::addRow("widget vidéo de Qt") << false;
    QTest::addRow("rendu logiciel") << true;
}

void TstLecteurVideoQt::reglages()
{
    QFETCH(bool, bRenduLogiciel);
    TEcranVideo oEcran(bRenduLogiciel);
    TLecteurVideoQt oLecteur(&oEcran);
    QCOMPARE(oLecteur.volume(), 50);
    QCOMPARE(oLecteur.SortieSon().volume(), 0.5f);
    // Without any audio device the player gets no output (see the class).
    QCOMPARE(oLecteur.Lecteur().audioOutput() == &oLecteur.SortieSon(),
             !QMediaDevices::defaultAudioOutput().isNull());
    // The player draws into the surface's sink: its own in software.
    QCOMPARE(oLecteur.Lecteur().videoOutput(), oEcran.SortieLecteur());
    QCOMPARE(oLecteur.Lecteur().videoSink(), oEcran.videoSink());
    QCOMPARE(oEcran.RenduLogiciel(), bRenduLogiciel);
    oLecteur.setVolume(80);
    QCOMPARE(oLecteur.volume(), 80);
    QCOMPARE(oLecteur.SortieSon().volume(), 0.8f);
    oLecteur.setVolume(0);
    QCOMPARE(oLecteur.SortieSon().volume(), 0.0f);
    oLecteur.setLoop(true);
    QCOMPARE(oLecteur.Lecteur().loops(), int(QMediaPlayer::Infinite));
    oLecteur.setLoop(false);
    QCOMPARE(oLecteur.Lecteur().loops(), 1);
    QVERIFY(!oLecteur.autoStart());
    oLecteur.setAutoStart(true);
    QVERIFY(oLecteur.autoStart());
}

void TstLecteurVideoQt::fichierAbsent()
{
    TEcranVideo oEcran(false);
    TLecteurVideoQt oLecteur(&oEcran);
    const QString sAbsent = oDossier.filePath(QStringLiteral("absente.mp4"));
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sAbsent); // no error here: the page change goes on
    QCOMPARE(oLecteur.url(), sAbsent);
    QVERIFY(oLecteur.Lecteur().source().isEmpty());
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
    oLecteur.stop();
    oLecteur.setUrl(oDossier.path()); // a folder is no video either
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
}

void TstLecteurVideoQt::fichierIllisible()
{
    const QString sChemin = oDossier.filePath(QStringLiteral("abimee.mp4"));
    {
        QFile f(sChemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x07'));
    }
    TEcranVideo oEcran(false);
    TLecteurVideoQt oLecteur(&oEcran);
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sChemin);
    // Once the player has refused the file, play reports it, every time,
    // even though the player itself clears its error on each play.
    QTRY_VERIFY(oLecteur.Lecteur().error() != QMediaPlayer::NoError ||
                oLecteur.Lecteur().mediaStatus() == QMediaPlayer::InvalidMedia);
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
    // The same file set again keeps its verdict.
    oLecteur.setUrl(sChemin);
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
    oLecteur.stop();
}

QTEST_MAIN(TstLecteurVideoQt)
#include "tst_lecteurvideoqt.moc"
