/*
 * Checks how a key press becomes a Windows virtual key code, and when a held buzzer key is
 * recognised as repeating, first from a Qt key event and then from the raw parameters of a Windows
 * message. Qt Test runs each "_data" slot first to fill a table, then its partner slot once per
 * row. Values are fetched by column name, and no state passes from one row to the next.
 */
#include "platform/RepetitionsTouches.h"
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
    void repetitionSysteme_data();
    void repetitionSysteme();
};

// A row's values must have exactly the column's type, hence the int() around the Qt and Windows
// enums. An expected 0 means that the key has no code here.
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
    // With Ctrl the event's text is a control character, not a letter, so the code has to come
    // from the key.
    QTest::addRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << QStringLiteral("\x01")
                            << int(VK_A);
    QTest::addRow("r") << int(Qt::Key_R) << Aucun << QStringLiteral("r") << int(VK_R);
    QTest::addRow("Y") << int(Qt::Key_Y) << Aucun << QStringLiteral("y") << int(VK_Y);
    // The upper end of the letters, written as a number: A is 65 and Z is 65 + 25 = 90.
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

// True needs both conditions at once: the key is R or Y, and the event is an auto-repeat.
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
    // The last argument is Qt's auto-repeat flag; the text stays empty, so the answer cannot
    // depend on it.
    const QKeyEvent oEvenement(QEvent::KeyPress, touche, Qt::NoModifier, QString(), repetition);
    QCOMPARE(EstRepetitionBuzzer(oEvenement), attendu);
}

void TstTouches::repetitionSysteme_data()
{
    QTest::addColumn<quint32>("message");
    QTest::addColumn<int>("touche");
    QTest::addColumn<quint32>("parametreL");
    QTest::addColumn<bool>("attendu");
    // lParam: repeat count 1, scan code of the key; bit 30 the previous state,
    // bit 31 the transition (set on a release).
    const quint32 Appui = 0x00130001;
    // 0x00130001 with bit 30 added gives 0x40130001. The Y rows reuse the same scan code, so the
    // key must be judged by "touche".
    const quint32 DejaEnfoncee = Appui | (1u << 30);
    const quint32 Relache = Appui | (1u << 30) | (1u << 31);
    const quint32 Bas = MessageToucheEnfoncee;
    QTest::addRow("R, premier appui") << Bas << int(VK_R) << Appui << false;
    QTest::addRow("R déjà enfoncée") << Bas << int(VK_R) << DejaEnfoncee << true;
    QTest::addRow("Y déjà enfoncée") << Bas << int(VK_Y) << DejaEnfoncee << true;
    QTest::addRow("Y, premier appui") << Bas << int(VK_Y) << Appui << false;
    QTest::addRow("Alt+R déjà enfoncée")
        << quint32(MessageToucheSystemeEnfoncee) << int(VK_R) << DejaEnfoncee << true;
    // Bit 30 is set on a release too (0xC0130001), so the bit alone is not enough: the message has
    // to be a key going down.
    QTest::addRow("R relâchée") << quint32(0x0101) << int(VK_R) << Relache << false;
    // Here "touche" carries a character, 'r' = 114, and not a virtual key code.
    QTest::addRow("caractère r") << quint32(0x0102) << int('r') << DejaEnfoncee << false;
    QTest::addRow("A déjà enfoncée") << Bas << int(VK_A) << DejaEnfoncee << false;
    QTest::addRow("flèche déjà enfoncée") << Bas << int(VK_RIGHT) << DejaEnfoncee << false;
}

void TstTouches::repetitionSysteme()
{
    QFETCH(quint32, message);
    QFETCH(int, touche);
    QFETCH(quint32, parametreL);
    QFETCH(bool, attendu);
    QCOMPARE(EstRepetitionSystemeBuzzer(message, quintptr(touche), qintptr(parametreL)), attendu);
}

// The events are only built and passed to functions, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstTouches)
#include "tst_touches.moc"
