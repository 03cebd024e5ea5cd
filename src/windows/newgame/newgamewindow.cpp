#include "windows/newgame/newgamewindow.h"

#include "app/game.h"
#include "app/windowmanager.h"
#include "audio/music.h"
#include "i18n/words.h"
#include "keys/keys.h"
#include "layouts/controls/appearance.h"
#include "layouts/controls/label.h"
#include "layouts/controls/textbox.h"
#include "layouts/layouts.h"
#include "save/savedrecord.h"

using controls::Image;

namespace {
constexpr layouts::Colour kWhite = 0xFFFFFF;
constexpr layouts::Colour kLightCyan = 0xFFFFC0;
// The name prompt drawn left of the ID box stands on the background's row 70, 13 pixels below the box's top: the
// line of a text centred in the field drawn round the box, with room above it for accented capitals.
constexpr double kPromptBaseline = 13 * layouts::kTwipsPerPixel;

void setBackground(controls::TextBox *box, layouts::Colour colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, controls::toQColor(colour));
    box->setPalette(p);
}
} // namespace

NewGameWindow::NewGameWindow(Game &game)
    : GameWindow(game, layouts::newGame())
    , m_id(control<controls::TextBox>("Text1"))
    , m_message(control<controls::Label>("Label1"))
{
    m_id->setBaseline(kPromptBaseline);
    auto *start = control<Image>("Image2");
    on(start, &Image::clicked, [this] { onStart(); });
    on(control<Image>("Image1"), &Image::clicked, [this] { onBack(); });
    i18n::follow(m_id, [id = m_id] {
        //: %1 is the key that starts the game from the ID box (Enter), as the help names it.
        id->setAccessibleDescription(
            tr("아이디를 입력하고 %1를 누르면 게임이 시작됩니다.").arg(keys::name(Qt::Key_Return)));
    });
    // Enter in the ID box presses 시작하기.
    connect(m_id, &QLineEdit::returnPressed, start, [start] { start->activate(); });
    loopMusic();
}

void NewGameWindow::opening()
{
    m_id->setMaxCharacters(5);
    startMusic(QStringLiteral("\\res\\music\\Bangor.mp3"));
    volumeControl()->setVolume(100);
    // The ID can be typed at once.
    m_id->setFocus();
    fadeIn(*this);
}

void NewGameWindow::closing()
{
    fadeOut(*this, { .volume = volumeControl(), .delta = -5 });
    stopMusic();
}

void NewGameWindow::appendLine(const char *line)
{
    m_message->setWords(m_message->words().add(1, "NewGameWindow", line));
}

void NewGameWindow::onStart()
{
    if (isLeaving())
        return;
    // The ID is what the box shows: a syllable still being composed is committed first, so that the box
    // and the saved ID agree. Only an empty ID is refused; spaces are an ID like any other.
    m_id->commitComposition();
    const QString id = m_id->shownText();
    if (id.isEmpty()) {
        warnEmptyId();
        return;
    }
    m_message->setWords(i18n::Words("NewGameWindow", QT_TR_NOOP("이전데이터/아이디 초기화중")));
    savedrecord::write(savedrecord::kStory, QStringLiteral("1"));
    appendLine(QT_TR_NOOP("이름설정중"));
    savedrecord::write(savedrecord::kName, id);
    appendLine(QT_TR_NOOP("아이템 제거중"));
    appendLine(QT_TR_NOOP("스테이지 설정중"));
    savedrecord::write(savedrecord::kMove, QStringLiteral("0"));
    // The four lines stay while the window fades out.
    game().windows().handOver(this, WindowId::Loading);
}

void NewGameWindow::warnEmptyId()
{
    m_message->setWords(i18n::Words("NewGameWindow", QT_TR_NOOP("아이디가 공백입니다. 아이디를 써주세요!")));
    for (int flash = 0; flash < 3; ++flash) {
        wait(0.2);
        setBackground(m_id, kLightCyan);
        wait(0.2);
        setBackground(m_id, kWhite);
    }
    wait(1.2);
    m_message->setText(QString());
}

void NewGameWindow::onBack()
{
    game().windows().handOver(this, WindowId::Title);
}
