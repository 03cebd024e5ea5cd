#pragma once

#include "app/gamewindow.h"
#include "app/glass.h"

namespace controls {
class Label;
class PictureBox;
class Timer;
} // namespace controls

// The title window `main`: the first window of the game and its hub, with the menu, the maker panel and
// the hidden roll of the author's notes.
class TitleWindow : public GameWindow
{
    Q_OBJECT
public:
    explicit TitleWindow(Game &game);
    bool putAway() override;

    // What the title keeps for the whole run, however often it is closed and opened again.
    struct RunState
    {
        int rollReady = 0; // the roll of the author's notes has been built once
        DragState makerDrag; // the maker panel's card
    };

protected:
    void opening() override;
    void closing() override;

private:
    void onNewGame();
    void onContinue();
    void onMaker();
    void onExit();
    void onOpenRoll();
    void buildRoll();
    void onScroll();
    void onCloseRoll();
    void setMenuVisible(bool visible);
    void closeMakerPanel();

    controls::Image *m_menu;
    controls::Image *m_new;
    controls::Image *m_load;
    controls::Image *m_maker;
    controls::Image *m_exit;
    controls::PictureBox *m_makerPanel;
    controls::PictureBox *m_rollPanel;
    controls::Label *m_stage;
    controls::Timer *m_scroll;
    RunState &m_run;
};
