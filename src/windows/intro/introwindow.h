#pragma once

#include "app/glass.h"
#include "story/storywindow.h"

namespace controls {
class Label;
}

// The intro window `speaknew`: the guide 나오 welcomes the player in eight clicks, then the window closes
// and the city window opens.
class IntroWindow : public story::StoryWindow
{
    Q_OBJECT
public:
    explicit IntroWindow(Game &game);

    // What the intro keeps for the whole run, however often it is closed and opened again.
    struct RunState
    {
        DragState itemDrag; // the item panel
    };

protected:
    void opening() override;
    void closing() override;
    void storyEnded() override;

private:
    controls::Label *m_lines; // Label2: the guide's lines
};
