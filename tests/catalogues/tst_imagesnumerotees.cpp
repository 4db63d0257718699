// The teacher's own score pictures, found by the number in their names.

#include "catalogues/ImagesNumerotees.h"

#include <QTest>

class TstImagesNumerotees : public QObject
{
    Q_OBJECT

private slots:
    void numeroDansNom_data();
    void numeroDansNom();
    void completes();
    void rapport();
};

void TstImagesNumerotees::numeroDansNom_data()
{
    QTest::addColumn<QString>("chemin");
    // The value -1 stands for a name without a number, since 0 is a valid score.
    QTest::addColumn<int>("numero");
    QTest::addRow("zéro devant") << "/photos/ketchup_07.png" << 7;
    QTest::addRow("le numéro seul") << "7.jpg" << 7;
    QTest::addRow("espace") << "Score 12.png" << 12;
    // With several numbers in the name the last one wins, so the 2 of "equipe2" is passed over.
    QTest::addRow("le dernier nombre") << "equipe2-score-25.jpeg" << 25;
    QTest::addRow("nom du programme") << "Equipe mayo compteur 0 miams.jpg" << 0;
    // Only the file name is searched: the 2026 of the folder must not be taken for a score.
    QTest::addRow("chiffres dans le dossier seulement") << "/clé 2026/photo.png" << -1;
    QTest::addRow("extension ignorée") << "image.mp4" << -1;
    QTest::addRow("double extension") << "score 3.tar.png" << 3;
    // Too big for an int, the number comes back as 26, the first value past the limit of 25. The
    // picture is thus reported as beyond 25 and not as having no number.
    QTest::addRow("nombre immense") << "99999999999999999999.png" << 26;
}

void TstImagesNumerotees::numeroDansNom()
{
    QFETCH(QString, chemin);
    QFETCH(int, numero);
    QCOMPARE(NumeroDansNom(chemin), numero);
}

void TstImagesNumerotees::completes()
{
    QStringList lstFichiers;
    // Goes from 25 down to 0, so the result cannot depend on files arriving in order. Numbers are
    // padded to two digits: 7 gives ketchup_07.png.
    for (int n = 25; n >= 0; --n)
        lstFichiers.append(QStringLiteral("/d/ketchup_%1.png").arg(n, 2, 10, QLatin1Char('0')));
    const TImagesNumerotees oImages = ClasseImagesNumerotees(lstFichiers);
    QVERIFY(oImages.EstComplet());
    QVERIFY(oImages.Rapport().isEmpty());
    QCOMPARE(oImages.mapFichiers.value(0), QStringLiteral("/d/ketchup_00.png"));
    QCOMPARE(oImages.mapFichiers.value(25), QStringLiteral("/d/ketchup_25.png"));
    // One more, even a copy of a number, and it is no longer complete.
    lstFichiers.append(QStringLiteral("/d/7.jpg"));
    QVERIFY(!ClasseImagesNumerotees(lstFichiers).EstComplet());
}

// Every fault named, with the files it concerns.
void TstImagesNumerotees::rapport()
{
    QStringList lstFichiers;
    // Leaves out 3 and 17, so 24 files are listed before the three faulty ones are added.
    for (int n = 0; n <= 25; ++n) {
        if (n != 3 && n != 17)
            lstFichiers.append(QStringLiteral("/d/Score %1.png").arg(n));
    }
    lstFichiers << QStringLiteral("/d/ketchup_07.png") << QStringLiteral("/d/photo.png")
                << QStringLiteral("/d/26.png");
    const TImagesNumerotees oImages = ClasseImagesNumerotees(lstFichiers);
    QVERIFY(!oImages.EstComplet());
    // The brackets around the list are needed: QCOMPARE is a macro and would take the comma inside
    // the braces as one between its arguments.
    QCOMPARE(oImages.lstManquants, (QList<int> {3, 17}));
    // One sentence per kind of fault, in a fixed order and with file names stripped of their
    // folder. The two pictures for 7 appear in the order they were given.
    QCOMPARE(oImages.Rapport(),
             QStringLiteral("Il manque l'image de : 3, 17.\n"
                            "Plusieurs images pour 7 : Score 7.png, ketchup_07.png.\n"
                            "Sans numéro dans le nom : photo.png.\n"
                            "Numéro au-delà de 25 : 26.png."));
}

QTEST_MAIN(TstImagesNumerotees)
#include "tst_imagesnumerotees.moc"
