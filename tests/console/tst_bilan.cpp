// The competence chart and the suggestion dots, recomputed from the memo.
#include "console/Controles.h"
#include "console/GraphiqueSecteurs.h"
#include "console/PanneauCartes.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Commandes.h"
#include "support/BancEssai.h"
#include "support/Doubles.h"
#include "support/TrouveControle.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// One card of each competence, in the chart's order, then a second card of
// the first one.
const char *const kCatalogue = "Toss_1;Culture G\n"
                               "Toss_2;Prévention\n"
                               "Toss_3;Commune d'Ostrelle\n"
                               "Toss_4;aléas\n"
                               "Toss_5;Retours d'expérience\n"
                               "Toss_6;Cellule de crise\n"
                               "Toss_7;Rôle des acteurs\n"
                               "Toss_8;Règlementation, dispositifs et plans\n"
                               "Toss_9;Culture G\n"
                               "Toss_10;Inconnue\n";

// Expected colour of each competence, indexed like the chart's slices and the dots: entry 3 is the
// grey of Aléas, the fourth competence. PointsColores reads it by position, so the order must
// follow that of the competences.
const QList<QColor> &CouleursCompetences()
{
    static const QList<QColor> lstCouleurs = {
        QColor(0, 128, 255),  QColor(241, 206, 67), QColor(255, 255, 0),  QColor(192, 192, 192),
        QColor(0, 255, 255),  QColor(48, 157, 45),  QColor(255, 128, 64), QColor(253, 113, 228)};
    return lstCouleurs;
}

} // namespace

// Each test runs on a bench of its own: QtTest calls init before and cleanup after every test
// function, and also around each data row, so no count or memo line passes from one case to the
// next.
class TestBilan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aucuneCarteJouee();
    void comptesEtPoints_data();
    void comptesEtPoints();
    void memoCorrigeEtActualiser();
    void detailsDeuxFois();

private:
    QList<int> Comptes() const;
    // Which dots show their competence's colour (the others the panel's).
    QList<bool> PointsColores() const;
    QString EtiquetteLegende(int aIndex) const;

    // Owns the bench for the duration of one test; pCmd below is a plain pointer taken from it and
    // must not be used once the bench is reset.
    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
};

void TestBilan::init()
{
    pBanc = std::make_unique<TBancEssai>();
    // Both files are written before Demarre, and pCommandes is read only after it.
    pBanc->EcritShowMinimal();
    pBanc->EcritFichier(QString::fromUtf8("Typologie pédagogique.txt"), kCatalogue);
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    QVERIFY(pCmd);
    // The helpers index eight colours and the tests compare lists of eight, so a different number
    // of dots or slices stops the test here instead of going out of range later.
    QCOMPARE(Controle<TPanneauSuivi>(pCmd, "pnlSuiviCartes")->ShapesCompetences().size(), 8);
    QCOMPARE(Controle<TSerieSecteurs>(pCmd, "Series1")->Count(), 8);
}

void TestBilan::cleanup()
{
    pCmd = nullptr;
    pBanc.reset();
}

QList<int> TestBilan::Comptes() const
{
    QList<int> lstComptes;
    const TSerieSecteurs *pTranches = Controle<TSerieSecteurs>(pCmd, "Series1");
    // Slice values are floating point; rounding gives integers that compare exactly with the
    // expected lists.
    for (int i = 0; i < pTranches->Count(); ++i)
        lstComptes.append(qRound(pTranches->Valeur(i)));
    return lstComptes;
}

QList<bool> TestBilan::PointsColores() const
{
    QList<bool> lstColores;
    for (int i = 0; i < Controle<TPanneauSuivi>(pCmd, "pnlSuiviCartes")->ShapesCompetences().size(); ++i) {
        const TShape *pPoint = Controle<TPanneauSuivi>(pCmd, "pnlSuiviCartes")->ShapesCompetences().at(i).second;
        const QColor cPanneau = pPoint->parentWidget()->palette().color(QPalette::Window);
        // The competence's colour is tried first, then the background of the dot's parent. A dot
        // matching neither returns an empty list, which differs from the eight expected entries
        // and fails the caller's comparison.
        if (pPoint->Brush() == CouleursCompetences().at(i))
            lstColores.append(true);
        else if (pPoint->Brush() == cPanneau)
            lstColores.append(false);
        else
            return {};  // neither: a fault
    }
    return lstColores;
}

QString TestBilan::EtiquetteLegende(int aIndex) const
{
    return Controle<TGraphiqueSecteurs>(pCmd, "chartBilan")->EtiquetteLegende(aIndex);
}

void TestBilan::aucuneCarteJouee()
{
    QCOMPARE(Comptes(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(PointsColores(), (QList<bool>{true, true, true, true, true, true, true, true}));
    // Actualiser with nothing played keeps every dot on.
    Controle<QPushButton>(pCmd, "btnUpdateSuivi")->click();
    QCOMPARE(PointsColores(), (QList<bool>{true, true, true, true, true, true, true, true}));
}

// The expected dots follow one rule: a dot goes out when its count is above the mean over the
// eight competences. One card gives a mean below 1, so the count of 1 puts its dot out while the
// zeros stay on; with one card of each, 1 is not above 1 and all stay on.
void TestBilan::comptesEtPoints_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("comptes");
    QTest::addColumn<QList<bool>>("colores");
    const bool o = true, n = false;
    QTest::addRow("une carte Aléas, moyenne 0")
        << QStringList{QStringLiteral(" 4")} << QList<int>{0, 0, 0, 1, 0, 0, 0, 0}
        << QList<bool>{o, o, o, n, o, o, o, o};
    QTest::addRow("une de chaque, moyenne 1")
        << QStringList{QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"),
                       QStringLiteral(" 4"), QStringLiteral(" 5"), QStringLiteral(" 6"),
                       QStringLiteral(" 7"), QStringLiteral(" 8")}
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << QList<bool>{o, o, o, o, o, o, o, o};
    // Toss_1 and Toss_9 are both Culture G, hence 2; Toss_8 is not picked, hence the final 0.
    // Toss_10 has a competence the session does not know and adds to no slice. The mean is 8 / 8 =
    // 1, so only the first dot goes out.
    QTest::addRow("2,1,1,1,1,1,1,0 et une carte inconnue")
        << QStringList{QStringLiteral(" 1"), QStringLiteral(" 9"), QStringLiteral(" 2"),
                       QStringLiteral(" 3"), QStringLiteral(" 4"), QStringLiteral(" 5"),
                       QStringLiteral(" 6"), QStringLiteral(" 7"), QStringLiteral("10")}
        << QList<int>{2, 1, 1, 1, 1, 1, 1, 0} << QList<bool>{n, o, o, o, o, o, o, o};
}

void TestBilan::comptesEtPoints()
{
    QFETCH(QStringList, items);
    QFETCH(QList<int>, comptes);
    QFETCH(QList<bool>, colores);
    // A round must be chosen first, as a pick made before that records nothing.
    Controle<QPushButton>(pCmd, "btnToss")->click();
    for (const QString &sItem : items)
        Controle<TPanneauCartes>(pCmd, "pnlCartes")->SelectionneCarte(sItem);
    // Actualiser is not pressed here: picking alone has to bring the chart and the dots up to
    // date.
    QCOMPARE(Comptes(), comptes);
    QCOMPARE(PointsColores(), colores);
    // The session's own counters must agree with the chart drawn from them.
    for (int i = 0; i < comptes.size(); ++i)
        QCOMPARE(pBanc->pSpectacle->Session().lstCompetences->DonneCompetence(i)->Valorisation,
                 comptes.at(i));
}

// Lines typed by the host count like picked ones, letter case ignored;
// deleting one and pressing "Actualiser" lowers its count and turns its dot
// back on.
void TestBilan::memoCorrigeEtActualiser()
{
    // Toss_4 and Toss_1 count despite their letter case; the blank line and Nuggets_1, absent from
    // this catalogue, count for nothing. Two cards over eight competences put both dots out.
    Controle<QPlainTextEdit>(pCmd, "memoCartes")
        ->setPlainText(QStringLiteral("toss_4\n\nTOSS_1\nNuggets_1\n"));
    Controle<QPushButton>(pCmd, "btnUpdateSuivi")->click();
    QCOMPARE(Comptes(), (QList<int>{1, 0, 0, 1, 0, 0, 0, 0}));
    QCOMPARE(PointsColores(), (QList<bool>{false, true, true, false, true, true, true, true}));
    // The catalogue writes this competence "aléas" in lower case, yet the label must read "Aléas"
    // after the count.
    QCOMPARE(EtiquetteLegende(3), QString::fromUtf8("1 Aléas"));

    Controle<QPlainTextEdit>(pCmd, "memoCartes")->setPlainText(QStringLiteral("TOSS_1"));
    Controle<QPushButton>(pCmd, "btnUpdateSuivi")->click();
    QCOMPARE(Comptes(), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(PointsColores(), (QList<bool>{false, true, true, true, true, true, true, true}));
    QCOMPARE(EtiquetteLegende(3), QString::fromUtf8("0 Aléas"));
}

void TestBilan::detailsDeuxFois()
{
    Controle<QPlainTextEdit>(pCmd, "memoCartes")->setPlainText(QStringLiteral("Toss_1"));
    Controle<QPushButton>(pCmd, "btnUpdateSuivi")->click();
    // isHidden looks at the memo's own state, whereas isVisible would also depend on its parents
    // being shown.
    QVERIFY(!Controle<QPlainTextEdit>(pCmd, "memoCartes")->isHidden());
    Controle<QPushButton>(pCmd, "btnDetailsSuiviFiches")->click();
    QVERIFY(Controle<QPlainTextEdit>(pCmd, "memoCartes")->isHidden());
    Controle<QPushButton>(pCmd, "btnDetailsSuiviFiches")->click();
    QVERIFY(!Controle<QPlainTextEdit>(pCmd, "memoCartes")->isHidden());
    // Hiding the memo and showing it again must leave the counts as they were.
    QCOMPARE(Comptes(), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0}));
}

QTEST_MAIN(TestBilan)
#include "tst_bilan.moc"
