// The roll of the author's notes on the title window: its text piece by piece, with the line breaks before
// each, and its last line in either edition; when it moves during the pauses of a double-click (which depends
// on whether the roll is scrolling, closed or never built), how it scrolls and closes, and that having built it
// once is remembered for the whole run.

#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/timer.h"
#include "save/preferences.h"
#include "testsupport.h"
#include "windows/title/creditsroll.h"
#include "windows/title/titlewindow.h"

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

struct Piece
{
    int breaks; // CR LF line breaks just before the piece
    QString text;
};

// Takes the roll apart: each piece of text with the line breaks before it. Line breaks after the last piece
// make one more piece, an empty one.
QList<Piece> pieces(const QString &roll)
{
    const QString crlf = QStringLiteral("\r\n");
    QList<Piece> result;
    qsizetype at = 0;
    while (at < roll.size()) {
        int breaks = 0;
        while (QStringView(roll).sliced(at).startsWith(crlf)) {
            ++breaks;
            at += crlf.size();
        }
        qsizetype end = roll.indexOf(crlf, at);
        if (end < 0)
            end = roll.size();
        result.append({ breaks, roll.sliced(at, end - at) });
        at = end;
    }
    return result;
}

// Has Hangul syllables.
bool isKorean(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= QChar(0xAC00) && c <= QChar(0xD7A3); });
}

} // namespace

class TestCreditsRoll : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void text_data();
    void text();
    void lastLine_data();
    void lastLine();
    void firstDoubleClick();
    void doubleClickWhileScrolling();
    void doubleClickAfterClosing();
    void closing();
    void rollReadyOutlivesTheWindow();

private:
    GameWindow *title() const { return windows().window(WindowId::Title); }
    Label *stage() const { return title()->control<Label>("stage"); }
    // Double-clicks the logos and returns every tick of the roll's timer until the roll is built.
    QList<Tick> doubleClick();
    QList<Tick> ticksFor(int ms);
    void watch(GameWindow *window);

    QList<Tick> m_ticks;
};

void TestCreditsRoll::init()
{
    if (QTest::currentTestFunction() == QByteArrayView("text")
        || QTest::currentTestFunction() == QByteArrayView("lastLine"))
        return; // the text alone needs no window
    makeGame(1.0); // the roll's timer runs in real time, so the pauses do too
    m_game->start();
    m_ticks.clear();
    watch(title());
}

void TestCreditsRoll::watch(GameWindow *window)
{
    // Every tick of this title window's roll timer, with the pause running at that moment.
    connect(window->control<Timer>("Timer1"), &Timer::ticked, this, [this, window] {
        m_ticks << Tick { window->control<Timer>("TmrWait")->interval(), window->control<Label>("stage")->top() };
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

void TestCreditsRoll::text_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("breaks");
    QTest::addColumn<QString>("piece"); // null where the wording is the game's own: one line of Korean
    QTest::addRow("1") << 1 << 24 << QStringLiteral("안녕하세요.^^");
    QTest::addRow("2") << 2 << 19 << QString();
    QTest::addRow("3") << 3 << 9 << QStringLiteral("각 게임제작자에게 질문도 안하고 말이죠. ^^");
    QTest::addRow("4") << 4 << 11 << QStringLiteral("사실 지금 여러분이 보고있는 화면 제작에도 하루가걸리고,");
    QTest::addRow("5") << 5 << 2 << QStringLiteral("몇일이지나고, 메인에도 매우 신경썼습니다. ㅡㅡ;;");
    QTest::addRow("6") << 6 << 9 << QStringLiteral("평범해 보이지만..-_-나름 기술을 많이 사용했어요.");
    QTest::addRow("7") << 7 << 5 << QStringLiteral("그냥 공부용으로 만든 프로그램이네요.");
    QTest::addRow("8") << 8 << 16 << QStringLiteral("설계하는게 무척 힘드네요.");
    QTest::addRow("9") << 9 << 9 << QStringLiteral("그냥 혼자서 끄적그적 거리다가 만들어봅니다.");
    QTest::addRow("10") << 10 << 6
                        << QStringLiteral("캐릭터 움직이는 부분까지도 구현되어있는데 말이죠 공개가 안되있답니다.");
    QTest::addRow("11") << 11 << 9 << QStringLiteral("만들던도중... 저장안해서 게임 거의 완성해놓고 날려먹었어요.");
    QTest::addRow("12")
        << 12 << 9
        << QStringLiteral("요긴 저의 생각을 담은것이기 때문에^^ 이제 질리신분은 특별한것이 없으니 그만 보시구요.ㅋㅋ");
    QTest::addRow("13") << 13 << 27 << QStringLiteral("많이 기다리셨군요. 지금부터 저의 소개를 잠깐 하겠습니다.");
    QTest::addRow("14") << 14 << 8 << QString();
    QTest::addRow("15") << 15 << 8 << QString();
    QTest::addRow("16") << 16 << 4 << QString();
    QTest::addRow("17")
        << 17 << 7
        << QStringLiteral("저의 소개는 이정도로 끝난것으로 하겠습니다. 다음이야기도 있으니 기다리실분은 기다리세요");
    QTest::addRow("18") << 18 << 37 << QStringLiteral("아, 지금까지 내용을 써놓고 기다리고, 버그 찾느라 정신없네요.");
    QTest::addRow("19") << 19 << 13 << QString();
    QTest::addRow("20") << 20 << 1 << QString();
    QTest::addRow("21") << 21 << 10 << QStringLiteral("^^");
    QTest::addRow("22") << 22 << 12 << QStringLiteral("흠.......");
    QTest::addRow("23") << 23 << 10 << QStringLiteral("할 이야기가 없으므로 이번이야기도 끝.");
    QTest::addRow("24") << 24 << 30 << QStringLiteral("흠 혹시 메모리가 부족할지 걱정이 되기도 합니다.");
    QTest::addRow("25") << 25 << 6
                        << QStringLiteral(
                               "프로그램 만들어서 CD용으로 팔아도, 다운로드 받는사람때문에 팔아서 돈벌긴 힘들겁니다.");
    QTest::addRow("26") << 26 << 6 << QStringLiteral("아 이번이야기도 끝,^^");
    QTest::addRow("27") << 27 << 44 << QString();
    QTest::addRow("28") << 28 << 8 << QStringLiteral("이게 이 프로그램이 용량 대부분을 차지하겠지요. 아깝기도 하지요.");
    QTest::addRow("29") << 29 << 6 << QStringLiteral("이제 그만하겠습니다.");
    QTest::addRow("30") << 30 << 15 << QStringLiteral("아 이제 진짜로 끝입니다. 즐거운게임 하세요.");
    QTest::addRow("31") << 31 << 14 << QStringLiteral("Make by Harin");
}

void TestCreditsRoll::text()
{
    QFETCH(int, index);
    QFETCH(int, breaks);
    QFETCH(QString, piece);
    const QList<Piece> roll = pieces(creditsRoll().shown());
    QCOMPARE(roll.size(), 31); // and nothing after the last piece
    const Piece &actual = roll.at(index - 1);
    QCOMPARE(actual.breaks, breaks);
    if (!piece.isNull()) {
        QCOMPARE(actual.text, piece);
    } else {
        QVERIFY(!actual.text.contains(QLatin1Char('\r')) && !actual.text.contains(QLatin1Char('\n')));
        QVERIFY2(isKorean(actual.text), qPrintable(actual.text));
    }
}

void TestCreditsRoll::lastLine_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("line");
    // The author's own English stays in the Korean edition; the English edition puts it right.
    QTest::newRow("Korean") << int(i18n::LanguageChoice::Korean) << QStringLiteral("Make by Harin");
    QTest::newRow("English") << int(i18n::LanguageChoice::English) << QStringLiteral("Made by Harin");
}

void TestCreditsRoll::lastLine()
{
    QFETCH(int, choice);
    QFETCH(QString, line);
    QVERIFY(preferences::write(preferences::kLanguage, choice));
    QCoreApplication::processEvents();
    const QList<Piece> roll = pieces(creditsRoll().shown());
    preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::Automatic));
    QCOMPARE(roll.size(), 31);
    QCOMPARE(roll.last().breaks, 14);
    QCOMPARE(roll.last().text, line);
}

void TestCreditsRoll::firstDoubleClick()
{
    const QList<Tick> ticks = doubleClick();
    // While the loading message shows, nothing moves: the timer is off during the 1.4 s pause, and during
    // the 0.5 s pause it ticks but the roll is not ready yet.
    QVERIFY(std::none_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 1400; }));
    QVERIFY(std::any_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 500; }));
    QVERIFY(std::all_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.top == 120; }));
    QCOMPARE(m_game->runValue<TitleWindow::RunState>().rollReady, 1);

    // The whole roll shows at once, then moves up 40 twips a tick.
    QCOMPARE(stage()->text(), creditsRoll().shown());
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
    const auto moving = [](int pause) { return [pause](const Tick &t) { return t.pause == pause && t.top < 120; }; };
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), moving(1400)) >= 10);
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), moving(500)) >= 3);
    QVERIFY(stage()->top() <= 120 - 40 * 15);
}

void TestCreditsRoll::doubleClickAfterClosing()
{
    doubleClick();
    click(title(), "Image7");
    const QList<Tick> ticks = doubleClick();
    // No tick during the 1.4 s pause (the timer was switched off), but the roll moves during the 0.5 s one.
    QVERIFY(std::none_of(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 1400; }));
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 500 && t.top < 120; })
            >= 3);
}

void TestCreditsRoll::closing()
{
    // Closing when no roll is open changes nothing visible.
    click(title(), "Image7");
    QVERIFY(title()->control<Image>("Image1")->isVisible());

    doubleClick();
    ticksFor(250);
    click(title(), "Image7");
    QCOMPARE(stage()->top(), 120.0);
    QVERIFY(title()->control<Image>("Image1")->isVisible());
    QVERIFY(!title()->control<PictureBox>("Picture2")->isVisible());
    QVERIFY(!title()->control<Timer>("Timer1")->isEnabled());
    QCOMPARE(stage()->text(), creditsRoll().shown()); // the text stays
    QCOMPARE(ticksFor(300).size(), 0);
    // The menu's click areas were never hidden by the roll.
    for (const char *name : { "a_new", "a_load", "a_maker", "a_exit" })
        QVERIFY(title()->control<Image>(name)->isVisible());
}

void TestCreditsRoll::rollReadyOutlivesTheWindow()
{
    doubleClick();
    click(title(), "a_new");
    windows().handOver(windows().window(WindowId::NewGame), WindowId::Title);
    QCOMPARE(m_game->runValue<TitleWindow::RunState>().rollReady, 1);
    // The window came back as designed, but the roll now moves as soon as its timer runs.
    QCOMPARE(stage()->text(), QStringLiteral("텍스트내용 불러오는중. 이게 없으니 프로그램이 꺼져버리네요."));
    watch(title());
    const QList<Tick> ticks = doubleClick();
    QVERIFY(std::count_if(ticks.begin(), ticks.end(), [](const Tick &t) { return t.pause == 500 && t.top < 120; })
            >= 3);
}

MORASTORY_TEST_MAIN(TestCreditsRoll)
#include "tst_creditsroll.moc"
