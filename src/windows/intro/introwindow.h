#pragma once

#include "app/gamewindow.h"

namespace story {
class Dialogue;
}

// The intro window `speaknew`: the guide 나오 welcomes the player in eight clicks, then the window closes
// and the city window opens.
class IntroWindow : public GameWindow
{
    Q_OBJECT
public:
    explicit IntroWindow(Game &game);
    story::Dialogue &dialogue() const { return *m_dialogue; }

protected:
    void opening() override;
    void closing() override;

private:
    void onClick();

    story::Dialogue *m_dialogue;
    controls::Label *m_lines; // Label2: the guide's lines
};
