#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class Game;
class GameWindow;

// The six windows by name: "main", "newform", "load", "speaknew", "newcity", "magic". A window is created
// when it is first shown; its opening sequence runs before show() returns. Closing runs the closing
// sequence to its end and then destroys the window. The run ends when the last window has closed.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    explicit WindowManager(Game &game);
    ~WindowManager() override;

    // Shows the window, creating it first if it is not open; returns it, or nullptr if it closed again
    // during its own opening.
    GameWindow *show(const QString &name);

    // Closes the window if it is open; a window already closing is left to finish.
    void close(GameWindow *window);
    void close(const QString &name);

    // A window leaves: it closes, then the next one is shown. A window leaves only once, so clicks that
    // arrive while it is already leaving hand over nothing. Returns whether this call did the hand-over.
    bool handOver(GameWindow *from, const QString &to);

    // The open (or opening, or closing) window with that name, or nullptr.
    GameWindow *window(const QString &name) const;
    QStringList openWindows() const;

signals:
    void windowCreated(const QString &name);
    void windowClosed(const QString &name);
    void lastWindowClosed();

private:
    GameWindow *create(const QString &name);
    void endIfNoWindow();

    Game &m_game;
    QHash<QString, QPointer<GameWindow>> m_windows;
};
