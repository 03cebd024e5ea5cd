#pragma once

#include "accessibility/accessibility.h"
#include "app/fade.h"
#include "app/pause.h"
#include "layouts/controls/image.h"
#include "layouts/layout.h"

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <utility>

class Announcer;
class Game;
class MusicPlayer;

// The number that identifies a game window in its error reports.
inline constexpr int kWindowTypeCode = 73;
class VolumeControl;

// One of the game's windows: its layout, its own pause, music and volume, and its opening and closing
// sequences. The window manager creates it when it is first shown and destroys it after its closing
// sequence has run to the end.
//
// Sequences pause by running the event loop, so a click can start a second sequence inside the first, or
// close the window while one of its own handlers is still running below. Every handler therefore runs
// through handle(): once the window has closed, the sequences still on the stack end at their next pause,
// and the window is deleted only when none of its handlers is running any more.
class GameWindow : public QWidget, public FadeTarget, public accessibility::Window
{
    Q_OBJECT
public:
    enum class State
    {
        Created,
        Open,
        Closing,
        Closed
    };

    GameWindow(Game &game, const layouts::Window &layout, int msPerSecond = 1000);
    ~GameWindow() override;

    Game &game() const { return m_game; }
    QString name() const { return objectName(); }
    State state() const { return m_state; }
    // True from the moment the window starts closing: it takes no new input and hands over no more.
    bool isLeaving() const { return m_state == State::Closing || m_state == State::Closed; }

    // The control with the layout name; the layouts are fixed, so a missing name is a programming error.
    template<class T> T *control(const char *name) const
    {
        T *c = findChild<T *>(QLatin1String(name));
        Q_ASSERT_X(c, "GameWindow::control", name);
        return c;
    }

    MusicPlayer *music() const { return m_music; }
    VolumeControl *volumeControl() const { return m_volume; }

    // FadeTarget: the window's own pause and opacity.
    void wait(double seconds) override;
    // While set, the window's pauses take no time (see Pause::setCut).
    void setPausesCut(bool cut);
    void showWindow() override;
    void setAlpha(int alpha) override; // alpha mode of windowTransparency()
    void processEvents() override;
    int alpha() const { return m_alpha; }

    // Gives the window the style that lets its opacity change; safe to call any number of times.
    void makeWindowLayered();
    bool isLayered() const { return m_layered; }
    // ColourKey: the colour becomes fully transparent; Alpha: the whole window takes the opacity alpha
    // (0-255); any other mode only makes the window layered. An alpha outside 0-255 is reported in two
    // message boxes and leaves the window as it was.
    enum class Transparency
    {
        ColourKey = 0,
        Alpha = 1
    };
    void windowTransparency(Transparency mode, layouts::Colour colour, int alpha);

    // The music operations every window uses: the game's relative path, as "\res\music\title.mp3".
    void startMusic(const QString &relativePath);
    void stopMusic();
    // Restarts the same piece whenever it has played to its end.
    void loopMusic();
    // A sound effect, "\res\sound\money.wav": started without waiting; it cuts one still playing.
    void playEffect(const QString &relativePath);

    // The click area that Enter and Space press wherever the keyboard is in the window (the story windows'
    // advance area), and that the context-menu key (or Shift+F10) presses with the right button. It has the
    // focus when the window opens, so screen readers say its name and what the keys do.
    void setKeyboardDefault(controls::Image *image);

    // Says the text to a screen reader once, without moving the keyboard (see Announcer).
    void announce(const QString &text);
    Announcer *announcer() const { return m_announcer; }

    // What Escape does first in this window: put away what the window itself shows over its controls.
    // Returns whether there was something to put away; nothing by default.
    virtual bool putAway() { return false; }

    // Runs a handler of this window (see the class comment).
    template<class F> void handle(F &&handler)
    {
        ++m_depth;
        try {
            std::forward<F>(handler)();
        } catch (const Closed &) {
            // The window closed under this sequence: the sequence ends here.
        }
        leaveHandler();
    }

    // Connects a control's signal to a handler of this window.
    template<class Sender, class Signal, class Handler> void on(Sender *sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [this, handler](auto &&...args) {
            this->handle([&] { handler(std::forward<decltype(args)>(args)...); });
        });
    }

signals:
    // Raised once the opening sequence has shown the window for the first time.
    void firstShown();
    // The opening sequence has run to its end.
    void opened();
    void alphaChanged(int alpha);
    // A sequence of this window starts a pause of this many seconds (before the pace is applied).
    void waitStarted(double seconds);

protected:
    // The window's sequences. Both run inside handle(); the defaults show the window and do nothing.
    virtual void opening();
    virtual void closing();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class WindowManager;
    struct Closed
    {
    };

    void reportError(int number, const QString &source, const QString &description);
    void runOpening();
    void runClosing();
    void leaveHandler();
    void throwIfClosed() const;
    void applyLoudness();
    // In the middle of the screen at first; at another size, grown or shrunk round its middle, on screen.
    void centre();

    Game &m_game;
    State m_state = State::Created;
    int m_depth = 0;
    int m_alpha = 255;
    bool m_shownOnce = false;
    bool m_layered = false;
    QPixmap m_background;
    MusicPlayer *m_music = nullptr;
    VolumeControl *m_volume = nullptr;
    controls::Image *m_keyboardDefault = nullptr;
    Announcer *m_announcer = nullptr;
    std::unique_ptr<Pause> m_pause;
    QSize m_placedSize; // the size centre() last placed the window at
};
