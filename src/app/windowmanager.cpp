#include "app/windowmanager.h"

#include "app/game.h"
#include "app/gamewindow.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"
#include "windows/loading/loadingwindow.h"
#include "windows/spell/spellwindow.h"
#include "windows/newgame/newgamewindow.h"
#include "windows/title/titlewindow.h"

WindowManager::WindowManager(Game &game)
    : m_game(game)
{
}

WindowManager::~WindowManager()
{
    for (const QPointer<GameWindow> &w : std::as_const(m_windows))
        delete w.data();
}

GameWindow *WindowManager::create(const QString &name)
{
    if (name == QLatin1String("main"))
        return new TitleWindow(m_game);
    if (name == QLatin1String("newform"))
        return new NewGameWindow(m_game);
    if (name == QLatin1String("load"))
        return new LoadingWindow(m_game);
    if (name == QLatin1String("speaknew"))
        return new IntroWindow(m_game);
    if (name == QLatin1String("newcity"))
        return new CityWindow(m_game);
    if (name == QLatin1String("magic"))
        return new SpellWindow(m_game);
    qFatal("no window named %s", qPrintable(name));
}

GameWindow *WindowManager::show(const QString &name)
{
    if (GameWindow *open = window(name); open && !open->isLeaving()) {
        open->showWindow();
        return open;
    }
    GameWindow *w = create(name);
    m_windows.insert(name, w);
    emit windowCreated(name);
    w->runOpening();
    return w->isLeaving() ? nullptr : w;
}

void WindowManager::close(GameWindow *w)
{
    if (!w || w->isLeaving())
        return;
    const QString name = w->name();
    w->runClosing();
    if (m_windows.value(name) == w)
        m_windows.remove(name);
    emit windowClosed(name);
    // Checked once the code that closed the window has had its chance to show the next one.
    QMetaObject::invokeMethod(this, &WindowManager::endIfNoWindow, Qt::QueuedConnection);
}

void WindowManager::close(const QString &name)
{
    close(window(name));
}

bool WindowManager::handOver(GameWindow *from, const QString &to)
{
    if (!from || from->isLeaving())
        return false;
    close(from);
    show(to);
    return true;
}

GameWindow *WindowManager::window(const QString &name) const
{
    return m_windows.value(name).data();
}

QStringList WindowManager::openWindows() const
{
    QStringList names;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (it.value())
            names << it.key();
    }
    names.sort();
    return names;
}

void WindowManager::endIfNoWindow()
{
    if (openWindows().isEmpty())
        emit lastWindowClosed();
}
