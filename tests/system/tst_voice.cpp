// The game reading itself aloud through the desktop's real speech server, speech-dispatcher with its espeak-ng
// voices, into the sound server's null sink: a step is heard, in Korean by the Korean voice and in English by
// the English one (the server's own log says which language each text went to its voice in); a step taken
// while the last is still being said cuts that off; auto-forward waits for the voice; the player's ID goes to
// the server as plain text; and the game's music, recorded alone, falls by the player's ducking while the
// voice speaks and comes back after.

#include "app/game.h"
#include "app/gamewindow.h"
#include "audio/mix.h"
#include "recorder.h"
#include "save/preferences.h"
#include "save/savedrecord.h"
#include "sinkinputs.h"
#include "story/dialogue.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "voice/voice.h"
#include "windows/windowtable.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <utility>

using testing::kHeard;
using testing::Recorder;
using voice::Voice;

namespace {

// The speech server's stream on the sound server, while it speaks.
std::optional<testing::Stream> speechStream()
{
    for (const testing::Stream &stream : testing::sinkInputs()) {
        if (stream.value("application.name").startsWith("speech-dispatcher-"))
            return stream;
    }
    return std::nullopt;
}

} // namespace

class TestVoice : public QObject, public testing::GameFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void stepIsHeardInItsLanguage_data();
    void stepIsHeardInItsLanguage();
    void aNewStepCutsOffTheLast();
    void autoForwardWaitsForTheVoice();
    void theIdIsPlainText();
    void musicMakesRoomForTheVoice();
    void aServerThatStopsAnsweringLeavesTheGameSilent();

private:
    // Everything the speech server logged, from this offset on.
    QString serverLog(qint64 from = 0) const;
    qint64 serverLogSize() const { return QFileInfo(m_logs.filePath("speech-dispatcher.log")).size(); }
    // Where the log has the first text that holds `part` come in from the game; -1 if nowhere.
    static qsizetype incoming(const QString &log, const QString &part);
    // The language the voice was set to for the first text from the offset on that holds `part`; empty if the
    // server never had such a text.
    QString languageOf(const QString &part, qint64 from) const;
    bool quiet()
    {
        return testing::waitUntil([] { return !Voice::instance().isSpeaking(); }, 60000);
    }
    // The intro, open, once its welcome has been said; null if it never was.
    GameWindow *introWelcomed()
    {
        GameWindow *intro = openActive(WindowId::Intro);
        const bool said = intro && testing::waitUntil([] { return Voice::instance().isSpeaking(); }, 10000) && quiet();
        return said ? intro : nullptr;
    }

    QTemporaryDir m_runtime; // the speech server's socket
    QTemporaryDir m_logs;
    QTemporaryDir m_folder; // a program folder with the title's music
    QProcess m_server;
    std::unique_ptr<Recorder> m_recorder;
};

void TestVoice::initTestCase()
{
    // A speech server of the test's own, which logs every text and setting it hands its voices.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    m_server.setProcessChannelMode(QProcess::ForwardedChannels);
    m_server.start("speech-dispatcher", { "-s", "-t", "0", "-l", "5", "-L", m_logs.path() });
    QVERIFY2(m_server.waitForStarted(), "no speech-dispatcher");
    const QString socket = m_runtime.filePath("speech-dispatcher/speechd.sock");
    QVERIFY2(
        testing::waitUntil([&] { return QFile::exists(socket) && serverLog().contains("waiting for clients"); }, 20000),
        "speech-dispatcher did not come up");
    QVERIFY(testing::makeTone(m_folder.filePath("res/music/title.mp3"), 30));
    m_recorder = std::make_unique<Recorder>();
    QVERIFY2(m_recorder->isRecording(), "cannot record the sound server's monitor");
}

void TestVoice::cleanupTestCase()
{
    m_recorder.reset();
    m_server.terminate();
    m_server.waitForFinished();
}

void TestVoice::init()
{
    freshGame(1);
}

void TestVoice::cleanup()
{
    m_game.reset();
    preferences::write(preferences::kSelfVoicing, 0);
    preferences::write(preferences::kLanguage, 0);
    QVERIFY(quiet());
}

QString TestVoice::serverLog(qint64 from) const
{
    QFile log(m_logs.filePath("speech-dispatcher.log"));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from))
        return {};
    return QString::fromUtf8(log.readAll());
}

qsizetype TestVoice::incoming(const QString &log, const QString &part)
{
    for (qsizetype at = log.indexOf("Incoming text: |"); at >= 0; at = log.indexOf("Incoming text: |", at + 1)) {
        if (log.mid(at, log.indexOf("</speak>|", at) - at).contains(part))
            return at;
    }
    return -1;
}

QString TestVoice::languageOf(const QString &part, qint64 from) const
{
    const QString log = serverLog(from);
    const qsizetype at = incoming(log, part);
    // The settings go to the voice with the text.
    const qsizetype setting = at < 0 ? -1 : log.indexOf("\nlanguage=", at);
    return setting < 0 ? QString() : log.mid(setting + 10, log.indexOf('\n', setting + 1) - setting - 10);
}

void TestVoice::stepIsHeardInItsLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("part"); // of the step's lines
    QTest::addColumn<QString>("voice");
    QTest::newRow("Korean") << 1 << "도하린에 의해 제작"
                            << "ko";
    QTest::newRow("English") << 2 << "Do Harin"
                             << "en";
}

void TestVoice::stepIsHeardInItsLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, part);
    QFETCH(QString, voice);
    QVERIFY(preferences::write(preferences::kLanguage, language));
    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    QCOMPARE(Voice::instance().status(), Voice::Status::On);
    // The welcome is said as the window opens; then the player goes on.
    GameWindow *intro = introWelcomed();
    QVERIFY(intro);
    const qint64 logged = serverLogSize();
    const qint64 from = m_recorder->mark();
    press(intro, Qt::Key_Return);
    QVERIFY(testing::waitUntil([] { return Voice::instance().isSpeaking(); }, 10000));
    QVERIFY2(testing::waitUntil([] { return speechStream().has_value(); }, 5000),
             "the speech server has no stream on the sound server");
    QVERIFY(quiet());
    // Three lines, said whole: seconds of speech.
    const double heard = m_recorder->soundLengthSince(from);
    QVERIFY2(heard > 3 && m_recorder->levelSince(from) > kHeard / 3,
             qPrintable(QStringLiteral("heard %1 s at %2").arg(heard).arg(m_recorder->levelSince(from))));
    QCOMPARE(languageOf(part, logged), voice);
}

void TestVoice::aNewStepCutsOffTheLast()
{
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    GameWindow *intro = introWelcomed();
    QVERIFY(intro);
    const qint64 logged = serverLogSize();
    // Step 2 (three lines) is being said when the player goes on to step 3.
    press(intro, Qt::Key_Return);
    QVERIFY(testing::waitUntil([] { return Voice::instance().isSpeaking(); }, 10000));
    QTest::qWait(500);
    QVERIFY(Voice::instance().isSpeaking());
    const qint64 from = m_recorder->mark();
    press(intro, Qt::Key_Return);
    QVERIFY(testing::waitUntil([&] { return languageOf("가나다님을 새내기 시티로", logged) == "ko"; }, 10000));
    QVERIFY(quiet());
    // The server stopped the voice in the middle of step 2 to say step 3, which was heard.
    const QString log = serverLog(logged);
    const qsizetype first = incoming(log, "도하린에 의해 제작");
    const qsizetype second = log.indexOf("Incoming text: |", first + 1);
    const qsizetype stopped = log.indexOf("Command sent to output module: |STOP", first);
    QVERIFY2(first >= 0 && stopped > 0 && stopped < second, "step 2 was not cut off");
    QVERIFY(m_recorder->soundLengthSince(from) > 1);
}

void TestVoice::autoForwardWaitsForTheVoice()
{
    // At the fastest speed auto-forward waits less than the voice takes for three lines: it waits for the
    // voice instead.
    QVERIFY(preferences::write(preferences::kAutoSpeed, 100));
    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    GameWindow *intro = introWelcomed();
    QVERIFY(intro);
    auto &reader = qobject_cast<story::StoryWindow *>(intro)->reader();
    QStringList started;
    connect(&reader, &story::Reader::stepStarted, this,
            [&] { started << (Voice::instance().isSpeaking() ? "while speaking" : "after the voice"); });
    reader.setAutoForward(true);
    QVERIFY(testing::waitUntil([&] { return started.size() >= 3; }, 60000));
    reader.setAutoForward(false);
    QCOMPARE(started.mid(0, 3), QStringList({ "after the voice", "after the voice", "after the voice" }));
}

void TestVoice::theIdIsPlainText()
{
    // An ID that looks like markup is read as the letters it is: the server is handed plain text, which it
    // escapes itself.
    QVERIFY(savedrecord::write(savedrecord::kName, "<i>가"));
    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    GameWindow *intro = introWelcomed();
    QVERIFY(intro);
    const qint64 logged = serverLogSize();
    press(intro, Qt::Key_Return);
    QVERIFY(testing::waitUntil([&] { return !languageOf("도하린에 의해 제작", logged).isEmpty(); }, 10000));
    QVERIFY(quiet());
    press(intro, Qt::Key_Return);
    QVERIFY(testing::waitUntil([&] { return languageOf("&lt;i&gt;가님을 새내기 시티로", logged) == "ko"; }, 10000));
    QVERIFY(quiet());
}

void TestVoice::musicMakesRoomForTheVoice()
{
    // The title's music, as the real windows play it, recorded alone.
    m_game.reset();
    Game game(m_folder.path(), makeWindow);
    game.start();
    GameWindow *title = game.windows().window(WindowId::Title);
    QVERIFY(title);
    title->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(title));
    QVERIFY(testing::waitUntil([] { return testing::sinkInput("title.mp3").has_value(); }, 5000));
    Recorder music({ "--monitor-stream=" + testing::sinkInput("title.mp3")->value("index") });
    QVERIFY(music.isRecording());
    QVERIFY(quiet());
    QVERIFY(!Mix::instance().isDucked());
    // Once the fade-in is over: the level holds.
    double before = music.listen(500);
    QVERIFY(testing::waitUntil(
        [&] {
            const double was = std::exchange(before, music.listen(500));
            return before > kHeard && std::abs(20 * std::log10(before / was)) < 0.2;
        },
        15000));

    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    title->announce(
        QStringLiteral("모라벨의 세계에 오신 것을 환영합니다. 이제부터 모라벨에 관한 정보를 알려 드리겠습니다."));
    QVERIFY(testing::waitUntil([] { return Voice::instance().isSpeaking(); }, 10000));
    QTest::qWait(300);
    const double during = music.listen(1000);
    QVERIFY(Voice::instance().isSpeaking());
    QVERIFY(quiet());
    QTest::qWait(500);
    const double after = music.listen(1000);
    const double dropped = 20 * std::log10(during / before), back = 20 * std::log10(after / before);
    const QString heard = QStringLiteral("%1 dB while it speaks, %2 dB after").arg(dropped).arg(back);
    QVERIFY2(std::abs(dropped + 6) < 1, qPrintable(heard));
    QVERIFY2(std::abs(back) < 0.5, qPrintable(heard));
    game.windows().close(title);
}

void TestVoice::aServerThatStopsAnsweringLeavesTheGameSilent()
{
    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    GameWindow *intro = introWelcomed();
    QVERIFY(intro);
    // The server stops in its tracks: it still takes the game's texts, and never answers.
    QCOMPARE(::kill(pid_t(m_server.processId()), SIGSTOP), 0);
    auto resume = qScopeGuard([&] { ::kill(pid_t(m_server.processId()), SIGCONT); });
    press(intro, Qt::Key_Return);
    QVERIFY(testing::waitUntil([] { return Voice::instance().isSpeaking(); }, 10000));
    QVERIFY(Mix::instance().isDucked());
    // The game goes on (this test runs on its thread): it falls silent, says why, and the music comes back.
    int ticks = 0;
    QTimer clock;
    connect(&clock, &QTimer::timeout, this, [&] { ++ticks; });
    clock.start(100);
    QVERIFY(testing::waitUntil([] { return Voice::instance().status() == Voice::Status::NoSpeech; }, 30000));
    QVERIFY2(ticks > 10, qPrintable(QStringLiteral("the game's own clock ticked %1 times").arg(ticks)));
    QVERIFY(!Voice::instance().isSpeaking());
    QVERIFY(!Mix::instance().isDucked());
    QVERIFY(!Voice::statusText(Voice::instance().status()).isEmpty());
    press(intro, Qt::Key_Return);
    QVERIFY(!Voice::instance().isSpeaking());

    // Once the server answers again, turning the voice on again is heard.
    resume.dismiss();
    QCOMPARE(::kill(pid_t(m_server.processId()), SIGCONT), 0);
    QVERIFY(preferences::write(preferences::kSelfVoicing, 0));
    QVERIFY(preferences::write(preferences::kSelfVoicing, 1));
    QCOMPARE(Voice::instance().status(), Voice::Status::On);
    intro->announce(QStringLiteral("다시 들립니다."));
    QVERIFY(testing::waitUntil([&] { return !languageOf("다시 들립니다.", 0).isEmpty(); }, 10000));
    QVERIFY(quiet());
}

MORASTORY_TEST_MAIN(TestVoice)
#include "tst_voice.moc"
