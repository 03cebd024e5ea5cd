#pragma once

#include "app/gamewindow.h"

namespace controls {
class Label;
class TextBox;
} // namespace controls

// The new-game window `newform`: the player types an ID and starts a game, which resets the saved record
// and leads to the loading window; the back button returns to the title.
class NewGameWindow : public GameWindow
{
    Q_OBJECT
public:
    explicit NewGameWindow(Game &game);

protected:
    void opening() override;
    void closing() override;

private:
    void onStart();
    void onBack();
    void warnEmptyId();
    // Adds a line of the window's words, in Korean, translated in its context.
    void appendLine(const char *line);

    controls::TextBox *m_id;
    controls::Label *m_message;
};
