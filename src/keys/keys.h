#pragma once

#include <QFlags>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <Qt>
#include <span>

class QKeyEvent;
class QWidget;

// Every key and mouse gesture the game answers, in one table (keytable.cpp): where it works, whether a text
// box types it instead, what it does in the help's words, and the action it triggers. The help panel shows the table;
// the README and the manual page list it in blocks written from it; every handler asks it what a key means where it was
// pressed.
namespace keys {

// Where an input works: in a window (the keys its controls leave to it, the buttons on it), or in a panel
// drawn over a window.
enum class Place : unsigned
{
    Title = 1u << 0,
    NewGame = 1u << 1,
    Loading = 1u << 2,
    Intro = 1u << 3,
    City = 1u << 4,
    Spell = 1u << 5,
    Panel = 1u << 6, // the entries of the game menu and of the panels it opens
    History = 1u << 7, // the history's list
    HelpText = 1u << 8, // the help's text
};
Q_DECLARE_FLAGS(Places, Place)
Q_DECLARE_OPERATORS_FOR_FLAGS(Places)

inline constexpr Places kStory = Places(Place::Intro) | Place::City;
inline constexpr Places kWindows
    = Places(Place::Title) | Place::NewGame | Place::Loading | Place::Intro | Place::City | Place::Spell;

// What an input does. A row without one is handled by Qt itself (Tab, typing) or by the control under the
// mouse (a click), and is in the table to be listed.
enum class Action
{
    None,
    Press, // the framed button, or the window's keyboard default, as the left button presses it
    RightPress, // the same with the right button
    Back, // puts away what the window shows over itself, opens the game menu, closes a panel
    Help,
    Mute,
    Previous, // the panel's previous entry
    Next,
    History, // opens the history
    CloseAtBottom, // closes the history when it is scrolled to its bottom
    Skip, // while held
    AutoForward,
    HidePanel, // puts the dialogue panel away, to look at the picture; the next key or click brings it back
    Accessibility, // opens the accessibility section
    SelfVoicing, // the game reading itself aloud, on or off
    Larger, // the game a step larger
    Smaller,
    ActualSize, // the game at its designed size
};

// How the input is made: a key, or what the mouse does.
enum class Gesture
{
    Key,
    Click,
    Drag,
    RightButton,
    RightRelease,
    MiddleButton,
    Wheel,
    WheelUp,
    WheelDown,
    CloseBox,
    Typing,
};

// The parts of the help, each under a heading.
enum class Section
{
    Everywhere,
    Title,
    NewGame,
    Story,
    Spell,
};

struct Row
{
    Section section;
    Gesture gesture;
    int key; // Qt::Key, for Gesture::Key
    Qt::KeyboardModifiers modifiers; // exactly these are down with the key (the keypad's aside)
    const char *name; // the input as the help names it, in Korean, translated in the context "keys"
    Places where;
    bool typed; // a text box that has the keyboard types it instead
    bool held; // it acts while held down, alone: another key pressed meanwhile makes it a shortcut instead
    const char *what; // what it does, in Korean, translated in the context "keys"
    Action action;
    // The desktop's own key for the same thing, where Qt knows one (the help key, zooming in and out): it acts as
    // the row's key does, wherever the desktop puts it.
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
};

std::span<const Row> table();

// What the key does where it was pressed; Action::None when it does nothing there. textBox: a text box has
// the keyboard (the rows it types are not the game's then).
Action actionFor(const QKeyEvent *event, Places here, bool textBox = false);
// What the mouse gesture does there.
Action actionFor(Gesture gesture, Places here);

// Whether the key goes on to the window from wherever the keyboard is in it, a panel or a control that would
// take it: the keys of the part everywhere that act in that place and that no panel answers itself (the help,
// the accessibility section, the size keys, mute, …). textBox: a text box has the keyboard, and keeps the
// letters it types.
bool goesToWindow(const QKeyEvent *event, Places window, bool textBox = false);

// The place a window is, for the handlers of its controls; set once by the window.
void setPlace(QWidget *window, Place place);
// The place of the widget's window; no place for a widget outside the game's windows.
Places placeOf(const QWidget *widget);

// The key as the help names it, in the language the game shows now: what the game's own sentences call it. A
// name never breaks across lines: its spaces are no-break spaces, its hyphen a no-break hyphen.
QString name(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A heading names its part; a line lists the names of the inputs that do one thing, and what that is.
struct HelpLine
{
    QString keys; // empty for a heading; the names, each held together as name() gives it
    QString what; // the key names it mentions held together too
};
// The help, in the language the game shows now: each part's heading, then its lines, the inputs of
// consecutive rows that do the same thing joined on one line.
QList<HelpLine> helpLines();

// The held row's key, down now in this window and nothing with it since it went down (or since the window
// saw it first); pressed() when it goes down.
class Hold : public QObject
{
    Q_OBJECT
public:
    Hold(QWidget *window, Action action, Places here);

    // Down, alone. A window that is not the active one holds nothing: another window of the game has the
    // keyboard.
    bool isHeld() const;
    // The key, down now, went to something else: it holds nothing until it comes up and goes down again.
    void spoil() { m_spoiled = true; }

signals:
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    const Row *m_row = nullptr;
    bool m_spoiled = false; // another key went down with it
};

} // namespace keys
