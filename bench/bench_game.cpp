// Prints how the game behaves on this machine: start-up time, the CPU a waiting window burns, how far
// pauses overshoot, fade steps, the roll, the loading hand-over, and whether opening and closing windows
// leaks memory. It measures and prints; it never fails.

#include "app/fade.h"
#include "app/game.h"
#include "app/gamewindow.h"
#include "app/pause.h"
#include "app/windowmanager.h"
#include "layouts/controls/label.h"
#include "process.h"
#include "save/savedrecord.h"
#include "startup/display.h"
#include "startup/fonts.h"
#include "startup/platform.h"
#include "windows/loading/loadingwindow.h"
#include "windows/title/creditsroll.h"
#include "windows/windowtable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Adds user and system time over all threads of the process, so only the difference between two
// calls means anything. Divided by the wall time between them it gives the load: 0.014 s of CPU
// over 1.4 s is 0.01.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Both in milliseconds. The median is not moved by a single late wake-up; the worst value shows
// it.
struct Spread
{
    double median;
    double worst;
};

// Times each pause on its own and subtracts the length asked for: a 0.03 s pause that took 31.2 ms
// counts as 1.2. Needs at least one run, since the result is read from the sorted list without a
// check for an empty one.
Spread overshoot(GameWindow &window, double seconds, int runs)
{
    std::vector<double> over;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        window.wait(seconds);
        over.push_back(double(clock.nsecsElapsed()) / 1e6 - seconds * 1000);
    }
    std::sort(over.begin(), over.end());
    // With an even count this is the upper of the two middle values: for 200 runs index 100, the
    // 101st smallest.
    return { over[over.size() / 2], over.back() };
}

} // namespace

// The order of the sections matters. The pause, fade and roll figures need the title window open,
// the hand-over runs need it closed, and the pace is changed only after everything that is timed.
int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The benchmark plays with a saved game of its own, never the player's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Qt chooses its platform plugin while QApplication is constructed, so this has to be settled
    // before that.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFonts();

    Game game(QCoreApplication::applicationDirPath(), makeWindow);
    double shownAfterStart = -1;
    qint64 shownAfterMain = -1;
    // Connected before start() so that the title window's creation is caught. It stays connected,
    // so later windows may overwrite both values, which are printed before then.
    QObject::connect(&game.windows(), &WindowManager::windowCreated, [&](const QString &name) {
        QObject::connect(game.windows().window(*windowIdNamed(name)), &GameWindow::firstShown, [&] {
            shownAfterStart = bench::sinceProcessStart();
            shownAfterMain = sinceMain.elapsed();
        });
    });
    game.start();
    GameWindow *title = game.windows().window(WindowId::Title);

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("title window first shown: %.0f ms after process start (10 ms resolution), %lld ms after main()\n",
                shownAfterStart * 1000, static_cast<long long>(shownAfterMain));

    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds();
    wall.start();
    title->wait(1.4);
    const double cpu = cpuSeconds() - cpuBefore;
    // Divides by the time that really passed, not by 1.4, because a pause can overshoot.
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    std::printf("CPU while a window sits in a 1.4 s pause: %.4f s per wall second (goal: under 0.02)\n", cpu / seconds);

    const Spread shortPause = overshoot(*title, 0.03, 200);
    std::printf("overshoot of a 0.03 s pause over 200 runs: median %.2f ms, worst %.2f ms\n", shortPause.median,
                shortPause.worst);
    const Spread longPause = overshoot(*title, 1.4, 10);
    std::printf("overshoot of a 1.4 s pause over 10 runs: median %.2f ms, worst %.2f ms\n", longPause.median,
                longPause.worst);

    // The time between the steps of a fade (nominal 30 ms), over ten fades out and in.
    std::vector<double> steps;
    QElapsedTimer stepClock;
    // The first change after an invalidate() only starts the clock, so a fade with n changes gives
    // n - 1 intervals and the gap between two fades is never counted as a step.
    QObject::connect(title, &GameWindow::alphaChanged, [&] {
        if (stepClock.isValid())
            steps.push_back(double(stepClock.nsecsElapsed()) / 1e6);
        stepClock.start();
    });
    for (int i = 0; i < 5; ++i) {
        stepClock.invalidate();
        fadeOut(*title);
        stepClock.invalidate();
        fadeIn(*title);
    }
    std::sort(steps.begin(), steps.end());
    std::printf("interval between fade steps over %zu steps: median %.2f ms, worst %.2f ms (nominal 30 ms)\n",
                steps.size(), steps[steps.size() / 2], steps.back());

    // Building the roll of the author's notes and showing it.
    auto *stage = title->findChild<controls::Label *>(QStringLiteral("stage"));
    QElapsedTimer rollClock;
    rollClock.start();
    stage->setWords(creditsRoll());
    // repaint() paints at once, where update() would only schedule it, so the drawing falls inside
    // the measured time.
    title->repaint();
    std::printf("roll built and shown in %.2f ms\n", double(rollClock.nsecsElapsed()) / 1e6);

    // From the loading window's last caption to the next window shown: at most one 500 ms check, then the
    // two closing fades.
    // As in the game, the title window has already closed when the loading window hands over; otherwise
    // the intro's start-up would first fade the title out.
    game.windows().close(WindowId::Title);
    savedrecord::write(savedrecord::kStory, QStringLiteral("1"));
    std::vector<double> handOvers;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer sinceCaption;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            GameWindow *load = game.windows().window(WindowId::Loading);
            auto *caption = load ? load->findChild<controls::Label *>(QStringLiteral("loadtext")) : nullptr;
            // Only the first sighting starts the clock; later ticks must not restart it. The 1 ms
            // polling can notice the caption slightly late, which shortens the figure by about
            // that much.
            if (!sinceCaption.isValid() && caption && caption->text() == QString::fromUtf8(kLastLoadingCaption))
                sinceCaption.start();
        });
        watch.start(1);
        double shown = -1;
        // Kept so that it can be cut at the end of the run: the lambda refers to this run's shown
        // and sinceCaption, which are gone in the next one.
        QMetaObject::Connection created
            = QObject::connect(&game.windows(), &WindowManager::windowCreated, [&](const QString &name) {
                  if (name == QLatin1String("speaknew"))
                      QObject::connect(game.windows().window(*windowIdNamed(name)), &GameWindow::firstShown,
                                       [&] { shown = double(sinceCaption.nsecsElapsed()) / 1e6; });
              });
        const double cpuAtStart = cpuSeconds();
        QElapsedTimer loading;
        loading.start();
        game.windows().show(WindowId::Loading);
        // Sleeps until something happens instead of spinning, which would swamp the CPU figure
        // printed below.
        while (shown < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (run == 0)
            std::printf("CPU while the loading window runs (its 1 ms timers included): %.3f s per wall second\n",
                        (cpuSeconds() - cpuAtStart) / (double(loading.nsecsElapsed()) / 1e9));
        QObject::disconnect(created);
        handOvers.push_back(shown);
        game.windows().close(WindowId::Intro);
    }
    // A sorted copy, because the runs are also printed in the order they happened.
    std::vector<double> sorted = handOvers;
    std::sort(sorted.begin(), sorted.end());
    std::printf("last loading caption to the next window shown: median %.0f ms, worst %.0f ms over 3 runs "
                "(%.0f, %.0f, %.0f in order; allowed: 824 ms, one 500 ms check plus two fades of 18 steps of 9 ms)\n",
                sorted[1], sorted.back(), handOvers[0], handOvers[1], handOvers[2]);

    // Opening and closing the title and new-game windows, 200 times each, quickly.
    Pause::setPace(0.01);
    for (const QString &name : { QStringLiteral("main"), QStringLiteral("newform") })
        game.windows().close(*windowIdNamed(name));
    auto cycle = [&] {
        game.windows().show(WindowId::Title);
        game.windows().handOver(game.windows().window(WindowId::Title), WindowId::NewGame);
        game.windows().close(WindowId::NewGame);
        // No exec() is running, and processEvents() alone does not carry out deferred deletes
        // here. Without this, objects given to deleteLater() would pile up and look like a leak.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 20; ++i)
        cycle(); // settle caches first
    const double before = bench::residentMiB();
    for (int i = 0; i < 200; ++i) {
        cycle();
        // The halfway reading tells steady growth from a single jump: 80, 84, 88 MiB keeps
        // climbing, while 80, 84, 84 has levelled off.
        if (i == 99)
            std::printf("resident memory after 100 more openings: %.1f MiB\n", bench::residentMiB());
    }
    std::printf("resident memory over 200 openings and closings of the title and new-game windows: "
                "%.1f MiB before, %.1f MiB after\n",
                before, bench::residentMiB());
    return 0;
}
