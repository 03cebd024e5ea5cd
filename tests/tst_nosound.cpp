// A machine without any sound server: the music players and the effects stay silent without a word and
// the windows go on as usual. MIDI pieces still play to their end in time, so their loop behaves as if
// heard; an mp3 piece still loads (GStreamer may or may not report its end without a sound output; a
// piece that never ends is simply never restarted).

#include "services/audioplayer.h"
#include "services/soundeffects.h"
#include "testsupport.h"

class TestNoSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void midiStillEnds();
    void mp3StillLoads();
    void titleWindowOpensAndCloses();

private:
    QTemporaryDir m_folder;
};

void TestNoSound::initTestCase()
{
    QVERIFY(qEnvironmentVariable("PULSE_SERVER").contains(QLatin1String("nowhere")));
    QVERIFY(testing::makeTone(m_folder.filePath("res/music/title.mp3"), 1));
    QVERIFY(testing::makeTone(m_folder.filePath("res/sound/change.wav"), 0.3));
    QVERIFY(testing::writeFile(m_folder.filePath("res/music/year.mid"), testing::midiFile()));
}

void TestNoSound::midiStillEnds()
{
    AudioPlayer player;
    int ends = 0;
    connect(&player, &MusicPlayer::notified, this, [&] {
        if (player.position() == player.length())
            ++ends;
    });
    player.setFileName(m_folder.filePath("res/music/year.mid"));
    player.command("open");
    player.command("play");
    QVERIFY(testing::waitUntil([&] { return ends == 1; }, 8000));
    QVERIFY(player.length() > 0);
    player.command("close");
}

void TestNoSound::mp3StillLoads()
{
    AudioPlayer player;
    player.setFileName(m_folder.filePath("res/music/title.mp3"));
    player.command("open");
    player.command("play");
    QVERIFY(testing::waitUntil([&] { return player.length() > 900; }, 8000));
    player.command("stop");
    player.command("close");
}

void TestNoSound::titleWindowOpensAndCloses()
{
    Pause::setPace(0.2);
    Game game(m_folder.path());
    int finished = 0;
    connect(&game, &Game::finished, this, [&] { ++finished; });
    game.start();
    GameWindow *title = game.windows().window(QStringLiteral("main"));
    QVERIFY(title);
    QTest::qWait(300);
    title->playEffect(QStringLiteral("\\res\\sound\\change.wav"));
    title->playEffect(QStringLiteral("\\res\\sound\\change.wav"));
    game.windows().close(title);
    QVERIFY(testing::waitUntil([&] { return finished == 1; }));
}

MORASTORY_TEST_MAIN(TestNoSound)
#include "tst_nosound.moc"
