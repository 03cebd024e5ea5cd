// The intro window on its own, for bench/peers.sh, which measures it from outside through the X server
// next to other story engines showing the same intro. It does what the game does at start, but opens the
// intro window directly, with a saved name already in the record.
//
//   bench_intro [FOLDER [NAME]]
//
// FOLDER holds res/ (default: the folder above this program's, that is the build folder); NAME is the
// player's name written to the saved record first (default 모라). Run it with XDG_CONFIG_HOME pointing at
// a folder of its own: the record written is the real one.
//
// While it runs, a line "pause" on standard input makes the intro window sit in a 1.4 s pause of its
// own; "paused" is printed when the pause is over. Each dialogue step shown is printed as
// "step N ms", milliseconds since main(), so the outside measurements can be checked against it.

#include "app/game.h"
#include "app/gamewindow.h"
#include "app/windowmanager.h"
#include "audio/audiogate.h"
#include "save/savedrecord.h"
#include "startup/display.h"
#include "startup/fonts.h"
#include "startup/platform.h"
#include "story/dialogue.h"
#include "windows/windowtable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morastory"));
    QApplication::setQuitOnLastWindowClosed(false);
    installFonts();

    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1
        ? args.at(1)
        : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    const QString name = args.size() > 2 ? args.at(2) : QStringLiteral("모라");
    if (!savedrecord::write(savedrecord::kName, name))
        std::fprintf(stderr, "bench_intro: the saved name could not be written to %s\n",
                     qPrintable(savedrecord::location()));

    Game game(folder, makeWindow);
    game.audioGate().hold(); // as the game does
    QObject::connect(&game, &Game::finished, &app, &QCoreApplication::quit);
    QObject::connect(&game.windows(), &WindowManager::windowCreated, [&](const QString &created) {
        if (created != QLatin1String("speaknew"))
            return;
        // The dialogue is built with the window, before its opening sequence runs.
        if (auto *dialogue = game.windows().window(*windowIdNamed(created))->findChild<story::Dialogue *>()) {
            QObject::connect(dialogue, &story::Dialogue::stepShown, [&](int step) {
                std::printf("step %d %lld\n", step, static_cast<long long>(sinceMain.elapsed()));
                std::fflush(stdout);
            });
        }
    });

    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        line[got] = '\0';
        GameWindow *intro = game.windows().window(WindowId::Intro);
        if (intro && QByteArray(line).trimmed() == "pause") {
            intro->wait(1.4);
            std::printf("paused\n");
            std::fflush(stdout);
        }
    });

    QMetaObject::invokeMethod(
        &game, [&game] { game.windows().show(WindowId::Intro); }, Qt::QueuedConnection);
    return app.exec();
}
