// The journal of the game: every change reaches it as the game goes; a game
// that did not end normally (the program killed) is given back whole at the
// next start; after a normal end the picks never saved are offered back;
// a journal that cannot be trusted restores nothing and is kept.
#include "console/Controles.h"
#include "console/GraphiqueSecteurs.h"
#include "console/UF_Commandes.h"
#include "display/ImageEchelle.h"
#include "display/UF_Main.h"
#include "session/JournalPartie.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include <cstdio>
#include <memory>

namespace {

const char *const kArgumentEnfant = "--enfant-partie";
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
        .entryList(QDir::Files, QDir::Name);
}

double ValeurTranche(const TF_Commandes &aConsole, const QString &aCompetence)
{
    for (int i = 0; i < aConsole.Series1->Count(); ++i) {
        if (aConsole.Series1->Label(i) == aCompetence)
            return aConsole.Series1->Valeur(i);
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
    C.btnNuggets->click();
    for (const char cTouche : {'a', 'a', 'p'})
        QTest::keyClick(F_Main, cTouche);
    aDialogues.lstReponsesExecute = {QDialog::Accepted};
    QTest::keyClick(F_Main, 'r');
    if (aMoment == QStringLiteral("scores"))
        return;
    C.SelectionneCarte(QStringLiteral("1"));
    C.SelectionneCarte(QStringLiteral("2"));
    C.btnToss->click();
    C.SelectionneCarte(QStringLiteral("1"));
    if (aMoment == QStringLiteral("cartes"))
        return;
    aDialogues.lstReponsesSauvegarde = {aMemo};
    C.btnSauveMemo->click();
    C.SelectionneCarte(QStringLiteral("1"));
    aDialogues.lstReponsesExecute = {QDialog::Rejected}; // closed undecided
    QTest::keyClick(F_Main, 'y');
    QTest::keyClick(F_Main, 'q');
    if (aMoment == QStringLiteral("sauve"))
        return;
    C.memoCartes->setFocus();
    QTest::keyClick(C.memoCartes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(C.memoCartes, Qt::Key_Return);
    QTest::keyClicks(C.memoCartes, QStringLiteral("vu ici"));
    QTRY_COMPARE(F_Main->Partie().Etat().sMemo, C.memoCartes->toPlainText());
    C.SelectionneCarte(QStringLiteral("1"));
}

// The child process: the two windows on the show folder given, a game
// played up to a moment, its journal on the disk, then "PRET"; it waits to
// be killed.
int EnfantPartie(const QString &aDossier, const QString &aMoment)
{
    TDialoguesFactices oDialogues;
    TOuvreurFactice oOuvreur;
    TFabriqueLecteursFactice oLecteurs;
    TServices oServices;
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
    auto pMain = std::make_unique<TF_Main>(oServices);
    pMain->showMaximized();
    auto pCommandes = std::make_unique<TF_Commandes>(oServices);
    pCommandes->show();
    QCoreApplication::processEvents();
    Joue(*pCommandes, oDialogues, aMoment, aDossier + QStringLiteral("sessions/memo.txt"));
    if (!pCommandes->AttendJournal())
        return 2;
    std::fputs("PRET\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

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
    void partieInterrompueReprise_data();
    void partieInterrompueReprise();
    void partieInterrompueMenus();
    void derniereLigneCoupee();
    void journalNonFiable_data();
    void journalNonFiable();
    void journalImpossibleAEcrire();
    void programmeTueRetrouveSaPartie_data();
    void programmeTueRetrouveSaPartie();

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
        QVERIFY(pBanc->pCommandes->AttendJournal());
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
    QTRY_VERIFY(pBanc->pCommandes->AttendJournal(100));
    QCOMPARE(pBanc->oDialogues.lstQuestions, QStringList());
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
    QCOMPARE(pBanc->pCommandes->memoCartes->toPlainText(), QString());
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
    QVERIFY(C.AttendJournal());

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
    QVERIFY(C.AttendJournal());
    if (accepte) {
        QCOMPARE(C.memoCartes->toPlainText(), QStringLiteral("Toss_1"));
        QCOMPARE(ValeurTranche(C, QStringLiteral("Culture G")), 1.0);
        // The pick is this game's now: its journal keeps it.
        QCOMPARE(F_Main->Partie().Etat().lstCartes, QStringList {QStringLiteral("Toss_1")});
        QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
    } else {
        QCOMPARE(C.memoCartes->toPlainText(), QString());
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
    QVERIFY(C.AttendJournal());
    if (!accepte) {
        QCOMPARE(F_Main->iScoreKetchup + F_Main->iScoreMayo, 0);
        QCOMPARE(C.memoCartes->toPlainText(), QString());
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
    QCOMPARE(F_Main->Lab_Score_Ketchup->text(), QStringLiteral("+02"));
    QCOMPARE(F_Main->Lab_Score_Mayo->text(), QStringLiteral("+01"));
    QCOMPARE(FichierImage(F_Main->Img_Score_Ketchup2),
             QStringLiteral("Equipe ketchup compteur 2 miams.jpg"));
    QCOMPARE(FichierImage(F_Main->Img_Score_Mayo),
             QStringLiteral("Equipe mayo compteur 1 miams.jpg"));
    QCOMPARE(F_Main->Label4->text(), QStringLiteral("Toss"));
    // The console's labels as they were: the display's keys never wrote them.
    QCOMPARE(C.lblScoreKetchup->text(), QStringLiteral("3"));
    QCOMPARE(C.lblScoreMayo->text(), QStringLiteral("0"));
    // The round, its points and card list; Mayo's answer still waits.
    QCOMPARE(C.lblEpreuve->text(), QStringLiteral("Toss"));
    QCOMPARE(C.lstbxCartes->count(), 1);
    QCOMPARE(C.rdgpEquipe->ItemIndex(), 1);
    QVERIFY(C.rdgpOkKo->isEnabled());
    QCOMPARE(C.rdgpOkKo->title(), QStringLiteral("Réponse équipe Mayo"));
    QCOMPARE(pBanc->oDialogues.iNbExecute, 0); // no question asked again
    // Every pick of the game, those before the save too.
    QCOMPARE(C.memoCartes->toPlainText(), QStringLiteral("Nuggets_1\nNuggets_2\nToss_1\nToss_1"));
    QCOMPARE(ValeurTranche(C, QStringLiteral("Culture G")), 2.0);
    // Taking back still works on the game given back.
    C.btnAnnulerScore->click();
    QCOMPARE(F_Main->iScoreKetchup, 3);

    // "Sauver" writes every pick of the game.
    const QString sMemo = pBanc->Dossier() + QStringLiteral("sessions/memo.txt");
    pBanc->oDialogues.lstReponsesSauvegarde = {sMemo};
    C.btnSauveMemo->click();
    QCOMPARE(Lit(sMemo), QByteArray("Nuggets_1\r\nNuggets_2\r\nToss_1\r\nToss_1\r\n"));

    // Killed again: the game given back is in the new journal.
    const TEtatPartie oEtat = F_Main->Partie().Etat();
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(F_Main->Partie().Etat(), oEtat);
    QCOMPARE(FichiersJournal(*pBanc), QStringList {QStringLiteral("crokaltamba-partie.txt")});
}

void TestRepriseJournal::TueEtReprend()
{
    QVERIFY(pBanc->pCommandes->AttendJournal());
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
    TF_Commandes *C = pBanc->pCommandes.get();
    C->btnMenus->click();
    for (const char *sNumero : {"1", "2", "2"})
        C->SelectionneCarte(QString::fromLatin1(sNumero));
    C->rdbtnMenuRouge->click();
    const int iCartesRouges = C->lstbxCartes->count();
    QVERIFY(iCartesRouges != 0);
    C->SelectionneCarte(QStringLiteral("1"));
    const QStringList lstLignes = {F_Main->Label1->text(), F_Main->Label2->text(),
                                   F_Main->Label3->text()};
    QCOMPARE(lstLignes.at(0), QStringLiteral("Menu Cordon Bleu 1 : Le menu des rivières"));
    TueEtReprend();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pBanc->pCommandes->lblEpreuve->text(), QStringLiteral("Menus"));
    // "Cordon Rouge" still selected, its cards listed.
    QVERIFY(pBanc->pCommandes->rdbtnMenuRouge->isChecked());
    QCOMPARE(pBanc->pCommandes->lstbxCartes->count(), iCartesRouges);
    QCOMPARE((QStringList {F_Main->Label1->text(), F_Main->Label2->text(),
                           F_Main->Label3->text()}),
             lstLignes);
    // The next blue pick takes the line that comes next, as it would have.
    pBanc->pCommandes->rdbtnMenuBleu->click();
    pBanc->pCommandes->SelectionneCarte(QStringLiteral("1"));
    QCOMPARE(F_Main->Label2->text(), QStringLiteral("Menu Cordon Bleu 2 : Le menu des volcans"));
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
    QCOMPARE(pBanc->pCommandes->memoCartes->toPlainText(),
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
    QTest::addRow("carte inconnue") << kJournal << QStringLiteral("carte Toss_99")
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
    QCOMPARE(pBanc->pCommandes->memoCartes->toPlainText(), QString());
    const QRegularExpressionMatch oNom =
        QRegularExpression(QStringLiteral("« ([^»]*-\\d{8}-\\d{6}\\.txt) »")).match(sMessage);
    QVERIFY2(oNom.hasMatch(), qPrintable(sMessage));
    QCOMPARE(Lit(QDir::fromNativeSeparators(oNom.captured(1))), oJournal);
    QVERIFY(pBanc->pCommandes->AttendJournal());
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
}

void TestRepriseJournal::journalImpossibleAEcrire()
{
    // A file stands where the sessions folder should be: nothing can be
    // written under it, whoever runs the program.
    QVERIFY(QDir(pBanc->Dossier()).rmdir(QStringLiteral("sessions")) ||
            !QFileInfo::exists(pBanc->Dossier() + QStringLiteral("sessions")));
    pBanc->EcritFichier(QStringLiteral("sessions"), "pas un dossier");
    pBanc->Demarre();
    QCoreApplication::processEvents();
    TF_Commandes &C = *pBanc->pCommandes;
    Joue(C, pBanc->oDialogues, QStringLiteral("cartes"), QString());
    // The game goes on.
    QCOMPARE(F_Main->iScoreKetchup, 3);
    QCOMPARE(C.memoCartes->toPlainText(), QStringLiteral("Nuggets_1\nNuggets_2\nToss_1"));
    // One message for the whole run, once the change is done.
    QTRY_COMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
    QVERIFY2(pBanc->oDialogues.lstErreurs.at(0).startsWith(
                 QStringLiteral("La partie ne peut pas être mise en sécurité")),
             qPrintable(pBanc->oDialogues.lstErreurs.at(0)));
    QTest::keyClick(F_Main, 'a');
    C.SelectionneCarte(QStringLiteral("1"));
    QTest::qWait(50);
    QCOMPARE(pBanc->oDialogues.lstErreurs.size(), 1);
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
    QCOMPARE(F_Main->Lab_Score_Ketchup->text(),
             QStringLiteral("+%1").arg(ketchup, 2, 10, QLatin1Char('0')));
    QCOMPARE(FichierImage(F_Main->Img_Score_Mayo2),
             QStringLiteral("Equipe mayo compteur %1 miams.jpg").arg(mayo));
    QCOMPARE(C.lblScoreKetchup->text(), QStringLiteral("3"));
    QCOMPARE(C.lblEpreuve->text(), epreuve);
    QCOMPARE(C.memoCartes->toPlainText(), memo);
    QCOMPARE(pBanc->oDialogues.lstErreurs, QStringList());
#endif
}

int main(int argc, char **argv)
{
    QApplication oApplication(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], kArgumentEnfant) == 0)
        return EnfantPartie(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestRepriseJournal oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_reprisejournal.moc"
