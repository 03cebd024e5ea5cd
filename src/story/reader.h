#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
namespace keys {
class Hold;
}
namespace preferences {
struct Setting;
}

namespace story {

class Dialogue;
class HistoryView;
class StoryWindow;
struct Reading;

// What a story window offers the player besides clicking: the history of the lines shown so far, skipping
// with Ctrl held, auto-forward and the note of the steps read. Each of the two story windows has one; what
// must outlive the intro (the history, auto-forward) is kept in the run's state.
//
// A step that runs by itself goes through the window's one step function, as a click does; only between
// steps, which the dialogue tells.
class Reader : public QObject
{
    Q_OBJECT
public:
    // seen: the preference that notes the furthest step of this window's script read in any play-through.
    Reader(StoryWindow &window, const preferences::Setting &seen);

    // Between two steps: the dialogue is ready for the next, no panel covers the window and the dialogue panel
    // is in view.
    bool isBetweenSteps() const;

    // Puts the dialogue panel and the auto-forward mark away, to look at the picture, and brings them back. While
    // they are away, the next key or click only brings them back, and the story does not go on by itself.
    void hidePanel();
    void showPanel();
    bool isPanelHidden() const { return m_panelHidden; }

    // Opens the history over the window; only between steps. Returns whether it is open.
    bool showHistory();
    HistoryView *history() const;

    bool isAutoForward() const;
    void setAutoForward(bool on);
    void toggleAutoForward() { setAutoForward(!isAutoForward()); }
    // The player pressed to go on (a left press on the advance area, Enter, Space): with auto-forward on, this
    // ends it, as players of other story games expect, unless the preferences keep it on through the player's
    // advance. Returns whether it ended it; the advance then does nothing else.
    bool endAutoForwardByAdvance();
    // Something that held the story (a panel over the window) has gone: a story that goes on by itself
    // goes on if it is between steps.
    void resume();
    // How long auto-forward waits after a step whose lines have this many characters, at this speed
    // (preferences::kAutoSpeed, 0 slowest to 100 fastest), in milliseconds of real time.
    static int autoDelay(int characters, int speed);

    // A step started by skipping runs now.
    bool isSkipping() const;

signals:
    // The dialogue panel went out of view, or came back.
    void panelHiddenChanged(bool hidden);
    // Auto-forward waits this many milliseconds (before the pace of the pauses) for the next step.
    void autoWaitStarted(int milliseconds);
    // A step starts by itself: skipped through, or by auto-forward.
    void stepStarted(bool skipping);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class PanelWatch;

    void poke();
    void onReady();
    void start(bool skipping);
    void showMark(bool shown);
    void onStepShown(int step);

    StoryWindow &m_window;
    Dialogue &m_dialogue;
    const preferences::Setting &m_seen;
    Reading &m_reading;
    QTimer m_autoTimer;
    QPointer<HistoryView> m_history;
    QLabel *m_mark = nullptr;
    keys::Hold *m_skip;
    PanelWatch *m_panelWatch;
    bool m_panelHidden = false;
    bool m_poked = false;
    QElapsedTimer m_waited; // since auto-forward began to wait for the next step
};

} // namespace story
