/*
 * Registers a font file through TPoliceAffichage and checks the family it reports, Qt's own list
 * of families, and what is left after Retire or a refused file. Unusable paths come from a data
 * table. The slots share one temporary directory, so absente.ttf must not be created by any of
 * them.
 */
#include "platform/PoliceAffichage.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

class TstPoliceAffichage : public QObject
{
    Q_OBJECT

private slots:
    void enregistreEtRetire();
    void fichierInutilisable_data();
    void fichierInutilisable();

private:
    QTemporaryDir oDossier;
};

void TstPoliceAffichage::enregistreEtRetire()
{
    // Any TrueType file does: a system one, copied under another name.
    const QString sSysteme = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // Where this font is not installed the whole slot is skipped, since the family name expected
    // below belongs to this very file.
    if (!QFile::exists(sSysteme))
        QSKIP("no TrueType file on this machine");
    const QString sChemin = oDossier.filePath(QStringLiteral("horseshoeslemonade.ttf"));
    QVERIFY(QFile::copy(sSysteme, sChemin));

    TPoliceAffichage oPolice;
    QVERIFY(oPolice.Enregistre(sChemin));
    QCOMPARE(oPolice.Famille(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(QFontDatabase::families().contains(oPolice.Famille()));
    oPolice.Retire();
    QVERIFY(oPolice.Famille().isEmpty());
    // A file that cannot be used leaves the registered font in place.
    QVERIFY(oPolice.Enregistre(sChemin));
    QVERIFY(!oPolice.Enregistre(oDossier.filePath(QStringLiteral("absente.ttf"))));
    QCOMPARE(oPolice.Famille(), QStringLiteral("DejaVu Sans Mono"));
}

void TstPoliceAffichage::fichierInutilisable_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addRow("absent") << QStringLiteral("absente.ttf") << QByteArray();
    QTest::addRow("abîmé") << QStringLiteral("abimee.ttf") << QByteArray(3000, '\x13');
    QTest::addRow("vide") << QStringLiteral("vide.ttf") << QByteArray("");
    QTest::addRow("dossier") << QString() << QByteArray();
}

void TstPoliceAffichage::fichierInutilisable()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    // An empty name stands for the directory itself, a path that exists but cannot be read as a
    // font.
    const QString sChemin = nom.isEmpty() ? oDossier.path() : oDossier.filePath(nom);
    // Null and empty differ here: null writes no file, empty leaves one of zero bytes. The file
    // closes at the end of this block, so its content is on disk before Enregistre reads it.
    if (!contenu.isNull()) {
        QFile f(sChemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    TPoliceAffichage oPolice;
    QVERIFY(!oPolice.Enregistre(sChemin));
    QVERIFY(oPolice.Famille().isEmpty());
    oPolice.Retire(); // harmless with nothing registered
}

QTEST_MAIN(TstPoliceAffichage)
#include "tst_policeaffichage.moc"
