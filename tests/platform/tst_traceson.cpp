#include "platform/audio/EtatSortieAudio.h"
#include "platform/audio/SortieAudio.h"
#include "platform/audio/TraceSon.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The buzzer's trace that the benchmarks split into input, program and
// output: the key received, the sound it started, its first frame handed to
// the engine, tied together by their stamps.
class TstTraceSon : public QObject
{
    Q_OBJECT

private slots:
    void passageSuivi();
    void cheminDuBuzzer();
};

// The first frame of a sound is followed through the stream until the
// engine consumes it; a reopening of the output loses it, and says so.
void TstTraceSon::passageSuivi()
{
    TEtatSortieAudio &oEtat = TEtatSortieAudio::Instance();
    TSuiviPassage oSuivi;
    oSuivi.Ouvre(1000);
    // Sound 3 starts at the mixer's frame 1050: the stream's frame 50.
    oSuivi.Ecrit(3, 1050);
    QCOMPARE(oSuivi.Attendu(), quint64(3));
    const qint64 t0 = InstantAudioNs();
    oSuivi.Consomme(50, t0 + 1000000, 48000);
    QCOMPARE(oEtat.Passage(3), qint64(-1));
    // 10 frames past it at 48 kHz: passed about 208 µs before the look.
    oSuivi.Consomme(61, t0 + 2000000, 48000);
    QCOMPARE(oEtat.Passage(3), t0 + 2000000 - 10 * 1000000000LL / 48000);
    QCOMPARE(oSuivi.Attendu(), quint64(0));
    QVERIFY(!oEtat.Interrompu(3));

    oSuivi.Ecrit(4, 1200);
    oSuivi.Ouvre(1300);
    QVERIFY(oEtat.Interrompu(4));
    QCOMPARE(oSuivi.Attendu(), quint64(0));
    oSuivi.Consomme(500, t0 + 3000000, 48000);
    QCOMPARE(oEtat.Passage(4), qint64(-1));
    // A frame written before the opening belongs to no sound of this stream.
    oSuivi.Ecrit(5, 1299);
    QCOMPARE(oSuivi.Attendu(), quint64(0));
}

void TstTraceSon::cheminDuBuzzer()
{
    QTemporaryDir oDossier;
    QVERIFY(oDossier.isValid());
    const QString sTrace = oDossier.filePath(QStringLiteral("trace.txt"));
    QVERIFY(!TraceSon::Active());
    qputenv("CROKALTAMBA_TRACE_SON", QFile::encodeName(sTrace));
    TraceSon::Installe(*QCoreApplication::instance());
    QVERIFY(TraceSon::Active());

    QWidget oFenetre;
    oFenetre.setObjectName(QStringLiteral("fenetre"));
    // One press offered to the widget and then to its parent is one line.
    QKeyEvent oR(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    oR.setTimestamp(1000);
    QCoreApplication::sendEvent(&oFenetre, &oR);
    QCoreApplication::sendEvent(&oFenetre, &oR);
    TEtatSortieAudio::Instance().NoteSonJoue(7);
    TEtatSortieAudio::Instance().NotePassage(7, 123, 456);
    // A key that is no buzzer is written, but starts no sound.
    QKeyEvent oEchap(QEvent::KeyPress, Qt::Key_Escape, Qt::AltModifier);
    oEchap.setTimestamp(2000);
    QCoreApplication::sendEvent(&oFenetre, &oEchap);
    TEtatSortieAudio::Instance().NoteSonJoue(8);

    QFile oFichier(sTrace);
    QVERIFY(oFichier.open(QIODevice::ReadOnly));
    const QList<QByteArray> lstLignes = oFichier.readAll().trimmed().split('\n');
    QCOMPARE(lstLignes.size(), 5);
    const QList<QByteArray> lstTouche = lstLignes[0].split(' ');
    QCOMPARE(lstTouche.value(0), QByteArray("touche"));
    QCOMPARE(lstTouche.value(1), QByteArray("52"));
    QVERIFY(lstLignes[0].endsWith(" vers QWidget:fenetre"));
    const QByteArray sToucheNs = lstTouche.value(lstTouche.indexOf("ns") + 1);
    const QList<QByteArray> lstJoue = lstLignes[1].split(' ');
    QCOMPARE(lstJoue.value(0), QByteArray("joue"));
    QCOMPARE(lstJoue.value(1), QByteArray("7"));
    QCOMPARE(lstJoue.value(5), sToucheNs);
    QCOMPARE(lstLignes[2], QByteArray("passe 7 ecrit_ns 123 passe_ns 456"));
    QVERIFY(lstLignes[3].startsWith("touche 1000000 modificateurs 8000000 "));
    // The sound after Escape has no key of its own.
    QVERIFY(lstLignes[4].startsWith("joue 8 "));
    QVERIFY(lstLignes[4].endsWith(" touche_ns -1"));
}

QTEST_MAIN(TstTraceSon)
#include "tst_traceson.moc"
