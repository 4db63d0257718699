/*
 * Runs the settings reader through Qt Test, from raw text up to a loaded game. AnalyseIni turns
 * text into an ordered list of named sections holding "key=value" lines, and LitFichierIni does
 * the same from a path. A phase is built from the lines of one section, and ChargePhases puts the
 * phases of a whole file into a TCrokalTamba, returning a message for a section it had to leave
 * out. DonneCheminIni is checked apart, on strings only. Several tests share one fixture file, so
 * its section order and values are part of what they expect.
 */
#include "session/Competences.h"
#include "session/FichierIni.h"
#include "util/Erreurs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Decodes each literal as UTF-8, so accented text compares equal to what the reader yields. Order
// and repeats are kept, which the tests on repeated keys and sections need.
QStringList Lignes(std::initializer_list<const char *> aLignes)
{
    QStringList lstLignes;
    for (const char *p : aLignes)
        lstLignes.append(QString::fromUtf8(p));
    return lstLignes;
}

// CT_FIXTURES_DIR must expand to a string literal, because it is joined to the rest of the path at
// compile time.
const QString kFixture = QStringLiteral(CT_FIXTURES_DIR "/noyau/reglages.ini");

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TstFichierIni : public QObject
{
    Q_OBJECT

private slots:
    void analyseIni_data();
    void analyseIni();
    void sectionsEnOrdreDuFichier();
    void fichierIllisibleSansSection();
    void fichierWindows1252();
    void phaseDepuisSection_data();
    void phaseDepuisSection();
    void nbMiamsInvalideArreteLaPhase();
    void chargePhases();
    void chargePhasesFichierAbsent();
    void cheminIni_data();
    void cheminIni();
};

// The last column describes the first section only; for the others the name alone is checked.
void TstFichierIni::analyseIni_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QStringList>("lignesPremiere");
    QTest::addRow("vide") << "" << QStringList() << QStringList();
    QTest::addRow("avant la première section ignoré")
            << "a=1\n[S]\nb=2" << Lignes({"S"}) << Lignes({"b=2"});
    QTest::addRow("commentaires") << "[S]\n;a=1\n# b=2\n  ;c=3\nd=4" << Lignes({"S"})
                                  << Lignes({"d=4"});
    // Spaces go around the name, the key and the value, but those inside stay: "NbMiams  =  3  "
    // becomes "NbMiams=3", while "Sel Ou Poivre" keeps its own.
    QTest::addRow("espaces autour") << "  [  Sel Ou Poivre ]  \n  NbMiams  =  3  "
                                    << Lignes({"Sel Ou Poivre"}) << Lignes({"NbMiams=3"});
    // Quotes are dropped only as a pair around the value, and the spaces they protect survive. A
    // lone quote stays, at the start (w) or as the whole value (z).
    QTest::addRow("guillemets retirés") << "[S]\nv=\" a b \"\nw=\"x\nz=\"" << Lignes({"S"})
                                        << Lignes({"v= a b ", "w=\"x", "z=\""});
    // The first "=" separates key from value, so "v=a=b" has the key "v" and the value "a=b".
    QTest::addRow("égal dans la valeur") << "[S]\nv=a=b" << Lignes({"S"}) << Lignes({"v=a=b"});
    // An empty value is kept but an empty key is not: "v=" stays, "=5" and "rien" are dropped.
    QTest::addRow("sans égal ou sans clé ignorées")
            << "[S]\nrien\n=5\nv=" << Lignes({"S"}) << Lignes({"v="});
    QTest::addRow("clés répétées gardées en ordre")
            << "[S]\nv=1\nV=2" << Lignes({"S"}) << Lignes({"v=1", "V=2"});
    QTest::addRow("en-tête non fermé") << "[S\nv=1" << Lignes({"S"}) << Lignes({"v=1"});
    QTest::addRow("texte après le crochet")
            << "[S] ; note\nv=1" << Lignes({"S"}) << Lignes({"v=1"});
    // Sections of the same name are not merged: the first A keeps v=1 alone, and v=2 belongs to
    // the third section.
    QTest::addRow("sections répétées")
            << "[A]\nv=1\n[B]\n[A]\nv=2" << Lignes({"A", "B", "A"}) << Lignes({"v=1"});
    QTest::addRow("fins de ligne CR") << "[A]\rv=1\r[B]\r" << Lignes({"A", "B"}) << Lignes({"v=1"});
}

void TstFichierIni::analyseIni()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, noms);
    QFETCH(QStringList, lignesPremiere);
    const QList<TSectionIni> lstSections = AnalyseIni(texte);
    QStringList lstNoms;
    for (const TSectionIni &oSection : lstSections)
        lstNoms.append(oSection.sNom);
    QCOMPARE(lstNoms, noms);
    // The list is empty for the "vide" row, where first() would have no element to return.
    if (!lstSections.isEmpty())
        QCOMPARE(lstSections.first().lstLignes, lignesPremiere);
}

void TstFichierIni::sectionsEnOrdreDuFichier()
{
    const QList<TSectionIni> lstSections = LitFichierIni(kFixture);
    QStringList lstNoms;
    for (const TSectionIni &oSection : lstSections)
        lstNoms.append(oSection.sNom);
    QCOMPARE(lstNoms,
             Lignes({"Generique", "Intro", "Toss", "Sel Ou Poivre", "Menus", "Buzzer1", "Addition",
                     "Toss", "Vide"}));
    // Positions 1 and 5 are Intro and Buzzer1 in the list just compared. The doubled backslash is
    // one character in the value, which must not be taken as an escape.
    QCOMPARE(lstSections.at(1).lstLignes, Lignes({"Video=intro video.mp4"}));
    QCOMPARE(lstSections.at(5).lstLignes, Lignes({"Video=son\\buzzer ketchup.wav"}));
}

void TstFichierIni::fichierIllisibleSansSection()
{
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    // A missing file, a folder and an empty path all give an empty list, the same answer as a file
    // without sections.
    QVERIFY(LitFichierIni(oTemp.filePath(QStringLiteral("absent.ini"))).isEmpty());
    QVERIFY(LitFichierIni(oTemp.path()).isEmpty());
    QVERIFY(LitFichierIni(QString()).isEmpty());
}

void TstFichierIni::fichierWindows1252()
{
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    const QString sChemin = oTemp.filePath(QStringLiteral("quiz.ini"));
    QFile oFichier(sChemin);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    // Byte E9 is "é" in Windows-1252 but is not valid UTF-8 when followed by "n" or "r", so the
    // reader must detect this and decode differently. In these literals the letter after \xe9 must
    // not be a hexadecimal digit, or it would be read as part of the escape.
    oFichier.write("[G\xe9n\xe9rique]\r\nVideo=g\xe9n\xe9rique.mp4\r\n");
    // Closing flushes the bytes to disk before LitFichierIni opens the same path.
    oFichier.close();
    const QList<TSectionIni> lstSections = LitFichierIni(sChemin);
    QCOMPARE(lstSections.size(), 1);
    QCOMPARE(lstSections.first().sNom, QString::fromUtf8("Générique"));
    QCOMPARE(lstSections.first().lstLignes, Lignes({"Video=générique.mp4"}));
}

void TstFichierIni::phaseDepuisSection_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<qint32>("valorisation");
    QTest::addColumn<bool>("echecPenalise");
    QTest::addColumn<QString>("video");
    QTest::addRow("complète") << Lignes({"NbMiams=2", "Cadeau=Oui", "Video=toss.mp4"}) << 2 << true
                              << "toss.mp4";
    QTest::addRow("aucune clé") << Lignes({"Autre=1"}) << 0 << false << "";
    // Keys ignore letter case but this value does not: only "Oui" sets the penalty, and "oui",
    // "OUI" or an empty value leave it off.
    QTest::addRow("Cadeau en minuscules") << Lignes({"Cadeau=oui"}) << 0 << false << "";
    QTest::addRow("Cadeau en majuscules") << Lignes({"Cadeau=OUI"}) << 0 << false << "";
    QTest::addRow("Cadeau vide") << Lignes({"Cadeau="}) << 0 << false << "";
    // The first of several matching keys wins: nbmiams=-4 hides NBMIAMS=9, and a.mp4 hides b.mp4.
    QTest::addRow("clés sans casse, première comptée")
            << Lignes({"nbmiams=-4", "NBMIAMS=9", "cadeau=Oui", "VIDEO=a.mp4", "Video=b.mp4"}) << -4
            << true << "a.mp4";
    QTest::addRow("barre oblique inverse gardée")
            << Lignes({"Video=sous\\buzz.wav"}) << 0 << false << "sous\\buzz.wav";
    QTest::addRow("Video vide") << Lignes({"Video="}) << 0 << false << "";
    // The constructor gets its lines directly here, without AnalyseIni's trimming, so it must
    // accept the leading spaces and the plus sign itself.
    QTest::addRow("NbMiams avec signe et espaces") << Lignes({"NbMiams=  +5"}) << 5 << false << "";
}

void TstFichierIni::phaseDepuisSection()
{
    QFETCH(QStringList, lignes);
    QFETCH(qint32, valorisation);
    QFETCH(bool, echecPenalise);
    QFETCH(QString, video);
    const TPhaseApprentissage oPhase(lignes, QStringLiteral("Toss"));
    QCOMPARE(oPhase.Nom, QStringLiteral("Toss"));
    QCOMPARE(oPhase.Valorisation, valorisation);
    QCOMPARE(oPhase.EchecPenalise, echecPenalise);
    QCOMPARE(oPhase.NomFichierVideo, video);
    QCOMPARE(oPhase.NbItems, 0);
}

void TstFichierIni::nbMiamsInvalideArreteLaPhase()
{
    const QStringList lstCas[] = {Lignes({"NbMiams=deux", "Video=a.mp4"}), Lignes({"NbMiams="}),
                                  Lignes({"NbMiams=2.5"})};
    for (const QStringList &lstLignes : lstCas) {
        // "NbMiams=" has 8 characters, so this leaves "deux", "" and "2.5", the text the message
        // must quote. The faulty line therefore has to come first in each case.
        const QString sTexte = lstLignes.first().mid(8);
        try {
            // The exception must leave the constructor, so no half-filled phase exists; reaching
            // the next line is a failure.
            TPhaseApprentissage oPhase(lstLignes, QStringLiteral("Menus"));
            QFAIL("pas d'erreur");
        } catch (const EErreur &e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("''") + sTexte
                             + QStringLiteral("'' n'est pas une valeur entière valide"));
        }
    }
}

void TstFichierIni::chargePhases()
{
    TCrokalTamba oJeu;
    const QStringList lstMessages = ChargePhases(oJeu, kFixture);
    // One bad number costs its own section only. Menus, fifth in the fixture, gives this message
    // and is left out, while the four sections after it are still loaded.
    QCOMPARE(lstMessages, Lignes({"''deux'' n'est pas une valeur entière valide"}));

    // Every section but the faulty one, in file order, repeated ones included.
    QStringList lstNoms;
    for (int i = 0; i < oJeu.lstPhases->Count(); ++i)
        lstNoms.append(oJeu.lstPhases->Names(i));
    QCOMPARE(lstNoms,
             Lignes({"Generique", "Intro", "Toss", "Sel Ou Poivre", "Buzzer1", "Addition", "Toss",
                     "Vide"}));

    // The fixture holds two Toss sections; the lookup must return the one worth 2.
    const TPhaseApprentissage *pToss = oJeu.DonnePhase(QStringLiteral("Toss"));
    QCOMPARE(pToss->Valorisation, 2);
    QCOMPARE(pToss->EchecPenalise, true);
    QCOMPARE(pToss->NomFichierVideo, QStringLiteral("toss.mp4"));

    // The lookup ignores letter case: the section is written "Sel Ou Poivre".
    const TPhaseApprentissage *pSel = oJeu.DonnePhase(QStringLiteral("sel ou poivre"));
    QCOMPARE(pSel->Valorisation, -3);
    QCOMPARE(pSel->EchecPenalise, false);

    QCOMPARE(oJeu.DonnePhase(QStringLiteral("Menus")), nullptr);
    QCOMPARE(oJeu.DonnePhase(QStringLiteral("Addition"))->Valorisation, 4);
    QCOMPARE(oJeu.DonnePhase(QStringLiteral("Buzzer1"))->NomFichierVideo,
             QStringLiteral("son\\buzzer ketchup.wav"));
    QCOMPARE(oJeu.DonnePhase(QStringLiteral("Vide"))->Valorisation, 0);
}

void TstFichierIni::chargePhasesFichierAbsent()
{
    TCrokalTamba oJeu;
    QTemporaryDir oTemp;
    QVERIFY(oTemp.isValid());
    // A missing file is not reported as an error: no message, no phase, and later lookups give a
    // null pointer.
    QVERIFY(ChargePhases(oJeu, oTemp.filePath(QStringLiteral("quiz.ini"))).isEmpty());
    QVERIFY(ChargePhases(oJeu, oTemp.path()).isEmpty());
    QCOMPARE(oJeu.lstPhases->Count(), 0);
    QCOMPARE(oJeu.DonnePhase(QStringLiteral("Generique")), nullptr);
}

void TstFichierIni::cheminIni_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("attendu");
    // The paths are plain text and need not exist, so the Windows rows must also pass on Linux,
    // with either separator.
    QTest::addRow("Windows") << "C:\\Jeu\\quiz.exe"
                             << "C:\\Jeu\\quiz.ini";
    QTest::addRow("Linux sans extension") << "/opt/jeu/crokaltamba"
                                          << "/opt/jeu/crokaltamba.ini";
    // Windows ignores letter case: the suffix is the program's own.
    QTest::addRow("majuscules") << "C:\\Jeu\\QUIZ.EXE"
                                << "C:\\Jeu\\QUIZ.ini";
    QTest::addRow("casse mêlée") << "C:/Jeu/quiz.Exe"
                                 << "C:/Jeu/quiz.ini";
    // A folder whose name ends in ".exe" keeps its name.
    QTest::addRow("dossier .exe, programme sans extension")
        << "/home/prof/jeux.exe/crokaltamba"
        << "/home/prof/jeux.exe/crokaltamba.ini";
    // Only the suffix of the last path element is replaced; the same letters in the folder name
    // stay.
    QTest::addRow("dossier .exe, programme .exe") << "/home/prof/jeux.exe/crokaltamba.exe"
                                                  << "/home/prof/jeux.exe/crokaltamba.ini";
    QTest::addRow("dossier .EXE sous Windows") << "C:\\Jeux.EXE\\quiz.exe"
                                               << "C:\\Jeux.EXE\\quiz.ini";
    // ".exe" inside the file name is not its suffix.
    QTest::addRow(".exe au milieu du nom") << "/opt/quiz.exe.old"
                                           << "/opt/quiz.exe.old.ini";
}

void TstFichierIni::cheminIni()
{
    QFETCH(QString, executable);
    QFETCH(QString, attendu);
    QCOMPARE(DonneCheminIni(executable), attendu);
}

// No application object is created, so nothing tested here may depend on one. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TstFichierIni)
#include "tst_fichierini.moc"
