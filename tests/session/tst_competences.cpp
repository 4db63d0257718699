/*
 * Tests for the competence, team, phase and session types, run by Qt Test. Each test builds its
 * own objects, so no state passes between tests and their order does not matter. The checks start
 * with the arithmetic of a single competence, then cover lists of them, the team score taken from
 * two such lists, and finally sessions and a session subclass with its teams. Throughout, failed
 * lookups are expected to give null, and totals to wrap at 32 bits.
 */
#include "session/Competences.h"

#include <QTest>
#include <limits>

namespace {

// -kMax still fits in qint32, whereas negating kMin does not, which is why the expected values
// below use only the former.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

// Counts the calls so that Ameliore and Regresse are seen to go through the
// overridable ChangeValorisation.
class TCompetenceComptee : public TCompetence
{
public:
    using TCompetence::TCompetence;
    void ChangeValorisation(qint32 aValeur) override
    {
        // The value is stored before forwarding, and the base call keeps the object behaving like
        // a plain TCompetence.
        lstRecus.append(aValeur);
        TCompetence::ChangeValorisation(aValeur);
    }
    QList<qint32> lstRecus;
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix. Renaming one of a pair means renaming the
// other.
class TstCompetences : public QObject
{
    Q_OBJECT

private slots:
    void valorisation_data();
    void valorisation();
    void amelioreRegressePassentParChangeValorisation();
    void listeNomsRepetesEtCasse();
    void listePositionsHorsListe();
    void listeGardeLeNomDAjout();
    void scoreEquipe();
    void sommesSansDebordement();
    void phaseValeursExplicites_data();
    void phaseValeursExplicites();
    void sessionPhases();
    void crokalTambaEquipes();
};

void TstCompetences::valorisation_data()
{
    QTest::addColumn<qint32>("depart");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint32>("valeur");
    QTest::addColumn<qint32>("attendu");
    // Ameliore adds the magnitude and ignores the sign, so 10 with -3 gives 13, as does 10 with 3.
    // Regresse subtracts the magnitude in the same way, while ChangeValorisation applies the
    // signed value.
    QTest::addRow("Ameliore -3") << 10 << "Ameliore" << -3 << 13;
    QTest::addRow("Ameliore 3") << 10 << "Ameliore" << 3 << 13;
    QTest::addRow("Regresse -3") << 10 << "Regresse" << -3 << 7;
    QTest::addRow("Regresse 3") << 10 << "Regresse" << 3 << 7;
    QTest::addRow("ChangeValorisation -3") << 10 << "Change" << -3 << 7;
    QTest::addRow("ChangeValorisation 0") << 10 << "Change" << 0 << 10;
    // The most negative value has no 32-bit magnitude: it counts as the largest.
    QTest::addRow("Ameliore minimum") << 0 << "Ameliore" << kMin << kMax;
    // The magnitude is capped at kMax before it is subtracted, so 0 ends at -kMax, one above kMin.
    QTest::addRow("Regresse minimum") << 0 << "Regresse" << kMin << -kMax;
    // 32-bit arithmetic wraps around.
    QTest::addRow("débordement vers le haut") << kMax << "Change" << 1 << kMin;
    QTest::addRow("débordement vers le bas") << kMin << "Regresse" << 1 << kMax;
}

void TstCompetences::valorisation()
{
    QFETCH(qint32, depart);
    QFETCH(QString, operation);
    QFETCH(qint32, valeur);
    QFETCH(qint32, attendu);
    TCompetence oCompetence(QStringLiteral("Culture G"), RGBCouleur(1, 2, 3));
    QCOMPARE(oCompetence.Valorisation, 0);
    // Red sits in the lowest byte and blue in the third, so (1, 2, 3) reads 0x030201.
    QCOMPARE(oCompetence.Couleur, TColor(0x030201));
    oCompetence.Valorisation = depart;
    // Rows are dispatched by text, and anything other than the two names falls through to
    // ChangeValorisation. A new operation needs its own branch here.
    if (operation == QStringLiteral("Ameliore"))
        oCompetence.Ameliore(valeur);
    else if (operation == QStringLiteral("Regresse"))
        oCompetence.Regresse(valeur);
    else
        oCompetence.ChangeValorisation(valeur);
    QCOMPARE(oCompetence.Valorisation, attendu);
}

void TstCompetences::amelioreRegressePassentParChangeValorisation()
{
    TCompetenceComptee oCompetence(QStringLiteral("x"), 0);
    oCompetence.Ameliore(-4);
    oCompetence.Regresse(5);
    // The override sees the final signed change: -4 arrives as 4 and 5 as -5. The parentheses keep
    // the comma in the braces from splitting the macro's arguments.
    QCOMPARE(oCompetence.lstRecus, (QList<qint32>{4, -5}));
}

void TstCompetences::listeNomsRepetesEtCasse()
{
    TListeCompetences oListe;
    QCOMPARE(oListe.Ajoute(QStringLiteral("Prévention"), 1), 0);
    QCOMPARE(oListe.Ajoute(QStringLiteral("Culture G"), 2), 1);
    // A repeated name is appended as a separate entry, and Ajoute returns its position.
    QCOMPARE(oListe.Ajoute(QStringLiteral("Prévention"), 3), 2);
    QCOMPARE(oListe.Count(), 3);
    oListe.DonneCompetence(0)->Valorisation = 2;
    oListe.DonneCompetence(1)->Valorisation = 10;
    oListe.DonneCompetence(2)->Valorisation = 5;

    // Case is ignored, accented capitals included; the first entry wins.
    TCompetence *pPremiere = oListe.DonneCompetence(QStringLiteral("PRÉVENTION"));
    QCOMPARE(pPremiere, oListe.DonneCompetence(0));
    QCOMPARE(pPremiere->Couleur, TColor(1));
    QCOMPARE(oListe.DonneValorisation(QStringLiteral("prévention")), 2);
    // A null name asks for the total over the list, repeated names included: 2 + 10 + 5 = 17. An
    // unknown name gives 0 instead.
    QCOMPARE(oListe.DonneValorisation(QString()), 17);
    QCOMPARE(oListe.DonneValorisation(QStringLiteral("Inconnue")), 0);
    QCOMPARE(oListe.DonneCompetence(QStringLiteral("Inconnue")), nullptr);

    // A null entry is refused with -1 and leaves the count unchanged.
    QCOMPARE(oListe.Ajoute(std::unique_ptr<TCompetence>()), -1);
    QCOMPARE(oListe.Count(), 3);
}

void TstCompetences::listePositionsHorsListe()
{
    TListeCompetences oListe;
    QCOMPARE(oListe.DonneCompetence(0), nullptr);
    QCOMPARE(oListe.DonneValorisation(QString()), 0);
    oListe.Ajoute(QStringLiteral("a"), 0);
    oListe.Ajoute(QStringLiteral("b"), 0);
    QCOMPARE(oListe.DonneCompetence(-1), nullptr);
    // With two entries the valid positions are 0 and 1, so 2 is the first one past the end.
    QCOMPARE(oListe.DonneCompetence(2), nullptr);
    QCOMPARE(oListe.DonneCompetence(kMin), nullptr);
    QVERIFY(oListe.DonneCompetence(1) != nullptr);
}

void TstCompetences::listeGardeLeNomDAjout()
{
    TListeCompetences oListe;
    oListe.Ajoute(QStringLiteral("Ancien"), 0);
    // The list searches by the name given at insertion; changing Nom afterwards does not re-key
    // the entry.
    oListe.DonneCompetence(0)->Nom = QStringLiteral("Nouveau");
    QVERIFY(oListe.DonneCompetence(QStringLiteral("Ancien")) != nullptr);
    QCOMPARE(oListe.DonneCompetence(QStringLiteral("Nouveau")), nullptr);
    QCOMPARE(oListe.Names(0), QStringLiteral("Ancien"));
}

void TstCompetences::scoreEquipe()
{
    TEquipe oEquipe(QStringLiteral("Ketchup"));
    QCOMPARE(oEquipe.Score(), 0);
    QCOMPARE(oEquipe.Nb(), 0);
    oEquipe.SetNb(4);
    QCOMPARE(oEquipe.Nb(), 4);

    oEquipe.lstCompetencesSucces.Ajoute(QStringLiteral("a"), 0);
    oEquipe.lstCompetencesSucces.Ajoute(QStringLiteral("a"), 0);
    oEquipe.lstCompetencesSucces.DonneCompetence(0)->Valorisation = 2;
    oEquipe.lstCompetencesSucces.DonneCompetence(1)->Valorisation = 3;
    oEquipe.lstCompetencesEchec.Ajoute(QStringLiteral("b"), 0);
    oEquipe.lstCompetencesEchec.DonneCompetence(0)->Valorisation = 4;
    // Successes minus failures, with both entries named "a" counted: 2 + 3 - 4 = 1.
    QCOMPARE(oEquipe.Score(), 1);

    oEquipe.lstCompetencesEchec.DonneCompetence(0)->Valorisation = 9;
    // The score may go below zero: 5 - 9 = -4.
    QCOMPARE(oEquipe.Score(), -4);
}

void TstCompetences::sommesSansDebordement()
{
    // Sums past the 32-bit range wrap around instead of being undefined.
    TListeCompetences oListe;
    oListe.Ajoute(QStringLiteral("a"), 0);
    oListe.Ajoute(QStringLiteral("b"), 0);
    oListe.DonneCompetence(0)->Valorisation = kMax;
    oListe.DonneCompetence(1)->Valorisation = 1;
    QCOMPARE(oListe.DonneValorisation(QString()), kMin);

    TEquipe oEquipe(QStringLiteral("Mayo"));
    oEquipe.lstCompetencesSucces.Ajoute(QStringLiteral("a"), 0);
    oEquipe.lstCompetencesSucces.DonneCompetence(0)->Valorisation = kMin;
    oEquipe.lstCompetencesEchec.Ajoute(QStringLiteral("b"), 0);
    oEquipe.lstCompetencesEchec.DonneCompetence(0)->Valorisation = 1;
    // Subtracting the failure total wraps too: kMin - 1 becomes kMax.
    QCOMPARE(oEquipe.Score(), kMax);
}

void TstCompetences::phaseValeursExplicites_data()
{
    QTest::addColumn<qint32>("nbItems");
    QTest::addColumn<qint32>("attendu");
    // The item count is only capped from above: 7 becomes 1, while 0 and -5 are kept as given.
    QTest::addRow("au-dessus de 1") << 7 << 1;
    QTest::addRow("1") << 1 << 1;
    QTest::addRow("0") << 0 << 0;
    QTest::addRow("négatif") << -5 << -5;
}

void TstCompetences::phaseValeursExplicites()
{
    QFETCH(qint32, nbItems);
    QFETCH(qint32, attendu);
    const TPhaseApprentissage oPhase(QStringLiteral("Toss"), 2, true, nbItems);
    QCOMPARE(oPhase.Nom, QStringLiteral("Toss"));
    QCOMPARE(oPhase.Valorisation, 2);
    QCOMPARE(oPhase.EchecPenalise, true);
    QCOMPARE(oPhase.NbItems, attendu);
    QCOMPARE(oPhase.NomFichierVideo, QString());
}

void TstCompetences::sessionPhases()
{
    TSessionPedagogique oSession(QStringLiteral("Essai"));
    QCOMPARE(oSession.Nom, QStringLiteral("Essai"));
    // Before anything is added, lookups by position and by name both give null.
    QCOMPARE(oSession.DonnePhase(0), nullptr);
    QCOMPARE(oSession.DonnePhase(QStringLiteral("Toss")), nullptr);
    QCOMPARE(oSession.DonneEquipe(0), nullptr);

    oSession.Ajoute(
            std::make_unique<TPhaseApprentissage>(QStringLiteral("Sel Ou Poivre"), 1, false, 0));
    oSession.Ajoute(std::make_unique<TPhaseApprentissage>(QStringLiteral("Toss"), 2, false, 0));
    // "toss" differs from "Toss" only by case, yet it is accepted as a third phase at position 2.
    QCOMPARE(oSession.Ajoute(
                     std::make_unique<TPhaseApprentissage>(QStringLiteral("toss"), 3, false, 0)),
             2);
    QCOMPARE(oSession.Ajoute(nullptr), -1);

    QCOMPARE(oSession.DonnePhase(QStringLiteral("Sel ou Poivre"))->Valorisation, 1);
    QCOMPARE(oSession.DonnePhase(QStringLiteral("sel ou poivre"))->Valorisation, 1);
    // The first match wins, so this finds the phase worth 2. The one worth 3 is reached by its
    // position below.
    QCOMPARE(oSession.DonnePhase(QStringLiteral("TOSS"))->Valorisation, 2);
    QCOMPARE(oSession.DonnePhase(-1), nullptr);
    QCOMPARE(oSession.DonnePhase(3), nullptr);
    QCOMPARE(oSession.DonnePhase(2)->Valorisation, 3);
}

void TstCompetences::crokalTambaEquipes()
{
    // The constructor alone supplies both teams, while phases and competences start empty.
    const TCrokalTamba oJeu;
    QCOMPARE(oJeu.Nom, QStringLiteral("Crokal Tamba"));
    QCOMPARE(oJeu.lstEquipes->Count(), 2);
    QCOMPARE(oJeu.lstEquipes->Names(0), QStringLiteral("Equipe1"));
    QCOMPARE(oJeu.lstEquipes->Names(1), QStringLiteral("Equipe2"));
    QCOMPARE(oJeu.EquipeKetchup()->Nom, QStringLiteral("Ketchup"));
    QCOMPARE(oJeu.EquipeMayo()->Nom, QStringLiteral("Mayo"));
    // These compare pointers: both accessors must return the same team object, not equal copies.
    QCOMPARE(oJeu.Equipe1(), oJeu.EquipeKetchup());
    QCOMPARE(oJeu.Equipe2(), oJeu.EquipeMayo());
    QCOMPARE(oJeu.DonneEquipe(QStringLiteral("equipe1")), oJeu.EquipeKetchup());
    // Lookups by name use the entry names, not the teams' names.
    QCOMPARE(oJeu.DonneEquipe(QStringLiteral("Ketchup")), nullptr);
    QCOMPARE(oJeu.DonneEquipe(2), nullptr);
    QCOMPARE(oJeu.lstPhases->Count(), 0);
    QCOMPARE(oJeu.lstCompetences->Count(), 0);
}

// The tests run without an application object, so anything needing an event loop would require
// another main macro. The moc include below is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_APPLESS_MAIN(TstCompetences)
#include "tst_competences.moc"
