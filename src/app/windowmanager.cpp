#include "app/windowmanager.h"

#include "app/gamewindow.h"
#include "assets/assets.h"
#include "audio/music.h"

WindowManager::WindowManager(Game &game, WindowFactory make)
    : m_game(game)
    , m_make(make)
{ }

WindowManager::~WindowManager()
{
    for (const QPointer<GameWindow> &w : std::as_const(m_windows))
        delete w.data();
}

GameWindow *WindowManager::show(WindowId id)
{
    if (GameWindow *open = window(id); open && !open->isLeaving()) {
        open->showWindow();
        return open;
    }
    GameWindow *w = m_make(m_game, id);
    m_windows.insert(id, w);
    emit windowCreated(w->name());
    w->runOpening();
    return w->isLeaving() ? nullptr : w;
}

void WindowManager::close(GameWindow *w)
{
    if (!w || w->isLeaving())
        return;
    const QString name = w->name();
    w->runClosing();
    // The window lives on until the code that closed it has returned, which may be the whole opening of the
    // next window: what it played goes now, not then.
    if (MusicPlayer *music = w->music())
        music->release();
    // Pictures are read once for each window that opens; the cache keeps none for windows that have gone.
    assets::forgetPictures();
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it.value() == w) {
            m_windows.erase(it);
            break;
        }
    }
    emit windowClosed(name);
    // Checked once the code that closed the window has had its chance to show the next one.
    QMetaObject::invokeMethod(this, &WindowManager::endIfNoWindow, Qt::QueuedConnection);
}

void WindowManager::close(WindowId id)
{
    close(window(id));
}

bool WindowManager::handOver(GameWindow *from, WindowId to)
{
    if (!from || from->isLeaving())
        return false;
    close(from);
    show(to);
    return true;
}

GameWindow *WindowManager::window(WindowId id) const
{
    return m_windows.value(id).data();
}

QStringList WindowManager::openWindows() const
{
    QStringList names;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (it.value())
            names << it.value()->name();
    }
    names.sort();
    return names;
}

void WindowManager::endIfNoWindow()
{
    if (openWindows().isEmpty())
        emit lastWindowClosed();
}
