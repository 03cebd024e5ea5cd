// The new-game window through its real widgets: the ID box (five characters as the player sees them),
// the empty-ID warning with its flashes and pauses, starting a game (the saved record reset between the
// four message lines, on to the loading window), the closing fade of the music, the back button, storms of
// clicks that must still leave the window once, and the typed ID on the line of the prompt drawn beside it.

#include "aids/aids.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "save/preferences.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

using controls::Image;
using controls::Label;
using controls::TextBox;
using namespace savedrecord;
using testing::log;

namespace {

const QString kWarning = QStringLiteral("아이디가 공백입니다. 아이디를 써주세요!");
const QString kFourLines
    = QStringLiteral("이전데이터/아이디 초기화중\r\n이름설정중\r\n아이템 제거중\r\n스테이지 설정중");

void clearRecord()
{
    testing::clearStore();
}

QString recordState()
{
    return read(kStory) + "|" + read(kName) + "|" + read(kMove);
}

// The closing fade: the volume falls 5 at each of its 18 steps, to 10, then the music stops and the volume is
// set back to 100.
QStringList closingSequence()
{
    QStringList steps;
    for (int volume = 95; volume >= 10; volume -= 5)
        steps << QStringLiteral("volume %1").arg(volume);
    return steps << "newform stop Bangor.mp3"
                 << "newform close Bangor.mp3"
                 << "volume 100"
                 << "closed newform";
}

// What the message label shows each time its text changes, with what the saved record holds at that moment.
// The label sizes itself to its text, so every line it is given reaches it at once as a resize.
class MessageLog : public QObject
{
public:
    explicit MessageLog(Label *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    QStringList lines;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_label->text() != m_last) {
            m_last = m_label->text();
            lines << QString(m_last).replace(QLatin1String("\r\n"), QLatin1String(" / ")) + " => " + recordState();
        }
        return false;
    }

private:
    Label *m_label;
    QString m_last;
};

// Watches the background of the ID box.
class BackgroundLog : public QObject
{
public:
    explicit BackgroundLog(QWidget *box) { box->installEventFilter(this); }
    QStringList colours;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            colours << static_cast<QWidget *>(watched)->palette().color(QPalette::Base).name();
        return false;
    }
};

// The rows of a part of a picture on a white ground that hold a text's ink.
struct Inked
{
    int top = -1;
    int bottom = -1;
    int line = -1; // the lowest row with at least a third as much ink as the inkiest: the line the text stands on
};

Inked inked(const QImage &shot, const QRect &where)
{
    Inked found;
    QList<int> ink;
    for (int y = where.top(); y <= where.bottom(); ++y) {
        int row = 0;
        for (int x = where.left(); x <= where.right(); ++x) {
            const int dark = 255 - qGray(shot.pixel(x, y));
            row += dark;
            if (dark > 40) {
                found.top = found.top < 0 ? y : found.top;
                found.bottom = y;
            }
        }
        ink << row;
    }
    const int most = ink.isEmpty() ? 0 : *std::max_element(ink.cbegin(), ink.cend());
    for (int i = int(ink.size()) - 1; i >= 0 && most >= 2 * 255; --i) {
        if (ink[i] * 3 >= most) {
            found.line = where.top() + i;
            break;
        }
    }
    return found;
}

} // namespace

class TestNewGame : public QObject, public testing::GameFixture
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
    void idOnThePromptsLine_data();
    void idOnThePromptsLine();

private:
    GameWindow *newGame() const { return windows().window(WindowId::NewGame); }
    QString m_labelAtClose;
    QPointer<GameWindow> m_window; // the new-game window, also while it closes
};

void TestNewGame::init()
{
    clearRecord();
    log().clear();
    m_labelAtClose.clear();
    makeGame();
    connect(&windows(), &WindowManager::windowCreated, this, [this](const QString &n) {
        if (n != QLatin1String("newform"))
            return;
        m_window = newGame();
        connect(m_window->volumeControl(), &VolumeControl::volumeChanged, this,
                [](int v) { log() << QStringLiteral("volume %1").arg(v); });
    });
    connect(&windows(), &WindowManager::windowClosed, this, [this](const QString &n) {
        log() << "closed " + n;
        if (n == QLatin1String("newform") && m_window)
            m_labelAtClose = m_window->control<Label>("Label1")->text();
    });
}

void TestNewGame::opening()
{
    QVERIFY(open(WindowId::NewGame));
    QCOMPARE(log(), QStringList({ "newform open Bangor.mp3", "newform play Bangor.mp3", "volume 100" }));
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
    QTest::newRow("pasted, outside the basic plane") << smile.repeated(7) << true << smile.repeated(5);
    QTest::newRow("pasted, mixed: never half a character") << "가나다라" + smile + smile << true << "가나다라" + smile;
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("pasted, combining marks count once") << accented.repeated(6) << true << accented.repeated(5);
    QTest::newRow("five spaces") << "       " << false << "     ";
}

void TestNewGame::idLimit()
{
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, kept);
    QVERIFY(open(WindowId::NewGame));
    auto *id = newGame()->control<TextBox>("Text1");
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
    QVERIFY(write(kStory, "2"));
    QVERIFY(open(WindowId::NewGame));
    auto *label = newGame()->control<Label>("Label1");
    auto *box = newGame()->control<TextBox>("Text1");
    BackgroundLog backgrounds(box);
    // At each pause the warning asks for: its length, and what the player sees meanwhile.
    QStringList seen;
    const auto look = [&](const QString &when) {
        seen << QStringLiteral("%1: \"%2\" %3").arg(when, label->text(), box->palette().color(QPalette::Base).name());
    };
    connect(newGame(), &GameWindow::waitStarted, this, [&](double s) { look(QStringLiteral("wait %1").arg(s)); });

    click(newGame(), "Image2");
    look(QStringLiteral("after"));

    const QString cyan = QStringLiteral("#c0ffff"), white = QStringLiteral("#ffffff");
    QStringList expected;
    for (int flash = 0; flash < 3; ++flash)
        expected << "wait 0.2: \"" + kWarning + "\" " + white << "wait 0.2: \"" + kWarning + "\" " + cyan;
    expected << "wait 1.2: \"" + kWarning + "\" " + white << "after: \"\" " + white;
    QCOMPARE(seen, expected);
    QCOMPARE(backgrounds.colours, QStringList({ cyan, white, cyan, white, cyan, white }));
    QCOMPARE(recordState(), QStringLiteral("2||"));
    QCOMPARE(windows().openWindows(), QStringList { "newform" });
}

void TestNewGame::startGame_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("one space") << " ";
    QTest::newRow("five Hangul syllables") << "가나다라마";
    QTest::newRow("markup stays text") << "<b>";
}

void TestNewGame::startGame()
{
    QFETCH(QString, id);
    // An earlier game, in the city with the spell: a new game overwrites it without asking.
    QVERIFY(write(kStory, "2") && write(kName, "옛날") && write(kMove, "1"));
    QVERIFY(open(WindowId::NewGame));
    testing::type(newGame()->control<TextBox>("Text1"), id);
    MessageLog messages(newGame()->control<Label>("Label1"));
    QString recordWhenClosing;
    connect(newGame(), &GameWindow::waitStarted, this, [&] {
        if (recordWhenClosing.isEmpty() && m_window && m_window->state() == GameWindow::State::Closing)
            recordWhenClosing = recordState();
    });
    log().clear();
    click(newGame(), "Image2");

    // Each write falls between the lines the window shows: the record as it stands as each line appears.
    const QStringList lines = kFourLines.split("\r\n");
    QCOMPARE(
        messages.lines,
        QStringList({ lines.mid(0, 1).join(" / ") + " => 2|옛날|1", lines.mid(0, 2).join(" / ") + " => 1|옛날|1",
                      lines.mid(0, 3).join(" / ") + " => 1|" + id + "|1", lines.join(" / ") + " => 1|" + id + "|1" }));
    QCOMPARE(recordWhenClosing, "1|" + id + "|0");
    QCOMPARE(log().mid(0, closingSequence().size()), closingSequence());
    QCOMPARE(m_labelAtClose, kFourLines);
    QVERIFY(m_created.contains(QStringLiteral("load")));
    QCOMPARE(log().count(QStringLiteral("closed newform")), 1);
    QVERIFY(!windows().openWindows().contains(QStringLiteral("newform")));
}

void TestNewGame::back()
{
    QVERIFY(write(kStory, "2") && write(kName, "옛날") && write(kMove, "1"));
    QVERIFY(open(WindowId::NewGame));
    testing::type(newGame()->control<TextBox>("Text1"), "새이름");
    log().clear();
    click(newGame(), "Image1");
    QCOMPARE(windows().openWindows(), QStringList { "main" });
    QCOMPARE(recordState(), QStringLiteral("2|옛날|1"));
    QCOMPARE(log().mid(0, closingSequence().size()), closingSequence());
}

void TestNewGame::storm_data()
{
    // What is clicked first, and what is clicked again at every step of the warning or fade that follows.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("storm");
    QTest::addColumn<QString>("next");
    QTest::newRow("start with an empty ID, then type and start during the warning, then back")
        << ""
        << "Image2" << QStringList { "type", "Image2", "Image1", "Image2", "Image1" } << "load";
    QTest::newRow("back, then start and back during the fade")
        << "가"
        << "Image1" << QStringList { "Image2", "Image1", "Image2" } << "main";
    QTest::newRow("start, then back and start during the fade")
        << "가"
        << "Image2" << QStringList { "Image1", "Image2", "Image1" } << "load";
}

void TestNewGame::storm()
{
    QFETCH(QString, id);
    QFETCH(QString, first);
    QFETCH(QStringList, storm);
    QFETCH(QString, next);
    QVERIFY(open(WindowId::NewGame));
    QPointer<GameWindow> w = newGame();
    auto *box = w->control<TextBox>("Text1");
    testing::type(box, id);

    // Each tick of the window's pause (inside the warning and the fade) fires the next click of the storm.
    int at = 0;
    connect(w->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&] {
        if (!w || at >= storm.size())
            return;
        const QString what = storm.at(at++);
        if (what == QLatin1String("type"))
            testing::type(box, "나");
        else
            click(w, qPrintable(what));
    });
    click(w, qPrintable(first));
    QVERIFY(testing::waitUntil([&] { return w.isNull(); }));

    QCOMPARE(log().count(QStringLiteral("closed newform")), 1);
    QCOMPARE(m_created.count(QStringLiteral("load")) + m_created.count(QStringLiteral("main")), 1);
    QCOMPARE(m_created.last(), next);
    if (next == QLatin1String("main"))
        QCOMPARE(recordState(), QStringLiteral("||"));
    else
        QCOMPARE(read(kStory), QStringLiteral("1"));
}

void TestNewGame::idOnThePromptsLine_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("font"); // the reading aid: 0 the game's, 1 the plain sans, 2 OpenDyslexic
    QTest::addColumn<double>("size"); // the game's size
    QTest::addColumn<QString>("id"); // the prompt's own letters, and a tall one
    const int korean = int(i18n::LanguageChoice::Korean);
    const int english = int(i18n::LanguageChoice::English);
    for (double size : { 1.0, 1.5, 2.0 }) {
        const QString at = QStringLiteral(", %1x").arg(size);
        QTest::newRow(qPrintable("Korean, game font" + at)) << korean << 0 << size << QStringLiteral("이름훍");
        QTest::newRow(qPrintable("Korean, plain font" + at)) << korean << 1 << size << QStringLiteral("이름훍");
        QTest::newRow(qPrintable("English, game font" + at)) << english << 0 << size << QStringLiteral("IDÉ");
        QTest::newRow(qPrintable("English, plain font" + at)) << english << 1 << size << QStringLiteral("IDÉ");
        QTest::newRow(qPrintable("English, OpenDyslexic" + at)) << english << 2 << size << QStringLiteral("IDÉ");
    }
}

void TestNewGame::idOnThePromptsLine()
{
    // The typed ID stands on the line of the prompt drawn left of the box (이름, ID), in each font, in each
    // language and at the game's sizes; and it shows whole, as tall as the same letters drawn freely.
    QFETCH(int, language);
    QFETCH(int, font);
    QFETCH(double, size);
    QFETCH(QString, id);
    QVERIFY(preferences::write(preferences::kLanguage, language));
    QVERIFY(preferences::write(preferences::kFont, font));
    QVERIFY(preferences::write(preferences::kScale, int(std::lround(size * 100))));
    const auto restore = qScopeGuard([] {
        preferences::write(preferences::kLanguage, 0);
        preferences::write(preferences::kFont, 0);
        preferences::write(preferences::kScale, 100);
    });
    QCOMPARE(aids::scale(), size);
    QVERIFY(open(WindowId::NewGame));
    auto *box = newGame()->control<TextBox>("Text1");
    testing::type(box, id);
    QCOMPARE(box->text(), id);
    box->clearFocus(); // no caret in the picture
    const QImage shot = newGame()->grab().toImage();

    // The prompt lies in the background's columns 364 to 392, between the heading's rule and the hint below.
    const auto px = [size](double designed) { return int(std::lround(designed * size)); };
    const Inked prompt = inked(shot, QRect(QPoint(px(364), px(50)), QPoint(px(392), px(78))));
    const Inked typed = inked(shot, box->geometry());
    QVERIFY2(prompt.line >= 0, "no prompt");
    QVERIFY2(typed.line >= 0, "no ID");
    QVERIFY2(
        std::abs(prompt.line - typed.line) <= 1,
        qPrintable(QStringLiteral("the ID stands on row %1, the prompt on row %2").arg(typed.line).arg(prompt.line)));

    QImage free(box->width(), 3 * box->height(), QImage::Format_RGB32);
    free.fill(Qt::white);
    QPainter p(&free);
    p.setFont(box->font());
    p.setPen(Qt::black);
    p.drawText(0, 2 * box->height(), id);
    p.end();
    const Inked whole = inked(free, free.rect());
    QCOMPARE(typed.bottom - typed.top, whole.bottom - whole.top);
}

MORASTORY_TEST_MAIN(TestNewGame)
#include "tst_newgame.moc"
