// The show check on small show folders, each with one kind of fault: the
// report must name the file, the line and what the program will do, and
// find nothing else.

#include "catalogues/VerificationShow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names relative to the show folder. They also begin the expected findings, so one constant serves
// for writing the file and for reading the report.
const QString kIni = QStringLiteral("crokaltamba.ini");
const QString kCartes = QStringLiteral("Typologie pédagogique.txt");
const QString kMenus = QStringLiteral("Titre des menus.txt");

// A show with nothing wrong (pictures and font are checked for presence
// only here). Settings lines: Toss at 5, Sel ou Poivre at 11, Addition at 18,
// Crokal de la Mort at 22, Buzzer1 at 25, Buzzer2 at 27; 28 lines in all.
const char *const kIniPropre = "[Generique]\n"
                               "Video=gen.webm\n"
                               "[Intro]\n"
                               "Video=intro.webm\n"
                               "[Toss]\n"
                               "NbMiams=1\n"
                               "Video=toss.webm\n"
                               "[Nuggets]\n"
                               "NbMiams=1\n"
                               "Video=nuggets.webm\n"
                               "[Sel ou Poivre]\n"
                               "NbMiams=1\n"
                               "Cadeau=Oui\n"
                               "Video=sel.webm\n"
                               "[Menus]\n"
                               "NbMiams=1\n"
                               "Video=menus.webm\n"
                               "[Addition]\n"
                               "Video=addition.webm\n"
                               "NbMiams=3\n"
                               "Cadeau=Oui\n"
                               "[Crokal de la Mort]\n"
                               "NbMiams=5\n"
                               "Video=crokal.webm\n"
                               "[Buzzer1]\n"
                               "Video=b1.wav\n"
                               "[Buzzer2]\n"
                               "Video=b2.wav\n";

// Card catalogue: 8 lines; the menus catalogue: 3 lines.
const char *const kCartesPropres = "Toss_1;Culture G\r\n"
                                   "Nuggets_3;Prévention\r\n"
                                   "SelouPoivre_2;Aléas\r\n"
                                   "MenusB_1;Culture G\r\n"
                                   "MenusB_2;Rôle des acteurs\r\n"
                                   "MenusR_1;Commune d'Ostrelle\r\n"
                                   "Addition_1;Cellule de crise\r\n"
                                   "CrokaldelaMort_1;Retours d'expérience\r\n";
const char *const kMenusPropres = "MenusB_1;Volcans\r\n"
                                  "MenusB_2;Rivières\r\n"
                                  "MenusR_1;Le menu rouge\r\n";

// The folder has the team's name with its capital, the file name has it in lower case:
// img/Mayo/Equipe mayo compteur 7 miams.jpg. On a file system that tells cases apart, both must be
// exact.
QString Image(const QString &aEquipe, int aScore)
{
    return QStringLiteral("img/") + aEquipe + QStringLiteral("/Equipe ") + aEquipe.toLower() +
        QStringLiteral(" compteur ") + QString::number(aScore) + QStringLiteral(" miams.jpg");
}

// Creates the missing folders, then replaces the file or adds to its end. The file is opened
// without text mode, so line ends reach the disk exactly as given. A failed QVERIFY2 leaves this
// function alone and not its caller, which has to ask QTest::currentTestFailed() if it must stop.
void Ecrit(const QString &aChemin, const QByteArray &aContenu, bool aAjout = false)
{
    QDir().mkpath(QFileInfo(aChemin).absolutePath());
    QFile oFichier(aChemin);
    QVERIFY2(oFichier.open(aAjout ? QIODevice::Append : QIODevice::WriteOnly), qPrintable(aChemin));
    oFichier.write(aContenu);
}

// The folder must end with "/", since paths are made by plain concatenation. The files hold just
// enough for a check of presence; rows that look at formats start from EcritShowPropreAvecMedias
// instead.
void EcritShowPropre(const QString &aDossier)
{
    Ecrit(aDossier + kIni, kIniPropre);
    Ecrit(aDossier + kCartes, kCartesPropres);
    Ecrit(aDossier + kMenus, kMenusPropres);
    // gen.webm is written in both son/ and vid/, because the name given in [Generique] is looked
    // for in each. The anecdotes belong to cards of the catalogue and use three different
    // extensions.
    for (const char *sMedia :
         {"son/gen.webm", "son/b1.wav", "son/b2.wav", "vid/gen.webm", "vid/intro.webm",
          "vid/toss.webm", "vid/nuggets.webm", "vid/sel.webm", "vid/menus.webm",
          "vid/addition.webm", "vid/crokal.webm", "font/horseshoeslemonade.ttf", "ppt/Toss_1.pptx",
          "ppt/Nuggets_3.ppsx", "ppt/MenusB_2.pps"})
        Ecrit(aDossier + QString::fromLatin1(sMedia), "x");
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        // Scores go from 0 to 25 with both ends included, so 26 pictures for each team.
        for (int n = 0; n <= 25; ++n)
            Ecrit(aDossier + Image(sEquipe, n), "jpg");
    }
}

// Applies one change to the show: "w:path=text" writes, "a:path=text"
// appends, "l:path=text" appends the text in Latin-1 (one byte per
// character: Windows-1252 accents, or any bytes), "s:path=old|new" replaces
// text, "r:path" removes a file or a folder. "\n" in the text is a line end.
void Modifie(const QString &aDossier, const QString &aModif)
{
    // The letter and the colon take two characters; the rest is the path and, except for "r", the
    // text.
    const QChar cGenre = aModif.at(0);
    const QString sReste = aModif.mid(2);
    // The first "=" ends the path, so the text may hold others: in
    // "a:crokaltamba.ini=Video=b1.wav" the text is "Video=b1.wav". The path itself cannot contain
    // one.
    const qsizetype iEgal = sReste.indexOf(QLatin1Char('='));
    // A removal has no text, so everything after the colon is its path.
    const QString sChemin = aDossier + (cGenre == QLatin1Char('r') ? sReste : sReste.left(iEgal));
    const QString sTexte = sReste.mid(iEgal + 1);
    if (cGenre == QLatin1Char('r')) {
        // QFile::remove does not remove folders, and a folder such as img/Ketchup still holds its
        // pictures, hence the recursive removal.
        if (QFileInfo(sChemin).isDir())
            QVERIFY(QDir(sChemin).removeRecursively());
        else
            QVERIFY2(QFile::remove(sChemin), qPrintable(sChemin));
    } else if (cGenre == QLatin1Char('w')) {
        Ecrit(sChemin, sTexte.toUtf8());
    } else if (cGenre == QLatin1Char('a')) {
        Ecrit(sChemin, sTexte.toUtf8(), true);
    } else if (cGenre == QLatin1Char('l')) {
        // Each character up to U+00FF becomes the one byte of the same value, which lets a row
        // write bytes that are not valid UTF-8.
        Ecrit(sChemin, sTexte.toLatin1(), true);
    } else {
        // A letter other than r, w, a or l ends up here too and is treated as a replacement.
        QFile oFichier(sChemin);
        QVERIFY(oFichier.open(QIODevice::ReadOnly));
        QString sContenu = QString::fromUtf8(oFichier.readAll());
        // Closed before Ecrit opens the same path again for writing.
        oFichier.close();
        // The bar separates old from new, so neither text can contain one, and it must be present
        // even when the new text is empty.
        const QStringList lstParties = sTexte.split(QLatin1Char('|'));
        // Without this check, a row whose old text no longer matches the clean show would change
        // nothing and test something else.
        QVERIFY2(sContenu.contains(lstParties.at(0)), qPrintable(lstParties.at(0)));
        // Each occurrence is replaced. A row that aims at one line has to give enough of the text
        // around it to be unique, such as "Cadeau=Oui\n[Crokal" for the [Addition] section.
        sContenu.replace(lstParties.at(0), lstParties.at(1));
        Ecrit(sChemin, sContenu.toUtf8());
    }
}

// Keeps the order of the report, so the tests check the order of the findings as well as their
// wording.
QStringList Lignes(const QList<TConstat> &aConstats)
{
    QStringList lst;
    for (const TConstat &oConstat : aConstats)
        lst.append(oConstat.Ligne());
    return lst;
}

// Endings shared by several expected findings about cards. The first is for a card that is listed
// but not found again, the second for a line that gives no listed card at all.
const QString kJamaisRetrouvee =
    QStringLiteral(", la carte est listée mais jamais retrouvée (case vide, rien dans le bilan)");
const QString kNonListee =
    QStringLiteral(" : la ligne est comptée mais la carte n'est jamais listée");

// Pictures and font always pass; a buzzer sound that is not a RIFF file is
// one the mixer would not decode.
class TMediasEssai : public IControleMedias
{
public:
    // An empty text means that nothing is wrong; any other text is the reason shown in the
    // finding.
    QString ImageIllisible(const QString &) const override { return {}; }
    QString PoliceIllisible(const QString &) const override { return {}; }
    QString SonBuzzerDiffere(const QString &aChemin) const override
    {
        // Looks at the first four bytes and not at the name: an MP3 copied to son/b1.wav is
        // refused, while a µ-law WAV passes here and is reported by the format check. A file that
        // cannot be opened also gets the reason.
        QFile oFichier(aChemin);
        return oFichier.open(QIODevice::ReadOnly) && oFichier.read(4) == "RIFF"
            ? QString()
            : QStringLiteral("ce n'est pas un WAV");
    }
};

// Copies a file of tests/fixtures/medias over a file of the show.
void CopieMedia(const QString &aDossier, const QString &aFixture, const QString &aRelatif)
{
    // QFile::copy does not overwrite, so the old file goes first. The result is ignored, because
    // the target may be new, as ppt/Toss_1.mp4 is.
    QFile::remove(aDossier + aRelatif);
    // The folder of the target must already exist; the copy does not create it.
    QVERIFY2(
        QFile::copy(QStringLiteral(CT_FIXTURES_DIR "/medias/") + aFixture, aDossier + aRelatif),
        qPrintable(aFixture));
}

// The clean show with real media that play everywhere (the anecdote Toss_1
// a MOV), so that the format check finds nothing.
void EcritShowPropreAvecMedias(const QString &aDossier)
{
    EcritShowPropre(aDossier);
    // The presentation would be opened in place of Toss_1.mp4, and the video anecdote is the one
    // these tests need.
    QFile::remove(aDossier + QStringLiteral("ppt/Toss_1.pptx"));
    // MP4 content under the .webm names of the settings: the format is judged from the content, so
    // the settings stay as they are and no finding is expected.
    for (const char *sVideo :
         {"gen", "intro", "toss", "nuggets", "sel", "menus", "addition", "crokal"})
        CopieMedia(aDossier, QStringLiteral("h264-aac.mp4"),
                   QStringLiteral("vid/") + QLatin1String(sVideo) + QStringLiteral(".webm"));
    CopieMedia(aDossier, QStringLiteral("aac.m4a"), QStringLiteral("son/gen.webm"));
    // Both buzzers are RIFF files, as TMediasEssai requires; a finding about them can then come
    // just from what a row changes.
    CopieMedia(aDossier, QStringLiteral("pcm16.wav"), QStringLiteral("son/b1.wav"));
    CopieMedia(aDossier, QStringLiteral("float.wav"), QStringLiteral("son/b2.wav"));
    // A MOV under an .mp4 name, again to show that the extension does not decide.
    CopieMedia(aDossier, QStringLiteral("h264-mp3.mov"), QStringLiteral("ppt/Toss_1.mp4"));
}

// One change as the tables write them: a "fixture=path" copy of a media
// file, or a Modifie change.
void Applique(const QString &aDossier, const QString &aChange)
{
    // A Modifie change has its colon in second place, after a single letter. The fixture names
    // used in the tables have none there, so this character is enough to tell the two forms apart.
    if (aChange.at(1) == QLatin1Char(':'))
        Modifie(aDossier, aChange);
    else
        CopieMedia(aDossier, aChange.section(QLatin1Char('='), 0, 0),
                   aChange.section(QLatin1Char('='), 1));
}

} // namespace

// The tests fall into two groups. constats and demoSansProbleme run the check without media
// controls, so files are checked for presence; formatsDesMedias and gravitesEtLieux pass a
// TMediasEssai and start from a show with real media. rapport needs no show at all and feeds
// findings to the text of the report.
class TstVerificationShow : public QObject
{
    Q_OBJECT

private slots:
    void constats_data();
    void constats();
    void rapport();
    void demoSansProbleme();
    void formatsDesMedias_data();
    void formatsDesMedias();
    void gravitesEtLieux_data();
    void gravitesEtLieux();
};

void TstVerificationShow::constats_data()
{
    // The changes are applied in order to a fresh clean show, then the whole report is compared. A
    // row therefore also proves that its fault causes no finding beyond those it lists.
    QTest::addColumn<QStringList>("modifs");
    QTest::addColumn<QStringList>("attendus");

    // Beginnings of the findings that point at a line; those about a whole file use the bare name
    // followed by " : ".
    const QString sIni = kIni + QStringLiteral(", ligne ");
    const QString sCartes = kCartes + QStringLiteral(", ligne ");
    const QString sMenus = kMenus + QStringLiteral(", ligne ");

    // The reference for the other rows: if the clean show gave a finding, each of them would fail
    // as well.
    QTest::addRow("show propre") << QStringList() << QStringList();
    // Section names are matched without regard to case, so neither the round nor the buzzer counts
    // as missing.
    QTest::addRow("noms de sections en d'autres casses")
        << QStringList {QStringLiteral("s:crokaltamba.ini=[Sel ou Poivre]|[SEL OU POIVRE]"),
                        QStringLiteral("s:crokaltamba.ini=[Buzzer1]|[buzzer1]")}
        << QStringList();

    // Settings file.
    QTest::addRow("réglages absents")
        << QStringList {QStringLiteral("r:crokaltamba.ini")}
        << QStringList {kIni +
                        QStringLiteral(" : fichier de réglages absent : aucune étape n'est "
                                       "chargée : pas de vidéo, pas de musique au démarrage, "
                                       "buzzers muets, aucun Miam proposé")};
    // The file exists but holds one comment line. That line is not reported itself, and the
    // consequences are the same as for a missing file.
    QTest::addRow("réglages sans section")
        << QStringList {QStringLiteral("w:crokaltamba.ini=; rien\n")}
        << QStringList {kIni +
                        QStringLiteral(" : aucune section [ ] : aucune étape n'est chargée : pas "
                                       "de vidéo, pas de musique au démarrage, buzzers muets, "
                                       "aucun Miam proposé")};
    // The line put before [Generique] moves the others down by one: the clean file then ends at
    // 29, and the two appended lines are 30 and 31.
    QTest::addRow("lignes ignorées")
        << QStringList {QStringLiteral("s:crokaltamba.ini=[Generique]|NbMiams=2\n[Generique]"),
                        QStringLiteral("a:crokaltamba.ini=Video b2.wav\n = rien\n")}
        << QStringList {
               sIni +
                   QStringLiteral("1 : « NbMiams=2 » : avant la première section [ ], ligne "
                                  "ignorée"),
               sIni +
                   QStringLiteral("30 : « Video b2.wav » : ni [section], ni clé=valeur, ni "
                                  "commentaire (;) : ligne ignorée"),
               sIni +
                   QStringLiteral("31 : « = rien » : pas de nom de clé avant « = » : ligne "
                                  "ignorée")};
    QTest::addRow("clé inconnue, clé répétée")
        << QStringList {QStringLiteral("a:crokaltamba.ini=Vidéo=b1.wav\nvideo=b1.wav\n")}
        << QStringList {sIni +
                            QStringLiteral("29 : « Vidéo=b1.wav » : clé inconnue (les clés lues "
                                           "sont NbMiams, Cadeau et Video) : ligne ignorée"),
                        sIni +
                            QStringLiteral("30 : « video=b1.wav » : la clé est déjà donnée "
                                           "ligne 28 dans cette section : cette ligne est "
                                           "ignorée")};
    // The section is not loaded: its video (given before) is not checked,
    // and the round counts as missing.
    QTest::addRow("NbMiams pas entier")
        << QStringList {QStringLiteral("s:crokaltamba.ini=NbMiams=3|NbMiams=trois"),
                        QStringLiteral("r:vid/addition.webm")}
        << QStringList {sIni +
                            QStringLiteral("20 : « NbMiams=trois » : la valeur n'est pas un "
                                           "nombre entier : la section [Addition] n'est pas "
                                           "chargée (message d'erreur au démarrage), ni Cadeau "
                                           "ni Video ne sont lus"),
                        kIni +
                            QStringLiteral(" : section [Addition] absente ou non chargée : la "
                                           "page Addition n'a pas de vidéo et la console ne "
                                           "propose pas de Miams pour cette épreuve")};
    // An empty value is refused like a word: the section is not loaded and counts as missing,
    // hence a second finding that has no line.
    QTest::addRow("NbMiams vide")
        << QStringList {QStringLiteral("s:crokaltamba.ini=NbMiams=5|NbMiams=")}
        << QStringList {sIni +
                            QStringLiteral("23 : « NbMiams= » : la valeur n'est pas un nombre "
                                           "entier : la section [Crokal de la Mort] n'est pas "
                                           "chargée (message d'erreur au démarrage), ni Cadeau "
                                           "ni Video ne sont lus"),
                        kIni +
                            QStringLiteral(" : section [Crokal de la Mort] absente ou non "
                                           "chargée : la page Crokal de la Mort n'a pas de "
                                           "vidéo et la console ne propose pas de Miams pour "
                                           "cette épreuve")};
    // 7 is an integer, so the section is loaded and nothing is missing; the one effect is that no
    // button of the console is selected beforehand.
    QTest::addRow("NbMiams hors des valeurs proposées")
        << QStringList {QStringLiteral("s:crokaltamba.ini=NbMiams=5|NbMiams=7")}
        << QStringList {sIni +
                        QStringLiteral("23 : « NbMiams=7 » : la console ne présélectionne "
                                       "aucune valeur (elle propose de +1 à +5 et de -1 à "
                                       "-5)")};
    // Unlike the names of sections and keys, this value is compared with its exact case. The text
    // after each Cadeau picks the section: "Video" follows it in [Sel ou Poivre], "[Crokal" in
    // [Addition].
    QTest::addRow("Cadeau pas exactement Oui")
        << QStringList {QStringLiteral("s:crokaltamba.ini=Cadeau=Oui\nVideo|Cadeau=oui\nVideo"),
                        QStringLiteral("s:crokaltamba.ini=Cadeau=Oui\n[Crokal|Cadeau=OUI\n[Crokal")}
        << QStringList {sIni +
                            QStringLiteral("13 : « Cadeau=oui » : seul « Oui » écrit ainsi vaut "
                                           "oui : ici une mauvaise réponse ne donne pas les "
                                           "Miams à l'adversaire"),
                        sIni +
                            QStringLiteral("21 : « Cadeau=OUI » : seul « Oui » écrit ainsi vaut "
                                           "oui : ici une mauvaise réponse ne donne pas les "
                                           "Miams à l'adversaire")};
    // The findings follow the lines of the settings, so intro comes before toss although it is
    // changed last. A file whose name differs just by case does not count as present, but it is
    // named to help.
    QTest::addRow("vidéo absente, autre casse")
        << QStringList {QStringLiteral("r:vid/toss.webm"), QStringLiteral("w:vid/Toss.webm=x"),
                        QStringLiteral("r:vid/intro.webm")}
        << QStringList {sIni +
                            QStringLiteral("4 : « Video=intro.webm » : fichier vid/intro.webm "
                                           "introuvable : la page de présentation montre un "
                                           "lecteur vide"),
                        sIni +
                            QStringLiteral("7 : « Video=toss.webm » : fichier vid/toss.webm "
                                           "introuvable (« Toss.webm » existe : majuscules et "
                                           "minuscules comptent) : la page Toss montre un "
                                           "lecteur vide")};
    // The path leads back to a file that exists. It is refused all the same, because the name has
    // to stay inside vid/.
    QTest::addRow("vidéo hors du dossier vid/")
        << QStringList {QStringLiteral(
               "s:crokaltamba.ini=Video=menus.webm|Video=../vid/menus.webm")}
        << QStringList {sIni +
                        QStringLiteral("17 : « Video=../vid/menus.webm » : le nom sort du "
                                       "dossier vid/ : la page Menus montre un lecteur "
                                       "vide")};
    // vid/gen.webm is still there, so just the copy in son/ is reported, with the loss of the
    // startup music as its effect.
    QTest::addRow("générique absent de son/")
        << QStringList {QStringLiteral("r:son/gen.webm")}
        << QStringList {sIni +
                        QStringLiteral("2 : « Video=gen.webm » : fichier son/gen.webm "
                                       "introuvable : aucune musique ne joue au démarrage "
                                       "(le même nom est cherché dans son/)")};
    // In the file the value reads ..\b1.wav: a backslash counts as a way out of the folder as a
    // slash does. The buzzer stays silent in both cases, but the causes are told apart.
    QTest::addRow("sons des buzzers")
        << QStringList {QStringLiteral("r:son/b2.wav"),
                        QStringLiteral("s:crokaltamba.ini=Video=b1.wav|Video=..\\b1.wav")}
        << QStringList {sIni +
                            QStringLiteral("26 : « Video=..\\b1.wav » : le nom sort du dossier "
                                           "son/ : le buzzer de l'équipe Ketchup (touche R) "
                                           "reste muet"),
                        sIni +
                            QStringLiteral("28 : « Video=b2.wav » : fichier son/b2.wav "
                                           "introuvable : le buzzer de l'équipe Mayo (touche Y) "
                                           "reste muet")};
    // The first change deletes the whole Video line, so the file shortens by one and the second
    // buzzer's key moves from 28 to 27. With no key left to point at, the finding is put on the
    // section's own line.
    QTest::addRow("buzzer sans son")
        << QStringList {QStringLiteral("s:crokaltamba.ini=Video=b1.wav\n|"),
                        QStringLiteral("s:crokaltamba.ini=Video=b2.wav|Video=")}
        << QStringList {sIni +
                            QStringLiteral("25 : « [Buzzer1] » : pas de clé Video : le buzzer "
                                           "de l'équipe Ketchup (touche R) reste muet"),
                        sIni +
                            QStringLiteral("27 : « Video= » : aucun son : le buzzer de l'équipe "
                                           "Mayo (touche Y) reste muet")};
    // One wrong name gives two findings: the unknown section at its line, and the missing [Toss]
    // for the whole file. The keys under the wrong name add nothing more.
    QTest::addRow("section mal nommée")
        << QStringList {QStringLiteral("s:crokaltamba.ini=[Toss]|[Tosse]")}
        << QStringList {sIni +
                            QStringLiteral("5 : « [Tosse] » : section inconnue, jamais utilisée "
                                           "(sections lues : Generique, Intro, Toss, Nuggets, "
                                           "Sel ou Poivre, Menus, Addition, Crokal de la Mort, "
                                           "Buzzer1, Buzzer2)"),
                        kIni +
                            QStringLiteral(" : section [Toss] absente ou non chargée : la page "
                                           "Toss n'a pas de vidéo et la console ne propose pas "
                                           "de Miams pour cette épreuve")};
    // The first [Toss] wins. The second is not looked into, so autre.webm, which does not exist,
    // gives no finding of its own.
    QTest::addRow("section en double")
        << QStringList {QStringLiteral("a:crokaltamba.ini=[toss]\nVideo=autre.webm\n")}
        << QStringList {sIni +
                        QStringLiteral("29 : « [toss] » : la section est déjà ligne 5 : "
                                       "celle-ci n'est jamais lue")};
    // A section that is not loaded leaves the name to the next one.
    QTest::addRow("section en double après une section refusée")
        << QStringList {QStringLiteral("s:crokaltamba.ini=[Toss]\nNbMiams=1|[Toss]\nNbMiams=un"),
                        QStringLiteral("a:crokaltamba.ini=[Toss]\nNbMiams=2\nVideo=toss.webm\n")}
        << QStringList {sIni +
                        QStringLiteral("6 : « NbMiams=un » : la valeur n'est pas un nombre "
                                       "entier : la section [Toss] n'est pas chargée "
                                       "(message d'erreur au démarrage), ni Cadeau ni Video "
                                       "ne sont lus")};

    // Card catalogue.
    QTest::addRow("numéro commençant par zéro")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=Nuggets_07;Culture G\r\n"
                                       "Nuggets_03;Aléas\r\n")}
        << QStringList {sCartes +
                            QStringLiteral("9 : « Nuggets_07;Culture G » : le numéro "
                                           "commence par un zéro") +
                            kJamaisRetrouvee,
                        sCartes +
                            QStringLiteral("10 : « Nuggets_03;Aléas » : le numéro commence "
                                           "par un zéro, la console la prend pour la carte "
                                           "Nuggets_3 de la ligne 2")};
    // The clean catalogue has 8 lines, so the appended ones start at 9. Each stops at the first
    // thing missing: semicolon, card, "_", then a known event. The blank line at the end is not
    // reported.
    QTest::addRow("lignes jamais listées")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=Toss_2 Culture G\r\n"
                                       ";Aléas\r\nToss2;Aléas\r\nNugget_4;Aléas\r\n\r\n")}
        << QStringList {
               sCartes +
                   QStringLiteral("9 : « Toss_2 Culture G » : pas de point-virgule entre la "
                                  "carte et la compétence") +
                   kNonListee,
               sCartes + QStringLiteral("10 : « ;Aléas » : pas de carte avant le point-virgule") +
                   kNonListee,
               sCartes +
                   QStringLiteral("11 : « Toss2;Aléas » : pas de « _ » entre l'épreuve et le "
                                  "numéro") +
                   kNonListee,
               sCartes +
                   QStringLiteral("12 : « Nugget_4;Aléas » : épreuve « Nugget » inconnue "
                                  "(Toss, Nuggets, SelouPoivre, MenusB, MenusR, Addition, "
                                  "CrokaldelaMort)") +
                   kNonListee};
    // The event must be spelt as in the catalogue, "SelouPoivre", though its case is free:
    // nuggets_4 gives no finding. The two numbers that are not numbers end differently: "a" is not
    // found again, while "bis" is listed under that text.
    QTest::addRow("épreuve avec espaces, numéros pas entiers")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=Sel ou Poivre_5;Aléas\r\n"
                                       "Toss_a;Aléas\r\nToss_bis;Aléas\r\nnuggets_4;Aléas\r\n")}
        << QStringList {sCartes +
                            QStringLiteral("9 : « Sel ou Poivre_5;Aléas » : l'épreuve "
                                           "contient des espaces") +
                            kJamaisRetrouvee,
                        sCartes +
                            QStringLiteral("10 : « Toss_a;Aléas » : le numéro « a » n'est "
                                           "pas un nombre") +
                            kJamaisRetrouvee,
                        sCartes +
                            QStringLiteral("11 : « Toss_bis;Aléas » : le numéro « bis » n'est "
                                           "pas un nombre : la carte est listée sous ce "
                                           "texte, hors de l'ordre des numéros")};
    QTest::addRow("compétences")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=Toss_2;culture g\r\n"
                                       "Toss_3;Culture G \r\nToss_4;Histoire\r\nToss_5;\r\n")}
        << QStringList {sCartes +
                            QStringLiteral("10 : « Toss_3;Culture G  » : compétence « "
                                           "Culture G  » inconnue (espace en trop) : la "
                                           "carte est listée sans couleur et ne compte pas "
                                           "dans le bilan"),
                        sCartes +
                            QStringLiteral("11 : « Toss_4;Histoire » : compétence « Histoire "
                                           "» inconnue : la carte est listée sans couleur et "
                                           "ne compte pas dans le bilan"),
                        sCartes +
                            QStringLiteral("12 : « Toss_5; » : pas de compétence : la carte "
                                           "est listée vide (sans numéro visible) et ne "
                                           "compte pas dans le bilan")};
    // A line saved in Windows-1252 reads right; a stray byte in a UTF-8 line
    // garbles that line alone, and both are named.
    const QString sPasUtf8 =
        QStringLiteral(" : la ligne n'est pas écrite en UTF-8 : le programme la lit en "
                       "Windows-1252 (vérifiez ses accents, enregistrez le fichier en UTF-8)");
    QTest::addRow("lignes qui ne sont pas en UTF-8")
        << QStringList {QStringLiteral("l:Typologie pédagogique.txt=Toss_2;Aléas\r\n"
                                       "Toss_3;Pr\u00c3\u00a9vention\u00a0\r\n"),
                        QStringLiteral("l:Titre des menus.txt=MenusB_1;Crème brûlée\r\n"),
                        QStringLiteral("l:crokaltamba.ini=; séance du jeudi\n")}
        << QStringList {sIni + QStringLiteral("29 : « ; séance du jeudi »") + sPasUtf8,
                        sCartes + QStringLiteral("9 : « Toss_2;Aléas »") + sPasUtf8,
                        sCartes + QStringLiteral("10 : « Toss_3;Pr\u00c3\u00a9vention\u00a0 »") +
                            sPasUtf8,
                        sCartes +
                            QStringLiteral("10 : « Toss_3;Pr\u00c3\u00a9vention\u00a0 » : "
                                           "compétence « Pr\u00c3\u00a9vention\u00a0 » "
                                           "inconnue : la carte est listée sans couleur et "
                                           "ne compte pas dans le bilan"),
                        sMenus + QStringLiteral("4 : « MenusB_1;Crème brûlée »") + sPasUtf8,
                        sMenus +
                            QStringLiteral("4 : « MenusB_1;Crème brûlée » : la carte MenusB_1 "
                                           "a déjà un titre ligne 1 : celui-ci n'est jamais "
                                           "affiché")};
    // Cards are compared without regard to case, so toss_1 repeats Toss_1. The line is still
    // listed, but the competence comes from the first.
    QTest::addRow("carte en double")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=toss_1;Aléas\r\n")}
        << QStringList {sCartes +
                        QStringLiteral("9 : « toss_1;Aléas » : la carte toss_1 est déjà "
                                       "ligne 1 : elle est listée deux fois, avec la "
                                       "compétence de la ligne 1")};
    // A single finding: with no cards to compare against, the menu titles and the anecdotes are
    // not reported one by one as belonging to no card.
    QTest::addRow("catalogue des cartes absent")
        << QStringList {QStringLiteral("r:Typologie pédagogique.txt")}
        << QStringList {kCartes +
                        QStringLiteral(" : catalogue des cartes absent : message "
                                       "d'erreur au démarrage, aucune carte n'est "
                                       "listée")};
    // Writing the file x below the catalogue's name makes Ecrit create a folder with that name,
    // after the real file is removed. The path then exists but cannot be read as a file, which has
    // to differ from "absent".
    QTest::addRow("catalogue des cartes illisible")
        << QStringList {QStringLiteral("r:Typologie pédagogique.txt"),
                        QStringLiteral("w:Typologie pédagogique.txt/x=")}
        << QStringList {kCartes +
                        QStringLiteral(" : catalogue des cartes illisible (Le chemin "
                                       "désigne un dossier, pas un fichier.) : message "
                                       "d'erreur au démarrage, aucune carte n'est "
                                       "listée")};

    // Menus catalogue.
    QTest::addRow("carte de menu sans titre")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=MenusB_3;Aléas\r\n")}
        << QStringList {kMenus +
                        QStringLiteral(" : pas de titre pour la carte MenusB_3 (ligne 9 "
                                       "de « Typologie pédagogique.txt ») : le menu "
                                       "s'affiche sans titre")};
    QTest::addRow("titres jamais affichés")
        << QStringList {QStringLiteral("a:Titre des menus.txt=MenusR_7;Sans carte\r\n"
                                       "menusb_1;Doublon\r\nTitre seul\r\n"),
                        QStringLiteral("s:Titre des menus.txt=MenusR_1;Le menu rouge|MenusR_1;")}
        << QStringList {sMenus +
                            QStringLiteral("3 : « MenusR_1; » : titre vide : le menu "
                                           "s'affiche sans titre"),
                        sMenus +
                            QStringLiteral("4 : « MenusR_7;Sans carte » : aucune carte de "
                                           "menu MenusR_7 listée par « Typologie "
                                           "pédagogique.txt » : ce titre n'est jamais "
                                           "affiché"),
                        sMenus +
                            QStringLiteral("5 : « menusb_1;Doublon » : la carte menusb_1 a "
                                           "déjà un titre ligne 1 : celui-ci n'est jamais "
                                           "affiché"),
                        sMenus +
                            QStringLiteral("6 : « Titre seul » : pas de carte suivie d'un "
                                           "point-virgule : ce titre n'est jamais affiché")};
    // One finding for the file, and none for each of the three menu cards left without a title.
    QTest::addRow("catalogue des menus absent")
        << QStringList {QStringLiteral("r:Titre des menus.txt")}
        << QStringList {kMenus +
                        QStringLiteral(" : catalogue des menus absent : message d'erreur "
                                       "au démarrage, les menus s'affichent sans titre")};

    // Score pictures.
    QTest::addRow("images de score absentes")
        << QStringList {QStringLiteral("r:") + Image(QStringLiteral("Mayo"), 7),
                        QStringLiteral("r:") + Image(QStringLiteral("Mayo"), 0),
                        QStringLiteral("r:img/Ketchup")}
        << QStringList {
               QStringLiteral("img/Ketchup : aucune des 26 images de score (Equipe ketchup "
                              "compteur 0 miams.jpg à 25) : message d'erreur dès le démarrage "
                              "et à chaque score de l'équipe Ketchup"),
               Image(QStringLiteral("Mayo"), 0) +
                   QStringLiteral(" : image absente : quand Mayo a 0 Miam(s), un message "
                                  "d'erreur s'affiche et l'image précédente reste (dès le "
                                  "démarrage)"),
               Image(QStringLiteral("Mayo"), 7) +
                   QStringLiteral(" : image absente : quand Mayo a 7 Miam(s), un message "
                                  "d'erreur s'affiche et l'image précédente reste")};

    // Anecdotes.
    QTest::addRow("anecdotes")
        << QStringList {QStringLiteral("w:ppt/Nugets_3.pptx=x"),
                        QStringLiteral("w:ppt/Toss_1.odp=x"),
                        QStringLiteral("w:ppt/Toss_1.pps=x"),
                        QStringLiteral("w:ppt/toss_1.ppsx=x"),
                        QStringLiteral("w:ppt/Nuggets_3.PPSX=x"),
                        QStringLiteral("w:ppt/LISEZMOI=x"),
                        QStringLiteral("w:ppt/Thumbs.db=x"),
                        QStringLiteral("w:ppt/~$Toss_1.pptx=x"),
                        QStringLiteral("w:ppt/anciennes/Toss_1.pptx=x")}
        << QStringList {
               QStringLiteral("ppt/anciennes : dossier ignoré : les anecdotes sont cherchées "
                              "directement dans ppt/"),
               QStringLiteral("ppt/LISEZMOI : pas d'extension : l'anecdote n'est jamais proposée "
                              "(extensions lues : pps, ppsx, txt, ppt, pptx, mp3, mp4)"),
               QStringLiteral("ppt/Nugets_3.pptx : aucune carte Nugets_3 listée par « Typologie "
                              "pédagogique.txt » : l'anecdote n'est jamais proposée"),
               QStringLiteral("ppt/Nuggets_3.PPSX : jamais utilisé : le programme prend "
                              "Nuggets_3.ppsx (majuscules et minuscules comptent)"),
               QStringLiteral("ppt/Toss_1.odp : extension « .odp » ignorée : l'anecdote n'est "
                              "jamais proposée (extensions lues : pps, ppsx, txt, ppt, pptx, "
                              "mp3, mp4)"),
               QStringLiteral("ppt/Toss_1.pps : jamais ouvert : un clic sur « Anecdote » ouvre "
                              "Toss_1.pptx à sa place"),
               QStringLiteral("ppt/toss_1.ppsx : le programme cherche Toss_1.ppsx : majuscules et "
                              "minuscules comptent, l'anecdote n'est jamais proposée")};

    // Display font.
    QTest::addRow("police absente")
        << QStringList {QStringLiteral("r:font/horseshoeslemonade.ttf")}
        << QStringList {QStringLiteral("font/horseshoeslemonade.ttf : police absente : l'écran du "
                                       "public écrit avec une police par défaut")};
}

void TstVerificationShow::constats()
{
    QFETCH(QStringList, modifs);
    QFETCH(QStringList, attendus);

    // The folder is deleted when the function ends, and Qt Test calls it once per row, so no
    // change carries over to the next row.
    QTemporaryDir oDossier;
    QVERIFY(oDossier.isValid());
    // EcritShowPropre and Modifie append relative paths directly, so the separator has to be
    // there.
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    EcritShowPropre(sDossier);
    // Two rows put side by side names that differ only in letter case: one
    // file on a file system that ignores case (Windows).
    const QString sCas = QString::fromUtf8(QTest::currentDataTag());
    // The show was just written with crokaltamba.ini in lower case. If the upper-case name exists
    // too, the file system ignores case, and the two rows cannot have both files. The probe needs
    // that file, so it comes after EcritShowPropre.
    if ((sCas == QStringLiteral("vidéo absente, autre casse") ||
         sCas == QStringLiteral("anecdotes")) &&
        QFileInfo::exists(sDossier + QStringLiteral("CROKALTAMBA.INI")))
        QSKIP("Ce système de fichiers ne distingue pas les majuscules des minuscules.");
    for (const QString &sModif : modifs) {
        Modifie(sDossier, sModif);
        // A QVERIFY that fails inside Modifie returns from Modifie alone. Stopping here avoids a
        // second, misleading failure on a show that was changed halfway.
        if (QTest::currentTestFailed())
            return;
    }
    // No media controls are passed, so the one-byte files of the clean show are enough.
    const QStringList lstObtenus = Lignes(VerifieShow(sDossier, sDossier + kIni));
    // The whole report helps to correct a row, where QCOMPARE would show one differing entry.
    if (lstObtenus != attendus)
        qWarning("%s", qPrintable(lstObtenus.join(QLatin1Char('\n'))));
    QCOMPARE(lstObtenus, attendus);
}

void TstVerificationShow::rapport()
{
    // A line of 0 means that the finding concerns the whole file, and the text then leaves out ",
    // ligne". The last two differ by folder but both lie under img/.
    const QList<TConstat> lstConstats = {
        {kIni, 3, QStringLiteral("a")},
        {kIni, 0, QStringLiteral("b")},
        {QStringLiteral("img/Mayo/x.jpg"), 0, QStringLiteral("c")},
        {QStringLiteral("img/Ketchup/y.jpg"), 0, QStringLiteral("d")},
    };
    // A blank line separates the settings from the pictures, while the two img/ findings stay
    // together although their folders differ. The expected paths go through toNativeSeparators
    // like those of the report, so that the comparison also holds on Windows.
    QCOMPARE(RapportVerification(lstConstats, QStringLiteral("/show/"),
                                 QStringLiteral("/show/crokaltamba.ini")),
             QStringLiteral("Vérification du spectacle : ") +
                 QDir::toNativeSeparators(QStringLiteral("/show/")) +
                 QStringLiteral("\nFichier de réglages : ") +
                 QDir::toNativeSeparators(QStringLiteral("/show/crokaltamba.ini")) +
                 QStringLiteral("\n\ncrokaltamba.ini, ligne 3 : a\ncrokaltamba.ini : b\n\n"
                                "img/Mayo/x.jpg : c\nimg/Ketchup/y.jpg : d\n\n"
                                "4 problème(s) : le programme ignorera ou refusera ce qui est "
                                "signalé ci-dessus.\n"));
    // An empty list changes the closing sentence, and no count is written.
    QVERIFY(RapportVerification({}, QStringLiteral("/show/"), QStringLiteral("/show/x.ini"))
                .endsWith(QStringLiteral("\n\nAucun problème : le programme utilisera tout ce "
                                         "que contient le spectacle.\n")));
}

// The committed part of the sample show: settings, catalogues, anecdotes and
// videos (the pictures, buzzers and font are built; the whole built show is
// checked with the program itself).
void TstVerificationShow::demoSansProbleme()
{
    // CT_SOURCE_DIR comes from the build as a string literal, joined to the next one at compile
    // time; the show is read in place and not copied.
    const QString sDemo = QStringLiteral(CT_SOURCE_DIR "/demo/");
    QStringList lstObtenus = Lignes(VerifieShow(sDemo, sDemo + kIni));
    // Findings about pictures and the font begin with their path. Those about buzzers begin with
    // the settings file and name the sound further on, hence contains. Whatever is left after this
    // filter is a real fault of the sample show.
    lstObtenus.removeIf([](const QString &aLigne) {
        return aLigne.startsWith(QStringLiteral("img/")) ||
            aLigne.startsWith(QStringLiteral("font/")) ||
            aLigne.contains(QStringLiteral("son/buzzer-"));
    });
    QCOMPARE(lstObtenus, QStringList());
}

void TstVerificationShow::formatsDesMedias_data()
{
    QTest::addColumn<QStringList>("copies"); // "fixture=path in the show"
    QTest::addColumn<QStringList>("attendus");

    // Advice shared by the findings about videos; what the video is used for follows it in
    // parentheses.
    const QString sVideo = QStringLiteral(" : enregistrez-la en MP4 H.264/AAC");
    // Starts from EcritShowPropreAvecMedias. Rows may bring in faults of format but not missing
    // files, because the test checks the same show a second time without media controls and
    // expects nothing.
    QTest::addRow("tout joue partout") << QStringList() << QStringList();
    // After the change, [Toss] and [Nuggets] both name toss.webm. The file is reported once, with
    // its first use. The old nuggets.webm stays in the folder but is no longer named, so it is not
    // mentioned.
    QTest::addRow("vidéo WebM, utilisée deux fois")
        << QStringList {QStringLiteral("vp8-vorbis.webm=vid/toss.webm"),
                        QStringLiteral("s:crokaltamba.ini=nuggets.webm|toss.webm")}
        << QStringList {QStringLiteral("vid/toss.webm : WebM (VP8, Vorbis) : un Windows de base "
                                       "ne lit pas le format WebM") +
                        sVideo + QStringLiteral(" (vidéo de la page Toss)")};
    // Both files keep their .webm names, yet the findings say MP4 and Ogg. The video comes before
    // the music here, although [Generique] is the first section of the settings.
    QTest::addRow("vidéo HEVC, musique Ogg")
        << QStringList {QStringLiteral("hevc.mp4=vid/intro.webm"),
                        QStringLiteral("opus.ogg=son/gen.webm")}
        << QStringList {
               QStringLiteral("vid/intro.webm : MP4 (HEVC (H.265)) : un Windows de base ne la lit "
                              "qu'avec l'extension « Extensions vidéo HEVC » du Microsoft Store : "
                              "pour qu'elle joue partout, enregistrez-la en MP4 H.264/AAC (vidéo "
                              "de la page de présentation)"),
               QStringLiteral("son/gen.webm : Ogg (Opus) : un Windows de base ne lit pas le "
                              "format Ogg : enregistrez-le en WAV ou en MP3 (musique du "
                              "démarrage)")};
    // The reason "ce n'est pas un WAV" is the text returned by TMediasEssai for b1.wav. b2.wav is
    // a RIFF file and passes that test, so its finding comes from its codec instead.
    QTest::addRow("buzzers MP3 et µ-law")
        << QStringList {QStringLiteral("id3.mp3=son/b1.wav"),
                        QStringLiteral("mulaw.wav=son/b2.wav")}
        << QStringList {
               QStringLiteral("son/b1.wav : MP3 (MP3) : ce n'est pas un WAV : le buzzer sonnera "
                              "avec un temps de retard (seul un son WAV PCM part à l'instant) : "
                              "enregistrez-le en WAV (son du buzzer de l'équipe Ketchup (touche "
                              "R))"),
               QStringLiteral("son/b2.wav : WAV (µ-law) : Windows ne lit pas le codage µ-law : "
                              "enregistrez-le en WAV ou en MP3 (son du buzzer de l'équipe Mayo "
                              "(touche Y))")};
    // coupee.mp4 exists, so the check of presence accepts it, but it holds plain text and no
    // format is recognised. The anecdote is read as well, after the videos of the settings.
    QTest::addRow("anecdote vidéo en 10 bits, vidéo qui n'en est pas une")
        << QStringList {QStringLiteral("h264-10bits.mp4=ppt/Toss_1.mp4"),
                        QStringLiteral("s:crokaltamba.ini=toss.webm|coupee.mp4"),
                        QStringLiteral("w:vid/coupee.mp4=pas une vidéo")}
        << QStringList {
               QStringLiteral("vid/coupee.mp4 : format non reconnu : ni vidéo ni son que le "
                              "programme sache lire (vidéo de la page Toss)"),
               QStringLiteral("ppt/Toss_1.mp4 : MP4 (H.264 High 10 1.3, 10 bits) : Windows ne lit "
                              "pas la vidéo H.264 en 10 bits") +
                   sVideo + QStringLiteral(" (anecdote de la carte Toss_1)")};
}

// With the graphics checks, every media that the show uses is read for its
// format, once per file, after the settings' own findings.
void TstVerificationShow::formatsDesMedias()
{
    QFETCH(QStringList, copies);
    QFETCH(QStringList, attendus);
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    EcritShowPropreAvecMedias(sDossier);
    for (const QString &sCopie : copies)
        Applique(sDossier, sCopie);
    // Handed over by address for the call below, so it has to live at least as long as that call.
    const TMediasEssai oMedias;
    const QStringList lstObtenus = Lignes(VerifieShow(sDossier, sDossier + kIni, &oMedias));
    if (lstObtenus != attendus)
        qWarning("%s", qPrintable(lstObtenus.join(QLatin1Char('\n'))));
    QCOMPARE(lstObtenus, attendus);
    // Without the graphics checks, presence only.
    QCOMPARE(Lignes(VerifieShow(sDossier, sDossier + kIni)), QStringList());
}

void TstVerificationShow::gravitesEtLieux_data()
{
    QTest::addColumn<QStringList>("modifs");
    QTest::addColumn<QStringList>("attendus"); // "severity | place @card line", in report order

    // The wording must equal what LibelleGravite returns for the three severities, with the
    // separator that the test puts between severity and place.
    const QString sEmpeche = QStringLiteral("Empêche le démarrage | ");
    const QString sIgnore = QStringLiteral("Contenu ignoré | ");
    const QString sConseil = QStringLiteral("Conseil | ");
    // The same fault gives two severities: the refused value stops the start with an error, while
    // the section that is then missing is just content not used. The first place names the key,
    // the second the section alone.
    QTest::addRow("section non chargée, puis absente")
        << QStringList {QStringLiteral("s:crokaltamba.ini=NbMiams=3|NbMiams=trois")}
        << QStringList {sEmpeche + QStringLiteral("[Addition] NbMiams"),
                        sIgnore + QStringLiteral("[Addition]")};
    // Lines without a key lie in the section above them; the section's name
    // as the file writes it.
    QTest::addRow("lignes des sections")
        << QStringList {QStringLiteral("s:crokaltamba.ini=NbMiams=5|nbmiams=7"),
                        QStringLiteral("s:crokaltamba.ini=[Sel ou Poivre]|[SEL ou poivre]"),
                        QStringLiteral("s:crokaltamba.ini=Cadeau=Oui\nVideo=sel|Cadeau=oui\n"
                                       "Video=sel"),
                        QStringLiteral("l:crokaltamba.ini=rien\n; séance\n")}
        << QStringList {sConseil + QStringLiteral("[Buzzer2]"),
                        sIgnore + QStringLiteral("[Buzzer2]"),
                        sIgnore + QStringLiteral("[SEL ou poivre] Cadeau"),
                        sConseil + QStringLiteral("[Crokal de la Mort] nbmiams")};
    // Missing settings have no section or key to point at, so each place is empty and the line
    // ends after the bar. A missing catalogue is graded higher than missing settings, because it
    // causes an error message at startup.
    QTest::addRow("réglages absents, catalogues absents")
        << QStringList {QStringLiteral("r:crokaltamba.ini"),
                        QStringLiteral("r:Typologie pédagogique.txt"),
                        QStringLiteral("r:Titre des menus.txt")}
        << QStringList {sIgnore, sEmpeche, sEmpeche};
    // A card line, as written; a title on the card the console takes for
    // its key, or on no line when no card has it.
    QTest::addRow("cartes et titres")
        << QStringList {QStringLiteral("a:Typologie pédagogique.txt=Nuggets_07;Culture G\r\n"
                                       "Toss_bis;Aléas\r\nMenusB_3;Aléas\r\n"),
                        QStringLiteral("a:Titre des menus.txt=menusr_1;Doublon\r\n"
                                       "MenusR_7;Sans carte\r\n")}
        << QStringList {sIgnore + QStringLiteral("carte Nuggets_07 @9"),
                        sConseil + QStringLiteral("carte Toss_bis @10"),
                        sIgnore + QStringLiteral("carte MenusB_3 @11"),
                        sIgnore + QStringLiteral("carte menusr_1 @6"),
                        sIgnore + QStringLiteral("carte MenusR_7")};
    // The scores start at 0, so the picture for 0 is needed as soon as the program starts, and so
    // is a picture from the emptied team folder. The one for 7 matters just when that score is
    // reached.
    QTest::addRow("images de score")
        << QStringList {QStringLiteral("r:") + Image(QStringLiteral("Mayo"), 7),
                        QStringLiteral("r:") + Image(QStringLiteral("Mayo"), 0),
                        QStringLiteral("r:img/Ketchup")}
        << QStringList {sEmpeche + QStringLiteral("img/Ketchup"),
                        sEmpeche + Image(QStringLiteral("Mayo"), 0),
                        sIgnore + Image(QStringLiteral("Mayo"), 7)};
    // Toss_1.pps opens in place of Toss_1.mp4.
    QTest::addRow("anecdotes") << QStringList {QStringLiteral("w:ppt/Toss_1.pps=x"),
                                               QStringLiteral("w:ppt/Toss_9.pps=x")}
                               << QStringList {
                                      sIgnore + QStringLiteral("carte Toss_1, ppt/Toss_1.mp4 @1"),
                                      sIgnore + QStringLiteral("ppt/Toss_9.pps")};
    // A media lies in the section and key that name it.
    QTest::addRow("formats des médias")
        << QStringList {QStringLiteral("vp8-vorbis.webm=vid/toss.webm"),
                        QStringLiteral("hevc.mp4=vid/intro.webm"),
                        QStringLiteral("id3.mp3=son/b1.wav"),
                        QStringLiteral("h264-10bits.mp4=ppt/Toss_1.mp4")}
        << QStringList {sConseil + QStringLiteral("[Intro] Video, vid/intro.webm"),
                        sIgnore + QStringLiteral("[Toss] Video, vid/toss.webm"),
                        sConseil + QStringLiteral("[Buzzer1] Video, son/b1.wav"),
                        sIgnore + QStringLiteral("carte Toss_1, ppt/Toss_1.mp4 @1")};
}

// Each finding says how much it matters and where it lies, for the workshop
// to show it beside its field.
void TstVerificationShow::gravitesEtLieux()
{
    QFETCH(QStringList, modifs);
    QFETCH(QStringList, attendus);
    QTemporaryDir oDossier;
    const QString sDossier = oDossier.path() + QLatin1Char('/');
    EcritShowPropreAvecMedias(sDossier);
    for (const QString &sModif : modifs) {
        // A row may mix copies of fixtures and text changes; Applique tells them apart.
        Applique(sDossier, sModif);
        // As in constats, a failure inside a helper does not leave this function by itself.
        if (QTest::currentTestFailed())
            return;
    }
    const TMediasEssai oMedias;
    QStringList lstObtenus;
    for (const TConstat &oConstat : VerifieShow(sDossier, sDossier + kIni, &oMedias)) {
        lstObtenus.append(LibelleGravite(oConstat.eGravite) + QStringLiteral(" | ") +
                          oConstat.oLieu.Texte() +
                          (oConstat.oLieu.iLigneCarte > 0
                               ? QStringLiteral(" @") + QString::number(oConstat.oLieu.iLigneCarte)
                               : QString()));
    }
    if (lstObtenus != attendus)
        qWarning("%s", qPrintable(lstObtenus.join(QLatin1Char('\n'))));
    QCOMPARE(lstObtenus, attendus);
}

// An appless main creates no application object: these tests work on files and text alone.
QTEST_APPLESS_MAIN(TstVerificationShow)
#include "tst_verificationshow.moc"
