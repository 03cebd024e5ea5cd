// A machine without any sound server: the music players and the effects stay silent without a word and
// the windows go on as usual. Pieces still play to their end in time, silently, so their loop behaves as
// if heard.

#include "audio/audioplayer.h"
#include "audio/pcm.h"
#include "audio/soundeffects.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <mutex>

namespace {

// How often each file has been rendered in this run, and how many of those renderings are still in memory:
// counted through the renderings' observer.
struct Count
{
    int made = 0;
    int held = 0;
};
std::mutex countsMutex;
QHash<QString, Count> &counts()
{
    // Kept to the very end of the program, past any rendering that goes late.
    static auto *byFile = new QHash<QString, Count>;
    return *byFile;
}
void observe(const QString &file, int change)
{
    std::lock_guard lock(countsMutex);
    Count &c = counts()[file];
    c.made += std::max(change, 0);
    c.held += change;
}
Count countOf(const QString &file)
{
    std::lock_guard lock(countsMutex);
    return counts().value(file);
}

} // namespace

class TestNoSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stillEnds_data();
    void stillEnds();
    void aPieceIsRenderedOnceWhileItLoops();
    void titleWindowOpensAndCloses();

private:
    QTemporaryDir m_folder;
};

void TestNoSound::initTestCase()
{
    Pcm::setObserver(&observe);
    QVERIFY(qEnvironmentVariable("PULSE_SERVER").contains(QLatin1String("nowhere")));
    QVERIFY(testing::makeTone(m_folder.filePath("res/music/title.mp3"), 1));
    QVERIFY(testing::makeTone(m_folder.filePath("res/sound/change.wav"), 0.3));
    QVERIFY(testing::writeFile(m_folder.filePath("res/music/year.mid"), testing::midiFile()));
}

void TestNoSound::stillEnds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("shortest"); // ms
    QTest::newRow("MIDI") << "res/music/year.mid" << qint64(1500);
    QTest::newRow("mp3") << "res/music/title.mp3" << qint64(900);
}

void TestNoSound::stillEnds()
{
    QFETCH(QString, file);
    QFETCH(qint64, shortest);
    AudioPlayer player;
    int ends = 0;
    QElapsedTimer clock;
    qint64 endedAfter = 0;
    connect(&player, &MusicPlayer::notified, this, [&] {
        if (player.position() == player.length()) {
            ++ends;
            endedAfter = clock.elapsed();
        }
    });
    player.setFileName(m_folder.filePath(file));
    clock.start();
    player.open();
    player.play();
    QVERIFY(testing::waitUntil([&] { return ends == 1; }, 8000));
    QVERIFY(player.length() >= shortest);
    // In time, not at once: the silent piece takes as long as a heard one.
    QVERIFY2(endedAfter >= player.length() - 100, qPrintable(QString::number(endedAfter)));
    player.close();
}

void TestNoSound::aPieceIsRenderedOnceWhileItLoops()
{
    const QString first = m_folder.filePath("res/music/title.mp3");
    const QString second = m_folder.filePath("res/music/year.mid");
    const Count before = countOf(first);
    AudioPlayer player;
    player.setFileName(first);
    // What the loop check does at each end: close and open the same piece again.
    for (int pass = 0; pass < 3; ++pass) {
        player.open();
        player.play();
        player.close();
    }
    QCOMPARE(countOf(first).made, before.made + 1);
    QCOMPARE(countOf(first).held, before.held + 1);
    // Another piece takes its place.
    player.setFileName(second);
    player.open();
    QCOMPARE(countOf(first).held, before.held);
    player.close();
    player.release();
    QCOMPARE(countOf(second).held, 0);
}

void TestNoSound::titleWindowOpensAndCloses()
{
    Pause::setPace(0.2);
    Game game(m_folder.path(), makeWindow);
    int finished = 0;
    connect(&game, &Game::finished, this, [&] { ++finished; });
    game.start();
    GameWindow *title = game.windows().window(WindowId::Title);
    QVERIFY(title);
    QTest::qWait(300);
    title->playEffect(QStringLiteral("\\res\\sound\\change.wav"));
    title->playEffect(QStringLiteral("\\res\\sound\\change.wav"));
    // The window lives on until the code that closed it returns; its music's samples go at once.
    const QString music = m_folder.filePath("res/music/title.mp3");
    QCOMPARE(countOf(music).held, 1);
    game.windows().close(title);
    QCOMPARE(countOf(music).held, 0);
    QVERIFY(testing::waitUntil([&] { return finished == 1; }));
}

MORASTORY_TEST_MAIN(TestNoSound)
#include "tst_nosound.moc"
