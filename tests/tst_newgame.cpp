// The new-game window through its real widgets: the ID box (five characters as the player sees them),
// the empty-ID warning with its flashes, starting a game (the saved record reset, the four message lines,
// on to the loading window), the back button, and storms of clicks that must still leave the window once.

#include "layouts/controls.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

using controls::Image;
using controls::Label;
using controls::TextBox;
using namespace savedrecord;
using testing::log;

namespace {

const QString kWarning = QStringLiteral("아이디가 공백입니다. 아이디를 써주세요!");
// The four messages stand in one label, separated by CR LF, so startGame() can compare the label's
// final text with this single string.
const QString kFourLines = QStringLiteral("이전데이터/아이디 초기화중\r\n이름설정중\r\n아이템 제거중\r\n스테이지 설정중");

// Without the file the saved values read as empty, which storm() relies on when it expects "||".
void clearRecord()
{
    QFile::remove(location());
}

// Story, name and move in one string, so that a single comparison shows whether the record was
// touched: "2||" has only the story set.
QString recordState()
{
    return read(kStory) + "|" + read(kName) + "|" + read(kMove);
}

// Watches the background of the ID box.
class BackgroundLog : public QObject
{
public:
    // Watching lasts as long as this object does; Qt drops a destroyed filter from the watched box
    // by itself.
    explicit BackgroundLog(QWidget *box)
    {
        box->installEventFilter(this);
    }
    QStringList colours;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            colours << static_cast<QWidget *>(watched)->palette().color(QPalette::Base).name();
        // False passes the event on, so the box still reacts to its new palette.
        return false;
    }
};

} // namespace

class TestNewGame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void opening();
    void idLimit_data();
    void idLimit();
    void emptyIdWarning();
    void startGame_data();
    void startGame();
    void back();
    void storm_data();
    void storm();

private:
    GameWindow *newGame() const { return m_game->windows().window(QStringLiteral("newform")); }
    void open();
    // The warning or fade that follows runs within the click, so this returns only once it is
    // over. Whatever has to be observed in between must be connected to a signal beforehand.
    void click(GameWindow *w, const char *name) { QTest::mouseClick(w->control<Image>(name), Qt::LeftButton); }

    std::unique_ptr<Game> m_game;
    QStringList m_created;
    // Kept at the moment of closing, because the label can no longer be read once click() has
    // returned.
    QString m_labelAtClose;
    QPointer<GameWindow> m_window; // the new-game window, also while it closes
};

void TestNewGame::init()
{
    clearRecord();
    // The log is shared between tests, so the entries of the previous one must go before exact
    // comparisons are made.
    log().clear();
    m_created.clear();
    m_labelAtClose.clear();
    m_game = testing::makeGame();
    // Both connections are made before a window is shown, so that the first one is recorded too.
    connect(&m_game->windows(), &WindowManager::windowCreated, this, [this](const QString &n) {
        m_created << n;
        if (n == QLatin1String("newform"))
            m_window = newGame();
    });
    connect(&m_game->windows(), &WindowManager::windowClosed, this, [this](const QString &n) {
        // The closing goes into the same log as the music calls, which lets back() check the order
        // between them.
        log() << "closed " + n;
        if (n == QLatin1String("newform") && m_window)
            m_labelAtClose = m_window->control<Label>("Label1")->text();
    });
}

void TestNewGame::open()
{
    m_game->windows().show(QStringLiteral("newform"));
    QVERIFY(newGame());
}

void TestNewGame::opening()
{
    open();
    QCOMPARE(log(), QStringList({"newform open Bangor.mp3", "newform play Bangor.mp3"}));
    QCOMPARE(newGame()->volumeControl()->volume(), 100);
    QCOMPARE(newGame()->alpha(), 255);
    auto *id = newGame()->control<TextBox>("Text1");
    QCOMPARE(newGame()->focusWidget(), id);
    QCOMPARE(id->maxCharacters(), 5);
    QCOMPARE(id->text(), QString());
    QCOMPARE(newGame()->control<Label>("Label1")->text(), QString());
}

void TestNewGame::idLimit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("kept");
    QTest::newRow("typed Latin") << "abcdefg" << false << "abcde";
    QTest::newRow("typed Hangul") << "가나다라마바" << false << "가나다라마";
    QTest::newRow("pasted Hangul") << "가나다라마바사" << true << "가나다라마";
    const QString smile = QString::fromUtf8("😀");
    // Each emoji takes two UTF-16 units, so the five that are kept are ten units long. A limit
    // counted in units would stop after two and a half.
    QTest::newRow("pasted, outside the basic plane") << smile.repeated(7) << true << smile.repeated(5);
    // Four syllables and one emoji are five characters but six units. Cutting at five units would
    // leave half a surrogate pair.
    QTest::newRow("pasted, mixed: never half a character") << "가나다라" + smile + smile << true << "가나다라" + smile;
    const QString accented = QStringLiteral("e\u0301");
    // Each "e" with its accent is two code points but one character to the player: twelve go in
    // and ten stay.
    QTest::newRow("pasted, combining marks count once") << accented.repeated(6) << true << accented.repeated(5);
    QTest::newRow("five spaces") << "       " << false << "     ";
}

void TestNewGame::idLimit()
{
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, kept);
    open();
    auto *id = newGame()->control<TextBox>("Text1");
    // Pasted text arrives in one piece, so the limit has to shorten it, not merely refuse further
    // keys.
    if (paste)
        id->insert(typed);
    else
        testing::type(id, typed);
    QCOMPARE(id->text(), kept);
    // More typing at the end changes nothing.
    testing::type(id, "z");
    QCOMPARE(id->text(), kept);
}

void TestNewGame::emptyIdWarning()
{
    // A story saved beforehand makes a wrongly started game visible, as that would set it to 1.
    QVERIFY(write(kStory, "2"));
    open();
    auto *label = newGame()->control<Label>("Label1");
    BackgroundLog backgrounds(newGame()->control<TextBox>("Text1"));
    QString labelDuringFlashes;
    auto *timer = newGame()->control<controls::Timer>("TmrWait");
    connect(timer, &controls::Timer::ticked, this, [&] {
        // The warning is gone again when the click returns, so the text is caught at a tick of the
        // pause between flashes. Once a text has been caught, later ticks leave it alone.
        if (labelDuringFlashes.isEmpty())
            labelDuringFlashes = label->text();
    });

    click(newGame(), "Image2");

    QCOMPARE(labelDuringFlashes, kWarning);
    const QString cyan = QStringLiteral("#c0ffff"), white = QStringLiteral("#ffffff");
    // Three flashes of cyan and white, ending on white so that the box is left in its normal
    // colour.
    QCOMPARE(backgrounds.colours, QStringList({cyan, white, cyan, white, cyan, white}));
    QCOMPARE(label->text(), QString());
    QCOMPARE(recordState(), QStringLiteral("2||"));
    QCOMPARE(m_game->windows().openWindows(), QStringList{"newform"});
}

void TestNewGame::startGame_data()
{
    QTest::addColumn<QString>("id");
    // A blank counts as an ID: only a truly empty box brings up the warning.
    QTest::newRow("one space") << " ";
    QTest::newRow("five Hangul syllables") << "가나다라마";
    QTest::newRow("markup stays text") << "<b>";
}

void TestNewGame::startGame()
{
    QFETCH(QString, id);
    // An earlier game, in the city with the spell: a new game overwrites it without asking.
    QVERIFY(write(kStory, "2") && write(kName, "옛날") && write(kMove, "1"));
    open();
    testing::type(newGame()->control<TextBox>("Text1"), id);
    click(newGame(), "Image2");

    QCOMPARE(read(kStory), QStringLiteral("1"));
    QCOMPARE(read(kName), id);
    QCOMPARE(read(kMove), QStringLiteral("0"));
    QCOMPARE(m_labelAtClose, kFourLines);
    // Only asks that the loading window was created, since with the story at 1 that window goes on
    // to open the intro.
    QVERIFY(m_created.contains(QStringLiteral("load")));
    QCOMPARE(log().count(QStringLiteral("closed newform")), 1);
    QVERIFY(!m_game->windows().openWindows().contains(QStringLiteral("newform")));
}

void TestNewGame::back()
{
    QVERIFY(write(kStory, "2") && write(kName, "옛날") && write(kMove, "1"));
    open();
    testing::type(newGame()->control<TextBox>("Text1"), "새이름");
    // Drops the entries for opening and playing the music, so that the log begins with what the
    // back button causes.
    log().clear();
    click(newGame(), "Image1");
    QCOMPARE(m_game->windows().openWindows(), QStringList{"main"});
    QCOMPARE(recordState(), QStringLiteral("2|옛날|1"));
    // The music is stopped and closed before the window reports itself closed. Only the first
    // three entries are compared, which leaves room for those of the title window.
    QCOMPARE(log().mid(0, 3), QStringList({"newform stop Bangor.mp3", "newform close Bangor.mp3", "closed newform"}));
}

void TestNewGame::storm_data()
{
    // What is clicked first, and what is clicked again at every step of the warning or fade that follows.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("storm");
    QTest::addColumn<QString>("next");
    // The first click only warns. An ID is typed during the warning, so the next start click is
    // valid and wins over the back clicks after it.
    QTest::newRow("start with an empty ID, then type and start during the warning, then back")
        << "" << "Image2" << QStringList{"type", "Image2", "Image1", "Image2", "Image1"} << "load";
    // The way out chosen first stands: the start clicks during the fade neither open the loading
    // window nor save the ID.
    QTest::newRow("back, then start and back during the fade")
        << "가" << "Image1" << QStringList{"Image2", "Image1", "Image2"} << "main";
    QTest::newRow("start, then back and start during the fade")
        << "가" << "Image2" << QStringList{"Image1", "Image2", "Image1"} << "load";
}

void TestNewGame::storm()
{
    QFETCH(QString, id);
    QFETCH(QString, first);
    QFETCH(QStringList, storm);
    QFETCH(QString, next);
    open();
    QPointer<GameWindow> w = newGame();
    auto *box = w->control<TextBox>("Text1");
    testing::type(box, id);

    // Each tick of the window's pause (inside the warning and the fade) fires the next click of the storm.
    int at = 0;
    connect(w->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&] {
        if (!w || at >= storm.size())
            return;
        // The index moves on before the click, because a click can run a pause of its own whose
        // ticks enter this slot again. Otherwise the same step would be repeated.
        const QString what = storm.at(at++);
        if (what == QLatin1String("type"))
            testing::type(box, "나");
        else
            click(w, qPrintable(what));
    });
    click(w, qPrintable(first));
    // The storm may outlast the first click, so the checks wait until the window is really
    // deleted.
    QVERIFY(testing::waitUntil([&] { return w.isNull(); }));

    QCOMPARE(log().count(QStringLiteral("closed newform")), 1);
    // Counted together, so that opening both successors fails just like opening one of them twice.
    QCOMPARE(m_created.count(QStringLiteral("load")) + m_created.count(QStringLiteral("main")), 1);
    // Checked without further waiting: after a start the loading window would in time open the
    // intro, which would then be the last one created.
    QCOMPARE(m_created.last(), next);
    if (next == QLatin1String("main"))
        QCOMPARE(recordState(), QStringLiteral("||"));
    else
        QCOMPARE(read(kStory), QStringLiteral("1"));
}

MORASTORY_TEST_MAIN(TestNewGame)
#include "tst_newgame.moc"
