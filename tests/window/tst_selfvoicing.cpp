// What the game's voice says when, and when it keeps silent, through an engine that records what it is asked
// (tst_voice hears the real speech server): a text said while the game speaks cuts off the game's own speech and
// nothing else; the end of its last utterance ends "speaking"; an engine that stops answering, or a screen reader,
// leaves the game silent and saying why; turned off, it says its last words before it lets go of the engine.

#include "fakevoice.h"
#include "save/preferences.h"
#include "testsupport.h"
#include "voice/voice.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

using testing::FakeVoice;
using voice::Voice;

class TestSelfVoicing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void turnedOnItConnectsWithThePlayersSettings();
    void aTextCutsOffOnlyTheGamesOwnSpeech_data();
    void aTextCutsOffOnlyTheGamesOwnSpeech();
    void theEndOfItsLastUtteranceEndsSpeaking();
    void itSpeaksTheGamesLanguage();
    void anEngineThatStopsAnsweringLeavesTheGameSilent();
    void aScreenReaderKeepsItSilentAndSaysWhy_data();
    void aScreenReaderKeepsItSilentAndSaysWhy();
    void turnedOffItSaysItsLastWordsThenLetsGo();
    void theFocusIsSpoken();

private:
    // A voice turned on, its connection's set-up taken.
    std::unique_ptr<FakeVoice> voiceOn()
    {
        auto fake = std::make_unique<FakeVoice>();
        preferences::write(preferences::kSelfVoicing, 1);
        fake->engine->take();
        return fake;
    }
};

void TestSelfVoicing::init()
{
    preferences::write(preferences::kSelfVoicing, 0);
    preferences::write(preferences::kLanguage, 1);
}

void TestSelfVoicing::cleanup()
{
    preferences::write(preferences::kSelfVoicing, 0);
    preferences::write(preferences::kSpeechRate, preferences::kSpeechRate.fallback);
    preferences::write(preferences::kSpeechVolume, preferences::kSpeechVolume.fallback);
}

void TestSelfVoicing::turnedOnItConnectsWithThePlayersSettings()
{
    preferences::write(preferences::kSpeechRate, 30);
    preferences::write(preferences::kSpeechVolume, 60);
    FakeVoice fake;
    QCOMPARE(fake.voice.status(), Voice::Status::Off);
    fake.voice.tell(QStringLiteral("꺼져 있으면 말하지 않습니다."));
    QCOMPARE(fake.engine->take(), QStringList());

    preferences::write(preferences::kSelfVoicing, 1);
    QCOMPARE(fake.voice.status(), Voice::Status::On);
    QCOMPARE(fake.engine->take(), QStringList({ "open", "rate 30", "volume 60" }));
    preferences::write(preferences::kSpeechRate, -20);
    QCOMPARE(fake.engine->take(), QStringList({ "rate -20", "volume 60" }));
}

void TestSelfVoicing::aTextCutsOffOnlyTheGamesOwnSpeech_data()
{
    QTest::addColumn<bool>("firstEnded"); // before the second text comes
    QTest::addColumn<bool>("queued");
    QTest::addColumn<QStringList>("calls"); // for the second text
    QTest::newRow("while it speaks") << false << false << QStringList({ "cut off", "say 둘" });
    QTest::newRow("once it is silent") << true << false << QStringList({ "say 둘" });
    QTest::newRow("queued while it speaks") << false << true << QStringList({ "say 둘" });
}

void TestSelfVoicing::aTextCutsOffOnlyTheGamesOwnSpeech()
{
    QFETCH(bool, firstEnded);
    QFETCH(bool, queued);
    QFETCH(QStringList, calls);
    auto fake = voiceOn();
    // Nothing of the game's is being said: nothing to cut off.
    fake->voice.tell(QStringLiteral("하나"));
    QCOMPARE(fake->engine->take(), QStringList({ "language ko", "say 하나" }));
    if (firstEnded)
        fake->engine->end(fake->engine->utterances.last());
    if (queued)
        fake->voice.say(QStringLiteral("둘"), Voice::Mode::Queue);
    else
        fake->voice.tell(QStringLiteral("둘"));
    QCOMPARE(fake->engine->take(), calls);
}

void TestSelfVoicing::theEndOfItsLastUtteranceEndsSpeaking()
{
    auto fake = voiceOn();
    QSignalSpy speaking(&fake->voice, &Voice::speakingChanged);
    fake->voice.tell(QStringLiteral("하나"));
    fake->voice.tell(QStringLiteral("둘"));
    QCOMPARE(fake->engine->utterances.size(), 2);
    const int first = fake->engine->utterances.at(0), second = fake->engine->utterances.at(1);
    QVERIFY(fake->voice.isSpeaking());
    // The first was cut off; the second is still being said, and so is an utterance the voice never gave.
    fake->engine->end(first);
    fake->engine->end(second + 100);
    QVERIFY(fake->voice.isSpeaking());
    fake->engine->end(second);
    QVERIFY(!fake->voice.isSpeaking());
    QCOMPARE(speaking.size(), 2);
    QCOMPARE(speaking.at(0).at(0).toBool(), true);
    QCOMPARE(speaking.at(1).at(0).toBool(), false);
}

void TestSelfVoicing::itSpeaksTheGamesLanguage()
{
    auto fake = voiceOn();
    preferences::write(preferences::kLanguage, 2);
    fake->voice.tell(QStringLiteral("One"));
    fake->voice.tell(QStringLiteral("Two"));
    preferences::write(preferences::kLanguage, 1);
    fake->voice.tell(QStringLiteral("셋"));
    QCOMPARE(fake->engine->take(),
             QStringList({ "language en", "say One", "cut off", "say Two", "cut off", "language ko", "say 셋" }));
}

void TestSelfVoicing::anEngineThatStopsAnsweringLeavesTheGameSilent()
{
    auto fake = voiceOn();
    QSignalSpy status(&fake->voice, &Voice::statusChanged);
    fake->voice.tell(QStringLiteral("하나"));
    QVERIFY(fake->voice.isSpeaking());
    fake->engine->stopAnswering();
    QCOMPARE(fake->voice.status(), Voice::Status::NoSpeech);
    QCOMPARE(status.size(), 1);
    QVERIFY(!Voice::statusText(fake->voice.status()).isEmpty());
    QVERIFY(!fake->voice.isSpeaking());
    fake->voice.tell(QStringLiteral("둘"));
    fake->voice.stop();
    QCOMPARE(fake->engine->take(), QStringList({ "language ko", "say 하나", "close" }));

    // Turned off and on again, it tries afresh.
    preferences::write(preferences::kSelfVoicing, 0);
    QCOMPARE(fake->voice.status(), Voice::Status::Off);
    preferences::write(preferences::kSelfVoicing, 1);
    QCOMPARE(fake->voice.status(), Voice::Status::On);
    fake->voice.tell(QStringLiteral("셋"));
    QCOMPARE(fake->engine->take(), QStringList({ "open", "rate 0", "volume 100", "language ko", "say 셋" }));
}

void TestSelfVoicing::aScreenReaderKeepsItSilentAndSaysWhy_data()
{
    QTest::addColumn<bool>("startedSince"); // the voice was turned on
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("running as it is turned on") << false << QStringList();
    QTest::newRow("started since") << true << QStringList({ "open", "rate 0", "volume 100", "close" });
}

void TestSelfVoicing::aScreenReaderKeepsItSilentAndSaysWhy()
{
    QFETCH(bool, startedSince);
    QFETCH(QStringList, calls);
    FakeVoice fake;
    fake.screenReader->running = !startedSince;
    preferences::write(preferences::kSelfVoicing, 1);
    fake.screenReader->running = true;
    fake.voice.tell(QStringLiteral("화면 낭독기가 읽습니다."));
    QCOMPARE(fake.voice.status(), Voice::Status::ScreenReader);
    QCOMPARE(Voice::statusText(fake.voice.status()),
             QStringLiteral("화면 낭독기가 켜져 있어 게임은 스스로 읽지 않습니다. 화면 낭독기가 읽어 줍니다."));
    QVERIFY(!fake.voice.isSpeaking());
    QCOMPARE(fake.engine->take(), calls);
}

void TestSelfVoicing::turnedOffItSaysItsLastWordsThenLetsGo()
{
    auto fake = voiceOn();
    preferences::write(preferences::kSelfVoicing, 0);
    QCOMPARE(fake->voice.status(), Voice::Status::Off);
    // What the window tells of it is said, and nothing after it.
    fake->voice.tell(QStringLiteral("음성 읽기 꺼짐"));
    fake->voice.tell(QStringLiteral("더는 말하지 않습니다."));
    QCOMPARE(fake->engine->take(), QStringList({ "language ko", "say 음성 읽기 꺼짐" }));
    fake->engine->end(fake->engine->utterances.last());
    QCOMPARE(fake->engine->take(), QStringList({ "close" }));
}

void TestSelfVoicing::theFocusIsSpoken()
{
    QWidget window;
    auto *box = new QCheckBox(QStringLiteral("모노 오디오"), &window);
    box->setAccessibleDescription(QStringLiteral("두 채널에 같은 소리"));
    auto *other = new QCheckBox(QStringLiteral("자막"), &window);
    other->setChecked(true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    auto fake = voiceOn();
    box->setFocus();
    other->setFocus();
    QCOMPARE(fake->engine->take(),
             QStringList(
                 { "language ko", "say 모노 오디오\n선택 안 됨\n두 채널에 같은 소리", "cut off", "say 자막\n선택됨" }));
}

MORASTORY_TEST_MAIN(TestSelfVoicing)
#include "tst_selfvoicing.moc"
