#include "accessibility/accessibility.h"
#include "app/game.h"
#include "audio/audiogate.h"
#include "i18n/language.h"
#include "startup/display.h"
#include "startup/fonts.h"
#include "startup/platform.h"
#include "windows/windowtable.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const QByteArray platform = preferredPlatform(QProcessEnvironment::systemEnvironment()); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // Before the application: the first look a screen reader takes finds the game as it is.
    accessibility::install();
    holdWindowSystemMessages();
    QApplication app(argc, argv);
    releaseWindowSystemMessages();
    QApplication::setApplicationName(QStringLiteral("morastory"));
    // The desktop entry's name: a Wayland desktop finds the entry and its icon by it (the window's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morastory.Morabel"));
    // The game decides when the run is over: between two windows of a hand-over none is visible.
    QApplication::setQuitOnLastWindowClosed(false);
    installFonts();
    // The language the player chose, or the desktop's: LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt reads them.
    i18n::useChosenLanguage(QLocale::system().uiLanguages());
    Game game(QCoreApplication::applicationDirPath(), makeWindow);
    // The first window before the sound server: sound starts the moment the window is drawn.
    game.audioGate().hold();
    QObject::connect(&game, &Game::finished, &app, &QCoreApplication::quit);
    QMetaObject::invokeMethod(&game, &Game::start, Qt::QueuedConnection);
    return app.exec();
}
