#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class GameWindow;
class QLabel;
namespace controls {
class Image;
class Timer;
} // namespace controls
namespace preferences {
struct Setting;
}

namespace story {

class Dialogue;
class HistoryView;
struct Reading;

// What a story window offers the player besides clicking: the history of the lines shown so far, skipping
// with Ctrl held, auto-forward and the note of the steps read. Each of the two story windows has one, made
// beside its dialogue; what must outlive the intro (the history, auto-forward) is kept in the run's state.
//
// A step that runs by itself is started exactly as a click on the advance area starts it, so it writes the
// saved record and plays the music as clicking does; only between steps, when a click would be taken.
class Reader : public QObject
{
    Q_OBJECT
public:
    // seen: the preference that notes the furthest step of this window's script read in any play-through.
    Reader(GameWindow &window, Dialogue &dialogue, const preferences::Setting &seen);

    // Between two steps: the window would take a click on its advance area now, and nothing covers it.
    bool isBetweenSteps() const;

    // Opens the history over the window; only between steps. Returns whether it is open.
    bool showHistory();
    HistoryView *history() const;

    bool isAutoForward() const;
    void setAutoForward(bool on);
    // How long auto-forward waits after a step whose lines have this many characters, at this speed
    // (preferences::kAutoSpeed, 0 slowest to 100 fastest), in milliseconds of real time.
    static int autoDelay(int characters, int speed);

    // A step started by skipping runs now.
    bool isSkipping() const { return m_skipping; }

signals:
    // Auto-forward waits this many milliseconds (before the pace of the pauses) for the next step.
    void autoWaitStarted(int milliseconds);
    // A step starts by itself: skipped through, or by auto-forward.
    void stepStarted(bool skipping);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poke();
    void onReady();
    void start(bool skipping);
    bool ctrlHeld() const;
    bool goesOn() const;
    void showMark(bool shown);
    void onStepShown(int step);

    GameWindow &m_window;
    Dialogue &m_dialogue;
    const preferences::Setting &m_seen;
    Reading &m_reading;
    controls::Image *m_area;
    controls::Timer *m_pauses;
    QTimer m_autoTimer;
    QTimer m_retry; // while a panel covers the window and the story would go on
    QPointer<HistoryView> m_history;
    QLabel *m_mark = nullptr;
    bool m_poked = false;
    bool m_skipping = false;
};

} // namespace story
