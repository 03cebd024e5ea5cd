#pragma once

#include "app/gamewindow.h"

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
    // every right press on the city's dialogue, also when the window had gone behind the city.
    void bringForward();

protected:
    void opening() override;

private:
    controls::TextBox *m_entry; // Text1: where the words are typed
    controls::Frame *m_frame; // Frame1: its caption names the spell once revealed
    controls::Label *m_description; // Label1: inside the frame
    bool m_messageOpen = false;
    bool m_revealed = false; // the spell's name and description have been shown
};
