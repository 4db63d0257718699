#include "platform/Touches.h"

#include <QKeyEvent>
#include <QTest>

class TstTouches : public QObject
{
    Q_OBJECT

private slots:
    void codeToucheVirtuelle_data();
    void codeToucheVirtuelle();
    void repetitionBuzzer_data();
    void repetitionBuzzer();
};

void TstTouches::codeToucheVirtuelle_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("attendu");

    const int Aucun = Qt::NoModifier;
    QTest::addRow("Échap") << int(Qt::Key_Escape) << Aucun << QString() << int(VK_ESCAPE);
    QTest::addRow("flèche gauche") << int(Qt::Key_Left) << Aucun << QString() << int(VK_LEFT);
    QTest::addRow("flèche droite") << int(Qt::Key_Right) << Aucun << QString() << int(VK_RIGHT);
    QTest::addRow("a") << int(Qt::Key_A) << Aucun << QStringLiteral("a") << int(VK_A);
    QTest::addRow("Maj+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << QStringLiteral("A")
                           << int(VK_A);
    QTest::addRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << QStringLiteral("\x01")
                            << int(VK_A);
    QTest::addRow("r") << int(Qt::Key_R) << Aucun << QStringLiteral("r") << int(VK_R);
    QTest::addRow("Y") << int(Qt::Key_Y) << Aucun << QStringLiteral("y") << int(VK_Y);
    QTest::addRow("Z, dernière lettre") << int(Qt::Key_Z) << Aucun << QStringLiteral("z") << 90;
    QTest::addRow("chiffre") << int(Qt::Key_1) << Aucun << QStringLiteral("1") << 0;
    QTest::addRow("flèche haut") << int(Qt::Key_Up) << Aucun << QString() << 0;
    QTest::addRow("lettre accentuée") << int(Qt::Key_Eacute) << Aucun << QStringLiteral("é") << 0;
    QTest::addRow("Entrée") << int(Qt::Key_Return) << Aucun << QStringLiteral("\r") << 0;
}

void TstTouches::codeToucheVirtuelle()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(QString, texte);
    QFETCH(int, attendu);
    const QKeyEvent oEvenement(QEvent::KeyPress, touche, Qt::KeyboardModifiers(modificateurs),
                               texte);
    QCOMPARE(CodeToucheVirtuelle(oEvenement), attendu);
}

void TstTouches::repetitionBuzzer_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("repetition");
    QTest::addColumn<bool>("attendu");
    QTest::addRow("R répété") << int(Qt::Key_R) << true << true;
    QTest::addRow("Y répété") << int(Qt::Key_Y) << true << true;
    QTest::addRow("R premier appui") << int(Qt::Key_R) << false << false;
    QTest::addRow("A répété") << int(Qt::Key_A) << true << false;
    QTest::addRow("flèche répétée") << int(Qt::Key_Right) << true << false;
}

void TstTouches::repetitionBuzzer()
{
    QFETCH(int, touche);
    QFETCH(bool, repetition);
    QFETCH(bool, attendu);
    const QKeyEvent oEvenement(QEvent::KeyPress, touche, Qt::NoModifier, QString(), repetition);
    QCOMPARE(EstRepetitionBuzzer(oEvenement), attendu);
}

QTEST_GUILESS_MAIN(TstTouches)
#include "tst_touches.moc"
