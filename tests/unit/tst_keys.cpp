// The key table: one meaning for a key in each place (a clash is a row too many), the modifiers that make a
// key another key (Shift+A is not A, Ctrl with a key is no skip), the letters a text box types, and the help's
// lines made from the rows. (tst_inputmethod presses every key in Hangul mode, on the real input methods.)

#include "keys/keys.h"
#include "testsupport.h"

#include <QKeyEvent>
#include <QSet>

using keys::Action;
using keys::Place;
using keys::Places;

Q_DECLARE_METATYPE(keys::Action)

namespace {

// Every single place, for the checks that go place by place.
QList<Place> everyPlace()
{
    QList<Place> places;
    for (unsigned bit = 1; bit <= unsigned(Place::HelpText); bit <<= 1)
        places << Place(bit);
    return places;
}

QString describe(const keys::Row &row)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(row.name)).arg(row.key, 0, 16);
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void oneMeaningAPlace();
    void everyRowSomewhere();
    void meaning_data();
    void meaning();
    void helpLines();
};

void TestKeys::oneMeaningAPlace()
{
    // Two rows that give one key in one place two different actions would leave the game to pick one: the
    // table settles every such clash itself. The same action twice (Escape puts the maker card away and opens
    // the menu: both are Back) is one meaning.
    for (Place place : everyPlace()) {
        QHash<QPair<int, int>, const keys::Row *> seen;
        for (const keys::Row &row : keys::table()) {
            if (row.gesture != keys::Gesture::Key || row.action == Action::None || !(row.where & place))
                continue;
            const QPair<int, int> chord(row.key, int(row.modifiers));
            if (const keys::Row *other = seen.value(chord))
                QVERIFY2(
                    other->action == row.action,
                    qPrintable(
                        QStringLiteral("%1 means two things in place %2").arg(describe(row)).arg(unsigned(place))));
            seen.insert(chord, &row);
        }
    }
}

void TestKeys::everyRowSomewhere()
{
    for (const keys::Row &row : keys::table()) {
        QVERIFY2(row.where, qPrintable(describe(row)));
        QVERIFY2(*row.name && *row.what, qPrintable(describe(row)));
        QVERIFY2((row.gesture == keys::Gesture::Key) == (row.key != 0), qPrintable(describe(row)));
    }
}

void TestKeys::meaning_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<Action>("action");
    const int story = int(Place::Intro);
    QTest::newRow("A") << int(Qt::Key_A) << 0 << story << false << Action::AutoForward;
    QTest::newRow("Shift+A is not A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << story << false
                                      << Action::Accessibility;
    QTest::newRow("Shift+A in a text box is a letter")
        << int(Qt::Key_A) << int(Qt::ShiftModifier) << int(Place::NewGame) << true << Action::None;
    QTest::newRow("Ctrl+A is not A") << int(Qt::Key_A) << int(Qt::ControlModifier) << story << false << Action::None;
    QTest::newRow("A in a text box is a letter") << int(Qt::Key_A) << 0 << story << true << Action::None;
    QTest::newRow("M everywhere") << int(Qt::Key_M) << 0 << int(Place::Loading) << false << Action::Mute;
    QTest::newRow("M in a text box is a letter") << int(Qt::Key_M) << 0 << int(Place::Spell) << true << Action::None;
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << story << false
                                         << Action::Press;
    QTest::newRow("Ctrl+Enter is no step")
        << int(Qt::Key_Return) << int(Qt::ControlModifier) << story << false << Action::None;
    QTest::newRow("Shift+F10 in the city")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << int(Place::City) << false << Action::RightPress;
    QTest::newRow("F10 alone is nothing") << int(Qt::Key_F10) << 0 << int(Place::City) << false << Action::None;
    QTest::newRow("Escape in the new-game window")
        << int(Qt::Key_Escape) << 0 << int(Place::NewGame) << false << Action::None;
    QTest::newRow("Up in a story window") << int(Qt::Key_Up) << 0 << story << false << Action::History;
    QTest::newRow("Up in a panel") << int(Qt::Key_Up) << 0 << int(Place::Panel) << false << Action::Previous;
    QTest::newRow("PageDown in the history")
        << int(Qt::Key_PageDown) << 0 << int(Place::History) << false << Action::CloseAtBottom;
    QTest::newRow("Tab is Qt's") << int(Qt::Key_Tab) << 0 << int(Place::Title) << false << Action::None;
}

void TestKeys::meaning()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, where);
    QFETCH(bool, textBox);
    QFETCH(Action, action);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(keys::actionFor(&event, Places::fromInt(where), textBox), action);
}

void TestKeys::helpLines()
{
    // Each part of the help under its heading once, and every row's input named on a line with what it does:
    // a row added to the table is a line of the help, or a name on one. (No catalogue is loaded: Korean.)
    QSet<QString> headings;
    QHash<QString, QStringList> named; // what a line says it does -> the names on it
    for (const keys::HelpLine &line : keys::helpLines()) {
        if (line.keys.isEmpty()) {
            QVERIFY2(!headings.contains(line.what), qPrintable(line.what));
            headings << line.what;
            continue;
        }
        QVERIFY2(!headings.isEmpty(), qPrintable(line.keys));
        named[testing::plain(line.what)] += testing::plain(line.keys).split(QStringLiteral(", "));
    }
    QCOMPARE(headings.size(), 5);
    for (const keys::Row &row : keys::table())
        QVERIFY2(named.value(QString::fromUtf8(row.what)).contains(QString::fromUtf8(row.name)),
                 qPrintable(describe(row)));
}

MORASTORY_UNIT_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
