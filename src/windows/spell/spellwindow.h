#pragma once

#include "app/gamewindow.h"

#include <QPointer>
#include <QRect>

namespace controls {
class Frame;
class Label;
class TextBox;
} // namespace controls

// The spell window `magic`: the player types the words of the teleport spell. A timer looks at the text;
// once the spell has been given, it reveals the spell and answers its words with a message.
class SpellWindow : public GameWindow
{
    Q_OBJECT
public:
    explicit SpellWindow(Game &game);

    // Whether the text reaches the target: equal to it or ordered after it, UTF-16 unit by unit, a proper
    // prefix ordering first. Every text that begins with the target reaches it.
    static bool reaches(const QString &text, const QString &target);
    // In the language the game shows: the word that shows the spell, and the words that cast it for the
    // player's ID. Both are compared by reaches().
    static QString firstWord();
    static QString spellWords(const QString &name);

    void check();

    // To the front with the keyboard in the entry box, so the player can type at once: on opening, and at
    // every right press on the city's dialogue, also when another window had come in front of it.
    void bringForward();

    // Where the spell window's frame goes on the screen's free area, given the city's frame, its picture (the
    // client area) and its dialogue panel: kGap pixels to the right of the city, its top level with the city's;
    // else as far to its left. Where the screen has room on neither side, the window covers none of the
    // dialogue panel and the least of the city's picture, then of its frame, as near as it can be to the place
    // on the city's right. The city stays where it is.
    static constexpr int kGap = 8;
    static QRect beside(const QRect &screen, const QRect &city, const QRect &picture, const QRect &dialogue,
                        const QSize &frame);

protected:
    void opening() override;

private:
    // Puts the window beside the city as beside() says.
    void placeBesideCity();

    QPointer<GameWindow> m_city; // the city window it was opened from
    double m_placedScale = 0; // the game's size it was last placed at
    controls::TextBox *m_entry; // Text1: where the words are typed
    controls::Frame *m_frame; // Frame1: its caption names the spell once revealed
    controls::Label *m_description; // Label1: inside the frame
    bool m_messageOpen = false;
    bool m_revealed = false; // the spell's name and description have been shown
};
