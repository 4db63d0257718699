// The bundled sample show must load cleanly with the program's own readers:
// settings, card and menus catalogues, anecdote files, and (once built) the
// drawn score pictures and buzzer sounds.

#include "catalogues/Anecdotes.h"
#include "catalogues/Catalogue.h"
#include "session/Competences.h"
#include "session/FichierIni.h"
#include "util/Erreurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

namespace {

// CT_SOURCE_DIR is a string literal joined to "/demo/" at compile time. The closing slash matters:
// the tests append file and folder names directly to it.
const QString kDemo = QStringLiteral(CT_SOURCE_DIR "/demo/");

// The eight values a card may carry in the catalogue. cartes() compares them exactly, accents and
// case included, and also requires that each one is used by at least one card, so a name added
// here needs a card in the sample.
const QStringList &Competences()
{
    static const QStringList noms = {
        QStringLiteral("Culture G"),
        QString::fromUtf8("Prévention"),
        QStringLiteral("Commune d'Ostrelle"),
        QString::fromUtf8("Aléas"),
        QString::fromUtf8("Retours d'expérience"),
        QStringLiteral("Cellule de crise"),
        QString::fromUtf8("Rôle des acteurs"),
        QString::fromUtf8("Règlementation, dispositifs et plans"),
    };
    return noms;
}

// What may stand before the underscore of a card key. The Menus round has two entries, MenusB and
// MenusR, while the other rounds have one each.
const QStringList &ClesEpreuves()
{
    static const QStringList cles = {
        QStringLiteral("Toss"),           QStringLiteral("Nuggets"), QStringLiteral("SelouPoivre"),
        QStringLiteral("MenusB"),         QStringLiteral("MenusR"),  QStringLiteral("Addition"),
        QStringLiteral("CrokaldelaMort"),
    };
    return cles;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that looks
// for content or for a leading signature fails in both cases.
QByteArray Octets(const QString &aChemin)
{
    QFile f(aChemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The QVERIFY2 and QCOMPARE macros return from this helper only, not from the test slot that
// called it. A caller that adds steps after the call would still run them after a failure.
void VerifieTexteWindows(const QString &aChemin)
{
    const QByteArray octets = Octets(aChemin);
    QVERIFY2(!octets.isEmpty(), qPrintable(aChemin));
    // The decoder converts only when its result is turned into a QString, so the text must be
    // built before hasError() can report a bad sequence.
    auto decodeur = QStringDecoder(QStringDecoder::Utf8);
    const QString texte = decodeur(octets);
    QVERIFY2(!decodeur.hasError(), qPrintable(aChemin + QStringLiteral(": not UTF-8")));
    QVERIFY2(octets.endsWith("\r\n"), qPrintable(aChemin));
    // Equal counts mean that no LF stands without its CR, and the next line proves the reverse.
    // For example "a\nb\r\n" ends correctly but holds two LF and one CR LF, so it fails here.
    QCOMPARE(octets.count("\n"), octets.count("\r\n"));
    QCOMPARE(octets.count("\r"), octets.count("\r\n"));
}

// The catalogue's lines; empty (and a warning) when it cannot be read.
TListeNomValeur Charge(const QString &aNom)
{
    TListeNomValeur liste;
    try {
        liste.ChargeFichier(kDemo + aNom);
    } catch (const EErreur &e) {
        // The error stops here so that initTestCase can finish. An unreadable card catalogue then
        // shows up in cartes(), which requires at least one entry.
        qWarning("%s", qPrintable(e.Message()));
    }
    return liste;
}

} // namespace

// Qt Test runs initTestCase first, then the other slots, calling a slot named with _data before
// the test it feeds. The tests only read the members loaded at the start, so none depends on
// another having run.
class TstShowDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fichiersTexte_data();
    void fichiersTexte();
    void reglagesSansErreur();
    void phases_data();
    void phases();
    void cartes();
    void chaqueEpreuveListeDesCartesTrouvees_data();
    void chaqueEpreuveListeDesCartesTrouvees();
    void titresDesMenus();
    void anecdotes();
    void mediasConstruits();

private:
    // Filled by ChargePhases from the sample's settings, then read by phases() and
    // mediasConstruits().
    TCrokalTamba oSession;
    QStringList lstErreursReglages;
    TListeNomValeur oCartes;
};

// Nothing is asserted here: a failure in initTestCase would keep all the other tests from running.
// The errors are stored instead, and reglagesSansErreur reports them.
void TstShowDemo::initTestCase()
{
    lstErreursReglages = ChargePhases(oSession, kDemo + QStringLiteral("crokaltamba.ini"));
    oCartes = Charge(QString::fromUtf8("Typologie pédagogique.txt"));
}

// Valid UTF-8 with CR LF line ends, as a teacher's Windows tools expect.
void TstShowDemo::fichiersTexte_data()
{
    QTest::addColumn<QString>("nom");
    for (const char *nom : {"crokaltamba.ini", "Typologie pédagogique.txt", "Titre des menus.txt"})
        QTest::addRow("%s", nom) << QString::fromUtf8(nom);
}

void TstShowDemo::fichiersTexte()
{
    QFETCH(QString, nom);
    VerifieTexteWindows(kDemo + nom);
}

// Comparing with an empty list, rather than testing isEmpty(), lets the failure output show how
// the lists differ.
void TstShowDemo::reglagesSansErreur()
{
    QCOMPARE(lstErreursReglages, QStringList());
}

// Every section the program looks up, under the name it uses. Rounds whose
// refereeing rule names the Miams at stake must agree with it; -1 = any
// preselectable value (1 to 5).
void TstShowDemo::phases_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("dossierMedia"); // "vid", "son" or "" (no medium)
    QTest::addColumn<int>("miams");
    // The expected value of EchecPenalise for the phase.
    QTest::addColumn<bool>("cadeau");

    QTest::addRow("Generique") << "Generique"
                               << "vid" << 0 << false;
    QTest::addRow("Intro") << "Intro"
                           << "vid" << 0 << false;
    QTest::addRow("Toss") << "Toss"
                          << "vid" << -1 << false;
    QTest::addRow("Nuggets") << "Nuggets"
                             << "vid" << 1 << false;
    // The two spellings of this round differ only in the case of "ou", and both must lead to a
    // phase with the same values. The same goes for the two Crokal rows below.
    QTest::addRow("Sel ou Poivre (console)") << "Sel ou Poivre"
                                             << "vid" << 1 << true;
    QTest::addRow("Sel Ou Poivre (display)") << "Sel Ou Poivre"
                                             << "vid" << 1 << true;
    QTest::addRow("Menus") << "Menus"
                           << "vid" << 1 << false;
    QTest::addRow("Addition") << "Addition"
                              << "vid" << 3 << true;
    QTest::addRow("Crokal de la Mort (console)") << "Crokal de la Mort"
                                                 << "vid" << -1 << false;
    QTest::addRow("Crokal De La Mort (display)") << "Crokal De La Mort"
                                                 << "vid" << -1 << false;
    QTest::addRow("Buzzer1") << "Buzzer1"
                             << "son" << 0 << false;
    QTest::addRow("Buzzer2") << "Buzzer2"
                             << "son" << 0 << false;
}

void TstShowDemo::phases()
{
    QFETCH(QString, nom);
    QFETCH(QString, dossierMedia);
    QFETCH(int, miams);
    QFETCH(bool, cadeau);

    // The next line ends the row when no phase comes back, because the later checks read through
    // this pointer.
    const TPhaseApprentissage *phase = oSession.DonnePhase(nom);
    QVERIFY(phase);
    if (miams < 0)
        QVERIFY2(phase->Valorisation >= 1 && phase->Valorisation <= 5,
                 qPrintable(QString::number(phase->Valorisation)));
    else
        QCOMPARE(phase->Valorisation, miams);
    QCOMPARE(phase->EchecPenalise, cadeau);

    QVERIFY(!phase->NomFichierVideo.isEmpty());
    // replace() changes the string it is called on, so it works on a copy of the phase's name. A
    // name such as "sub\clip.webm" becomes "sub/clip.webm", which also resolves on systems where a
    // backslash is not a separator.
    const QString fichier =
        QString(phase->NomFichierVideo).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dossierMedia == QLatin1String("vid")) {
        QVERIFY2(QFileInfo(kDemo + QStringLiteral("vid/") + fichier).isFile(), qPrintable(fichier));
        if (nom == QLatin1String("Generique")) // also the start-up sound
            QVERIFY2(QFileInfo(kDemo + QStringLiteral("son/") + fichier).isFile(),
                     qPrintable(fichier));
    } else {
        // Buzzer sounds are drawn at build time: checked in mediasConstruits.
        QVERIFY2(fichier.endsWith(QLatin1String(".wav")), qPrintable(fichier));
    }
}

// Checks the catalogue line by line. For "Nuggets_2;Aléas" the key is "Nuggets_2" and the value
// "Aléas"; the underscore is at index 7, which leaves the round "Nuggets" and the number "2".
// Failure messages carry the whole line so that it can be found in the file.
void TstShowDemo::cartes()
{
    QVERIFY(oCartes.Count() > 0);
    QSet<QString> cles;
    QSet<QString> competencesJouees;
    for (int i = 0; i < oCartes.Count(); ++i) {
        const QString ligne = oCartes.Lignes().at(i);
        const QString cle = oCartes.Name(i);
        const QString competence = oCartes.ValueFromIndex(i);
        // Keys are compared in lower case, so two that differ only by case count as duplicates.
        QVERIFY2(!cles.contains(cle.toLower()), qPrintable(QStringLiteral("duplicate: ") + ligne));
        cles.insert(cle.toLower());

        // A position of -1 means no underscore and 0 means nothing in front of it; both are
        // refused. The cut is made at the first underscore, so a second one would end up in the
        // number and make toInt fail.
        const qsizetype souligne = cle.indexOf(QLatin1Char('_'));
        QVERIFY2(souligne > 0, qPrintable(ligne));
        QVERIFY2(ClesEpreuves().contains(cle.left(souligne)), qPrintable(ligne));
        // The console rebuilds the key from the number: no sign, no leading zero.
        const QString numero = cle.mid(souligne + 1);
        bool ok = false;
        const int n = numero.toInt(&ok);
        // Writing the number back must give the same text: "07" parses as 7, but "7" differs from
        // "07", so the line is refused.
        QVERIFY2(ok && n > 0 && QString::number(n) == numero, qPrintable(ligne));

        QVERIFY2(Competences().contains(competence), qPrintable(ligne));
        // Only names that passed the check above get in, so equal sizes after the loop mean that
        // the whole list is covered.
        competencesJouees.insert(competence);
    }
    // The sample shows every colour of the chart.
    QCOMPARE(competencesJouees.size(), Competences().size());
}

void TstShowDemo::chaqueEpreuveListeDesCartesTrouvees_data()
{
    QTest::addColumn<QString>("epreuve");
    QTest::addColumn<bool>("cordonBleu");
    for (const QString &epreuve : NomsEpreuves()) {
        // Menus needs two rows because its key depends on the colour as well as on the round.
        if (epreuve == QLatin1String("Menus")) {
            QTest::addRow("Menus, Cordon Bleu") << epreuve << true;
            QTest::addRow("Menus, Cordon Rouge") << epreuve << false;
        } else {
            QTest::addRow("%s", qPrintable(epreuve)) << epreuve << true;
        }
    }
}

// Picking any listed card finds it again in the catalogue, as the chart does.
void TstShowDemo::chaqueEpreuveListeDesCartesTrouvees()
{
    QFETCH(QString, epreuve);
    QFETCH(bool, cordonBleu);
    const QStringList items = ItemsCartesEpreuve(oCartes, DonneCleEpreuve(epreuve, cordonBleu));
    // Without this check an empty list would skip the loop and the test would pass having compared
    // nothing.
    QVERIFY(!items.isEmpty());
    for (const QString &item : items) {
        const QString cle = DonneCleCarte(epreuve, cordonBleu, item);
        QVERIFY2(oCartes.IndexOfName(cle) >= 0, qPrintable(cle));
    }
}

// Checks both directions: a menu card must have a title, and a title must belong to a card in the
// catalogue.
void TstShowDemo::titresDesMenus()
{
    const TListeNomValeur menus = Charge(QStringLiteral("Titre des menus.txt"));
    int nbMenus = 0;
    for (int i = 0; i < oCartes.Count(); ++i) {
        const QString cle = oCartes.Name(i);
        if (!cle.startsWith(QLatin1String("MenusB_")) && !cle.startsWith(QLatin1String("MenusR_")))
            continue;
        ++nbMenus;
        // A title made only of spaces counts as missing.
        QVERIFY2(!menus.Value(cle).trimmed().isEmpty(), qPrintable(cle));
    }
    QVERIFY(nbMenus > 0);
    // No title for a menu card that does not exist.
    for (int i = 0; i < menus.Count(); ++i)
        QVERIFY2(oCartes.IndexOfName(menus.Name(i)) >= 0, qPrintable(menus.Lignes().at(i)));
}

void TstShowDemo::anecdotes()
{
    const QFileInfoList fichiers = QDir(kDemo + QStringLiteral("ppt")).entryInfoList(QDir::Files);
    QVERIFY(!fichiers.isEmpty());
    for (const QFileInfo &f : fichiers) {
        // Drops only the last extension, so "Toss_1.pptx" gives the card key "Toss_1".
        const QString cle = f.completeBaseName();
        QVERIFY2(oCartes.IndexOfName(cle) >= 0, qPrintable(f.fileName()));
        // A click on the card's button opens this very file.
        QCOMPARE(DonneFichierAnecdoteAOuvrir(kDemo, cle), f.filePath());
        QVERIFY2(!DonneExtensionAnecdote(kDemo, cle).isEmpty(), qPrintable(f.fileName()));
        // These four bytes open a ZIP archive, the container of the Office Open XML formats.
        QVERIFY2(Octets(f.filePath()).startsWith("PK\x03\x04"), qPrintable(f.fileName()));
    }
}

void TstShowDemo::mediasConstruits()
{
#ifndef CT_SHOW_DIR
    // Without CT_SHOW_DIR there is no built folder to look into, so the test is skipped rather
    // than failed.
    QSKIP("The show folder of the build is unknown to this test");
#else
    const QString show = QStringLiteral(CT_SHOW_DIR "/");
    for (const QString &equipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        for (int n = 0; n <= 25; ++n) {
            // For Ketchup and 7 this gives "img/Ketchup/Equipe ketchup compteur 7 miams.jpg": the
            // folder keeps its capital and the file name does not.
            const QString nom = QStringLiteral("img/%1/Equipe %2 compteur %3 miams.jpg")
                                    .arg(equipe, equipe.toLower(), QString::number(n));
            // JPEG data starts with these three bytes.
            QVERIFY2(Octets(show + nom).startsWith("\xFF\xD8\xFF"), qPrintable(nom));
        }
    }
    for (const QString &buzzer : {QStringLiteral("Buzzer1"), QStringLiteral("Buzzer2")}) {
        const QString nom = QStringLiteral("son/") + oSession.DonnePhase(buzzer)->NomFichierVideo;
        const QByteArray wav = Octets(show + nom);
        // Bytes 8 to 15 must be the WAVE mark followed directly by the "fmt " chunk. That fixes
        // the offset used next: 12 bytes of RIFF header and 8 of chunk header put the format code
        // at byte 20.
        QVERIFY2(wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt ", qPrintable(nom));
        QCOMPARE(wav.at(20), char(1)); // PCM
    }
    // The copied files are the committed ones.
    QCOMPARE(Octets(show + QStringLiteral("crokaltamba.ini")),
             Octets(kDemo + QStringLiteral("crokaltamba.ini")));
    const QString menus = QStringLiteral("Titre des menus.txt");
    QCOMPARE(Octets(show + menus), Octets(kDemo + menus));
#endif
}

// The tests run without an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_APPLESS_MAIN(TstShowDemo)
#include "tst_showdemo.moc"
