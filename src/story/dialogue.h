#pragma once

#include "i18n/words.h"
#include "story/script.h"

#include <QObject>

class GameWindow;
namespace controls {
class Image;
class Label;
} // namespace controls

namespace story {

// The click-through dialogue of both story windows: a panel with a speaker tag and up to three lines, an
// advance area over it, and a step counter that selects what each click shows, which a label of the window
// shows too. A step is one row of a script; its actions run in order, pausing with the window's own pause, and
// the advance area takes no input until the step is over.
class Dialogue : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        controls::Image *area; // the advance area over the panel
        controls::Label *speaker; // the speaker tag
        controls::Label *text; // the dialogue lines
        controls::Label *counter; // shows the step counter
    };

    Dialogue(GameWindow &window, Controls controls, const Script &script);

    // The step counter: the number of the step the next click shows, from 1.
    int counter() const { return m_counter; }
    void advance();
    controls::Image *area() const { return m_controls.area; }
    // The lines the panel shows now, one line to a line break.
    QString lines() const;
    // The number of the script's last step.
    int lastStep() const;
    // Where the counter moves on: inside the click cycle, after the acknowledgement (the intro), or already
    // when the button went down (the city).
    enum class Counter
    {
        AdvancedInCycle,
        AdvancedAtPress
    };
    // One click: the acknowledgement, then the step the counter names.
    void clickCycle(Counter advanced);
    // The story can take its next step: the window's opening has ended, no step is running, and the window
    // is not leaving. readyForNextStep() tells when this becomes true.
    bool isReady() const;
    // The actions of a step that are not text, also used by the windows' own sequences.
    void run(const std::vector<Action> &actions);

    // The panel has its new lines: they go to the history, and screen readers are told the speaker and the
    // lines, once, as one announcement of the window.
    void announce();
    // Tells what the panel says if it has not been told: announce() leaves it to this while skipping.
    void tell();

    // A text of the script, translated in the context "story", with the player's saved name put in: the
    // name is read at this moment, when the text holds "{name}".
    static i18n::Words withName(const char *text);

    // What the step shown now sounds like, in words: a caption for each effect and change of music it played
    // (or skipped), when the player wants captions. Told with the step's lines.
    const i18n::Words &captions() const { return m_captions; }
    // The caption of an effect or a piece of music, as "\\res\\sound\\money.wav"; nullptr when it has none.
    static const char *captionFor(const char *file);
    // Captions as shown, one to a line.
    static QString captionText(const i18n::Words &captions);

    // While the story skips through steps, their effects are not started; everything else runs as it does.
    void setSkipping(bool skipping) { m_skipping = skipping; }
    bool isSkipping() const { return m_skipping; }

signals:
    // A step starts: its acknowledgement begins.
    void stepStarting();
    void stepShown(int step);
    // The opening or a step has ended and nothing else runs: see isReady().
    void readyForNextStep();
    // What the panel now says has been told to screen readers.
    void announced(const QString &text);
    // The panel shows new lines: the speaker tag, the lines and the step's captions, as written.
    void linesShown(const i18n::Words &speaker, const i18n::Words &lines, const i18n::Words &captions);
    // The step's captions are told, with its lines: they show until the next step starts. Not while skipping.
    void captionsTold(const i18n::Words &captions);

private:
    // The speaker and the lines, as told to screen readers.
    QString spoken() const;
    void addCaption(const char *file);

    GameWindow &m_window;
    Controls m_controls;
    const Script &m_script;
    int m_counter = 1;
    int m_running = 0; // depth of run(), loops run their bodies inside it
    int m_steps = 0; // steps running: a click during a step's pause runs the next inside it
    bool m_opened = false;
    bool m_skipping = false;
    QString m_shown; // what the panel says, as announced
    QString m_told; // what screen readers were told last
    i18n::Words m_captions; // of the step running or shown
};

} // namespace story
