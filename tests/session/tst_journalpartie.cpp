// The game journal's lines: written, read back, replayed; what is ignored
// (a last line cut short) and what makes the journal untrusted.
#include "session/JournalPartie.h"
#include "session/Partie.h"

#include <QtTest>

namespace {

// Journal() writes this folder in the header and the tests pass it to Lit, so a journal is refused
// as another show's only where a row changes the header.
const QString kDossier = QStringLiteral("/spectacle/");

QByteArray Journal(const QList<QStringList> &aEvenements)
{
    QByteArray o =
        JournalPartie::Ligne(1,
                             JournalPartie::Entete(QStringLiteral("1.0.0"), kDossier,
                                                   QStringLiteral("2026-12-15T10:00:00")));
    int i = 1;
    for (const QStringList &e : aEvenements)
        o += JournalPartie::Ligne(++i, e);
    return o;
}

// Empty parts are kept: "equipe||aucune" gives three fields, the middle one being the empty team
// name.
QStringList E(const char *aTexte)
{
    return QString::fromUtf8(aTexte).split(QLatin1Char('|'));
}

} // namespace

// Lets the enum travel through the test table's QVariant; it has to stand outside the namespace
// and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(JournalPartie::TLecture::TStatut)

class TestJournalPartie : public QObject
{
    Q_OBJECT
private slots:
    void allerRetour();
    void lecture_data();
    void lecture();
    void rejeu_data();
    void rejeu();
    void memeSpectacle_data();
    void memeSpectacle();
};

void TestJournalPartie::allerRetour()
{
    // Every change of a game, written and read back, gives the same game.
    TPartie oPartie;
    QList<QStringList> lstEvenements;
    // Connected before the first change, since an event sent earlier would be missing from the
    // journal and the replayed game would differ.
    connect(&oPartie, &TPartie::Evenement, this, [&](const QStringList &e) { lstEvenements << e; });
    oPartie.DisposeAffichage();
    oPartie.AfficheTexte(false, 0);
    oPartie.AfficheConsole(true, 0);
    oPartie.ChoisitEpreuve(QStringLiteral("Sel ou Poivre"));
    oPartie.ChangeScore(false, 3);
    // Mayo meets both bounds here: 0 - 2 stays at 0, 0 + 30 stops at 25, and the undo brings it
    // back to 0. The replay must come to the same clamped scores and the same history.
    oPartie.ChangeScore(true, -2);
    oPartie.ChangeScore(true, 30);
    oPartie.AnnuleDernierScore();
    oPartie.FixeScore(false, 7);
    oPartie.SetEquipeRepondante(QStringLiteral("Mayo"), TEtatReponse::Question);
    oPartie.SetEquipeRepondante(QStringLiteral("Mayo"), TEtatReponse::Attente);
    // A key with the separators and escapes of the format.
    oPartie.AjouteCarte(QStringLiteral("SelouPoivre_1\t\\n\r\né"));
    oPartie.MemoSauve();
    oPartie.ChoisitCordon(true);
    // The text has a real tab and line breaks next to a typed backslash and "n"; reading back must
    // tell them apart.
    oPartie.CorrigeMemo(QStringLiteral("corrigé\tà la main\n\\n\r\n"));
    oPartie.InverseEquipes();
    oPartie.InverseAffichage();

    const JournalPartie::TLecture o = JournalPartie::Lit(Journal(lstEvenements), kDossier);
    QCOMPARE(o.eStatut, JournalPartie::TLecture::Valide);
    // Compared before the replay, so an error in writing or reading lines shows up apart from an
    // error in applying them.
    QCOMPARE(o.lstEvenements, lstEvenements);
    QCOMPARE(o.sMoment, QStringLiteral("2026-12-15T10:00:00"));
    TPartie oRejouee;
    // The callback decides whether a card key exists; it accepts all of them because the key used
    // above is made up. A result of 0 means that no event was refused.
    QCOMPARE(JournalPartie::Rejoue(o.lstEvenements, oRejouee, [](const QString &) { return true; }),
             0);
    QCOMPARE(oRejouee.Etat(), oPartie.Etat());
}

void TestJournalPartie::lecture_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<JournalPartie::TLecture::TStatut>("statut");
    // The event count leaves out the header and the end line. The faulty line counts from 1, and 0
    // means that no line is blamed.
    QTest::addColumn<int>("evenements");
    QTest::addColumn<bool>("fin");
    QTest::addColumn<int>("ligneFautive");

    using L = JournalPartie::TLecture;
    const QByteArray oDeux = Journal({E("epreuve|Toss"), E("carte|Toss_1")});
    QTest::addRow("vide") << QByteArray() << L::Vide << 0 << false << 0;
    // The length is given because the literal contains NUL bytes, at which a plain conversion
    // would stop.
    QTest::addRow("blancs et NUL") << QByteArray(" \n\0\0", 4) << L::Vide << 0 << false << 0;
    QTest::addRow("deux événements") << oDeux << L::Valide << 2 << false << 0;
    // The end line sets the flag but is not counted as an event.
    QTest::addRow("fin normale") << oDeux + JournalPartie::Ligne(4, JournalPartie::Fin())
                                 << L::Valide << 2 << true << 0;
    // Six bytes cannot reach the line's newline. Such a tail is dropped without a fault and the
    // two complete events before it remain usable.
    QTest::addRow("dernière ligne coupée")
        << oDeux + JournalPartie::Ligne(4, E("carte|Toss_1")).left(6) << L::Valide << 2 << false
        << 0;
    QTest::addRow("zéros d'une coupure de courant")
        << oDeux + QByteArray(40, '\0') << L::Valide << 2 << false << 0;
    // With even the header incomplete nothing can be kept, so the journal counts as empty, not as
    // damaged.
    QTest::addRow("en-tête seul coupé") << Journal({}).left(10) << L::Vide << 0 << false << 0;
    QTest::addRow("ligne modifiée")
        << QByteArray(oDeux).replace("Toss_1", "Toss_2") << L::Abime << 0 << false << 3;
    QTest::addRow("ligne retirée")
        << Journal({E("epreuve|Toss")}) + JournalPartie::Ligne(4, E("carte|Toss_1")) << L::Abime
        << 0 << false << 3;
    QTest::addRow("fin de ligne Windows")
        << QByteArray(oDeux).replace('\n', "\r\n") << L::Abime << 0 << false << 1;
    // Nothing may follow the end line; the fifth line is blamed even though its own number is
    // right.
    QTest::addRow("ligne après la fin") << oDeux + JournalPartie::Ligne(4, JournalPartie::Fin()) +
            JournalPartie::Ligne(5, E("carte|Toss_1"))
                                        << L::Abime << 0 << false << 5;
    QTest::addRow("autre spectacle")
        << JournalPartie::Ligne(1, JournalPartie::Entete({}, QStringLiteral("/autre/"), {}))
        << L::AutreSpectacle << 0 << false << 0;
    // The header is spelled out field by field to put another format number in it. The folder is
    // the expected one, so it gives no reason to refuse the journal.
    QTest::addRow("version suivante")
        << JournalPartie::Ligne(
               1, {QStringLiteral("CROKALTAMBA-PARTIE"), QStringLiteral("2"), {}, kDossier, {}})
        << L::AutreVersion << 0 << false << 0;
    QTest::addRow("ancien journal des cartes")
        << QByteArray("Toss_1\nNuggets_2\n") << L::AutreVersion << 0 << false << 1;
}

void TestJournalPartie::lecture()
{
    QFETCH(QByteArray, octets);
    QFETCH(JournalPartie::TLecture::TStatut, statut);
    QFETCH(int, evenements);
    QFETCH(bool, fin);
    QFETCH(int, ligneFautive);
    const JournalPartie::TLecture o = JournalPartie::Lit(octets, kDossier);
    QCOMPARE(o.eStatut, statut);
    QCOMPARE(o.lstEvenements.size(), evenements);
    QCOMPARE(o.bFinNormale, fin);
    QCOMPARE(o.iLigneFautive, ligneFautive);
}

void TestJournalPartie::rejeu_data()
{
    // The second column is the position, from 1, of the first event refused, or 0 if all were
    // applied.
    QTest::addColumn<QList<QStringList>>("evenements");
    QTest::addColumn<int>("faute");
    // A score event carries the team, the change asked and the resulting score. Saving 0 cards is
    // right here because none was picked.
    QTest::addRow("partie sûre") << QList<QStringList> {E("score|Mayo|3|3"), E("annule"),
                                                        E("equipe||aucune"), E("sauve|0")}
                                 << 0;
    QTest::addRow("score 99") << QList<QStringList> {E("fixe|Ketchup|99")} << 1;
    QTest::addRow("score négatif") << QList<QStringList> {E("texte|Mayo|-1")} << 1;
    // The recorded result is checked against the game: after 3, a change of 3 gives 6 and not 5,
    // so the second event is refused.
    QTest::addRow("score qui ne suit pas")
        << QList<QStringList> {E("score|Mayo|3|3"), E("score|Mayo|3|5")} << 2;
    QTest::addRow("équipe inconnue") << QList<QStringList> {E("score|mayo|1|1")} << 1;
    // The state "aucune" goes with an empty team name only.
    QTest::addRow("équipe sans état") << QList<QStringList> {E("equipe|Mayo|aucune")} << 1;
    QTest::addRow("rien à annuler") << QList<QStringList> {E("annule")} << 1;
    QTest::addRow("carte inconnue") << QList<QStringList> {E("carte|Toss_99")} << 1;
    QTest::addRow("épreuve inconnue") << QList<QStringList> {E("epreuve|toss")} << 1;
    // No card has been picked, so two cannot have been saved.
    QTest::addRow("sauvegarde qui ne suit pas") << QList<QStringList> {E("sauve|2")} << 1;
    QTest::addRow("cordon inconnu") << QList<QStringList> {E("cordon|vert")} << 1;
    QTest::addRow("mémo sans texte") << QList<QStringList> {E("memo")} << 1;
    QTest::addRow("événement inconnu") << QList<QStringList> {E("triche|Mayo")} << 1;
    // QString::toInt would accept "+3"; the replay is stricter about how a number is written.
    QTest::addRow("nombre mal écrit") << QList<QStringList> {E("fixe|Mayo|+3")} << 1;
    QTest::addRow("page") << QList<QStringList> {E("page|13"), E("page|0")} << 0;
    QTest::addRow("page hors limites") << QList<QStringList> {E("page|100")} << 1;
}

void TestJournalPartie::rejeu()
{
    QFETCH(QList<QStringList>, evenements);
    QFETCH(int, faute);
    TPartie oPartie;
    QCOMPARE(
        JournalPartie::Rejoue(evenements, oPartie,
                              [](const QString &aCle) { return aCle == QStringLiteral("Toss_1"); }),
        faute);
}

// Which journal belongs to this show: the show's identity wherever the show
// is; else its folder, compared as the system compares paths.
void TestJournalPartie::memeSpectacle_data()
{
    // The first two columns go into the journal's header; the next two are given to Lit for the
    // show being opened, whose folder is kDossier in each row.
    QTest::addColumn<QString>("dossierEcrit");
    QTest::addColumn<QString>("identiteEcrite");
    QTest::addColumn<QString>("identite");
    QTest::addColumn<bool>("casseIgnoree");
    QTest::addColumn<bool>("memeSpectacle");
    const QString sId = QStringLiteral("5b0c7a1e-3f22-4c8e-9a41-0d6e2b7f9c13");
    QTest::addRow("même identité, autre lecteur") << "E:/Quiz/" << sId << sId << true << true;
    QTest::addRow("même identité, autre point de montage")
        << "/media/cle/Quiz/" << sId << sId << false << true;
    QTest::addRow("autre identité, autre dossier")
        << "E:/Quiz/" << sId << "a1b2c3d4-0000-4000-8000-000000000000" << true << false;
    // Differing identities are not enough to refuse a journal: the folder is compared next, and
    // here it matches. The row above fails on both.
    QTest::addRow("autre identité, même dossier (fichier d'identité perdu)")
        << "/spectacle/" << sId << "a1b2c3d4-0000-4000-8000-000000000000" << false << true;
    QTest::addRow("sans identité, même dossier") << "/spectacle/"
                                                 << "" << sId << false << true;
    QTest::addRow("sans identité, autre dossier") << "/ailleurs/"
                                                  << "" << sId << false << false;
    QTest::addRow("sans identité, casse différente, Windows") << "/SPECTACLE/"
                                                              << ""
                                                              << "" << true << true;
    QTest::addRow("sans identité, casse différente, Linux") << "/SPECTACLE/"
                                                            << ""
                                                            << "" << false << false;
    // The final separator must not count, since kDossier has one and this path does not.
    QTest::addRow("sans identité, séparateur final en moins") << "/spectacle"
                                                              << ""
                                                              << "" << false << true;
}

void TestJournalPartie::memeSpectacle()
{
    QFETCH(QString, dossierEcrit);
    QFETCH(QString, identiteEcrite);
    QFETCH(QString, identite);
    QFETCH(bool, casseIgnoree);
    QFETCH(bool, memeSpectacle);
    const QByteArray oJournal =
        JournalPartie::Ligne(1,
                             JournalPartie::Entete(QStringLiteral("1.0.0"), dossierEcrit,
                                                   QStringLiteral("2026-12-15T10:00:00"),
                                                   identiteEcrite)) +
        JournalPartie::Ligne(2, E("epreuve|Toss"));
    const JournalPartie::TLecture o = JournalPartie::Lit(
        oJournal, kDossier, identite, casseIgnoree ? Qt::CaseInsensitive : Qt::CaseSensitive);
    QCOMPARE(o.eStatut,
             memeSpectacle ? JournalPartie::TLecture::Valide
                           : JournalPartie::TLecture::AutreSpectacle);
    // The identity is handed back even when the journal is refused, so a caller can still tell
    // which show it names.
    QCOMPARE(o.sIdentiteSpectacle, identiteEcrite);
    if (memeSpectacle)
        QCOMPARE(o.lstEvenements, QList<QStringList> {E("epreuve|Toss")});
}

// Creates a QCoreApplication without any GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestJournalPartie)
#include "tst_journalpartie.moc"
