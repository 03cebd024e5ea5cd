// Music and sound effects on a real sound server: what the players and the sound effects make is recorded
// from the null sink's monitor and measured. The title music is heard, falls with the closing fade and
// loops, and a piece that loops is heard across its loop point without a gap; MIDI music and a wav effect are heard
// too; a volume change is heard at once, seconds of buffered sound notwithstanding; an effect is heard to its last
// sample and leaves no stream behind; the desktop's mixer sees every stream under the game's name; a missing, empty or
// broken file plays nothing and breaks nothing. The test makes its own test tones.

#include "audio/audiogate.h"
#include "audio/audioplayer.h"
#include "audio/pcm.h"
#include "audio/soundeffects.h"
#include "audio/soundstream.h"
#include "i18n/language.h"
#include "recorder.h"
#include "save/preferences.h"
#include "sinkinputs.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <cmath>

namespace {

using testing::kBytesPerSecond;
using testing::kHeard;
using testing::kSilence;
using testing::Recorder;
using testing::sinkInput;
using testing::sinkInputs;
using testing::Stream;

} // namespace

class TestAudio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titleMusicIsHeardFallsWithTheFadeAndLoops();
    void midiMusicIsHeardAndEnds();
    void loopHasNoGap_data();
    void loopHasNoGap();
    void pieceOnceIsHeardToItsEndOnce();
    void effectIsHeardAndLeavesNoStream();
    void effectsCutAtOnceLeaveNoStream();
    void shortEffectIsHeardToItsEnd();
    void streamsGoWhileTheServerAnswers();
    void volumeChangeIsHeardAtOnce_data();
    void volumeChangeIsHeardAtOnce();
    void mixerShowsTheGamesStreams();
    void brokenFilesAreSilent_data();
    void brokenFilesAreSilent();
    void loudnessTheSameBeforeAndAfterOpening_data();
    void loudnessTheSameBeforeAndAfterOpening();
    void heldUntilTheFirstWindowIsDrawn();
    void muteIsSilent();
    void monoIsTheSameInBothEars();

private:
    QTemporaryDir m_folder; // the program folder with its res/music and res/sound
    std::unique_ptr<Recorder> m_recorder;
};

void TestAudio::initTestCase()
{
    QVERIFY(testing::makeTone(m_folder.filePath("res/music/title.mp3"), 3));
    QVERIFY(testing::makeTone(m_folder.filePath("res/sound/change.wav"), 0.6));
    QVERIFY(testing::makeTone(m_folder.filePath("res/sound/short.wav"), 0.3)); // no silence after the tone
    QVERIFY(testing::makeTone(m_folder.filePath("res/music/long.mp3"), 10));
    QVERIFY(testing::makeTone(m_folder.filePath("mixer/title.mp3"), 3));
    QVERIFY(testing::makeTone(m_folder.filePath("mixer/change.wav"), 3));
    QVERIFY(testing::writeFile(m_folder.filePath("res/music/year.mid"), testing::midiFile()));
    QVERIFY(testing::makeTone(m_folder.filePath("res/music/Bangor.mp3"), 1.5));
    m_recorder = std::make_unique<Recorder>();
    QVERIFY2(m_recorder->isRecording(), "cannot record the sound server's monitor");
    QVERIFY(m_recorder->listen(400) < kSilence);
}

void TestAudio::titleMusicIsHeardFallsWithTheFadeAndLoops()
{
    Pause::setPace(1);
    Game game(m_folder.path(), makeWindow);
    game.start();
    GameWindow *title = game.windows().window(WindowId::Title);
    QVERIFY(title);
    QVERIFY2(m_recorder->waitForSound(), "the title music is not heard");

    // A 3 s piece, looped: heard again after its end.
    QTest::qWait(3500);
    QVERIFY2(m_recorder->waitForSound(), "the title music did not loop");

    // The closing fade lowers the volume step by step: the last third of the fade is much softer than
    // the first. After it the music stops. The fade runs at a third of its speed here, so that the sound
    // server's latency does not blur its thirds.
    Pause::setPace(3);
    QList<qint64> marks;
    connect(title, &GameWindow::alphaChanged, this, [&](int a) {
        if (a == 255 || a == 165 || a == 75 || a == 0)
            marks << m_recorder->mark();
    });
    game.windows().close(title);
    QCOMPARE(marks.size(), 4);
    // What was played reaches the monitor a little later.
    const qint64 latency = 44100 * 4 / 5;
    QTest::qWait(400);
    const double early = m_recorder->level(marks[0] + latency, marks[1] + latency);
    const double late = m_recorder->level(marks[2] + latency, marks[3] + latency);
    qInfo("fade: early %.3f, late %.3f", early, late);
    QVERIFY2(early > kHeard && late < early / 2,
             qPrintable(QStringLiteral("fade: early %1, late %2").arg(early).arg(late)));
    QVERIFY2(m_recorder->waitForSilence(), "music goes on after the window closed");
}

void TestAudio::midiMusicIsHeardAndEnds()
{
    AudioPlayer player;
    int ends = 0;
    connect(&player, &MusicPlayer::notified, this, [&] {
        if (player.length() > 0 && player.position() == player.length())
            ++ends;
    });
    player.setFileName(m_folder.filePath("res/music/year.mid"));
    player.open();
    player.play();
    QVERIFY2(m_recorder->waitForSound(), "the MIDI music is not heard");
    QVERIFY(testing::waitUntil([&] { return ends == 1; }, 8000));
    player.close();
}

void TestAudio::loopHasNoGap_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("mp3") << "res/music/Bangor.mp3";
    QTest::newRow("MIDI") << "res/music/year.mid";
}

void TestAudio::loopHasNoGap()
{
    // Twice across the loop point with the windows' loop check. Each piece sounds from its first sample to its
    // last; heard across the loop, the end runs into the beginning, with no more silence between them than a
    // MIDI instrument's first few milliseconds (a new stream on the server would take 20 ms and more to start).
    QFETCH(QString, file);
    AudioPlayer player;
    int loops = 0;
    connect(&player, &MusicPlayer::notified, this, [&] {
        if (qint32(player.position()) != qint32(player.length()))
            return;
        ++loops;
        player.close();
        player.stop();
        player.open();
        player.play();
    });
    player.setFileName(m_folder.filePath(file));
    const qint64 from = m_recorder->mark();
    player.open();
    player.play();
    QVERIFY2(testing::waitUntil([&] { return loops == 2; }, 15000), "the piece does not loop");
    // The third pass is heard.
    m_recorder->listen(1000);
    const double silence = m_recorder->longestSilenceAfterSound(from, m_recorder->mark());
    player.close();
    qInfo("longest silence: %.1f ms", silence * 1000);
    QVERIFY2(silence <= 0.01, qPrintable(QStringLiteral("%1 ms of silence").arg(silence * 1000)));
    QVERIFY(m_recorder->waitForSilence());
}

void TestAudio::pieceOnceIsHeardToItsEndOnce()
{
    // Without the loop check (the loading window's piece, the intro's): heard to its last sample, its end told
    // once, and then silent.
    AudioPlayer player;
    int ends = 0;
    connect(&player, &MusicPlayer::notified, this, [&] { ++ends; });
    player.setFileName(m_folder.filePath("res/music/Bangor.mp3"));
    const qint64 from = m_recorder->mark();
    player.open();
    player.play();
    QVERIFY2(m_recorder->waitForSound(), "the piece is not heard");
    QVERIFY2(m_recorder->waitForSilence(), "the piece does not end");
    QVERIFY(m_recorder->listen(2000) < kSilence);
    const double heard = m_recorder->soundLengthSince(from);
    QVERIFY2(std::abs(heard - 1.5) < 0.02, qPrintable(QStringLiteral("heard %1 s of a 1.5 s piece").arg(heard)));
    QCOMPARE(ends, 1);
    player.close();
}

void TestAudio::effectIsHeardAndLeavesNoStream()
{
    SoundEffects effects;
    effects.play(m_folder.filePath("res/sound/change.wav"));
    QVERIFY2(testing::waitUntil([] { return sinkInput("change.wav").has_value(); }, 5000),
             "the effect has no stream on the sound server");
    QVERIFY2(m_recorder->waitForSound(), "the effect is not heard");
    QVERIFY2(m_recorder->waitForSilence(), "the effect does not end");
    QVERIFY2(testing::waitUntil([] { return !sinkInput("change.wav"); }, 3000),
             "the effect's stream stays on the sound server after its end");
}

void TestAudio::effectsCutAtOnceLeaveNoStream()
{
    // Each effect cut by the next before the sound server has even answered for its stream, as when the
    // story is clicked or skipped through quickly: the last is heard, and then no stream is left.
    SoundEffects effects;
    effects.play(m_folder.filePath("res/sound/change.wav"));
    QVERIFY(testing::waitUntil([] { return sinkInput("change.wav").has_value(); }, 5000));
    for (int i = 0; i < 5; ++i)
        effects.play(m_folder.filePath("res/sound/change.wav"));
    QVERIFY2(m_recorder->waitForSound(), "the last effect is not heard");
    QVERIFY2(m_recorder->waitForSilence(), "the last effect does not end");
    QVERIFY2(testing::waitUntil([] { return !sinkInput("change.wav"); }, 3000),
             qPrintable(QStringLiteral("%1 streams stay on the sound server").arg(sinkInputs().size())));
}

void TestAudio::shortEffectIsHeardToItsEnd()
{
    // The file ends with its tone, not with silence that could be lost unheard.
    SoundEffects effects;
    const qint64 from = m_recorder->mark();
    effects.play(m_folder.filePath("res/sound/short.wav"));
    QVERIFY2(m_recorder->waitForSound(), "the effect is not heard");
    QVERIFY2(m_recorder->waitForSilence(), "the effect does not end");
    const double heard = m_recorder->soundLengthSince(from);
    QVERIFY2(std::abs(heard - 0.3) < 0.02, qPrintable(QStringLiteral("heard %1 s of a 0.3 s effect").arg(heard)));
}

void TestAudio::streamsGoWhileTheServerAnswers()
{
    // Streams that go the moment their whole recording is with the server, while the server is still answering
    // for it (its timing, its end), as effects cut one another: nothing of them is touched once they have gone
    // (the sanitizers' build sees it), and none stays on the server.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 441; ++i) {
        const auto v = std::int16_t(8000 * std::sin(2 * M_PI * 440 * i / 44100.0));
        samples.insert(samples.end(), { v, v });
    }
    const std::shared_ptr<Pcm> blip = Pcm::fromSamples(samples);
    for (int i = 0; i < 200; ++i) {
        auto stream = std::make_unique<SoundStream>(blip);
        stream->play();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < i % 7)
            QCoreApplication::processEvents();
    }
    QTest::qWait(300);
    QVERIFY2(testing::waitUntil([] { return sinkInputs().isEmpty(); }, 3000),
             qPrintable(QStringLiteral("%1 streams stay on the sound server").arg(sinkInputs().size())));
}

void TestAudio::volumeChangeIsHeardAtOnce_data()
{
    QTest::addColumn<double>("loudness");
    QTest::newRow("silent") << 0.0;
    QTest::newRow("half") << 0.5;
}

void TestAudio::volumeChangeIsHeardAtOnce()
{
    // Seconds of the piece wait on the sound server; a fade's step must not wait behind them.
    QFETCH(double, loudness);
    AudioPlayer player;
    player.setFileName(m_folder.filePath("res/music/long.mp3"));
    player.open();
    player.play();
    QVERIFY2(m_recorder->waitForSound(), "the music is not heard");
    QVERIFY2(testing::waitUntil(
                 [] {
                     const std::optional<Stream> s = sinkInput("long.mp3");
                     return s && s->value("buffered.usec").toLongLong() > 1500000;
                 },
                 5000),
             "the sound server never held seconds of the music");
    const double before = m_recorder->listen(300);
    const qint64 change = m_recorder->mark();
    player.setLoudness(loudness);
    QTest::qWait(800);
    // From a quarter to three quarters of a second after the change.
    const double after = m_recorder->level(change + kBytesPerSecond / 4, change + kBytesPerSecond * 3 / 4);
    const double expected = before * player.appliedLoudness();
    QVERIFY2(before > kHeard && std::abs(after - expected) < expected / 4 + kSilence,
             qPrintable(QStringLiteral("level %1 before the change, %2 after it, %3 expected")
                            .arg(before)
                            .arg(after)
                            .arg(expected)));
    player.close();
    QVERIFY2(m_recorder->waitForSilence(), "the music goes on after it was closed");
}

void TestAudio::mixerShowsTheGamesStreams()
{
    // The desktop's mixer lists the music and an effect playing at once, each under the game's name and icon,
    // named after its file.
    QVERIFY2(testing::waitUntil([] { return sinkInputs().isEmpty(); }, 5000), "streams left from before");
    AudioPlayer music;
    music.setFileName(m_folder.filePath("mixer/title.mp3"));
    music.open();
    music.play();
    SoundEffects effects;
    effects.play(m_folder.filePath("mixer/change.wav"));
    QVERIFY2(testing::waitUntil([] { return sinkInput("title.mp3") && sinkInput("change.wav"); }, 5000),
             "the mixer does not list both streams by their files' names");
    for (const char *file : { "title.mp3", "change.wav" }) {
        const Stream stream = *sinkInput(QString::fromLatin1(file));
        QCOMPARE(stream.value("application.name"), QStringLiteral("모라벨"));
        QCOMPARE(stream.value("application.icon_name"), QStringLiteral("io.github.morastory.Morabel"));
        QCOMPARE(stream.value("media.role"), QStringLiteral("game"));
    }
    // In English the game is Morabel in the mixer, in its list of programs and on the stream playing, from the
    // change on.
    const auto names = [] {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QStringList names;
        for (const Stream &client : testing::clients()) {
            if (client.value("application.process.id") == pid && client.value("application.name") != "pactl")
                names << client.value("application.name");
        }
        names << sinkInput("title.mp3").value_or(Stream()).value("application.name");
        return names;
    };
    const auto named = [&](const QString &name) {
        const QStringList now = names();
        return now.size() == 2 && now.count(name) == 2;
    };
    QVERIFY2(named(QStringLiteral("모라벨")), qPrintable(names().join(", ")));
    auto korean = qScopeGuard([] { preferences::write(preferences::kLanguage, 0); });
    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::English)));
    QVERIFY2(testing::waitUntil([&] { return named(QStringLiteral("Morabel")); }, 2000),
             qPrintable("in English: " + names().join(", ")));
    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::Korean)));
    QVERIFY2(testing::waitUntil([&] { return named(QStringLiteral("모라벨")); }, 2000),
             qPrintable("in Korean again: " + names().join(", ")));
    music.close();
    effects.play(m_folder.filePath("res/sound/none.wav")); // cuts the effect
    QVERIFY2(m_recorder->waitForSilence(), "sound goes on after the music closed and the effect was cut");
}

void TestAudio::loudnessTheSameBeforeAndAfterOpening_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("mp3") << "res/music/title.mp3";
    QTest::newRow("MIDI") << "res/music/year.mid";
}

void TestAudio::loudnessTheSameBeforeAndAfterOpening()
{
    // A volume set before the piece opens and the same volume set while it plays (a fade step) sound the
    // same: both on the same curve.
    QFETCH(QString, file);
    AudioPlayer player;
    player.setFileName(m_folder.filePath(file));
    player.setLoudness(0.5);
    player.open();
    const double atOpening = player.appliedLoudness();
    QVERIFY(atOpening > 0.0 && atOpening < 0.5);
    player.setLoudness(0.5);
    QCOMPARE(player.appliedLoudness(), atOpening);
    player.setLoudness(1.0);
    QCOMPARE(player.appliedLoudness(), 1.0);
    player.close();
}

void TestAudio::heldUntilTheFirstWindowIsDrawn()
{
    // Held, the music waits in silence, however long; the first window drawn lets it play, from its start.
    Pause::setPace(1);
    Game game(m_folder.path(), makeWindow);
    game.audioGate().hold();
    game.windows().show(WindowId::Title);
    GameWindow *title = game.windows().window(WindowId::Title);
    QVERIFY(title);
    // On this platform the window is drawn at once: sound was let through by its first frame.
    QVERIFY(!game.audioGate().isHeld());
    QVERIFY2(m_recorder->waitForSound(), "the title music is not heard");
    game.windows().close(WindowId::Title);
    QVERIFY2(m_recorder->waitForSilence(), "the title music goes on after its window closed");

    AudioGate gate;
    gate.hold();
    AudioPlayer player(&gate);
    player.setFileName(m_folder.filePath("res/music/title.mp3"));
    player.open();
    player.play();
    QVERIFY(m_recorder->listen(400) < kSilence);
    QCOMPARE(player.position(), 0);
    gate.release();
    QVERIFY2(m_recorder->waitForSound(), "the music held back is not heard after the release");
    player.close();
    QTest::qWait(200);
}

void TestAudio::brokenFilesAreSilent_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty and not "missing": an empty file
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing mp3") << "res/music/none.mp3" << QByteArray() << false;
    QTest::newRow("empty mp3") << "res/music/empty.mp3" << QByteArray() << true;
    QTest::newRow("garbage mp3") << "res/music/garbage.mp3" << QByteArray(5000, '\x5a') << true;
    QTest::newRow("missing mid") << "res/music/none.mid" << QByteArray() << false;
    QTest::newRow("empty mid") << "res/music/empty.mid" << QByteArray() << true;
    QTest::newRow("garbage mid") << "res/music/garbage.mid" << QByteArray("MThd\x00\x00\x00\x06zzzz") << true;
    QTest::newRow("missing wav") << "res/sound/none.wav" << QByteArray() << false;
    QTest::newRow("garbage wav") << "res/sound/garbage.wav" << QByteArray("RIFF....WAVEfmt ") << true;
}

void TestAudio::brokenFilesAreSilent()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    const QString path = m_folder.filePath(file);
    if (exists)
        QVERIFY(testing::writeFile(path, bytes));
    const qint64 from = m_recorder->mark();
    if (file.endsWith(QLatin1String(".wav"))) {
        SoundEffects effects;
        effects.play(path);
        QTest::qWait(600);
    } else {
        AudioPlayer player;
        int notifications = 0;
        connect(&player, &MusicPlayer::notified, this, [&] { ++notifications; });
        player.setFileName(path);
        // What the windows do with a piece, the loop's restart included.
        for (void (MusicPlayer::*call)() :
             { &MusicPlayer::open, &MusicPlayer::play, &MusicPlayer::stop, &MusicPlayer::play, &MusicPlayer::close,
               &MusicPlayer::stop, &MusicPlayer::open, &MusicPlayer::play })
            (player.*call)();
        QTest::qWait(600);
        // Nothing that could pass for an end: the loop never restarts a piece that cannot play.
        QCOMPARE(notifications, 0);
        QCOMPARE(player.length(), 0);
        player.close();
    }
    QVERIFY(m_recorder->levelSince(from) < kSilence);
}

void TestAudio::muteIsSilent()
{
    // Muted before the game starts: the title's piece plays, and nothing of it is heard, nor of an effect.
    preferences::write(preferences::kMute, 1);
    const auto unmuted = qScopeGuard([] { preferences::write(preferences::kMute, 0); });
    Pause::setPace(1);
    Game game(m_folder.path(), makeWindow);
    game.start();
    GameWindow *title = game.windows().window(WindowId::Title);
    QVERIFY(title);
    QVERIFY2(testing::waitUntil([] { return sinkInput("title.mp3").has_value(); }, 5000),
             "the muted piece does not play");
    title->playEffect(QStringLiteral("\\res\\sound\\change.wav"));
    const double muted = m_recorder->listen(1500);
    QVERIFY2(muted < kSilence, qPrintable(QStringLiteral("muted, heard %1").arg(muted)));

    // Unmuted, the piece playing now is heard; muted again, it falls silent while it goes on playing.
    preferences::write(preferences::kMute, 0);
    QVERIFY2(m_recorder->waitForSound(), "unmuted, the music is not heard");
    preferences::write(preferences::kMute, 1);
    QVERIFY2(m_recorder->waitForSilence(), "muted while playing, the music is still heard");
    QVERIFY(testing::waitUntil([] { return sinkInput("title.mp3").has_value(); }, 3000));
    game.windows().close(title);
}

void TestAudio::monoIsTheSameInBothEars()
{
    // A piece in the left channel only, with a quieter one on the right: in stereo the two differ; in mono both
    // carry the mix of both.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 44100 * 3; ++i) {
        samples.push_back(std::int16_t(16000 * std::sin(2 * M_PI * 440 * i / 44100.0)));
        samples.push_back(std::int16_t(4000 * std::sin(2 * M_PI * 660 * i / 44100.0)));
    }
    const std::shared_ptr<Pcm> piece = Pcm::fromSamples(samples);
    const auto stereo = qScopeGuard([] { preferences::write(preferences::kMono, 0); });
    for (const bool mono : { false, true }) {
        preferences::write(preferences::kMono, mono ? 1 : 0);
        SoundStream stream(piece);
        stream.play();
        QVERIFY2(m_recorder->waitForSound(), "the piece is not heard");
        const qint64 from = m_recorder->mark();
        QTest::qWait(1000);
        const qint64 to = m_recorder->mark();
        const double left = m_recorder->channelLevel(0, from, to), right = m_recorder->channelLevel(1, from, to);
        stream.stop();
        QVERIFY(m_recorder->waitForSilence());
        const QString heard
            = QStringLiteral("%1: left %2, right %3").arg(mono ? "mono" : "stereo").arg(left).arg(right);
        QVERIFY2(left > kHeard && right > kHeard, qPrintable(heard));
        if (mono)
            QVERIFY2(std::abs(left - right) < 0.01 * left, qPrintable(heard));
        else
            QVERIFY2(left > 3 * right, qPrintable(heard));
    }
}

MORASTORY_TEST_MAIN(TestAudio)
#include "tst_audio.moc"
