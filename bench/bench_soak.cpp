// The whole game played over and over in one process, at the tests' quick pace, with its real music and
// sound effects on a sound server: does anything pile up? Each round plays two runs of the game, as a player
// who starts a new game and later comes back to it:
//   1. the title, a new game under an ID, loading, the intro (the history, auto-forward and skipping used on
//      the way), the city, its game menu, the spell window and the spell typed to its message;
//   2. the title again, 이어하기 to the city, the city's story skipped through to its end, the history, the
//      spell window and the spell's message.
// After each round, with both runs over, it prints the resident memory, what the program's allocations hold
// of it, and what is still alive: windows, widgets, objects, timers, recordings in memory and the game's
// streams at the sound server; and the same at the spell's message of the first run, with the game in full
// swing. It prints; it never fails on its figures.
//
// Run by bench/soak.sh, which gives it an X server with its window manager and a sound server of its own:
//   bench/soak.sh [ROUNDS]        (20 unless given; about 7 s a round)

#include "app/game.h"
#include "app/gamewindow.h"
#include "app/pause.h"
#include "app/windowmanager.h"
#include "audio/pcm.h"
#include "i18n/language.h"
#include "layouts/controls/image.h"
#include "layouts/controls/textbox.h"
#include "process.h"
#include "save/savedrecord.h"
#include "sinkinputs.h"
#include "startup/display.h"
#include "startup/fonts.h"
#include "startup/platform.h"
#include "story/dialogue.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/gamemenu.h"
#include "ui/overlay.h"
#include "windows/windowtable.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using controls::Image;

namespace {

std::atomic<int> g_renderings = 0;

void collect(QObject *object, QSet<QObject *> &into)
{
    if (!object || into.contains(object))
        return;
    into.insert(object);
    for (QObject *child : object->children())
        collect(child, into);
}

// What the program's allocations hold, in MiB (glibc's count over all its arenas): against the resident
// memory, it tells memory kept by the game from memory the allocator has not given back.
double heapMiB()
{
    return double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1024 * 1024);
}

struct Alive
{
    int windows = 0; // the game's windows that are open
    int topLevels = 0; // top-level widgets, shown or not
    int widgets = 0;
    int objects = 0; // every object reachable from the application and its widgets
    int timers = 0; // timers running on those objects
    int renderings = 0; // recordings held in memory
    int streams = 0; // this process's streams at the sound server
};

Alive alive(const Game *game)
{
    Alive a;
    a.windows = game ? int(game->windows().openWindows().size()) : 0;
    a.topLevels = int(QApplication::topLevelWidgets().size());
    const QWidgetList widgets = QApplication::allWidgets();
    a.widgets = int(widgets.size());
    QSet<QObject *> objects;
    collect(qApp, objects);
    for (QWidget *w : widgets)
        collect(w, objects);
    a.objects = int(objects.size());
    for (QObject *o : std::as_const(objects))
        a.timers += int(QAbstractEventDispatcher::instance()->registeredTimers(o).size());
    a.renderings = g_renderings.load();
    const QString pid = QString::number(getpid());
    for (const testing::Stream &s : testing::sinkInputs())
        a.streams += s.value(QStringLiteral("application.process.id")) == pid;
    return a;
}

QString describe(const Alive &a)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(a.windows, 3)
        .arg(a.topLevels, 4)
        .arg(a.widgets, 4)
        .arg(a.objects, 5)
        .arg(a.timers, 4)
        .arg(a.renderings, 4)
        .arg(a.streams, 4);
}

[[noreturn]] void stuck(const char *where)
{
    std::fprintf(stderr, "bench_soak: the play got stuck: %s\n", where);
    std::exit(1);
}

// One run of the game, driven as the tests drive it.
class Run
{
public:
    explicit Run(const QString &programFolder)
        : m_game(std::make_unique<Game>(programFolder, makeWindow))
    {
        m_game->start();
        waitFor("main");
    }

    Game &game() { return *m_game; }

    GameWindow *window(const char *name) const
    {
        return m_game->windows().window(testing::windowId(QLatin1String(name)));
    }

    GameWindow *waitFor(const char *name)
    {
        if (!testing::waitUntil([&] { return window(name) && window(name)->state() == GameWindow::State::Open; }))
            stuck(name);
        return window(name);
    }

    // Waits until the window has the keyboard, which the window manager gives each window as it opens.
    static void activate(GameWindow *w)
    {
        if (!testing::waitUntil([&] { return QApplication::activeWindow() == w; }, 10000))
            stuck("a window the window manager did not give the keyboard");
    }

    static QWidget *keyTarget(GameWindow *w)
    {
        activate(w);
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == w ? focus : w;
    }

    static void key(GameWindow *w, Qt::Key key) { QTest::keyClick(keyTarget(w), key); }

    static story::StoryWindow *story(GameWindow *w) { return qobject_cast<story::StoryWindow *>(w); }

    // Waits until the story is between steps with nothing over it.
    static void settle(GameWindow *w)
    {
        if (!testing::waitUntil([&] { return story(w)->reader().isBetweenSteps(); }))
            stuck("a story step that never ended");
    }

    // The history opened with PageUp and closed with Escape.
    static void history(GameWindow *w)
    {
        settle(w);
        key(w, Qt::Key_PageUp);
        if (!Overlay::anyOpen(w))
            stuck("the history did not open");
        QTest::qWait(50);
        key(w, Qt::Key_Escape);
        if (!testing::waitUntil([&] { return !Overlay::anyOpen(w); }))
            stuck("the history did not close");
    }

    // The game menu opened with Escape and left with 계속하기.
    static void menu(GameWindow *w)
    {
        settle(w);
        key(w, Qt::Key_Escape);
        auto *menu = w->findChild<GameMenu *>();
        if (!menu || !menu->isOpen())
            stuck("the game menu did not open");
        QTest::mouseClick(menu->entry(QStringLiteral("계속하기")), Qt::LeftButton);
        if (!testing::waitUntil([&] { return !Overlay::anyOpen(w); }))
            stuck("the game menu did not close");
    }

    // Auto-forward on until it has run this many steps, then off again.
    static void autoForward(GameWindow *w, int steps)
    {
        settle(w);
        int started = 0;
        const auto c = QObject::connect(&story(w)->reader(), &story::Reader::stepStarted,
                                        [&](bool skipping) { started += !skipping; });
        key(w, Qt::Key_A);
        if (!testing::waitUntil([&] { return started >= steps; }))
            stuck("auto-forward did not go on");
        key(w, Qt::Key_A);
        QObject::disconnect(c);
    }

    // Ctrl held until the skip has passed this many steps, or stopped at a step not yet seen.
    static void skip(GameWindow *w, int steps)
    {
        settle(w);
        int skipped = 0;
        const auto c = QObject::connect(&story(w)->reader(), &story::Reader::stepStarted,
                                        [&](bool skipping) { skipped += skipping; });
        QTest::keyPress(keyTarget(w), Qt::Key_Control, Qt::ControlModifier);
        // Until it has passed them, or half a second goes by without a step skipped.
        for (int last = -1; skipped < steps && skipped != last;) {
            last = skipped;
            QTest::qWait(500);
        }
        QTest::keyRelease(keyTarget(w), Qt::Key_Control);
        QObject::disconnect(c);
    }

    // Clicks the advance area until the condition holds.
    template<class F> void clickUntil(const char *name, const char *area, F done)
    {
        for (int i = 0; i < 60 && !done(); ++i) {
            GameWindow *w = window(name);
            if (!w || w->isLeaving())
                break;
            settle(w);
            testing::GameFixture::click(w, area);
        }
        if (!testing::waitUntil(done))
            stuck(name);
    }

    // The spell window opened from the city and the spell typed, to its message.
    void castSpell(testing::MessageCatcher &messages)
    {
        GameWindow *city = window("newcity");
        settle(city);
        const qsizetype before = messages.texts.size();
        testing::GameFixture::click(city, "Image3", Qt::RightButton);
        GameWindow *magic = waitFor("magic");
        testing::type(magic->control<controls::TextBox>("Text1"), QStringLiteral("순간 가나다방갈로"));
        if (!testing::waitUntil([&] { return messages.texts.size() > before; }))
            stuck("the spell's message");
    }

    // The game closed: every window goes, and with the last the run.
    void end()
    {
        m_game.reset();
        // What the windows left to the event loop runs; the sound server forgets the streams.
        QTest::qWait(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 25 && alive(nullptr).streams > 0; ++i)
            QTest::qWait(200);
    }

private:
    std::unique_ptr<Game> m_game;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFonts();
    i18n::useChosenLanguage({ QStringLiteral("ko-KR") });
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    // The recordings are beside the benchmark, where the build renders them.
    const QString programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    if (!QFile::exists(programFolder + QStringLiteral("/res/music/title.mp3"))) {
        std::fprintf(stderr, "bench_soak: no recordings in %s/res\n", qPrintable(programFolder));
        return 1;
    }
    Pcm::setObserver([](const QString &, int change) { g_renderings += change; });
    Pause::setPace(0.02);
    testing::MessageCatcher messages;

    std::printf("The whole game, %d rounds in one process (pace 0.02, real sound on a null sink).\n", rounds);
    std::printf("alive: open windows, top-level widgets, widgets, objects, timers, recordings, streams\n");
    std::printf("%5s %8s %9s   %-34s   %-34s %7s\n", "round", "RSS MiB", "heap MiB", "alive at the spell's message",
                "alive after the round", "seconds");
    std::printf("%5s %8.1f %9.1f   %s   %s\n", "0", bench::residentMiB(), heapMiB(),
                qPrintable(QString(34, QLatin1Char(' '))), qPrintable(describe(alive(nullptr))));
    std::fflush(stdout);

    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        Alive inPlay;
        {
            Run run(programFolder);
            testing::GameFixture::click(run.window("main"), "a_new");
            GameWindow *form = run.waitFor("newform");
            testing::type(form->control<controls::TextBox>("Text1"), QStringLiteral("가나다"));
            testing::GameFixture::click(form, "Image2");
            GameWindow *intro = run.waitFor("speaknew");
            testing::GameFixture::click(intro, "Image2");
            Run::history(intro);
            Run::autoForward(intro, 2);
            Run::skip(intro, 3);
            run.clickUntil("speaknew", "Image2", [&] { return run.window("newcity") != nullptr; });
            GameWindow *city = run.waitFor("newcity");
            Run::menu(city);
            run.clickUntil("newcity", "Image3", [] { return savedrecord::read(savedrecord::kMove) == "1"; });
            run.castSpell(messages);
            inPlay = alive(&run.game());
            run.end();
        }
        {
            Run run(programFolder);
            testing::GameFixture::click(run.window("main"), "a_load");
            GameWindow *city = run.waitFor("newcity");
            Run::skip(city, 30);
            run.clickUntil("newcity", "Image3", [&] {
                return Run::story(city)->dialogue().counter() >= 26 && Run::story(city)->reader().isBetweenSteps();
            });
            Run::history(city);
            run.castSpell(messages);
            run.end();
        }
        std::printf("%5d %8.1f %9.1f   %s   %s %7.1f\n", round, bench::residentMiB(), heapMiB(),
                    qPrintable(describe(inPlay)), qPrintable(describe(alive(nullptr))), double(clock.elapsed()) / 1000);
        std::fflush(stdout);
    }
    return 0;
}
