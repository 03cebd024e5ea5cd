#include "windows/title/titlewindow.h"

#include "aids/aids.h"
#include "app/game.h"
#include "app/windowmanager.h"
#include "audio/music.h"
#include "keys/keys.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/timer.h"
#include "layouts/layouts.h"
#include "windows/title/creditsroll.h"

using controls::Image;
using controls::PictureBox;

TitleWindow::TitleWindow(Game &game)
    : GameWindow(game, layouts::title())
    , m_menu(control<Image>("Image1"))
    , m_new(control<Image>("a_new"))
    , m_load(control<Image>("a_load"))
    , m_maker(control<Image>("a_maker"))
    , m_exit(control<Image>("a_exit"))
    , m_makerPanel(control<PictureBox>("Picture1"))
    , m_rollPanel(control<PictureBox>("Picture2"))
    , m_stage(control<controls::Label>("stage"))
    , m_scroll(control<controls::Timer>("Timer1"))
    , m_run(game.runValue<RunState>())
{
    on(m_new, &Image::clicked, [this] { onNewGame(); });
    on(m_load, &Image::clicked, [this] { onContinue(); });
    on(m_maker, &Image::clicked, [this] { onMaker(); });
    on(m_exit, &Image::clicked, [this] { onExit(); });

    // The maker panel is dragged by its card and closed by releasing the right button on it.
    auto *handle = control<Image>("Image3");
    DragState &drag = m_run.makerDrag;
    on(handle, &Image::pressed, [&drag](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { dragPress(drag, at); });
    on(handle, &Image::moved, [this, &drag](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) {
        if (!dragMove(drag, *m_makerPanel, at))
            return;
        paintGlassPanel(*m_makerPanel, this->game().glassTint());
        setMenuVisible(false);
    });
    on(handle, &Image::released, [this, &drag](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF) {
        if (button == Qt::RightButton)
            closeMakerPanel();
        dragRelease(drag);
    });

    // At another size the glass shows what lies beneath it at that size.
    aids::onChange(this, [this] {
        for (controls::PictureBox *glass : { m_makerPanel, m_rollPanel }) {
            if (glass->isVisible() && !isLeaving())
                paintGlassPanel(*glass, this->game().glassTint());
        }
    });

    // The roll of the author's notes: the logos open it, the title logo closes it.
    on(control<Image>("Image4"), &Image::doubleClicked, [this] { onOpenRoll(); });
    on(control<Image>("Image7"), &Image::clicked, [this] { onCloseRoll(); });
    on(m_scroll, &controls::Timer::ticked, [this] { onScroll(); });

    loopMusic();
}

void TitleWindow::opening()
{
    game().windows().close(WindowId::NewGame);
    volumeControl()->setVolume(100);
    startMusic(QStringLiteral("\\res\\music\\title.mp3"));
    //: %1 moves through the menu (Tab), %2 chooses (Enter), %3 opens the help (F1), as the help names them.
    announce(tr("%1으로 메뉴를 고르고 %2를 누르세요. %3을 누르면 도움말이 열립니다.")
                 .arg(keys::name(Qt::Key_Tab), keys::name(Qt::Key_Return), keys::name(Qt::Key_F1)));
    // The menu is live from the moment the window shows; nothing is disabled during the fade-in.
    fadeIn(*this);
}

void TitleWindow::closing()
{
    fadeOut(*this, { .volume = volumeControl(), .delta = -5 });
    stopMusic();
}

void TitleWindow::setMenuVisible(bool visible)
{
    // The keyboard leaves the menu with it, rather than passing from item to item as each one goes.
    if (!visible && focusWidget())
        focusWidget()->clearFocus();
    for (Image *item : { m_menu, m_new, m_load, m_maker, m_exit })
        item->setVisible(visible);
}

void TitleWindow::onNewGame()
{
    if (isLeaving())
        return;
    setMenuVisible(false);
    game().windows().handOver(this, WindowId::NewGame);
}

void TitleWindow::onContinue()
{
    // The menu stays visible while the window fades out.
    game().windows().handOver(this, WindowId::Loading);
}

void TitleWindow::onMaker()
{
    if (isLeaving())
        return;
    setMenuVisible(false);
    paintGlassPanel(*m_makerPanel, game().glassTint());
}

void TitleWindow::closeMakerPanel()
{
    setMenuVisible(true);
    m_makerPanel->hide();
}

bool TitleWindow::putAway()
{
    // The keyboard's way to put the maker card away, where the mouse releases its right button on it; the
    // keyboard is back on 만든이소개.
    if (!m_makerPanel->isVisible())
        return false;
    handle([this] {
        if (isLeaving())
            return;
        closeMakerPanel();
        m_maker->setFocus(Qt::TabFocusReason);
    });
    return true;
}

void TitleWindow::onExit()
{
    game().windows().close(this);
}

void TitleWindow::onOpenRoll()
{
    if (isLeaving())
        return;
    // The label's top and text are set more than once on purpose: a roll already built goes on scrolling
    // during the pauses (the timer runs once enabled), and each setting puts the loading message back where
    // the player reads it, as the game always did.
    const i18n::Words loading("creditsRoll", kRollLoadingMessage);
    m_stage->setTop(120);
    m_menu->hide();
    paintGlassPanel(*m_rollPanel, game().glassTint());
    m_stage->setTop(120);
    m_stage->setWords(loading);
    m_rollPanel->show();
    wait(1.4);
    m_stage->setWords(loading);
    m_scroll->setEnabled(true);
    m_stage->setWords(loading);
    buildRoll();
}

// The whole roll in one go; the window shows it once this returns.
void TitleWindow::buildRoll()
{
    wait(0.5);
    m_stage->setText(QString());
    m_stage->setWords(creditsRoll());
    m_run.rollReady = 1;
}

void TitleWindow::onScroll()
{
    // 40 twips every 100 ms, with no end: past the last line the text moves on out of sight.
    if (m_run.rollReady == 1)
        m_stage->setTop(m_stage->top() - 40);
}

void TitleWindow::onCloseRoll()
{
    m_stage->setTop(120);
    m_menu->show();
    m_rollPanel->hide();
    m_scroll->setEnabled(false);
}
