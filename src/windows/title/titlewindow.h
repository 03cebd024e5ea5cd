#pragma once

#include "app/gamewindow.h"

// The title window `main`: the first window of the game and its hub, with the menu, the maker panel and
// the hidden roll of the author's notes.
class TitleWindow : public GameWindow
{
    Q_OBJECT
public:
    explicit TitleWindow(Game &game);

protected:
    void opening() override;
    void closing() override;

private:
    void onNewGame();
    void onContinue();
    void onMaker();
    void onExit();
    void setMenuVisible(bool visible);

    controls::Image *m_menu;
    controls::Image *m_new;
    controls::Image *m_load;
    controls::Image *m_maker;
    controls::Image *m_exit;
    controls::PictureBox *m_makerPanel;
};
