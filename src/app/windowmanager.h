#pragma once

#include "app/windowid.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class Game;
class GameWindow;

// Makes a new window of the game, with whatever it offers attached (the window table, a floor above).
using WindowFactory = GameWindow *(*)(Game &game, WindowId id);

// The windows that are open, by id. A window is created when it is first shown; its opening sequence runs
// before show() returns. Closing runs the closing sequence to its end and then destroys the window. The
// run ends when the last window has closed.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    WindowManager(Game &game, WindowFactory make);
    ~WindowManager() override;

    // Shows the window, creating it first if it is not open; returns it, or nullptr if it closed again
    // during its own opening.
    GameWindow *show(WindowId id);

    // Closes the window if it is open; a window already closing is left to finish.
    void close(GameWindow *window);
    void close(WindowId id);

    // A window leaves: it closes, then the next one is shown. A window leaves only once, so clicks that
    // arrive while it is already leaving hand over nothing. Returns whether this call did the hand-over.
    bool handOver(GameWindow *from, WindowId to);

    // The open (or opening, or closing) window, or nullptr.
    GameWindow *window(WindowId id) const;
    // The names of the open windows ("main", "newcity", …), sorted.
    QStringList openWindows() const;

signals:
    // With the window's name, as its layout has it.
    void windowCreated(const QString &name);
    void windowClosed(const QString &name);
    void lastWindowClosed();

private:
    void endIfNoWindow();

    Game &m_game;
    WindowFactory m_make;
    QHash<WindowId, QPointer<GameWindow>> m_windows;
};
