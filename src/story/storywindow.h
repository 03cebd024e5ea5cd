#pragma once

#include "app/gamewindow.h"
#include "story/dialogue.h"

#include <QKeyCombination>
#include <QList>

class QLabel;

namespace controls {
class Label;
}

namespace preferences {
struct Setting;
}

namespace story {

class Reader;

// A window of the story, the intro or the city: its dialogue, the advance area over it, and the reader that
// offers the history, skipping and auto-forward, with the note of the steps read in any play-through.
//
// Every step runs through step(), whoever starts it: a click on the advance area, or the reader when the
// story goes on by itself. So a skipped or automatic step writes the saved record, plays the music and hands
// over exactly as a clicked one.
class StoryWindow : public GameWindow
{
    Q_OBJECT
public:
    Dialogue &dialogue() const { return *m_dialogue; }
    Reader &reader() const { return *m_reader; }
    // The dialogue panel: the speaker, the lines and the advance area over them.
    QWidget *dialoguePanel() const { return m_panel; }

    // Who started a step. A click's press has already moved a counter that moves at the press; a step the
    // reader starts moves it here, as that press would.
    enum class StartedBy
    {
        Click,
        Reader
    };
    // One step: the acknowledgement and the step the counter names, then, after the script's last step,
    // what the window does at the end of its story. Nothing once the window is leaving.
    void step(StartedBy by);

protected:
    // The window's story: the layout names of its controls, its script and where the steps read are noted.
    struct Story
    {
        const char *panel; // the dialogue panel
        const char *area; // the advance area over it
        const char *speaker; // the speaker tag
        const char *lines; // the dialogue lines
        const char *counter; // the step counter
        const Script &script;
        const preferences::Setting &seen;
        Dialogue::Counter counterMoves;
        // What the keys do here, in the context "StoryWindow": screen readers say it with the advance area
        // whenever it takes the keyboard, when the window opens among others.
        const char *keys;
        // The keys that sentence names, %1 first, by the names the help gives them.
        QList<QKeyCombination> keysNamed;
    };
    StoryWindow(Game &game, const layouts::Window &layout, const Story &story);

    // The item card, the same picture in both windows: in a font that needs more room than the game's, the item's
    // name and description stay whole and on the card's white, which grows downward with them, and so do the
    // controls that cover the card.
    void keepItemCardWhole(const char *card, QList<controls::Label *> labels, QList<QWidget *> covering);

    // A press of the right button on the advance area; nothing by default.
    virtual void rightPressed() { }
    // The script's last step has been shown; nothing by default.
    virtual void storyEnded() { }

private:
    void showCaptions(const i18n::Words &captions);
    void placeCaptions();

    QWidget *m_panel;
    QLabel *m_captionLine = nullptr; // above the dialogue panel: what the step shown now sounds like
    i18n::Words m_captions; // shown in the caption line
    controls::Label *m_speaker;
    controls::Label *m_lines;
    Dialogue *m_dialogue;
    Reader *m_reader;
    Dialogue::Counter m_counterMoves;
    bool m_advanceEndedAuto = false; // the press that ended auto-forward: its click takes no step
};

} // namespace story
