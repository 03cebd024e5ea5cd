// A sound stream through the seam of the sound output, on a silent output the test answers for: the whole recording
// is handed over in order and its end timed only once it is all there; a recording played again from its end goes on
// in the same stream; a stream stopped in its last stretch times its end again; every stream drops by the player's
// ducking while the voice speaks and comes back after; an output that goes away or is not there leaves the rest to
// the clock, and the stream still ends once; the mixer names the game in its language. Nothing touches the output
// without its lock, and every stream is closed when it goes.

#include "audio/mix.h"
#include "audio/pcm.h"
#include "audio/soundstream.h"
#include "i18n/language.h"
#include "save/preferences.h"
#include "silentoutput.h"
#include "testsupport.h"

#include <QScopeGuard>

namespace {

// A recording whose every sample differs from the one before: what is handed over shows its order.
std::vector<std::int16_t> ramp(std::int64_t frames)
{
    std::vector<std::int16_t> samples;
    for (std::int64_t i = 0; i < frames * Pcm::kChannels; ++i)
        samples.push_back(std::int16_t(i % 30000));
    return samples;
}

} // namespace

class TestSoundOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handsTheWholeRecordingThenTimesItsEnd();
    void playedAgainFromItsEndGoesOnInTheSameStream();
    void stoppedInItsLastStretchTimesItsEndAgain();
    void duckingLowersEveryStreamByThePlayersDecibels();
    void withoutTheOutputTheClockEndsIt_data();
    void withoutTheOutputTheClockEndsIt();
    void theMixerNamesTheGameInItsLanguage();

private:
    // A stream on the output whose end and finish go into the output's log.
    std::unique_ptr<SoundStream> stream(const std::vector<std::int16_t> &samples);

    std::unique_ptr<SilentOutput> m_output;
};

void TestSoundOutput::initTestCase()
{
    i18n::useChosenLanguage({ QStringLiteral("ko-KR") });
}

void TestSoundOutput::init()
{
    m_output = std::make_unique<SilentOutput>();
}

void TestSoundOutput::cleanup()
{
    QVERIFY2(m_output->unlocked.isEmpty(), qPrintable("without the lock: " + m_output->unlocked.join(", ")));
    QCOMPARE(m_output->streams(), 0);
    Mix::instance().setDucked(false);
}

std::unique_ptr<SoundStream> TestSoundOutput::stream(const std::vector<std::int16_t> &samples)
{
    auto s = std::make_unique<SoundStream>(Pcm::fromSamples(samples), *m_output);
    connect(s.get(), &SoundStream::ending, this, [this] { m_output->log << QStringLiteral("ending"); });
    connect(s.get(), &SoundStream::finished, this, [this] { m_output->log << QStringLiteral("finished"); });
    m_output->log.clear();
    return s;
}

void TestSoundOutput::handsTheWholeRecordingThenTimesItsEnd()
{
    const std::vector<std::int16_t> samples = ramp(4410);
    std::unique_ptr<SoundStream> s = stream(samples);
    s->play();
    m_output->want(3000);
    m_output->want(3000);
    QCOMPARE(s->length(), 100);
    m_output->answerWhenHeard(0);
    QVERIFY(testing::waitUntil([&] { return m_output->log.contains("drain"); }));
    QCOMPARE(s->position(), 100);
    m_output->answerDrain();
    QVERIFY(testing::waitUntil([&] { return m_output->log.contains("finished"); }));
    s.reset();
    QCOMPARE(m_output->log,
             QStringList({ "open sound 1.0000", "hand 3000", "hand 1410", "when heard", "ending", "drain", "finished",
                           "close" }));
    QVERIFY(m_output->handed == samples);
}

void TestSoundOutput::playedAgainFromItsEndGoesOnInTheSameStream()
{
    // The loop's restart, from inside the end: the beginning goes right behind the end, on the stream that has it.
    const std::vector<std::int16_t> samples = ramp(2000);
    std::unique_ptr<SoundStream> s = stream(samples);
    int endings = 0;
    connect(s.get(), &SoundStream::ending, this, [&] {
        if (++endings == 1)
            s->play();
    });
    s->play();
    m_output->want(5000);
    m_output->answerWhenHeard(0);
    QVERIFY(testing::waitUntil([&] { return endings == 1; }));
    m_output->want(5000);
    m_output->answerWhenHeard(0);
    QVERIFY(testing::waitUntil([&] { return m_output->log.contains("drain"); }));
    m_output->answerDrain();
    QVERIFY(testing::waitUntil([&] { return m_output->log.contains("finished"); }));
    s.reset();
    QCOMPARE(m_output->log,
             QStringList({ "open sound 1.0000", "hand 2000", "when heard", "ending", "resume", "hand 2000",
                           "when heard", "ending", "drain", "finished", "close" }));
    std::vector<std::int16_t> twice = samples;
    twice.insert(twice.end(), samples.begin(), samples.end());
    QVERIFY(m_output->handed == twice);
}

void TestSoundOutput::stoppedInItsLastStretchTimesItsEndAgain()
{
    // The end was timed, then the stream was stopped: what the output answered then no longer holds.
    std::unique_ptr<SoundStream> s = stream(ramp(2000));
    s->play();
    m_output->want(5000);
    s->stop();
    m_output->answerWhenHeard(0);
    QTest::qWait(50);
    QVERIFY(!m_output->log.contains("ending"));
    s->play();
    m_output->answerWhenHeard(0);
    QVERIFY(testing::waitUntil([&] { return m_output->log.contains("ending"); }));
    s.reset();
    QCOMPARE(m_output->log,
             QStringList({ "open sound 1.0000", "hand 2000", "when heard", "pause", "resume", "when heard", "ending",
                           "drain", "close" }));
}

void TestSoundOutput::duckingLowersEveryStreamByThePlayersDecibels()
{
    // The music at its fade's volume and an effect at full, the second opened while the voice speaks; each drops by
    // the player's decibels, follows a change of them, and comes back to its own volume when the voice stops.
    const auto dB = [](const QString &entry, double volume) {
        return 20 * std::log10(entry.section(' ', -1).toDouble() / volume);
    };
    const auto ducking
        = qScopeGuard([] { preferences::write(preferences::kSpeechDucking, preferences::kSpeechDucking.fallback); });
    QVERIFY(preferences::write(preferences::kSpeechDucking, 6));
    std::unique_ptr<SoundStream> music = stream(ramp(44100));
    music->setVolume(0.5);
    music->play();
    Mix::instance().setDucked(true);
    std::unique_ptr<SoundStream> effect = stream(ramp(44100)); // clears the log
    effect->play();
    QVERIFY(preferences::write(preferences::kSpeechDucking, 12));
    Mix::instance().setDucked(false);
    const QStringList log = m_output->log;
    QCOMPARE(log.size(), 5);
    QVERIFY2(log[0].startsWith("open sound ") && std::abs(dB(log[0], 1.0) + 6) < 0.01, qPrintable(log.join(", ")));
    QVERIFY2(std::abs(dB(log[1], 0.5) + 12) < 0.01 && std::abs(dB(log[2], 1.0) + 12) < 0.01,
             qPrintable(log.join(", ")));
    QCOMPARE(log.mid(3), QStringList({ "volume 0.5000", "volume 1.0000" }));
    music.reset();
    effect.reset();
}

void TestSoundOutput::withoutTheOutputTheClockEndsIt_data()
{
    QTest::addColumn<bool>("refused"); // the output never took the stream
    QTest::addColumn<int>("wanted"); // frames the output wanted before it went away
    QTest::addColumn<bool>("timed"); // and it answered when they are heard
    QTest::addColumn<QStringList>("log");
    QTest::newRow("no output") << true << 0 << false << QStringList({ "open sound 1.0000", "ending", "finished" });
    QTest::newRow("gone while it plays") << false << 1000 << false
                                         << QStringList(
                                                { "open sound 1.0000", "hand 1000", "close", "ending", "finished" });
    QTest::newRow("gone while it drains")
        << false << 5000 << true
        << QStringList({ "open sound 1.0000", "hand 4410", "when heard", "ending", "drain", "close", "finished" });
}

void TestSoundOutput::withoutTheOutputTheClockEndsIt()
{
    QFETCH(bool, refused);
    QFETCH(int, wanted);
    QFETCH(bool, timed);
    QFETCH(QStringList, log);
    m_output->refuses = refused;
    std::unique_ptr<SoundStream> s = stream(ramp(4410));
    s->play();
    m_output->want(wanted);
    if (timed) {
        m_output->answerWhenHeard(0);
        QVERIFY(testing::waitUntil([&] { return m_output->log.contains("drain"); }));
    }
    m_output->goAway();
    QVERIFY(testing::waitUntil([&] { return m_output->log.contains("finished"); }));
    QTest::qWait(200); // longer than the recording: it ends once
    QCOMPARE(s->position(), s->length());
    QCOMPARE(m_output->log, log);
    s.reset();
}

void TestSoundOutput::theMixerNamesTheGameInItsLanguage()
{
    // Told as often as the application tells of a change of language, and the last name is the one it shows.
    const auto korean = qScopeGuard([] { preferences::write(preferences::kLanguage, 0); });
    const auto namesAfterASwitch = [this](i18n::LanguageChoice language) {
        m_output->log.clear();
        preferences::write(preferences::kLanguage, int(language));
        return m_output->log;
    };
    std::unique_ptr<SoundStream> s = stream(ramp(100));
    const QStringList english = namesAfterASwitch(i18n::LanguageChoice::English);
    QVERIFY2(!english.isEmpty() && english.last() == "name Morabel", qPrintable(english.join(", ")));
    QVERIFY(english.filter("name ").size() == english.size());
    const QStringList inKorean = namesAfterASwitch(i18n::LanguageChoice::Korean);
    QVERIFY2(!inKorean.isEmpty() && inKorean.last() == "name 모라벨", qPrintable(inKorean.join(", ")));
    // More streams change nothing: the output follows the language once, and leaves nothing behind for each.
    const qsizetype followers = QCoreApplication::instance()->children().size();
    std::unique_ptr<SoundStream> another = stream(ramp(100));
    QCOMPARE(QCoreApplication::instance()->children().size(), followers);
    QCOMPARE(namesAfterASwitch(i18n::LanguageChoice::English), english);
}

MORASTORY_UNIT_TEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
