#include "windows/city/citywindow.h"

#include "app/game.h"
#include "app/windowmanager.h"
#include "audio/music.h"
#include "audio/soundeffects.h"
#include "keys/keys.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "save/savedrecord.h"
#include "windows/spell/spellwindow.h"

using controls::Image;
using controls::Label;

CityWindow::CityWindow(Game &game)
    : StoryWindow(game, layouts::city(),
                  { .panel = "Picture1",
                    .area = "Image3",
                    .speaker = "Label2",
                    .lines = "Label3",
                    .counter = "texts",
                    .script = story::cityScript(),
                    .seen = preferences::kSeenCity,
                    .counterMoves = story::Dialogue::Counter::AdvancedAtPress,
                    //: %1 and %2 are the keys that go on (Enter, Space), %3 and %4 the keys that open the spell window
                    //: (the Menu key, Shift+F10), as the help names them.
                    .keys = QT_TRANSLATE_NOOP("StoryWindow",
                                              "%1나 %2를 누르면 이야기가 이어집니다. %3나 %4을 누르면 마법 사용 "
                                              "창이 열립니다."),
                    .keysNamed = { Qt::Key_Return, Qt::Key_Space, Qt::Key_Menu, Qt::ShiftModifier | Qt::Key_F10 } })
    , m_titleCard(control<Image>("Image1"))
    , m_subtitleCard(control<Image>("Image2"))
    , m_panel(control<controls::PictureBox>("Picture1"))
    , m_firstScene(control<Image>("Image4"))
{
    keepItemCardWhole("Picture4", { control<controls::Label>("Label4"), control<controls::Label>("Label1") },
                      { control<QWidget>("Image9") });
    loopMusic();
}

void CityWindow::rightPressed()
{
    // Opened beside the city (SpellWindow::opening()); a window that another one has come in front of comes
    // back to the front, ready for the spell, as it first opened.
    if (auto *spell = qobject_cast<SpellWindow *>(game().windows().show(WindowId::Spell)))
        spell->bringForward();
}

void CityWindow::storyEnded()
{
    dialogue().tell();
    //: %1 and %2 are the keys that open the spell window (the Menu key, Shift+F10), as the help names them.
    announce(tr("마법 사용 창은 %1나 %2으로 엽니다.")
                 .arg(keys::name(Qt::Key_Menu), keys::name(Qt::Key_F10, Qt::ShiftModifier)));
}

void CityWindow::opening()
{
    savedrecord::write(savedrecord::kStory, QStringLiteral("2"));
    startMusic(QStringLiteral("\\res\\music\\year.mid"));
    dialogue().run({ story::speaker("<{name}>"), story::set(QT_TRANSLATE_NOOP("story", "아.. 나는 캐리직장을 얻었다.")),
                     story::append(QT_TRANSLATE_NOOP("story", "그나마 나오님이 준 오만삥도 다 사용해 버렸다.")) });
    volumeControl()->setVolume(100);
    wait(0.1);
    fadeIn(*this);
    wait(0.4);
    m_subtitleCard->show();
    wait(0.9);
    enterCityScene();
}

void CityWindow::enterCityScene()
{
    fadeOut(*this);
    wait(0.1);
    m_titleCard->hide();
    m_subtitleCard->hide();
    m_panel->show();
    m_firstScene->show();
    wait(0.1);
    fadeIn(*this);
}

void CityWindow::closing()
{
    fadeOut(*this, { .volume = volumeControl(), .delta = -15 });
    stopMusic();
}
