#include "story/reader.h"

#include "aids/aids.h"
#include "app/game.h"
#include "app/gamewindow.h"
#include "app/pause.h"
#include "keys/keys.h"
#include "layouts/controls/textbox.h"
#include "save/preferences.h"
#include "story/dialogue.h"
#include "story/historyview.h"
#include "story/reading.h"
#include "story/storywindow.h"
#include "ui/overlay.h"
#include "voice/voice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace story {
namespace {
// The auto-forward mark's distance from the window's corner.
constexpr int kMarkMargin = 6;
// Auto-forward waits for the game's voice to finish a step, looking this often, and this long at most after it
// began to wait.
constexpr int kVoicePollMs = 100;
constexpr int kVoiceLimitMs = 30000;

} // namespace

// Watches the whole game for the presses that put the dialogue panel away (the middle button, anywhere in the
// window) and, while it is away, for the next key or click, which only brings it back. It sits on the
// application: a press reaches whichever control is under the mouse, and the keys whichever has the keyboard,
// before any of them could do something else with it.
class Reader::PanelWatch : public QObject
{
public:
    explicit PanelWatch(Reader &reader)
        : QObject(&reader)
        , m_reader(reader)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        if (!(press || key || type == QEvent::Wheel || type == QEvent::MouseButtonRelease) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        StoryWindow &window = m_reader.m_window;
        if (widget->window() != &window)
            return false;
        // The key or button that brought the panel back does nothing else until it comes up.
        if (m_heldKey && key && static_cast<QKeyEvent *>(event)->key() == m_heldKey) {
            if (type == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
                m_heldKey = 0;
            return true;
        }
        if (m_heldButton != Qt::NoButton && type == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == m_heldButton) {
            m_heldButton = Qt::NoButton;
            return true;
        }
        if (Overlay::anyOpen(&window))
            return false;
        if (!m_reader.m_panelHidden) {
            if (type != QEvent::MouseButtonPress || static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
                return false;
            if (keys::actionFor(keys::Gesture::MiddleButton, keys::placeOf(&window)) != keys::Action::HidePanel)
                return false;
            m_reader.hidePanel();
            m_heldButton = Qt::MiddleButton;
            return true;
        }
        if (type == QEvent::KeyPress) {
            const auto *pressed = static_cast<QKeyEvent *>(event);
            // The key that put the panel away, still held down, brings nothing back.
            if (pressed->isAutoRepeat())
                return true;
            // A key held for a skip, pressed to bring the panel back, skips nothing until it is let go.
            m_reader.m_skip->spoil();
            m_heldKey = pressed->key();
            m_reader.showPanel();
        } else if (press) {
            m_heldButton = static_cast<QMouseEvent *>(event)->button();
            m_reader.showPanel();
        }
        // Whatever else comes meanwhile (releases, the wheel) goes nowhere.
        return true;
    }

private:
    Reader &m_reader;
    int m_heldKey = 0;
    Qt::MouseButton m_heldButton = Qt::NoButton;
};

Reader::Reader(StoryWindow &window, const preferences::Setting &seen)
    : QObject(&window)
    , m_window(window)
    , m_dialogue(window.dialogue())
    , m_seen(seen)
    , m_reading(window.game().runValue<Reading>())
{
    m_autoTimer.setSingleShot(true);
    m_autoTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_autoTimer, &QTimer::timeout, this, [this] {
        if (!isBetweenSteps()) {
            poke();
            return;
        }
        // The game's own voice finishes the step first, unless it never says that it has.
        if (voice::Voice::instance().isSpeaking() && m_waited.elapsed() < kVoiceLimitMs) {
            m_autoTimer.start(kVoicePollMs);
            return;
        }
        start(false);
    });

    connect(&m_dialogue, &Dialogue::linesShown, this,
            [this](const i18n::Words &speaker, const i18n::Words &lines, const i18n::Words &captions) {
                m_reading.history.append({ speaker, lines, captions });
            });
    connect(&m_dialogue, &Dialogue::stepShown, this, &Reader::onStepShown);
    // A step started, by a click or by itself: what auto-forward waited for has happened.
    connect(&m_dialogue, &Dialogue::stepStarting, &m_autoTimer, &QTimer::stop);
    connect(&m_dialogue, &Dialogue::readyForNextStep, this, &Reader::poke);
    // Held alone, Ctrl skips; the story looks whether it is held whenever a step could start.
    m_skip = new keys::Hold(&window, keys::Action::Skip, keys::kStory);
    connect(m_skip, &keys::Hold::pressed, this, &Reader::poke);
    m_panelWatch = new PanelWatch(*this);
    // The keys reach the window from where the keyboard is, and the wheel from the control it turns over:
    // none of the story windows' controls takes either.
    window.installEventFilter(this);
    if (m_reading.autoForward)
        showMark(true);
}

bool Reader::isBetweenSteps() const
{
    return m_dialogue.isReady() && !Overlay::anyOpen(&m_window) && !m_panelHidden;
}

void Reader::hidePanel()
{
    QWidget *panel = m_window.dialoguePanel();
    if (m_panelHidden || !panel->isVisible() || m_window.isLeaving())
        return;
    m_panelHidden = true;
    m_autoTimer.stop();
    panel->hide();
    if (m_mark)
        m_mark->hide();
    m_window.announce(tr("대화창을 숨겼습니다. 아무 키나 누르면 다시 나타납니다."));
    emit panelHiddenChanged(true);
}

void Reader::showPanel()
{
    if (!m_panelHidden)
        return;
    m_panelHidden = false;
    m_window.dialoguePanel()->show();
    showMark(m_reading.autoForward);
    // The keyboard back on the dialogue, where it was; screen readers hear where it is.
    m_dialogue.area()->setFocus(Qt::OtherFocusReason);
    m_window.announce(tr("대화창이 다시 나타났습니다."));
    emit panelHiddenChanged(false);
    poke();
}

bool Reader::showHistory()
{
    if (m_history && m_history->isOpen())
        return true;
    if (!isBetweenSteps())
        return false;
    m_autoTimer.stop();
    if (!m_history) {
        m_history = new HistoryView(&m_window);
        connect(m_history, &Overlay::closed, this, &Reader::poke);
    }
    m_history->openWith(m_reading.history);
    return true;
}

HistoryView *Reader::history() const
{
    return m_history;
}

bool Reader::isAutoForward() const
{
    return m_reading.autoForward;
}

void Reader::setAutoForward(bool on)
{
    m_reading.autoForward = on;
    showMark(on);
    if (on)
        poke();
    else
        m_autoTimer.stop();
}

bool Reader::endAutoForwardByAdvance()
{
    if (!m_reading.autoForward || preferences::read(preferences::kAdvanceKeepsAuto) == 1)
        return false;
    setAutoForward(false);
    m_window.announce(tr("자동 진행을 멈췄습니다."));
    return true;
}

int Reader::autoDelay(int characters, int speed)
{
    // At the middle speed about 14 characters a second after a pause of a second and a quarter; the slowest
    // waits four times as long as the fastest.
    const int slowness = 100 - std::clamp(speed, 0, 100);
    return 500 + 15 * slowness + std::max(0, characters) * (20 + slowness);
}

bool Reader::isSkipping() const
{
    return m_dialogue.isSkipping();
}

void Reader::resume()
{
    poke();
}

void Reader::poke()
{
    if (m_poked)
        return;
    m_poked = true;
    QTimer::singleShot(0, this, [this] {
        m_poked = false;
        onReady();
    });
}

void Reader::onReady()
{
    if (!isBetweenSteps())
        return;
    const int next = m_dialogue.counter() + 1;
    const bool seen = next <= preferences::read(m_seen) || preferences::read(preferences::kSkipUnseen) == 1;
    if (next <= m_dialogue.lastStep() && seen && m_skip->isHeld()) {
        m_autoTimer.stop();
        start(true);
        return;
    }
    // A skip, if there was one, stops here: screen readers are told where.
    m_dialogue.tell();
    if (next > m_dialogue.lastStep())
        return;
    if (m_reading.autoForward && !m_autoTimer.isActive()) {
        const int characters = controls::visibleLength(QString(m_dialogue.lines()).remove(QLatin1Char('\n')));
        const int delay = autoDelay(characters, preferences::read(preferences::kAutoSpeed));
        m_waited.start();
        m_autoTimer.start(std::max(1, int(std::lround(delay * Pause::pace()))));
        emit autoWaitStarted(delay);
    }
}

void Reader::start(bool skipping)
{
    emit stepStarted(skipping);
    const QPointer<Reader> self(this);
    m_dialogue.setSkipping(skipping);
    m_window.setPausesCut(skipping);
    m_window.step(StoryWindow::StartedBy::Reader);
    if (!self)
        return;
    m_dialogue.setSkipping(false);
    m_window.setPausesCut(false);
}

void Reader::onStepShown(int step)
{
    if (step > preferences::read(m_seen))
        preferences::write(m_seen, step);
}

void Reader::showMark(bool shown)
{
    if (!m_mark && shown) {
        m_mark = new QLabel(&m_window);
        m_mark->setObjectName(QStringLiteral("autoMark"));
        m_mark->setTextFormat(Qt::PlainText);
        // Bold, in the window's font whatever it is.
        QFont bold;
        bold.setBold(true);
        m_mark->setFont(bold);
        m_mark->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_mark->setLineWidth(1);
        m_mark->setMargin(2);
        m_mark->setAutoFillBackground(true);
        QPalette colours = m_mark->palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Qt::black);
        m_mark->setPalette(colours);
        // In the corner, as wide as its word in the language the game shows.
        const auto place = [mark = m_mark, &window = m_window] {
            mark->adjustSize();
            mark->move(window.width() - mark->width() - kMarkMargin, kMarkMargin);
        };
        i18n::follow(m_mark, [mark = m_mark, place] {
            mark->setText(tr("자동"));
            mark->setAccessibleName(tr("자동 진행"));
            place();
        });
        // Another font, once the window's has changed (the window follows the aids from its start).
        aids::follow(m_mark, place);
    }
    if (m_mark) {
        m_mark->setVisible(shown);
        if (shown)
            m_mark->raise();
    }
}

bool Reader::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (Overlay::anyOpen(&m_window))
            return false;
        const bool textBox = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        switch (keys::actionFor(key, keys::placeOf(&m_window), textBox)) {
        case keys::Action::AutoForward:
            if (!key->isAutoRepeat())
                toggleAutoForward();
            return true;
        case keys::Action::History:
            showHistory();
            return true;
        case keys::Action::HidePanel:
            if (!key->isAutoRepeat())
                hidePanel();
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::Wheel && !Overlay::anyOpen(&m_window)) {
        const auto turned = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (turned > 0 && keys::actionFor(keys::Gesture::WheelUp, keys::placeOf(&m_window)) == keys::Action::History)
            showHistory();
        return true;
    }
    return false;
}

} // namespace story
