// The title window: its start-up and shut-down sequences in their order, the four menu entries (new game
// hides the menu first, continue and exit do not), the maker panel, the music loop, and the window
// hand-over under clicks that arrive while a fade is still running.

#include "app/glass.h"
#include "assets/assets.h"
#include "layouts/controls/image.h"
#include "layouts/controls/picturebox.h"
#include "testsupport.h"
#include "windows/title/titlewindow.h"

using controls::Image;
using controls::PictureBox;
using testing::log;

namespace {

const QStringList kMenu = { "Image1", "a_new", "a_load", "a_maker", "a_exit" };

QStringList visibleMenu(GameWindow *w)
{
    QStringList shown;
    for (const QString &name : kMenu) {
        if (w->findChild<Image *>(name)->isVisible())
            shown << name;
    }
    return shown;
}

} // namespace

class TestTitle : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void startUp_data();
    void startUp();
    void menuEntry_data();
    void menuEntry();
    void closeBoxRunsTheSameShutDown();
    void makerPanel();
    void makerPanelDrag();
    void returningRestartsTheWindow();
    void musicLoops();
    void secondClickDuringFadeOutHandsOverOnce_data();
    void secondClickDuringFadeOutHandsOverOnce();
    void menuClickDuringFadeIn_data();
    void menuClickDuringFadeIn();

private:
    GameWindow *title() const { return windows().window(WindowId::Title); }
    void start();
    void click(const char *name) { GameFixture::click(title(), name); }

    int m_finished = 0;
};

void TestTitle::init()
{
    log().clear();
    m_finished = 0;
    makeGame(0.05, true);
    connect(m_game.get(), &Game::finished, this, [this] { ++m_finished; });
}

void TestTitle::start()
{
    m_game->start();
    QVERIFY(title());
    QCOMPARE(title()->state(), GameWindow::State::Open);
}

void TestTitle::startUp_data()
{
    QTest::addColumn<QString>("open"); // a window already open when the title window starts, if any
    QTest::addColumn<QStringList>("sequence");
    const QStringList music { "main volume 100", "main open title.mp3", "main play title.mp3" };
    QTest::newRow("program start") << QString() << QStringList { "created main" } + music;
    // Its closing sequence runs to the end before the title sets its volume.
    QTest::newRow("new-game window open")
        << "newform"
        << QStringList { "created main", "newform stop Bangor.mp3", "newform close Bangor.mp3", "closed newform" }
            + music;
}

void TestTitle::startUp()
{
    QFETCH(QString, open);
    QFETCH(QStringList, sequence);
    if (!open.isEmpty())
        QVERIFY(windows().show(testing::windowId(open)));
    log().clear();
    QList<int> alphas;
    int alphaAtFirstShow = -1;
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        if (name != QLatin1String("main"))
            return;
        connect(title(), &GameWindow::alphaChanged, this, [&](int a) { alphas << a; });
        connect(title(), &GameWindow::firstShown, this, [&] { alphaAtFirstShow = title()->alpha(); });
        // The volume is set before the music starts, not only left at the layout's 100.
        connect(title()->volumeControl(), &VolumeControl::volumeChanged, this,
                [](int v) { log() << QStringLiteral("main volume %1").arg(v); });
    });
    start();

    QCOMPARE(windows().openWindows(), QStringList { "main" });
    QCOMPARE(log(), sequence);
    QCOMPARE(alphaAtFirstShow, 0);
    QList<int> expected { 0 };
    for (int a = 0; a <= 255; a += 15)
        expected << a;
    QCOMPARE(alphas, expected);
    QVERIFY(testing::playerOf(title())->fileName().endsWith(QStringLiteral("/opt/morastory/res/music/title.mp3")));
    QCOMPARE(visibleMenu(title()), kMenu);
    QVERIFY(!title()->control<PictureBox>("Picture1")->isVisible());
    QVERIFY(!title()->control<PictureBox>("Picture2")->isVisible());
}

void TestTitle::menuEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("hidesMenu"); // the menu goes before the fade-out starts
    QTest::addColumn<QString>("next"); // the window opened next, if any
    QTest::addColumn<QString>("music"); // the next window's piece
    QTest::addColumn<bool>("endsRun");
    QTest::newRow("new game") << "a_new" << true << "newform"
                              << "Bangor.mp3" << false;
    QTest::newRow("continue") << "a_load" << false << "load"
                              << "load.mp3" << false;
    QTest::newRow("exit") << "a_exit" << false << QString() << QString() << true;
}

void TestTitle::menuEntry()
{
    QFETCH(QString, entry);
    QFETCH(bool, hidesMenu);
    QFETCH(QString, next);
    QFETCH(QString, music);
    QFETCH(bool, endsRun);
    start();
    QPointer<GameWindow> main = title();
    QList<QStringList> menuDuringFade;
    QList<int> volumes;
    connect(main, &GameWindow::alphaChanged, this, [&](int a) {
        if (a == 240 || a == 0)
            menuDuringFade << visibleMenu(main);
        volumes << main->volumeControl()->volume();
    });
    log().clear();
    click(qPrintable(entry));

    QCOMPARE(menuDuringFade, QList<QStringList>(2, hidesMenu ? QStringList() : kMenu));
    QStringList sequence { "main stop title.mp3", "main close title.mp3", "closed main" };
    const QStringList open = next.isEmpty() ? QStringList() : QStringList { next };
    if (!next.isEmpty())
        sequence << "created " + next << next + " open " + music << next + " play " + music;
    // Every entry fades the title's music out with the window.
    QCOMPARE(volumes.size(), 18);
    QCOMPARE(volumes.first(), 95);
    QCOMPARE(volumes.last(), 10);
    QCOMPARE(log(), sequence);
    QCOMPARE(windows().openWindows(), open);
    QCOMPARE(m_created, QStringList { "main" } + open);
    QVERIFY(testing::waitUntil([&] { return m_finished == int(endsRun) && main.isNull(); }));
    QCOMPARE(m_finished, int(endsRun));
}

void TestTitle::closeBoxRunsTheSameShutDown()
{
    start();
    log().clear();
    QList<int> alphas;
    connect(title(), &GameWindow::alphaChanged, this, [&](int a) { alphas << a; });
    QVERIFY(!title()->close()); // the close event runs the shut-down itself
    QCOMPARE(alphas.size(), 18);
    QCOMPARE(alphas.last(), 0);
    QCOMPARE(log(), QStringList({ "main stop title.mp3", "main close title.mp3", "closed main" }));
    QVERIFY(testing::waitUntil([&] { return m_finished == 1; }));
}

void TestTitle::makerPanel()
{
    // What the glass shows, pixel by pixel, is tst_glass's part.
    start();
    auto *panel = title()->control<PictureBox>("Picture1");
    QCOMPARE(m_game->glassTint(), 0u);
    click("a_maker");
    QVERIFY(panel->isVisible());
    QVERIFY(panel->hasSurface());
    QVERIFY(visibleMenu(title()).isEmpty());
    QCOMPARE(m_game->glassTint(), kDefaultGlassTint);
}

void TestTitle::makerPanelDrag()
{
    start();
    click("a_maker");
    auto *panel = title()->control<PictureBox>("Picture1");
    const QPoint origin = panel->pos();

    // Moving over the card without a press first moves nothing.
    move(title(), "Image3", { 50, 50 });
    QCOMPARE(panel->pos(), origin);

    // A left drag moves the panel with the pointer; releasing the left button leaves it open.
    drag(title(), "Image3", { 50, 50 }, { 60, 45 }, Qt::LeftButton);
    QCOMPARE(panel->pos(), origin + QPoint(10, -5));
    QCOMPARE(panel->left(), 360.0 + 150);
    QCOMPARE(panel->top(), 2040.0 - 75);
    release(title(), "Image3", Qt::LeftButton, { 50, 50 });
    QVERIFY(panel->isVisible());
    QVERIFY(visibleMenu(title()).isEmpty());
    QVERIFY(!m_game->runValue<TitleWindow::RunState>().makerDrag.dragging);

    // A right drag moves it too; releasing the right button closes it and brings the menu back.
    drag(title(), "Image3", { 20, 20 }, { 25, 20 }, Qt::RightButton);
    QCOMPARE(panel->pos(), origin + QPoint(15, -5));
    release(title(), "Image3", Qt::RightButton, { 20, 20 });
    QVERIFY(!panel->isVisible());
    QCOMPARE(visibleMenu(title()), kMenu);
}

void TestTitle::returningRestartsTheWindow()
{
    start();
    click("a_maker");
    m_game->runValue<TitleWindow::RunState>().makerDrag.dragging = true; // kept for the run, like the tint
    click("a_new");
    QCOMPARE(windows().openWindows(), QStringList { "newform" });
    log().clear();

    // The new-game window's back button: it closes, and the title window opens anew.
    windows().handOver(windows().window(WindowId::NewGame), WindowId::Title);
    QCOMPARE(windows().openWindows(), QStringList { "main" });
    QCOMPARE(log(),
             QStringList({ "newform stop Bangor.mp3", "newform close Bangor.mp3", "closed newform", "created main",
                           "main open title.mp3", "main play title.mp3" }));
    QCOMPARE(visibleMenu(title()), kMenu);
    QVERIFY(!title()->control<PictureBox>("Picture1")->isVisible());
    QCOMPARE(title()->control<PictureBox>("Picture1")->pos(), QPoint(24, 136));
    QCOMPARE(m_game->glassTint(), kDefaultGlassTint);
    QVERIFY(m_game->runValue<TitleWindow::RunState>().makerDrag.dragging);
}

void TestTitle::musicLoops()
{
    start();
    auto *player = testing::playerOf(title());
    log().clear();
    player->reach(1000, 90000);
    QVERIFY(log().isEmpty());
    player->reach(90000, 90000);
    QCOMPARE(
        log(),
        QStringList({ "main close title.mp3", "main stop title.mp3", "main open title.mp3", "main play title.mp3" }));
}

void TestTitle::secondClickDuringFadeOutHandsOverOnce_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("open");
    QTest::newRow("continue twice") << "a_load"
                                    << "a_load" << QStringList { "load" };
    QTest::newRow("continue, then exit") << "a_load"
                                         << "a_exit" << QStringList { "load" };
    QTest::newRow("exit, then continue") << "a_exit"
                                         << "a_load" << QStringList {};
    QTest::newRow("continue, then the close box") << "a_load"
                                                  << "close" << QStringList { "load" };
}

void TestTitle::secondClickDuringFadeOutHandsOverOnce()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, open);
    start();
    QPointer<GameWindow> main = title();
    connect(main, &GameWindow::alphaChanged, this, [&](int a) {
        if (a != 120 || !main)
            return;
        if (second == QLatin1String("close"))
            main->close();
        else
            GameFixture::click(main, qPrintable(second));
    });
    click(qPrintable(first));
    QVERIFY(testing::waitUntil([&] { return main.isNull(); }));
    QCOMPARE(windows().openWindows(), open);
    QCOMPARE(m_created.count(QStringLiteral("load")), open.size());
    QCOMPARE(log().count(QStringLiteral("closed main")), 1);
    QCOMPARE(m_finished, open.isEmpty() ? 1 : 0);
}

void TestTitle::menuClickDuringFadeIn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("open");
    QTest::newRow("new game") << "a_new" << QStringList { "newform" };
    QTest::newRow("continue") << "a_load" << QStringList { "load" };
    QTest::newRow("exit") << "a_exit" << QStringList {};
}

void TestTitle::menuClickDuringFadeIn()
{
    // The menu is live during the fade-in: the click runs inside it, and the fade-in ends with the window.
    QFETCH(QString, entry);
    QFETCH(QStringList, open);
    QPointer<GameWindow> main;
    QList<int> alphas;
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        if (name != QLatin1String("main"))
            return;
        main = title();
        connect(main, &GameWindow::alphaChanged, this, [&](int a) {
            alphas << a;
            if (a == 60 && main->state() == GameWindow::State::Open)
                GameFixture::click(main, qPrintable(entry));
        });
    });
    m_game->start();
    QVERIFY(testing::waitUntil([&] { return main.isNull(); }));
    QCOMPARE(windows().openWindows(), open);
    // The fade-in went no further once the fade-out had run: the last opacity is the fade-out's 0.
    QCOMPARE(alphas.last(), 0);
    QCOMPARE(alphas.count(255), 1); // the fade-out's first step only
    QCOMPARE(m_finished, open.isEmpty() ? 1 : 0);
}

MORASTORY_TEST_MAIN(TestTitle)
#include "tst_title.moc"
