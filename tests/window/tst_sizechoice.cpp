// The game's size has one owner: what the player chose (the preference, as a new start finds it, or asked for
// with the keys and the slider) is shown rounded to the nearer step of 25 % and within 1× and what the screen
// has room for, while the store keeps what the player chose; what follows the size is told once per change.
// (On a screen of 1920 × 1080, which has room for 2×.)

#include "aids/aids.h"
#include "aids/size.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "testsupport.h"

#include <QSignalSpy>

class TestSizeChoice : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { freshGame(); }
    void cleanup()
    {
        m_game.reset();
        preferences::write(preferences::kScale, 100);
    }

    void storedChoiceAtStart_data();
    void storedChoiceAtStart();
    void askedForSize_data();
    void askedForSize();
};

void TestSizeChoice::storedChoiceAtStart_data()
{
    QTest::addColumn<QByteArray>("stored"); // as the store holds it when the game starts
    QTest::addColumn<int>("shown"); // percent
    QTest::addColumn<int>("kept"); // what the preference reads as afterwards
    QTest::newRow("a step") << QByteArray("150") << 150 << 150;
    QTest::newRow("between steps, nearer the one below") << QByteArray("112") << 100 << 112;
    QTest::newRow("between steps, nearer the one above") << QByteArray("113") << 125 << 113;
    QTest::newRow("larger than the screen has room for") << QByteArray("300") << 200 << 300;
    QTest::newRow("twice, as earlier versions wrote it") << QByteArray("2") << 200 << 200;
    QTest::newRow("above the range") << QByteArray("401") << 100 << 100;
}

void TestSizeChoice::storedChoiceAtStart()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, shown);
    QFETCH(int, kept);
    QCOMPARE(aids::size().largest(), 2.0);
    m_game.reset();
    QVERIFY(testing::putInStore("[preferences]\nscale=" + stored + "\n"));
    makeGame();
    QCOMPARE(aids::size().percent(), shown);
    QCOMPARE(aids::scale(), shown / 100.0);
    QCOMPARE(preferences::read(preferences::kScale), kept);
    GameWindow *title = open(WindowId::Title);
    QVERIFY(title);
    QCOMPARE(title->size(), testing::designedSize(layouts::title(), shown / 100.0));
}

void TestSizeChoice::askedForSize_data()
{
    QTest::addColumn<int>("from"); // the size before, percent
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown"); // and stored
    QTest::newRow("a step") << 100 << 175 << 175;
    QTest::newRow("between steps, nearer the one below") << 100 << 137 << 125;
    QTest::newRow("between steps, nearer the one above") << 100 << 138 << 150;
    QTest::newRow("below 1×") << 150 << 60 << 100;
    QTest::newRow("larger than the screen has room for") << 100 << 300 << 200;
    QTest::newRow("the size it is") << 150 << 150 << 150;
    QTest::newRow("rounds to the size it is") << 150 << 160 << 150;
    QTest::newRow("larger than the room, from the largest") << 200 << 225 << 200;
}

void TestSizeChoice::askedForSize()
{
    QFETCH(int, from);
    QFETCH(int, asked);
    QFETCH(int, shown);
    aids::Size &size = aids::size();
    size.choose(from);
    QCOMPARE(size.percent(), from);
    QSignalSpy changed(&size, &aids::Size::changed);
    int followed = 0;
    QObject follower;
    aids::onChange(&follower, [&] { ++followed; });
    int stored = 0;
    preferences::onChange(preferences::kScale, &follower, [&] { ++stored; });

    size.choose(asked);
    QCOMPARE(size.percent(), shown);
    QCOMPARE(preferences::read(preferences::kScale), shown);
    // Stored every time the player asks, told only when the size changes.
    QCOMPARE(stored, 1);
    QCOMPARE(changed.size(), shown == from ? 0 : 1);
    QCOMPARE(followed, changed.size());
    QCOMPARE(size.told(), QStringLiteral("크기: %1%").arg(shown));
}

MORASTORY_TEST_MAIN(TestSizeChoice)
#include "tst_sizechoice.moc"
