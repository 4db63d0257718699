// The display's scoreboard: clamping, the score texts, the picture files
// and the two-team page layout.

#include "BancAffichage.h"
#include "display/CacheImages.h"
#include "display/ImageEchelle.h"
#include "support/TrouveControle.h"
#include "util/Erreurs.h"

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>
#include <limits>

namespace {

// Gives the path of the picture a label shows. A null label or one of another class gives a text
// that matches no path, so the comparison fails with a readable message instead of a crash.
QString FichierDe(QLabel *aImage)
{
    auto *pImage = qobject_cast<TImageEchelle *>(aImage);
    return pImage ? pImage->Fichier() : QStringLiteral("<pas une image>");
}

} // namespace

// Each slot writes the pictures it needs into a bench folder of its own, creates the window, then
// changes or shows a score. It compares three things that can differ: the stored score, the text
// of the label and the file of the picture. The last slots but one use TCacheImages without a
// window.
class TTestTableauScores : public QObject
{
    Q_OBJECT

private slots:
    void changeScore_data();
    void changeScore();
    void changeScoreParNumero_data();
    void changeScoreParNumero();
    void afficheScore_data();
    void afficheScore();
    void afficheScoreTexteNonEntier();
    void dossierAvecDieseGardeSonNom();
    void imageManquanteGardeLImagePrecedente();
    void redimensionnementIgnoreImageManquante();
    void inversionDesPanneaux();
    void couleurEquipeRepondante();
    void cacheDecodeUneSeuleFois();
    void cachePrepareAvance();
    void imageCentreeReduiteSiTropGrande();
};

void TTestTableauScores::changeScore_data()
{
    QTest::addColumn<int>("iKetchup");
    QTest::addColumn<int>("iMayo");
    QTest::addColumn<QString>("sEquipe");
    QTest::addColumn<int>("iValeur");
    QTest::addColumn<int>("iRetour");
    QTest::addColumn<int>("iKetchupApres");
    QTest::addColumn<int>("iMayoApres");
    QTest::addColumn<QString>("sLabKetchup");
    QTest::addColumn<QString>("sLabMayo");

    // 24 + 3 = 27 is cut to 25, and 25 is also what is returned and shown.
    QTest::addRow("Ketchup 24 + 3 s'arrête à 25")
        << 24 << 0 << "Ketchup" << 3 << 25 << 25 << 0 << "+25"
        << "00";
    // The score does not move, yet the text goes from its initial "00" to "+00": the label is
    // rewritten even when the value stays the same.
    QTest::addRow("Mayo 0 - 1 reste à 0") << 0 << 0 << "Mayo" << -1 << 0 << 0 << 0 << "00"
                                          << "+00";
    // The name is matched with its case, and whatever is not exactly "Mayo" counts as Ketchup, so
    // 4 + 1 = 5 goes to Ketchup.
    QTest::addRow("mayo en minuscules compte pour Ketchup")
        << 4 << 4 << "mayo" << 1 << 5 << 5 << 4 << "+05"
        << "00";
    // The score is stored and returned, 4 + 2 = 6, but both labels keep the "00" they had at
    // creation.
    QTest::addRow("nom vide : Ketchup change, aucun texte")
        << 4 << 4 << "" << 2 << 6 << 6 << 4 << "00"
        << "00";
    // 20 plus the largest int does not fit in an int, so a plain int addition could not give the
    // 25 expected here.
    QTest::addRow("débordement entier borné à 25")
        << 20 << 0 << "Ketchup" << std::numeric_limits<int>::max() << 25 << 25 << 0 << "+25"
        << "00";
    QTest::addRow("grand retrait borné à 0")
        << 0 << 20 << "Mayo" << std::numeric_limits<int>::min() << 0 << 0 << 0 << "00"
        << "+00";
}

void TTestTableauScores::changeScore()
{
    QFETCH(int, iKetchup);
    QFETCH(int, iMayo);
    QFETCH(QString, sEquipe);
    QFETCH(int, iValeur);
    QFETCH(int, iRetour);
    QFETCH(int, iKetchupApres);
    QFETCH(int, iMayoApres);
    QFETCH(QString, sLabKetchup);
    QFETCH(QString, sLabMayo);

    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();
    // Writing the fields directly refreshes neither text nor picture, so what is checked below
    // comes from ChangeScore alone.
    F.iScoreKetchup = iKetchup;
    F.iScoreMayo = iMayo;

    QCOMPARE(F.ChangeScore(sEquipe, iValeur), iRetour);
    QCOMPARE(F.iScoreKetchup, iKetchupApres);
    QCOMPARE(F.iScoreMayo, iMayoApres);
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Ketchup")->text(), sLabKetchup);
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Mayo")->text(), sLabMayo);
    // An empty name refreshes nothing on screen, so that row has no pictures to compare.
    if (!sEquipe.isEmpty()) {
        // Both pictures of both teams follow the stored scores.
        QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup")),
                 oBanc.CheminImage(QStringLiteral("Ketchup"), iKetchupApres));
        QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup2")),
                 oBanc.CheminImage(QStringLiteral("Ketchup"), iKetchupApres));
        QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo")),
                 oBanc.CheminImage(QStringLiteral("Mayo"), iMayoApres));
        QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo2")),
                 oBanc.CheminImage(QStringLiteral("Mayo"), iMayoApres));
        // The path alone would not prove that the file was decoded; a picture that is not null
        // does.
        QVERIFY(!qobject_cast<TImageEchelle *>(Controle<QLabel>(&F, "Img_Score_Ketchup2"))
                     ->Image()
                     .isNull());
    }
}

// Only 1 means Mayo; the row for 0 shows that a number which is neither team's falls to Ketchup.
void TTestTableauScores::changeScoreParNumero_data()
{
    QTest::addColumn<int>("iEquipe");
    QTest::addColumn<bool>("bMayo");
    QTest::addRow("1 est Mayo") << 1 << true;
    QTest::addRow("2 est Ketchup") << 2 << false;
    QTest::addRow("0 est Ketchup") << 0 << false;
}

void TTestTableauScores::changeScoreParNumero()
{
    QFETCH(int, iEquipe);
    QFETCH(bool, bMayo);
    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();

    QCOMPARE(F.ChangeScore(iEquipe, 3), 3);
    QCOMPARE(F.iScoreMayo, bMayo ? 3 : 0);
    QCOMPARE(F.iScoreKetchup, bMayo ? 0 : 3);
    QCOMPARE(
        (bMayo ? Controle<QLabel>(&F, "Lab_Score_Mayo") : Controle<QLabel>(&F, "Lab_Score_Ketchup"))
            ->text(),
        QStringLiteral("+03"));
}

// The value shown is formatted, not clamped: a sign, then at least two digits. So 7 gives "+07",
// -3 gives "-03", and 125 stays whole as "+125".
void TTestTableauScores::afficheScore_data()
{
    QTest::addColumn<QString>("sEquipe");
    QTest::addColumn<int>("iValeur");
    QTest::addColumn<QString>("sLabKetchup");
    QTest::addColumn<QString>("sLabMayo");

    // Mayo's stored score is 3 and Ketchup's 2 in every row.
    QTest::addRow("Mayo 7 affiché, image du score gardé") << "Mayo" << 7 << "00"
                                                          << "+07";
    QTest::addRow("valeur négative non bornée") << "Ketchup" << -3 << "-03"
                                                << "00";
    QTest::addRow("trois chiffres écrits en entier") << "Ketchup" << 125 << "+125"
                                                     << "00";
    QTest::addRow("nom vide ne fait rien") << "" << 9 << "00"
                                           << "00";
}

void TTestTableauScores::afficheScore()
{
    QFETCH(QString, sEquipe);
    QFETCH(int, iValeur);
    QFETCH(QString, sLabKetchup);
    QFETCH(QString, sLabMayo);

    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();
    F.iScoreMayo = 3;
    F.iScoreKetchup = 2;
    // Read before the call, because with an empty name the pictures must stay as they were,
    // whatever that was.
    const QString sAvantMayo = FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo"));

    F.AfficheScore(sEquipe, iValeur);
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Ketchup")->text(), sLabKetchup);
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Mayo")->text(), sLabMayo);
    QCOMPARE(F.iScoreMayo, 3);
    QCOMPARE(F.iScoreKetchup, 2);
    // With a name, the picture follows the stored score, 3, and not the value shown: the text may
    // say "+07" over the picture for 3.
    const QString sAttendueMayo =
        sEquipe.isEmpty() ? sAvantMayo : oBanc.CheminImage(QStringLiteral("Mayo"), 3);
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo")), sAttendueMayo);
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo2")), sAttendueMayo);
}

void TTestTableauScores::afficheScoreTexteNonEntier()
{
    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();

    // The overload taking text accepts a leading space: " 12" is read as 12.
    F.AfficheScore(QStringLiteral("Mayo"), QStringLiteral(" 12"));
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Mayo")->text(), QStringLiteral("+12"));
    try {
        F.AfficheScore(QStringLiteral("Mayo"), QStringLiteral("douze"));
        // Reached only if nothing was thrown; QFAIL then marks the test as failed and leaves the
        // slot.
        QFAIL("un texte non entier doit lever une erreur");
    } catch (const EErreur &e) {
        QCOMPARE(e.Message(), QStringLiteral("''douze'' n'est pas une valeur entière valide"));
    }
    // The text is converted before the label is touched, so a refused one leaves the previous
    // "+12" in place.
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Mayo")->text(), QStringLiteral("+12"));
}

void TTestTableauScores::dossierAvecDieseGardeSonNom()
{
    // The folder's name holds the same markers as the picture pattern, so replacing them over the
    // whole path would damage the folder part.
    TBancAffichage oBanc(QStringLiteral("ct#7 #Nomequipe# #-XXXXXX"));
    QVERIFY(oBanc.oDossier.isValid());
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();
    QCOMPARE(F.sPatternImagesScore,
             oBanc.Dossier() +
                 QStringLiteral("img/#Nomequipe#/Equipe #nomequipe# compteur # miams.jpg"));

    // Only the markers after the folder are replaced: the capitalised one by "Ketchup", the
    // lower-case one by "ketchup" and the lone # by the score, 7.
    F.ChangeScore(QStringLiteral("Ketchup"), 7);
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup")),
             oBanc.Dossier() + QStringLiteral("img/Ketchup/Equipe ketchup compteur 7 miams.jpg"));
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo")),
             oBanc.Dossier() + QStringLiteral("img/Mayo/Equipe mayo compteur 0 miams.jpg"));
    QVERIFY(!qobject_cast<TImageEchelle *>(Controle<QLabel>(&F, "Img_Score_Ketchup"))
                 ->Image()
                 .isNull());
}

void TTestTableauScores::imageManquanteGardeLImagePrecedente()
{
    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();
    // Loads picture 0 first, so that there is a previous picture to keep. Its cacheKey identifies
    // the pixmap and later shows that it was not replaced.
    F.AfficheScore(QStringLiteral("Ketchup"), 0);
    const qint64 iAvant = qobject_cast<TImageEchelle *>(Controle<QLabel>(&F, "Img_Score_Ketchup"))
                              ->Image()
                              .cacheKey();

    const QString sManquante = oBanc.CheminImage(QStringLiteral("Ketchup"), 1);
    QVERIFY(QFile::remove(sManquante));
    F.iScoreMayo = 5; // Mayo's pictures would change if they were reloaded
    try {
        F.ChangeScore(QStringLiteral("Ketchup"), 1);
        QFAIL("une image manquante doit lever une erreur");
    } catch (const EErreur &e) {
        // Only the start is compared, with an empty reason, because the system's own explanation
        // may follow it.
        QVERIFY2(e.Message().startsWith(MessageOuvertureFichier(sManquante, QString())),
                 qPrintable(e.Message()));
    }
    // Score stored and text written; the pictures stay as they were.
    QCOMPARE(F.iScoreKetchup, 1);
    QCOMPARE(Controle<QLabel>(&F, "Lab_Score_Ketchup")->text(), QStringLiteral("+01"));
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup")),
             oBanc.CheminImage(QStringLiteral("Ketchup"), 0));
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup2")),
             oBanc.CheminImage(QStringLiteral("Ketchup"), 0));
    QCOMPARE(qobject_cast<TImageEchelle *>(Controle<QLabel>(&F, "Img_Score_Ketchup"))
                 ->Image()
                 .cacheKey(),
             iAvant);
    // Mayo still shows picture 0 although its score was set to 5: Ketchup's failure ends the
    // refresh before Mayo's pictures are reached.
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Mayo")),
             oBanc.CheminImage(QStringLiteral("Mayo"), 0));

    // A file that is not a picture fails the same way.
    QFile oFaux(sManquante);
    QVERIFY(oFaux.open(QIODevice::WriteOnly));
    oFaux.write("pas une image");
    oFaux.close();
    QVERIFY_THROWS_EXCEPTION(EErreur, F.AfficheScore(QStringLiteral("Ketchup"), 1));
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup")),
             oBanc.CheminImage(QStringLiteral("Ketchup"), 0));
}

// A resize must not raise the error that a score change raises for a missing picture; otherwise
// each change of size would open a box.
void TTestTableauScores::redimensionnementIgnoreImageManquante()
{
    TBancAffichage oBanc; // no pictures at all
    TF_Main &F = oBanc.Cree();
    F.showNormal();
    F.resize(640, 480);
    F.resize(700, 500);
    QCoreApplication::processEvents();
    QVERIFY(oBanc.oDialogues.lstErreurs.isEmpty());
    QCOMPARE(FichierDe(Controle<QLabel>(&F, "Img_Score_Ketchup")), QString());
}

void TTestTableauScores::inversionDesPanneaux()
{
    TBancAffichage oBanc;
    oBanc.EcritImages();
    TF_Main &F = oBanc.Cree();
    F.showNormal();
    // An odd width makes the halves differ, 400 on the left and 401 on the right, so the checks
    // can tell a panel's width from its side.
    F.resize(801, 600);
    F.ScoresClick();
    QCoreApplication::processEvents();
    QWidget *pPage = Controle<QStackedWidget>(&F, "Book_Main")->currentWidget();
    QCOMPARE(pPage->width(), 801);

    F.DisposePanneauxScores();
    // The left panel lies between the title Label4 and the strip of Image1, 173 high, so its
    // height is the page's less both.
    const QRect oGauche(0, Controle<QLabel>(&F, "Label4")->height(), 400,
                        pPage->height() - Controle<QLabel>(&F, "Label4")->height() - 173);
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Ketchup2")->geometry(), oGauche);
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Mayo2")->geometry(),
             QRect(400, oGauche.y(), 401, oGauche.height()));
    QCOMPARE(Controle<QLabel>(&F, "Image1")->geometry(), QRect(0, pPage->height() - 173, 801, 173));
    // The picture fills its panel; its position is relative to the panel, hence (0, 0).
    QCOMPARE(Controle<QLabel>(&F, "Img_Score_Ketchup2")->geometry(),
             QRect(QPoint(0, 0), oGauche.size()));

    F.InverseAffichageScores();
    // Each panel keeps its width when changing sides: Mayo, 401 wide, goes to 0, and Ketchup, 400
    // wide, starts at 401, which still makes 801.
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Ketchup2")->geometry(), oGauche.translated(401, 0));
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Mayo2")->geometry(),
             QRect(0, oGauche.y(), 401, oGauche.height()));

    // The swapped sides survive a resize.
    F.resize(900, 600);
    QCoreApplication::processEvents();
    // Half of 900 is 450, and Ketchup must still be on the right after the new layout.
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Ketchup2")->geometry().x(), 450);
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Ketchup2")->width(), 450);

    // A second call undoes the first, so the sides are a state that each call flips.
    F.InverseAffichageScores();
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Ketchup2")->x(), 0);
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Ketchup2")->width(), 450);
    QCOMPARE(Controle<QWidget>(&F, "Pan_Score_Mayo2")->x(), 450);
}

void TTestTableauScores::couleurEquipeRepondante()
{
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QCOMPARE(Controle<QLabel>(&F, "Label4")->text(), QStringLiteral("EPREUVE"));
    // Without this property Qt does not fill a child label with its palette's Window colour, so
    // the colour set below would not show.
    QVERIFY(Controle<QLabel>(&F, "Label4")->autoFillBackground());

    F.SetCouleurEquipeRepondante(RGBCouleur(200, 57, 43));
    QCOMPARE(Controle<QLabel>(&F, "Label4")->palette().color(QPalette::Window),
             QColor(200, 57, 43));
    QCOMPARE(Controle<QLabel>(&F, "Label4")->palette().color(QPalette::WindowText),
             QColor(Qt::white));
    // Black is a colour like any other here, not a request to go back to a default.
    F.SetCouleurEquipeRepondante(RGBCouleur(0, 0, 0));
    QCOMPARE(Controle<QLabel>(&F, "Label4")->palette().color(QPalette::Window), QColor(Qt::black));
}

void TTestTableauScores::cacheDecodeUneSeuleFois()
{
    TBancAffichage oBanc;
    TCacheImages oCache;
    const QString sChemin = oBanc.CheminImage(QStringLiteral("Mayo"), 4);
    // A failed read must leave nothing in the cache; otherwise the file written just after would
    // never be looked at.
    QVERIFY_THROWS_EXCEPTION(EErreur, oCache.Charge(sChemin));
    QCOMPARE(oCache.NbImages(), 0);

    // A picture that appears later is read then.
    oBanc.EcritImages(4, 4);
    const QPixmap oPremiere = oCache.Charge(sChemin);
    QCOMPARE(oPremiere.size(), QSize(8, 6));
    // With the file gone, the second Charge can only succeed from memory; the equal cacheKey
    // confirms that it is the same pixmap and not a new decode.
    QVERIFY(QFile::remove(sChemin));
    QCOMPARE(oCache.Charge(sChemin).cacheKey(), oPremiere.cacheKey());
}

// Pictures decoded ahead on another thread are the ones read directly; a
// file that fails there is reported by Charge as without preparation.
void TTestTableauScores::cachePrepareAvance()
{
    TBancAffichage oBanc;
    // Writes pictures 0 and 1 only, so number 9 is the absent file. Mayo's picture 0 is then
    // overwritten with text to make the unreadable one.
    oBanc.EcritImages(0, 1);
    const QString sBonne = oBanc.CheminImage(QStringLiteral("Ketchup"), 1);
    const QString sAbsente = oBanc.CheminImage(QStringLiteral("Ketchup"), 9);
    const QString sIllisible = oBanc.CheminImage(QStringLiteral("Mayo"), 0);
    QFile oFichier(sIllisible);
    QVERIFY(oFichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFichier.write("pas une image");
    oFichier.close();
    // Gives the message of the error that Charge raises, or an empty text if it succeeds.
    const auto Message = [](TCacheImages &aCache, const QString &aChemin) {
        try {
            aCache.Charge(aChemin);
        } catch (const EErreur &oErreur) {
            return oErreur.Message();
        }
        return QString();
    };

    TCacheImages oCache;
    oCache.Prepare({sBonne, sAbsente, sIllisible});
    TCacheImages oDirect;
    // Both sides are brought to one pixel format so that the comparison bears on the pixels and
    // not on how each was stored.
    QCOMPARE(oCache.Charge(sBonne).toImage().convertToFormat(QImage::Format_RGB32),
             oDirect.Charge(sBonne).toImage().convertToFormat(QImage::Format_RGB32));
    // Preparing three files and reading the good one counts as a single picture; the two failures
    // are not counted, before or after they are reported.
    QCOMPARE(oCache.NbImages(), 1);
    for (const QString &sChemin : {sAbsente, sIllisible}) {
        // The expected text comes from a cache that was never prepared, and must not be empty, or
        // two silent successes would compare as equal.
        const QString sAttendu = Message(oDirect, sChemin);
        QVERIFY(!sAttendu.isEmpty());
        QCOMPARE(Message(oCache, sChemin), sAttendu);
    }
    QCOMPARE(oCache.NbImages(), 1);

    // A picture read once is not kept.
    TCacheImages oUneFois;
    oUneFois.Prepare({sBonne});
    // The second argument, false, asks for the picture without keeping it, so the count stays 0
    // even though it had been prepared.
    QVERIFY(!oUneFois.Charge(sBonne, false).isNull());
    QCOMPARE(oUneFois.NbImages(), 0);
}

void TTestTableauScores::imageCentreeReduiteSiTropGrande()
{
    TBancAffichage oBanc;
    // 2000 by 1000 is larger than the 800 by 600 window in both directions.
    oBanc.EcritImages(0, 0, QSize(2000, 1000));
    TF_Main &F = oBanc.Cree();
    F.showNormal();
    F.resize(800, 600);
    F.AfficheScore(QStringLiteral("Mayo"), 0);
    // A large picture never makes the window grow.
    QCoreApplication::processEvents();
    QCOMPARE(F.size(), QSize(800, 600));
    // A plain QLabel asks for at least the size of its pixmap, here 2000 wide, which would push
    // the window wider through its layouts.
    QVERIFY(Controle<QLabel>(&F, "Img_Score_Mayo")->minimumSizeHint().width() <= 800);
}

QTEST_MAIN(TTestTableauScores)
#include "tst_tableauscores.moc"
