// The loading window: its script stage by stage (the pause it asks for, the bar's jump apart from the steady
// growth of `rool`, the caption), the volume rising with the fade-in, the two closing fades that leave the
// music playing, and the hand-over that the saved "story" decides, which opens exactly one next window even
// when the check ticks again during the closing fades.

#include "layouts/controls/label.h"
#include "layouts/controls/shape.h"
#include "layouts/controls/textbuffer.h"
#include "layouts/controls/timer.h"
#include "testsupport.h"
#include "windows/loading/loadingwindow.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <iterator>

using namespace savedrecord;

namespace {

struct Stage
{
    double pause; // seconds asked of the window's pause
    int bar; // twips the bar jumps by, apart from what `rool` adds
    const char *caption;
};

const Stage kStages[] = {
    { 1.2, 240, "캐릭터카드 로드중" }, { 1.4, 0, "NPC캐릭터로드중" },         { 1.2, 0, "애니매이션캐릭터로드중" },
    { 1.2, 0, "캐릭터압축중" },        { 1.3, 180, "기본인터페이스 로드중" }, { 1.4, 180, "버그 삭제" },
    { 0.4, 80, "기본텍스트로드중" },   { 1.1, 80, "게임파일내용꺼내오는중" }, { 1.1, 100, "게임정보 마무리중" },
};
const QString kFirstCaption = QStringLiteral("저장파일불러오는중");
const QString kLastCaption = QString::fromUtf8(kStages[std::size(kStages) - 1].caption);

} // namespace

class TestLoading : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void cleanup() { m_game.reset(); }
    void storyNumber_data();
    void storyNumber();
    void handOver_data();
    void handOver();
    void captionsAndBar();
    void closingFades();
    void damagedRecord_data();
    void damagedRecord();
};

void TestLoading::storyNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number"); // NaN: not a number
    const double none = qQNaN();
    for (const char *one : { "1", " 1", "01", "1.0", "+1", "1 ", "1e0", "1d0", "1D0", "10d-1", "&H1", "&h1", "&H01",
                             "&H1 ", "&O1", "&o1" })
        QTest::newRow(one) << one << 1.0;
    for (const char *two : { "2", "2.0", "&H2", "&O2", "2D0" })
        QTest::newRow(two) << two << 2.0;
    QTest::newRow("0") << "0" << 0.0;
    QTest::newRow("3") << "3" << 3.0;
    QTest::newRow("-1") << "-1" << -1.0;
    QTest::newRow("&Hff") << "&Hff" << 255.0;
    QTest::newRow("&O17") << "&O17" << 15.0;
    QTest::newRow("a thousand digits") << QString(1000, QChar('7')) << none;
    QTest::newRow("more than 32 bits of hexadecimal") << "&H100000000" << none;
    for (const char *text : { "",  " ",  "abc", "1a", "1abc", "nan", "inf", "0x1",  "1,0",  "１",   "1e",   "1d",
                              "&", "&H", "&O",  "&1", "&H1G", "&HG", "&O8", "&O18", "&H 1", "& H1", "-&H1", "&H1.0" })
        QTest::newRow(qPrintable(QStringLiteral("not a number: '%1'").arg(text))) << text << none;
}

void TestLoading::storyNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    const std::optional<double> value = savedrecord::storyNumber(text);
    if (qIsNaN(number))
        QVERIFY(!value);
    else
        QCOMPARE(value, std::optional(number));
}

void TestLoading::handOver_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("next"); // empty: the loading window stays
    QTest::newRow("1: the intro") << true << "1"
                                  << "speaknew";
    QTest::newRow("' 1': the intro") << true << " 1"
                                     << "speaknew";
    QTest::newRow("1.0: the intro") << true << "1.0"
                                    << "speaknew";
    QTest::newRow("+1: the intro") << true << "+1"
                                   << "speaknew";
    QTest::newRow("&H1: the intro") << true << "&H1"
                                    << "speaknew";
    QTest::newRow("&O1: the intro") << true << "&O1"
                                    << "speaknew";
    QTest::newRow("1d0: the intro") << true << "1d0"
                                    << "speaknew";
    QTest::newRow("2: the city") << true << "2"
                                 << "newcity";
    QTest::newRow("2.0: the city") << true << "2.0"
                                   << "newcity";
    QTest::newRow("&H2: the city") << true << "&H2"
                                   << "newcity";
    QTest::newRow("0: waits") << true << "0"
                              << "";
    QTest::newRow("3: waits") << true << "3"
                              << "";
    QTest::newRow("-1: waits") << true << "-1"
                               << "";
    QTest::newRow("absent: a new game") << false << ""
                                        << "newform";
    QTest::newRow("empty: a new game") << true << ""
                                       << "newform";
    QTest::newRow("abc: a new game") << true << "abc"
                                     << "newform";
    QTest::newRow("1abc: a new game") << true << "1abc"
                                      << "newform";
    QTest::newRow("&H: a new game") << true << "&H"
                                    << "newform";
}

void TestLoading::handOver()
{
    QFETCH(bool, present);
    QFETCH(QString, story);
    QFETCH(QString, next);
    testing::clearStore();
    if (present)
        QVERIFY(write(kStory, story));

    makeGame();
    QPointer<GameWindow> load;
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        if (name != QLatin1String("load"))
            return;
        load = windows().window(WindowId::Loading);
        // The check ticks again and again while the window fades out.
        connect(load, &GameWindow::alphaChanged, this, [&] {
            if (load && load->state() == GameWindow::State::Closing)
                emit load->control<controls::Timer>("complete")->ticked();
        });
    });
    windows().show(WindowId::Loading);
    QVERIFY(load);
    QCOMPARE(load->control<controls::Label>("loadtext")->text(), kLastCaption);

    if (next.isEmpty()) {
        QTest::qWait(1300); // two checks and more
        QCOMPARE(windows().openWindows(), QStringList { "load" });
        QCOMPARE(m_created, QStringList { "load" });
        return;
    }
    QVERIFY(testing::waitUntil([&] { return load.isNull(); }));
    QCOMPARE(m_created, QStringList({ "load", next }));
    QCOMPARE(windows().openWindows(), QStringList { next });
    // The loading window only reads; the city, once open, saves "story" as "2" itself.
    QCOMPARE(read(kStory), next == QLatin1String("newcity") ? QStringLiteral("2") : story);
}

void TestLoading::captionsAndBar()
{
    QVERIFY(write(kStory, "3"));
    // The window as it stands when each of its pauses begins, and once its script has ended.
    struct Look
    {
        double pause; // NaN: the script has ended
        QString caption;
        double width;
        qsizetype roolTicks;
        bool timer1;
        bool timer2;
    };
    QList<Look> looks;
    QList<double> widthsAfterRool;
    QList<int> volumes;
    double widthWhenShown = -1;
    GameWindow *w = nullptr;
    const auto look = [&](double pause) {
        looks << Look { pause,
                        w->control<controls::Label>("loadtext")->text(),
                        w->control<controls::Shape>("loadbar")->twipsWidth(),
                        widthsAfterRool.size(),
                        w->control<controls::Timer>("Timer1")->isEnabled(),
                        w->control<controls::Timer>("Timer2")->isEnabled() };
    };
    // A slower pace than the others, so that `rool` ticks inside the stages too.
    makeGame(0.25);
    connect(&windows(), &WindowManager::windowCreated, this, [&] {
        w = windows().window(WindowId::Loading);
        auto *bar = w->control<controls::Shape>("loadbar");
        connect(w, &GameWindow::firstShown, this, [&, bar] { widthWhenShown = bar->twipsWidth(); });
        connect(w, &GameWindow::waitStarted, this, look);
        // Runs after the window's own handler has grown the bar.
        connect(w->control<controls::Timer>("rool"), &controls::Timer::ticked, this,
                [&, bar] { widthsAfterRool << bar->twipsWidth(); });
        connect(w->volumeControl(), &VolumeControl::volumeChanged, this, [&](int v) { volumes << v; });
    });
    GameWindow *shown = windows().show(WindowId::Loading);
    QCOMPARE(shown, w);
    look(qQNaN());

    const qsizetype fadeSteps = 18;
    QCOMPARE(looks.size(), fadeSteps + std::size(kStages) + 1);
    QCOMPARE(widthWhenShown, 0.0);
    // The fade-in: only `rool` moves the bar, and the script's timers wait.
    for (qsizetype i = 0; i < fadeSteps; ++i) {
        const Look &l = looks.at(i);
        QCOMPARE(l.pause, 0.03);
        QCOMPARE(l.caption, kFirstCaption);
        QCOMPARE(l.width, 15.0 * l.roolTicks);
        QVERIFY(!l.timer1 && !l.timer2);
    }
    // The script starts Timer1 and sets the bar to 120, whatever `rool` added.
    const Look &start = looks.at(fadeSteps);
    QCOMPARE(start.caption, kFirstCaption);
    QCOMPARE(start.width, 120.0);
    QVERIFY(start.timer1 && !start.timer2);
    // Each stage: its pause, the bar's jump (what the bar grew by less 15 for every tick of `rool`), and
    // after it the caption, with Timer2 started once the third caption shows.
    QStringList stages, expected;
    for (qsizetype i = 0; i < qsizetype(std::size(kStages)); ++i) {
        const Look &before = looks.at(fadeSteps + i), &after = looks.at(fadeSteps + i + 1);
        const double jump = after.width - before.width - 15.0 * (after.roolTicks - before.roolTicks);
        stages << QStringLiteral("wait %1, bar +%2, \"%3\", Timer2 %4")
                      .arg(before.pause)
                      .arg(jump)
                      .arg(after.caption, after.timer2 ? "on" : "off");
        const Stage &stage = kStages[i];
        expected << QStringLiteral("wait %1, bar +%2, \"%3\", Timer2 %4")
                        .arg(stage.pause)
                        .arg(stage.bar)
                        .arg(QString::fromUtf8(stage.caption), i >= 2 ? "on" : "off");
    }
    QCOMPARE(stages, expected);
    QVERIFY(qIsNaN(looks.last().pause));

    // Once the script has ended the bar goes on growing, 15 twips at every tick of `rool`.
    const qsizetype ticks = widthsAfterRool.size();
    QVERIFY(testing::waitUntil([&] { return widthsAfterRool.size() >= ticks + 3; }));
    double width = looks.last().width;
    for (qsizetype i = ticks; i < widthsAfterRool.size(); ++i)
        QCOMPARE(widthsAfterRool.at(i), width += 15);

    QList<int> rising;
    for (int v = 0; v <= 90; v += 5)
        rising << v;
    QCOMPARE(volumes, rising);
    QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
    // The bar's pixels follow its twips, 15 to the pixel, however it grew.
    auto *bar = w->control<controls::Shape>("loadbar");
    QCOMPARE(bar->width(), layouts::toPixels(bar->twipsWidth()));
    // The scratch boxes, placed where they are never seen, are filled and emptied over and over as plain
    // text: no widget to draw and nothing for screen readers.
    for (const char *name : { "Text1", "Text2", "Text3" }) {
        QVERIFY(!w->findChild<QWidget *>(QLatin1String(name)));
        auto *scratch = w->findChild<controls::TextBuffer *>(QLatin1String(name));
        QVERIFY(scratch);
        QVERIFY(scratch->text().isEmpty() || scratch->text().startsWith(QStringLiteral("파일암호화")));
    }
}

void TestLoading::closingFades()
{
    QVERIFY(write(kStory, "1"));
    testing::log().clear();
    QStringList steps; // what the window does from the moment it starts closing
    makeGame();
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        if (name != QLatin1String("load"))
            return;
        GameWindow *w = windows().window(WindowId::Loading);
        const auto note = [&, w](const QString &step) {
            if (w->state() == GameWindow::State::Closing)
                steps << step;
        };
        connect(w, &GameWindow::waitStarted, this, [note](double s) { note(QStringLiteral("wait %1").arg(s)); });
        connect(w->volumeControl(), &VolumeControl::volumeChanged, this,
                [note](int v) { note(QStringLiteral("volume %1").arg(v)); });
        connect(w, &GameWindow::alphaChanged, this, [note](int a) { note(QStringLiteral("alpha %1").arg(a)); });
    });
    windows().show(WindowId::Loading);
    QVERIFY(testing::waitUntil([&] { return windows().openWindows() == QStringList { "speaknew" }; }));

    // Two whole fades, the volume falling 5 at each of their 36 steps from the 90 the fade-in left, down to -90
    // and not set back.
    QStringList expected;
    int volume = 90;
    for (int fade = 0; fade < 2; ++fade) {
        for (int alpha = 255; alpha >= 0; alpha -= 15)
            expected << "wait 0.03" << QStringLiteral("volume %1").arg(volume -= 5)
                     << QStringLiteral("alpha %1").arg(alpha);
    }
    QCOMPARE(steps, expected);
    // The music is never stopped: it ends with the window.
    QCOMPARE(testing::log().filter(QRegularExpression(QStringLiteral("^load "))),
             QStringList({ "load open load.mp3", "load play load.mp3" }));
}

void TestLoading::damagedRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("next");
    QTest::newRow("not UTF-8") << QByteArray("[game]\nstory=\xff\xfe\nname=\xc3(\n") << "newform";
    QTest::newRow("truncated after story") << QByteArray("[game]\nstory=2\nna") << "newcity";
    QTest::newRow("truncated in the header") << QByteArray("[ga") << "newform";
    QTest::newRow("1 MB of digits") << QByteArray("[game]\nstory=") + QByteArray(1 << 20, '1') + "\n"
                                    << "newform";
    QTest::newRow("1 MB name") << QByteArray("[game]\nstory=1\nname=") + QByteArray(1 << 20, 'x') + "\n"
                               << "speaknew";
    QTest::newRow("binary garbage") << QByteArray(4096, '\x01') << "newform";
    QTest::newRow("a folder in the file's place") << QByteArray() << "newform";
}

void TestLoading::damagedRecord()
{
    // Continue with a damaged record: it resumes where it can, or offers a new game.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, next);
    if (!testing::storeIsFile())
        QSKIP("the store is the registry here: there is no file to damage");
    QFile::remove(location());
    QDir(location()).removeRecursively();
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(location()));
    else
        QVERIFY(testing::writeFile(location(), bytes));

    makeGame();
    windows().show(WindowId::Loading);
    QVERIFY(testing::waitUntil([&] { return m_created.size() == 2; }));
    QCOMPARE(m_created.last(), next);
    QVERIFY(testing::waitUntil([&] { return windows().openWindows() == QStringList { next }; }));
    m_game.reset();
    QDir(location()).removeRecursively();
    QFile::remove(location());
}

MORASTORY_TEST_MAIN(TestLoading)
#include "tst_loading.moc"
