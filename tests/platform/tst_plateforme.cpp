#include "platform/Plateforme.h"
#include "platform/Traductions.h"
#include "support/Doubles.h"
#include "util/Erreurs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

// Acts on the next modal window as soon as it is up (the real dialogs run
// their own loop).
void QuandModal(const std::function<void(QWidget *)> &aAction)
{
    // Must be armed before the blocking call. Until a modal window is up, each tick of 10 ms finds
    // nothing and the timer keeps running.
    auto *pMinuterie = new QTimer;
    QObject::connect(pMinuterie, &QTimer::timeout, pMinuterie, [pMinuterie, aAction] {
        if (QWidget *pModal = QApplication::activeModalWidget()) {
            pMinuterie->stop();
            // Deletion waits for the event loop because the running lambda belongs to this timer's
            // connection.
            pMinuterie->deleteLater();
            aAction(pModal);
        }
    });
    pMinuterie->start(10);
}

// Sorted, since the order of the buttons depends on the platform's layout: "Annuler" comes before
// "OK" whichever is shown first.
QStringList TextesBoutons(QMessageBox *aBoite)
{
    QStringList lst;
    for (QAbstractButton *pBouton : aBoite->buttons())
        lst << pBouton->text();
    lst.sort();
    return lst;
}

} // namespace

class TstPlateforme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void executeProtege_data();
    void executeProtege();
    void servicesReels();
    void hasard();
    void questionOkAnnuler_data();
    void questionOkAnnuler();
    void afficheErreur();
    void demandeFichierSauvegarde_data();
    void demandeFichierSauvegarde();
};

void TstPlateforme::initTestCase()
{
    // The program runs with Qt's French texts; the tests below check that the
    // program's own button texts hold with them.
    ChargeTraductions(*QCoreApplication::instance());
    // Qt's French file may not be installed; the check is then left out and the other tests still
    // run.
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                      QStringLiteral("/qtbase_fr.qm")))
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annuler"));
}

void TstPlateforme::executeProtege_data()
{
    // An exception cannot be a table value, so a number selects what the test throws: 0 nothing, 1
    // an EErreur, 2 a standard exception, 3 a plain int.
    QTest::addColumn<int>("genre");
    QTest::addColumn<QStringList>("erreurs");
    QTest::addRow("sans erreur") << 0 << QStringList();
    QTest::addRow("EErreur") << 1
                             << QStringList {
                                    QStringLiteral("''x'' n'est pas une valeur entière valide")};
    QTest::addRow("exception standard") << 2 << QStringList {QStringLiteral("disque plein")};
    // A thrown int carries no message, so a fixed text is expected.
    QTest::addRow("autre chose") << 3 << QStringList {QStringLiteral("Erreur inattendue.")};
}

void TstPlateforme::executeProtege()
{
    QFETCH(int, genre);
    QFETCH(QStringList, erreurs);
    TDialoguesFactices oDialogues;
    bool bFini = false;
    ExecuteProtege(&oDialogues, nullptr, [&] {
        if (genre == 1)
            throw EErreur(QStringLiteral("''x'' n'est pas une valeur entière valide"));
        if (genre == 2)
            throw std::runtime_error("disque plein");
        if (genre == 3)
            throw 42;
        // Reached only when nothing was thrown, which shows that the action ran to its end in row
        // 0.
        bFini = true;
    });
    // One message per failure and none for success; the list comparison would also catch an error
    // reported twice.
    QCOMPARE(oDialogues.lstErreurs, erreurs);
    QCOMPARE(bFini, genre == 0);
    // Without dialogs the error is dropped, never thrown on.
    ExecuteProtege(nullptr, nullptr, [] { throw EErreur(QStringLiteral("perdu")); });
}

void TstPlateforme::servicesReels()
{
    // These paths are only compared as text, so they need not exist.
    const TServices oServices =
        ServicesReels(QStringLiteral("/show/"), QStringLiteral("/show/jeu.ini"));
    QCOMPARE(oServices.sDossierProgramme, QStringLiteral("/show/"));
    QCOMPARE(oServices.sCheminIni, QStringLiteral("/show/jeu.ini"));
    QVERIFY(oServices.pDialogues && oServices.pOuvreur && oServices.pLecteurs);
    QVERIFY(oServices.fHasard && oServices.fMaintenant);
    QCOMPARE(oServices.fMaintenant(), 0.0);
    // The services live for the program: a second call hands the same ones.
    const TServices oAutres =
        ServicesReels(QStringLiteral("/show/"), QStringLiteral("/show/jeu.ini"));
    // Pointers are compared, not contents: both calls must hand over the very same objects.
    QCOMPARE(oAutres.pDialogues, oServices.pDialogues);
    QCOMPARE(oAutres.pLecteurs, oServices.pLecteurs);
}

void TstPlateforme::hasard()
{
    const auto fHasard = ServicesReels(QString(), QString()).fHasard;
    // A zero or negative bound gives 0. The bound itself is excluded, so 1 leaves only 0 as well.
    QCOMPARE(fHasard(0), 0);
    QCOMPARE(fHasard(-3), 0);
    QCOMPARE(fHasard(1), 0);
    QList<int> lstVus(5, 0);
    for (int i = 0; i < 1000; ++i) {
        const int n = fHasard(5);
        // The range is checked before the number serves as an index into the five counters.
        QVERIFY(n >= 0 && n < 5);
        ++lstVus[n];
    }
    // With even draws each value is expected about 200 times in 1000, so a counter still at zero
    // means a value that cannot come, not bad luck.
    QVERIFY(!lstVus.contains(0)); // every answer of the quit question can come
}

void TstPlateforme::questionOkAnnuler_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<bool>("attendu");
    QTest::addRow("OK") << QStringLiteral("OK") << true;
    QTest::addRow("Annuler") << QStringLiteral("Annuler") << false;
    // The empty name stands for the Escape key, which must count as a refusal.
    QTest::addRow("Échap") << QString() << false;
}

void TstPlateforme::questionOkAnnuler()
{
    QFETCH(QString, bouton);
    QFETCH(bool, attendu);
    const TServices oServices = ServicesReels(QString(), QString());
    QString sTitre, sTexte;
    QStringList lstBoutons;
    bool bQuestion = false;
    QuandModal([&](QWidget *aModal) {
        auto *pBoite = qobject_cast<QMessageBox *>(aModal);
        // Closing a window of another kind lets the blocked call return, and the comparisons below
        // then fail.
        if (!pBoite) {
            aModal->close();
            return;
        }
        // Everything is read before the answer, because the box ends with it.
        sTitre = pBoite->windowTitle();
        sTexte = pBoite->text();
        bQuestion = pBoite->icon() == QMessageBox::Question;
        lstBoutons = TextesBoutons(pBoite);
        if (bouton.isEmpty()) {
            QTest::keyClick(pBoite, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *pBouton : pBoite->buttons())
            if (pBouton->text() == bouton)
                pBouton->click();
    });
    // The carriage returns and quotes must reach the box unchanged: the text is compared whole
    // with this one.
    const QString sQuestion = QStringLiteral("Pour quitter, faut-il : \r\r- Appuyer sur \"OK\" ?");
    QCOMPARE(oServices.pDialogues->QuestionOkAnnuler(nullptr, QStringLiteral("DERNIERE QUESTION"),
                                                     sQuestion),
             attendu);
    QCOMPARE(sTitre, QStringLiteral("DERNIERE QUESTION"));
    QCOMPARE(sTexte, sQuestion);
    QVERIFY(bQuestion);
    QCOMPARE(lstBoutons, (QStringList {QStringLiteral("Annuler"), QStringLiteral("OK")}));
}

void TstPlateforme::afficheErreur()
{
    const TServices oServices = ServicesReels(QString(), QString());
    QString sTitre, sTexte;
    QStringList lstBoutons;
    bool bCritique = false;
    QuandModal([&](QWidget *aModal) {
        if (auto *pBoite = qobject_cast<QMessageBox *>(aModal)) {
            sTitre = pBoite->windowTitle();
            sTexte = pBoite->text();
            bCritique = pBoite->icon() == QMessageBox::Critical;
            lstBoutons = TextesBoutons(pBoite);
        }
        // Outside the test on the type, so that any modal window is closed and the call below can
        // return. No button needs a click.
        aModal->close();
    });
    oServices.pDialogues->AfficheErreur(nullptr, QStringLiteral("Impossible d'ouvrir le fichier."));
    QCOMPARE(sTitre, QStringLiteral("Crokal Tamba"));
    QCOMPARE(sTexte, QStringLiteral("Impossible d'ouvrir le fichier."));
    QVERIFY(bCritique);
    QCOMPARE(lstBoutons, QStringList {QStringLiteral("OK")});
}

void TstPlateforme::demandeFichierSauvegarde_data()
{
    QTest::addColumn<bool>("dossierPresent");
    QTest::addColumn<bool>("accepte");
    QTest::addRow("dossier présent, confirmé") << true << true;
    QTest::addRow("dossier présent, annulé") << true << false;
    // Without the sessions folder the dialog must open in the show folder, keeping the proposed
    // file name.
    QTest::addRow("dossier absent : dossier du spectacle") << false << true;
}

void TstPlateforme::demandeFichierSauvegarde()
{
    QFETCH(bool, dossierPresent);
    QFETCH(bool, accepte);
    QTemporaryDir oShow;
    const QString sShow = oShow.path() + QLatin1Char('/');
    if (dossierPresent)
        QVERIFY(QDir(sShow).mkdir(QStringLiteral("sessions")));
    // The proposal names the sessions folder in every row, even when it was not created; the
    // fallback is up to the dialog service.
    const QString sPropose = sShow + QStringLiteral("sessions/crokaltamba-memo-20240315.txt");
    // An existing file is replaced without a question.
    const QString sDossierAttendu =
        dossierPresent ? sShow + QStringLiteral("sessions") : oShow.path();
    const QString sAttendu = sDossierAttendu + QStringLiteral("/crokaltamba-memo-20240315.txt");
    // The file exists beforehand, so accepting it would bring up an overwrite question if that
    // were not turned off. The expected folder exists in this case, so the file can be created.
    if (dossierPresent) {
        QFile f(sAttendu);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    const TServices oServices = ServicesReels(sShow, QString());
    QString sDossierOuvert;
    QStringList lstFiltres;
    bool bSansConfirmation = false;
    QuandModal([&](QWidget *aModal) {
        auto *pDialogue = qobject_cast<QFileDialog *>(aModal);
        if (!pDialogue) {
            aModal->close();
            return;
        }
        // Read before the dialog is accepted or rejected, while it still shows its opening state.
        sDossierOuvert = pDialogue->directory().absolutePath();
        lstFiltres = pDialogue->nameFilters();
        bSansConfirmation = pDialogue->testOption(QFileDialog::DontConfirmOverwrite);
        // Only the name is given, so the chosen path also depends on the folder the dialog opened
        // in.
        pDialogue->selectFile(QFileInfo(sAttendu).fileName());
        // QFileDialog makes accept protected while QDialog has it public. The cast gets past that,
        // and as the method is virtual QFileDialog's own version still runs.
        if (accepte)
            static_cast<QDialog *>(pDialogue)->accept(); // QFileDialog checks the name
        else
            pDialogue->reject();
    });
    const QString sChoisi = oServices.pDialogues->DemandeFichierSauvegarde(nullptr, sPropose);
    QCOMPARE(sDossierOuvert, QDir(sDossierAttendu).absolutePath());
    QVERIFY(bSansConfirmation);
    // Either no filter or Qt's default one is accepted, so no file type is imposed on the user.
    QVERIFY(lstFiltres.isEmpty() || lstFiltres == QStringList {QFileDialog::tr("All Files (*)")});
    // Cancelling gives an empty string, the caller's sign that nothing is to be saved.
    QCOMPARE(sChoisi, accepte ? sAttendu : QString());
}

// This macro creates the QApplication that the dialogs need before running the slots.
QTEST_MAIN(TstPlateforme)
#include "tst_plateforme.moc"
