// What a Korean player types through a real input method (IBus or fcitx 5 with a Hangul engine, started by
// testbed/inputmethod.sh on the tests' X server) is what the game reads: the syllable still being composed
// counts in the ID, which is committed before it is saved so that the box and the record agree, and which
// holds five characters as the box shows them; the spell window's tick sees the composition without ending
// it; a syllable stays in its box when the window loses the keyboard; and the keys the game answers outside
// text boxes do what they always do while the engine is in Hangul mode. The keys are real X key events. The
// window manager gives a window the keyboard as it opens; the player turns to another by clicking it.

#include "aids/aids.h"
#include "aids/size.h"
#include "app/game.h"
#include "keys/keys.h"
#include "layouts/controls/frame.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "save/preferences.h"
#include "story/dialogue.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/overlay.h"
#include "ui/panels.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <functional>

using controls::Image;
using controls::TextBox;
using namespace savedrecord;

namespace {

// xdotool sends the keys and clicks through the X server, as a keyboard and a mouse do; the game goes on
// running meanwhile, so that the input method's answers arrive as they would.
bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!testing::waitUntil([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
        qWarning("xdotool %s: still running", qPrintable(args.join(' ')));
        return false;
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    qWarning("xdotool %s: %s", qPrintable(args.join(' ')), qPrintable(p.errorString() + p.readAllStandardError()));
    return false;
}

// Keys as letters of the two-set Korean keyboard ("rkskek" is 가나다) or a space.
bool typeKeys(const QString &keys)
{
    return xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), keys });
}

bool key(const QString &name)
{
    return xdotool({ QStringLiteral("key"), name });
}

// Ctrl held down on the keyboard until the condition holds (or a generous limit passes), then let up.
template<class F> bool holdCtrlUntil(F condition)
{
    if (!xdotool({ QStringLiteral("keydown"), QStringLiteral("ctrl") }))
        return false;
    const bool held = testing::waitUntil(condition, 20000);
    return xdotool({ QStringLiteral("keyup"), QStringLiteral("ctrl") }) && held;
}

// A click at the middle of a control, through the X server: with the left button (1) unless another is given.
bool realClick(QWidget *control, int button = 1)
{
    const QPoint at = control->mapToGlobal(control->rect().center());
    return xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QString::number(button) });
}

// The player turns to a window: a click on its title bar, through the X server. The window manager gives it
// the keyboard; true once the game has seen that. (The spell window belongs to the city, and Qt counts either
// of the two as active while the other is: the game's own active window tells them apart.)
bool turnTo(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QPoint at(frame.center().x(), (frame.top() + window->geometry().top()) / 2);
    return xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1") })
        && testing::waitUntil([window] { return QApplication::activeWindow() == window; }, 5000);
}

// A picture of a window as the X server shows it, among the test's artefacts.
void screenshot(QWidget *window, const QString &name)
{
    const QString folder = QStringLiteral(MORASTORY_ARTIFACTS "/") + qEnvironmentVariable("MORASTORY_INPUT_METHOD");
    QDir().mkpath(folder);
    QTest::qWait(200); // what the window shows now reaches the screen
    const QRect r = window->frameGeometry();
    QProcess::execute(QStringLiteral("import"),
                      { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                        QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                        QStringLiteral("+repage"), folder + QLatin1Char('/') + name + QStringLiteral(".png") });
}

// Calls back when an object receives an event of one type.
class EventWatcher : public QObject
{
public:
    EventWatcher(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The name xdotool gives a key of the key table; a key the table gains needs its name here.
QString xKey(const keys::Row &row)
{
    static const QHash<int, QString> names {
        { Qt::Key_Escape, "Escape" },
        { Qt::Key_F1, "F1" },
        { Qt::Key_F10, "F10" },
        { Qt::Key_M, "m" },
        { Qt::Key_A, "a" },
        { Qt::Key_Return, "Return" },
        { Qt::Key_Enter, "KP_Enter" },
        { Qt::Key_Space, "space" },
        { Qt::Key_PageUp, "Prior" },
        { Qt::Key_PageDown, "Next" },
        { Qt::Key_Up, "Up" },
        { Qt::Key_Down, "Down" },
        { Qt::Key_Menu, "Menu" },
        { Qt::Key_Control, "ctrl" },
        { Qt::Key_H, "h" },
        { Qt::Key_V, "v" },
        { Qt::Key_Plus, "plus" },
        { Qt::Key_Equal, "equal" },
        { Qt::Key_Minus, "minus" },
        { Qt::Key_0, "0" },
    };
    if (!names.contains(row.key))
        qFatal("no X name for the key table's key %x", row.key);
    const bool ctrl = row.modifiers & Qt::ControlModifier && row.key != Qt::Key_Control;
    return (ctrl ? QStringLiteral("ctrl+") : QString())
        + (row.modifiers & Qt::ShiftModifier ? QStringLiteral("shift+") : QString()) + names.value(row.key);
}

// What the player sees a key's action do.
QString effectOf(keys::Action action)
{
    switch (action) {
    case keys::Action::Back:
        return QStringLiteral("menu");
    case keys::Action::Help:
        return QStringLiteral("help");
    case keys::Action::Mute:
        return QStringLiteral("mute");
    case keys::Action::Press:
        return QStringLiteral("step");
    case keys::Action::History:
        return QStringLiteral("history");
    case keys::Action::AutoForward:
        return QStringLiteral("auto");
    case keys::Action::RightPress:
        return QStringLiteral("spell");
    case keys::Action::Skip:
        return QStringLiteral("skip");
    case keys::Action::HidePanel:
        return QStringLiteral("hide");
    case keys::Action::Accessibility:
        return QStringLiteral("accessibility");
    case keys::Action::Larger:
        return QStringLiteral("larger");
    case keys::Action::Smaller:
        return QStringLiteral("smaller");
    case keys::Action::ActualSize:
        return QStringLiteral("actual size");
    case keys::Action::SelfVoicing:
        return QStringLiteral("voicing");
    default:
        return QStringLiteral("unknown action %1").arg(int(action));
    }
}

story::Dialogue &dialogueOf(GameWindow *w)
{
    return qobject_cast<story::StoryWindow *>(w)->dialogue();
}

// The reader of a story window; none for the other windows.
story::Reader *readerOf(GameWindow *w)
{
    auto *story = qobject_cast<story::StoryWindow *>(w);
    return story ? &story->reader() : nullptr;
}

// Waits until the story window is between steps, on the dialogue's own signal.
bool betweenSteps(GameWindow *w, int timeoutMs = 20000)
{
    while (!readerOf(w)->isBetweenSteps()) {
        QSignalSpy ready(&dialogueOf(w), &story::Dialogue::readyForNextStep);
        if (!ready.wait(timeoutMs))
            return false;
    }
    return true;
}

} // namespace

class TestInputMethod : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_game.reset(); }

    void idAsShown_data();
    void idAsShown();
    void backKeepsRecord();
    void keyboardLeaves();
    void spellWhileComposing();
    void keysInHangulMode_data();
    void keysInHangulMode();
    void ctrlInSpellBox();

private:
    // The box takes Hangul: the engine is switched to Hangul mode if it was not.
    bool hangulMode(TextBox *box);
    TextBox *newGameBox();
};

void TestInputMethod::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X server");
    QVERIFY2(!qEnvironmentVariableIsEmpty("MORASTORY_INPUT_METHOD"), "runs under testbed/inputmethod.sh");
}

void TestInputMethod::init()
{
    // Slow enough that an input method's answer arrives within a fade, as it does at the game's own pace.
    freshGame(0.2);
}

bool TestInputMethod::hangulMode(TextBox *box)
{
    // A ㄱ from the r key says Hangul mode; an r says Latin, and the Hangul key switches.
    const QString before = box->shownText();
    // fcitx 5 may let the first switch pass while it sets up the window's input context: one more try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!typeKeys(QStringLiteral("r")))
            return false;
        if (!testing::waitUntil([&] { return box->shownText() != before; }, 5000)) {
            qWarning("the r key did not reach the box");
            return false;
        }
        const bool hangul = box->shownText().endsWith(QStringLiteral("ㄱ"));
        if (!key(QStringLiteral("BackSpace")) || !testing::waitUntil([&] { return box->shownText() == before; }, 5000))
            return false;
        if (hangul)
            return true;
        if (!key(QStringLiteral("Hangul")))
            return false;
        QTest::qWait(300);
    }
    return false;
}

TextBox *TestInputMethod::newGameBox()
{
    GameWindow *form = openActive(WindowId::NewGame);
    if (!form)
        return nullptr;
    auto *box = form->control<TextBox>("Text1");
    if (!testing::waitUntil([box] { return box->hasFocus(); }) || !hangulMode(box))
        return nullptr;
    return box;
}

void TestInputMethod::idAsShown_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("composing"); // the syllable still composed when start is clicked
    QTest::addColumn<QString>("id");
    QTest::newRow("the last syllable composing") << "rkskek"
                                                 << "다"
                                                 << "가나다";
    QTest::newRow("a first letter only") << "r"
                                         << "ㄱ"
                                         << "ㄱ";
    QTest::newRow("the fifth composing") << "rkskekfkak"
                                         << "마"
                                         << "가나다라마";
    QTest::newRow("four and a vowel") << "rkskekfkk"
                                      << "ㅏ"
                                      << "가나다라ㅏ";
    QTest::newRow("no sixth syllable") << "rkskekfkakqk"
                                       << ""
                                       << "가나다라마";
    QTest::newRow("all committed") << "rkskek "
                                   << ""
                                   << "가나다 ";
}

void TestInputMethod::idAsShown()
{
    // The box shows the ID being typed, the last syllable underlined; start saves what it shows, commits it
    // first, and the box then holds exactly that (not the syllable twice, not without it).
    QFETCH(QString, keys);
    QFETCH(QString, composing);
    QFETCH(QString, id);
    TextBox *box = newGameBox();
    QVERIFY(box);
    GameWindow *form = windows().window(WindowId::NewGame);
    QString committed;
    // What the box holds once the signal has been answered (the limit may cut it inside the signal).
    connect(box, &QLineEdit::textChanged, this, [&committed, box] { committed = box->text(); });

    QVERIFY(typeKeys(keys));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), id, 5000);
    QTest::qWait(200); // nothing more is on its way
    QCOMPARE(box->shownText(), id);
    QCOMPARE(box->composition(), composing);
    QCOMPARE(controls::visibleLength(box->shownText()) <= 5, true);
    if (QTest::currentDataTag() == QLatin1String("the last syllable composing"))
        screenshot(form, QStringLiteral("newgame-composing"));

    // What the box holds as its text when the window has faded out, before another window takes the
    // keyboard (which would make the input method commit what it still composes).
    QString atHide = QStringLiteral("(not hidden)");
    EventWatcher hidden(form, QEvent::Hide, [&] { atHide = box->text(); });
    QVERIFY(realClick(form->control<Image>("Image2")));
    QVERIFY(waitFor(WindowId::Loading));
    QCOMPARE(read(kName), id);
    QCOMPARE(atHide, id);
    QCOMPARE(read(kStory), QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(committed, id, 5000);
    QTest::qWait(300); // an input method that commits twice would do so by now
    QCOMPARE(committed, id);
    QCOMPARE(m_created.count(QStringLiteral("load")), 1);
}

void TestInputMethod::backKeepsRecord()
{
    // 뒤로가기 reads nothing: the record stays as it was, whatever the box shows.
    QVERIFY(write(kStory, "2") && write(kName, "나오") && write(kMove, "1"));
    TextBox *box = newGameBox();
    QVERIFY(box);
    QVERIFY(typeKeys(QStringLiteral("rkskek")));
    QTRY_COMPARE_WITH_TIMEOUT(box->composition(), QStringLiteral("다"), 5000);
    QVERIFY(realClick(windows().window(WindowId::NewGame)->control<Image>("Image1")));
    QVERIFY(waitFor(WindowId::Title));
    QCOMPARE(read(kStory), QStringLiteral("2"));
    QCOMPARE(read(kName), QStringLiteral("나오"));
    QCOMPARE(read(kMove), QStringLiteral("1"));
}

void TestInputMethod::keyboardLeaves()
{
    // Another window takes the keyboard mid-syllable: the syllable stays in the box, once; back in the
    // window, the next letters make the next syllable.
    TextBox *box = newGameBox();
    QVERIFY(box);
    GameWindow *form = windows().window(WindowId::NewGame);
    QVERIFY(typeKeys(QStringLiteral("rkskek")));
    QTRY_COMPARE_WITH_TIMEOUT(box->composition(), QStringLiteral("다"), 5000);

    // Another program's window opens and takes the keyboard.
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(120, 80);
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("가나다"), 5000);
    QTest::qWait(300);
    QCOMPARE(box->shownText(), QStringLiteral("가나다"));

    QVERIFY(turnTo(form));
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
    QVERIFY(typeKeys(QStringLiteral("fk")));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("가나다라"), 5000);
    QVERIFY(realClick(form->control<Image>("Image2")));
    QVERIFY(waitFor(WindowId::Loading));
    QCOMPARE(read(kName), QStringLiteral("가나다라"));
}

void TestInputMethod::spellWhileComposing()
{
    // The spell typed as a Korean player types it: each tick reads what the box shows, the syllable being
    // composed included, and leaves it composing, so the next letter still joins it.
    QVERIFY(write(kMove, "1") && write(kName, "가나"));
    GameWindow *spell = openActive(WindowId::Spell);
    QVERIFY(spell);
    auto *box = spell->control<TextBox>("Text1");
    auto *frame = spell->control<controls::Frame>("Frame1");
    auto *timer = spell->control<controls::Timer>("Timer1");
    timer->setEnabled(false); // the test ticks it, at the moments that matter
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
    QVERIFY(hangulMode(box));
    testing::MessageCatcher catcher;
    catcher.holdFor = 10; // open long enough to take the keyboard

    QVERIFY(typeKeys(QStringLiteral("tnsrk")));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("순가"), 5000);
    emit timer->ticked();
    QCOMPARE(frame->title(), QStringLiteral("마법설명")); // 순가 orders before 순간
    QCOMPARE(box->composition(), QStringLiteral("가"));
    QVERIFY(typeKeys(QStringLiteral("s")));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("순간"), 5000);
    QCOMPARE(box->composition(), QStringLiteral("간")); // the tick committed nothing: ㄴ joined 가
    emit timer->ticked();
    QCOMPARE(frame->title(), QStringLiteral("순간이동마법"));
    QCOMPARE(box->composition(), QStringLiteral("간"));
    screenshot(spell, QStringLiteral("spell-composing"));

    QVERIFY(typeKeys(QStringLiteral(" rkskqkdrkffh")));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("순간 가나방갈로"), 5000);
    QCOMPARE(box->composition(), QStringLiteral("로"));
    QCOMPARE(catcher.texts, QStringList {});
    emit timer->ticked();
    QCOMPARE(catcher.texts, QStringList { "방으로 이동중 입니다." });
    // The message took the keyboard for a moment: the last syllable is in the box, once, whether the input
    // method committed it or still composes it; once the message has gone, the window manager gives the
    // keyboard back to the window, and a space is the next thing typed.
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("순간 가나방갈로"), 5000);
    QVERIFY(QTest::qWaitForWindowActive(spell));
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
    QCOMPARE(box->shownText(), QStringLiteral("순간 가나방갈로"));
    QVERIFY(typeKeys(QStringLiteral(" ")));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("순간 가나방갈로 "), 5000);
    QCOMPARE(box->text(), box->shownText());
}

void TestInputMethod::keysInHangulMode_data()
{
    // Every key of the key table that the game answers outside its panels, in the title, the new-game window
    // (its ID box has the keyboard) and the story windows: each row is a key pressed in Hangul mode and what
    // the player sees it do.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key"); // as xdotool names it
    QTest::addColumn<QString>("effect");
    const QList<WindowId> played { WindowId::Title, WindowId::NewGame, WindowId::Intro, WindowId::City };
    QSet<QString> rows;
    for (const keys::Row &row : keys::table()) {
        if (row.gesture != keys::Gesture::Key || row.action == keys::Action::None)
            continue;
        for (WindowId id : played) {
            const WindowKind &kind = windowKind(id);
            if (!(row.where & kind.place))
                continue;
            const bool box = id == WindowId::NewGame;
            QString effect = effectOf(row.action);
            if (box && row.typed)
                effect = QStringLiteral("typed");
            // The keys that press a button press the one the keyboard is on, and none is, here: tst_access
            // presses them. In the ID box Enter starts the game, its own key.
            if (row.action == keys::Action::Press && (id == WindowId::Title || (box && !row.typed)))
                continue;
            const QString name = xKey(row);
            const QString label = windowName(id) + QStringLiteral(", ") + name;
            if (!rows.contains(label)) {
                rows << label;
                QTest::newRow(qPrintable(label)) << windowName(id) << name << effect;
            }
        }
    }
}

void TestInputMethod::keysInHangulMode()
{
    // The engine in Hangul mode, as a Korean player leaves it after typing the ID: the keys the game answers
    // outside text boxes do exactly what they do without an input method. In the ID box, M is a letter, and so
    // is every key a text box types.
    QFETCH(QString, window);
    QFETCH(QString, key);
    QFETCH(QString, effect);
    QVERIFY(write(kName, "가나다"));
    QVERIFY(preferences::write(preferences::kSeenIntro, 9) && preferences::write(preferences::kSeenCity, 26));
    TextBox *box = newGameBox();
    QVERIFY(box);
    GameWindow *w = windows().window(WindowId::NewGame);
    if (window != QLatin1String("newform")) {
        windows().close(WindowId::NewGame);
        w = openActive(testing::windowId(window));
        QVERIFY(w);
    } else {
        QVERIFY(typeKeys(QStringLiteral("rk")));
        QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("가"), 5000);
    }
    story::Reader *reader = readerOf(w);
    if (reader)
        QVERIFY(betweenSteps(w));
    const int mute = preferences::read(preferences::kMute);
    const int voicing = preferences::read(preferences::kSelfVoicing);
    const int step = reader ? dialogueOf(w).counter() : 0;

    if (effect == QLatin1String("skip")) {
        QVERIFY(holdCtrlUntil([&] { return dialogueOf(w).counter() >= step + 3; }));
        return;
    }
    // The size keys from 1.5×, where each of them changes it.
    const bool size = effect == QLatin1String("larger") || effect == QLatin1String("smaller")
        || effect == QLatin1String("actual size");
    if (size) {
        QVERIFY(aids::size().largest() > 1.5);
        QVERIFY(preferences::write(preferences::kScale, 150));
    }
    QVERIFY(::key(key));
    if (effect == QLatin1String("larger"))
        QTRY_COMPARE_WITH_TIMEOUT(aids::scale(), 1.75, 5000);
    else if (effect == QLatin1String("smaller"))
        QTRY_COMPARE_WITH_TIMEOUT(aids::scale(), 1.25, 5000);
    else if (effect == QLatin1String("actual size"))
        QTRY_COMPARE_WITH_TIMEOUT(aids::scale(), 1.0, 5000);
    else if (effect == QLatin1String("hide"))
        QTRY_VERIFY_WITH_TIMEOUT(reader->isPanelHidden(), 5000);
    else if (effect == QLatin1String("accessibility"))
        QTRY_VERIFY_WITH_TIMEOUT(Panels::of(w)->accessibility() && Panels::of(w)->accessibility()->isOpen(), 5000);
    else if (effect == QLatin1String("help"))
        QTRY_VERIFY_WITH_TIMEOUT(Panels::of(w)->help() && Panels::of(w)->help()->isOpen(), 5000);
    else if (effect == QLatin1String("menu"))
        QTRY_VERIFY_WITH_TIMEOUT(Panels::of(w)->menu() && Panels::of(w)->menu()->isOpen(), 5000);
    else if (effect == QLatin1String("mute"))
        QTRY_COMPARE_WITH_TIMEOUT(preferences::read(preferences::kMute), 1 - mute, 5000);
    else if (effect == QLatin1String("voicing"))
        QTRY_COMPARE_WITH_TIMEOUT(preferences::read(preferences::kSelfVoicing), 1 - voicing, 5000);
    else if (effect == QLatin1String("step"))
        QTRY_COMPARE_WITH_TIMEOUT(dialogueOf(w).counter(), step + 1, 5000);
    else if (effect == QLatin1String("auto"))
        QTRY_VERIFY_WITH_TIMEOUT(reader->isAutoForward(), 5000);
    else if (effect == QLatin1String("history"))
        QTRY_VERIFY_WITH_TIMEOUT(reader->history() && reader->history()->isOpen(), 5000);
    else if (effect == QLatin1String("spell"))
        QTRY_VERIFY_WITH_TIMEOUT(windows().window(WindowId::Spell), 5000);
    else if (effect == QLatin1String("typed")) {
        // A letter of the syllable or a new one (ㅁ after 가 makes 감), and no panel of the game.
        QTRY_VERIFY_WITH_TIMEOUT(box->shownText() != QStringLiteral("가") && !box->shownText().isEmpty(), 5000);
        QVERIFY(!Overlay::anyOpen(w));
    } else
        QFAIL(qPrintable(effect));
    if (effect != QLatin1String("mute")) {
        QTest::qWait(100);
        QCOMPARE(preferences::read(preferences::kMute), mute);
    }
    if (reader) {
        reader->setAutoForward(false);
        reader->showPanel();
    }
    if (size)
        QVERIFY(preferences::write(preferences::kScale, 100));
    if (effect == QLatin1String("voicing"))
        QVERIFY(preferences::write(preferences::kSelfVoicing, 0));
}

void TestInputMethod::ctrlInSpellBox()
{
    // Ctrl+V and Ctrl+Backspace in the spell box are the spell window's: the city behind it, whose step
    // ends meanwhile, skips nothing. Once the city has the keyboard, the same Ctrl skips.
    makeGame(1); // a step long enough to turn to the spell window while it runs
    QVERIFY(write(kName, "가나다") && write(kMove, "0"));
    QVERIFY(preferences::write(preferences::kSeenCity, 26));
    GameWindow *city = openActive(WindowId::City);
    QVERIFY(city);
    story::Reader *reader = readerOf(city);
    QVERIFY(betweenSteps(city));
    // The right button on the city's dialogue panel: the spell window opens beside the city and the window
    // manager gives it the keyboard.
    QVERIFY(realClick(city->control<Image>("Image3"), 3));
    GameWindow *spell = waitFor(WindowId::Spell);
    QVERIFY(spell);
    QVERIFY(QTest::qWaitForWindowActive(spell));
    auto *box = spell->control<TextBox>("Text1");
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
    QVERIFY(hangulMode(box));
    QVERIFY(typeKeys(QStringLiteral("rk")));
    QTRY_COMPARE_WITH_TIMEOUT(box->shownText(), QStringLiteral("가"), 5000);

    // Enter in the city starts a step; as soon as it has started the player turns to the spell box and holds
    // Ctrl there for Ctrl+V and Ctrl+Backspace. The step runs inside the key's handler, so the turn is made
    // from the event loop the step runs.
    QVERIFY(turnTo(city));
    QTimer turn;
    QProcess ctrl;
    bool turnedMidStep = false;
    connect(&turn, &QTimer::timeout, this, [&] {
        if (reader->isBetweenSteps())
            return;
        turn.stop();
        if (!turnTo(spell))
            return;
        ctrl.start(QStringLiteral("xdotool"),
                   { QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("key"), QStringLiteral("v"),
                     QStringLiteral("BackSpace") });
        turnedMidStep = QTest::qWaitFor([&] { return ctrl.state() == QProcess::NotRunning; }, 5000)
            && !reader->isBetweenSteps() && QApplication::activeWindow() == spell;
    });
    turn.start(1);
    QVERIFY(key(QStringLiteral("Return")));
    QVERIFY(betweenSteps(city, 10000));
    QVERIFY(turnedMidStep);
    QTest::qWait(1000);
    QVERIFY(xdotool({ QStringLiteral("keyup"), QStringLiteral("ctrl") }));
    QCOMPARE(dialogueOf(city).counter(), 2);

    QVERIFY(turnTo(city));
    QVERIFY(holdCtrlUntil([&] { return dialogueOf(city).counter() >= 4; }));
}

MORASTORY_TEST_MAIN(TestInputMethod)
#include "tst_inputmethod.moc"
