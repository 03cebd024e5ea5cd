#include "windows/title/titlewindow.h"

#include "app/game.h"
#include "app/windowmanager.h"
#include "layouts/layouts.h"
#include "services/glass.h"
#include "services/music.h"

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
{
    on(m_new, &Image::clicked, [this] { onNewGame(); });
    on(m_load, &Image::clicked, [this] { onContinue(); });
    on(m_maker, &Image::clicked, [this] { onMaker(); });
    on(m_exit, &Image::clicked, [this] { onExit(); });

    // The maker panel is dragged by its card and closed by releasing the right button on it.
    auto *handle = control<Image>("Image3");
    DragState &drag = game.state().titleDrag;
    on(handle, &Image::pressed, [&drag](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { dragPress(drag, at); });
    on(handle, &Image::moved, [this, &drag](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) {
        if (!dragMove(drag, *m_makerPanel, at))
            return;
        paintGlassPanel(*m_makerPanel, this->game().state().glassTint);
        setMenuVisible(false);
    });
    on(handle, &Image::released, [this, &drag](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF) {
        if (button == Qt::RightButton) {
            setMenuVisible(true);
            m_makerPanel->hide();
        }
        dragRelease(drag);
    });

    loopMusic();
}

void TitleWindow::opening()
{
    game().windows().close(QStringLiteral("newform"));
    volumeControl()->setVolume(100);
    startMusic(QStringLiteral("\\res\\music\\title.mp3"));
    // The menu is live from the moment the window shows; nothing is disabled during the fade-in.
    fadeIn(*this);
}

void TitleWindow::closing()
{
    fadeOut(*this, {.volume = volumeControl(), .delta = -5});
    stopMusic();
}

void TitleWindow::setMenuVisible(bool visible)
{
    for (Image *item : {m_menu, m_new, m_load, m_maker, m_exit})
        item->setVisible(visible);
}

void TitleWindow::onNewGame()
{
    if (isLeaving())
        return;
    setMenuVisible(false);
    game().windows().handOver(this, QStringLiteral("newform"));
}

void TitleWindow::onContinue()
{
    // The menu stays visible while the window fades out.
    game().windows().handOver(this, QStringLiteral("load"));
}

void TitleWindow::onMaker()
{
    if (isLeaving())
        return;
    setMenuVisible(false);
    paintGlassPanel(*m_makerPanel, game().state().glassTint);
}

void TitleWindow::onExit()
{
    game().windows().close(this);
}
