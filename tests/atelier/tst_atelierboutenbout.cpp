// From the sample show to a game, through the workshop only: cards imported
// from a spreadsheet, a video dropped onto a page, the score pictures made,
// saved; then the game started on the saved show as the program starts it.
// The console lists the new cards in their competences' colours, the display
// plays the new video and shows the new pictures, and every file the
// workshop had no reason to touch is as it was, byte for byte.

#include "atelier/PanneauReglagesAtelier.h"
#include "atelier/UF_Atelier.h"
#include "atelier/UF_ImportCartes.h"
#include "console/DelegueCarte.h"
#include "console/PanneauBilan.h"
#include "console/PanneauCartes.h"
#include "display/ImageEchelle.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TstAtelierBoutEnBout : public QObject
{
    Q_OBJECT

private slots:
    void spectacleFaitPuisJoue();
};

namespace {

const QString kDemo = QStringLiteral(CT_SOURCE_DIR "/demo/");

// The files under aDossier (relative path -> bytes), the repository's own
// files of the sample folder left out.
QMap<QString, QByteArray> Fichiers(const QString &aDossier)
{
    QMap<QString, QByteArray> map;
    QDirIterator it(aDossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sChemin = it.next();
        const QString sRelatif = QDir(aDossier).relativeFilePath(sChemin);
        if (sRelatif == QStringLiteral("CMakeLists.txt") || sRelatif == QStringLiteral("README.md"))
            continue;
        QFile oFichier(sChemin);
        map.insert(sRelatif,
                   oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray());
    }
    return map;
}

bool Copie(const QMap<QString, QByteArray> &aFichiers, const QString &aDossier)
{
    for (auto it = aFichiers.cbegin(); it != aFichiers.cend(); ++it) {
        const QString sChemin = aDossier + it.key();
        QDir().mkpath(QFileInfo(sChemin).absolutePath());
        QFile oFichier(sChemin);
        if (!oFichier.open(QIODevice::WriteOnly) || oFichier.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// The lines of a text file with their own line ends.
QList<QByteArray> Lignes(const QByteArray &aOctets)
{
    QList<QByteArray> lst;
    qsizetype iDebut = 0;
    while (iDebut < aOctets.size()) {
        const qsizetype iFin = aOctets.indexOf('\n', iDebut);
        const qsizetype iSuite = iFin < 0 ? aOctets.size() : iFin + 1;
        lst.append(aOctets.mid(iDebut, iSuite - iDebut));
        iDebut = iSuite;
    }
    return lst;
}

// Drops a file onto the row of a page in the workshop's table of pages.
void DeposeSurEtape(QTableWidget *aEtapes, const QString &aSection, const QString &aFichier)
{
    const int iLigne = int(TPanneauReglagesAtelier::Sections().indexOf(aSection));
    QVERIFY(iLigne >= 0);
    const QPoint oPoint = aEtapes->visualItemRect(aEtapes->item(iLigne, 0)).center();
    QMimeData oDonnees;
    oDonnees.setUrls({QUrl::fromLocalFile(aFichier)});
    QDragEnterEvent oEntree(oPoint, Qt::CopyAction | Qt::MoveAction, &oDonnees, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(aEtapes->viewport(), &oEntree);
    QDropEvent oDepot(QPointF(oPoint), Qt::CopyAction | Qt::MoveAction, &oDonnees, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(aEtapes->viewport(), &oDepot);
}

} // namespace

void TstAtelierBoutEnBout::spectacleFaitPuisJoue()
{
    TBancEssai oBanc;
    const QMap<QString, QByteArray> mapAvant = Fichiers(kDemo);
    QVERIFY(mapAvant.contains(TAtelierSpectacle::FichierCartes()));
    QVERIFY(Copie(mapAvant, oBanc.Dossier()));
    // The teacher's new video, somewhere else on her computer.
    QTemporaryDir oAilleurs;
    const QString sVideo = oAilleurs.path() + QStringLiteral("/notre toss.mp4");
    QVERIFY(QFile::copy(kDemo + QStringLiteral("vid/intro.mp4"), sVideo));

    {
        TF_Atelier oAtelier(oBanc.Dossier(), &oBanc.oDialogues);
        oAtelier.show();
        oAtelier.Demarre();

        // Cards from a spreadsheet written by LibreOffice: three Toss cards
        // and two red menus with their titles.
        Controle<QAbstractButton>(&oAtelier, "btnImporterCartes")->click();
        auto *pImport = Controle<TF_ImportCartes>(&oAtelier, "frmImportCartes");
        oBanc.oDialogues.lstReponsesOuverture = {
            QStringLiteral(CT_FIXTURES_DIR "/classeurs/nouvelles-cartes.xlsx")};
        Controle<QAbstractButton>(pImport, "btnOuvrirFichier")->click();
        QCOMPARE(Controle<QTableWidget>(pImport, "tblApercu")->rowCount(), 5);
        Controle<QAbstractButton>(pImport, "btnImporter")->click();
        pImport->close();

        Controle<QTabWidget>(&oAtelier, "tabsAtelier")->setCurrentIndex(1);
        DeposeSurEtape(Controle<QTableWidget>(&oAtelier, "tblEtapes"), QStringLiteral("Toss"),
                       sVideo);

        oBanc.oDialogues.lstReponsesQuestion = {true};
        Controle<QAbstractButton>(&oAtelier, "btnImagesScore")->click();
        Controle<QAbstractButton>(&oAtelier, "btnEnregistrer")->click();
        QVERIFY(!oAtelier.Modele().EstModifie());
        QVERIFY2(oBanc.oDialogues.lstErreurs.isEmpty(),
                 qPrintable(oBanc.oDialogues.lstErreurs.join(u'\n')));
        QVERIFY(oAtelier.close());
    }
    QCOMPARE(oBanc.oDialogues.lstQuestions.size(), 1); // the score pictures only

    // The files: the untouched ones as they were; in the three text files
    // only the new lines and the page's video line.
    const QMap<QString, QByteArray> mapApres = Fichiers(oBanc.Dossier());
    for (auto it = mapAvant.cbegin(); it != mapAvant.cend(); ++it) {
        if (it.key() == TAtelierSpectacle::FichierCartes() ||
            it.key() == TAtelierSpectacle::FichierMenus() ||
            it.key() == TAtelierSpectacle::FichierReglages())
            continue;
        QVERIFY2(mapApres.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    const auto Ajoutees = [&](const QString &aFichier) {
        QList<QByteArray> lstApres = Lignes(mapApres.value(aFichier));
        for (const QByteArray &oLigne : Lignes(mapAvant.value(aFichier)))
            lstApres.removeOne(oLigne);
        return lstApres;
    };
    QCOMPARE(
        Ajoutees(TAtelierSpectacle::FichierCartes()),
        (QList<QByteArray> {"Toss_11;Cellule de crise\r\n", "Toss_12;R\xC3\xB4le des acteurs\r\n",
                            "Toss_13;Al\xC3\xA9"
                            "as\r\n",
                            "MenusR_5;Pr\xC3\xA9vention\r\n", "MenusR_6;Commune d'Ostrelle\r\n"}));
    QCOMPARE(Ajoutees(TAtelierSpectacle::FichierMenus()),
             (QList<QByteArray> {"MenusR_5;Menu Temp\xC3\xAAte de neige : routes et toitures\r\n",
                                 "MenusR_6;Menu Feux de for\xC3\xAAt : d\xC3\xA9"
                                 "broussailler et "
                                 "\xC3\xA9vacuer\r\n"}));
    QCOMPARE(Lignes(mapApres.value(TAtelierSpectacle::FichierCartes())).size(),
             Lignes(mapAvant.value(TAtelierSpectacle::FichierCartes())).size() + 5);
    const QList<QByteArray> lstIniAvant =
        Lignes(mapAvant.value(TAtelierSpectacle::FichierReglages()));
    const QList<QByteArray> lstIniApres =
        Lignes(mapApres.value(TAtelierSpectacle::FichierReglages()));
    QCOMPARE(lstIniApres.size(), lstIniAvant.size());
    QStringList lstChangees;
    for (int i = 0; i < lstIniAvant.size(); ++i) {
        if (lstIniAvant.at(i) != lstIniApres.at(i))
            lstChangees << QString::fromUtf8(lstIniAvant.at(i) + "→ " + lstIniApres.at(i));
    }
    QCOMPARE(lstChangees,
             QStringList {QStringLiteral("Video=toss.mp4\r\n→ Video=notre toss.mp4\r\n")});
    QCOMPARE(mapApres.value(QStringLiteral("vid/notre toss.mp4")),
             mapAvant.value(QStringLiteral("vid/intro.mp4")));

    // The workshop opened again finds the saved show.
    {
        TAtelierSpectacle oRelu;
        oRelu.Ouvre(oBanc.Dossier());
        QCOMPARE(oRelu.Cartes(QStringLiteral("Toss")).size(), 13);
        QCOMPARE(oRelu.Cartes(QStringLiteral("MenusR")).last().sTitreMenu,
                 QStringLiteral("Menu Feux de forêt : débroussailler et évacuer"));
        QCOMPARE(oRelu.ValeurReglage(QStringLiteral("Toss"), QStringLiteral("Video")),
                 QStringLiteral("notre toss.mp4"));
        QVERIFY(!oRelu.EstModifie());
    }

    // The game on the saved show.
    oBanc.Demarre();
    TF_Commandes *pCmd = oBanc.pCommandes;
    QVERIFY(pCmd);
    auto *pCartes = Controle<QComboBox>(pCmd, "cobxCartes");
    const auto Couleur = [&](const QString &aItem) {
        auto *pDelegue = qobject_cast<TDelegueCarte *>(pCartes->itemDelegate());
        return pDelegue ? pDelegue->CouleurItem(aItem, QColor(Qt::magenta)) : QColor();
    };
    Controle<QAbstractButton>(pCmd, "btnToss")->click();
    QCOMPARE(pCartes->count(), 13);
    QCOMPARE(pCartes->itemText(12), QStringLiteral("13"));
    QCOMPARE(Couleur(QStringLiteral("11")), CouleurCompetence(QStringLiteral("Cellule de crise")));
    QCOMPARE(Couleur(QStringLiteral("12")), CouleurCompetence(QStringLiteral("Rôle des acteurs")));
    QCOMPARE(Couleur(QStringLiteral("13")), CouleurCompetence(QStringLiteral("Aléas")));
    Controle<QAbstractButton>(pCmd, "btnMenus")->click();
    Controle<QRadioButton>(pCmd, "rdbtnMenuRouge")->setChecked(true);
    QCOMPARE(pCartes->count(), 6);
    QCOMPARE(Couleur(QStringLiteral(" 5")), CouleurCompetence(QStringLiteral("Prévention")));
    QCOMPARE(Couleur(QStringLiteral(" 6")),
             CouleurCompetence(QStringLiteral("Commune d'Ostrelle")));
    // The red menu's title on the display's menus page.
    Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(QStringLiteral(" 5"));
    QVERIFY2(Controle<QLabel>(oBanc.pMain, "Label3")
                 ->text()
                 .contains(QStringLiteral("Tempête de neige")),
             qPrintable(Controle<QLabel>(oBanc.pMain, "Label3")->text()));

    // The display: the new video on the Toss page, the pictures made for
    // the scores.
    oBanc.pMain->TossClick();
    QCOMPARE(oBanc.Video().url(), oBanc.Dossier() + QStringLiteral("vid/notre toss.mp4"));
    QVERIFY(oBanc.Video().lstAppels.contains(QStringLiteral("play")));
    oBanc.pMain->ChangeScore(QStringLiteral("Ketchup"), 7);
    auto *pScore =
        qobject_cast<TImageEchelle *>(Controle<QLabel>(oBanc.pMain, "Img_Score_Ketchup"));
    QVERIFY(pScore);
    QCOMPARE(pScore->Fichier(),
             oBanc.Dossier() + QStringLiteral("img/Ketchup/Equipe ketchup compteur 7 miams.jpg"));
    QVERIFY(!pScore->Image().isNull());
    oBanc.Arrete();
}

QTEST_MAIN(TstAtelierBoutEnBout)
#include "tst_atelierboutenbout.moc"
