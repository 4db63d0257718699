/*
 * Checks the model behind the workshop without a window, by comparing the bytes of a show folder
 * before and after its operations. A test fills a temporary folder with CopieSpectacle() and
 * Ecrit(), opens a TAtelierSpectacle on it, edits, saves, then reads the disk back with Lit().
 * Card, title and setting edits stay in memory until Enregistre(), apart from a recovery journal,
 * whereas files given to DeposeFichiers() reach the show folder at once. Undo steps outlive a
 * saving, so several tests undo and save again to see the disk return to its first state. All
 * tests work under sDossier, which init() renews.
 */
#include "catalogues/AtelierSpectacle.h"
#include "session/Competences.h"
#include "session/FichierIni.h"
#include "util/Erreurs.h"
#include "util/FichiersTexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstAtelierSpectacle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enregistrerSansChangement_data();
    void enregistrerSansChangement();
    void cartesAjouteesEtAnnulees();
    void competenceDePlusieursCartes();
    void renumeroterEmporteTitreEtAnecdote();
    void echangerDeuxNumeros();
    void deplacerVersLAutreMenu();
    void reglages();
    void reglagesLusParLeProgramme();
    void fichierChangeAilleurs();
    void versions();
    void repriseApresPlantage();
    void operationInterrompueTerminee();
    void reparerLesAccents();
    void importUneEtape();
    void repartirDeLExemple();
    void mediasDeposesAnnules();
    void mediasDeposesTousOuAucun();
    void anecdoteDeposee();

private:
    void CopieSpectacle(const QString &aSource);
    void Ecrit(const QString &aRelatif, const QByteArray &aOctets);
    QByteArray Lit(const QString &aRelatif) const;

    // Deletes its folder when destroyed, so what a test must still read has to be read before the
    // next init() replaces it.
    std::unique_ptr<QTemporaryDir> pDossier;
    QString sDossier;
};

namespace {

const QString kFixture = QStringLiteral(CT_FIXTURES_DIR "/atelier/");
const QString kExemple = QStringLiteral(CT_SOURCE_DIR "/demo/");

// The text files that make up a show here; the tests use the list both to copy a show and to
// compare it.
QStringList TextesFichiers()
{
    return {TAtelierSpectacle::FichierCartes(), TAtelierSpectacle::FichierMenus(),
            TAtelierSpectacle::FichierReglages()};
}

// Keeps the order given by Cartes(), so comparing the list checks the order of the cards as well
// as their numbers.
QList<int> Numeros(const QList<TAtelierSpectacle::TCarte> &aCartes)
{
    QList<int> lst;
    for (const auto &oCarte : aCartes)
        lst.append(oCarte.iNumero);
    return lst;
}

} // namespace

void TstAtelierSpectacle::init()
{
    // Assigning the new folder destroys the one of the test before, which removes it from disk; no
    // cleanup() is needed.
    pDossier = std::make_unique<QTemporaryDir>();
    QVERIFY(pDossier->isValid());
    sDossier = pDossier->path() + QLatin1Char('/');
}

void TstAtelierSpectacle::CopieSpectacle(const QString &aSource)
{
    // QFile::copy() refuses to replace a file, so a show is copied once, into a folder that has
    // none of these names yet.
    for (const QString &sFichier : TextesFichiers())
        QVERIFY(QFile::copy(aSource + sFichier, sDossier + sFichier));
    // Made empty, so that tests can list it without having written an anecdote.
    QDir(sDossier).mkdir(QStringLiteral("ppt"));
}

void TstAtelierSpectacle::Ecrit(const QString &aRelatif, const QByteArray &aOctets)
{
    // Parent folders are made as needed, so a test can name a path such as vid/toss.mp4 directly.
    QDir().mkpath(QFileInfo(sDossier + aRelatif).absolutePath());
    QFile oFichier(sDossier + aRelatif);
    // Replaces the whole content of a file already there. The tests use this to act as someone
    // editing the show outside the workshop.
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.write(aOctets);
}

QByteArray TstAtelierSpectacle::Lit(const QString &aRelatif) const
{
    QFile oFichier(sDossier + aRelatif);
    // A missing file gives a marker rather than empty bytes, so a test can check that a file has
    // been moved away.
    if (!oFichier.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return oFichier.readAll();
}

void TstAtelierSpectacle::enregistrerSansChangement_data()
{
    QTest::addColumn<QString>("source");
    // The sample is a regular show. The hand-made one mixes encodings, line ends, key spellings
    // and comments, and shows whether a saving tidies what it should leave alone.
    QTest::newRow("exemple") << kExemple;
    QTest::newRow("à la main") << kFixture;
}

// Load, save with no edit, and after edits undone: identical files.
void TstAtelierSpectacle::enregistrerSansChangement()
{
    QFETCH(QString, source);
    CopieSpectacle(source);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QVERIFY(!oAtelier.EstModifie());
    // A first saving with nothing changed. The bytes are compared at the end, so a rewrite at this
    // point would show there too.
    oAtelier.Enregistre();
    oAtelier.AjouteCarte(QStringLiteral("Nuggets"), QStringLiteral("Aléas"));
    oAtelier.ChangeNbMiams(QStringLiteral("Toss"), 4);
    oAtelier.ChangeTitreMenu(QStringLiteral("MenusB"), 1, QStringLiteral("Autre"));
    QVERIFY(oAtelier.EstModifie());
    // One undo for each of the three edits, which touch the cards, the settings and the menu
    // titles in turn.
    oAtelier.Annule();
    oAtelier.Annule();
    oAtelier.Annule();
    QVERIFY(!oAtelier.EstModifie());
    oAtelier.Enregistre();
    for (const QString &sFichier : TextesFichiers()) {
        // Compared with the source and not with the copy, which the saving could have altered.
        QFile oSource(source + sFichier);
        QVERIFY(oSource.open(QIODevice::ReadOnly));
        QCOMPARE(Lit(sFichier), oSource.readAll());
    }
}

// New cards take the next free number and go after the last card of their
// round; undo and redo walk the steps, also across a saving.
void TstAtelierSpectacle::cartesAjouteesEtAnnulees()
{
    CopieSpectacle(kFixture);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QCOMPARE(Numeros(oAtelier.Cartes(QStringLiteral("Toss"))), (QList<int> {1, 5}));
    // The next number follows the highest one: with cards 1 and 5 it is 6, and the gap at 2 is not
    // filled.
    QCOMPARE(oAtelier.AjouteCarte(QStringLiteral("Toss"), QStringLiteral("Aléas")), 6);
    // The copy gets number 3 after cards 1 and 2, and takes the menu title along, as the next
    // check shows.
    QCOMPARE(oAtelier.DupliqueCarte(QStringLiteral("MenusB"), 1), 3);
    QCOMPARE(oAtelier.Cartes(QStringLiteral("MenusB")).last().sTitreMenu,
             QStringLiteral("Menu Inondation"));
    // A round without a card starts at 1.
    QCOMPARE(oAtelier.AjouteCarte(QStringLiteral("Addition"), QStringLiteral("Culture G")), 1);
    oAtelier.Enregistre();
    const QByteArray oCartes = Lit(TAtelierSpectacle::FichierCartes());
    // Toss_6 goes right after Toss_05, before the empty line. The old line keeps its \xE9 byte
    // while the new ones are in UTF-8. Literals are split after \xA9 because the "a" of "as" would
    // otherwise be read as one more hexadecimal digit.
    QCOMPARE(oCartes,
             QByteArray("\xEF\xBB\xBF; Cartes faites \xC3\xA0 la main\r\nToss_1;Culture G\r\n"
                        "Toss_05;Pr\xE9vention\r\nToss_6;Al\xC3\xA9"
                        "as\r\n\r\n"
                        "Sel ou Poivre_1;Al\xC3\xA9"
                        "as\nNuggets_2;Culture G\r\n"
                        "MenusB_1;Culture G\r\nMenusB_2;Al\xC3\xA9"
                        "as\r\nMenusB_3;Culture G\r\n"
                        "MenusR_1;Culture G\r\nAddition_1;Culture G"));
    // The new title goes after the last one of its menu and before the closing comment, with the
    // LF line end this file uses.
    QCOMPARE(Lit(TAtelierSpectacle::FichierMenus()),
             QByteArray("MenusB_1;Menu Inondation\nmenusb_2;Menu Temp\xC3\xAAte\n"
                        "MenusB_3;Menu Inondation\n# fin\n"));

    QVERIFY(oAtelier.PeutAnnuler());
    // The saving did not empty the undo steps: the Addition card goes first, then the copied menu,
    // while Toss_6 stays. The show now differs from the saved files, so it counts as modified.
    oAtelier.Annule();
    oAtelier.Annule();
    QCOMPARE(Numeros(oAtelier.Cartes(QStringLiteral("MenusB"))), (QList<int> {1, 2}));
    QVERIFY(oAtelier.EstModifie());
    oAtelier.Refait();
    QCOMPARE(Numeros(oAtelier.Cartes(QStringLiteral("MenusB"))), (QList<int> {1, 2, 3}));
    // A new operation drops what could be redone.
    QVERIFY(oAtelier.SupprimeCartes(QStringLiteral("Toss"), {1}));
    // The Addition card was still waiting to be redone; the deletion has dropped it.
    QVERIFY(!oAtelier.PeutRefaire());
    // No card has the number 42: the call fails and leaves a message to show.
    QVERIFY(!oAtelier.SupprimeCartes(QStringLiteral("Toss"), {42}));
    QVERIFY(!oAtelier.DerniereErreur().isEmpty());
}

void TstAtelierSpectacle::competenceDePlusieursCartes()
{
    CopieSpectacle(kExemple);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QVERIFY(oAtelier.ChangeCompetence(QStringLiteral("Nuggets"), {2, 3, 4},
                                      QStringLiteral("Cellule de crise")));
    const auto lstCartes = oAtelier.Cartes(QStringLiteral("Nuggets"));
    // Card 1 was not in the list and keeps its competence; the loop then checks cards 2 to 4, at
    // indexes 1 to 3.
    QCOMPARE(lstCartes.at(0).sCompetence, QStringLiteral("Culture G"));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(lstCartes.at(i).sCompetence, QStringLiteral("Cellule de crise"));
    // One step for the three cards.
    oAtelier.Annule();
    QVERIFY(!oAtelier.EstModifie());
}

// Renumbering carries the menu title and the anecdote file, and a file named
// after the new number that belonged to no card goes to the bin; undone and
// saved again, everything is back.
void TstAtelierSpectacle::renumeroterEmporteTitreEtAnecdote()
{
    CopieSpectacle(kFixture);
    // The anecdote belongs to the card through its name alone. The second file bears the name of
    // card 7, which does not exist.
    Ecrit(QStringLiteral("ppt/MenusB_2.pps"), "anecdote 2");
    Ecrit(QStringLiteral("ppt/MenusB_7.txt"), "orpheline");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QCOMPARE(oAtelier.Cartes(QStringLiteral("MenusB")).at(1).lstAnecdotes,
             QStringList {QStringLiteral("MenusB_2.pps")});
    // Refused because card 1 exists. Number 7 is accepted even though a file of that name lies in
    // ppt/.
    QVERIFY(!oAtelier.RenumeroteCarte(QStringLiteral("MenusB"), 2, 1));
    QVERIFY(oAtelier.RenumeroteCarte(QStringLiteral("MenusB"), 2, 7));
    // Nothing touches the disk before saving.
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_2.pps")), QByteArray("anecdote 2"));
    // The saving has two moves to make: the orphan goes to the bin, and the anecdote takes the new
    // number while keeping its extension.
    oAtelier.Enregistre();
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_7.pps")), QByteArray("anecdote 2"));
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_2.pps")), QByteArray("<absent>"));
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_7.txt")), QByteArray("<absent>"));
    const QStringList lstCorbeille =
        QDir(sDossier + QStringLiteral("corbeille")).entryList(QDir::Files);
    QCOMPARE(lstCorbeille.size(), 1);
    // Only the end of the name is compared, so the test does not depend on what the bin puts
    // before it.
    QVERIFY(lstCorbeille.first().endsWith(QStringLiteral("MenusB_7.txt")));
    QVERIFY(Lit(TAtelierSpectacle::FichierCartes())
                .contains("MenusB_7;Al\xC3\xA9"
                          "as\r\n"));
    // The title's key keeps the lower case it had in the file; only its number changes.
    QVERIFY(Lit(TAtelierSpectacle::FichierMenus()).contains("menusb_7;Menu Temp"));

    // The undo changes the model and the second saving carries it to the disk: both files return
    // to their names, the orphan out of the bin.
    oAtelier.Annule();
    oAtelier.Enregistre();
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_2.pps")), QByteArray("anecdote 2"));
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_7.txt")), QByteArray("orpheline"));
    QVERIFY(QDir(sDossier + QStringLiteral("corbeille")).entryList(QDir::Files).isEmpty());
    QCOMPARE(Lit(TAtelierSpectacle::FichierMenus()),
             QByteArray("MenusB_1;Menu Inondation\nmenusb_2;Menu Temp\xC3\xAAte\n# fin\n"));
    // The file that describes a saving under way is gone once the saving has ended.
    QVERIFY(!QFile::exists(sDossier + QStringLiteral("sessions/atelier-operation.json")));
}

void TstAtelierSpectacle::echangerDeuxNumeros()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("ppt/MenusB_1.mp3"), "un");
    Ecrit(QStringLiteral("ppt/MenusB_2.mp3"), "deux");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    // A number in use is refused, so the swap goes through the free number 99: 1 becomes 99, 2
    // becomes 1, then 99 becomes 2.
    QVERIFY(oAtelier.RenumeroteCarte(QStringLiteral("MenusB"), 1, 99));
    QVERIFY(oAtelier.RenumeroteCarte(QStringLiteral("MenusB"), 2, 1));
    QVERIFY(oAtelier.RenumeroteCarte(QStringLiteral("MenusB"), 99, 2));
    // The three steps reach the disk in one saving, where each file has to take a name the other
    // one still holds.
    oAtelier.Enregistre();
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_1.mp3")), QByteArray("deux"));
    QCOMPARE(Lit(QStringLiteral("ppt/MenusB_2.mp3")), QByteArray("un"));
    // Two files as before: nothing is left under the number 99 or under a passing name.
    QCOMPARE(QDir(sDossier + QStringLiteral("ppt")).entryList(QDir::Files).size(), 2);
}

// Between the two menus' tables the title follows; elsewhere it is dropped.
void TstAtelierSpectacle::deplacerVersLAutreMenu()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("ppt/MenusB_1.txt"), "a");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    // The result is the card's number in the other table: MenusR has a card 1, so the moved card
    // becomes 2.
    QCOMPARE(oAtelier.DeplaceCarte(QStringLiteral("MenusB"), 1, QStringLiteral("MenusR")), 2);
    const auto lstRouges = oAtelier.Cartes(QStringLiteral("MenusR"));
    QCOMPARE(lstRouges.last().sTitreMenu, QStringLiteral("Menu Inondation"));
    // The anecdote is listed under the name it will have; nothing has been saved in this test.
    QCOMPARE(lstRouges.last().lstAnecdotes, QStringList {QStringLiteral("MenusR_2.txt")});
    // Toss has cards 1 and 5, so the card becomes 6. This round has no menu titles, and the next
    // check finds the title gone from the menus document.
    QCOMPARE(oAtelier.DeplaceCarte(QStringLiteral("MenusR"), 2, QStringLiteral("Toss")), 6);
    QVERIFY(!oAtelier.Etat().docMenus.Octets().contains("Inondation"));
    QCOMPARE(oAtelier.Cartes(QStringLiteral("Toss")).last().lstAnecdotes,
             QStringList {QStringLiteral("Toss_6.txt")});
}

// Values are changed in place: the key's spelling, spaces, quotes and the
// file's CR line ends stay; a missing section is added at the end.
void TstAtelierSpectacle::reglages()
{
    CopieSpectacle(kFixture);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    // Section and key are found whatever their case: the file writes them [Toss] and NbMiams.
    QCOMPARE(oAtelier.ValeurReglage(QStringLiteral("toss"), QStringLiteral("nbmiams")),
             QStringLiteral("2"));
    QVERIFY(oAtelier.ChangeNbMiams(QStringLiteral("toss"), 3));
    QVERIFY(oAtelier.ChangeCadeau(QStringLiteral("Menus"), true));
    QVERIFY(oAtelier.ChangeCadeau(QStringLiteral("Toss"), false));
    QVERIFY(oAtelier.ChangeVideo(QStringLiteral("Intro"), QStringLiteral("intro.mp4")));
    // A negative number is refused, and the 3 set above stays.
    QVERIFY(!oAtelier.ChangeNbMiams(QStringLiteral("Toss"), -1));
    oAtelier.Enregistre();
    // The spaces around NbMiams, the quotes around Oui and the \xE9 and \xE0 bytes of the comment
    // are all kept. The new [Intro] section follows the CR line ends of the rest.
    QCOMPARE(Lit(TAtelierSpectacle::FichierReglages()),
             QByteArray("; r\xE9glages faits \xE0 la main\r[Toss]\r  NbMiams = 3 \rCadeau=Non\r\r"
                        "[Menus]\rCadeau=\"Oui\"\rVideo=menus.mp4\r\r[Intro]\rVideo=intro.mp4\r"));
}

// What the workshop writes is what the program reads.
void TstAtelierSpectacle::reglagesLusParLeProgramme()
{
    CopieSpectacle(kExemple);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QVERIFY(oAtelier.ChangeCadeau(QStringLiteral("Nuggets"), true));
    QVERIFY(oAtelier.ChangeNbMiams(QStringLiteral("Nuggets"), 4));
    // The name holds a backslash followed by the letter n, not a line break; it must come back
    // from the program's reader unchanged.
    QVERIFY(oAtelier.ChangeVideo(QStringLiteral("Nuggets"), QStringLiteral("saison2\\n.mp4")));
    oAtelier.Enregistre();
    TCrokalTamba oJeu;
    // The reader used here is the program's own, not the workshop's; an empty result means it had
    // nothing to report.
    QVERIFY(ChargePhases(oJeu, sDossier + TAtelierSpectacle::FichierReglages()).isEmpty());
    const TPhaseApprentissage *pPhase = oJeu.DonnePhase(QStringLiteral("Nuggets"));
    QVERIFY(pPhase);
    // The two sides use different names: the Cadeau setting is read into EchecPenalise and NbMiams
    // into Valorisation.
    QVERIFY(pPhase->EchecPenalise);
    QCOMPARE(pPhase->Valorisation, 4);
    QCOMPARE(pPhase->NomFichierVideo, QStringLiteral("saison2\\n.mp4"));
}

// A file changed by hand since loading is never overwritten silently.
void TstAtelierSpectacle::fichierChangeAilleurs()
{
    CopieSpectacle(kFixture);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    oAtelier.AjouteCarte(QStringLiteral("Toss"), QStringLiteral("Aléas"));
    Ecrit(TAtelierSpectacle::FichierCartes(), "Toss_1;A la main\r\n");
    // The comparison is with the disk, so the change is seen although the workshop has an edit of
    // its own in memory.
    QCOMPARE(oAtelier.FichiersChangesAilleurs(), QStringList {TAtelierSpectacle::FichierCartes()});
    // A plain saving throws and leaves the hand-made file as it was.
    QVERIFY_THROWS_EXCEPTION(EErreur, oAtelier.Enregistre());
    QCOMPARE(Lit(TAtelierSpectacle::FichierCartes()), QByteArray("Toss_1;A la main\r\n"));
    // Keeping both: the hand-made version beside, the workshop's in place.
    oAtelier.Enregistre(true);
    // Card 6 is the one added before the conflict: the refused saving did not lose it.
    QVERIFY(Lit(TAtelierSpectacle::FichierCartes()).contains("Toss_6;Al"));
    // The copy's name has a variable part, hence the pattern; exactly one copy has to match.
    const QStringList lstCopies = QDir(sDossier).entryList(
        {QStringLiteral("Typologie pédagogique (modifié à la main *).txt")}, QDir::Files);
    QCOMPARE(lstCopies.size(), 1);
    QCOMPARE(Lit(lstCopies.first()), QByteArray("Toss_1;A la main\r\n"));
    QVERIFY(oAtelier.FichiersChangesAilleurs().isEmpty());
    // Reloading takes the disk's version.
    Ecrit(TAtelierSpectacle::FichierCartes(), "Toss_3;Autre\r\n");
    // The workshop's cards are given up for those on disk, so card 3 is the only Toss card left.
    oAtelier.Recharge();
    QCOMPARE(Numeros(oAtelier.Cartes(QStringLiteral("Toss"))), QList<int> {3});
}

// A copy before the first saving of each editing session, the last 20 kept,
// and going back to one is one undo step.
void TstAtelierSpectacle::versions()
{
    CopieSpectacle(kExemple);
    // The 22 folders differ by their last two digits, 00 to 21, so their names sort by age.
    for (int i = 0; i < 22; ++i)
        QVERIFY(QDir().mkpath(sDossier +
                              QStringLiteral("sessions/versions/2000-01-01 00h00m%1s")
                                  .arg(i, 2, 10, QLatin1Char('0'))));
    const QByteArray oOrigine = Lit(TAtelierSpectacle::FichierCartes());
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    oAtelier.ChangeCompetence(QStringLiteral("Toss"), {1}, QStringLiteral("Aléas"));
    // With the copy made here there are 23 versions, and the three oldest have to go to keep 20.
    // The second saving belongs to the same session and makes no other copy.
    oAtelier.Enregistre();
    oAtelier.ChangeCompetence(QStringLiteral("Toss"), {2}, QStringLiteral("Aléas"));
    oAtelier.Enregistre();
    const QStringList lstVersions = oAtelier.Versions();
    QCOMPARE(lstVersions.size(), 20);
    QVERIFY(!lstVersions.first().startsWith(QStringLiteral("2000")));
    // The list starts with the newest version. It holds the cards as they were before the first
    // saving, which shows both when the copy was made and that the second saving did not add one.
    QCOMPARE(Lit(QStringLiteral("sessions/versions/") + lstVersions.first() + QLatin1Char('/') +
                 TAtelierSpectacle::FichierCartes()),
             oOrigine);
    QVERIFY(oAtelier.RevientAVersion(lstVersions.first()));
    QCOMPARE(oAtelier.Etat().docCartes.Octets(), oOrigine);
    // One undo brings back the edited cards, so returning to a version can itself be taken back.
    oAtelier.Annule();
    QVERIFY(oAtelier.Etat().docCartes.Octets() != oOrigine);
}

// Every change is in the recovery journal at once; a new workshop on the
// same folder offers it back.
void TstAtelierSpectacle::repriseApresPlantage()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("ppt/Toss_1.mp3"), "son");
    QByteArray oAttendu;
    {
        TAtelierSpectacle oAtelier;
        oAtelier.Ouvre(sDossier);
        // Opening a show does not make a recovery by itself; the first edit does.
        QVERIFY(!oAtelier.RepriseDisponible());
        oAtelier.AjouteCarte(QStringLiteral("Nuggets"), QStringLiteral("Aléas"));
        oAtelier.RenumeroteCarte(QStringLiteral("Toss"), 1, 9);
        // Kept outside the block, to compare with what the second workshop recovers.
        oAttendu = oAtelier.Etat().docCartes.Octets();
    } // no saving: as a crash
    TAtelierSpectacle oApres;
    oApres.Ouvre(sDossier);
    // The journal is offered, not applied: Ouvre() reports it and Reprend() brings the edits back.
    QVERIFY(oApres.RepriseDisponible());
    QVERIFY(oApres.Reprend());
    QCOMPARE(oApres.Etat().docCartes.Octets(), oAttendu);
    // The renumbering is recovered along with its effect on the anecdote, whose file is still
    // named Toss_1.mp3 on disk until the saving below.
    QCOMPARE(oApres.Cartes(QStringLiteral("Toss")).first().lstAnecdotes,
             QStringList {QStringLiteral("Toss_9.mp3")});
    oApres.Enregistre();
    // Once the edits are in the show's files the journal is removed, so the next opening does not
    // offer them again.
    QVERIFY(!QFile::exists(oApres.CheminReprise()));
    QCOMPARE(Lit(QStringLiteral("ppt/Toss_9.mp3")), QByteArray("son"));
}

// A saving cut between two renamings is finished at the next opening.
void TstAtelierSpectacle::operationInterrompueTerminee()
{
    CopieSpectacle(kFixture);
    // The disk as it stands after the first of four renamings: Toss_5 already has its passing
    // name, Toss_1 has not moved.
    Ecrit(QStringLiteral("ppt/~atelier-1.tmp"), "deja parti");
    Ecrit(QStringLiteral("ppt/Toss_1.mp3"), "pas encore");
    QDir().mkpath(sDossier + QStringLiteral("sessions"));
    // The intent describes a swap. The first renaming finds its source gone and its target there,
    // so it counts as done. The three others move Toss_1 aside, then give each file its final
    // name.
    Ecrit(QStringLiteral("sessions/atelier-operation.json"),
          "{\"renommages\":[[\"ppt/Toss_5.mp3\",\"ppt/~atelier-1.tmp\"],"
          "[\"ppt/Toss_1.mp3\",\"ppt/~atelier-2.tmp\"],"
          "[\"ppt/~atelier-1.tmp\",\"ppt/Toss_1.mp3\"],"
          "[\"ppt/~atelier-2.tmp\",\"ppt/Toss_5.mp3\"]],"
          "\"fichiers\":[{\"nom\":\"Titre des menus.txt\",\"contenu\":\"TWVudXNCXzE7WA==\"}]}");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QCOMPARE(Lit(QStringLiteral("ppt/Toss_1.mp3")), QByteArray("deja parti"));
    QCOMPARE(Lit(QStringLiteral("ppt/Toss_5.mp3")), QByteArray("pas encore"));
    // The intent also carries the new content of the text files, which is written when the
    // renamings are finished.
    QCOMPARE(Lit(TAtelierSpectacle::FichierMenus()), QByteArray("MenusB_1;X"));
    QVERIFY(!QFile::exists(sDossier + QStringLiteral("sessions/atelier-operation.json")));

    // A path out of the show folder is refused, and the intent stays.
    Ecrit(QStringLiteral("sessions/atelier-operation.json"),
          "{\"renommages\":[[\"ppt/Toss_5.mp3\",\"../dehors.mp3\"]]}");
    QString sRaison;
    // The target lies one level above the show folder. The call returns false with a reason, and
    // the file to be moved stays in place.
    QVERIFY(!TAtelierSpectacle::TermineOperationInterrompue(sDossier, &sRaison));
    QVERIFY(!sRaison.isEmpty());
    QCOMPARE(Lit(QStringLiteral("ppt/Toss_5.mp3")), QByteArray("pas encore"));
}

void TstAtelierSpectacle::reparerLesAccents()
{
    CopieSpectacle(kFixture);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    // Lines are counted, not letters: Toss_05 in the cards file is one, and the first comment of
    // the settings file, with two such letters, is the other.
    QCOMPARE(oAtelier.NbLignesWindows1252(), 2);
    QVERIFY(oAtelier.ReparAccents());
    QCOMPARE(oAtelier.NbLignesWindows1252(), 0);
    oAtelier.Enregistre();
    // The three files are read back from disk, to check what was written and not the model's own
    // count.
    for (const QString &sFichier : TextesFichiers())
        QVERIFY(ChargeTexteFichier(sDossier + sFichier).lstLignesWindows1252.isEmpty());
    QVERIFY(Lit(TAtelierSpectacle::FichierCartes()).contains("Toss_05;Pr\xC3\xA9vention\r\n"));
}

// Imported rows: new cards and replaced ones, one undo step; a bad row
// changes nothing.
void TstAtelierSpectacle::importUneEtape()
{
    CopieSpectacle(kFixture);
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    // The first row is valid, with -1 asking for the next free number. The second names an unknown
    // round, and the whole import is refused.
    QVERIFY(!oAtelier.ImporteCartes({{QStringLiteral("Toss"), -1, QStringLiteral("Aléas"), {}},
                                     {QStringLiteral("Inconnue"), 1, QStringLiteral("X"), {}}}));
    QVERIFY(!oAtelier.EstModifie());
    QVERIFY(oAtelier.ImporteCartes(
        {{QStringLiteral("Addition"), -1, QStringLiteral("Aléas"), {}},
         {QStringLiteral("Addition"), -1, QStringLiteral("Culture G"), {}},
         {QStringLiteral("MenusB"), 2, QStringLiteral("Prévention"), QStringLiteral("Neuf")},
         {QStringLiteral("MenusR"), 4, QStringLiteral("Aléas"), QStringLiteral("Rouge")}}));
    // Both rows asked for a free number in an empty round: the second counts the first, which
    // gives 1 and 2.
    QCOMPARE(Numeros(oAtelier.Cartes(QStringLiteral("Addition"))), (QList<int> {1, 2}));
    const auto lstBleus = oAtelier.Cartes(QStringLiteral("MenusB"));
    // Number 2 exists, so the row replaces that card's competence and title instead of adding a
    // card.
    QCOMPARE(lstBleus.at(1).sCompetence, QStringLiteral("Prévention"));
    QCOMPARE(lstBleus.at(1).sTitreMenu, QStringLiteral("Neuf"));
    QCOMPARE(oAtelier.Cartes(QStringLiteral("MenusR")).last().sTitreMenu, QStringLiteral("Rouge"));
    // One undo takes back the two added cards, the replaced one and the new red menu.
    oAtelier.Annule();
    QVERIFY(!oAtelier.EstModifie());
}

// The sample comes back; the show is set aside whole, nothing deleted.
void TstAtelierSpectacle::repartirDeLExemple()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("ppt/Toss_1.mp3"), "a moi");
    QTemporaryDir oExemple;
    const QString sExemple = oExemple.path() + QLatin1Char('/');
    for (const QString &sFichier : TextesFichiers())
        QVERIFY(QFile::copy(kExemple + sFichier, sExemple + sFichier));
    // A folder inside a folder, so the test also covers the copy of deeper levels.
    QVERIFY(QDir().mkpath(sExemple + QStringLiteral("vid/sous")));
    QFile oVideo(sExemple + QStringLiteral("vid/sous/toss.mp4"));
    QVERIFY(oVideo.open(QIODevice::WriteOnly));
    oVideo.write("exemple");
    // Closed here so that its bytes are on disk before the sample is copied.
    oVideo.close();

    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    oAtelier.AjouteCarte(QStringLiteral("Toss"), QStringLiteral("Aléas"));
    // No sample exists at this path: the call throws, and the next one still works on the same
    // workshop.
    QVERIFY_THROWS_EXCEPTION(EErreur, oAtelier.RepartDeLExemple(sDossier + QStringLiteral("x/")));
    const QString sDeCote = oAtelier.RepartDeLExemple(sExemple);
    // Starting again is no undo step: the edit made before is gone, and so is the list of steps.
    QVERIFY(!oAtelier.EstModifie());
    QVERIFY(!oAtelier.PeutAnnuler());
    QCOMPARE(oAtelier.Cartes(QStringLiteral("Nuggets")).size(), 10);
    QCOMPARE(Lit(QStringLiteral("vid/sous/toss.mp4")), QByteArray("exemple"));
    QCOMPARE(Lit(QStringLiteral("ppt/Toss_1.mp3")), QByteArray("<absent>"));
    // The returned path is relative to the show folder, since Lit() puts sDossier before it.
    QCOMPARE(Lit(sDeCote + QStringLiteral("/ppt/Toss_1.mp3")), QByteArray("a moi"));
    QFile oFixture(kFixture + TAtelierSpectacle::FichierCartes());
    QVERIFY(oFixture.open(QIODevice::ReadOnly));
    // The folder set aside holds the show as it was on disk; the Toss card added without a saving
    // is not in it.
    QCOMPARE(Lit(sDeCote + QLatin1Char('/') + TAtelierSpectacle::FichierCartes()),
             oFixture.readAll());
}

namespace {

QStringList Corbeille(const QString &aDossier)
{
    // Lists the files that lie directly in the bin; folders inside it would not be counted.
    return QDir(aDossier + TAtelierSpectacle::DossierCorbeille()).entryList(QDir::Files);
}

// A file of the teacher's, outside the show folder.
QString FichierAilleurs(const QTemporaryDir &aDossier, const QString &aNom,
                        const QByteArray &aOctets)
{
    const QString sChemin = aDossier.path() + QLatin1Char('/') + aNom;
    QFile oFichier(sChemin);
    // The helper returns a string, so it cannot use QVERIFY, which leaves the function without a
    // value; it stops the program instead.
    if (!oFichier.open(QIODevice::WriteOnly) || oFichier.write(aOctets) != aOctets.size())
        qFatal("fichier impossible à écrire : %s", qPrintable(sChemin));
    return sChemin;
}

} // namespace

// A dropped file is copied, the one it replaces goes to the bin; undoing
// puts the new one in the bin and the old one back, with the setting that
// names it, in one step; redoing does it again.
void TstAtelierSpectacle::mediasDeposesAnnules()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("vid/toss.mp4"), "ancienne");
    QTemporaryDir oAilleurs;
    const QString sSource = FichierAilleurs(oAilleurs, QStringLiteral("toss.mp4"), "nouvelle");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    const QString sVideo = oAtelier.ValeurReglage(QStringLiteral("Toss"), QStringLiteral("Video"));
    // Makes sure that the setting names another video at the start; otherwise the later checks
    // could not tell a changed setting from an untouched one.
    QVERIFY(sVideo != QStringLiteral("toss.mp4"));
    TAtelierSpectacle::TFichierDepose oFichier;
    oFichier.sCible = QStringLiteral("vid/toss.mp4");
    oFichier.sSource = sSource;
    // The last argument names the page whose Video setting takes the new file's name, in the same
    // step as the copy.
    QVERIFY(oAtelier.DeposeFichiers({oFichier}, QStringLiteral("Média de Toss"),
                                    QStringLiteral("Toss")));
    QVERIFY(QFile::exists(sSource));
    QCOMPARE(Lit(QStringLiteral("vid/toss.mp4")), QByteArray("nouvelle"));
    QCOMPARE(oAtelier.ValeurReglage(QStringLiteral("Toss"), QStringLiteral("Video")),
             QStringLiteral("toss.mp4"));
    QCOMPARE(Corbeille(sDossier).size(), 1);
    // Remembered because a redo puts the old video back in the bin under this same name, which the
    // end of the test uses to block it.
    const QString sAncienneAuBac = Corbeille(sDossier).first();
    QCOMPARE(QDir(sDossier + QStringLiteral("vid")).entryList(QDir::Files),
             QStringList {QStringLiteral("toss.mp4")});

    QVERIFY(oAtelier.Annule());
    QCOMPARE(Lit(QStringLiteral("vid/toss.mp4")), QByteArray("ancienne"));
    QCOMPARE(oAtelier.ValeurReglage(QStringLiteral("Toss"), QStringLiteral("Video")), sVideo);
    // Still one file: the old video has left the bin and the new one has taken its place there.
    QCOMPARE(Corbeille(sDossier).size(), 1);
    QVERIFY(oAtelier.Refait());
    QCOMPARE(Lit(QStringLiteral("vid/toss.mp4")), QByteArray("nouvelle"));
    QVERIFY(oAtelier.Annule());
    QVERIFY(oAtelier.Refait());
    QCOMPARE(Lit(QStringLiteral("vid/toss.mp4")), QByteArray("nouvelle"));
    // Going back and forth moves the same two files and does not add a copy to the bin each time.
    QCOMPARE(Corbeille(sDossier).size(), 1);

    // A file in the way stops the redo whole: nothing is moved.
    QVERIFY(oAtelier.Annule());
    // After the undo the old video is back in vid/. Redoing would send it to the bin under this
    // name, which is now taken.
    Ecrit(TAtelierSpectacle::DossierCorbeille() + sAncienneAuBac, "dans le chemin");
    QVERIFY(!oAtelier.Refait());
    QVERIFY(!oAtelier.DerniereErreur().isEmpty());
    // The failed step stays in the list, so it can be tried again.
    QVERIFY(oAtelier.PeutRefaire());
    QCOMPARE(Lit(QStringLiteral("vid/toss.mp4")), QByteArray("ancienne"));
    // The new video, which has been in the bin since the undo, and the file put in the way.
    QCOMPARE(Corbeille(sDossier).size(), 2);
}

// Several files go in together or not at all; no temporary file is left.
void TstAtelierSpectacle::mediasDeposesTousOuAucun()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("img/Mayo/a.jpg"), "ancienne");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QList<TAtelierSpectacle::TFichierDepose> lstFichiers(2);
    // A dropped file is given either by its bytes, as this one, or by the path of a source. The
    // second source does not exist, so the batch fails after a valid first entry.
    lstFichiers[0].sCible = QStringLiteral("img/Mayo/a.jpg");
    lstFichiers[0].oOctets = "a";
    lstFichiers[1].sCible = QStringLiteral("img/Mayo/b.jpg");
    lstFichiers[1].sSource = sDossier + QStringLiteral("absent.jpg");
    QVERIFY(!oAtelier.DeposeFichiers(lstFichiers, QStringLiteral("Images")));
    QVERIFY(!oAtelier.DerniereErreur().isEmpty());
    QVERIFY(!oAtelier.PeutAnnuler());
    // Neither b.jpg nor a passing file is left, and the next check finds a.jpg with its old bytes.
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Mayo")).entryList(QDir::Files),
             QStringList {QStringLiteral("a.jpg")});
    QCOMPARE(Lit(QStringLiteral("img/Mayo/a.jpg")), QByteArray("ancienne"));

    // A path that leaves the show folder is refused.
    lstFichiers[1].sSource.clear();
    // The first ".." returns to the show folder and the second leaves it, although the path begins
    // with img/.
    lstFichiers[1].sCible = QStringLiteral("img/../../b.jpg");
    QVERIFY(!oAtelier.DeposeFichiers(lstFichiers, QStringLiteral("Images")));
    QCOMPARE(Lit(QStringLiteral("img/Mayo/a.jpg")), QByteArray("ancienne"));

    lstFichiers[1].sCible = QStringLiteral("img/Mayo/b.jpg");
    lstFichiers[1].oOctets = "b";
    QVERIFY(oAtelier.DeposeFichiers(lstFichiers, QStringLiteral("Images")));
    // Joining the two contents checks both files in one comparison.
    QCOMPARE(Lit(QStringLiteral("img/Mayo/a.jpg")) + Lit(QStringLiteral("img/Mayo/b.jpg")),
             QByteArray("ab"));
    QVERIFY(oAtelier.Annule());
    QCOMPARE(QDir(sDossier + QStringLiteral("img/Mayo")).entryList(QDir::Files),
             QStringList {QStringLiteral("a.jpg")});
    // Both dropped pictures are in the bin, while the old a.jpg has gone back to its folder.
    QCOMPARE(Corbeille(sDossier).size(), 2);
}

// A file dropped onto a card becomes its anecdote under the card's name at
// saving; the card's old anecdote goes to the bin, and comes back when the
// drop is undone, after the saving too.
void TstAtelierSpectacle::anecdoteDeposee()
{
    CopieSpectacle(kFixture);
    Ecrit(QStringLiteral("ppt/Nuggets_2.ppsx"), "ancienne");
    QTemporaryDir oAilleurs;
    // The extension is in capitals; the anecdote's name below has it in lower case.
    const QString sSource =
        FichierAilleurs(oAilleurs, QStringLiteral("Diaporama.PPTX"), "nouvelle");
    TAtelierSpectacle oAtelier;
    oAtelier.Ouvre(sDossier);
    QVERIFY(oAtelier.DeposeAnecdote(sSource, QStringLiteral("Nuggets"), 2));
    QVERIFY(QFile::exists(sSource));
    // The card shows the name to come, while the next check finds the old file still alone in
    // ppt/: unlike DeposeFichiers(), this drop waits for the saving.
    QCOMPARE(oAtelier.Cartes(QStringLiteral("Nuggets")).first().lstAnecdotes,
             QStringList {QStringLiteral("Nuggets_2.pptx")});
    // Nothing in ppt/ before the saving.
    QCOMPARE(QDir(sDossier + QStringLiteral("ppt")).entryList(QDir::Files),
             QStringList {QStringLiteral("Nuggets_2.ppsx")});
    oAtelier.Enregistre();
    QCOMPARE(QDir(sDossier + QStringLiteral("ppt")).entryList(QDir::Files),
             QStringList {QStringLiteral("Nuggets_2.pptx")});
    QCOMPARE(Lit(QStringLiteral("ppt/Nuggets_2.pptx")), QByteArray("nouvelle"));

    // The undo comes after a saving, so a second saving is needed to exchange the files on disk
    // again.
    QVERIFY(oAtelier.Annule());
    oAtelier.Enregistre();
    QCOMPARE(QDir(sDossier + QStringLiteral("ppt")).entryList(QDir::Files),
             QStringList {QStringLiteral("Nuggets_2.ppsx")});
    QCOMPARE(Lit(QStringLiteral("ppt/Nuggets_2.ppsx")), QByteArray("ancienne"));
    // The dropped one lies in the bin itself, not in a folder of it.
    QCOMPARE(QDir(sDossier + TAtelierSpectacle::DossierCorbeille())
                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
    // The search is for a part of the name, as the bin may put something before it.
    QCOMPARE(Corbeille(sDossier).filter(QStringLiteral("Nuggets_2.pptx")).size(), 1);

    // Kinds the program does not open, and cards that do not exist.
    QVERIFY(
        !oAtelier.DeposeAnecdote(FichierAilleurs(oAilleurs, QStringLiteral("notes.pdf"), "%PDF"),
                                 QStringLiteral("Nuggets"), 2));
    // The message names the kinds that are accepted, ppsx among them.
    QVERIFY(oAtelier.DerniereErreur().contains(QStringLiteral("ppsx")));
    // Same source as the drop that worked: the missing card 9 is the reason for the refusal.
    QVERIFY(!oAtelier.DeposeAnecdote(sSource, QStringLiteral("Nuggets"), 9));
    QCOMPARE(oAtelier.Cartes(QStringLiteral("Nuggets")).first().lstAnecdotes,
             QStringList {QStringLiteral("Nuggets_2.ppsx")});
}

// The tests use the model and files without a window, so no application object is created.
QTEST_APPLESS_MAIN(TstAtelierSpectacle)
#include "tst_atelierspectacle.moc"
