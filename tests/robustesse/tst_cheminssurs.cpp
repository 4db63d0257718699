// Names read from the content files never lead the program out of the
// show's media folders: the videos of the pages, the start-up jingle, the
// buzzer sounds (settings "Video" values) and the anecdote documents (card
// keys of the catalogue). A name with subfolders inside a media folder plays.
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"
#include "util/Erreurs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The paths that a player was given (URL or preloading).
QStringList CheminsDonnes(const TLecteurMediaFactice &aLecteur)
{
    QStringList lstChemins;
    for (const QString &sAppel : aLecteur.lstAppels) {
        for (const QString &sPrefixe : {QStringLiteral("url="), QStringLiteral("precharge=")}) {
            if (sAppel.startsWith(sPrefixe) && sAppel.size() > sPrefixe.size())
                lstChemins << sAppel.mid(sPrefixe.size());
        }
    }
    return lstChemins;
}

bool DansDossier(const QString &aChemin, const QString &aDossier)
{
    // Compared as written (links not followed): what the program asked for.
    return QDir::cleanPath(aChemin).startsWith(QDir::cleanPath(aDossier) + QLatin1Char('/'));
}

} // namespace

class TestCheminsSurs : public QObject
{
    Q_OBJECT
private slots:
    void nomsDesReglages_data();
    void nomsDesReglages();
    void clesDesAnecdotes_data();
    void clesDesAnecdotes();
    void textesJamaisLusCommeBalises();
};

void TestCheminsSurs::nomsDesReglages_data()
{
    // "<E>" is the name of a folder beside the show folder and "<A>" its
    // absolute path: bait files named "appât.webm" wait there, at the root
    // of the show folder and in its ppt folder.
    QTest::addColumn<QString>("sNom");
    // Relative to the show folder, what the players get for this name under
    // son/ and vid/ (nothing when empty).
    QTest::addColumn<QString>("sSon");
    QTest::addColumn<QString>("sVideo");

    QTest::addRow("remonte d'un dossier (\\)") << "..\\appât.webm"
                                               << ""
                                               << "";
    QTest::addRow("remonte d'un dossier (/)") << "../appât.webm"
                                              << ""
                                              << "";
    QTest::addRow("remonte puis redescend ailleurs") << "..\\ppt\\appât.webm"
                                                     << ""
                                                     << "";
    QTest::addRow("sort du dossier du spectacle") << "..\\..\\<E>\\appât.webm"
                                                  << ""
                                                  << "";
    QTest::addRow("remonte après un sous-dossier") << "sub\\..\\..\\appât.webm"
                                                   << ""
                                                   << "";
    QTest::addRow("chemin absolu") << "<A>/appât.webm"
                                   << ""
                                   << "";
    QTest::addRow("chemin absolu (\\)") << "\\etc\\passwd"
                                        << ""
                                        << "";
    QTest::addRow("lecteur Windows") << "C:\\appât.webm"
                                     << ""
                                     << "";
    QTest::addRow("partage réseau") << "\\\\serveur\\partage\\appât.webm"
                                    << ""
                                    << "";
    QTest::addRow("fichier système") << "..\\..\\..\\..\\..\\..\\etc\\passwd"
                                     << ""
                                     << "";
    // Allowed: subfolders inside the media folder; a link that the teacher
    // put inside it is followed.
    QTest::addRow("sous-dossier") << "sub\\clip.webm"
                                  << "son/sub/clip.webm"
                                  << "vid/sub/clip.webm";
    QTest::addRow("sous-dossier (/)") << "sub/clip.webm"
                                      << "son/sub/clip.webm"
                                      << "vid/sub/clip.webm";
    QTest::addRow("points dans le nom") << "a..b.webm"
                                        << "son/a..b.webm"
                                        << "vid/a..b.webm";
#ifdef Q_OS_UNIX
    QTest::addRow("lien placé dans le dossier") << "lien.webm"
                                                << "son/lien.webm"
                                                << "vid/lien.webm";
#endif
}

void TestCheminsSurs::nomsDesReglages()
{
    QFETCH(QString, sNom);
    QFETCH(QString, sSon);
    QFETCH(QString, sVideo);

    QTemporaryDir oAilleurs(QDir::tempPath() + QStringLiteral("/ct-ailleurs-XXXXXX"));
    QVERIFY(oAilleurs.isValid());
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    sNom.replace(QStringLiteral("<E>"), QFileInfo(oAilleurs.path()).fileName());
    sNom.replace(QStringLiteral("<A>"), oAilleurs.path());
    // Baits outside the media folders, and the allowed files inside them.
    for (const QString &sAppat : QStringList {oAilleurs.path() + QStringLiteral("/appât.webm"),
                                              oBanc.Dossier() + QStringLiteral("appât.webm"),
                                              oBanc.Dossier() + QStringLiteral("ppt/appât.webm")}) {
        QDir().mkpath(QFileInfo(sAppat).absolutePath());
        QFile oFichier(sAppat);
        QVERIFY(oFichier.open(QIODevice::WriteOnly));
        oFichier.write("appât");
    }
    for (const char *sPermis :
         {"son/sub/clip.webm", "vid/sub/clip.webm", "son/a..b.webm", "vid/a..b.webm"})
        oBanc.EcritFichier(QString::fromLatin1(sPermis), "webm");
#ifdef Q_OS_UNIX
    for (const char *sLien : {"son/lien.webm", "vid/lien.webm"})
        QVERIFY(QFile::link(oAilleurs.path() + QStringLiteral("/appât.webm"),
                            oBanc.Dossier() + QString::fromLatin1(sLien)));
#endif
    // The name as the title video and jingle, the Toss video and both buzzers.
    oBanc.EcritIni(QStringLiteral("[Generique]\r\nVideo=%1\r\n[Toss]\r\nNbMiams=1\r\nVideo=%1\r\n"
                                  "[Buzzer1]\r\nVideo=%1\r\n[Buzzer2]\r\nVideo=%1\r\n")
                       .arg(sNom));

    oBanc.Demarre(); // title video, jingle, buzzers preloaded
    TF_Main &F = *oBanc.pMain;
    F.TossClick();
    oBanc.oDialogues.lstReponsesExecute = {QDialog::Rejected};
    QTest::keyClick(&F, Qt::Key_R);
    QTest::keyClick(oBanc.pCommandes, Qt::Key_B);
    QTest::keyClick(&F, Qt::Key_Y);
    F.Book_Main_Next_Page(); // page 0 -> ... whatever the page, never a video out of vid/

    const QStringList lstSons = CheminsDonnes(oBanc.Son());
    const QStringList lstVideos = CheminsDonnes(oBanc.Video());
    for (const QString &sChemin : lstSons)
        QVERIFY2(DansDossier(sChemin, oBanc.Dossier() + QStringLiteral("son")),
                 qPrintable(sChemin));
    for (const QString &sChemin : lstVideos)
        QVERIFY2(DansDossier(sChemin, oBanc.Dossier() + QStringLiteral("vid")),
                 qPrintable(sChemin));
    if (sSon.isEmpty()) {
        QCOMPARE(lstSons, QStringList());
        QCOMPARE(lstVideos, QStringList());
    } else {
        // Jingle, two buzzer preloads, two buzzer presses; title and Toss videos.
        QCOMPARE(lstSons.count(oBanc.Dossier() + sSon), lstSons.size());
        QVERIFY(lstSons.size() >= 3);
        QCOMPARE(lstVideos, QStringList(2, oBanc.Dossier() + sVideo));
    }
    // No error box: a name that leads nowhere is a missing file.
    QCOMPARE(oBanc.oDialogues.lstErreurs, QStringList());
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isHidden() !=
            Controle<QStackedWidget>(&F, "Book_Main")->isHidden());
}

void TestCheminsSurs::clesDesAnecdotes_data()
{
    // The number part of a Toss card line, and whether its anecdote opens.
    QTest::addColumn<QString>("sNumero");
    QTest::addColumn<QString>("sOuvert"); // relative to the show folder

    QTest::addRow("carte ordinaire") << "7"
                                     << "ppt/Toss_7.pptx";
    QTest::addRow("remonte (/)") << "../appât"
                                 << "";
    QTest::addRow("remonte (\\)") << "..\\appât"
                                  << "";
    QTest::addRow("sort du dossier du spectacle") << "../../<E>/appât"
                                                  << "";
    QTest::addRow("absolu") << "/<A>/appât"
                            << "";
    QTest::addRow("lecteur Windows") << "C:\\appât"
                                     << "";
    // Characters that a shell would read are only part of the file name:
    // the document is handed over as one path (no shell is involved).
    QTest::addRow("caractères de shell") << "7$(touch pris)`id`&x|y"
                                         << "ppt/Toss_7$(touch pris)`id`&x|y.pptx";
}

void TestCheminsSurs::clesDesAnecdotes()
{
    QFETCH(QString, sNumero);
    QFETCH(QString, sOuvert);

    QTemporaryDir oAilleurs(QDir::tempPath() + QStringLiteral("/ct-ailleurs-XXXXXX"));
    QVERIFY(oAilleurs.isValid());
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    sNumero.replace(QStringLiteral("<E>"), QFileInfo(oAilleurs.path()).fileName());
    sNumero.replace(QStringLiteral("<A>"), oAilleurs.path().mid(1));
    for (const QString &sAppat : QStringList {oAilleurs.path() + QStringLiteral("/appât.pptx"),
                                              oBanc.Dossier() + QStringLiteral("appât.pptx")}) {
        QFile oFichier(sAppat);
        QVERIFY(oFichier.open(QIODevice::WriteOnly));
        oFichier.write("appât");
    }
    if (!sOuvert.isEmpty()) {
        oBanc.EcritFichier(sOuvert, "pptx");
        if (!QFile::exists(oBanc.Dossier() + sOuvert))
            QSKIP("Ce système de fichiers refuse ce nom de fichier (Windows : | et d'autres "
                  "caractères).");
    }
    oBanc.EcritFichier(
        QStringLiteral("Typologie pédagogique.txt"),
        (QStringLiteral("Toss_") + sNumero + QStringLiteral(";Culture G\r\n")).toUtf8());
    oBanc.Demarre();
    TF_Commandes &C = *oBanc.pCommandes;

    Controle<QPushButton>(&C, "btnToss")->click();
    QCOMPARE(Controle<QComboBox>(&C, "cobxCartes")->count(), 1);
    Controle<QComboBox>(&C, "cobxCartes")->setCurrentIndex(0);
    QCOMPARE(!Controle<QPushButton>(&C, "btnAnecdoteBas")->isHidden(), !sOuvert.isEmpty());
    Controle<TPanneauCartes>(&C, "pnlCartes")
        ->AnecdoteClick(Controle<QPushButton>(&C, "btnAnecdoteBas"));
    QCOMPARE(oBanc.oOuvreur.lstOuverts,
             sOuvert.isEmpty() ? QStringList() : QStringList {oBanc.Dossier() + sOuvert});
    QCOMPARE(oBanc.oDialogues.lstErreurs, QStringList());
}

// A text read from a content file and shown in a label or a message box is
// shown as written: read as markup, an <img> tag would make the label load
// any picture of the computer.
void TestCheminsSurs::textesJamaisLusCommeBalises()
{
    QTemporaryDir oAilleurs(QDir::tempPath() + QStringLiteral("/ct-ailleurs-XXXXXX"));
    QVERIFY(oAilleurs.isValid());
    const QString sBalise =
        QStringLiteral("<img src=\"") + oAilleurs.path() + QStringLiteral("/appât.png\">");
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.EcritFichier(QStringLiteral("Titre des menus.txt"),
                       (QStringLiteral("MenusB_1;") + sBalise + QStringLiteral("\r\nMenusR_1;") +
                        sBalise + QStringLiteral("\r\n"))
                           .toUtf8());
    oBanc.Demarre();
    TF_Commandes &C = *oBanc.pCommandes;
    Controle<QPushButton>(&C, "btnMenus")->click();
    Controle<QComboBox>(&C, "cobxCartes")->setCurrentIndex(0); // blue menu 1
    Controle<QRadioButton>(&C, "rdbtnMenuRouge")->click();
    Controle<QComboBox>(&C, "cobxCartes")->setCurrentIndex(0); // the red menu
    QVERIFY(Controle<QLabel>(oBanc.pMain, "Label1")->text().endsWith(sBalise));
    QVERIFY(Controle<QLabel>(oBanc.pMain, "Label3")->text().endsWith(sBalise));
    QList<QLabel *> lstLabels = oBanc.pMain->findChildren<QLabel *>();
    lstLabels += C.findChildren<QLabel *>();
    for (const QLabel *pLabel : std::as_const(lstLabels)) {
        if (pLabel->text().contains(QStringLiteral("<img")))
            QVERIFY2(pLabel->textFormat() == Qt::PlainText, qPrintable(pLabel->objectName()));
    }

    // The error box of the real program, for a settings value that is no
    // whole number.
    QString sMessage;
    try {
        StrToInt(sBalise);
    } catch (const EErreur &e) {
        sMessage = e.Message();
    }
    QVERIFY(sMessage.contains(sBalise));
    const TServices oReels = ServicesReels(oBanc.Dossier(), oBanc.CheminIni());
    Qt::TextFormat eFormat = Qt::AutoText;
    QString sAffiche;
    QTimer::singleShot(0, [&] {
        if (auto *pBoite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            eFormat = pBoite->textFormat();
            sAffiche = pBoite->text();
            pBoite->done(0);
        }
    });
    oReels.pDialogues->AfficheErreur(nullptr, sMessage);
    QCOMPARE(sAffiche, sMessage);
    QCOMPARE(eFormat, Qt::PlainText);
}

QTEST_MAIN(TestCheminsSurs)
#include "tst_cheminssurs.moc"
