// The roll of the author's notes on the title window: its text, when it moves during the pauses of a
// double-click (which depends on whether the roll is scrolling, closed or never built), how it scrolls and
// closes, and that having built it once is remembered for the whole run.

#include "layouts/controls.h"
#include "testsupport.h"
#include "windows/title/creditsroll.h"

using controls::Image;
using controls::Label;
using controls::PictureBox;
using controls::Timer;

namespace {

struct Tick
{
    int pause; // the interval of the pause running at the tick, 0 if none
    double top;
};

} // namespace

class TestCreditsRoll : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void text();
    void firstDoubleClick();
    void doubleClickWhileScrolling();
    void doubleClickAfterClosing();
    void closing();
    void rollReadyOutlivesTheWindow();

private:
    GameWindow *title() const { return m_game->windows().window(QStringLiteral("main")); }
    Label *stage() const { return title()->control<Label>("stage"); }
    // Double-clicks the logos and returns every tick of the roll's timer until the roll is built.
    QList<Tick> doubleClick();
    QList<Tick> ticksFor(int ms);
    void watch(GameWindow *window);

    std::unique_ptr<Game> m_game;
    QList<Tick> m_ticks;
};

void TestCreditsRoll::init()
{
    m_game = testing::makeGame(1.0); // the roll's timer runs in real time, so the pauses do too
    m_game->start();
    m_ticks.clear();
    watch(title());
}

void TestCreditsRoll::watch(GameWindow *window)
{
    // Every tick of this title window's roll timer, with the pause running at that moment.
    connect(window->control<Timer>("Timer1"), &Timer::ticked, this, [this, window] {
        m_ticks << Tick{window->control<Timer>("TmrWait")->interval(), window->control<Label>("stage")->top()};
    });
}

QList<Tick> TestCreditsRoll::doubleClick()
{
    m_ticks.clear();
    QTest::mouseDClick(title()->control<Image>("Image4"), Qt::LeftButton);
    return m_ticks;
}

QList<Tick> TestCreditsRoll::ticksFor(int ms)
{
    m_ticks.clear();
    QTest::qWait(ms);
    return m_ticks;
}

void TestCreditsRoll::text()
{
    const QString roll = creditsRoll();
    const QStringList lines = roll.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 395); // 394 line breaks
    QCOMPARE(lines.at(24), QStringLiteral("안녕하세요.^^"));
    QVERIFY(std::all_of(lines.begin(), lines.begin() + 24, [](const QString &l) { return l.isEmpty(); }));
    QCOMPARE(lines.last(), QStringLiteral("Make by Harin"));
    QVERIFY(!roll.endsWith(QLatin1Char('\n')));
    QCOMPARE(lines.size() - lines.count(QString()), 31);
    QCOMPARE(roll.count(QLatin1Char('\n')), roll.count(QLatin1Char('\r')));
}

void TestCreditsRoll::firstDoubleClick()
{
    const QList<Tick> ticks = doubleClick();
    // While the loading message shows, nothing moves: the timer is off during the 1.4 s pause, and during
    // the 0.5 s pause it ticks but the roll is not ready yet.
    QVERIFY(std::none_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 1400; }));
    QVERIFY(std::any_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 500; }));
    QVERIFY(std::all_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.top == 120; }));
    QCOMPARE(m_game->state().rollReady, 1);

    // The whole roll shows at once, then moves up 40 twips a tick.
    QCOMPARE(stage()->text(), creditsRoll());
    QVERIFY(title()->control<PictureBox>("Picture2")->isVisible());
    QVERIFY(!title()->control<Image>("Image1")->isVisible());
    const QList<Tick> scrolling = ticksFor(550);
    QVERIFY(scrolling.size() >= 3);
    for (int i = 0; i < scrolling.size(); ++i)
        QCOMPARE(scrolling.at(i).top, 120.0 - 40 * (i + 1));
    // The pixel position follows the twips, so steps of 2⅔ pixels never drift.
    QCOMPARE(stage()->y(), layouts::toPixels(stage()->top()));
}

void TestCreditsRoll::doubleClickWhileScrolling()
{
    doubleClick();
    ticksFor(300);
    const QList<Tick> ticks = doubleClick();
    // Put back to 120, then moving on during both pauses, since the timer still runs and the roll is ready.
    const auto moving = [](int pause) {
        return [pause](const Tick &t) { return t.pause == pause && t.top < 120; };
    };
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), moving(1400)) >= 10);
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), moving(500)) >= 3);
    QVERIFY(stage()->top() <= 120 - 40 * 15);
}

void TestCreditsRoll::doubleClickAfterClosing()
{
    doubleClick();
    QTest::mouseClick(title()->control<Image>("Image7"), Qt::LeftButton);
    const QList<Tick> ticks = doubleClick();
    // No tick during the 1.4 s pause (the timer was switched off), but the roll moves during the 0.5 s one.
    QVERIFY(std::none_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 1400; }));
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 500 && t.top < 120; })
            >= 3);
}

void TestCreditsRoll::closing()
{
    // Closing when no roll is open changes nothing visible.
    QTest::mouseClick(title()->control<Image>("Image7"), Qt::LeftButton);
    QVERIFY(title()->control<Image>("Image1")->isVisible());

    doubleClick();
    ticksFor(250);
    QTest::mouseClick(title()->control<Image>("Image7"), Qt::LeftButton);
    QCOMPARE(stage()->top(), 120.0);
    QVERIFY(title()->control<Image>("Image1")->isVisible());
    QVERIFY(!title()->control<PictureBox>("Picture2")->isVisible());
    QVERIFY(!title()->control<Timer>("Timer1")->isEnabled());
    QCOMPARE(stage()->text(), creditsRoll()); // the text stays
    QCOMPARE(ticksFor(300).size(), 0);
    // The menu's click areas were never hidden by the roll.
    for (const char *name : {"a_new", "a_load", "a_maker", "a_exit"})
        QVERIFY(title()->control<Image>(name)->isVisible());
}

void TestCreditsRoll::rollReadyOutlivesTheWindow()
{
    doubleClick();
    QTest::mouseClick(title()->control<Image>("a_new"), Qt::LeftButton);
    m_game->windows().handOver(m_game->windows().window(QStringLiteral("newform")), QStringLiteral("main"));
    QCOMPARE(m_game->state().rollReady, 1);
    // The window came back as designed, but the roll now moves as soon as its timer runs.
    QCOMPARE(stage()->text(), QStringLiteral("텍스트내용 불러오는중. 이게 없으니 프로그램이 꺼져버리네요."));
    watch(title());
    const QList<Tick> ticks = doubleClick();
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 500 && t.top < 120; })
            >= 3);
}

MORASTORY_TEST_MAIN(TestCreditsRoll)
#include "tst_creditsroll.moc"
