// The recovery journal of the picks on disk, and the real Oui/Non question.
#include "platform/JournalCartes.h"
#include "platform/Plateforme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>

namespace {

// A file that cannot be opened reads as "<absent>", while an empty one reads as an empty array, so
// a comparison tells the two apart.
QByteArray Lit(const QString &aChemin)
{
    QFile oFichier(aChemin);
    return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray("<absent>");
}

// QVERIFY needs a function returning void, and by default a failed one leaves only this helper:
// the calling test is marked failed but goes on. The file is closed on return, so its bytes can be
// read back at once.
void Ecrit(const QString &aChemin, const QByteArray &aContenu)
{
    QDir().mkpath(QFileInfo(aChemin).absolutePath());
    QFile oFichier(aChemin);
    QVERIFY(oFichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFichier.write(aContenu);
}

// Acts on the next modal window as soon as it is up.
void QuandModal(const std::function<void(QWidget *)> &aAction)
{
    // The call that opens a dialog blocks until it is answered, so this must be armed before that
    // call. The timer then fires inside the dialog's own event loop.
    auto *pMinuterie = new QTimer;
    // The action is captured by copy because this function has returned long before the timer
    // first fires.
    QObject::connect(pMinuterie, &QTimer::timeout, pMinuterie, [pMinuterie, aAction] {
        if (QWidget *pModal = QApplication::activeModalWidget()) {
            // Stopped before the action runs, so that events handled during the action cannot
            // start it a second time.
            pMinuterie->stop();
            // A direct delete here would destroy the lambda while it is still running, since the
            // timer's connection holds it.
            pMinuterie->deleteLater();
            aAction(pModal);
        }
    });
    pMinuterie->start(10);
}

} // namespace

// The slots share no members, and those that touch files make their own temporary folder, removed
// on return, so they do not depend on their order. A slot ending in _data fills the table from
// which the slot of the same name runs once per row.
class TstJournalCartes : public QObject
{
    Q_OBJECT

private slots:
    void ajouteCreeLeDossierEtEcritChaqueLigne();
    void lignes_data();
    void lignes();
    void ecritureImpossible();
    void efface();
    void copieDateeSansEcraser();
    void raisonEchecEcriture_data();
    void raisonEchecEcriture();
    void questionOuiNon_data();
    void questionOuiNon();
};

void TstJournalCartes::ajouteCreeLeDossierEtEcritChaqueLigne()
{
    QTemporaryDir oDossier;
    // The trailing slash is part of the input: the expected path is this text with "sessions/..."
    // put directly after it.
    const QString sShow = oDossier.path() + QLatin1Char('/');
    const TJournalCartes oJournal(TJournalCartes::CheminDansDossier(sShow));
    QCOMPARE(oJournal.Chemin(), sShow + QStringLiteral("sessions/crokaltamba-journal.txt"));
    // Reading before any pick gives an empty list, although neither the file nor its folder exists
    // yet.
    QCOMPARE(oJournal.Lignes(), QStringList());

    // The sessions folder is missing: created by the first pick.
    for (const QString &sCle :
         {QStringLiteral("Toss_1"), QStringLiteral("MenusB_2"), QStringLiteral("Toss_1")}) {
        // A fresh reason for each pick, so the text printed on a failure belongs to the pick that
        // failed.
        QString sRaison;
        QVERIFY2(oJournal.Ajoute(sCle, &sRaison), qPrintable(sRaison));
    }
    // Each line is on disk as soon as it is added, in a file that another
    // reader can open while the program runs.
    QCOMPARE(Lit(oJournal.Chemin()), QByteArray("Toss_1\nMenusB_2\nToss_1\n"));
    // Toss_1 was added twice and must come back twice, in its place: the journal keeps a sequence,
    // not a set.
    QCOMPARE(oJournal.Lignes(),
             (QStringList {QStringLiteral("Toss_1"), QStringLiteral("MenusB_2"),
                           QStringLiteral("Toss_1")}));
}

void TstJournalCartes::lignes_data()
{
    // The names and types here must match the QFETCH calls of the test, which look columns up by
    // name. Raw bytes are used because line ends and the byte order mark matter.
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("attendu");
    QTest::addRow("vide") << QByteArray() << QStringList();
    // Lines made only of spaces or line ends give no key at all, not empty ones.
    QTest::addRow("lignes blanches seulement") << QByteArray("\n  \r\n\n") << QStringList();
    // CRLF, a lone CR and LF each end a line, even mixed in one file. The three mark bytes at the
    // start must not stay stuck to the first key, or it would differ from Toss_1.
    QTest::addRow("fins de ligne mêlées et BOM")
        << QByteArray("\xEF\xBB\xBFToss_1\r\nNuggets_2\rAddition_1\n")
        << QStringList {QStringLiteral("Toss_1"), QStringLiteral("Nuggets_2"),
                        QStringLiteral("Addition_1")};
    // A power cut can leave the end of a file filled with zero bytes.
    QTest::addRow("octets nuls d'une coupure")
        << QByteArray("Toss_1\nNuggets_2\n\0\0\0\0", 16)
        << QStringList {QStringLiteral("Toss_1"), QStringLiteral("Nuggets_2")};
    // The last line counts without a line end, and the spaces around a key are dropped: "
    // Nuggets_2  " gives Nuggets_2.
    QTest::addRow("dernière ligne sans fin de ligne")
        << QByteArray("Toss_1\n  Nuggets_2  ")
        << QStringList {QStringLiteral("Toss_1"), QStringLiteral("Nuggets_2")};
}

void TstJournalCartes::lignes()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, attendu);
    QTemporaryDir oDossier;
    const TJournalCartes oJournal(oDossier.filePath(QStringLiteral("journal.txt")));
    // Written directly rather than through Ajoute, so that reading is tried on content the journal
    // would not produce itself.
    Ecrit(oJournal.Chemin(), contenu);
    QCOMPARE(oJournal.Lignes(), attendu);
}

void TstJournalCartes::ecritureImpossible()
{
    QTemporaryDir oDossier;
    // Tests may run as root: the failures come from what is at the path.
    const TJournalCartes oDossierALaPlace(oDossier.path());
    QString sRaison;
    // The path names an existing folder, which cannot be opened as a file whatever the user's
    // rights.
    QVERIFY(!oDossierALaPlace.Ajoute(QStringLiteral("Toss_1"), &sRaison));
    QVERIFY(!sRaison.isEmpty());
    // The failed write must leave what stood at the path in place.
    QVERIFY(QFileInfo(oDossier.path()).isDir());

    // Here a plain file stands where the parent folder should be, so the folder cannot be created.
    // The file must keep its "x", and reading through such a path gives an empty list.
    Ecrit(oDossier.filePath(QStringLiteral("fichier")), "x");
    const TJournalCartes oParentFichier(oDossier.filePath(QStringLiteral("fichier/journal.txt")));
    QVERIFY(!oParentFichier.Ajoute(QStringLiteral("Toss_1")));
    QCOMPARE(Lit(oDossier.filePath(QStringLiteral("fichier"))), QByteArray("x"));
    QCOMPARE(oParentFichier.Lignes(), QStringList());
    // A journal built without a path refuses the pick too. The reason is an optional argument,
    // left out here.
    QVERIFY(!TJournalCartes().Ajoute(QStringLiteral("Toss_1")));
}

void TstJournalCartes::efface()
{
    QTemporaryDir oDossier;
    const TJournalCartes oJournal(oDossier.filePath(QStringLiteral("journal.txt")));
    // Removing a journal that does not exist counts as success, so callers need not check for it
    // first.
    QVERIFY(oJournal.Efface()); // nothing to remove
    QVERIFY(oJournal.Ajoute(QStringLiteral("Toss_1")));
    QVERIFY(oJournal.Efface());
    QVERIFY(!QFileInfo::exists(oJournal.Chemin()));
    // The next pick starts a new journal.
    QVERIFY(oJournal.Ajoute(QStringLiteral("Nuggets_2")));
    // Only the new pick is there: nothing from before the removal comes back.
    QCOMPARE(oJournal.Lignes(), QStringList {QStringLiteral("Nuggets_2")});
}

void TstJournalCartes::copieDateeSansEcraser()
{
    QTemporaryDir oDossier;
    const TJournalCartes oJournal(oDossier.filePath(QStringLiteral("crokaltamba-journal.txt")));
    // A fixed moment makes the file name predictable: 9:05:07 on 15 March 2024 gives
    // 20240315-090507, each part padded with zeros.
    const QDateTime oMoment(QDate(2024, 3, 15), QTime(9, 5, 7));
    // The empty string is the answer when there is nothing to keep.
    QCOMPARE(oJournal.ConserveCopieDatee(oMoment), QString()); // no journal

    QVERIFY(oJournal.Ajoute(QStringLiteral("Toss_1")));
    const QString sPremiere = oJournal.ConserveCopieDatee(oMoment);
    QCOMPARE(sPremiere,
             oDossier.filePath(QStringLiteral("crokaltamba-journal-20240315-090507.txt")));
    // The journal's own path is free again after the copy, so the next pick starts a new file.
    QVERIFY(!QFileInfo::exists(oJournal.Chemin()));

    // The same second again: a second copy beside the first, which stays.
    QVERIFY(oJournal.Ajoute(QStringLiteral("Nuggets_2")));
    const QString sSeconde = oJournal.ConserveCopieDatee(oMoment);
    QCOMPARE(sSeconde,
             oDossier.filePath(QStringLiteral("crokaltamba-journal-20240315-090507-2.txt")));
    QCOMPARE(Lit(sPremiere), QByteArray("Toss_1\n"));
    QCOMPARE(Lit(sSeconde), QByteArray("Nuggets_2\n"));
}

void TstJournalCartes::questionOuiNon_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<bool>("attendu");
    QTest::addRow("Oui") << QStringLiteral("Oui") << true;
    QTest::addRow("Non") << QStringLiteral("Non") << false;
    // An empty button name tells the test to press Escape, which must answer like Non.
    QTest::addRow("Échap") << QString() << false;
}

void TstJournalCartes::questionOuiNon()
{
    QFETCH(QString, bouton);
    QFETCH(bool, attendu);
    const TServices oServices = ServicesReels(QString(), QString());
    QString sTitre, sTexte;
    QStringList lstBoutons;
    // Capturing by reference is sound because the question below returns only once the box is
    // closed, while these locals are still alive.
    QuandModal([&](QWidget *aModal) {
        auto *pBoite = qobject_cast<QMessageBox *>(aModal);
        // An unexpected window is closed so the test fails on its comparisons instead of hanging.
        if (!pBoite) {
            aModal->close();
            return;
        }
        sTitre = pBoite->windowTitle();
        sTexte = pBoite->text();
        // The texts are gathered before any click, as the answer ends the box.
        for (QAbstractButton *pBouton : pBoite->buttons())
            lstBoutons << pBouton->text();
        if (bouton.isEmpty()) {
            QTest::keyClick(pBoite, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *pBouton : pBoite->buttons())
            if (pBouton->text() == bouton)
                pBouton->click();
    });
    QCOMPARE(oServices.pDialogues->QuestionOuiNon(nullptr, QStringLiteral("Crokal Tamba"),
                                                  QStringLiteral("Les remettre ?")),
             attendu);
    QCOMPARE(sTitre, QStringLiteral("Crokal Tamba"));
    QCOMPARE(sTexte, QStringLiteral("Les remettre ?"));
    // Button order varies with the platform's layout, so the texts are compared sorted.
    lstBoutons.sort();
    QCOMPARE(lstBoutons, (QStringList {QStringLiteral("Non"), QStringLiteral("Oui")}));
}

void TstJournalCartes::raisonEchecEcriture_data()
{
    QTest::addColumn<int>("erreur");
    QTest::addColumn<bool>("dossierAbsent");
    QTest::addColumn<QString>("raison");
    // The system's own codes: GetLastError()'s on Windows, errno's elsewhere.
#ifdef Q_OS_WIN
    const int iPlein = 112, iLectureSeule = 19, iAbsent = 3, iRefuse = 5, iTenu = 32, iInconnu = 50;
#else
    // The same cases carry different numbers on each system, so the rows below use these names and
    // stay common to both branches.
    const int iPlein = ENOSPC, iLectureSeule = EROFS, iAbsent = ENOENT, iRefuse = EACCES,
              iTenu = ETXTBSY, iInconnu = EXDEV;
#endif
    QTest::addRow("disque plein") << iPlein << false << "Le disque est plein.";
    QTest::addRow("lecture seule") << iLectureSeule << false << "Le disque est en lecture seule.";
    // The folder does exist in this row, so the text has to come from the code alone.
    QTest::addRow("dossier retiré") << iAbsent << false << "Le dossier est introuvable";
    QTest::addRow("droits") << iRefuse << false << "L'écriture dans le dossier est refusée";
    QTest::addRow("tenu par un autre programme")
        << iTenu << false << "Le fichier est tenu par un autre programme";
    // With code 0 the system gives no cause, and the missing folder itself must supply the reason.
    QTest::addRow("sans code, dossier absent") << 0 << true << "Le dossier est introuvable";
    // Only the start of the text is given, as what follows it depends on the system's code.
    QTest::addRow("code inconnu") << iInconnu << false << "Erreur du système n° ";
}

void TstJournalCartes::raisonEchecEcriture()
{
    QFETCH(int, erreur);
    QFETCH(bool, dossierAbsent);
    QFETCH(QString, raison);
    QTemporaryDir oDossier;
    // The absent folder is a child of the temporary one that is not created, so its path is sure
    // to lead nowhere.
    const QString sDossier =
        dossierAbsent ? oDossier.path() + QStringLiteral("/retiré") : oDossier.path();
    const QString sTexte = RaisonEchecEcriture(erreur, sDossier);
    QVERIFY2(sTexte.startsWith(raison), qPrintable(sTexte));
}

QTEST_MAIN(TstJournalCartes)
#include "tst_journalcartes.moc"
