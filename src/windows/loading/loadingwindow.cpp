#include "windows/loading/loadingwindow.h"

#include "app/game.h"
#include "app/windowmanager.h"
#include "audio/music.h"
#include "layouts/controls/label.h"
#include "layouts/controls/shape.h"
#include "layouts/controls/textbuffer.h"
#include "layouts/controls/timer.h"
#include "layouts/layouts.h"
#include "save/savedrecord.h"

#include <array>

namespace {

struct Stage
{
    double pause; // seconds of this window's pause: 300 ms each
    int bar; // twips added to the bar, 0 for none
    const char *caption;
    bool startsTimer2 = false; // after the caption; the timer has nothing to do
};

constexpr std::array kStages = {
    Stage { 1.2, 240, QT_TRANSLATE_NOOP("LoadingWindow", "캐릭터카드 로드중") },
    Stage { 1.4, 0, QT_TRANSLATE_NOOP("LoadingWindow", "NPC캐릭터로드중") },
    Stage { 1.2, 0, QT_TRANSLATE_NOOP("LoadingWindow", "애니매이션캐릭터로드중"), true },
    Stage { 1.2, 0, QT_TRANSLATE_NOOP("LoadingWindow", "캐릭터압축중") },
    Stage { 1.3, 180, QT_TRANSLATE_NOOP("LoadingWindow", "기본인터페이스 로드중") },
    Stage { 1.4, 180, QT_TRANSLATE_NOOP("LoadingWindow", "버그 삭제") },
    Stage { 0.4, 80, QT_TRANSLATE_NOOP("LoadingWindow", "기본텍스트로드중") },
    Stage { 1.1, 80, QT_TRANSLATE_NOOP("LoadingWindow", "게임파일내용꺼내오는중") },
    Stage { 1.1, 100, kLastLoadingCaption },
};

} // namespace

LoadingWindow::LoadingWindow(Game &game)
    : GameWindow(game, layouts::loading(), 300)
    , m_caption(control<controls::Label>("loadtext"))
    , m_bar(control<controls::Shape>("loadbar"))
    , m_fill(control<controls::Timer>("Timer1"))
    , m_idleTimer(control<controls::Timer>("Timer2"))
    , m_buffers { findChild<controls::TextBuffer *>(QStringLiteral("Text1")),
                  findChild<controls::TextBuffer *>(QStringLiteral("Text2")),
                  findChild<controls::TextBuffer *>(QStringLiteral("Text3")) }
{
    // The bar also grows by itself, 15 twips every 100 ms, for as long as the window exists.
    on(control<controls::Timer>("rool"), &controls::Timer::ticked, [this] { growBar(15); });
    on(m_fill, &controls::Timer::ticked, [this] {
        const QString scratch = tr("파일암호화");
        for (controls::TextBuffer *buffer : std::as_const(m_buffers))
            buffer->append(scratch);
    });
    on(control<controls::Timer>("Timer5"), &controls::Timer::ticked, [this] {
        for (controls::TextBuffer *buffer : std::as_const(m_buffers))
            buffer->clear();
    });
    on(control<controls::Timer>("complete"), &controls::Timer::ticked, [this] { onComplete(); });
}

void LoadingWindow::growBar(double twips)
{
    m_bar->setTwipsWidth(m_bar->twipsWidth() + twips);
}

void LoadingWindow::opening()
{
    m_bar->setTwipsWidth(0);
    startMusic(QStringLiteral("\\res\\music\\load.mp3"));
    volumeControl()->setVolume(0);
    fadeIn(*this, { .volume = volumeControl(), .delta = 5, .beforePause = true });

    //: Told to screen readers as the loading window opens, after its first caption.
    announce(m_caption->text() + QLatin1Char('\n') + tr("다 불러오면 게임이 저절로 이어집니다."));
    m_fill->setEnabled(true);
    m_bar->setTwipsWidth(120);
    for (const Stage &stage : kStages) {
        wait(stage.pause);
        if (stage.bar)
            growBar(stage.bar);
        m_caption->setWords(i18n::Words("LoadingWindow", stage.caption));
        announce(m_caption->text());
        if (stage.startsTimer2)
            m_idleTimer->setEnabled(true);
    }
}

void LoadingWindow::closing()
{
    // Once when the close is asked for and once more as the window goes; the music is left to end with it.
    fadeOut(*this, { .volume = volumeControl(), .delta = -5 });
    fadeOut(*this, { .volume = volumeControl(), .delta = -5 });
}

void LoadingWindow::onComplete()
{
    // The caption as written, whatever language it is shown in.
    const char *caption = m_caption->words().source();
    if (isLeaving() || !caption || qstrcmp(caption, kLastLoadingCaption) != 0)
        return;
    const std::optional<double> story = savedrecord::storyNumber(savedrecord::read(savedrecord::kStory));
    if (!story) {
        // Continue before any game was started: there is nothing to resume, so a new game begins.
        game().windows().handOver(this, WindowId::NewGame);
    } else if (*story == 1) {
        game().windows().handOver(this, WindowId::Intro);
    } else if (savedrecord::storyNumber(savedrecord::read(savedrecord::kStory)) == 2.0) {
        // Read afresh, not the value above: the record is never cached, and a write between the two reads
        // (another copy of the game) decides, as it always has. Keep both reads.
        game().windows().handOver(this, WindowId::City);
    }
    // Any other number: the window waits, checking again at the next tick.
}
