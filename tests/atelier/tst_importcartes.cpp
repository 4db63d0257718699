// The workshop's spreadsheet import: cells pasted or a file read, a preview
// of what each row would do, the fixes of near-miss competences, and the
// import itself as one undo step of the workshop.

#include "atelier/UF_Atelier.h"
#include "atelier/UF_ImportCartes.h"
#include "catalogues/ImportCartes.h"
#include "catalogues/Tableur.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Each test clicks through the real workshop and import windows, with the dialogs replaced by
// oDialogues: a test sets the answers it wants, clicks, then reads the questions and errors that
// were recorded. The answers must be in place before the click, since the dialog is met while
// click() runs.
class TstImportCartes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void collageCorrigeImporteAnnule();
    void classeurParLaFenetre_data();
    void classeurParLaFenetre();
    void fichierRefuse_data();
    void fichierRefuse();
    void modeleEtExport();
    void toutesLesCorrections();
    void nomsAccessibles();

private:
    // Opens the import window from the workshop.
    TF_ImportCartes *OuvreImport();
    QByteArray Lit(const QString &aRelatif) const;
    QStringList Colonne(const char *aTable, int aColonne) const;

    std::unique_ptr<QTemporaryDir> pDossier;
    QString sDossier;
    // The workshop receives the address of this object, so init() assigns a new value into it
    // instead of making another object. Declared before pAtelier, it is also destroyed after the
    // workshop.
    TDialoguesFactices oDialogues;
    std::unique_ptr<TF_Atelier> pAtelier;
};

namespace {

const QString kFixtures = QStringLiteral(CT_FIXTURES_DIR "/");

// The preview's columns read by the tests.
constexpr int kColonneNumero = 2;
// Columns count from 0. The next one, 6, shows the proposed fix and is read directly in
// toutesLesCorrections().
constexpr int kColonneResultat = 5;

QStringList ColonneDe(QTableWidget *aTable, int aColonne)
{
    // A cell without an item gives an empty string, so the list keeps one entry per row and its
    // indexes stay those of the preview.
    QStringList lst;
    for (int i = 0; i < aTable->rowCount(); ++i)
        lst.append(aTable->item(i, aColonne) ? aTable->item(i, aColonne)->text() : QString());
    return lst;
}

// Each row's result cut before its details ("Erreur", "Nouvelle carte"…).
QStringList Resultats(QTableWidget *aTable)
{
    // The cut falls at the first space followed by a colon, a semicolon or an opening bracket:
    // "Erreur : x" gives "Erreur". A text without such a mark is kept whole, which is why
    // "Remplace la carte Toss_5" can be compared in full.
    QStringList lst;
    for (const QString &s : ColonneDe(aTable, kColonneResultat))
        lst.append(s.section(QRegularExpression(QStringLiteral(" [:;(]")), 0, 0));
    return lst;
}

} // namespace

void TstImportCartes::init()
{
    // A new folder for each test, as some of them save the show: their changes must not reach the
    // next test or the fixtures themselves.
    pDossier = std::make_unique<QTemporaryDir>();
    QVERIFY(pDossier->isValid());
    // File names are appended directly to this path, so the slash at its end is needed.
    sDossier = pDossier->path() + QLatin1Char('/');
    for (const QString &sFichier :
         {TAtelierSpectacle::FichierCartes(), TAtelierSpectacle::FichierMenus(),
          TAtelierSpectacle::FichierReglages()})
        QVERIFY(
            QFile::copy(kFixtures + QStringLiteral("atelier/") + sFichier, sDossier + sFichier));
    // Answers and messages left by the previous test would otherwise be counted in this one, for
    // instance where a test expects exactly one question.
    oDialogues = TDialoguesFactices();
    pAtelier = std::make_unique<TF_Atelier>(sDossier, &oDialogues);
}

void TstImportCartes::cleanup()
{
    // The workshop goes first, since resetting pDossier deletes the folder the workshop was opened
    // on.
    pAtelier.reset();
    pDossier.reset();
}

TF_ImportCartes *TstImportCartes::OuvreImport()
{
    Controle<QAbstractButton>(pAtelier.get(), "btnImporterCartes")->click();
    auto *pImport = Controle<TF_ImportCartes>(pAtelier.get(), "frmImportCartes");
    // The window is looked up below the workshop, yet it has to be a visible window of its own.
    // Otherwise the result is null and the caller's QVERIFY ends the test.
    return pImport->isVisible() && pImport->isWindow() ? pImport : nullptr;
}

QByteArray TstImportCartes::Lit(const QString &aRelatif) const
{
    QFile oFichier(sDossier + aRelatif);
    // The marker keeps a missing file apart from an empty one, which would give an empty array.
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

QStringList TstImportCartes::Colonne(const char *aTable, int aColonne) const
{
    return ColonneDe(Controle<QTableWidget>(pAtelier.get(), aTable), aColonne);
}

// Cells as a spreadsheet puts them on the clipboard: the preview tells each
// row's fate, a near-miss competence is fixed in one click, and only
// "Importer" changes the workshop, in one step that "Annuler" takes back.
void TstImportCartes::collageCorrigeImporteAnnule()
{
    // Taken from the model before the import, these bytes serve twice: the file on disk must still
    // equal them after "Importer", and the model must equal them again after the undo.
    const QByteArray oCartesAvant = pAtelier->Modele().Etat().docCartes.Octets();
    const QByteArray oMenusAvant = pAtelier->Modele().Etat().docMenus.Octets();
    TF_ImportCartes *pImport = OuvreImport();
    QVERIFY(pImport);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Épreuve\tN°\tCompétence\tTitre\r\n"
                       "Toss\t5\tAléas\t\r\n" // the catalogue writes it Toss_05
                       "Toss\t1\tCulture G\t\r\n"
                       "Nuggets\t7\tprevension\t\r\n"
                       "Menus bleu\t3\tCellule de crise\t\"Menu Séisme\"\r\n"
                       "Addition\tdeux\tAléas\t\r\n"));
    Controle<QAbstractButton>(pImport, "btnColler")->click();
    auto *pApercu = Controle<QTableWidget>(pImport, "tblApercu");
    // The show holds Toss_05 with another competence, so pasting Toss 5 replaces that card:
    // numbers are compared by value, not by spelling. Toss 1 already has the pasted competence and
    // stays unchanged.
    QCOMPARE(Resultats(pApercu),
             (QStringList {QStringLiteral("Remplace la carte Toss_5"), QStringLiteral("Inchangée"),
                           QStringLiteral("Erreur"), QStringLiteral("Nouvelle carte"),
                           QStringLiteral("Erreur")}));
    QVERIFY(pApercu->item(2, kColonneResultat)->text().contains(QStringLiteral("« prevension »")));
    QVERIFY(pApercu->item(4, kColonneResultat)->text().contains(QStringLiteral("numéro « deux »")));
    // Nothing is changed before "Importer", fixes included.
    auto *pCorriger = Controle<QAbstractButton>(pApercu, "btnCorriger_4");
    QCOMPARE(pCorriger->text(), QStringLiteral("Corriger en « Prévention »"));
    pCorriger->click();
    QCOMPARE(Resultats(pApercu).at(2), QStringLiteral("Nouvelle carte"));
    // The fix went into the preview alone: the workshop has neither an undo step nor an unsaved
    // change yet.
    QVERIFY(!pAtelier->Modele().PeutAnnuler());
    QVERIFY(!pAtelier->Modele().EstModifie());

    // One row still in error: the teacher is told it is left out.
    oDialogues.lstReponsesQuestion = {true};
    Controle<QAbstractButton>(pImport, "btnImporter")->click();
    // One question for the whole import, about the row whose number is "deux"; the four other rows
    // are valid by now.
    QCOMPARE(oDialogues.lstQuestions.size(), 1);
    QVERIFY(oDialogues.lstQuestions.first().startsWith(QStringLiteral("1 ligne en erreur")));
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    // Card 5 took its new competence in place: the table still has two rows in the same order.
    QCOMPARE(Colonne("tblCartes_Toss", 1),
             (QStringList {QStringLiteral("Culture G"), QStringLiteral("Aléas")}));
    QCOMPARE(Colonne("tblCartes_Nuggets", 0).last(), QStringLiteral("7"));
    QCOMPARE(Colonne("tblCartes_Nuggets", 1).last(), QStringLiteral("Prévention"));
    QCOMPARE(Colonne("tblCartes_MenusB", 2).last(), QStringLiteral("Menu Séisme"));
    // The preview now finds them in the workshop.
    QCOMPARE(Resultats(pApercu),
             (QStringList {QStringLiteral("Inchangée"), QStringLiteral("Inchangée"),
                           QStringLiteral("Inchangée"), QStringLiteral("Inchangée"),
                           QStringLiteral("Erreur")}));
    // The row in error is still listed, but with the others unchanged there is nothing left to
    // import.
    QVERIFY(!Controle<QAbstractButton>(pImport, "btnImporter")->isEnabled());
    // Importing changes the workshop in memory; the file on disk waits for the saving.
    QCOMPARE(Lit(TAtelierSpectacle::FichierCartes()), oCartesAvant);

    // One undo step brings everything back.
    Controle<QAbstractButton>(pAtelier.get(), "btnAnnuler")->click();
    // The replaced card and the two new ones were one step, so a single undo leaves nothing more
    // to undo.
    QVERIFY(!pAtelier->Modele().PeutAnnuler());
    QCOMPARE(pAtelier->Modele().Etat().docCartes.Octets(), oCartesAvant);
    QCOMPARE(pAtelier->Modele().Etat().docMenus.Octets(), oMenusAvant);
    QCOMPARE(Colonne("tblCartes_MenusB", 0),
             (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    // Shown again, the preview is made against the workshop as it is.
    pImport->hide();
    // The same table is read after reopening: preview row 3, unchanged before the undo, has to be
    // a new card again, which shows that the comparison was made afresh.
    Controle<QAbstractButton>(pAtelier.get(), "btnImporterCartes")->click();
    QCOMPARE(Resultats(pApercu).at(3), QStringLiteral("Nouvelle carte"));
    // It goes with the workshop.
    pAtelier->show();
    QVERIFY(pAtelier->close());
    QVERIFY(!pImport->isVisible());
}

// Spreadsheet files written by LibreOffice, chosen in the open dialog.
void TstImportCartes::classeurParLaFenetre_data()
{
    // Both formats go through the same checks, so the two workbooks must hold the same rows: a
    // card added to one has to be added to the other.
    QTest::addColumn<QString>("fichier");
    QTest::addRow("xlsx") << QStringLiteral("cartes.xlsx");
    QTest::addRow("ods") << QStringLiteral("cartes.ods");
}

void TstImportCartes::classeurParLaFenetre()
{
    QFETCH(QString, fichier);
    TF_ImportCartes *pImport = OuvreImport();
    QVERIFY(pImport);
    oDialogues.lstReponsesOuverture = {kFixtures + QStringLiteral("classeurs/") + fichier};
    Controle<QAbstractButton>(pImport, "btnOuvrirFichier")->click();
    QVERIFY2(oDialogues.lstErreurs.isEmpty(), qPrintable(oDialogues.lstErreurs.join(u'\n')));
    QVERIFY(oDialogues.lstFiltresOuverture.first().contains(QStringLiteral("*.xlsx")));
    QVERIFY(Controle<QLabel>(pImport, "lblSource")->text().contains(fichier));
    auto *pApercu = Controle<QTableWidget>(pImport, "tblApercu");
    // The numbers arrive as plain whole numbers, "1" and not "1.0". Two rows carry the number 3,
    // and the next check gives them different fates.
    QCOMPARE(ColonneDe(pApercu, kColonneNumero),
             (QStringList {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("3"),
                           QStringLiteral("3"), QStringLiteral("100")}));
    QCOMPARE(Resultats(pApercu),
             (QStringList {QStringLiteral("Inchangée"), QStringLiteral("Nouvelle carte"),
                           QStringLiteral("Nouvelle carte"), QStringLiteral("Erreur"),
                           QStringLiteral("Nouvelle carte")}));
    // The row in error is told first; "Annuler" leaves the show as it is.
    oDialogues.lstReponsesQuestion = {false, true};
    Controle<QAbstractButton>(pImport, "btnImporter")->click();
    // Checked between the two clicks, as this is where a refused import could have left an undo
    // step.
    QVERIFY(!pAtelier->Modele().PeutAnnuler());
    Controle<QAbstractButton>(pImport, "btnImporter")->click();
    // The copied show has no Addition card, so the imported one is alone in its table and keeps
    // its number 100 instead of becoming 1.
    QCOMPARE(Colonne("tblCartes_Addition", 0), QStringList {QStringLiteral("100")});
    QCOMPARE(Colonne("tblCartes_MenusB", 2).last(),
             QStringLiteral("Les volcans; le \"feu\" sur deux lignes"));
    Controle<QAbstractButton>(pAtelier.get(), "btnEnregistrer")->click();
    // A semicolon separates the card from its title in this file, and this title holds one too,
    // with double quotes. It is written as it stands, without quoting or escaping.
    QVERIFY(Lit(TAtelierSpectacle::FichierMenus())
                .contains("MenusB_12;Les volcans; le \"feu\" sur deux lignes"));
    QVERIFY(
        Lit(TAtelierSpectacle::FichierCartes()).contains("Addition_100;R\xC3\xB4le des acteurs"));
}

// A file that cannot be imported says why, in French; the preview and the
// show are left as they were.
void TstImportCartes::fichierRefuse_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu"); // "<absent>": no such file
    QTest::addColumn<QString>("raison");
    // The marker cannot be confused with the empty content of the next row, which makes a real
    // file of zero bytes.
    QTest::addRow("absent") << QStringLiteral("cartes.csv") << QByteArray("<absent>")
                            << QStringLiteral("fichier introuvable");
    QTest::addRow("vide") << QStringLiteral("cartes.csv") << QByteArray()
                          << QStringLiteral("il est vide");
    QTest::addRow("sans ligne des titres")
        << QStringLiteral("cartes.csv") << QByteArray("Toss;1;Culture G\r\n")
        << QStringLiteral("ligne des titres introuvable");
    // The content decides, not the extension: this text is refused although its name ends in
    // .xlsx.
    QTest::addRow("CSV nommé .xlsx") << QStringLiteral("cartes.xlsx")
                                     << QByteArray("\xC3\x89preuve;N\xC2\xB0;Comp\xC3\xA9tence\r\n")
                                     << QStringLiteral("ni un classeur .xlsx ni un classeur .ods");
    QTest::addRow("ancien Excel") << QStringLiteral("cartes.xls")
                                  << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                                  << QStringLiteral("ancien format Excel (.xls)");
    // This content begins as a workbook but breaks off, so the reason differs from the one given
    // for a file that is no workbook at all.
    QTest::addRow("classeur coupé")
        << QStringLiteral("cartes.xlsx") << QByteArray("PK\x03\x04zz") << QStringLiteral("abîmé");
}

void TstImportCartes::fichierRefuse()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    QTemporaryDir oAilleurs;
    const QString sChemin = oAilleurs.path() + QLatin1Char('/') + nom;
    // For the marker nothing is written, and the path handed to the dialog leads to no file.
    if (contenu != "<absent>") {
        QFile oFichier(sChemin);
        QVERIFY(oFichier.open(QIODevice::WriteOnly));
        oFichier.write(contenu);
    }
    TF_ImportCartes *pImport = OuvreImport();
    QVERIFY(pImport);
    // A valid preview is made first, so that the end of the test can tell a preview left alone
    // from one that was emptied by the refusal.
    Controle<QPlainTextEdit>(pImport, "edCollage")
        ->setPlainText(QStringLiteral("Épreuve\tN°\tCompétence\nAddition\t1\tAléas\n"));
    const QByteArray oAvant = pAtelier->Modele().Etat().docCartes.Octets();

    oDialogues.lstReponsesOuverture = {sChemin};
    Controle<QAbstractButton>(pImport, "btnOuvrirFichier")->click();
    // Exactly one message, which begins with the file's name and goes on with the reason of the
    // data row.
    QCOMPARE(oDialogues.lstErreurs.size(), 1);
    QVERIFY2(oDialogues.lstErreurs.first().startsWith(QStringLiteral("Le fichier « ") + nom +
                                                      QStringLiteral(" » ne peut pas être "
                                                                     "importé : ")),
             qPrintable(oDialogues.lstErreurs.first()));
    QVERIFY2(oDialogues.lstErreurs.first().contains(raison),
             qPrintable(oDialogues.lstErreurs.first()));
    QCOMPARE(Resultats(Controle<QTableWidget>(pImport, "tblApercu")),
             QStringList {QStringLiteral("Nouvelle carte")});
    QCOMPARE(pAtelier->Modele().Etat().docCartes.Octets(), oAvant);
    QVERIFY(!pAtelier->Modele().PeutAnnuler());
}

// The template and the export are CSV files of the same form: the export
// read back through the window finds every card unchanged. A file already
// there is replaced only when the teacher agrees.
void TstImportCartes::modeleEtExport()
{
    TF_ImportCartes *pImport = OuvreImport();
    QVERIFY(pImport);
    QTemporaryDir oAilleurs;
    // Chosen without an extension on purpose: the window has to add .csv, and the file is looked
    // for under that name below.
    const QString sModele = oAilleurs.path() + QStringLiteral("/modèle");
    oDialogues.lstReponsesSauvegarde = {sModele};
    Controle<QAbstractButton>(pImport, "btnModele")->click();
    QVERIFY(oDialogues.lstSauvegardesProposees.first().endsWith(
        QStringLiteral("/Modèle des cartes.csv")));
    QFile oModele(sModele + QStringLiteral(".csv"));
    QVERIFY(oModele.open(QIODevice::ReadOnly));
    QCOMPARE(oModele.readAll(), ModeleImportCsv());

    const QString sExport = oAilleurs.path() + QStringLiteral("/cartes.csv");
    {
        // The block closes the old file, so its bytes are on disk before the export meets it.
        QFile oAncien(sExport);
        QVERIFY(oAncien.open(QIODevice::WriteOnly));
        oAncien.write("ancien");
    }
    // Each click asks for the path again, so the same answer is given twice. The question about
    // replacing is refused first and agreed to the second time.
    oDialogues.lstReponsesSauvegarde = {sExport, sExport};
    oDialogues.lstReponsesQuestion = {false, true};
    Controle<QAbstractButton>(pImport, "btnExporter")->click();
    QFile oExport(sExport);
    QVERIFY(oExport.open(QIODevice::ReadOnly));
    QCOMPARE(oExport.readAll(), QByteArray("ancien"));
    // Closed before the second export, as a QFile that is still open cannot be opened again to
    // read the new content.
    oExport.close();
    Controle<QAbstractButton>(pImport, "btnExporter")->click();
    QCOMPARE(oDialogues.lstQuestions.size(), 2);
    QVERIFY(oExport.open(QIODevice::ReadOnly));
    const TTableau oLu = LitCsv(oExport.readAll());
    QCOMPARE(oLu.vLignes.first(), EnteteModeleImport());
    // Every card of the workshop's seven readable card lines.
    QCOMPARE(oLu.vLignes.size(), 1 + 7);

    // The round trip: had the export lost or altered a number, a competence or a title, its row
    // would show something other than "Inchangée".
    oDialogues.lstReponsesOuverture = {sExport};
    Controle<QAbstractButton>(pImport, "btnOuvrirFichier")->click();
    QVERIFY(oDialogues.lstErreurs.isEmpty());
    QCOMPARE(Resultats(Controle<QTableWidget>(pImport, "tblApercu")),
             QStringList(7, QStringLiteral("Inchangée")));
}

// "Appliquer les corrections" fixes every row at once; past a few hundred
// rows to fix, the rows show the fix without a button of their own.
void TstImportCartes::toutesLesCorrections()
{
    TF_ImportCartes *pImport = OuvreImport();
    QVERIFY(pImport);
    QString sCollage = QStringLiteral("Épreuve\tN°\tCompétence\n");
    for (int n = 1; n <= 201; ++n)
        sCollage += QStringLiteral("Addition\t%1\tAlea\n").arg(n);
    Controle<QPlainTextEdit>(pImport, "edCollage")->setPlainText(sCollage);
    auto *pApercu = Controle<QTableWidget>(pImport, "tblApercu");
    QVERIFY(ControleEventuel<QAbstractButton>(pApercu, "btnCorriger_201"));
    QVERIFY(!ControleEventuel<QAbstractButton>(pApercu, "btnCorriger_202"));
    // Row 200 is card 201, the one without a button: its fix is shown as text in the cell.
    QCOMPARE(pApercu->item(200, 6)->text(), QStringLiteral("« Aléas »"));
    // "Alea" is no known competence, so all rows are in error and there is nothing to import until
    // the fixes are applied.
    QVERIFY(!Controle<QAbstractButton>(pImport, "btnImporter")->isEnabled());
    Controle<QAbstractButton>(pImport, "btnAppliquerCorrections")->click();
    // Card 201 is fixed with the others, although it had no button of its own.
    QCOMPARE(Resultats(pApercu), QStringList(201, QStringLiteral("Nouvelle carte")));
    QVERIFY(!Controle<QAbstractButton>(pImport, "btnAppliquerCorrections")->isEnabled());
    QVERIFY(!pAtelier->Modele().PeutAnnuler());
}

void TstImportCartes::nomsAccessibles()
{
    TF_ImportCartes *pImport = OuvreImport();
    QVERIFY(pImport);
    // With a fix button in the preview.
    Controle<QPlainTextEdit>(pImport, "edCollage")
        ->setPlainText(QStringLiteral("Épreuve\tN°\tCompétence\nAddition\t1\tAlea\n"));
    // Makes sure that a button created for a row is among the controls walked through below, not
    // only the fixed ones of the window.
    QVERIFY(ControleEventuel<QAbstractButton>(pImport, "btnCorriger_2"));
    for (QWidget *pControle : pImport->findChildren<QWidget *>()) {
        // Buttons, tables or lists, and the paste field are the kinds checked; labels and plain
        // containers are passed over.
        const bool bControle = qobject_cast<QAbstractButton *>(pControle) ||
            qobject_cast<QAbstractItemView *>(pControle) ||
            qobject_cast<QPlainTextEdit *>(pControle);
        // Qt's own inner parts (the table's headers) are left out.
        if (!bControle || pControle->objectName().isEmpty() ||
            pControle->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        // The object name is the failure message, so it tells which control lacks its accessible
        // name.
        QVERIFY2(!pControle->accessibleName().isEmpty(), qPrintable(pControle->objectName()));
    }
}

// Real widgets and the clipboard need a QApplication, which this macro creates before running the
// tests.
QTEST_MAIN(TstImportCartes)
#include "tst_importcartes.moc"
