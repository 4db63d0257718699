// Opening an anecdote document through the system. On Windows the shell's
// "Open" verb must start the application registered for the document's type
// with the document and the parameter "/S". The registered application here
// is this very test program started with "--marque": it writes the arguments
// it was given into the file named by CT_MARQUE. Elsewhere the desktop's
// opener would start a real application: the checks are skipped.
#include "platform/Plateforme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kExtension = QStringLiteral(".ctessai");
const QString kType = QStringLiteral("CrokalTamba.Essai");

// The registered application: one argument per line, as received.
int EcritMarque(int argc, char **argv)
{
    QFile oMarque(QString::fromLocal8Bit(qgetenv("CT_MARQUE")));
    if (!oMarque.open(QIODevice::WriteOnly))
        return 1;
    // Arguments in the system's code page would lose the accents: taken
    // from the application object, which reads the wide command line.
    QCoreApplication oApplication(argc, argv);
    const QStringList lstArguments = QCoreApplication::arguments().mid(2);
    oMarque.write(lstArguments.join(QLatin1Char('\n')).toUtf8());
    return 0;
}

bool SousWindows()
{
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

// Registers (or removes) this program as the "Open" command of the test
// type. Per-user classes are where a user without administrator rights
// registers; Wine reads only the machine-wide ones, which it lets anyone write.
void Associe(bool aAssocier)
{
    const QString sCommande = QLatin1Char('"') +
        QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) +
        QStringLiteral("\" --marque \"%1\" %*");
    for (const QString &sRacine : {QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"),
                                   QStringLiteral("HKEY_CLASSES_ROOT")}) {
        QSettings oClasses(sRacine, QSettings::NativeFormat);
        if (aAssocier) {
            oClasses.setValue(kExtension + QStringLiteral("/."), kType);
            oClasses.setValue(kType + QStringLiteral("/shell/open/command/."), sCommande);
        } else {
            oClasses.remove(kExtension);
            oClasses.remove(kType);
        }
        oClasses.sync();
    }
}

} // namespace

class TstOuvreDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!SousWindows())
            QSKIP("le test ne lance que l'ouverture de Windows");
        QVERIFY(oDossier.isValid());
        qputenv("CT_MARQUE", QDir::toNativeSeparators(Marque()).toLocal8Bit());
        Associe(true);
    }
    void cleanupTestCase()
    {
        if (SousWindows())
            Associe(false);
    }
    void init() { QFile::remove(Marque()); }

    void ouvreParLeVerbeOuvrir_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("simple") << QStringLiteral("Nuggets_3");
        // Nothing in the name is read by a command interpreter.
        QTest::newRow("espaces et signes") << QStringLiteral("Sel & Poivre (12) ; a %1 b");
        QTest::newRow("accents") << QStringLiteral("Crokal de la mort é à");
    }
    void ouvreParLeVerbeOuvrir()
    {
        QFETCH(QString, nom);
        const QString sDocument = oDossier.filePath(nom + kExtension);
        QFile oDocument(sDocument);
        QVERIFY(oDocument.open(QIODevice::WriteOnly));
        oDocument.close();

        QVERIFY(OuvreDocument(sDocument));
        // The request returns before the application has run.
        QTRY_VERIFY_WITH_TIMEOUT(Lu().size() == 2, 30000);
        const QStringList lst = Lu();
        QCOMPARE(QDir::fromNativeSeparators(lst.at(0)), QDir::fromNativeSeparators(sDocument));
        QCOMPARE(lst.at(1), QStringLiteral("/S"));
    }

    // A document gone before the click: the request fails at once.
    void documentAbsent()
    {
        QVERIFY(!OuvreDocument(oDossier.filePath(QStringLiteral("Absent") + kExtension)));
        QTest::qWait(500);
        QVERIFY(!QFile::exists(Marque()));
    }

private:
    QString Marque() const { return oDossier.filePath(QStringLiteral("marque.txt")); }
    QStringList Lu() const
    {
        QFile oMarque(Marque());
        if (!oMarque.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(oMarque.readAll()).split(QLatin1Char('\n'));
    }

    QTemporaryDir oDossier;
};

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--marque") == 0)
        return EcritMarque(argc, argv);
    QApplication oApplication(argc, argv);
    TstOuvreDocument oTest;
    return QTest::qExec(&oTest, argc, argv);
}

#include "tst_ouvredocument.moc"
