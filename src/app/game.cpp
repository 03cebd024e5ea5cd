#include "app/game.h"

#include "aids/size.h"
#include "app/windowmanager.h"
#include "audio/audiogate.h"
#include "audio/audioplayer.h"
#include "audio/mix.h"
#include "audio/soundeffects.h"
#include "layouts/layouts.h"
#include "voice/voice.h"

#include <QDir>
#include <QFileInfo>

// Where an installed game keeps its data, from the folder of the program; set by the build to match the
// install layout.
#ifndef MORASTORY_DATA_FOLDER
#define MORASTORY_DATA_FOLDER "../share/morastory"
#endif

namespace {

bool hasRes(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("/res")).isDir();
}

// The folder that holds res: the program's own (a build, or the game as it was always laid out), else the
// data folder of an installation. Found relative to the program, so a moved installation still works.
QString dataFolder(const QString &programFolder)
{
    if (hasRes(programFolder))
        return programFolder;
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/" MORASTORY_DATA_FOLDER));
    if (hasRes(installed))
        return installed;
    return programFolder;
}

} // namespace

Game::Game(const QString &programFolder, WindowFactory make, QObject *parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_audioGate(std::make_unique<AudioGate>())
    , m_effects(std::make_unique<SoundEffects>(m_audioGate.get()))
    , m_windows(std::make_unique<WindowManager>(*this, make))
{
    connect(m_windows.get(), &WindowManager::lastWindowClosed, this, &Game::finished);
    // The game's size: the player's, as far as the screen has room for the largest window.
    aids::size().fit(layouts::largestWindow());
    // The game's voice follows the player's preference from the start; while it reads the game aloud, the music and
    // effects make room for it.
    voice::Voice &voice = voice::Voice::instance();
    Mix::instance().setDucked(voice.isSpeaking());
    connect(&voice, &voice::Voice::speakingChanged, this, [](bool speaking) { Mix::instance().setDucked(speaking); });
}

Game::~Game() = default;

void Game::start()
{
    m_windows->show(WindowId::Title);
}

QString Game::filePath(const QString &relative) const
{
    // The scripts name their files as Windows does (\res\sound\…); Qt, and every library the game hands a name
    // to, takes '/' on every system.
    QString path = relative;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dataFolder(m_programFolder) + path;
}

void Game::setEffects(std::unique_ptr<SoundEffects> effects)
{
    m_effects = std::move(effects);
}

MusicPlayer *Game::makePlayer(QObject *parent) const
{
    if (m_playerMaker)
        return m_playerMaker(parent);
    return new AudioPlayer(m_audioGate.get(), parent);
}
