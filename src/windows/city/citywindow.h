#pragma once

#include "story/storywindow.h"

namespace controls {
class PictureBox;
} // namespace controls

// The city window `newcity`: ten years later, the main story in 25 clicks, ending with the teleport spell.
// A right-button press on the dialogue panel opens the spell window.
class CityWindow : public story::StoryWindow
{
    Q_OBJECT
public:
    explicit CityWindow(Game &game);

protected:
    void opening() override;
    void closing() override;
    void rightPressed() override;
    // The spell has been taught: a player on the keyboard is told how to open its window.
    void storyEnded() override;

private:
    void enterCityScene();

    controls::Image *m_titleCard; // Image1: "그후 십년후."
    controls::Image *m_subtitleCard; // Image2: "난 새내기 시티를떠나"
    controls::PictureBox *m_panel; // Picture1: the dialogue panel
    controls::Image *m_firstScene; // Image4: the first scene, the big tree and the violet door
};
