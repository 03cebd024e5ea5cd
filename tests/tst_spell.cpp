// The spell window: opened from the city by the right button, the same window shown again; the spell check
// on every tick, revealing the spell and casting it; one message at a time.

#include "layouts/controls.h"
#include "story/dialogue.h"
#include "testsupport.h"
#include "windows/city/citywindow.h"
#include "windows/spell/spellwindow.h"

#include <QFile>

using controls::Image;
using controls::Label;
using namespace savedrecord;

// Drives a real game through its window manager and checks the controls, the saved record and the
// message boxes. init() deletes the record and builds a new game before each test and each data
// row, so a test first writes the record values it needs and then calls open(). One test calls
// check() directly, while the last leaves it to the window's timer; both have a MessageCatcher in
// place before a message can appear.
class TestSpell : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Destroys the old game before the next init(), whose assignment would otherwise build the new
    // one while the old was still alive.
    void cleanup() { m_game.reset(); }

    void rightButton();
    void spell_data();
    void spell();
    void oneMessageAtATime();

private:
    template<class W>
    W *open(const char *name)
    {
        m_game->windows().show(QString::fromLatin1(name));
        return qobject_cast<W *>(m_game->windows().window(QString::fromLatin1(name)));
    }

    std::unique_ptr<Game> m_game;
    QStringList m_created;
};

void TestSpell::init()
{
    QFile::remove(location());
    testing::log().clear();
    m_created.clear();
    m_game = testing::makeGame(0.02);
    connect(&m_game->windows(), &WindowManager::windowCreated, this, [this](const QString &n) { m_created << n; });
}

void TestSpell::rightButton()
{
    auto *city = open<CityWindow>("newcity");
    auto *area = city->control<Image>("Image3");
    QTest::mouseClick(area, Qt::RightButton);
    QVERIFY(m_game->windows().window(QStringLiteral("magic")));
    // The counter is still at its opening value of 1, so a right click moves no dialogue step on.
    QCOMPARE(city->dialogue().counter(), 1);
    // Again: the same spell window, shown again.
    GameWindow *spell = m_game->windows().window(QStringLiteral("magic"));
    spell->hide();
    QTest::mouseClick(area, Qt::RightButton);
    QCOMPARE(m_game->windows().window(QStringLiteral("magic")), spell);
    QVERIFY(spell->isVisible());
    QCOMPARE(m_created.count(QStringLiteral("magic")), 1);
    QCOMPARE(city->dialogue().counter(), 1);
}

// The rows pin down an ordering comparison, not a match. "순" is a prefix of "순간" and so sorts
// before it and reveals nothing, while "하" sorts after both limits. "순간가" passes the full phrase
// because 가 sorts after the space that the phrase has in the same place. With no name saved, the
// phrase shrinks to "순간 방갈로".
void TestSpell::spell_data()
{
    QTest::addColumn<QString>("move"); // "-": absent
    QTest::addColumn<QString>("name"); // "-": absent
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("revealed");
    QTest::addColumn<bool>("message");
    QTest::newRow("empty") << "1" << "가나다" << "" << false << false;
    QTest::newRow("순") << "1" << "가나다" << "순" << false << false;
    QTest::newRow("순간") << "1" << "가나다" << "순간" << true << false;
    QTest::newRow("the first words") << "1" << "가나다" << "순간 가나" << true << false;
    QTest::newRow("the spell words") << "1" << "가나다" << "순간 가나다방갈로" << true << true;
    QTest::newRow("the spell words and more") << "1" << "가나다" << "순간 가나다방갈로요" << true << true;
    QTest::newRow("하 orders after 순") << "1" << "가나다" << "하" << true << true;
    QTest::newRow("순간 then a syllable") << "1" << "가나다" << "순간가" << true << true;
    QTest::newRow("move 0") << "0" << "가나다" << "순간 가나다방갈로" << false << false;
    QTest::newRow("move absent") << "-" << "가나다" << "순간 가나다방갈로" << false << false;
    QTest::newRow("name absent") << "1" << "-" << "순간 방갈로" << true << true;
    QTest::newRow("markup in the name") << "1" << "<b>" << "순간 <b>방갈로" << true << true;
}

void TestSpell::spell()
{
    QFETCH(QString, move);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, revealed);
    QFETCH(bool, message);
    // "-" leaves the key out of the record altogether, which is a different case from saving an
    // empty value.
    if (move != QLatin1String("-"))
        QVERIFY(write(kMove, move));
    if (name != QLatin1String("-"))
        QVERIFY(write(kName, name));
    auto *spell = open<SpellWindow>("magic");
    QVERIFY(spell);
    QCOMPARE(spell->focusWidget(), spell->control<controls::TextBox>("Text1"));
    spell->control<controls::TextBox>("Text1")->setText(typed);
    testing::MessageCatcher catcher;
    // Called directly, so the result does not depend on when the timer ticks.
    spell->check();
    QCOMPARE(spell->control<controls::Frame>("Frame1")->title(), revealed ? QStringLiteral("순간이동마법") : QStringLiteral("마법설명"));
    QCOMPARE(spell->control<Label>("Label1")->text(),
             revealed ? QStringLiteral("이 마법은 순간이동을 하는 마법 입니다. ") : QStringLiteral("마법설명이 여기에 보입니다."));
    QCOMPARE(catcher.texts, message ? QStringList{"방으로 이동중 입니다."} : QStringList{});
    QVERIFY(spell->isVisible());
}

void TestSpell::oneMessageAtATime()
{
    QVERIFY(write(kMove, "1") && write(kName, "가"));
    auto *spell = open<SpellWindow>("magic");
    spell->control<controls::TextBox>("Text1")->setText(QStringLiteral("순간 가방갈로"));
    testing::MessageCatcher catcher;
    catcher.holdFor = 150; // the player leaves the message open for about three seconds
    QTest::qWait(4500);
    // The timer ticked every 800 ms meanwhile, but only ever one message was open; once it was closed, the
    // next tick showed it again.
    QCOMPARE(catcher.mostAtOnce, 1);
    QVERIFY(catcher.texts.size() >= 1);
    // By those times the first message opens near 800 ms and closes near 3800, and the second
    // opens near 4000. A third could not come before about 7000, well after the 4500 ms wait.
    QVERIFY(catcher.texts.size() <= 2);
}

MORASTORY_TEST_MAIN(TestSpell)
#include "tst_spell.moc"
