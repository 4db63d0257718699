/*
 * Drives the workshop window through its named controls and checks what it shows, what it writes
 * into the show folder and which questions and errors it raises. Each test works in a fresh
 * temporary folder filled with the fixture's cards, menus and settings, with a scripted dialogue
 * double in place of real message boxes. Answers are queued in the double before the action that
 * needs them, and its recorded questions and errors are counted afterwards. File drops are
 * simulated by sending the drag and drop events straight to the target control. Most checks on
 * saved data read the bytes back from the disk, so that encoding, spacing and line ends count too.
 */
#include "atelier/ImagesScore.h"
#include "atelier/PanneauApercuAtelier.h"
#include "atelier/PanneauReglagesAtelier.h"
#include "atelier/UF_Atelier.h"
#include "console/GraphiqueSecteurs.h"
#include "console/PanneauBilan.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Qt Test calls init() before each test function and before each data row, so no test sees
// another's files or dialogues. The private members are the state shared by init() and the test
// bodies.
class TstAtelier : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cartesDansLesTables();
    void competenceChoisieEtAnnulee();
    void reglagesDesEtapes();
    void mediaDeposeCopie();
    void depotsVerifies_data();
    void depotsVerifies();
    void constatsMenentAuChamp();
    void camembertsParEpreuve();
    void apercuCarteEtMenus();
    void apercuVideo();
    void apercuImagesScore();
    void fermetureDemande();
    void champEnCoursALaDestruction();
    void repriseProposee();
    void imagesDeScore();
    void imagesScoreSurUneImage();
    void imagesPropresRefusees_data();
    void imagesPropresRefusees();
    void imagesPropresPrises();
    void spectacleExemple();
    void exempleDuDossierDeConstruction();
    void nomsAccessibles();
    void ouvertParLaConsole();

private:
    // Reads a file of the show folder by its relative path. One that cannot be opened gives
    // "<absent>", which tells it apart from an empty file in a failed comparison.
    QByteArray Lit(const QString &aRelatif) const;
    // Owns the temporary folder; giving it a new one in init() deletes the previous folder with
    // everything the last test wrote there.
    std::unique_ptr<QTemporaryDir> pDossier;
    // The folder's path with its final slash, so that relative names can be appended directly.
    QString sDossier;
    // Passed by address to each workshop, so it must outlive them; the test object holds it while
    // the windows are locals of the tests.
    TDialoguesFactices oDialogues;
};

namespace {

const QString kFixture = QStringLiteral(CT_FIXTURES_DIR "/atelier/");

// The texts of one column, top to bottom. Every row must have an item in that column, since item()
// returns null for an empty cell.
QStringList Colonne(QTableWidget *aTable, int aColonne)
{
    QStringList lst;
    for (int i = 0; i < aTable->rowCount(); ++i)
        lst.append(aTable->item(i, aColonne)->text());
    return lst;
}

} // namespace

void TstAtelier::init()
{
    pDossier = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, rather than run it on a folder that
    // does not exist.
    QVERIFY(pDossier->isValid());
    sDossier = pDossier->path() + QLatin1Char('/');
    for (const QString &sFichier :
         {TAtelierSpectacle::FichierCartes(), TAtelierSpectacle::FichierMenus(),
          TAtelierSpectacle::FichierReglages()})
        QVERIFY(QFile::copy(kFixture + sFichier, sDossier + sFichier));
    // Assigned in place: the address stays the same while the queued answers and the recorded
    // questions and errors start empty.
    oDialogues = TDialoguesFactices();
}

QByteArray TstAtelier::Lit(const QString &aRelatif) const
{
    QFile oFichier(sDossier + aRelatif);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

void TstAtelier::cartesDansLesTables()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pToss = Controle<QTableWidget>(&oAtelier, "tblCartes_Toss");
    // The second card is written Toss_05 in the file and shown as 5; the save further down must
    // still write it back as Toss_05.
    QCOMPARE(Colonne(pToss, 0), (QStringList {QStringLiteral("1"), QStringLiteral("5")}));
    QCOMPARE(Colonne(pToss, 1),
             (QStringList {QStringLiteral("Culture G"), QStringLiteral("Prévention")}));
    // Coloured as in the chart.
    QCOMPARE(pToss->item(0, 1)->background().color(), QColor(0, 128, 255));
    auto *pBleus = Controle<QTableWidget>(&oAtelier, "tblCartes_MenusB");
    // Column 2 holds the menu titles, so it is hidden for a round that has none.
    QVERIFY(pToss->isColumnHidden(2));
    QVERIFY(!pBleus->isColumnHidden(2));
    QCOMPARE(Colonne(pBleus, 2),
             (QStringList {QStringLiteral("Menu Inondation"), QStringLiteral("Menu Tempête")}));

    Controle<QTabWidget>(&oAtelier, "tabsEpreuves")->setCurrentWidget(pToss);
    Controle<QAbstractButton>(&oAtelier, "btnAjouterCarte")->click();
    // The new number follows the highest one: with cards 1 and 5 it is 6, and the gap at 2 is not
    // filled.
    QCOMPARE(Colonne(pToss, 0).last(), QStringLiteral("6"));
    Controle<QAbstractButton>(&oAtelier, "btnEnregistrer")->click();
    // \xE9 is é as one Windows-1252 byte; in UTF-8 it would take two and the search would fail.
    // The existing card keeps its zero, while the new one is written without any.
    QVERIFY(Lit(TAtelierSpectacle::FichierCartes())
                .contains("Toss_05;Pr\xE9vention\r\nToss_6;Culture G\r\n"));
    // The title ends with '*' only while there are unsaved changes, so the save must have removed
    // it.
    QVERIFY(!oAtelier.windowTitle().endsWith(QLatin1Char('*')));
}

// Several cards at once take a competence from the chart's list, in one step.
void TstAtelier::competenceChoisieEtAnnulee()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pBleus = Controle<QTableWidget>(&oAtelier, "tblCartes_MenusB");
    Controle<QTabWidget>(&oAtelier, "tabsEpreuves")->setCurrentWidget(pBleus);
    pBleus->selectAll();
    auto *pCompetence = Controle<QComboBox>(&oAtelier, "cmbCompetence");
    // On a list that is not editable, setCurrentText() selects an existing entry and does nothing
    // for an unknown one. A competence absent from the list would therefore show up as unchanged
    // rows below.
    QVERIFY(!pCompetence->isEditable());
    pCompetence->setCurrentText(QStringLiteral("Cellule de crise"));
    Controle<QAbstractButton>(&oAtelier, "btnChangerCompetence")->click();
    QCOMPARE(
        Colonne(pBleus, 1),
        (QStringList {QStringLiteral("Cellule de crise"), QStringLiteral("Cellule de crise")}));
    QVERIFY(oAtelier.windowTitle().endsWith(QLatin1Char('*')));
    auto *pAnnuler = Controle<QAbstractButton>(&oAtelier, "btnAnnuler");
    QVERIFY(pAnnuler->isEnabled());
    // One click must bring back both cards, each with its own former competence, which proves that
    // the change of two rows was a single step.
    pAnnuler->click();
    QCOMPARE(Colonne(pBleus, 1),
             (QStringList {QStringLiteral("Culture G"), QStringLiteral("Aléas")}));
    Controle<QAbstractButton>(&oAtelier, "btnRefaire")->click();
    QCOMPARE(Colonne(pBleus, 1).first(), QStringLiteral("Cellule de crise"));
}

void TstAtelier::reglagesDesEtapes()
{
    // The two edits below are separate undo steps, a point the last lines rely on.
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pMiams = Controle<QSpinBox>(&oAtelier, "spnMiams_Toss");
    QCOMPARE(pMiams->value(), 2);
    pMiams->setValue(4);
    auto *pCadeau = Controle<QCheckBox>(&oAtelier, "chkCadeau_Menus");
    QVERIFY(!pCadeau->isChecked());
    pCadeau->setChecked(true);
    // A phase to which the number of miams does not apply keeps its field visible but disabled.
    QVERIFY(!Controle<QSpinBox>(&oAtelier, "spnMiams_Buzzer1")->isEnabled());
    Controle<QAbstractButton>(&oAtelier, "btnEnregistrer")->click();
    // The bytes are searched with their bare CR line ends and the spaces around the equals sign:
    // saving must change the value without tidying the line.
    QVERIFY(Lit(TAtelierSpectacle::FichierReglages()).contains("\r  NbMiams = 4 \r"));
    QVERIFY(Lit(TAtelierSpectacle::FichierReglages()).contains("\rCadeau=\"Oui\"\r"));
    // Saving does not empty the undo history. The last edit was the check box, so a single undo
    // clears it.
    Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->click();
    QVERIFY(!pCadeau->isChecked());
}

namespace {

// Drops files onto a control at aPoint, as a file manager does; the drop is
// taken as a copy.
void Depose(QWidget *aCible, const QPoint &aPoint, const QStringList &aFichiers)
{
    QMimeData oDonnees;
    QList<QUrl> lstUrls;
    for (const QString &sFichier : aFichiers)
        lstUrls.append(QUrl::fromLocalFile(sFichier));
    // The events keep only a pointer to oDonnees, which therefore has to live until the second one
    // has been handled.
    oDonnees.setUrls(lstUrls);
    QDragEnterEvent oEntree(aPoint, Qt::CopyAction | Qt::MoveAction, &oDonnees, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(aCible, &oEntree);
    // A QVERIFY that fails here returns from this helper only. The test is marked as failed, but
    // its caller carries on with the next line.
    QVERIFY(oEntree.isAccepted());
    QDropEvent oDepot(QPointF(aPoint), Qt::CopyAction | Qt::MoveAction, &oDonnees, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(aCible, &oDepot);
    QVERIFY(oDepot.isAccepted());
    // Both copy and move were offered; settling on copy is what tells a file manager to leave the
    // source file alone.
    QCOMPARE(oDepot.dropAction(), Qt::CopyAction);
}

// The centre of a table's row.
QPoint Ligne(QTableWidget *aTable, int aLigne)
{
    // visualItemRect() answers in viewport coordinates, which is why the drops on tables are sent
    // to viewport() and not to the table itself.
    return aTable->visualItemRect(aTable->item(aLigne, 0)).center();
}

QString FixtureMedia(const QString &aNom)
{
    return QStringLiteral(CT_FIXTURES_DIR "/medias/") + aNom;
}

} // namespace

// A file dropped onto a page's row is copied (never moved) into vid/ and
// named in the settings; an existing one is replaced only when the teacher
// says so, the old one going to the bin. Each drop is one undo step.
void TstAtelier::mediaDeposeCopie()
{
    // The source lies outside the show folder, so that a file taken from there and its copy in
    // vid/ cannot be confused.
    QTemporaryDir oAilleurs;
    const QString sSource = oAilleurs.path() + QStringLiteral("/nouvelle.mp4");
    QVERIFY(QFile::copy(FixtureMedia(QStringLiteral("h264-aac.mp4")), sSource));
    // Kept in memory so that each copy is compared with the bytes as they were before the first
    // drop.
    const QByteArray oVideo = [&] {
        QFile oFichier(sSource);
        return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray();
    }();
    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    auto *pEtapes = Controle<QTableWidget>(&oAtelier, "tblEtapes");
    Controle<QTabWidget>(&oAtelier, "tabsAtelier")->setCurrentIndex(1);
    // The table has one row per section, in the order of Sections(), so the index in that list is
    // also the row number.
    const int iLigne = int(TPanneauReglagesAtelier::Sections().indexOf(QStringLiteral("Toss")));
    auto *pMedia = Controle<QLineEdit>(&oAtelier, "edMedia_Toss");
    // The value named by the fixture, which the last undo and the refused drop must both leave in
    // the field.
    const QString sAvant = pMedia->text();
    Depose(pEtapes->viewport(), Ligne(pEtapes, iLigne), {sSource});
    QVERIFY(QFile::exists(sSource));
    QCOMPARE(Lit(QStringLiteral("vid/nouvelle.mp4")), oVideo);
    QCOMPARE(pMedia->text(), QStringLiteral("nouvelle.mp4"));
    // The name was free in vid/, so there was nothing to ask.
    QVERIFY(oDialogues.lstQuestions.isEmpty());

    // Again: not replaced, a free name.
    oDialogues.lstReponsesQuestion = {false};
    Depose(pEtapes->viewport(), Ligne(pEtapes, iLigne), {sSource});
    // Refusing the replacement does not refuse the file: it is stored under the next free name and
    // the first copy stays.
    QCOMPARE(Lit(QStringLiteral("vid/nouvelle (2).mp4")), oVideo);
    // Replaced: the old one in the bin.
    oDialogues.lstReponsesQuestion = {true};
    Depose(pEtapes->viewport(), Ligne(pEtapes, iLigne), {sSource});
    // The list accumulates over the test: no question for the first drop and one for each of the
    // two others.
    QCOMPARE(oDialogues.lstQuestions.size(), 2);
    // Only the replacement sends a file to the bin; the second drop added a file without
    // displacing one.
    QCOMPARE(QDir(sDossier + QStringLiteral("corbeille")).entryList(QDir::Files).size(), 1);
    QCOMPARE(pMedia->text(), QStringLiteral("nouvelle.mp4"));

    // Three drops, three steps: the first undone takes away its copy too.
    auto *pAnnuler = Controle<QAbstractButton>(&oAtelier, "btnAnnuler");
    pAnnuler->click();
    // After the three drops the field has held nouvelle.mp4, nouvelle (2).mp4 and nouvelle.mp4
    // again. Two undos therefore come back to the first drop's value, and the third to sAvant.
    pAnnuler->click();
    QCOMPARE(pMedia->text(), QStringLiteral("nouvelle.mp4"));
    pAnnuler->click();
    QCOMPARE(pMedia->text(), sAvant);
    // Undoing a drop removes the file it copied as well as the name in the settings, so vid/ ends
    // up empty.
    QCOMPARE(QDir(sDossier + QStringLiteral("vid")).entryList(QDir::Files), QStringList());
    QVERIFY(oDialogues.lstErreurs.isEmpty());

    // Several files at once onto one place: none is taken.
    Depose(pEtapes->viewport(), Ligne(pEtapes, iLigne), {sSource, sSource});
    // What counts is the number of files dropped, not whether they differ: the same path given
    // twice is refused as well.
    QCOMPARE(oDialogues.lstErreurs.size(), 1);
    QCOMPARE(pMedia->text(), sAvant);
}

// Every media slot checks the dropped file first: refused formats are told
// with their way out and nothing is copied; a format that needs a Windows
// extension, or a buzzer sound that would sound late, is asked about.
void TstAtelier::depotsVerifies_data()
{
    // The place decides which control receives the drop: the font field, a phase's row or a card
    // table. The remaining columns say what the dialogues answer and what must be found
    // afterwards.
    QTest::addColumn<QString>("place"); // a phase, a card key or "police"
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QList<bool>>("reponses");
    QTest::addColumn<QString>("copie"); // the media files copied, by commas; empty: none
    QTest::addColumn<QString>("erreur"); // part of the error shown, if any
    QTest::addColumn<QString>("question"); // part of the question asked, if any

    // Stands in a row for "no copy", "no error" or "no question", according to its column.
    const QString sRien;
    // A font installed on the system, not a fixture: on a machine without it the row fails at the
    // existence check, with the path as its message.
    const QString sPolice = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    QTest::addRow("vidéo H.264 sur une page")
        << "Toss" << FixtureMedia(QStringLiteral("h264-aac.mp4")) << QList<bool>()
        << "vid/h264-aac.mp4" << sRien << sRien;
    // One drop gives two copies here. They are listed in alphabetical order because the test sorts
    // the files it finds before comparing.
    QTest::addRow("vidéo du titre, aussi musique du démarrage")
        << "Generique" << FixtureMedia(QStringLiteral("h264-aac.mp4")) << QList<bool>()
        << "son/h264-aac.mp4,vid/h264-aac.mp4" << sRien << sRien;
    QTest::addRow("WebM refusé sur une page")
        << "Toss" << FixtureMedia(QStringLiteral("vp8-vorbis.webm")) << QList<bool>() << sRien
        << "enregistrez-la en MP4 H.264/AAC" << sRien;
    // This row and the next drop the same file and expect the same question; only the answer
    // differs, and with it whether a copy is made.
    QTest::addRow("HEVC : l'enseignante renonce")
        << "Intro" << FixtureMedia(QStringLiteral("hevc.mp4")) << QList<bool> {false} << sRien
        << sRien << "extension";
    QTest::addRow("HEVC copié quand même")
        << "Intro" << FixtureMedia(QStringLiteral("hevc.mp4")) << QList<bool> {true}
        << "vid/hevc.mp4" << sRien << "extension";
    QTest::addRow("WAV sur un buzzer") << "Buzzer1" << FixtureMedia(QStringLiteral("pcm16.wav"))
                                       << QList<bool>() << "son/pcm16.wav" << sRien << sRien;
    QTest::addRow("MP3 sur un buzzer, qui sonnerait en retard")
        << "Buzzer2" << FixtureMedia(QStringLiteral("id3.mp3")) << QList<bool> {true}
        << "son/id3.mp3" << sRien << "en retard";
    QTest::addRow("Ogg refusé sur un buzzer")
        << "Buzzer2" << FixtureMedia(QStringLiteral("vorbis.ogg")) << QList<bool>() << sRien
        << "enregistrez-le en WAV ou en MP3" << sRien;
    // A card's document takes the name of the card and keeps its extension: Toss_1.pptx becomes
    // Nuggets_2.pptx.
    QTest::addRow("diaporama sur une carte")
        << "Nuggets_2" << QStringLiteral(CT_SOURCE_DIR "/demo/ppt/Toss_1.pptx") << QList<bool>()
        << "ppt/Nuggets_2.pptx" << sRien << sRien;
    QTest::addRow("vidéo 10 bits refusée sur une carte")
        << "Nuggets_2" << FixtureMedia(QStringLiteral("h264-10bits.mp4")) << QList<bool>() << sRien
        << "enregistrez-la en MP4 H.264/AAC" << sRien;
    QTest::addRow("document que le programme n'ouvre pas sur une carte")
        << "Nuggets_2" << QStringLiteral(CT_SOURCE_DIR "/demo/README.md") << QList<bool>() << sRien
        << "ppsx" << sRien;
    // The font is stored under one fixed file name, whatever the dropped file was called.
    QTest::addRow("police") << "police" << sPolice << QList<bool>() << "font/horseshoeslemonade.ttf"
                            << sRien << sRien;
    QTest::addRow("pas une police") << "police" << FixtureMedia(QStringLiteral("pcm16.wav"))
                                    << QList<bool>() << sRien << ".ttf" << sRien;
}

void TstAtelier::depotsVerifies()
{
    QFETCH(QString, place);
    QFETCH(QString, fichier);
    QFETCH(QList<bool>, reponses);
    QFETCH(QString, copie);
    QFETCH(QString, erreur);
    QFETCH(QString, question);
    // Checked first, so that an absent fixture is not mistaken for a refused drop.
    QVERIFY2(QFile::exists(fichier), qPrintable(fichier));

    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    auto *pOnglets = Controle<QTabWidget>(&oAtelier, "tabsAtelier");
    // -1 when the place is not a phase; "police" is tested before it, and whatever remains is a
    // card key.
    const int iEtape = int(TPanneauReglagesAtelier::Sections().indexOf(place));
    if (place == QStringLiteral("police")) {
        pOnglets->setCurrentIndex(1);
        auto *pPolice = Controle<QLineEdit>(&oAtelier, "edPolice");
        oDialogues.lstReponsesQuestion = reponses;
        Depose(pPolice, pPolice->rect().center(), {fichier});
    } else if (iEtape >= 0) {
        pOnglets->setCurrentIndex(1);
        auto *pEtapes = Controle<QTableWidget>(&oAtelier, "tblEtapes");
        oDialogues.lstReponsesQuestion = reponses;
        Depose(pEtapes->viewport(), Ligne(pEtapes, iEtape), {fichier});
    } else {
        // The part before the underscore names the table: Nuggets_2 leads to tblCartes_Nuggets.
        // The drop goes to row 0, which must be card 2 for the expected file name to match.
        auto *pTable = Controle<QTableWidget>(
            &oAtelier,
            QString(QStringLiteral("tblCartes_") + place.section(QLatin1Char('_'), 0, 0)));
        Controle<QTabWidget>(&oAtelier, "tabsEpreuves")->setCurrentWidget(pTable);
        oDialogues.lstReponsesQuestion = reponses;
        Depose(pTable->viewport(), Ligne(pTable, 0), {fichier});
    }
    // The exact count matters: a row that expects no error fails on any error, and a second
    // message for the same drop fails too.
    QCOMPARE(oDialogues.lstErreurs.size(), erreur.isEmpty() ? 0 : 1);
    if (!erreur.isEmpty())
        QVERIFY2(oDialogues.lstErreurs.first().contains(erreur),
                 qPrintable(oDialogues.lstErreurs.first()));
    QCOMPARE(oDialogues.lstQuestions.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty())
        QVERIFY2(oDialogues.lstQuestions.first().contains(question),
                 qPrintable(oDialogues.lstQuestions.first()));

    // Saved first, because the settings checked below are read from the disk and not from the
    // window.
    Controle<QAbstractButton>(&oAtelier, "btnEnregistrer")->click();
    QVERIFY(QFile::exists(fichier));
    QStringList lstMedias;
    // All four media folders are listed whatever the place, so a copy that lands in the wrong one
    // is caught as well.
    for (const QString &sDossierMedia : {QStringLiteral("vid"), QStringLiteral("son"),
                                         QStringLiteral("ppt"), QStringLiteral("font")}) {
        for (const QString &sNom : QDir(sDossier + sDossierMedia).entryList(QDir::Files))
            lstMedias.append(sDossierMedia + QLatin1Char('/') + sNom);
    }
    lstMedias.sort();
    // Whole lists are compared: a refused file must leave no trace, and an accepted one nothing
    // besides its expected copies.
    QCOMPARE(lstMedias, copie.isEmpty() ? QStringList() : copie.split(QLatin1Char(',')));
    // Only the first copy is looked up. For "son/h264-aac.mp4,vid/h264-aac.mp4" the text searched
    // is "Video=h264-aac.mp4"; buzzer sounds are named under the same key.
    if (copie.startsWith(QStringLiteral("vid/")) || copie.startsWith(QStringLiteral("son/")))
        QVERIFY(
            Lit(TAtelierSpectacle::FichierReglages())
                .contains(QByteArray(
                    QByteArray("Video=") +
                    copie.section(QLatin1Char(','), 0, 0).section(QLatin1Char('/'), 1).toUtf8())));
    // The field shows the family name read from the font, not the file name it was stored under.
    if (place == QStringLiteral("police") && !copie.isEmpty())
        QVERIFY(Controle<QLineEdit>(&oAtelier, "edPolice")
                    ->text()
                    .startsWith(QStringLiteral("DejaVu Sans")));
}

// The check runs on the unsaved state a moment after an edit; each finding
// shows its severity, in the list (the most serious first) and beside its
// field; a click leads to the field.
void TstAtelier::constatsMenentAuChamp()
{
    // Removed before the workshop opens, so that the first check already has something that
    // prevents the start.
    QFile::remove(sDossier + TAtelierSpectacle::FichierMenus());
    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    // The last line of the test asks for the focus widget, which is null while no window of the
    // program is active.
    QVERIFY(QTest::qWaitForWindowActive(&oAtelier));
    auto *pConstats = Controle<QListWidget>(&oAtelier, "lstConstats");
    // The check is delayed, so the list is polled while the event loop runs; a plain QVERIFY would
    // look too early.
    QTRY_VERIFY(pConstats->count() > 0);
    // No menus catalogue, no score pictures: the program shows errors as it
    // starts.
    QVERIFY2(pConstats->item(0)->text().startsWith(QStringLiteral("Empêche le démarrage : ")),
             qPrintable(pConstats->item(0)->text()));
    QVERIFY(!pConstats->item(0)->icon().isNull());
    QCOMPARE(pConstats->item(0)->foreground().color(), QColor(170, 0, 0));
    // With the most serious finding at the top and mere advice at the bottom, the two ends of the
    // list are enough to show the sorting.
    QVERIFY(
        pConstats->item(pConstats->count() - 1)->text().startsWith(QStringLiteral("Conseil : ")));
    QVERIFY2(Controle<QLabel>(&oAtelier, "lblResumeConstats")
                 ->text()
                 .contains(QStringLiteral("3 empêche(nt) le démarrage")),
             qPrintable(Controle<QLabel>(&oAtelier, "lblResumeConstats")->text()));

    // An unsaved card of a competence that is not the chart's is found.
    auto *pToss = Controle<QTableWidget>(&oAtelier, "tblCartes_Toss");
    // Added through the model, without touching a control, and not saved: the finding has to come
    // from the state in memory.
    oAtelier.Modele().AjouteCarte(QStringLiteral("Nuggets"), QStringLiteral("Inconnue"));
    QTRY_VERIFY(!pConstats->findItems(QStringLiteral("Inconnue"), Qt::MatchContains).isEmpty());
    // Finds the first entry with this severity and this content, or null. The list owns its items
    // and a new check may replace them, so the result should be used at once and not kept.
    auto Trouve = [&](const QString &aDebut, const QString &aContenu) -> QListWidgetItem * {
        for (int i = 0; i < pConstats->count(); ++i) {
            const QString sTexte = pConstats->item(i)->text();
            if (sTexte.startsWith(aDebut) && sTexte.contains(aContenu))
                return pConstats->item(i);
        }
        return nullptr;
    };
    QListWidgetItem *pCarte =
        Trouve(QStringLiteral("Contenu ignoré : ") + TAtelierSpectacle::FichierCartes(),
               QStringLiteral("Toss_05"));
    QVERIFY2(pCarte, "aucun constat sur la carte Toss_05");
    // The signal is emitted directly, so no entry has to be scrolled into view or hit with the
    // mouse.
    emit pConstats->itemClicked(pCarte);
    QCOMPARE(Controle<QTabWidget>(&oAtelier, "tabsEpreuves")->currentWidget(), pToss);
    // Row 1 is card Toss_05, the one the finding names.
    QVERIFY(pToss->item(1, 0)->isSelected());
    QVERIFY(pToss->item(1, 4)->text().startsWith(QStringLiteral("Contenu ignoré : ")));
    QVERIFY(!pToss->item(1, 4)->icon().isNull());
    // Row 0 has no finding and its last cell stays empty, so the text is not simply repeated down
    // the column.
    QVERIFY(pToss->item(0, 4)->text().isEmpty());

    // A settings finding on its phase's row, and a click goes to its key's
    // field: the page's video of the Menus.
    auto *pEtapes = Controle<QTableWidget>(&oAtelier, "tblEtapes");
    const int iMenus = int(TPanneauReglagesAtelier::Sections().indexOf(QStringLiteral("Menus")));
    QVERIFY(pEtapes->item(iMenus, 4)->text().contains(QStringLiteral("vid/menus.mp4")));
    // The severity is also given in words to assistive tools, which cannot read it from an icon or
    // a colour.
    QVERIFY(pEtapes->item(iMenus, 4)
                ->data(Qt::AccessibleTextRole)
                .toString()
                .startsWith(QStringLiteral("Contenu ignoré : ")));
    const int iIntro = int(TPanneauReglagesAtelier::Sections().indexOf(QStringLiteral("Intro")));
    QVERIFY(pEtapes->item(iIntro, 4)->text().contains(QStringLiteral("section [Intro] absente")));
    QListWidgetItem *pVideo =
        Trouve(QStringLiteral("Contenu ignoré : "), QStringLiteral("vid/menus.mp4 introuvable"));
    QVERIFY(pVideo);
    // This finding belongs to the other tab: the click must change the tab, choose the row and put
    // the focus into the field of the key concerned.
    emit pConstats->itemClicked(pVideo);
    QCOMPARE(Controle<QTabWidget>(&oAtelier, "tabsAtelier")->currentIndex(), 1);
    QCOMPARE(pEtapes->currentRow(), iMenus);
    QCOMPARE(QApplication::focusWidget(), Controle<QLineEdit>(&oAtelier, "edMedia_Menus"));
}

// A small pie per round, in the chart's colours, counts the competences of
// the round's cards as they are edited.
void TstAtelier::camembertsParEpreuve()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pToss = Controle<TGraphiqueSecteurs>(&oAtelier, "graCompetences_Toss");
    // The pointer is kept across the edits below, which requires the chart to update this same
    // series rather than build a new one.
    const TSerieSecteurs *pSerie = pToss->Serie();
    QCOMPARE(pSerie->Count(), 8);
    QStringList lstValeurs;
    for (int i = 0; i < pSerie->Count(); ++i) {
        // Each slice must have the colour the console gives that competence, so both programs'
        // charts read alike.
        QCOMPARE(pSerie->Couleur(i), CouleurCompetence(pSerie->Label(i)));
        lstValeurs.append(pSerie->Label(i) + QLatin1Char('=') + QString::number(pSerie->Valeur(i)));
    }
    QVERIFY2(lstValeurs.contains(QStringLiteral("Culture G=1")) &&
                 lstValeurs.contains(QStringLiteral("Prévention=1")),
             qPrintable(lstValeurs.join(QLatin1Char(' '))));
    // Eight slices but only two cards: competences without a card stay in the series with the
    // value 0.
    QCOMPARE(pSerie->Somme(), 2.0);
    oAtelier.Modele().AjouteCarte(QStringLiteral("Toss"), QStringLiteral("Aléas"));
    QCOMPARE(pSerie->Somme(), 3.0);
    // The description must follow the edit as well, since the pie itself says nothing to a screen
    // reader.
    QVERIFY(pToss->accessibleDescription().contains(QStringLiteral("Aléas : 1")));
    Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->click();
    QCOMPARE(pSerie->Somme(), 2.0);
    // The pie shown is the one of the table shown.
    auto *pBleus = Controle<QTableWidget>(&oAtelier, "tblCartes_MenusB");
    Controle<QTabWidget>(&oAtelier, "tabsEpreuves")->setCurrentWidget(pBleus);
    // The pies lie in a stack; changing the round's tab has to bring its own pie to the front.
    QCOMPARE(Controle<QStackedWidget>(&oAtelier, "pileCompetences")->currentWidget(),
             Controle<TGraphiqueSecteurs>(&oAtelier, "graCompetences_MenusB"));
}

// The chosen card as the console lists it; the menus page at projector size,
// with the titles too long for their line named.
void TstAtelier::apercuCarteEtMenus()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    // A reference to the window's own model, so the edits go through the same undo history as
    // those made with the controls.
    TAtelierSpectacle &oModele = oAtelier.Modele();
    QVERIFY(oModele.ChangeTitreMenu(
        QStringLiteral("MenusB"), 2,
        QStringLiteral("Le grand menu de la tempête d'hiver avec ses rafales, ses inondations, "
                       "ses coupures de courant et ses routes fermées jusqu'au printemps")));
    // Sixty W's, the widest letter in usual fonts, overflow the line without depending on words or
    // on where they break.
    QVERIFY(oModele.ChangeTitreMenu(QStringLiteral("MenusR"), 1, QString(60, QLatin1Char('W'))));

    auto *pToss = Controle<QTableWidget>(&oAtelier, "tblCartes_Toss");
    Controle<QTabWidget>(&oAtelier, "tabsEpreuves")->setCurrentWidget(pToss);
    auto *pCarte = Controle<QLabel>(&oAtelier, "lblApercuCarte");
    pToss->setCurrentCell(0, 0);
    // The leading space belongs to the expected text: the number is padded to two characters, as
    // in the console's list.
    QCOMPARE(pCarte->text(), QStringLiteral(" 1"));
    QCOMPARE(pCarte->palette().color(QPalette::Window),
             CouleurCompetence(QStringLiteral("Culture G")));
    // "Toss_05": the console builds Toss_5, finds nothing and draws a blank line.
    pToss->setCurrentCell(1, 0);
    QCOMPARE(pCarte->text(), QString());
    QVERIFY(Controle<QLabel>(&oAtelier, "lblLegendeCarte")
                ->text()
                .contains(QStringLiteral("ligne vide")));

    auto *pMenus = Controle<QLabel>(&oAtelier, "lblApercuMenus");
    // The page is laid out at projector size and then shown at a quarter of it, so what fits or
    // overflows is judged at full size.
    QCOMPARE(pMenus->pixmap().size(),
             QSize(TPanneauApercuAtelier::kLargeurProjecteur / 4,
                   TPanneauApercuAtelier::kHauteurProjecteur / 4));
    const QString sTropLongs = Controle<QLabel>(&oAtelier, "lblTitresTropLongs")->text();
    // Each title is reported with its menu's key and its first words, and the text says that it is
    // cut.
    QVERIFY2(sTropLongs.contains(QStringLiteral("MenusB_2 : « Le grand menu")) &&
                 sTropLongs.contains(QStringLiteral("MenusR_1 : « WWW")) &&
                 sTropLongs.contains(QStringLiteral("coupé")),
             qPrintable(sTropLongs));
#ifdef Q_OS_WIN
    // Under Wine the lines are measured in Wine's substitute fonts, much
    // wider than the display font: that short titles fit is checked on Linux.
    return;
#endif
    QVERIFY2(!sTropLongs.contains(QStringLiteral("MenusB_1")), qPrintable(sTropLongs));
    // Undone: every title fits.
    Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->click();
    Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->click();
    QVERIFY(!Controle<QLabel>(&oAtelier, "lblTitresTropLongs")
                 ->text()
                 .contains(QStringLiteral("Menus")));
}

// The video of the phase chosen, without playing it; a phase without a
// video says so.
void TstAtelier::apercuVideo()
{
    // The folder does not exist in a fresh show, and QFile::copy() does not create it.
    QVERIFY(QDir().mkpath(sDossier + QStringLiteral("vid")));
    QVERIFY(QFile::copy(QStringLiteral(CT_FIXTURES_DIR "/medias/h264-aac.mp4"),
                        sDossier + QStringLiteral("vid/menus.mp4")));
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pEtapes = Controle<QTableWidget>(&oAtelier, "tblEtapes");
    const QStringList lstSections = TPanneauReglagesAtelier::Sections();
    // Making a cell of the row current is enough to choose the phase; its column does not matter.
    pEtapes->setCurrentCell(int(lstSections.indexOf(QStringLiteral("Menus"))), 0);
    auto *pTexte = Controle<QLabel>(&oAtelier, "lblApercuVideo");
    // The container and codec shown must come from the file itself, because its name only gives
    // ".mp4".
    QVERIFY2(pTexte->text().contains(QStringLiteral("vid/menus.mp4 (MP4, H.264")),
             qPrintable(pTexte->text()));
    QVERIFY(Controle<QAbstractButton>(&oAtelier, "btnLireVideo")->isEnabled());
    QVERIFY(ControleEventuel<QWidget>(&oAtelier, "vidApercu"));
    // Choosing a phase also brings its video to the front among the preview tabs.
    QCOMPARE(Controle<QTabWidget>(&oAtelier, "tabsApercu")->currentIndex(), 1);
    pEtapes->setCurrentCell(int(lstSections.indexOf(QStringLiteral("Toss"))), 0);
    QVERIFY(pTexte->text().contains(QStringLiteral("pas de vidéo")));
    QVERIFY(!Controle<QAbstractButton>(&oAtelier, "btnLireVideo")->isEnabled());
}

// The 26 pictures of each team side by side; a missing or unreadable one
// says so, and a picture replaced on the disk is read again.
void TstAtelier::apercuImagesScore()
{
    // Only Ketchup gets a folder: for Mayo even the folder is absent, and its pictures must still
    // be listed as absent.
    QVERIFY(QDir().mkpath(sDossier + QStringLiteral("img/Ketchup")));
    QImage oImage(54, 72, QImage::Format_RGB32);
    oImage.fill(Qt::red);
    QVERIFY(oImage.save(sDossier + CheminImageScore(QStringLiteral("Ketchup"), 0), "JPG"));
    // Picture 1 exists under the right name but holds no image, which separates "illisible" from
    // "absente".
    QFile oIllisible(sDossier + CheminImageScore(QStringLiteral("Ketchup"), 1));
    QVERIFY(oIllisible.open(QIODevice::WriteOnly));
    oIllisible.write("pas une image");
    // Closed before the workshop opens, so that the bytes are on the disk and not in a buffer.
    oIllisible.close();
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pOnglets = Controle<QTabWidget>(&oAtelier, "tabsApercu");
    pOnglets->setCurrentIndex(2);
    auto *pKetchup = Controle<QListWidget>(&oAtelier, "lstImagesScore_Ketchup");
    // Scores 0 to 25 make 26 entries, and the row number is the score; absent pictures keep their
    // place.
    QCOMPARE(pKetchup->count(), 26);
    QVERIFY(!pKetchup->item(0)->icon().isNull());
    QCOMPARE(pKetchup->item(1)->text(), QStringLiteral("1 (illisible)"));
    QCOMPARE(pKetchup->item(2)->text(), QStringLiteral("2 (absente)"));
    QCOMPARE(Controle<QListWidget>(&oAtelier, "lstImagesScore_Mayo")->item(25)->text(),
             QStringLiteral("25 (absente)"));
    QVERIFY(oImage.save(sDossier + CheminImageScore(QStringLiteral("Ketchup"), 2), "JPG"));
    // Leaving the tab and coming back is what makes the pictures be read again. Picture 2 was
    // written after the first reading, so a list kept from then would still call it absent.
    pOnglets->setCurrentIndex(0);
    pOnglets->setCurrentIndex(2);
    QCOMPARE(pKetchup->item(2)->text(), QStringLiteral("2"));
    QVERIFY(!pKetchup->item(2)->icon().isNull());
}

void TstAtelier::fermetureDemande()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    oAtelier.Modele().AjouteCarte(QStringLiteral("Toss"), QStringLiteral("Aléas"));
    // Not saved, not closed: the window stays.
    oDialogues.lstReponsesQuestion = {false, false};
    // Two refusals were queued, first to save and then to close without saving; close() returns
    // false because the window refuses the event.
    QVERIFY(!oAtelier.close());
    // The change is still unsaved, so its recovery journal must still be there.
    QVERIFY(QFile::exists(oAtelier.Modele().CheminReprise()));
    // Saved on closing.
    oDialogues.lstReponsesQuestion = {true};
    QVERIFY(oAtelier.close());
    // The search stops before the é of "Aléas", so it does not depend on how that letter is
    // encoded.
    QVERIFY(Lit(TAtelierSpectacle::FichierCartes()).contains("Toss_6;Al"));
    // Once the change is saved there is nothing left to recover, and the journal must go with it.
    QVERIFY(!QFile::exists(oAtelier.Modele().CheminReprise()));
}

// A field still being edited when the workshop goes: its edit reaches the
// model before the model goes, and is kept in the recovery journal.
void TstAtelier::champEnCoursALaDestruction()
{
    {
        // The inner block sets the moment of destruction: the window goes while its field still
        // has the focus and unfinished text.
        auto pAtelier = std::make_unique<TF_Atelier>(sDossier, &oDialogues);
        pAtelier->show();
        QVERIFY(QTest::qWaitForWindowActive(pAtelier.get()));
        Controle<QTabWidget>(pAtelier.get(), "tabsAtelier")->setCurrentIndex(1);
        auto *pMedia = Controle<QLineEdit>(pAtelier.get(), "edMedia_Toss");
        pMedia->setFocus();
        // The focus may arrive only after some events have been handled, and keys typed before
        // that would not be an edit in progress.
        QTRY_COMPARE(QApplication::focusWidget(), pMedia);
        // No Enter and no change of focus follows, so the field has not yet announced that its
        // editing is finished.
        QTest::keyClicks(pMedia, QStringLiteral("autre.mp4"));
        // Proves that the model does not know the text yet; without this the test could pass on an
        // ordinary, earlier commit.
        QVERIFY(!pAtelier->Modele().RepriseDisponible());
    }
    // A second model opened on the same folder reads the journal from the disk, as a new start of
    // the program would.
    TAtelierSpectacle oApres;
    oApres.Ouvre(sDossier);
    QVERIFY(oApres.Reprend());
    QCOMPARE(oApres.ValeurReglage(QStringLiteral("Toss"), QStringLiteral("Video")),
             QStringLiteral("autre.mp4"));
}

void TstAtelier::repriseProposee()
{
    {
        // This model goes at the end of the block without having been saved, and leaves its
        // journal behind like an interrupted session.
        TAtelierSpectacle oAvant;
        oAvant.Ouvre(sDossier);
        oAvant.AjouteCarte(QStringLiteral("Addition"), QStringLiteral("Aléas"));
    }
    oDialogues.lstReponsesQuestion = {true};
    TF_Atelier oAtelier(sDossier, &oDialogues);
    // The recovery is offered here and not by the constructor, so the answer has to be queued
    // before this call.
    oAtelier.Demarre();
    QCOMPARE(oDialogues.lstQuestions.size(), 1);
    // The card was never saved to the cards file; it can only come from the journal.
    QCOMPARE(Controle<QTableWidget>(&oAtelier, "tblCartes_Addition")->rowCount(), 1);
    // Declined: the journal is kept aside, not lost.
    TF_Atelier oAutre(sDossier, &oDialogues);
    oDialogues.lstReponsesQuestion = {false};
    oAutre.Demarre();
    // Gone from its usual place, the journal will not be offered again at the next start; the next
    // check finds it under another name in sessions/.
    QVERIFY(!QFile::exists(oAutre.Modele().CheminReprise()));
    QCOMPARE(QDir(sDossier + QStringLiteral("sessions"))
                 .entryList({QStringLiteral("atelier-reprise *.json")}, QDir::Files)
                 .size(),
             1);
}

// 26 pictures per team under the names the display looks for; pictures
// already there go to the bin.
void TstAtelier::imagesDeScore()
{
    QVERIFY(QDir().mkpath(sDossier + QStringLiteral("img/Mayo")));
    QFile oAncienne(sDossier + QStringLiteral("img/Mayo/Equipe mayo compteur 7 miams.jpg"));
    QVERIFY(oAncienne.open(QIODevice::WriteOnly));
    // Bytes that are easy to recognise, so the file can be followed into the bin and back again
    // after the undo.
    oAncienne.write("ancienne");
    oAncienne.close();
    TF_Atelier oAtelier(sDossier, &oDialogues);
    // Agrees to the one question asked, because a picture is already there.
    oDialogues.lstReponsesQuestion = {true};
    Controle<QAbstractButton>(&oAtelier, "btnImagesScore")->click();
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        for (int n = 0; n <= 25; ++n) {
            const QImage oImage(sDossier + CheminImageScore(sEquipe, n));
            // Loading the image proves more than the file's existence: a cut or empty file would
            // give a null image.
            QVERIFY2(!oImage.isNull(), qPrintable(CheminImageScore(sEquipe, n)));
            QCOMPARE(oImage.size(), QSize(540, 720));
        }
    }
    // The name is spelled out once in full, since elsewhere the test builds it with the same
    // function as the program. The folder has a capital and the file name has none.
    QCOMPARE(CheminImageScore(QStringLiteral("Mayo"), 25),
             QStringLiteral("img/Mayo/Equipe mayo compteur 25 miams.jpg"));
    const QStringList lstCorbeille =
        QDir(sDossier + QStringLiteral("corbeille")).entryList(QDir::Files);
    // Only one of the 52 names was taken, so only one file may have been moved.
    QCOMPARE(lstCorbeille.size(), 1);
    QFile oMiseDeCote(sDossier + QStringLiteral("corbeille/") + lstCorbeille.first());
    QVERIFY(oMiseDeCote.open(QIODevice::ReadOnly));
    QCOMPARE(oMiseDeCote.readAll(), QByteArray("ancienne"));
    oMiseDeCote.close();

    // One undo step puts every picture back as it was.
    Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->click();
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    QCOMPARE(Lit(QStringLiteral("img/Mayo/Equipe mayo compteur 7 miams.jpg")),
             QByteArray("ancienne"));
    // Ketchup had no pictures before, so putting things back means deleting all 26 of its files.
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Ketchup")).entryList(QDir::Files), QStringList());
}

namespace {

// A small picture of one colour.
void EcritImage(const QString &aChemin, const QColor &aCouleur, const char *aFormat = "PNG")
{
    QImage oImage(24, 32, QImage::Format_ARGB32);
    oImage.fill(aCouleur);
    QVERIFY(oImage.save(aChemin, aFormat));
}

// The teacher's 26 pictures, named in the ways cameras and people name
// them; picture n is grey n * 9.
QStringList ImagesPropres(const QString &aDossier)
{
    QStringList lstFichiers;
    for (int n = 0; n <= 25; ++n) {
        // Three ways of naming in turn: 0 gives ketchup_00.png, 1 gives 1.jpg and 2 gives "Score
        // 2.png". The position in the returned list equals the picture's number, which the tests
        // of refused sets rely on.
        const QString sNom = n % 3 == 0
            ? QStringLiteral("ketchup_%1.png").arg(n, 2, 10, QLatin1Char('0'))
            : n % 3 == 1 ? QStringLiteral("%1.jpg").arg(n)
                         : QStringLiteral("Score %1.png").arg(n);
        lstFichiers.append(aDossier + QLatin1Char('/') + sNom);
        // The grey tells the pictures apart once they are renamed: 25 gives 225, so every value
        // stays below 255. The format follows the extension.
        EcritImage(lstFichiers.last(), QColor(n * 9, n * 9, n * 9), n % 3 == 1 ? "JPG" : "PNG");
    }
    return lstFichiers;
}

QColor Centre(const QImage &aImage)
{
    // The middle of the picture, away from its edges.
    return aImage.pixelColor(aImage.width() / 2, aImage.height() / 2);
}

} // namespace

// The teacher's picture fills the frame of the drawn pictures.
void TstAtelier::imagesScoreSurUneImage()
{
    QTemporaryDir oAilleurs;
    const QString sFond = oAilleurs.path() + QStringLiteral("/classe.png");
    EcritImage(sFond, QColor(0, 160, 0));
    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    Controle<QTabWidget>(&oAtelier, "tabsAtelier")->setCurrentIndex(2);
    auto *pFond = Controle<QLineEdit>(&oAtelier, "edFondScore");
    // The field takes a dropped file directly; the button is pressed only once the background has
    // been chosen.
    Depose(pFond, pFond->rect().center(), {sFond});
    QVERIFY(pFond->text().endsWith(QStringLiteral("classe.png")));
    oDialogues.lstReponsesQuestion = {true};
    Controle<QAbstractButton>(&oAtelier, "btnImagesScore")->click();
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    const QImage oImage(sDossier + CheminImageScore(QStringLiteral("Mayo"), 3));
    QCOMPARE(oImage.size(), QSize(540, 720));
    // A point close to the left edge, where the background shows beside the drawing. The limits
    // leave room for scaling and JPEG loss around the green of 160 and the red of 0.
    const QColor oCoin = oImage.pixelColor(5, 300);
    QVERIFY2(oCoin.green() > 130 && oCoin.red() < 40, qPrintable(oCoin.name()));

    // A file that is not a picture is refused; the picture chosen stays.
    Depose(pFond, pFond->rect().center(), {FixtureMedia(QStringLiteral("pcm16.wav"))});
    // The list was empty before this drop, so the single error is the one about the sound file.
    QCOMPARE(oDialogues.lstErreurs.size(), 1);
    QVERIFY(pFond->text().endsWith(QStringLiteral("classe.png")));
    Controle<QAbstractButton>(&oAtelier, "btnRetirerFond")->click();
    QVERIFY(pFond->text().isEmpty());
}

// 26 of the teacher's files or nothing: the report names what is wrong and
// no picture changes.
void TstAtelier::imagesPropresRefusees_data()
{
    // "faute" selects the damage done to a complete set of 26 files, and "rapport" is the part of
    // the message that must name it.
    QTest::addColumn<QString>("faute");
    QTest::addColumn<QString>("rapport");
    QTest::addRow("une image manque") << "manque"
                                      << "Il manque l'image de : 12.";
    // The two files are named in the order in which they were dropped, and 07 counts as 7.
    QTest::addRow("deux images pour 7") << "double"
                                        << "Plusieurs images pour 7 : 7.jpg, 07.png.";
    QTest::addRow("une image illisible") << "illisible"
                                         << "Images illisibles";
    QTest::addRow("un fichier sans numéro") << "sans numéro"
                                            << "Sans numéro dans le nom : photo.png.";
}

void TstAtelier::imagesPropresRefusees()
{
    QFETCH(QString, faute);
    QFETCH(QString, rapport);
    QTemporaryDir oAilleurs;
    QStringList lstFichiers = ImagesPropres(oAilleurs.path());
    // The extra files go into a folder of their own, so they cannot overwrite one of the 26.
    const QString sAutre = oAilleurs.path() + QStringLiteral("/autres/");
    QVERIFY(QDir().mkpath(sAutre));
    if (faute == QStringLiteral("manque")) {
        // Index 12 is picture 12, and 25 files remain.
        lstFichiers.removeAt(12);
    } else if (faute == QStringLiteral("double")) {
        EcritImage(sAutre + QStringLiteral("07.png"), Qt::red);
        lstFichiers.append(sAutre + QStringLiteral("07.png"));
    } else if (faute == QStringLiteral("illisible")) {
        // Picture 20 keeps its valid name and loses its content. The file is closed when oAbimee
        // goes out of scope, before the drop reads it.
        QFile oAbimee(lstFichiers.at(20));
        QVERIFY(oAbimee.open(QIODevice::WriteOnly));
        oAbimee.write("pas une image");
    } else {
        // All 26 numbers are present here; the 27th file alone, having no number, must be enough
        // to refuse the set.
        EcritImage(sAutre + QStringLiteral("photo.png"), Qt::red);
        lstFichiers.append(sAutre + QStringLiteral("photo.png"));
    }
    QVERIFY(QDir().mkpath(sDossier + QStringLiteral("img/Ketchup")));
    // A picture already in place: if the files were copied before the whole set had been checked,
    // this one would be replaced.
    QFile oAncienne(sDossier + CheminImageScore(QStringLiteral("Ketchup"), 0));
    QVERIFY(oAncienne.open(QIODevice::WriteOnly));
    oAncienne.write("ancienne");
    oAncienne.close();

    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    Controle<QTabWidget>(&oAtelier, "tabsAtelier")->setCurrentIndex(2);
    auto *pBouton = Controle<QAbstractButton>(&oAtelier, "btnImagesPropresKetchup");
    Depose(pBouton, pBouton->rect().center(), lstFichiers);
    QCOMPARE(oDialogues.lstErreurs.size(), 1);
    QVERIFY2(oDialogues.lstErreurs.first().contains(rapport),
             qPrintable(oDialogues.lstErreurs.first()));
    QVERIFY(oDialogues.lstErreurs.first().contains(QStringLiteral("Rien n'a été changé")));
    // Nothing was added either: the folder still holds its single old file.
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Ketchup")).entryList(QDir::Files),
             QStringList {QFileInfo(oAncienne).fileName()});
    QCOMPARE(Lit(CheminImageScore(QStringLiteral("Ketchup"), 0)), QByteArray("ancienne"));
    // A refused set must not leave an empty step in the undo history.
    QVERIFY(!Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->isEnabled());
}

// Dropped at once or chosen in the dialog, the 26 pictures become the JPEG
// files the display looks for, each by the number in its name, in one step.
void TstAtelier::imagesPropresPrises()
{
    QTemporaryDir oAilleurs;
    const QStringList lstFichiers = ImagesPropres(oAilleurs.path());
    TF_Atelier oAtelier(sDossier, &oDialogues);
    oAtelier.show();
    Controle<QTabWidget>(&oAtelier, "tabsAtelier")->setCurrentIndex(2);
    auto *pKetchup = Controle<QAbstractButton>(&oAtelier, "btnImagesPropresKetchup");
    Depose(pKetchup, pKetchup->rect().center(), lstFichiers);
    // The Mayo button opens a file dialog, which the double answers with this list; Ketchup
    // received the same files by a drop.
    oDialogues.lstFichiersChoisis = {lstFichiers};
    Controle<QAbstractButton>(&oAtelier, "btnImagesPropresMayo")->click();
    QVERIFY2(oDialogues.lstErreurs.isEmpty(), qPrintable(oDialogues.lstErreurs.join(u'\n')));
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        QCOMPARE(QDir(sDossier + QStringLiteral("img/") + sEquipe).entryList(QDir::Files).size(),
                 26);
        for (int n : {0, 7, 12, 25}) {
            // Two thirds of the sources are PNG files, so reading JPEG back shows that they were
            // converted and not merely renamed.
            QImageReader oLecteur(sDossier + CheminImageScore(sEquipe, n));
            QCOMPARE(oLecteur.format(), QByteArray("jpeg"));
            const QImage oImage = oLecteur.read();
            // The teacher's pictures keep their own size; only the drawn ones are 540 by 720.
            QCOMPARE(oImage.size(), QSize(24, 32));
            // JPEG may shift a grey slightly. The allowance of 6 stays under the step of 9 between
            // neighbours: picture 7 is expected near 63, while pictures 6 and 8 are near 54 and
            // 72.
            QVERIFY2(qAbs(Centre(oImage).red() - n * 9) <= 6,
                     qPrintable(QString::number(n) + QLatin1Char(' ') + Centre(oImage).name()));
        }
    }
    // Each team's pictures are one step.
    Controle<QAbstractButton>(&oAtelier, "btnAnnuler")->click();
    // Mayo came last and is undone first; Ketchup must keep its whole set.
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Mayo")).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Ketchup")).entryList(QDir::Files).size(), 26);
}

// Without a clean copy of the sample the button says why; with one, the
// sample comes back after the teacher agrees.
void TstAtelier::spectacleExemple()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    auto *pBouton = Controle<QAbstractButton>(&oAtelier, "btnSpectacleExemple");
    // No sample folder has been given yet at this point.
    QVERIFY(!pBouton->isEnabled());
    QVERIFY(!pBouton->toolTip().isEmpty());
    oAtelier.FixeDossierExemple(QStringLiteral(CT_SOURCE_DIR "/demo/"));
    QVERIFY(pBouton->isEnabled());
    oDialogues.lstReponsesQuestion = {false};
    pBouton->click();
    // After a refusal the fixture's show is untouched, with its single Nuggets card.
    QCOMPARE(Controle<QTableWidget>(&oAtelier, "tblCartes_Nuggets")->rowCount(), 1);
    oDialogues.lstReponsesQuestion = {true};
    pBouton->click();
    // The open window must reload the show: the table now has the sample's ten cards without the
    // workshop being opened again.
    QCOMPARE(Controle<QTableWidget>(&oAtelier, "tblCartes_Nuggets")->rowCount(), 10);
    // The former show is set aside in a folder inside the show folder, so the teacher can still
    // get it back.
    QCOMPARE(
        QDir(sDossier).entryList({QStringLiteral("spectacle mis de côté *")}, QDir::Dirs).size(),
        1);
}

// Run from the build tree, the program finds the clean copy of the sample
// beside it, whole: the committed files as they are, the drawn pictures and
// sounds.
void TstAtelier::exempleDuDossierDeConstruction()
{
    const QString sProgramme = QStringLiteral(CT_SHOW_DIR "/");
    const QString sExemple = DossierExempleInstalle(sProgramme);
    QCOMPARE(sExemple, sProgramme + QStringLiteral("exemple/"));
    const QDir oSource(QStringLiteral(CT_SOURCE_DIR "/demo"));
    // Subdirectories are followed, so media files are compared as well as the text files at the
    // top.
    QDirIterator it(oSource.path(), QDir::Files, QDirIterator::Subdirectories);
    int iNbFichiers = 0;
    while (it.hasNext()) {
        const QString sRelatif = oSource.relativeFilePath(it.next());
        // These two serve the source tree and are not part of the show.
        if (sRelatif == QStringLiteral("CMakeLists.txt") || sRelatif == QStringLiteral("README.md"))
            continue;
        QFile oOriginal(it.filePath());
        QFile oCopie(sExemple + sRelatif);
        // The source is opened first and the copy next, so a file absent from the copy is reported
        // by its relative name.
        QVERIFY(oOriginal.open(QIODevice::ReadOnly));
        QVERIFY2(oCopie.open(QIODevice::ReadOnly), qPrintable(sRelatif));
        QVERIFY2(oCopie.readAll() == oOriginal.readAll(), qPrintable(sRelatif));
        ++iNbFichiers;
    }
    // Without this, a wrong source path would give an empty loop and a test that passes without
    // comparing anything.
    QVERIFY(iNbFichiers > 10);
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        for (int n = 0; n <= 25; ++n)
            QVERIFY2(QFileInfo(sExemple + CheminImageScore(sEquipe, n)).size() > 0,
                     qPrintable(CheminImageScore(sEquipe, n)));
    }
    QVERIFY(QFileInfo(sExemple + QStringLiteral("son/buzzer-ketchup.wav")).size() > 0);
    QVERIFY(QFileInfo(sExemple + QStringLiteral("son/buzzer-mayo.wav")).size() > 0);

    // The workshop puts it back into a show folder.
    TF_Atelier oAtelier(sDossier, &oDialogues);
    // Points the workshop at the built copy, which joins the two halves of the test: what the
    // build makes is what the button restores.
    oAtelier.FixeDossierExemple(sExemple);
    oDialogues.lstReponsesQuestion = {true};
    Controle<QAbstractButton>(&oAtelier, "btnSpectacleExemple")->click();
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    // The sound is compared byte for byte with the built copy, so an empty or cut file would not
    // pass.
    QCOMPARE(Lit(QStringLiteral("son/buzzer-mayo.wav")), [&] {
        QFile oFichier(sExemple + QStringLiteral("son/buzzer-mayo.wav"));
        return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray();
    }());
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Ketchup")).entryList(QDir::Files).size(), 26);
}

void TstAtelier::nomsAccessibles()
{
    TF_Atelier oAtelier(sDossier, &oDialogues);
    // The search goes through all levels, so controls on tabs that are not shown are checked too.
    const QList<QWidget *> lstControles = oAtelier.findChildren<QWidget *>();
    for (QWidget *pControle : lstControles) {
        // Only the kinds of control a user acts on are kept; labels and plain containers need no
        // name here.
        const bool bControle = qobject_cast<QAbstractButton *>(pControle) ||
            qobject_cast<QComboBox *>(pControle) || qobject_cast<QSpinBox *>(pControle) ||
            qobject_cast<QLineEdit *>(pControle) || qobject_cast<QAbstractItemView *>(pControle);
        // Qt's own inner parts (the spin boxes' line edits) are left out.
        if (!bControle || pControle->objectName().isEmpty() ||
            pControle->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        // The message gives the object's name, which is how the control is found in the code.
        QVERIFY2(!pControle->accessibleName().isEmpty(), qPrintable(pControle->objectName()));
    }
}

// Opened from the console, the workshop leaves the running game alone.
void TstAtelier::ouvertParLaConsole()
{
    // A whole console with its own show folder and its own dialogues; the members prepared by
    // init() are not used by this test.
    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    oBanc.Demarre();
    const QByteArray oAvant = [&] {
        QFile oFichier(oBanc.Dossier() + TAtelierSpectacle::FichierCartes());
        return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray();
    }();
    Controle<QAbstractButton>(oBanc.pCommandes, "btnAtelier")->click();
    // Found among the children of the commands window, which therefore owns it; isWindow() below
    // checks that it is nevertheless a window of its own.
    auto *pAtelier = Controle<TF_Atelier>(oBanc.pCommandes, "frmAtelier");
    QVERIFY(pAtelier->isVisible());
    QVERIFY(pAtelier->isWindow());
    // Tells the teacher that changes take effect at the next start and not in the game under way.
    QVERIFY(Controle<QLabel>(pAtelier, "lblProchainDemarrage")
                ->text()
                .contains(QStringLiteral("prochain démarrage")));
    // A second click brings the same window.
    Controle<QAbstractButton>(oBanc.pCommandes, "btnAtelier")->click();
    // Counting the children shows that the second click created nothing, even a hidden window.
    QCOMPARE(oBanc.pCommandes->findChildren<TF_Atelier *>().size(), 1);
    QVERIFY(!oAvant.isEmpty());
    pAtelier->Modele().AjouteCarte(QStringLiteral("Toss"), QStringLiteral("Aléas"));
    // Saved before closing, so no question about unsaved changes has to be answered; the queue is
    // emptied just below.
    pAtelier->Modele().Enregistre();
    oBanc.oDialogues.lstReponsesQuestion = {};
    pAtelier->close();
    oBanc.Arrete();
}

QTEST_MAIN(TstAtelier)
#include "tst_atelier.moc"
