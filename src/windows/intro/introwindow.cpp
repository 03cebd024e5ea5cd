/*
 * Plays the guide's welcome from a script handed to the base class, fading in over music and
 * fading both out again when the window closes. The constructor sets up the item panel, whose drag
 * state the game keeps for the whole run instead of this window. Once the story has ended, control
 * passes to the city window.
 */
#include "windows/intro/introwindow.h"

#include "app/game.h"
#include "app/windowmanager.h"
#include "audio/music.h"
#include "audio/soundeffects.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/layouts.h"
#include "save/preferences.h"

using controls::Image;
using controls::Label;

IntroWindow::IntroWindow(Game &game)
    : StoryWindow(game, layouts::intro(),
                  { .panel = "Picture1",
                    .area = "Image2",
                    .speaker = "Label1",
                    .lines = "Label2",
                    .counter = "texts",
                    .script = story::introScript(),
                    .seen = preferences::kSeenIntro,
                    .counterMoves = story::Dialogue::Counter::AdvancedInCycle,
                    //: %1 and %2 are the keys that go on (Enter, Space), as the help names them.
                    .keys = QT_TRANSLATE_NOOP("StoryWindow", "%1나 %2를 누르면 이야기가 이어집니다."),
                    .keysNamed = { Qt::Key_Return, Qt::Key_Space } })
    , m_lines(control<Label>("Label2"))
{
    // The item panel: its close box hides it, and it can be dragged around by any other part of it.
    auto *panel = control<controls::PictureBox>("Picture4");
    on(control<Image>("Image5"), &Image::clicked, [panel] { panel->hide(); });
    auto *handle = control<Image>("Image6");
    keepItemCardWhole("Picture4", { control<Label>("Label4"), control<Label>("Label3") }, { handle });
    // The three handlers below keep this reference after the constructor returns, so it must name
    // the run's state and not a local copy.
    DragState &drag = game.runValue<RunState>().itemDrag;
    on(handle, &Image::pressed, [&drag](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { dragPress(drag, at); });
    // The handle takes the mouse, but the panel is what moves.
    on(handle, &Image::moved,
       [&drag, panel](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { dragMove(drag, *panel, at); });
    on(handle, &Image::released, [&drag](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) { dragRelease(drag); });
}

void IntroWindow::opening()
{
    game().windows().close(WindowId::NewGame);
    game().windows().close(WindowId::Title);
    // Both lines are added to the words the label already holds, each after one line break, so the
    // earlier text stays.
    m_lines->setWords(
        m_lines->words().add(1, "IntroWindow", QT_TR_NOOP("이제부터 모라벨에 관한 정보를 알려 드리겠습니다.")));
    m_lines->setWords(m_lines->words().add(1, "IntroWindow", QT_TR_NOOP("다음글을 보시려면 클릭해 주세요.")));
    dialogue().announce();
    // Played once: this window does not loop its music.
    startMusic(QStringLiteral("\\res\\music\\Bangor.mp3"));
    // The fade in is given no volume control, so the music is already at 100 while the picture
    // appears.
    volumeControl()->setVolume(100);
    fadeIn(*this);
}

void IntroWindow::closing()
{
    // The music is stopped only after the fade, which needs it still playing to be heard sinking
    // by 5 at a time.
    fadeOut(*this, { .volume = volumeControl(), .delta = -5 });
    stopMusic();
}

// Nothing is saved here: CityWindow::opening() moves the story record from 1 to 2, so a game left
// before then resumes at this intro.
void IntroWindow::storyEnded()
{
    game().windows().handOver(this, WindowId::City);
}
