// The program started on show folders with faulty files: each content file
// missing, empty, garbage, in another encoding, very large, unreadable or a
// folder; score pictures, sounds, videos and the font missing or corrupt.
// Every row checks the exact messages shown, then plays a short turn.
#include "catalogues/Catalogue.h"
#include "console/PanneauCartes.h"
#include "console/UF_Commandes.h"
#include "display/UF_Main.h"
#include "platform/Sons.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

using TPreparation = std::function<void(TBancEssai &)>;
// Lets a column of test data hold one of these functions, and QFETCH take it out again by type.
// The macro must stand at global scope, hence its place above the anonymous namespace.
Q_DECLARE_METATYPE(TPreparation)

namespace {

const QString kIni = QStringLiteral("crokaltamba.ini");
const QString kCartes = QStringLiteral("Typologie pédagogique.txt");
const QString kMenus = QStringLiteral("Titre des menus.txt");
const QString kPolice = QStringLiteral("font/horseshoeslemonade.ttf");
// These reasons are compared character for character with the messages the program shows, so a
// change of wording there must be made here too.
const QString kIntrouvable = QStringLiteral("Le fichier spécifié est introuvable.");
const QString kDossier = QStringLiteral("Le chemin désigne un dossier, pas un fichier.");
const QString kPasFichier = QStringLiteral("Le chemin ne désigne pas un fichier ordinaire.");
const QString kImageIllisible = QStringLiteral("Image illisible ou format non reconnu.");

// Where the show folder goes in the expected messages.
const QString kD = QStringLiteral("<D>");

// Image("Ketchup", 2) gives "img/Ketchup/Equipe ketchup compteur 2 miams.jpg". The folder keeps
// the capital and the file name does not, which matters on a file system that tells case apart.
QString Image(const QString &aEquipe, int aScore)
{
    return QStringLiteral("img/") + aEquipe + QStringLiteral("/Equipe ") + aEquipe.toLower() +
        QStringLiteral(" compteur ") + QString::number(aScore) + QStringLiteral(" miams.jpg");
}

// The file-opening message, for a file of the show folder.
QString Ouverture(const QString &aRelatif, const QString &aRaison)
{
    // The rows are built before any show folder exists, so the marker stands in for it until
    // demarreEtJoue puts the real path there. The quotation mark right after aRelatif is what
    // tells that code where the path ends.
    return QStringLiteral("Impossible d'ouvrir le fichier \"") + kD + aRelatif +
        QStringLiteral("\". ") + aRaison;
}

// The seed is fixed by each row, so the same bytes come back at every run and a failure can be
// replayed.
QByteArray Bruit(int aTaille, quint32 aGraine)
{
    QByteArray oOctets(aTaille, Qt::Uninitialized);
    QRandomGenerator oHasard(aGraine);
    for (char &c : oOctets)
        c = char(oHasard.bounded(256));
    return oOctets;
}

// The two leading bytes announce little-endian text, while utf16() gives units in the machine's
// own order: the two agree on a little-endian machine. Each unit takes two bytes, hence the size
// doubled.
QByteArray Utf16AvecBom(const QString &aTexte)
{
    return QByteArrayLiteral("\xFF\xFE") +
        QByteArray(reinterpret_cast<const char *>(aTexte.utf16()), aTexte.size() * 2);
}

// A WAV header announcing one second of 16-bit mono sound at 8 kHz,
// followed by only aOctetsDonnees bytes of it.
QByteArray WavTronque(int aOctetsDonnees)
{
    QByteArray o;
    // Lowest byte first, as WAV wants: 16000, or 0x3E80, is written 80 3E 00 00.
    auto Mot32 = [&o](quint32 v) {
        for (int i = 0; i < 4; ++i)
            o.append(char((v >> (8 * i)) & 0xFF));
    };
    auto Mot16 = [&o](quint16 v) {
        o.append(char(v & 0xFF));
        o.append(char(v >> 8));
    };
    o.append("RIFF");
    // The size that follows "RIFF" leaves out its own 8 bytes: 4 for "WAVE", 24 for the format
    // block, 8 for the data heading, then the 16000 bytes of sound announced.
    Mot32(36 + 16000);
    o.append("WAVEfmt ");
    Mot32(16);
    Mot16(1); // PCM
    Mot16(1); // mono
    Mot32(8000);
    // Bytes per second: 8000 samples of 2 bytes. The data size announced below is the same number,
    // hence one second of sound.
    Mot32(16000);
    Mot16(2);
    Mot16(16);
    o.append("data");
    // Announces the full second whatever is really appended; this gap is the fault being tested.
    // The header takes 44 bytes, so WavTronque(10) is 54 bytes long instead of 16044.
    Mot32(16000);
    o.append(QByteArray(aOctetsDonnees, '\x10'));
    return o;
}

// QFile::remove does not take folders away, so these go through removeRecursively with all they
// hold. Nothing is reported when the target is missing or stays in place.
void Supprime(TBancEssai &aBanc, const QString &aRelatif)
{
    const QString sChemin = aBanc.Dossier() + aRelatif;
    if (QFileInfo(sChemin).isDir())
        QDir(sChemin).removeRecursively();
    else
        QFile::remove(sChemin);
}

// The file must go first: mkpath cannot make a folder where a file of that name stands.
void DossierALaPlace(TBancEssai &aBanc, const QString &aRelatif)
{
    Supprime(aBanc, aRelatif);
    QDir().mkpath(aBanc.Dossier() + aRelatif);
}

#ifdef Q_OS_UNIX
// A pipe that nobody writes to: a plain blocking open for reading would wait on it without end, so
// these rows also catch a program that opens before looking at what the path is. mkfifo refuses a
// name already taken, hence the removal first. A failed QVERIFY leaves only this helper;
// demarreEtJoue then asks whether the test has failed.
void TubeALaPlace(TBancEssai &aBanc, const QString &aRelatif)
{
    Supprime(aBanc, aRelatif);
    const QByteArray sChemin = QFile::encodeName(aBanc.Dossier() + aRelatif);
    QVERIFY(::mkfifo(sChemin.constData(), 0644) == 0);
}
#endif

// The minimal show with its title medium named like the sample's jingle
// (MP4), so that the real jingle can be put there under its own extension.
void IniGeneriqueMp4(TBancEssai &aBanc)
{
    // The settings now name gen.mp4, a file this helper does not create: the rows that call it put
    // it in both son and vid.
    QString s = IniShowMinimal();
    s.replace(QStringLiteral("Video=gen.webm"), QStringLiteral("Video=gen.mp4"));
    aBanc.EcritIni(s);
}

// The settings of the minimal show, written in cp1252 or UTF-16, with an
// accented video name for the title page and 3 Miams for the Toss.
QString IniAccentue()
{
    QString s = IniShowMinimal();
    s.replace(QStringLiteral("Video=gen.webm"), QStringLiteral("Video=générique.webm"));
    // The text must match with its line end, NbMiams standing right under the section title.
    // Should IniShowMinimal change there, replace would do nothing and the 3 Miams checked by the
    // rows would not be written.
    s.replace(QStringLiteral("[Toss]\r\nNbMiams=1"), QStringLiteral("[Toss]\r\nNbMiams=3"));
    return s;
}

// Every accent used here exists in Latin-1, where its code is the same as in Windows-1252, so
// toLatin1 gives a true cp1252 file. The two lines are also the "2 carte(s)" expected on the
// console.
const QString kCartesAccentuees = QStringLiteral("Toss_1;Prévention\r\nNuggets_1;Aléas\r\n");
const QString kMenusAccentues = QStringLiteral("MenusB_1;Le menu des rivières\r\n");

// Lines of a card catalogue up to about aOctets bytes: the minimal show's
// Toss card first, then cards of no round.
QByteArray GrandCatalogue(int aOctets, int &aNbLignes)
{
    // The count starts at 1 for the Toss card and also numbers the lines that follow: with n lines
    // in all, the last key is Bruit_(n-1), which the check of the 30 Mo rows looks up. The loop
    // stops after the line that crosses aOctets, and the 64 spare bytes leave room for it.
    QByteArray o("Toss_1;Culture G\r\n");
    aNbLignes = 1;
    o.reserve(aOctets + 64);
    while (o.size() < aOctets) {
        // The accent is given as its two UTF-8 bytes. The escape ends at the "g" because that is
        // no hexadecimal digit; a letter from a to f right after it would be read as part of the
        // number.
        o += "Bruit_" + QByteArray::number(aNbLignes) + ";R\xc3\xa9glementation, dispositifs\r\n";
        ++aNbLignes;
    }
    return o;
}

} // namespace

// Two tests share the helpers above. demarreEtJoue runs the program's windows inside the test,
// with doubles for the players and the boxes, and can look at their state;
// programmeReelSurMediasCorrompus starts the built executable and sees only its output and the way
// it ends.
class TestShowsDefectueux : public QObject
{
    Q_OBJECT
private slots:
    void demarreEtJoue_data();
    void demarreEtJoue();
    void programmeReelSurMediasCorrompus_data();
    void programmeReelSurMediasCorrompus();

private:
    // The turn every row plays after the start-up; appends the keys picked.
    void JoueUnTour(TBancEssai &aBanc, QStringList &aCles);
};

void TestShowsDefectueux::demarreEtJoue_data()
{
    // Each row streams its values in the order of the columns and with their exact types. That is
    // why the lambdas are wrapped in TPreparation: a bare lambda has a type of its own and would
    // not fit the column.
    QTest::addColumn<TPreparation>("preparation");
    // Messages expected at start-up, then during the turn ("<D>" is the
    // show folder).
    QTest::addColumn<QStringList>("messagesDemarrage");
    QTest::addColumn<QStringList>("messagesTour");
    // Checks right after the start-up (what was read).
    QTest::addColumn<TPreparation>("verification");

    // For rows with nothing more to check. It must be a real function, since demarreEtJoue calls
    // it without a test and an empty std::function would throw.
    const TPreparation fRien = [](TBancEssai &) {
    };
    const QStringList lstAucun;

    // --- The settings file: every fault falls back silently to no phase.
    QTest::addRow("réglages absents")
        << TPreparation([](TBancEssai &b) { Supprime(b, kIni); }) << lstAucun << lstAucun
        << TPreparation([](TBancEssai &b) {
               QCOMPARE(b.pSpectacle->Session().lstPhases->Count(), 0);
               QVERIFY(b.pSpectacle->Sons().SonBuzzer(1).isEmpty());
           });
    QTest::addRow("réglages vides")
        << TPreparation([](TBancEssai &b) { b.EcritFichier(kIni, {}); }) << lstAucun << lstAucun
        << TPreparation(
               [](TBancEssai &b) { QCOMPARE(b.pSpectacle->Session().lstPhases->Count(), 0); });
    QTest::addRow("réglages binaires")
        << TPreparation([](TBancEssai &b) { b.EcritFichier(kIni, Bruit(65536, 1)); }) << lstAucun
        << lstAucun << fRien;
    for (const bool bUtf16 : {false, true}) {
        QTest::addRow("réglages en %s", bUtf16 ? "UTF-16 avec BOM" : "Windows-1252")
            << TPreparation([bUtf16](TBancEssai &b) {
                   b.EcritFichier(kIni,
                                  bUtf16 ? Utf16AvecBom(IniAccentue()) : IniAccentue().toLatin1());
                   // The video is there under its accented name, so the address checked below
                   // depends on the settings having been decoded properly: a wrong encoding would
                   // give another name.
                   b.EcritFichier(QStringLiteral("vid/générique.webm"), "webm");
               })
            << lstAucun << lstAucun << TPreparation([](TBancEssai &b) {
                   QCOMPARE(b.Video().sUrl, b.Dossier() + QStringLiteral("vid/générique.webm"));
                   // Opens the round before the turn does. This does not disturb JoueUnTour, which
                   // clicks the same button again and picks its own number of Miams.
                   Controle<QPushButton>(b.pCommandes, "btnToss")->click();
                   QCOMPARE(
                       Controle<QComboBox>(b.pCommandes, "cobxPointsQuestion")->currentText(),
                       QStringLiteral("+3"));
               });
    }
    QTest::addRow("réglages de 20 Mo") << TPreparation([](TBancEssai &b) {
        // The useless section comes after the complete settings, so the 11 phases and the title
        // video must still be found in front of the 20 Mo of noise.
        QByteArray o = IniShowMinimal().toUtf8() + "[Bruit]\r\n";
        for (int i = 0; o.size() < 20 * 1024 * 1024; ++i)
            o += "Cle" + QByteArray::number(i) + "=une valeur sans usage\r\n";
        b.EcritFichier(kIni, o);
    }) << lstAucun << lstAucun << TPreparation([](TBancEssai &b) {
        QCOMPARE(b.pSpectacle->Session().lstPhases->Count(), 11);
        QCOMPARE(b.Video().sUrl, b.Dossier() + QStringLiteral("vid/gen.webm"));
    });
    QTest::addRow("réglages d'une seule ligne de 20 Mo") << TPreparation([](TBancEssai &b) {
        // This line replaces the settings altogether, leaving one section with an enormous video
        // name. Nothing is checked of what was read: the row asks for a silent start and a turn
        // that plays.
        b.EcritFichier(kIni, "[Toss]\r\nVideo=" + QByteArray(20 * 1024 * 1024, 'x'));
    }) << lstAucun << lstAucun << fRien;
    QTest::addRow("réglages illisibles (droits)") << TPreparation([](TBancEssai &b) {
        QFile::setPermissions(b.CheminIni(), QFileDevice::Permissions());
    }) << lstAucun << lstAucun << TPreparation([](TBancEssai &b) {
        QCOMPARE(b.pSpectacle->Session().lstPhases->Count(), 0);
    });
    QTest::addRow("réglages : un dossier à la place")
        << TPreparation([](TBancEssai &b) { DossierALaPlace(b, kIni); }) << lstAucun << lstAucun
        << fRien;
#ifdef Q_OS_UNIX
    QTest::addRow("réglages : un tube nommé à la place")
        << TPreparation([](TBancEssai &b) { TubeALaPlace(b, kIni); }) << lstAucun << lstAucun
        << fRien;
#endif
    QTest::addRow("réglages : NbMiams non entier") << TPreparation([](TBancEssai &b) {
        // The comma makes the value no integer. One message is expected at start-up and none
        // during the turn, which must still play.
        b.EcritIni(IniShowMinimal().replace(QStringLiteral("[Toss]\r\nNbMiams=1"),
                                            QStringLiteral("[Toss]\r\nNbMiams=1,5")));
    }) << QStringList {QStringLiteral("''1,5'' n'est pas une valeur entière valide")}
                                                   << lstAucun << fRien;

    // --- The two catalogues: missing and unreadable ones are reported, the
    // others are read whatever their content.
    struct TCatalogue
    {
        const char *sNom;
        QString sFichier;
        QString sAccentue;
        // Run for both the Windows-1252 and the UTF-16 row of the catalogue, which must give the
        // same text.
        std::function<void(TBancEssai &)> fVerifieAccents;
    };
    const TCatalogue lstCatalogues[] = {
        {"cartes", kCartes, kCartesAccentuees,
         [](TBancEssai &b) {
             QCOMPARE(b.pSpectacle->Cartes().Value(QStringLiteral("Toss_1")),
                      QStringLiteral("Prévention"));
             QCOMPARE(Controle<QLabel>(b.pCommandes, "lblJeuCharge")->text(),
                      QStringLiteral("2 carte(s) chargée(s)"));
         }},
        {"menus", kMenus, kMenusAccentues,
         [](TBancEssai &b) {
             QCOMPARE(b.pSpectacle->Menus().Value(QStringLiteral("MenusB_1")),
                      QStringLiteral("Le menu des rivières"));
         }},
    };
    for (const TCatalogue &c : lstCatalogues) {
        // Copied because the lambdas run long after this function has returned and its array is
        // gone; they capture by value for the same reason.
        const QString sFichier = c.sFichier;
        QTest::addRow("%s absent", c.sNom)
            << TPreparation([sFichier](TBancEssai &b) { Supprime(b, sFichier); })
            << QStringList {Ouverture(sFichier, kIntrouvable)} << lstAucun << fRien;
        QTest::addRow("%s vide", c.sNom)
            << TPreparation([sFichier](TBancEssai &b) { b.EcritFichier(sFichier, {}); }) << lstAucun
            << lstAucun << fRien;
        QTest::addRow("%s binaire", c.sNom) << TPreparation([sFichier](TBancEssai &b) {
            b.EcritFichier(sFichier, Bruit(65536, 2));
        }) << lstAucun << lstAucun << fRien;
        const QString sAccentue = c.sAccentue;
        QTest::addRow("%s en Windows-1252", c.sNom)
            << TPreparation([sFichier, sAccentue](TBancEssai &b) {
                   b.EcritFichier(sFichier, sAccentue.toLatin1());
               })
            << lstAucun << lstAucun << TPreparation(c.fVerifieAccents);
        QTest::addRow("%s en UTF-16 avec BOM", c.sNom)
            << TPreparation([sFichier, sAccentue](TBancEssai &b) {
                   b.EcritFichier(sFichier, Utf16AvecBom(sAccentue));
               })
            << lstAucun << lstAucun << TPreparation(c.fVerifieAccents);
        QTest::addRow("%s de 30 Mo", c.sNom) << TPreparation([sFichier](TBancEssai &b) {
            int iNbLignes = 0;
            b.EcritFichier(sFichier, GrandCatalogue(30 * 1024 * 1024, iNbLignes));
            // The preparation and the check are separate functions with no variable in common, so
            // the number of lines travels between them in a small file of the show folder.
            b.EcritFichier(QStringLiteral("nb-lignes"), QByteArray::number(iNbLignes));
        }) << lstAucun << lstAucun << TPreparation([sFichier](TBancEssai &b) {
            QFile oNb(b.Dossier() + QStringLiteral("nb-lignes"));
            QVERIFY(oNb.open(QIODevice::ReadOnly));
            const int iNbLignes = oNb.readAll().toInt();
            const TListeNomValeur &oListe =
                sFichier == kCartes ? b.pSpectacle->Cartes() : b.pSpectacle->Menus();
            QCOMPARE(oListe.Count(), iNbLignes);
            // The last line is looked up, to prove that the file was read to its end, and in lower
            // case although it was written "Bruit_", so the search must also ignore case.
            QCOMPARE(oListe.Value(QStringLiteral("bruit_") + QString::number(iNbLignes - 1)),
                     QStringLiteral("Réglementation, dispositifs"));
        });
        QTest::addRow("%s illisible (droits)", c.sNom) << TPreparation([sFichier](TBancEssai &b) {
            // Takes every right away, even the owner's. The "(droits)" in the row's name is what
            // lets demarreEtJoue skip it where this has no effect.
            QFile::setPermissions(b.Dossier() + sFichier, QFileDevice::Permissions());
        }) << QStringList {Ouverture(sFichier, QStringLiteral("Accès refusé."))}
                                                       << lstAucun << fRien;
        QTest::addRow("%s : un dossier à la place", c.sNom)
            << TPreparation([sFichier](TBancEssai &b) { DossierALaPlace(b, sFichier); })
            << QStringList {Ouverture(sFichier, kDossier)} << lstAucun << fRien;
#ifdef Q_OS_UNIX
        QTest::addRow("%s : un tube nommé à la place", c.sNom)
            << TPreparation([sFichier](TBancEssai &b) { TubeALaPlace(b, sFichier); })
            << QStringList {Ouverture(sFichier, kPasFichier)} << lstAucun << fRien;
#endif
    }

    // --- Score pictures: each one that cannot be shown is reported when it
    // is loaded (0 for both teams at start-up, 2 for Ketchup in the turn).
    QTest::addRow("image de score absente au départ")
        << TPreparation([](TBancEssai &b) { Supprime(b, Image(QStringLiteral("Ketchup"), 0)); })
        << QStringList {Ouverture(Image(QStringLiteral("Ketchup"), 0), kIntrouvable)} << lstAucun
        << fRien;
    // The pictures of both teams are gone, yet a single message is expected at each stage,
    // Ketchup's; none is expected for Mayo.
    QTest::addRow("dossier des images absent")
        << TPreparation([](TBancEssai &b) { Supprime(b, QStringLiteral("img")); })
        << QStringList {Ouverture(Image(QStringLiteral("Ketchup"), 0), kIntrouvable)}
        << QStringList {Ouverture(Image(QStringLiteral("Ketchup"), 2), kIntrouvable)} << fRien;
    QTest::addRow("image de score corrompue") << TPreparation([](TBancEssai &b) {
        // The picture for 0 is intact, so the start is silent; the message comes when the turn
        // takes Ketchup to 2.
        b.EcritFichier(Image(QStringLiteral("Ketchup"), 2), Bruit(4096, 3));
    }) << lstAucun << QStringList {Ouverture(Image(QStringLiteral("Ketchup"), 2), kImageIllisible)}
                                              << fRien;
    QTest::addRow("image de score vide (0 octet)")
        << TPreparation([](TBancEssai &b) { b.EcritFichier(Image(QStringLiteral("Mayo"), 0), {}); })
        // Mayo's picture for 0 is loaded again after every score change.
        << QStringList {Ouverture(Image(QStringLiteral("Mayo"), 0), kImageIllisible)}
        << QStringList {Ouverture(Image(QStringLiteral("Mayo"), 0), kImageIllisible)} << fRien;
    QTest::addRow("image de score : un dossier à la place") << TPreparation([](TBancEssai &b) {
        // No message is expected in the turn: Ketchup then goes to 2, whose picture is intact.
        DossierALaPlace(b, Image(QStringLiteral("Ketchup"), 0));
    }) << QStringList {Ouverture(Image(QStringLiteral("Ketchup"), 0), kDossier)}
                                                            << lstAucun << fRien;
#ifdef Q_OS_UNIX
    QTest::addRow("image de score : un tube nommé à la place")
        << TPreparation([](TBancEssai &b) { TubeALaPlace(b, Image(QStringLiteral("Ketchup"), 2)); })
        << lstAucun << QStringList {Ouverture(Image(QStringLiteral("Ketchup"), 2), kPasFichier)}
        << fRien;
#endif

    // --- Sounds, videos and the font: tried and silently ignored (the
    // players are the doubles here; the real ones below).
    QTest::addRow("sons et vidéos illisibles") << TPreparation([](TBancEssai &b) {
        for (const char *s :
             {"son/b1.wav", "son/b2.wav", "son/gen.webm", "vid/gen.webm", "vid/toss.webm"})
            b.EcritFichier(QString::fromLatin1(s), Bruit(8192, 4));
    }) << lstAucun << lstAucun << TPreparation([](TBancEssai &b) {
        // The noise in the file does not stop its address from being handed to the player.
        QCOMPARE(b.Video().sUrl, b.Dossier() + QStringLiteral("vid/gen.webm"));
    });
    QTest::addRow("sons tronqués") << TPreparation([](TBancEssai &b) {
        b.EcritFichier(QStringLiteral("son/b1.wav"), WavTronque(10));
        // Cut at 30 bytes, inside the format block and before any data heading, whereas the other
        // sound has a whole header and too little data.
        b.EcritFichier(QStringLiteral("son/b2.wav"), WavTronque(0).left(30));
    }) << lstAucun << lstAucun << fRien;
    QTest::addRow("police absente")
        << TPreparation([](TBancEssai &b) { Supprime(b, kPolice); }) << lstAucun << lstAucun
        << TPreparation([](TBancEssai &b) { QVERIFY(b.pMain->FamillePolice().isEmpty()); });
    QTest::addRow("police corrompue")
        << TPreparation([](TBancEssai &b) { b.EcritFichier(kPolice, Bruit(20000, 5)); }) << lstAucun
        << lstAucun
        << TPreparation([](TBancEssai &b) { QVERIFY(b.pMain->FamillePolice().isEmpty()); });
    QTest::addRow("police vide") << TPreparation([](TBancEssai &b) { b.EcritFichier(kPolice, {}); })
                                 << lstAucun << lstAucun << TPreparation([](TBancEssai &b) {
                                        QVERIFY(b.pMain->FamillePolice().isEmpty());
                                    });
    QTest::addRow("police : un dossier à la place")
        << TPreparation([](TBancEssai &b) { DossierALaPlace(b, kPolice); }) << lstAucun << lstAucun
        << fRien;
}

// Works the console through its buttons and lists, and the main window through its keys, in an
// order that matters: the round fills the lists, the Miams are set before the buzzer, and the memo
// is saved last. It ends at Ketchup 2, Mayo 0. A failed check leaves only this method, so the
// caller must look at currentTestFailed.
void TestShowsDefectueux::JoueUnTour(TBancEssai &aBanc, QStringList &aCles)
{
    TF_Commandes &C = *aBanc.pCommandes;
    TF_Main &F = *aBanc.pMain;

    // A round, a card, the question's Miams.
    Controle<QPushButton>(&C, "btnToss")->click();
    // A missing or empty catalogue may leave no card to pick. The turn goes on without one, aCles
    // stays empty and the memo is expected empty.
    if (Controle<QComboBox>(&C, "cobxCartes")->count() > 0) {
        Controle<QComboBox>(&C, "cobxCartes")->setCurrentIndex(0);
        // The list shows the card's text, while the memo holds keys. Asking the panel for the key
        // keeps the turn free of any fixed card name.
        aCles << Controle<TPanneauCartes>(&C, "pnlCartes")
                     ->DonneCleCarte(QStringLiteral("Toss"),
                                     Controle<QComboBox>(&C, "cobxCartes")->itemText(0));
    }
    const int iPlus2 =
        Controle<QComboBox>(&C, "cobxPointsQuestion")->findText(QStringLiteral("+2"));
    QVERIFY(iPlus2 >= 0);
    Controle<QComboBox>(&C, "cobxPointsQuestion")->setCurrentIndex(iPlus2);
    // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand to play the operator's choice.
    emit Controle<QComboBox>(&C, "cobxPointsQuestion")->activated(iPlus2);
    QCOMPARE(Controle<QLineEdit>(&C, "edNbMiamsManuel")->text(), QStringLiteral("2"));

    // Ketchup's buzzer, answer validated.
    aBanc.oDialogues.lstReponsesExecute = {QDialog::Accepted};
    QTest::keyClick(&F, Qt::Key_R);
    QCOMPARE(aBanc.oDialogues.iNbExecute, 1);
    QCOMPARE(F.iScoreKetchup, 2);
    QCOMPARE(F.iScoreMayo, 0);
    QCOMPARE(Controle<QLabel>(&C, "lblScoreKetchup")->text(), QStringLiteral("2"));
    // The same score in two forms: plain on the console, with a sign and two digits on the main
    // window.
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Ketchup")->text(), QStringLiteral("+02"));

    // Pages: the arrows, the round's jingle, the scores.
    for (const Qt::Key eTouche : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(&F, eTouche);
    // Three steps right and one left make two pages forward.
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 2);
    Controle<QPushButton>(&C, "btnJingle")->click();
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 3);
    Controle<QPushButton>(&C, "btnVoirScore")->click();
    QCOMPARE(Controle<QStackedWidget>(&F, "Book_Main")->currentIndex(), 11);
    // Comparing the two states with != asks that exactly one of them be hidden: the video panel or
    // the pages.
    QVERIFY(Controle<QWidget>(&F, "pnlFluxSonVideo")->isHidden() !=
            Controle<QStackedWidget>(&F, "Book_Main")->isHidden());

    // The memo saved.
    Controle<QPushButton>(&C, "btnMasqueBilan")->click();
    const QString sMemo = aBanc.Dossier() + QStringLiteral("sessions/memo.txt");
    aBanc.oDialogues.lstReponsesSauvegarde = {sMemo};
    Controle<QPushButton>(&C, "btnSauveMemo")->click();
    QFile oMemo(sMemo);
    QVERIFY(oMemo.open(QIODevice::ReadOnly));
    // An empty memo gives a file of 0 bytes, not a lone line end; otherwise every key, the last
    // included, is followed by CR LF, so that "Toss_1" alone gives "Toss_1\r\n".
    QCOMPARE(oMemo.readAll(),
             aCles.isEmpty()
                 ? QByteArray()
                 : (aCles.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

void TestShowsDefectueux::demarreEtJoue()
{
    QFETCH(TPreparation, preparation);
    QFETCH(QStringList, messagesDemarrage);
    QFETCH(QStringList, messagesTour);
    QFETCH(TPreparation, verification);

    // The row's name is more than a label: "(droits)" and " Mo" in it decide below on skipping and
    // on timing, so take care when renaming a row.
    const QString sLigne = QString::fromUtf8(QTest::currentDataTag());
#ifdef Q_OS_UNIX
    if (sLigne.contains(QStringLiteral("(droits)")) && ::geteuid() == 0)
        QSKIP("Sous root, les droits d'accès n'empêchent pas la lecture ; le cas du fichier qui ne "
              "s'ouvre pas est couvert par le tube nommé.");
#endif

    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    preparation(oBanc);
    // The checks inside the preparation leave only its own function; without this test the row
    // would go on with a show that is half prepared.
    if (QTest::currentTestFailed())
        return;
    // Windows has no read right to take away (only the read-only attribute).
    if (sLigne.contains(QStringLiteral("(droits)")) &&
        QFileInfo(oBanc.CheminIni()).permission(QFileDevice::ReadOwner) &&
        QFileInfo(oBanc.Dossier() + QStringLiteral("Typologie pédagogique.txt"))
            .permission(QFileDevice::ReadOwner) &&
        QFileInfo(oBanc.Dossier() + QStringLiteral("Titre des menus.txt"))
            .permission(QFileDevice::ReadOwner))
        QSKIP("Ce système ne retire pas le droit de lecture d'un fichier (Windows).");
    // The messages name each file by its whole path, with the system's
    // separators (up to the closing quotation mark).
    const auto Chemins = [&oBanc](QStringList aMessages) {
        // Works on a copy of the list, so the row's own messages keep their marker.
        for (QString &s : aMessages) {
            // In "fichier \"<D>img/x.jpg\". ...", i is at the marker and j at the closing
            // quotation mark; the part between them becomes the folder followed by img/x.jpg. The
            // search goes on after the inserted path, so a marker inside it would not be replaced
            // again.
            for (qsizetype i = s.indexOf(kD); i >= 0; i = s.indexOf(kD, i)) {
                qsizetype j = s.indexOf(QLatin1Char('"'), i);
                if (j < 0)
                    j = s.size();
                const QString sChemin = QDir::toNativeSeparators(
                    oBanc.Dossier() + s.mid(i + kD.size(), j - i - kD.size()));
                s.replace(i, j - i, sChemin);
                i += sChemin.size();
            }
        }
        return aMessages;
    };

    // Measured, never asserted: the start-up time on very large files is
    // reported (wall clock, and processor time, which a busy machine
    // inflates less).
    QElapsedTimer oChrono;
    oChrono.start();
    const std::clock_t iProcesseur = std::clock();
    oBanc.Demarre();
    const qint64 iMs = oChrono.elapsed();
    // Clock ticks turned into milliseconds: with a million ticks per second, 250000 ticks give 250
    // ms.
    const double dMsProcesseur = 1000.0 * double(std::clock() - iProcesseur) / CLOCKS_PER_SEC;
    if (sLigne.contains(QStringLiteral(" Mo")) || qEnvironmentVariableIsSet("CT_CHRONO"))
        qInfo("Démarrage sur « %s » : %lld ms (processeur : %.0f ms)", qPrintable(sLigne), iMs,
              dMsProcesseur);

    // The whole list is compared, order included, so a message too many fails the row as surely as
    // a missing one.
    QCOMPARE(oBanc.oDialogues.lstErreurs, Chemins(messagesDemarrage));
    QVERIFY(oBanc.pCommandes->isVisible());
    QVERIFY(oBanc.pMain->isVisible());
    verification(oBanc);
    if (QTest::currentTestFailed())
        return;

    // Emptied so that the messages of the turn are compared on their own, without those of the
    // start-up.
    oBanc.oDialogues.lstErreurs.clear();
    QStringList lstCles;
    JoueUnTour(oBanc, lstCles);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(oBanc.oDialogues.lstErreurs, Chemins(messagesTour));
    // On screen the keys are separated by a single line feed with none at the end, unlike the
    // saved file, where each line ends in CR LF.
    QCOMPARE(Controle<QPlainTextEdit>(oBanc.pCommandes, "memoCartes")->toPlainText(),
             lstCles.join(QLatin1Char('\n')));
    for (const int iScore : {oBanc.pMain->iScoreKetchup, oBanc.pMain->iScoreMayo})
        QVERIFY(iScore >= 0 && iScore <= 25);
}

// ---------------------------------------------------------------------------
// The real program, with its real players, on corrupt media: it starts, stays
// up, and ends on SIGTERM without any other signal.

void TestShowsDefectueux::programmeReelSurMediasCorrompus_data()
{
    QTest::addColumn<TPreparation>("preparation");
    QTest::addRow("sons et vidéos illisibles") << TPreparation([](TBancEssai &b) {
        for (const char *s : {"son/b1.wav", "son/b2.wav", "son/gen.webm", "vid/gen.webm"})
            b.EcritFichier(QString::fromLatin1(s), Bruit(65536, 6));
    });
    QTest::addRow("sons tronqués") << TPreparation([](TBancEssai &b) {
        b.EcritFichier(QStringLiteral("son/b1.wav"), WavTronque(3));
        b.EcritFichier(QStringLiteral("son/b2.wav"), WavTronque(0).left(40));
    });
    QTest::addRow("en-tête WAV absurde") << TPreparation([](TBancEssai &b) {
        QByteArray o = WavTronque(64);
        // The channel count is at bytes 22 and 23: 12 bytes of RIFF heading, 8 of block heading, 2
        // of format code. The rates and the sample size in bytes follow, which puts the bits per
        // sample at 34 and 35.
        o[22] = 0; // no channel
        o[23] = 0;
        b.EcritFichier(QStringLiteral("son/b1.wav"), o);
        QByteArray o2 = WavTronque(64);
        o2[34] = char(0xFF); // 65535 bits per sample
        o2[35] = char(0xFF);
        b.EcritFichier(QStringLiteral("son/b2.wav"), o2);
    });
    QTest::addRow("générique coupé en son milieu") << TPreparation([](TBancEssai &b) {
        QFile oVrai(QStringLiteral(CT_SOURCE_DIR "/demo/son/generique.mp4"));
        QVERIFY(oVrai.open(QIODevice::ReadOnly));
        const QByteArray o = oVrai.readAll();
        IniGeneriqueMp4(b);
        // Cut at two different lengths, so that sound and video do not stop at the same point of
        // the file.
        b.EcritFichier(QStringLiteral("son/gen.mp4"), o.left(o.size() / 2));
        b.EcritFichier(QStringLiteral("vid/gen.mp4"), o.left(o.size() / 3));
    });
    // An intact sound track: in a test run without any audio device this is
    // the case where the player has nowhere to send the sound.
    QTest::addRow("générique intact") << TPreparation([](TBancEssai &b) {
        IniGeneriqueMp4(b);
        for (const char *s : {"son/gen.mp4", "vid/gen.mp4"}) {
            // QFile::copy does not overwrite: it fails if the show folder already holds a file of
            // that name.
            QVERIFY(QFile::copy(QStringLiteral(CT_SOURCE_DIR "/demo/son/generique.mp4"),
                                b.Dossier() + QString::fromLatin1(s)));
        }
    });
    QTest::addRow("police corrompue")
        << TPreparation([](TBancEssai &b) { b.EcritFichier(kPolice, Bruit(30000, 7)); });
}

void TestShowsDefectueux::programmeReelSurMediasCorrompus()
{
#ifndef Q_OS_UNIX
    QSKIP("Signal de fin propre aux systèmes Unix.");
#else
    QFETCH(TPreparation, preparation);
    const QString sProgramme = QStringLiteral(CT_PROGRAMME);
    if (!QFileInfo(sProgramme).isExecutable())
        QSKIP("Programme non construit.");

    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    preparation(oBanc);
    if (QTest::currentTestFailed())
        return;
    // The program reads the show beside its executable.
    const QString sCopie = oBanc.Dossier() + QStringLiteral("crokaltamba");
    QVERIFY(QFile::copy(sProgramme, sCopie));

    QProcess oProgramme;
    QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
    // A platform chosen by whoever runs the test is kept, to watch the windows for instance;
    // otherwise no screen is needed.
    if (!oEnv.contains(QStringLiteral("QT_QPA_PLATFORM")))
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    oEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), oBanc.Dossier());
    // The program chooses its media back end itself, as on a classroom PC.
    oEnv.remove(QStringLiteral("QT_MEDIA_BACKEND"));
    oProgramme.setProcessEnvironment(oEnv);
    // Brings the error output in with the rest, so that the failure messages below can quote all
    // the program said.
    oProgramme.setProcessChannelMode(QProcess::MergedChannels);
    oProgramme.start(sCopie, {});
    QVERIFY2(oProgramme.waitForStarted(10000), qPrintable(oProgramme.errorString()));

    // Still up after 3 s: no crash while it decodes and plays what it found.
    const bool bFini = oProgramme.waitForFinished(3000);
    // Here the wait is meant to run out: true would mean that the program had ended by itself
    // within the 3 seconds.
    QVERIFY2(!bFini,
             qPrintable(QStringLiteral("Le programme s'est arrêté (statut %1, code %2) :\n%3")
                            .arg(int(oProgramme.exitStatus()))
                            .arg(oProgramme.exitCode())
                            .arg(QString::fromLocal8Bit(oProgramme.readAll()))));
    oProgramme.terminate();
    QVERIFY(oProgramme.waitForFinished(10000));
    // Ended by the signal it was sent, not by a crash of its own.
    QCOMPARE(oProgramme.exitStatus(), QProcess::CrashExit);
    // For a process ended by a signal, QProcess gives CrashExit and the signal's number as exit
    // code. The status alone would therefore accept a real crash too; SIGSEGV, for one, fails
    // here.
    QVERIFY2(oProgramme.exitCode() == SIGTERM,
             qPrintable(QStringLiteral("signal %1 :\n%2")
                            .arg(oProgramme.exitCode())
                            .arg(QString::fromLocal8Bit(oProgramme.readAll()))));
#endif
}

// Supplies main() with the Qt application the windows need. The .moc file must be included after
// it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestShowsDefectueux)
#include "tst_showsdefectueux.moc"
