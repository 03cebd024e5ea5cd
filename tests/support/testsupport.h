#pragma once

// Shared by the tests: a private per-user store for each test program, a quick pace, and a music player
// that records the calls it is given.

#include "accessibility/accessibility.h"
#include "app/game.h"
#include "app/gamewindow.h"
#include "app/pause.h"
#include "app/windowmanager.h"
#include "audio/music.h"
#include "audio/soundeffects.h"
#include "i18n/language.h"
#include "keys/keys.h"
#include "save/savedrecord.h"
#include "startup/fonts.h"
#include "teststore.h"
#include "windows/windowtable.h"

#include <QApplication>
#include <QColor>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace testing {

// A text with the no-break spaces, no-break hyphens and joiners that hold key names together made plain, to
// compare with the names as the key table and the catalogue write them.
inline QString plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x2011), QLatin1Char('-')).remove(QChar(0x2060));
}

// Every event the tests want to see in order goes into one log.
inline QStringList &log()
{
    static QStringList entries;
    return entries;
}

class RecordingPlayer : public MusicPlayer
{
    Q_OBJECT
public:
    using MusicPlayer::MusicPlayer;
    void open() override { record(QStringLiteral("open")); }
    void play() override { record(QStringLiteral("play")); }
    void stop() override { record(QStringLiteral("stop")); }
    void close() override { record(QStringLiteral("close")); }
    qint64 position() const override { return m_position; }
    qint64 length() const override { return m_length; }

    // Pretends the piece has reached a position and tells the window.
    void reach(qint64 position, qint64 length)
    {
        m_position = position;
        m_length = length;
        emit notified();
    }

protected:
    // Logs "<window> <call> <file>".
    virtual void record(const QString &call)
    {
        log() << QStringLiteral("%1 %2 %3").arg(parent()->objectName(), call, fileName().section('/', -1));
    }

private:
    qint64 m_position = 0;
    qint64 m_length = 0;
};

// Effects that are logged as "effect <file>" instead of played; started() lets a test look at the window at
// that moment.
class RecordingEffects : public SoundEffects
{
    Q_OBJECT
public:
    using SoundEffects::SoundEffects;
    void play(const QString &file) override
    {
        const QString name = file.section('/', -1);
        log() << QStringLiteral("effect %1").arg(name);
        emit started(name);
    }
    void preload(const QStringList &files) override { preloaded << files; }
    QStringList preloaded;

signals:
    void started(const QString &file);
};

// A game whose windows get recording players and recording effects, with a fast pace.
inline std::unique_ptr<Game> makeGame(double pace = 0.05)
{
    Pause::setPace(pace);
    auto game = std::make_unique<Game>(QStringLiteral("/opt/morastory"), makeWindow);
    game->setPlayerMaker([](QObject *parent) { return new RecordingPlayer(parent); });
    game->setEffects(std::make_unique<RecordingEffects>());
    return game;
}

inline RecordingEffects *effectsOf(Game &game)
{
    return qobject_cast<RecordingEffects *>(&game.effects());
}

// The window with that name ("main", "newcity", …), for tests whose tables name windows.
inline WindowId windowId(const QString &name)
{
    const std::optional<WindowId> id = windowIdNamed(name);
    if (!id)
        qFatal("no window is named %s", qPrintable(name));
    return *id;
}

inline RecordingPlayer *playerOf(GameWindow *w)
{
    return qobject_cast<RecordingPlayer *>(w->music());
}

// Lets the event loop run until the condition holds (or a generous limit passes).
template<class F> bool waitUntil(F condition, int timeoutMs = 20000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// What the window tests do around one game: make it, open a window, drive a named control with the mouse,
// wait for a hand-over. A test class inherits it next to QObject and keeps only what is its own.
class GameFixture
{
public:
    // A fresh game at that pace; every window it creates is noted in m_created, and with logWindows also
    // logged as "created <name>" and "closed <name>".
    void makeGame(double pace = 0.05, bool logWindows = false);
    // What most tests start each test function from: no saved game, an empty log, and a fresh game at a
    // quick pace.
    void freshGame(double pace = 0.02);
    WindowManager &windows() const { return m_game->windows(); }

    // Shows the window (running its opening sequence) and returns it, or null if it is not a W.
    template<class W = GameWindow> W *open(WindowId id)
    {
        windows().show(id);
        return qobject_cast<W *>(windows().window(id));
    }
    // Shows the window and waits until it has the keyboard, for tests that press keys in it; null as open() is.
    // On an X server the window manager gives it the keyboard, as a desktop does; elsewhere the test asks.
    GameWindow *openActive(WindowId id);
    // Lets the game run until the window is open, as after a hand-over; null if it never opens.
    GameWindow *waitFor(WindowId id);

    // The named control of a window, under the mouse; at is in the control, its centre if not given.
    static void click(QWidget *window, const char *control, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
    static void press(QWidget *window, const char *control, Qt::MouseButton button, QPoint at = {});
    static void release(QWidget *window, const char *control, Qt::MouseButton button, QPoint at = {});
    // A move with these buttons held (none: the pointer only passes over).
    static void move(QWidget *window, const char *control, QPoint to, Qt::MouseButtons held = Qt::NoButton);
    // Presses at from and moves to to, the button still held: the test looks, then releases.
    static void drag(QWidget *window, const char *control, QPoint from, QPoint to, Qt::MouseButton button);
    // A key as the player presses it: it goes where the keyboard is.
    static void press(QWidget *window, Qt::Key key);
    // And with modifiers, as the window system delivers it: a letter comes with the text it types (a capital
    // with Shift).
    static void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<Game> m_game;
    QStringList m_created;
};

// What the help's words say an input of the key table does, read by the tests themselves whatever action the
// row has: a row whose action is not what its words say fails the tests that press it. None for the words of
// what Qt or a control does by itself (scrolling, typing, a drag); nothing for words the tests do not know.
std::optional<keys::Action> promised(const keys::Row &row);
// A key of every window (the help, mute, the size keys, …), which tst_panelkeys presses wherever the keyboard
// is in each window; tst_keyrows presses every other row.
bool isWindowKey(const keys::Row &row);

// Closes every message box that opens, keeping its text and caption, and notes the most that were open at
// once. holdFor: how many looks (every 20 ms) before a box is closed, as if the player read it first.
class MessageCatcher : public QObject
{
public:
    MessageCatcher();
    QStringList texts;
    QStringList captions;
    int mostAtOnce = 0;
    int holdFor = 1;

private:
    QTimer m_timer;
    int m_seen = 0;
};

// Types text into a widget, one key press per character, whatever its script (QTest::keyClicks knows
// only ASCII).
void type(QWidget *widget, const QString &text);

// The wheel turned at a point of a widget, as the window system delivers it: to the widget under the pointer,
// then on to its parents, up to the window, until one takes it. (Qt passes the wheel on only for events
// from the window system, which a test cannot send; so the test passes it on the same way.)
void wheel(QWidget *target, QPointF at, int delta);

// A file with these bytes, its folder made if need be.
bool writeFile(const QString &path, const QByteArray &bytes);
// A 440 Hz test tone at half scale, in the format the file name asks for (mp3, wav, …), with no silence
// before or after it.
bool makeTone(const QString &path, double seconds);
// A standard MIDI file: eight piano notes, about two seconds.
QByteArray midiFile();

// Every recording of the game, from the list the build records them from.
struct Recording
{
    QString file; // under res, as "music/title.mp3"
    QString plays; // "loop", "once" or "effect"
};
QList<Recording> recordings();

// The game's panels open over the window, bottom first, by their object names.
QStringList openPanels(const QWidget *window);

// A window's client area in pixels at the game's size `scale`, as its layout has it.
inline QSize designedSize(const layouts::Window &layout, double scale)
{
    return { int(std::lround(layout.clientWidth * scale / layouts::kTwipsPerPixel)),
             int(std::lround(layout.clientHeight * scale / layouts::kTwipsPerPixel)) };
}

// The contrast of two colours as WCAG measures it, from 1 (the same) to 21 (black and white).
inline double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every message of warning level or above (warning, critical, fatal) that the game or Qt gives, from any thread,
// while it lives; each still goes on to the test's log as before.
class Warnings
{
public:
    Warnings();
    ~Warnings();
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;
    QStringList messages() const;
};

} // namespace testing

// Each test program keeps its saved record in a temporary folder of its own, never the player's.
#define MORASTORY_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        testing::PrivateStore privateStore;                                                                            \
        accessibility::install();                                                                                      \
        QApplication app(argc, argv);                                                                                  \
        QApplication::setQuitOnLastWindowClosed(false);                                                                \
        installFonts();                                                                                                \
        /* A Korean desktop, whatever this machine's locale: the preference alone changes the language. */             \
        i18n::useChosenLanguage({ QStringLiteral("ko-KR") });                                                          \
        privateStore.check();                                                                                          \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

// A test with no window system: the same private store, without the windows.
#define MORASTORY_UNIT_TEST_MAIN(TestClass)                                                                            \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        testing::PrivateStore privateStore;                                                                            \
        QCoreApplication app(argc, argv);                                                                              \
        privateStore.check();                                                                                          \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
