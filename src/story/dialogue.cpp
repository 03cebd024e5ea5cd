/*
 * Plays a story script, one step to a click. clickCycle() acknowledges the click, moves the
 * counter on if asked, and hands the matching rows to run(), which works the window's controls,
 * sounds and saved record. When the outermost run() ends, announce() sends out the panel's words
 * if they changed, and tell() passes them to screen readers unless the story is skipping. Steps
 * and runs can nest, so m_steps and m_running count their depth, and the closing work waits for
 * zero.
 */
#include "story/dialogue.h"

#include "app/fade.h"
#include "app/game.h"
#include "app/gamewindow.h"
#include "audio/music.h"
#include "audio/soundeffects.h"
#include "layouts/controls/appearance.h"
#include "layouts/controls/label.h"
#include "layouts/controls/placed.h"
#include "save/preferences.h"
#include "save/savedrecord.h"

#include <QScopeGuard>

namespace story {
namespace {
constexpr layouts::Colour kBlack = 0x000000;
constexpr layouts::Colour kDarkGrey = 0x404040;

// What the story's sounds are, for players who do not hear them, in the context "captions".
struct Caption
{
    const char *file;
    const char *words;
};
constexpr Caption kCaptions[] = {
    { "\\res\\sound\\change.wav", QT_TRANSLATE_NOOP("captions", "[반짝이는 마법 소리]") },
    { "\\res\\sound\\money.wav", QT_TRANSLATE_NOOP("captions", "[동전 짤랑이는 소리]") },
    { "\\res\\sound\\cry1.wav", QT_TRANSLATE_NOOP("captions", "[엉엉 우는 소리]") },
    { "\\res\\sound\\cry2.wav", QT_TRANSLATE_NOOP("captions", "[훌쩍훌쩍 우는 소리]") },
    { "\\res\\sound\\harina.wav", QT_TRANSLATE_NOOP("captions", "[경쾌한 등장 음악]") },
    { "\\res\\music\\sp.mid", QT_TRANSLATE_NOOP("captions", "[우스꽝스러운 장터 음악]") },
};
} // namespace

// The script is kept by reference and must outlive the dialogue; the window is its QObject parent
// and deletes it.
Dialogue::Dialogue(GameWindow &window, Controls controls, const Script &script)
    : QObject(&window)
    , m_window(window)
    , m_controls(controls)
    , m_script(script)
{
    window.setKeyboardDefault(controls.area);
    controls.counter->setText(QString::number(m_counter));
    // The step counter is the story's own note, black on black: not for reading, with high contrast too.
    controls.counter->setUnread(true);
    connect(&window, &GameWindow::opened, this, [this] {
        m_opened = true;
        if (isReady())
            emit readyForNextStep();
    });
    // The script's effects are read ahead, so that each starts at once when its step comes.
    QStringList effects;
    for (const Step &step : script) {
        for (const Action &a : step.actions) {
            // An effect without a path is left out, and one used in several steps is listed once.
            const QString file = a.op == Op::Effect ? window.game().filePath(QString::fromUtf8(a.text)) : QString();
            if (!file.isEmpty() && !effects.contains(file))
                effects << file;
        }
    }
    window.game().effects().preload(effects);
}

QString Dialogue::lines() const
{
    return i18n::withLineFeeds(m_controls.text->text());
}

int Dialogue::lastStep() const
{
    // This is the number of the last row, so it is the highest only while the script's rows are in
    // rising order.
    return m_script.empty() ? 0 : m_script.back().number;
}

void Dialogue::advance()
{
    m_controls.counter->setText(QString::number(++m_counter));
}

i18n::Words Dialogue::withName(const char *text)
{
    const bool named = QByteArrayView(text).contains("{name}");
    return i18n::Words("story", text, named ? savedrecord::read(savedrecord::kName) : QString());
}

bool Dialogue::isReady() const
{
    return m_opened && m_steps == 0 && m_window.state() == GameWindow::State::Open;
}

QString Dialogue::captionText(const i18n::Words &captions)
{
    return i18n::withLineFeeds(captions.shown());
}

const char *Dialogue::captionFor(const char *file)
{
    // The match is exact, letter case and backslashes included: a script must spell the path as
    // the table does.
    for (const Caption &caption : kCaptions) {
        if (qstrcmp(caption.file, file) == 0)
            return caption.words;
    }
    return nullptr;
}

void Dialogue::addCaption(const char *file)
{
    const char *words = captionFor(file);
    if (words && preferences::read(preferences::kCaptions) == 1)
        m_captions.add(m_captions.isEmpty() ? 0 : 1, "captions", words);
}

void Dialogue::clickCycle(Counter advanced)
{
    ++m_steps;
    // Also when the window closes under the step.
    auto ended = qScopeGuard([this] { --m_steps; });
    m_captions = {};
    emit stepStarting();
    // The area takes no presses, clicks or keys until the step is over; it keeps the keyboard, so that a
    // screen reader tells the step's lines once, when they are there.
    m_controls.area->setTakingInput(false);
    // The acknowledgement: the last lines turn dark grey for a moment.
    m_controls.text->setForeColour(controls::toQColor(kBlack));
    m_window.wait(0.2);
    m_controls.text->setForeColour(controls::toQColor(kDarkGrey));
    m_window.wait(0.8);
    m_controls.text->setForeColour(controls::toQColor(kBlack));
    // With AdvancedInCycle a counter at 1 becomes 2 here, and step 2 is shown; with
    // AdvancedAtPress the caller has moved it already.
    if (advanced == Counter::AdvancedInCycle)
        advance();
    // Rows that share the counter's number run in script order; a number without a row changes
    // nothing, and the step still ends.
    for (const Step &step : m_script) {
        if (counter() == step.number) {
            run(step.actions);
            emit stepShown(step.number);
        }
    }
    m_controls.area->setTakingInput(true);
    // The count is lowered by hand from here, because isReady() needs it at zero before the
    // signal. A step that ran inside another leaves it above zero and stays silent.
    ended.dismiss();
    if (--m_steps == 0 && isReady())
        emit readyForNextStep();
}

QString Dialogue::spoken() const
{
    // Trimming removes the line break left in front when the speaker tag is empty.
    QString spoken = (m_controls.speaker->text() + QLatin1Char('\n') + lines()).trimmed();
    if (!m_captions.isEmpty())
        spoken += QLatin1Char('\n') + captionText(m_captions);
    return spoken;
}

void Dialogue::announce()
{
    const QString spoken = this->spoken();
    // A step that changed neither words nor captions, such as one that only moves a picture, adds
    // nothing to the history.
    if (spoken == m_shown)
        return;
    m_shown = spoken;
    emit linesShown(m_controls.speaker->words(), m_controls.text->words(), m_captions);
    tell();
}

void Dialogue::tell()
{
    // Steps skipped through are not told one by one: the step where the skip stops is.
    if (m_skipping || m_shown == m_told)
        return;
    m_told = m_shown;
    if (!m_captions.isEmpty())
        emit captionsTold(m_captions);
    m_window.announce(m_told);
    emit announced(m_told);
}

void Dialogue::run(const std::vector<Action> &actions)
{
    // A name in the script must be the object name of a widget in this window; for moves and
    // growth the widget must also be a controls::Placed.
    auto control = [this](const char *name) { return m_window.findChild<QWidget *>(QLatin1String(name)); };
    auto placed = [&](const char *name) { return dynamic_cast<controls::Placed *>(control(name)); };
    VolumeControl *volume = m_window.volumeControl();
    // Told once the whole row has run, loops and pauses included.
    ++m_running;
    // The run() of a loop's body takes the count from 2 back to 1 and announces nothing.
    const auto told = qScopeGuard([this] {
        if (--m_running == 0)
            announce();
    });

    for (auto it = actions.begin(); it != actions.end(); ++it) {
        const Action &a = *it;
        switch (a.op) {
        case Op::Speaker:
            m_controls.speaker->setWords(withName(a.text));
            break;
        case Op::Set:
            m_controls.text->setWords(withName(a.text));
            break;
        case Op::Append:
            m_controls.text->setWords(m_controls.text->words().add(1, withName(a.text)));
            break;
        case Op::Show:
        case Op::ShowInLoop:
            control(a.control)->show();
            break;
        case Op::Hide:
            control(a.control)->hide();
            break;
        case Op::SetText:
            m_window.findChild<controls::Label *>(QLatin1String(a.control))->setWords(withName(a.text));
            break;
        case Op::Effect:
            addCaption(a.text);
            if (!m_skipping)
                m_window.playEffect(QString::fromUtf8(a.text));
            break;
        case Op::Wait:
            m_window.wait(a.seconds);
            break;
        case Op::ShowWindow:
            m_window.showWindow();
            break;
        case Op::Loop: {
            // The body ends at the first EndLoop found, so loops cannot be nested in a script.
            // With Loop at index 2 and EndLoop at 5, actions 3 and 4 are repeated.
            const auto end = std::find_if(it, actions.end(), [](const Action &x) { return x.op == Op::EndLoop; });
            const std::vector<Action> body(it + 1, end);
            for (int pass = 0; pass < a.passes; ++pass) {
                // The pause comes before the body, so the first pass waits too.
                m_window.wait(a.seconds);
                run(body);
            }
            // The for loop still steps on by one: from EndLoop to the action after it, or, where
            // there is no EndLoop, from the last action to the end.
            it = end == actions.end() ? end - 1 : end;
            break;
        }
        case Op::MoveLeft:
            // The amount is added to the present position, so it builds up in a loop: 10 passes of
            // 15 move the control 150. A positive amount goes right.
            placed(a.control)->setLeft(placed(a.control)->left() + a.by);
            break;
        case Op::GrowHeight:
            placed(a.control)->setTwipsHeight(placed(a.control)->twipsHeight() + a.by);
            break;
        case Op::MoveTop:
            placed(a.control)->setTop(placed(a.control)->top() + a.by);
            break;
        case Op::EndLoop:
            break;
        case Op::FadeOut:
            // An amount of 0 hands the fade no volume control.
            fadeOut(m_window, { .volume = a.by ? volume : nullptr, .delta = a.by });
            m_window.setAlpha(0);
            m_window.showWindow();
            break;
        case Op::FadeIn:
            fadeIn(m_window, { .volume = a.by ? volume : nullptr, .delta = a.by });
            break;
        case Op::ChangeMusic:
            // The old piece is stopped before the new one starts. Unlike effects, music also
            // changes during a skip.
            if (MusicPlayer *music = m_window.music())
                music->stopAndClose();
            m_window.startMusic(QString::fromUtf8(a.text));
            addCaption(a.text);
            break;
        case Op::Save:
            savedrecord::write(a.key, QString::fromUtf8(a.text));
            break;
        }
    }
}

} // namespace story
