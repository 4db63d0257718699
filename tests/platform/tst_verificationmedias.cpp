// The show check's picture and font tests, and "crokaltamba --check": its
// arguments, its exit codes, and the real program run without a display on
// the sample show and on faulty folders.

#include "platform/VerificationMedias.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the missing parent folders and replaces any former content. The file is closed on
// return, so the caller can read it at once. A failed QVERIFY leaves only this helper: the test is
// marked as failed, but its caller goes on.
void Ecrit(const QString &aChemin, const QByteArray &aContenu)
{
    QDir().mkpath(QFileInfo(aChemin).absolutePath());
    QFile oFichier(aChemin);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.write(aContenu);
}

// Where Debian-like systems install this font; the test that uses it skips its last check when the
// file is absent.
const QString kPoliceSysteme = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

} // namespace

class TstVerificationMedias : public QObject
{
    Q_OBJECT

private slots:
    void images_data();
    void images();
    void polices();
    void sonsDesBuzzers_data();
    void sonsDesBuzzers();
    void arguments_data();
    void arguments();
    void programmeSurLeSpectacleExemple();
    void programmeSurDesDossiersDefectueux();
};

// The sample picture is encoded in memory, so the good and the truncated rows come from the same
// bytes.
void TstVerificationMedias::images_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("lisible");

    QImage oImage(12, 9, QImage::Format_RGB32);
    oImage.fill(Qt::red);
    QByteArray oJpeg;
    {
        // The inner block destroys the buffer, and so closes it, before the rows copy the bytes.
        QBuffer oTampon(&oJpeg);
        oTampon.open(QIODevice::WriteOnly);
        oImage.save(&oTampon, "JPG");
    }
    QTest::addRow("jpeg") << "a.jpg" << oJpeg << true;
    QTest::addRow("texte nommé .jpg") << "b.jpg" << QByteArray("pas une image") << false;
    // Twenty bytes keep the JPEG signature but no picture data, so recognising the format is not
    // enough to pass.
    QTest::addRow("jpeg tronqué à l'en-tête") << "c.jpg" << oJpeg.left(20) << false;
    QTest::addRow("fichier vide") << "d.jpg" << QByteArray() << false;
}

void TstVerificationMedias::images()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(bool, lisible);
    QTemporaryDir oDossier;
    const QString sChemin = oDossier.filePath(nom);
    Ecrit(sChemin, contenu);
    // An empty answer means that the picture is readable; the wording of a problem is not checked
    // here.
    const QString sProbleme = TControleMediasQt().ImageIllisible(sChemin);
    QCOMPARE(sProbleme.isEmpty(), lisible);
}

// The false font comes first, so that it is checked even on a machine where the real one is
// missing and the rest is skipped.
void TstVerificationMedias::polices()
{
    QTemporaryDir oDossier;
    const QString sFausse = oDossier.filePath(QStringLiteral("fausse.ttf"));
    Ecrit(sFausse, "pas une police");
    QCOMPARE(TControleMediasQt().PoliceIllisible(sFausse),
             QStringLiteral("fichier de police abîmé ou format non reconnu"));
    if (!QFileInfo::exists(kPoliceSysteme))
        QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed");
    QCOMPARE(TControleMediasQt().PoliceIllisible(kPoliceSysteme), QString());
}

// "raison" is why the sound would not start at once; it is empty for a file that the mixer can
// decode itself.
void TstVerificationMedias::sonsDesBuzzers_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("raison");
    QTest::addRow("WAV PCM") << "pcm16.wav" << QString();
    QTest::addRow("WAV flottant") << "float.wav" << QString();
    // Being a WAV is not enough: this one is refused for its coding, with another message than the
    // MP3.
    QTest::addRow("WAV µ-law") << "mulaw.wav"
                               << QStringLiteral("WAV dont le codage n'est ni PCM ni flottant");
    QTest::addRow("MP3") << "id3.mp3" << QStringLiteral("ce n'est pas un WAV");
    QTest::addRow("absent") << "absent.wav" << QStringLiteral("fichier illisible");
}

// A buzzer sound starts at once only when the mixer decodes it itself.
void TstVerificationMedias::sonsDesBuzzers()
{
    QFETCH(QString, fichier);
    QFETCH(QString, raison);
    QCOMPARE(
        TControleMediasQt().SonBuzzerDiffere(QStringLiteral(CT_FIXTURES_DIR "/medias/") + fichier),
        raison);
}

// The temporary folders do not exist yet when this table is built, so %PROG% and %SHOW% stand for
// them until the test runs. "sortie" is searched for within the output, while "erreur" must match
// whole. Code 1 is a check that ran and found problems, code 2 a command line that was refused.
void TstVerificationMedias::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<QString>("erreur");

    QTest::addRow("dossier du programme")
        << QStringList() << 1 << QStringLiteral("Fichier de réglages : %PROG%prog.ini")
        << QString();
    // A given folder brings its own crokaltamba.ini, in place of the settings path passed by the
    // caller.
    QTest::addRow("dossier donné")
        << QStringList {QStringLiteral("%SHOW%")} << 1
        << QStringLiteral("Fichier de réglages : %SHOW%crokaltamba.ini") << QString();
    QTest::addRow("dossier inexistant")
        << QStringList {QStringLiteral("%SHOW%absent")} << 2 << QString()
        << QStringLiteral("Dossier introuvable : %SHOW%absent\n");
    // The path exists, but it is a file: it gets the same answer as a missing folder.
    QTest::addRow("fichier au lieu d'un dossier")
        << QStringList {QStringLiteral("%SHOW%crokaltamba.ini")} << 2 << QString()
        << QStringLiteral("Dossier introuvable : %SHOW%crokaltamba.ini\n");
    QTest::addRow("deux dossiers")
        << QStringList {QStringLiteral("%SHOW%"), QStringLiteral("%SHOW%")} << 2 << QString()
        << QStringLiteral("Utilisation : crokaltamba --check [DOSSIER]\n");
}

void TstVerificationMedias::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, erreur);

    QTemporaryDir oProgramme;
    QTemporaryDir oShow;
    const QString sProg = oProgramme.path() + QLatin1Char('/');
    const QString sShow = oShow.path() + QLatin1Char('/');
    Ecrit(sShow + QStringLiteral("crokaltamba.ini"), "[Toss]\n");
    // Takes a copy, because replace() changes the text in place. With the show in /tmp/x/,
    // "%SHOW%absent" becomes "/tmp/x/absent"; on Windows the slashes then turn into backslashes,
    // as in the expected messages.
    const auto Remplace = [&](QString aTexte) {
        return QDir::toNativeSeparators(aTexte.replace(QStringLiteral("%PROG%"), sProg)
                                            .replace(QStringLiteral("%SHOW%"), sShow));
    };
    // "arguments" is this row's own copy, so the table keeps its placeholders.
    for (QString &sArgument : arguments)
        sArgument = Remplace(sArgument);

    const TResultatVerification oResultat =
        ExecuteVerification(arguments, sProg, sProg + QStringLiteral("prog.ini"));
    QCOMPARE(oResultat.iCode, code);
    QCOMPARE(oResultat.sErreur, Remplace(erreur));
    // Every text contains the empty string, so an expected empty output needs an exact comparison.
    if (sortie.isEmpty())
        QCOMPARE(oResultat.sSortie, QString());
    else
        QVERIFY2(oResultat.sSortie.contains(Remplace(sortie)), qPrintable(oResultat.sSortie));
}

// The built program, without a display: "--check" never opens a window.
static QProcess *LanceVerification(const QStringList &aArguments)
{
    // The caller owns the returned process and must delete it; the tests hold it in a unique_ptr.
    auto *oProcessus = new QProcess;
#ifndef Q_OS_WIN
    // A platform that would need a display, and no display.
    QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
    oEnv.remove(QStringLiteral("DISPLAY"));
    oEnv.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Qt's xcb platform cannot start without a display, so a program that tried to create its GUI
    // here would abort instead of ending normally.
    oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    oProcessus->setProcessEnvironment(oEnv);
#endif
    oProcessus->start(QStringLiteral(CT_PROGRAMME_VERIF),
                      QStringList {QStringLiteral("--check")} + aArguments);
    // Waits for up to 60 seconds, so that the callers can read the exit code and the output
    // directly, without an event loop.
    oProcessus->waitForFinished(60000);
    return oProcessus;
}

void TstVerificationMedias::programmeSurLeSpectacleExemple()
{
    // The program's own folder, as assembled by the build, then the same
    // folder given on the command line.
    for (const QStringList &lstArguments :
         {QStringList(), QStringList {QStringLiteral(CT_SHOW_VERIF)}}) {
        std::unique_ptr<QProcess> oProcessus(LanceVerification(lstArguments));
        QCOMPARE(oProcessus->exitStatus(), QProcess::NormalExit);
        // Windows ends the printed lines with CR LF.
        const QString sSortie = QString::fromUtf8(oProcessus->readAllStandardOutput())
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The program's whole output is the failure message, so a failing run shows which problem
        // was reported.
        QVERIFY2(oProcessus->exitCode() == 0, qPrintable(sSortie));
        // The sentence has to be the very end of the output: nothing may be printed after it.
        QVERIFY2(sSortie.endsWith(QStringLiteral("Aucun problème : le programme utilisera tout ce "
                                                 "que contient le spectacle.\n")),
                 qPrintable(sSortie));
    }
}

// Two faults with different codes: an empty folder is checked and found faulty (1), a missing one
// is refused before any check (2).
void TstVerificationMedias::programmeSurDesDossiersDefectueux()
{
    QTemporaryDir oVide;
    std::unique_ptr<QProcess> oProcessus(LanceVerification({oVide.path()}));
    QCOMPARE(oProcessus->exitStatus(), QProcess::NormalExit);
    QCOMPARE(oProcessus->exitCode(), 1);
    const QString sSortie = QString::fromUtf8(oProcessus->readAllStandardOutput());
    // The leading line feed requires the message to begin a line. It also matches after CR LF, so
    // the line ends need no conversion here.
    QVERIFY2(sSortie.contains(QStringLiteral("\ncrokaltamba.ini : fichier de réglages absent")),
             qPrintable(sSortie));
    QVERIFY2(sSortie.contains(QStringLiteral("\nTypologie pédagogique.txt : catalogue des cartes "
                                             "absent")),
             qPrintable(sSortie));

    // The second run has already finished when reset() deletes the first process, as the argument
    // is evaluated first.
    oProcessus.reset(LanceVerification({oVide.filePath(QStringLiteral("absent"))}));
    QCOMPARE(oProcessus->exitStatus(), QProcess::NormalExit);
    QCOMPARE(oProcessus->exitCode(), 2);
    // A refusal writes to the error output only, so the standard output stays empty.
    QCOMPARE(oProcessus->readAllStandardOutput(), QByteArray());
    QVERIFY(QString::fromUtf8(oProcessus->readAllStandardError())
                .contains(QStringLiteral("Dossier introuvable : ")));
}

// Qt's font classes need a GUI application object, which the guiless main would not create.
QTEST_MAIN(TstVerificationMedias)
#include "tst_verificationmedias.moc"
