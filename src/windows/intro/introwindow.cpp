#include "windows/intro/introwindow.h"

#include "app/game.h"
#include "app/windowmanager.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "services/glass.h"
#include "services/music.h"
#include "services/soundeffects.h"
#include "story/dialogue.h"
#include "story/reader.h"

using controls::Image;
using controls::Label;

namespace {
constexpr int kLastStep = 9;
}

IntroWindow::IntroWindow(Game &game)
    : GameWindow(game, layouts::intro())
    , m_dialogue(new story::Dialogue(*this, {control<Image>("Image2"), control<Label>("Label1"),
                                             control<Label>("Label2"), control<Label>("texts")},
                                     story::introScript()))
    , m_lines(control<Label>("Label2"))
{
    new story::Reader(*this, *m_dialogue, preferences::kSeenIntro);
    on(control<Image>("Image2"), &Image::clicked, [this] { onClick(); });

    // The item panel: its close box hides it, and it can be dragged around by any other part of it.
    auto *panel = control<controls::PictureBox>("Picture4");
    on(control<Image>("Image5"), &Image::clicked, [panel] { panel->hide(); });
    auto *handle = control<Image>("Image6");
    DragState &drag = game.state().introDrag;
    on(handle, &Image::pressed, [&drag](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { dragPress(drag, at); });
    on(handle, &Image::moved,
       [&drag, panel](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { dragMove(drag, *panel, at); });
    on(handle, &Image::released, [&drag](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) { dragRelease(drag); });
}

void IntroWindow::opening()
{
    game().windows().close(WindowId::NewGame);
    game().windows().close(WindowId::Title);
    m_lines->setText(m_lines->text() + QStringLiteral("\r\n이제부터 모라벨에 관한 정보를 알려 드리겠습니다."));
    m_lines->setText(m_lines->text() + QStringLiteral("\r\n다음글을 보시려면 클릭해 주세요."));
    m_dialogue->announce();
    // Played once: this window does not loop its music.
    startMusic(QStringLiteral("\\res\\music\\Bangor.mp3"));
    volumeControl()->setVolume(100);
    fadeIn(*this);
}

void IntroWindow::closing()
{
    fadeOut(*this, {.volume = volumeControl(), .delta = -5});
    stopMusic();
}

void IntroWindow::onClick()
{
    if (isLeaving())
        return;
    m_dialogue->clickCycle(story::Dialogue::Counter::AdvancedInCycle);
    if (m_dialogue->counter() == kLastStep)
        game().windows().handOver(this, WindowId::City);
}
