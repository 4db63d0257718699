// The console on a 14-inch full-HD laptop scaled to 150 % (Windows' default
// there): 1280 × 720 logical pixels. Every control lies on the screen and
// none is squeezed below the size its content needs.
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestEcranPortable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void consoleTientDansLEcran_data();
    void consoleTientDansLEcran();

private:
    std::unique_ptr<TBancEssai> pBanc;
};

void TestEcranPortable::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    QCoreApplication::processEvents();
}

void TestEcranPortable::cleanup()
{
    pBanc.reset();
}

void TestEcranPortable::consoleTientDansLEcran_data()
{
    QTest::addColumn<QStringList>("boutons");
    QTest::addRow("au démarrage") << QStringList();
    // The widest console: every column shown.
    QTest::addRow("bilan affiché") << QStringList {QStringLiteral("btnMasqueBilan")};
    QTest::addRow("bilan affiché, guide masqué puis rendu") << QStringList {
        QStringLiteral("btnMasqueBilan"), QStringLiteral("But_Switch_Visibility_Book"),
        QStringLiteral("But_Switch_Visibility_Book")};
}

void TestEcranPortable::consoleTientDansLEcran()
{
    QFETCH(QStringList, boutons);
    const QScreen *pEcran = QGuiApplication::primaryScreen();
    QCOMPARE(pEcran->geometry().size(), QSize(1280, 720));
    QCOMPARE(pEcran->devicePixelRatio(), 1.5);
    TF_Commandes *pCmd = pBanc->pCommandes;
    for (const QString &sBouton : boutons)
        Controle<QPushButton>(pCmd, sBouton)->click();
    QCoreApplication::processEvents();

    const QRect oEcran = pEcran->availableGeometry();
    QVERIFY2(oEcran.contains(pCmd->frameGeometry()),
             qPrintable(QStringLiteral("console %1,%2 %3x%4")
                            .arg(pCmd->frameGeometry().x())
                            .arg(pCmd->frameGeometry().y())
                            .arg(pCmd->frameGeometry().width())
                            .arg(pCmd->frameGeometry().height())));
    // The chart narrows, the columns in the same order as ever.
    if (!Controle<QWidget>(pCmd, "pnlChart")->isHidden()) {
        QVERIFY(Controle<QWidget>(pCmd, "pnlChart")->width() < 576);
        QVERIFY(Controle<QWidget>(pCmd, "chartBilan")->width() > 300);
    }
    int iGauche = -1;
    for (const char *sColonne : {"pnlCtrlIhm", "pnlCtrlAnimation", "pnlGestScore", "pnlChart"}) {
        const QWidget *pColonne = Controle<QWidget>(pCmd, sColonne);
        if (pColonne->isHidden())
            continue;
        QVERIFY2(pColonne->x() > iGauche, sColonne);
        iGauche = pColonne->x();
    }

    // Every control shown: on the screen, and not narrower or lower than
    // its content needs (a caption cut, a list too short to use).
    const QList<QWidget *> lstControles = pCmd->findChildren<QWidget *>();
    for (const QWidget *pControle : lstControles) {
        if (!pControle->isVisible() || pControle->objectName().isEmpty() ||
            pControle->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect oRect(pControle->mapToGlobal(QPoint(0, 0)), pControle->size());
        QVERIFY2(oEcran.contains(oRect), qPrintable(pControle->objectName()));
        // Panels are narrowed on purpose: the controls inside say whether
        // that squeezes them. A button needs its caption's width (the
        // style's minimum width of a button is no need of its own).
        if (pControle->layout())
            continue;
#ifdef Q_OS_WIN
        // Under Wine the captions are measured in Wine's substitute fonts,
        // wider than Windows' own: the captions are checked on Linux.
        continue;
#endif
        QSize oMinimum = pControle->minimumSizeHint();
        if (!oMinimum.isValid())
            continue;
        if (const auto *pBouton = qobject_cast<const QAbstractButton *>(pControle))
            oMinimum.setWidth(qMin(oMinimum.width(),
                                   pBouton->fontMetrics().horizontalAdvance(pBouton->text()) + 8));
        QVERIFY2(pControle->width() >= oMinimum.width() && pControle->height() >= oMinimum.height(),
                 qPrintable(pControle->objectName() +
                            QStringLiteral(" %1x%2 < %3x%4")
                                .arg(pControle->width())
                                .arg(pControle->height())
                                .arg(oMinimum.width())
                                .arg(oMinimum.height())));
    }
}

int main(int argc, char **argv)
{
    // A full-HD screen at 150 %: 1280 × 720 logical pixels, scaled by Qt on
    // the offscreen platform; with CT_ECRAN_SYSTEME set, the system's own
    // screen and scale (under Wine: a full-HD X screen at 144 dpi).
    if (qEnvironmentVariableIsEmpty("CT_ECRAN_SYSTEME")) {
        qputenv("QT_QPA_PLATFORM",
                QByteArrayLiteral("offscreen:configfile=") +
                    CT_FIXTURES_DIR "/platform/ecran_full_hd.json");
        qputenv("QT_SCALE_FACTOR", "1.5");
    }
    QApplication oApplication(argc, argv);
    TestEcranPortable oTests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTests, argc, argv);
}

#include "tst_ecranportable.moc"
