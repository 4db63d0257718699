// The journal of the game: every change reaches it as the game goes; a game
// that did not end normally (the program killed) is given back whole at the
// next start; after a normal end the picks never saved are offered back;
// a journal that cannot be trusted restores nothing and is kept.
#include "console/Controles.h"
#include "console/GraphiqueSecteurs.h"
#include "console/LigneEtat.h"
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "display/ImageEchelle.h"
#include "display/UF_Main.h"
#include "session/JournalPartie.h"
#include "spectacle/GardeJournal.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#ifdef Q_OS_UNIX
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

const char *const kArgumentEnfant = "--enfant-partie";
const char *const kArgumentDisque = "--enfant-disque";
const QString kJournal = QStringLiteral("sessions/journal/crokaltamba-partie.txt");

QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

void Ecrit(const QString &aChemin, const QByteArray &aOctets)
{
    QDir().mkpath(QFileInfo(aChemin).absolutePath());
    QFile oFichier(aChemin);
    QVERIFY(oFichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFichier.write(aOctets);
}

QStringList FichiersJournal(const TBancEssai &aBanc)
{
    return QDir(aBanc.Dossier() + QStringLiteral("sessions/journal"))
        .entryList({QStringLiteral("crokaltamba-partie*")}, QDir::Files, QDir::Name);
}

double ValeurTranche(const TF_Commandes &aConsole, const QString &aCompetence)
{
    const TSerieSecteurs *pTranches = Controle<TSerieSecteurs>(&aConsole, "Series1");
    for (int i = 0; i < pTranches->Count(); ++i) {
        if (pTranches->Label(i) == aCompetence)
            return pTranches->Valeur(i);
    }
    return -1;
}

QString FichierImage(QLabel *aImage)
{
    auto *pImage = qobject_cast<TImageEchelle *>(aImage);
    return pImage ? QFileInfo(pImage->Fichier()).fileName() : QString();
}

// A game played up to a moment: "scores" (a round, display keys, a
// validated answer), "cartes" (then picks in two rounds), "sauve" (then a
// save, another pick, an answer left undecided, a point taken), "corrige"
// (then a line typed by the host at the end of the memo, and a pick).
void Joue(TF_Commandes &C, TDialoguesFactices &aDialogues, const QString &aMoment,
          const QString &aMemo)
{
    Controle<QPushButton>(&C, "btnNuggets")->click();
    for (const char cTouche : {'a', 'a', 'p'})
        QTest::keyClick(F_Main, cTouche);
    aDialogues.lstReponsesExecute = {QDialog::Accepted};
    QTest::keyClick(F_Main, 'r');
    if (aMoment == QStringLiteral("scores"))
        return;
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("2"));
    Controle<QPushButton>(&C, "btnToss")->click();
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    if (aMoment == QStringLiteral("cartes"))
        return;
    aDialogues.lstReponsesSauvegarde = {aMemo};
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    aDialogues.lstReponsesExecute = {QDialog::Rejected}; // closed undecided
    QTest::keyClick(F_Main, 'y');
    QTest::keyClick(F_Main, 'q');
    if (aMoment == QStringLiteral("sauve"))
        return;
    Controle<QPlainTextEdit>(&C, "memoCartes")->setFocus();
    QTest::keyClick(Controle<QPlainTextEdit>(&C, "memoCartes"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Controle<QPlainTextEdit>(&C, "memoCartes"), Qt::Key_Return);
    QTest::keyClicks(Controle<QPlainTextEdit>(&C, "memoCartes"), QStringLiteral("vu ici"));
    QTRY_COMPARE(F_Main->Partie().Etat().sMemo,
                 Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText());
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
}

// The doubles and services of a child process's windows on a show folder.
struct TDoublesEnfant
{
    explicit TDoublesEnfant(const QString &aDossier)
    {
        oServices.sDossierProgramme = aDossier;
        oServices.sCheminIni = aDossier + QStringLiteral("crokaltamba.ini");
        oServices.pDialogues = &oDialogues;
        oServices.pOuvreur = &oOuvreur;
        oServices.pLecteurs = &oLecteurs;
        oServices.fHasard = [](int) {
            return 0;
        };
        oServices.fMaintenant = [] {
            return 0.0;
        };
    }
    TDialoguesFactices oDialogues;
    TOuvreurFactice oOuvreur;
    TFabriqueLecteursFactice oLecteurs;
    TServices oServices;
};

// The child process: the two windows on the show folder given, a game
// played up to a moment, its journal on the disk, then "PRET"; it waits to
// be killed.
int EnfantPartie(const QString &aDossier, const QString &aMoment)
{
    TDoublesEnfant oDoubles(aDossier);
    TDialoguesFactices &oDialogues = oDoubles.oDialogues;
    const TServices &oServices = oDoubles.oServices;
    TSpectacle oSpectacle(oServices);
    TF_Commandes *pCommandes = &oSpectacle.Demarre();
    QCoreApplication::processEvents();
    Joue(*pCommandes, oDialogues, aMoment, aDossier + QStringLiteral("sessions/memo.txt"));
    if (!oSpectacle.AttendJournal())
        return 2;
    std::fputs("PRET\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

// Processes events until aCondition holds or aDelaiMs passed.
// Attend and Annonce serve the children of the Unix-only kill tests.
[[maybe_unused]] bool Attend(const std::function<bool()> &aCondition, int aDelaiMs = 20000)
{
    QElapsedTimer oMontre;
    oMontre.start();
    while (!aCondition() && oMontre.elapsed() < aDelaiMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return aCondition();
}

[[maybe_unused]] void Annonce(const QByteArray &aLigne)
{
    std::fputs(aLigne.constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

#ifdef Q_OS_UNIX
// The child process of the full disk: a game whose journal folder fills up
// ("tmpfs": a small file system filled by a file; "limite": a file size
// limit at the journal's size) and goes on; then ("libere") it gets its
// space back and goes on again before it waits to be killed, or ("plein")
// it is closed normally while the disk is still full. Prints the game's
// state and the messages it got.
int EnfantDisque(const QString &aDossier, const QString &aPlein, const QString &aSuite)
{
    TDoublesEnfant oDoubles(aDossier);
    TDialoguesFactices &oDialogues = oDoubles.oDialogues;
    const TServices &oServices = oDoubles.oServices;
    TSpectacle oSpectacle(oServices);
    TF_Main *pMain = &oSpectacle.CreeAffichage();
    TF_Commandes *pCommandes = &oSpectacle.Demarre();
    QCoreApplication::processEvents();
    TF_Commandes &C = *pCommandes;
    Controle<QPushButton>(&C, "btnNuggets")->click();
    QTest::keyClick(F_Main, 'a');
    if (!oSpectacle.AttendJournal())
        return 2;

    // The disk fills up.
    const QString sRemplissage = aDossier + QStringLiteral("sessions/journal/remplissage");
    rlimit oAvant {};
    ::getrlimit(RLIMIT_FSIZE, &oAvant);
    if (aPlein == QStringLiteral("tmpfs")) {
        QFile oRemplissage(sRemplissage);
        if (!oRemplissage.open(QIODevice::WriteOnly))
            return 3;
        const QByteArray oBloc(4096, 'x');
        while (oRemplissage.write(oBloc) == oBloc.size() && oRemplissage.flush()) { }
    } else {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit oLimite = oAvant;
        oLimite.rlim_cur = rlim_t(QFileInfo(aDossier + kJournal).size());
        ::setrlimit(RLIMIT_FSIZE, &oLimite);
    }
    // Picks until a write fails: on a full file system, the journal's last
    // block may still take a few lines. The failure is said on the status
    // line, without a box.
    TLigneEtat *pLigneEtat = Controle<TLigneEtat>(&C, "lblLigneEtat");
    const auto Etat = [pLigneEtat] {
        return pLigneEtat->Message(QStringLiteral("journal"));
    };
    for (int i = 0; i < 1000 && Etat().isEmpty(); ++i) {
        Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
        oSpectacle.AttendJournal(1000);
        QCoreApplication::processEvents();
    }
    if (!Attend([&] { return !Etat().isEmpty(); }))
        return 4;
    Annonce("ERREUR " + Etat().toUtf8().replace('\n', ' '));
    QTest::keyClick(F_Main, 'p');
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("2"));
    QTest::qWait(100);

    if (aSuite == QStringLiteral("libere")) {
        QFile::remove(sRemplissage);
        ::setrlimit(RLIMIT_FSIZE, &oAvant);
        // Written again by the writer's own retry, with no change needed.
        if (!Attend([&] { return oSpectacle.AttendJournal(50); }))
            return 5;
        QTest::keyClick(F_Main, 'p');
        if (!oSpectacle.AttendJournal())
            return 6;
        // The status line says nothing more once the game is safe again.
        if (!Attend([&] { return Etat().isEmpty() && !pLigneEtat->isVisibleTo(&C); }))
            return 7;
    }
    const TEtatPartie oEtat = pMain->Partie().Etat();
    if (aSuite != QStringLiteral("libere")) {
        // Closed normally, the disk still full.
        oSpectacle.Arrete();
    }
    Annonce("ETAT Ketchup " + QByteArray::number(oEtat.iScoreKetchup) + " Miam(s), Mayo " +
            QByteArray::number(oEtat.iScoreMayo) + " Miam(s), épreuve « Nuggets », " +
            QByteArray::number(oEtat.lstCartes.size()) + " carte(s) jouée(s)");
    for (const QString &sErreur : std::as_const(oDialogues.lstErreurs))
        Annonce("ERREUR " + sErreur.toUtf8().replace('\n', ' '));
    Annonce("PRET");
    return aSuite == QStringLiteral("libere") ? QApplication::exec() : 0;
}
#endif

} // namespace

class TestRepriseJournal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void demarrageSansJournal_data();
    void demarrageSansJournal();
    void chaqueChangementEstJournalise();
    void finNormaleProposeLesCartesNonSauvees_data();
    void finNormaleProposeLesCartesNonSauvees();
    void finNormaleMenusBleusRemis();
    void partieInterrompueReprise_data();
    void partieInterrompueReprise();
    void partieInterrompueMenus();
    void derniereLigneCoupee();
    void journalNonFiable_data();
    void journalNonFiable();
    void journalImpossibleAEcrire();
    void programmeTueRetrouveSaPartie_data();
    void programmeTueRetrouveSaPartie();
    void disquePlein_data();
    void disquePlein();
    void cartesHorsCatalogue();
    void affichageRevientTelQuel();
    void dosAffichageApresReprise_data();
    void dosAffichageApresReprise();
    void erreurAffichageReprise();
    void journalTropGros();
    void spectacleDeplace_data();
    void spectacleDeplace();
    void ecritureRetenue_data();
    void ecritureRetenue();
    void dossierSpectacleProtege_data();
    void dossierSpectacleProtege();

private:
    // Plays a game and leaves its journal as a killed program leaves it
    // (no end written); returns that journal.
    QByteArray PartieInterrompue(const QString &aMoment);
    // Stops the windows as a killed program would (their journal left
    // without its end), starts them again and takes the game up.
    void TueEtReprend();

    std::unique_ptr<TBancEssai> pBanc;
};

void TestRepriseJournal::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
}

void TestRepriseJournal::cleanup()
{
    pBanc.reset();
}

QByteArray TestRepriseJournal::PartieInterrompue(const QString &aMoment)
{
    pBanc->Demarre();
    QCoreApplication::processEvents();
    Joue(*pBanc->pCommandes, pBanc->oDialogues, aMoment,
         pBanc->Dossier() + QStringLiteral("sessions/memo.txt"));
    [&] {
        QVERIFY(pBanc->pSpectacle->AttendJournal());
    }();
    const QByteArray oJournal = Lit(pBanc->Dossier() + kJournal);
    pBanc->Arrete();
    Ecrit(pBanc->Dossier() + kJournal, oJournal);
    pBanc->oDialogues = TDialoguesFactices();
    return oJournal;
}

void TestRepriseJournal::demarrageSansJournal_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addRow("sans journal") << QString() << QByteArray();
    QTest::addRow("journal vide") << kJournal << QByteArray();
    QTest::addRow("journal de lignes blanches") << kJournal << QByteArray("\n \r\n");
    QTest::addRow("ancien journal des cartes vide")
        << QStringLiteral("sessions/crokaltamba-journal.txt") << QByteArray("\n");
}

void TestRepriseJournal::demarrageSansJournal()
{
    QFETCH(QString, fichier);
    QFETCH(QByteArray, contenu);
    if (!fichier.isEmpty())
        pBanc->EcritFichier(fichier, contenu);
    pBanc->Demarre();
    QTRY_VERIFY(pBanc->pSpectacle->AttendJournal(100));
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QCOMPARE(Controle<QPlainTextEdit>(pBanc->pCommandes, "memoCartes")->toPlainText(),
             QString());
    // Only this game's journal is left.
    QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    QVERIFY(
        !QFileInfo::exists(pBanc->Dossier() + QStringLiteral("sessions/crokaltamba-journal.txt")));
}

void TestRepriseJournal::chaqueChangementEstJournalise()
{
    pBanc->Demarre();
    QCoreApplication::processEvents();
    TF_Commandes &C = *pBanc->pCommandes;
    Joue(C, pBanc->oDialogues, QStringLiteral("sauve"),
         pBanc->Dossier() + QStringLiteral("sessions/memo.txt"));
    QVERIFY(pBanc->pSpectacle->AttendJournal());

    // Read back and replayed, the journal gives the game as it stands.
    const JournalPartie::TLecture oLecture =
        JournalPartie::Lit(Lit(pBanc->Dossier() + kJournal), pBanc->Dossier());
    QCOMPARE(oLecture.eStatut, JournalPartie::TLecture::Valide);
    QVERIFY(!oLecture.bFinNormale);
    TPartie oRejouee;
    QCOMPARE(JournalPartie::Rejoue(oLecture.lstEvenements, oRejouee,
                                   [](const QString &) { return true; }),
             0);
    QCOMPARE(oRejouee.Etat(), F_Main->Partie().Etat());
    QCOMPARE(oRejouee.Etat().lstCartes.size(), 4);
    QCOMPARE(oRejouee.Etat().iCartesSauvees, 3);

    // A save keeps the journal; a normal end writes its end.
    pBanc->Arrete();
    QVERIFY(JournalPartie::Lit(Lit(pBanc->Dossier() + kJournal), pBanc->Dossier()).bFinNormale);
}

void TestRepriseJournal::finNormaleProposeLesCartesNonSauvees_data()
{
    QTest::addColumn<bool>("accepte");
    QTest::addRow("Oui") << true;
    QTest::addRow("Non") << false;
}

void TestRepriseJournal::finNormaleProposeLesCartesNonSauvees()
{
    QFETCH(bool, accepte);
    // Saved after three picks, one more pick, then the program closed.
    pBanc->Demarre();
    QCoreApplication::processEvents();
    Joue(*pBanc->pCommandes, pBanc->oDialogues, QStringLiteral("sauve"),
         pBanc->Dossier() + QStringLiteral("sessions/memo.txt"));
    pBanc->Arrete();
    pBanc->oDialogues = TDialoguesFactices();

    pBanc->oDialogues.lstReponsesQuestion = {accepte};
    pBanc->Demarre();
    TF_Commandes &C = *pBanc->pCommandes;
    // Asked once both windows are up, not during the start-up.
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstQuestions.at(0),
             QStringLiteral("La dernière partie n'a pas été sauvegardée : 1 carte(s) jouée(s) ont "
                            "été retrouvées. Les remettre dans le mémo ?"));
    QCOMPARE(pBanc->oDialogues.lstTitres.at(0), QStringLiteral("Crokal Tamba"));
    // A new game: the scores start again.
    QCOMPARE(F_Main->iScoreKetchup, 0);
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    if (accepte) {
        QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(),
                 QStringLiteral("Toss_1"));
        QCOMPARE(ValeurTranche(C, QStringLiteral("Culture G")), 1.0);
        // The pick is this game's now: its journal keeps it.
        QCOMPARE(F_Main->Partie().Etat().lstCartes, QStringList {QStringLiteral("Toss_1")});
        QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    } else {
        QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(), QString());
        // Nothing is lost: the old journal is kept under a dated name.
        const QStringList lstFichiers = FichiersJournal(*pBanc);
        QCOMPARE(lstFichiers.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^crokaltamba-partie-\\d{8}-\\d{6}\\.txt$"))
                     .match(lstFichiers.at(0))
                     .hasMatch(),
                 qPrintable(lstFichiers.join(QLatin1Char(' '))));
    }
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

// A blue menu picked and never saved, put back after a normal end: it is
// this game's pick, so the next blue menu takes the second blue line.
void TestRepriseJournal::finNormaleMenusBleusRemis()
{
    pBanc->Demarre();
    QCoreApplication::processEvents();
    Controle<QPushButton>(pBanc->pCommandes, "btnMenus")->click();
    Controle<TPanneauCartes>(pBanc->pCommandes, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    const QString sLigne1 = Controle<QLabel>(F_Main, "Label1")->text();
    pBanc->Arrete();
    pBanc->oDialogues = TDialoguesFactices();

    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    const QString sPage = QString::number(F_Main->iPageActuelle);
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    TF_Commandes *C = pBanc->pCommandes;
    QCOMPARE(F_Main->Partie().Etat().lstCartes, QStringList {QStringLiteral("MenusB_1")});
    QCOMPARE(F_Main->Partie().NumeroMenuBleu(), 1);
    // The menu put back is on the menus page's first line, as numbered;
    // the audience's page does not change.
    QCOMPARE(Controle<QLabel>(F_Main, "Label1")->text(), sLigne1);
    QCOMPARE(QString::number(F_Main->iPageActuelle), sPage);
    Controle<QPushButton>(C, "btnMenus")->click();
    Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QStringLiteral("2"));
    QCOMPARE(F_Main->Partie().NumeroMenuBleu(), 2);
    QCOMPARE(Controle<QLabel>(F_Main, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2 : Le menu des rivières"));
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestRepriseJournal::partieInterrompueReprise_data()
{
    QTest::addColumn<bool>("accepte");
    QTest::addRow("Oui") << true;
    QTest::addRow("Non") << false;
}

void TestRepriseJournal::partieInterrompueReprise()
{
    QFETCH(bool, accepte);
    const QByteArray oAncien = PartieInterrompue(QStringLiteral("sauve"));
    pBanc->oDialogues.lstReponsesQuestion = {accepte};
    pBanc->Demarre();
    TF_Commandes &C = *pBanc->pCommandes;
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstQuestions.at(0),
             QStringLiteral("La dernière partie ne s'est pas terminée normalement. Elle a été "
                            "retrouvée : Ketchup 2 Miam(s), Mayo 1 Miam(s), épreuve « Toss », 4 "
                            "carte(s) jouée(s). La reprendre ?"));
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    if (!accepte) {
        QCOMPARE(F_Main->iScoreKetchup + F_Main->iScoreMayo, 0);
        QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(), QString());
        const QStringList lstFichiers = FichiersJournal(*pBanc);
        QCOMPARE(lstFichiers.size(), 2);
        QCOMPARE(Lit(pBanc->Dossier() + QStringLiteral("sessions/journal/") + lstFichiers.at(0)),
                 oAncien);
        return;
    }
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    // The display as the audience last saw it.
    QCOMPARE(F_Main->iScoreKetchup, 2);
    QCOMPARE(F_Main->iScoreMayo, 1);
    QCOMPARE(Controle<QLabel>(F_Main, "Lab_Score_Ketchup")->text(), QStringLiteral("+02"));
    QCOMPARE(Controle<QLabel>(F_Main, "Lab_Score_Mayo")->text(), QStringLiteral("+01"));
    QCOMPARE(FichierImage(Controle<QLabel>(F_Main, "Img_Score_Ketchup2")),
             QStringLiteral("Equipe ketchup compteur 2 miams.jpg"));
    QCOMPARE(FichierImage(Controle<QLabel>(F_Main, "Img_Score_Mayo")),
             QStringLiteral("Equipe mayo compteur 1 miams.jpg"));
    QCOMPARE(Controle<QLabel>(F_Main, "Label4")->text(), QStringLiteral("Toss"));
    // The console's labels as they were: the display's keys never wrote them.
    QCOMPARE(Controle<QLabel>(&C, "lblScoreKetchup")->text(), QStringLiteral("3"));
    QCOMPARE(Controle<QLabel>(&C, "lblScoreMayo")->text(), QStringLiteral("0"));
    // The round, its points and card list; Mayo's answer still waits.
    QCOMPARE(Controle<QLabel>(&C, "lblEpreuve")->text(), QStringLiteral("Toss"));
    QCOMPARE(Controle<QListWidget>(&C, "lstbxCartes")->count(), 1);
    QCOMPARE(Controle<TRadioGroup>(&C, "rdgpEquipe")->ItemIndex(), 1);
    QVERIFY(Controle<TRadioGroup>(&C, "rdgpOkKo")->isEnabled());
    QCOMPARE(Controle<TRadioGroup>(&C, "rdgpOkKo")->title(), QStringLiteral("Réponse équipe Mayo"));
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0); // no question asked again
    // Every pick of the game, those before the save too.
    QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_1\nNuggets_2\nToss_1\nToss_1"));
    QCOMPARE(ValeurTranche(C, QStringLiteral("Culture G")), 2.0);
    // Taking back still works on the game given back.
    Controle<QPushButton>(&C, "btnAnnulerScore")->click();
    QCOMPARE(F_Main->iScoreKetchup, 3);

    // "Sauver" writes every pick of the game.
    const QString sMemo = pBanc->Dossier() + QStringLiteral("sessions/memo.txt");
    pBanc->oDialogues.lstReponsesSauvegarde = {sMemo};
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(Lit(sMemo), QByteArray("Nuggets_1\r\nNuggets_2\r\nToss_1\r\nToss_1\r\n"));

    // Killed again: the game given back is in the new journal.
    const TEtatPartie oEtat = F_Main->Partie().Etat();
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(F_Main->Partie().Etat(), oEtat);
    // Once written (until then its new file may be beside it).
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QCOMPARE(FichiersJournal(*pBanc).join(QLatin1Char(' ')),
             QStringLiteral("crokaltamba-partie.txt"));
}

void TestRepriseJournal::TueEtReprend()
{
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    const QByteArray oJournal = Lit(pBanc->Dossier() + kJournal);
    pBanc->Arrete();
    Ecrit(pBanc->Dossier() + kJournal, oJournal);
    pBanc->oDialogues = TDialoguesFactices();
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
}

void TestRepriseJournal::partieInterrompueMenus()
{
    // Three blue menus and a red one: the blue lines take turns.
    pBanc->Demarre();
    QCoreApplication::processEvents();
    TF_Commandes *C = pBanc->pCommandes;
    Controle<QPushButton>(C, "btnMenus")->click();
    for (const char *sNumero : {"1", "2", "2"})
        Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QString::fromLatin1(sNumero));
    Controle<QRadioButton>(C, "rdbtnMenuRouge")->click();
    const int iCartesRouges = Controle<QListWidget>(C, "lstbxCartes")->count();
    QVERIFY(iCartesRouges != 0);
    Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    const QStringList lstLignes = {Controle<QLabel>(F_Main, "Label1")->text(),
                                   Controle<QLabel>(F_Main, "Label2")->text(),
                                   Controle<QLabel>(F_Main, "Label3")->text()};
    QCOMPARE(lstLignes.at(0), QStringLiteral("Menu Cordon Bleu 1 : Le menu des rivières"));
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Controle<QLabel>(pBanc->pCommandes, "lblEpreuve")->text(),
             QStringLiteral("Menus"));
    // "Cordon Rouge" still selected, its cards listed.
    QVERIFY(Controle<QRadioButton>(pBanc->pCommandes, "rdbtnMenuRouge")->isChecked());
    QCOMPARE(Controle<QListWidget>(pBanc->pCommandes, "lstbxCartes")->count(), iCartesRouges);
    QCOMPARE((QStringList {Controle<QLabel>(F_Main, "Label1")->text(),
                           Controle<QLabel>(F_Main, "Label2")->text(),
                           Controle<QLabel>(F_Main, "Label3")->text()}),
             lstLignes);
    // The next blue pick takes the line that comes next, as it would have.
    Controle<QRadioButton>(pBanc->pCommandes, "rdbtnMenuBleu")->click();
    Controle<TPanneauCartes>(pBanc->pCommandes, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    QCOMPARE(Controle<QLabel>(F_Main, "Label2")->text(),
             QStringLiteral("Menu Cordon Bleu 2 : Le menu des volcans"));
}

void TestRepriseJournal::derniereLigneCoupee()
{
    QByteArray oJournal = PartieInterrompue(QStringLiteral("cartes"));
    // A power cut in the middle of a line, then NUL bytes.
    oJournal +=
        JournalPartie::Ligne(999, {QStringLiteral("carte"), QStringLiteral("Toss_1")}).left(9) +
        QByteArray(16, '\0');
    Ecrit(pBanc->Dossier() + kJournal, oJournal);
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QVERIFY(pBanc->oDialogues.lstQuestions.at(0).contains(QStringLiteral(" 3 carte(s) ")));
    QCOMPARE(Controle<QPlainTextEdit>(pBanc->pCommandes, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_1\nNuggets_2\nToss_1"));
    QCOMPARE(F_Main->iScoreKetchup, 3);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
}

void TestRepriseJournal::journalNonFiable_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("ligne"); // an event line appended, or a whole content
    QTest::addColumn<QString>("raison");

    QTest::addRow("autre spectacle") << kJournal << QStringLiteral("<autre dossier>")
                                     << QStringLiteral("a été écrit pour un autre spectacle");
    QTest::addRow("ancienne version du format")
        << kJournal << QStringLiteral("<version 0>")
        << QStringLiteral("vient d'une autre version du programme");
    QTest::addRow("ancien journal des cartes")
        << QStringLiteral("sessions/crokaltamba-journal.txt") << QStringLiteral("<cartes>")
        << QStringLiteral("vient d'une autre version du programme");
    QTest::addRow("n'importe quoi") << kJournal << QStringLiteral("<bruit>")
                                    << QStringLiteral("vient d'une autre version du programme");
    QTest::addRow("ligne modifiée à la main")
        << kJournal << QStringLiteral("<modifiee>") << QStringLiteral("est abîmé ou a été modifié");
    QTest::addRow("score 99") << kJournal << QStringLiteral("fixe Mayo 99")
                              << QStringLiteral("est abîmé ou a été modifié");
    QTest::addRow("équipe inconnue") << kJournal << QStringLiteral("score Moutarde 1 1")
                                     << QStringLiteral("est abîmé ou a été modifié");
    QTest::addRow("carte d'aucune épreuve") << kJournal << QStringLiteral("carte Belote_1")
                                            << QStringLiteral("est abîmé ou a été modifié");
    QTest::addRow("score qui ne suit pas") << kJournal << QStringLiteral("score Ketchup 1 7")
                                           << QStringLiteral("est abîmé ou a été modifié");
    QTest::addRow("épreuve inconnue") << kJournal << QStringLiteral("epreuve Belote")
                                      << QStringLiteral("est abîmé ou a été modifié");
}

void TestRepriseJournal::journalNonFiable()
{
    QFETCH(QString, fichier);
    QFETCH(QString, ligne);
    QFETCH(QString, raison);
    QByteArray oJournal = PartieInterrompue(QStringLiteral("cartes"));
    const int iLignes = int(oJournal.count('\n'));
    if (ligne == QStringLiteral("<autre dossier>")) {
        oJournal =
            JournalPartie::Ligne(1, JournalPartie::Entete({}, QStringLiteral("/ailleurs/"), {})) +
            oJournal.mid(oJournal.indexOf('\n') + 1);
    } else if (ligne == QStringLiteral("<version 0>")) {
        oJournal = JournalPartie::Ligne(1,
                                        {QStringLiteral("CROKALTAMBA-PARTIE"),
                                         QStringLiteral("0"),
                                         {},
                                         pBanc->Dossier(),
                                         {}}) +
            oJournal.mid(oJournal.indexOf('\n') + 1);
    } else if (ligne == QStringLiteral("<cartes>")) {
        QFile::remove(pBanc->Dossier() + kJournal);
        oJournal = "Nuggets_1\nToss_1\n";
    } else if (ligne == QStringLiteral("<bruit>")) {
        oJournal = QByteArray("\x01\xfe garbage\n\tplus\n", 15);
    } else if (ligne == QStringLiteral("<modifiee>")) {
        oJournal.replace("\tKetchup\t1\t", "\tKetchup\t9\t");
    } else {
        oJournal += JournalPartie::Ligne(iLignes + 1, ligne.split(QLatin1Char(' ')));
    }
    Ecrit(pBanc->Dossier() + fichier, oJournal);

    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    const QString sMessage = pBanc->oDialogues.lstErreurs.at(0);
    QVERIFY2(sMessage.startsWith(QStringLiteral("Le journal de la partie précédente ") + raison),
             qPrintable(sMessage));
    // Nothing restored, nothing asked, and the file kept under the name given.
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QCOMPARE(F_Main->iScoreKetchup + F_Main->iScoreMayo, 0);
    QCOMPARE(Controle<QPlainTextEdit>(pBanc->pCommandes, "memoCartes")->toPlainText(),
             QString());
    const QRegularExpressionMatch oNom =
        QRegularExpression(QStringLiteral("« ([^»]*-\\d{8}-\\d{6}\\.txt) »")).match(sMessage);
    QVERIFY2(oNom.hasMatch(), qPrintable(sMessage));
    QCOMPARE(Lit(QDir::fromNativeSeparators(oNom.captured(1))), oJournal);
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
}

void TestRepriseJournal::journalImpossibleAEcrire()
{
    // A file stands where the sessions folder should be: nothing can be
    // written under it, whoever runs the program; and no folder of the
    // user's own takes its place.
    QVERIFY(QDir(pBanc->Dossier()).rmdir(QStringLiteral("sessions")) ||
            !QFileInfo::exists(pBanc->Dossier() + QStringLiteral("sessions")));
    pBanc->EcritFichier(QStringLiteral("sessions"), "pas un dossier");
    pBanc->sDossierUtilisateur.clear();
    pBanc->Demarre();
    QCoreApplication::processEvents();
    TF_Commandes &C = *pBanc->pCommandes;
    Joue(C, pBanc->oDialogues, QStringLiteral("cartes"), QString());
    // The game goes on.
    QCOMPARE(F_Main->iScoreKetchup, 3);
    QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_1\nNuggets_2\nToss_1"));
    // Said on the status line, once the change is done; no box stops the
    // game.
    TLigneEtat *pLigneEtat = Controle<TLigneEtat>(&C, "lblLigneEtat");
    QTRY_VERIFY(pLigneEtat->Message(QStringLiteral("journal"))
                    .startsWith(QStringLiteral("La partie ne peut pas être mise en sécurité")));
    QVERIFY(pLigneEtat->isVisibleTo(&C));
    QTest::keyClick(F_Main, 'a');
    Controle<TPanneauCartes>(&C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    QTest::qWait(50);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QCOMPARE(Lit(pBanc->Dossier() + QStringLiteral("sessions")), QByteArray("pas un dossier"));
}

void TestRepriseJournal::programmeTueRetrouveSaPartie_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("ketchup");
    QTest::addColumn<int>("mayo");
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<QString>("memo");
    QTest::addRow("après des scores") << "scores" << 3 << 1 << "Nuggets"
                                      << "";
    QTest::addRow("après des cartes") << "cartes" << 3 << 1 << "Toss"
                                      << "Nuggets_1\nNuggets_2\nToss_1";
    QTest::addRow("après une sauvegarde") << "sauve" << 2 << 1 << "Toss"
                                          << "Nuggets_1\nNuggets_2\nToss_1\nToss_1";
    QTest::addRow("après une ligne tapée dans le mémo")
        << "corrige" << 2 << 1 << "Toss"
        << "Nuggets_1\nNuggets_2\nToss_1\nToss_1\nvu ici\nToss_1";
}

void TestRepriseJournal::programmeTueRetrouveSaPartie()
{
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL est propre aux systèmes Unix.");
#else
    QFETCH(QString, moment);
    QFETCH(int, ketchup);
    QFETCH(int, mayo);
    QFETCH(QString, epreuve);
    QFETCH(QString, memo);
    // Another process plays the game and is killed without any chance to
    // clean up (SIGKILL).
    QProcess oEnfant;
    QProcessEnvironment oEnvironnement = QProcessEnvironment::systemEnvironment();
    oEnvironnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    oEnfant.setProcessEnvironment(oEnvironnement);
    oEnfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    oEnfant.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kArgumentEnfant), pBanc->Dossier(), moment});
    QVERIFY2(oEnfant.waitForStarted(), qPrintable(oEnfant.errorString()));
    QByteArray oSortie;
    while (!oSortie.contains("PRET") && oEnfant.state() == QProcess::Running) {
        if (oEnfant.waitForReadyRead(60000))
            oSortie += oEnfant.readAllStandardOutput();
        else
            break;
    }
    QVERIFY2(oSortie.contains("PRET"), oSortie.constData());
    oEnfant.kill();
    QVERIFY(oEnfant.waitForFinished());
    QCOMPARE(oEnfant.exitStatus(), QProcess::CrashExit);

    // The next start offers the game and gives it back on both windows.
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstQuestions.at(0).contains(
                 QStringLiteral("Ketchup %1 Miam(s), Mayo %2 Miam(s), épreuve « %3 »")
                     .arg(ketchup)
                     .arg(mayo)
                     .arg(epreuve)),
             qPrintable(pBanc->oDialogues.lstQuestions.at(0)));
    TF_Commandes &C = *pBanc->pCommandes;
    QCOMPARE(F_Main->iScoreKetchup, ketchup);
    QCOMPARE(F_Main->iScoreMayo, mayo);
    QCOMPARE(Controle<QLabel>(F_Main, "Lab_Score_Ketchup")->text(),
             QStringLiteral("+%1").arg(ketchup, 2, 10, QLatin1Char('0')));
    QCOMPARE(FichierImage(Controle<QLabel>(F_Main, "Img_Score_Mayo2")),
             QStringLiteral("Equipe mayo compteur %1 miams.jpg").arg(mayo));
    QCOMPARE(Controle<QLabel>(&C, "lblScoreKetchup")->text(), QStringLiteral("3"));
    QCOMPARE(Controle<QLabel>(&C, "lblEpreuve")->text(), epreuve);
    QCOMPARE(Controle<QPlainTextEdit>(&C, "memoCartes")->toPlainText(), memo);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
#endif
}

void TestRepriseJournal::disquePlein_data()
{
    QTest::addColumn<QString>("suite");
    QTest::addRow("place rendue, puis programme tué") << QStringLiteral("libere");
    QTest::addRow("fermé normalement, disque toujours plein") << QStringLiteral("plein");
}

void TestRepriseJournal::disquePlein()
{
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL est propre aux systèmes Unix.");
#else
    QFETCH(QString, suite);
    // A small file system of its own for the journal when the test may
    // mount one (root); a file size limit otherwise.
    const QString sJournal = pBanc->Dossier() + QStringLiteral("sessions/journal");
    QDir().mkpath(sJournal);
    const bool bTmpfs = ::geteuid() == 0 &&
        ::mount("tmpfs", QFile::encodeName(sJournal).constData(), "tmpfs", 0, "size=256k") == 0;
    const auto oDemonte = qScopeGuard([&] {
        if (bTmpfs)
            ::umount2(QFile::encodeName(sJournal).constData(), MNT_DETACH);
    });
    QProcess oEnfant;
    QProcessEnvironment oEnvironnement = QProcessEnvironment::systemEnvironment();
    oEnvironnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    oEnfant.setProcessEnvironment(oEnvironnement);
    oEnfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    oEnfant.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kArgumentDisque), pBanc->Dossier(),
                   bTmpfs ? QStringLiteral("tmpfs") : QStringLiteral("limite"), suite});
    QVERIFY2(oEnfant.waitForStarted(), qPrintable(oEnfant.errorString()));
    QByteArray oSortie;
    while (!oSortie.contains("PRET") && oEnfant.waitForReadyRead(60000))
        oSortie += oEnfant.readAllStandardOutput();
    QVERIFY2(oSortie.contains("PRET"),
             QByteArray(oSortie + " code " + QByteArray::number(oEnfant.exitCode())).constData());
    const QList<QByteArray> lstLignes = oSortie.split('\n');
    QList<QByteArray> lstErreurs;
    QByteArray oEtat;
    for (const QByteArray &oLigne : lstLignes) {
        if (oLigne.startsWith("ERREUR "))
            lstErreurs.append(oLigne);
        else if (oLigne.startsWith("ETAT "))
            oEtat = oLigne.mid(5);
    }
    // One message for the failure, naming its cause.
    QVERIFY2(lstErreurs.value(0).startsWith(
                 "ERREUR La partie ne peut pas être mise en sécurité dans le fichier"),
             oSortie.constData());
    QVERIFY2(!lstErreurs.value(0).contains("inconnue"), oSortie.constData());
    if (bTmpfs)
        QVERIFY2(lstErreurs.value(0).contains("Le disque est plein."), oSortie.constData());
    else
        QVERIFY2(lstErreurs.value(0).contains("taille maximale"), oSortie.constData());
    if (suite == QStringLiteral("libere")) {
        QCOMPARE(lstErreurs.size(), 1);
        oEnfant.kill();
        QVERIFY(oEnfant.waitForFinished());
        QCOMPARE(oEnfant.exitStatus(), QProcess::CrashExit);
        // The whole game comes back, what was played while the disk was full too.
        pBanc->oDialogues.lstReponsesQuestion = {true};
        pBanc->Demarre();
        QTRY_VERIFY2(pBanc->oDialogues.lstQuestions.size() == 1,
                     qPrintable(QString::fromUtf8(oSortie) +
                                pBanc->oDialogues.lstErreurs.join(QLatin1Char('\n')) +
                                FichiersJournal(*pBanc).join(QLatin1Char(' '))));
        QVERIFY2(pBanc->oDialogues.lstQuestions.at(0).contains(QString::fromUtf8(oEtat)),
                 qPrintable(pBanc->oDialogues.lstQuestions.at(0) + QStringLiteral(" / ") +
                            QString::fromUtf8(oEtat)));
        QVERIFY(Controle<QPlainTextEdit>(pBanc->pCommandes, "memoCartes")
                    ->toPlainText()
                    .endsWith(QStringLiteral("Nuggets_1\nNuggets_2")));
        QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    } else {
        QVERIFY(oEnfant.waitForFinished());
        // Said at the quit, before the program ended.
        QVERIFY2(lstErreurs.size() == 2, oSortie.constData());
        QVERIFY2(lstErreurs.at(1).startsWith(
                     "ERREUR La fin de la partie n'a pas pu être écrite dans le journal"),
                 lstErreurs.at(1).constData());
        QVERIFY2(lstErreurs.at(1).contains("il ne sera pas proposé"), lstErreurs.at(1).constData());
        // The older state is not offered as the last game; it is kept.
        QFile::remove(sJournal + QStringLiteral("/remplissage"));
        pBanc->Demarre();
        QTRY_VERIFY(pBanc->pSpectacle->AttendJournal(100));
        QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
        QCOMPARE(F_Main->iScoreKetchup, 0);
        QCOMPARE(FichiersJournal(*pBanc).size(), 2);
    }
#endif
}

void TestRepriseJournal::cartesHorsCatalogue()
{
    // Lines that the catalogue format allows but that no pick's key equals.
    QFile oCatalogue(pBanc->Dossier() + QStringLiteral("Typologie pédagogique.txt"));
    QVERIFY(oCatalogue.open(QIODevice::Append));
    oCatalogue.write("\nNuggets_05;Culture G\nSel ou Poivre_2;Culture G\n");
    oCatalogue.close();
    pBanc->Demarre();
    QCoreApplication::processEvents();
    TF_Commandes *C = pBanc->pCommandes;
    Controle<QPushButton>(C, "btnNuggets")->click();
    Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QStringLiteral("05"));
    Controle<QPushButton>(C, "btnSelPoivre")->click();
    Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QStringLiteral(" 2"));
    Controle<QPushButton>(C, "btnToss")->click();
    Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    const QString sMemo = Controle<QPlainTextEdit>(C, "memoCartes")->toPlainText();
    QCOMPARE(sMemo, QStringLiteral("Nuggets_5\nSelouPoivre_2\nToss_1"));
    // Killed, then taken up with a catalogue edited meanwhile: every pick
    // comes back with its memo line.
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    const QByteArray oJournal = Lit(pBanc->Dossier() + kJournal);
    pBanc->Arrete();
    Ecrit(pBanc->Dossier() + kJournal, oJournal);
    Ecrit(pBanc->Dossier() + QStringLiteral("Typologie pédagogique.txt"), "Toss_2;Culture G\n");
    pBanc->oDialogues = TDialoguesFactices();
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QCOMPARE(Controle<QPlainTextEdit>(pBanc->pCommandes, "memoCartes")->toPlainText(), sMemo);
    QCOMPARE(F_Main->Partie().Etat().lstCartes.size(), 3);
}

void TestRepriseJournal::affichageRevientTelQuel()
{
    pBanc->Demarre();
    QCoreApplication::processEvents();
    TF_Commandes *C = pBanc->pCommandes;
    // A menu picked (the menus page), then the scores shown, panels swapped.
    Controle<QPushButton>(C, "btnMenus")->click();
    Controle<TPanneauCartes>(C, "pnlCartes")->SelectionneCarte(QStringLiteral("1"));
    QCOMPARE(F_Main->iPageActuelle, 13);
    F_Main->ScoresClick(F_Main);
    const int iPage = F_Main->iPageActuelle;
    QVERIFY(iPage != 13);
    Controle<QCheckBox>(C, "cbDosAffichage")->click();
    QVERIFY(Controle<QCheckBox>(C, "cbDosAffichage")->isChecked());
    const QRect oKetchup = Controle<QWidget>(F_Main, "Pan_Score_Ketchup2")->geometry();
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    C = pBanc->pCommandes;
    QVERIFY(Controle<QCheckBox>(C, "cbDosAffichage")->isChecked());
    QCOMPARE(Controle<QWidget>(F_Main, "Pan_Score_Ketchup2")->geometry(), oKetchup);
    QCOMPARE(F_Main->iPageActuelle, iPage);
    QCOMPARE(Controle<QStackedWidget>(F_Main, "Book_Main")->currentIndex(), iPage);
    // Unticked, the panels go back on their usual sides.
    Controle<QCheckBox>(C, "cbDosAffichage")->click();
    QVERIFY(!F_Main->Partie().Etat().bAffichageInverse);
}

void TestRepriseJournal::dosAffichageApresReprise_data()
{
    QTest::addColumn<QString>("clics"); // i: "<- inverser les équipes ->", d: "Dos à l'affichage"
    QTest::addRow("équipes inversées") << QStringLiteral("i");
    QTest::addRow("dos à l'affichage") << QStringLiteral("d");
    QTest::addRow("inversées puis dos") << QStringLiteral("id");
    QTest::addRow("inversées deux fois") << QStringLiteral("ii");
}

// "Dos à l'affichage" ticked means the display shows the teams mirrored
// with respect to the console, before and after a take-up.
void TestRepriseJournal::dosAffichageApresReprise()
{
    QFETCH(QString, clics);
    pBanc->Demarre();
    QCoreApplication::processEvents();
    const auto Miroir = [this] {
        const bool bConsoleInversee =
            Controle<TRadioGroup>(pBanc->pCommandes, "rdgpEquipe")->Items().value(0) ==
            QStringLiteral("Mayo");
        const bool bAffichageInverse =
            Controle<QWidget>(F_Main, "Pan_Score_Ketchup2")->geometry().x() > 0;
        return bConsoleInversee != bAffichageInverse;
    };
    for (const QChar cClic : clics)
        Controle<QAbstractButton>(pBanc->pCommandes,
                                  cClic == QLatin1Char('i') ? "btnInversion" : "cbDosAffichage")
            ->click();
    const bool bMiroir = Miroir();
    QCOMPARE(Controle<QCheckBox>(pBanc->pCommandes, "cbDosAffichage")->isChecked(), bMiroir);
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Miroir(), bMiroir);
    QCOMPARE(Controle<QCheckBox>(pBanc->pCommandes, "cbDosAffichage")->isChecked(), bMiroir);
    // Unticked or ticked again, the display follows the tick.
    Controle<QCheckBox>(pBanc->pCommandes, "cbDosAffichage")->click();
    QCOMPARE(Miroir(), !bMiroir);
    QCOMPARE(Controle<QCheckBox>(pBanc->pCommandes, "cbDosAffichage")->isChecked(), !bMiroir);
}

void TestRepriseJournal::erreurAffichageReprise()
{
    // A score picture missing when the game is taken up: the error is shown,
    // and this game's journal still replaces the earlier one.
    PartieInterrompue(QStringLiteral("cartes"));
    QVERIFY(QFile::remove(pBanc->Dossier() +
                          QStringLiteral("img/Ketchup/Equipe ketchup compteur 3 miams.jpg")));
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QTRY_VERIFY(!pBanc->oDialogues.lstErreurs.isEmpty());
    // Shown over the console, which asked the question.
    for (QWidget *pParent : std::as_const(pBanc->oDialogues.lstParentsErreurs))
        QCOMPARE(pParent, pBanc->pCommandes);
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QVERIFY2(pBanc->oDialogues.lstErreurs.filter(QStringLiteral("mise en sécurité")).isEmpty(),
             qPrintable(pBanc->oDialogues.lstErreurs.join(QLatin1Char('\n'))));
    QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    const JournalPartie::TLecture oLecture =
        JournalPartie::Lit(Lit(pBanc->Dossier() + kJournal), pBanc->Dossier());
    QCOMPARE(oLecture.eStatut, JournalPartie::TLecture::Valide);
    TPartie oRejouee;
    QCOMPARE(JournalPartie::Rejoue(oLecture.lstEvenements, oRejouee,
                                   [](const QString &) { return true; }),
             0);
    QCOMPARE(oRejouee.Etat().lstCartes.size(), 3);
}

void TestRepriseJournal::journalTropGros()
{
    // Beyond 16 MiB: not read, kept, one message.
    QByteArray oJournal = PartieInterrompue(QStringLiteral("cartes"));
    oJournal += QByteArray(16 * 1024 * 1024, 'x');
    Ecrit(pBanc->Dossier() + kJournal, oJournal);
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstErreurs.at(0).startsWith(
                 QStringLiteral("Le journal de la partie précédente est trop gros")),
             qPrintable(pBanc->oDialogues.lstErreurs.at(0)));
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QCOMPARE(F_Main->iScoreKetchup, 0);
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QCOMPARE(FichiersJournal(*pBanc).size(), 2);
}

// The show folder moved, renamed or copied (a USB stick seen as E: then F:,
// another mount point) after a game was cut short: the same show, its game
// taken up; a journal that another show wrote is still refused.
void TestRepriseJournal::spectacleDeplace_data()
{
    QTest::addColumn<bool>("autreSpectacle");
    QTest::addRow("même spectacle, autre chemin") << false;
    QTest::addRow("autre spectacle") << true;
}

void TestRepriseJournal::spectacleDeplace()
{
    QFETCH(bool, autreSpectacle);
    PartieInterrompue(QStringLiteral("sauve"));
    auto pAilleurs = std::make_unique<TBancEssai>();
    // The whole folder, its identity and journal with it.
    const QString sSource = pBanc->Dossier();
    QDirIterator oParcours(sSource, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (oParcours.hasNext()) {
        const QString sFichier = oParcours.next();
        pAilleurs->EcritFichier(sFichier.mid(sSource.size()), Lit(sFichier));
    }
    if (autreSpectacle)
        pAilleurs->EcritFichier(QStringLiteral("sessions/journal/crokaltamba-spectacle.txt"),
                                "un-autre-spectacle-0001\n");
    pBanc = std::move(pAilleurs);
    QVERIFY(pBanc->Dossier() != sSource);
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    if (autreSpectacle) {
        QTRY_COMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
        QVERIFY2(pBanc->oDialogues.lstErreurs.at(0).contains(
                     QStringLiteral("a été écrit pour un autre spectacle")),
                 qPrintable(pBanc->oDialogues.lstErreurs.at(0)));
        QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
        QCOMPARE(F_Main->iScoreKetchup + F_Main->iScoreMayo, 0);
        return;
    }
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstQuestions.at(0).startsWith(
                 QStringLiteral("La dernière partie ne s'est pas terminée normalement")),
             qPrintable(pBanc->oDialogues.lstQuestions.at(0)));
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QCOMPARE(F_Main->iScoreKetchup, 2);
    QCOMPARE(F_Main->iScoreMayo, 1);
    QCOMPARE(Controle<QPlainTextEdit>(pBanc->pCommandes, "memoCartes")->toPlainText(),
             QStringLiteral("Nuggets_1\nNuggets_2\nToss_1\nToss_1"));
    // The new journal names the folder as it is reached now.
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QCOMPARE(JournalPartie::Lit(Lit(pBanc->Dossier() + kJournal), pBanc->Dossier()).eStatut,
             JournalPartie::TLecture::Valide);
}

// A journal write refused for a while (a file held by an antivirus, a full
// disk): tried again within a moment, without a box; when it keeps failing,
// the status line says why, and the game, whole in memory, is written again
// once it can be.
void TestRepriseJournal::ecritureRetenue_data()
{
    QTest::addColumn<int>("echecs"); // refused writes; -1: until released
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("raison");
#ifdef Q_OS_WIN
    const int iTenu = 32, iPlein = 112, iAbsent = 3, iRefuse = 5, iLectureSeule = 19;
#else
    const int iTenu = EBUSY, iPlein = ENOSPC, iAbsent = ENOENT, iRefuse = EACCES,
              iLectureSeule = EROFS;
#endif
    QTest::addRow("tenu un instant") << 1 << iTenu << QString();
    QTest::addRow("tenu trois fois") << 3 << iTenu << QString();
    QTest::addRow("tenu longtemps")
        << -1 << iTenu << QStringLiteral("Le fichier est tenu par un autre programme");
    QTest::addRow("disque plein") << -1 << iPlein << QStringLiteral("Le disque est plein.");
    QTest::addRow("dossier introuvable")
        << -1 << iAbsent << QStringLiteral("Le dossier est introuvable");
    QTest::addRow("accès refusé") << -1 << iRefuse
                                  << QStringLiteral("L'écriture dans le dossier est refusée");
    QTest::addRow("lecture seule")
        << -1 << iLectureSeule << QStringLiteral("Le disque est en lecture seule.");
}

void TestRepriseJournal::ecritureRetenue()
{
    QFETCH(int, echecs);
    QFETCH(int, code);
    QFETCH(QString, raison);
    std::atomic<int> iEchecs {0};
    std::atomic<int> iRefusees {0};
    pBanc->fPanneEcriture = [&](const QString &) {
        const int iReste = iEchecs;
        if (iReste == 0)
            return 0;
        if (iReste > 0)
            --iEchecs;
        ++iRefusees;
        return code;
    };
    pBanc->Demarre();
    QCoreApplication::processEvents();
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    TF_Commandes &C = *pBanc->pCommandes;
    TLigneEtat *pLigneEtat = Controle<TLigneEtat>(&C, "lblLigneEtat");
    QVERIFY(!pLigneEtat->isVisibleTo(&C));

    QSignalSpy oEtats(&pBanc->pSpectacle->Journal(), &TGardeJournal::EtatEcriture);
    iEchecs = echecs;
    Joue(C, pBanc->oDialogues, QStringLiteral("cartes"), QString());
    const TEtatPartie oEtat = F_Main->Partie().Etat();
    if (echecs > 0) {
        QVERIFY(pBanc->pSpectacle->AttendJournal());
        QCOMPARE(iRefusees.load(), echecs);
        // Not even for a moment on the status line, and the journal was
        // never set aside as failing.
        QCoreApplication::processEvents();
        QCOMPARE(oEtats.count(), 0);
        QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    } else {
        QTRY_VERIFY(pLigneEtat->Message(QStringLiteral("journal")).contains(raison));
        QVERIFY2(pLigneEtat->Message(QStringLiteral("journal"))
                     .startsWith(QStringLiteral("La partie ne peut pas être mise en sécurité")),
                 qPrintable(pLigneEtat->Message(QStringLiteral("journal"))));
        QVERIFY(pLigneEtat->isVisibleTo(&C));
        // The buzzers still answer: no box holds the windows.
        const int iAvant = pBanc->oDialogues.iNbExecute;
        pBanc->oDialogues.lstReponsesExecute = {QDialog::Rejected};
        QTest::keyClick(F_Main, 'y');
        QCOMPARE(pBanc->oDialogues.iNbExecute, iAvant + 1);
        QVERIFY(F_Main->Partie().Etat() != oEtat);
        // Released: the writer's own retry writes the whole game, and the
        // line goes.
        iEchecs = 0;
        QTRY_VERIFY_WITH_TIMEOUT(pLigneEtat->Message(QStringLiteral("journal")).isEmpty(), 10000);
        QVERIFY(!pLigneEtat->isVisibleTo(&C));
        QVERIFY(pBanc->pSpectacle->AttendJournal());
    }
    // Never a box during play.
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QVERIFY(pLigneEtat->Message(QStringLiteral("journal")).isEmpty());
    // Nothing lost: killed now, the whole game comes back.
    const TEtatPartie oAvant = F_Main->Partie().Etat();
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(F_Main->Partie().Etat(), oAvant);
}

// A show folder whose sessions folder cannot be written (a portable copy
// under "Program Files", a read-only share): said once at start, naming the
// user's folder that takes the journal and the memos; a game cut short is
// taken up from there.
void TestRepriseJournal::dossierSpectacleProtege_data()
{
    QTest::addColumn<bool>("lectureSeule"); // else a file stands for "sessions"
    QTest::addColumn<bool>("rendu"); // the folder can be written at the next start
    QTest::addRow("sessions est un fichier") << false << false;
    QTest::addRow("dossier en lecture seule") << true << false;
    QTest::addRow("sessions est un fichier, puis dossier rendu") << false << true;
}

void TestRepriseJournal::dossierSpectacleProtege()
{
    QFETCH(bool, lectureSeule);
    QFETCH(bool, rendu);
    const QString sSessions = pBanc->Dossier() + QStringLiteral("sessions");
    QDir(sSessions).removeRecursively();
    if (lectureSeule) {
        QVERIFY(QDir().mkpath(sSessions));
        QFile::setPermissions(sSessions, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile oEssai(sSessions + QStringLiteral("/essai"));
        if (oEssai.open(QIODevice::WriteOnly)) {
            oEssai.remove();
            QFile::setPermissions(sSessions,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
            QSKIP("Ce système laisse écrire dans un dossier en lecture seule (root, Windows) : "
                  "le cas d'un fichier à la place du dossier le couvre.");
        }
    } else {
        pBanc->EcritFichier(QStringLiteral("sessions"), "pas un dossier");
    }
    const auto oRendDroits = qScopeGuard([&] {
        if (lectureSeule)
            QFile::setPermissions(sSessions,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    });
    const QString sRepli = QDir::cleanPath(pBanc->sDossierUtilisateur) +
        QStringLiteral("/Crokal Tamba/") + QDir(pBanc->Dossier()).dirName() + QLatin1Char('/');

    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QCOMPARE(pBanc->oDialogues.lstErreurs.at(0),
             QStringLiteral("Le dossier « ") +
                 QDir::toNativeSeparators(sSessions + QLatin1Char('/')) +
                 QStringLiteral(" » du spectacle ne peut pas être écrit. Le journal de la partie "
                                "et les mémos sont rangés dans le dossier « ") +
                 QDir::toNativeSeparators(sRepli) + QStringLiteral(" »."));
    TF_Commandes &C = *pBanc->pCommandes;
    Joue(C, pBanc->oDialogues, QStringLiteral("cartes"), QString());
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QVERIFY(QFileInfo(sRepli + QStringLiteral("journal/crokaltamba-partie.txt")).isFile());
    // The memo is proposed there too.
    pBanc->oDialogues.lstReponsesSauvegarde = {QString()};
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QCOMPARE(pBanc->oDialogues.lstSauvegardesProposees.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstSauvegardesProposees.at(0).startsWith(
                 sRepli + QStringLiteral("crokaltamba-memo-")),
             qPrintable(pBanc->oDialogues.lstSauvegardesProposees.at(0)));

    // Killed, then started again: the game is found in the user's folder.
    const TEtatPartie oEtat = F_Main->Partie().Etat();
    const QString sJournal = sRepli + QStringLiteral("journal/crokaltamba-partie.txt");
    const QByteArray oJournal = Lit(sJournal);
    pBanc->Arrete();
    Ecrit(sJournal, oJournal);
    if (rendu)
        QVERIFY(QFile::remove(sSessions));
    pBanc->oDialogues = TDialoguesFactices();
    pBanc->oDialogues.lstReponsesQuestion = {true};
    pBanc->Demarre();
    QTRY_COMPARE(pBanc->oDialogues.lstQuestions.size(), 1);
    QCOMPARE(F_Main->Partie().Etat(), oEtat);
    if (!rendu) {
        // Said again at this start, and nothing more.
        QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
        return;
    }
    // The folder can be written again: the game comes back into it.
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QVERIFY(pBanc->pSpectacle->AttendJournal());
    QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    QVERIFY(!QFileInfo::exists(sJournal));
}

int main(int argc, char **argv)
{
    QApplication oApplication(argc, argv);
#ifdef Q_OS_UNIX
    if (argc >= 5 && qstrcmp(argv[1], kArgumentDisque) == 0)
        return EnfantDisque(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
#endif
    if (argc >= 4 && qstrcmp(argv[1], kArgumentEnfant) == 0)
        return EnfantPartie(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestRepriseJournal oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_reprisejournal.moc"
