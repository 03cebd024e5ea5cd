// The loading window: its captions in order, its bar (0 when the window opens, 120 when the script starts,
// never shrinking), the volume rising with the fade-in, and the hand-over that the saved "story" decides,
// which opens exactly one next window even when the check ticks again during the closing fades.

#include "layouts/controls.h"
#include "testsupport.h"
#include "windows/loading/loadingwindow.h"

#include <QDir>
#include <QFile>

using namespace savedrecord;

namespace {

// These follow the very first caption, which captionsAndBar() puts in front before it compares the
// whole run in order. handOver() uses the last entry as the sign that the script has run to its
// end.
const QStringList kCaptions = {"캐릭터카드 로드중", "NPC캐릭터로드중", "애니매이션캐릭터로드중",
                               "캐릭터압축중", "기본인터페이스 로드중", "버그 삭제",
                               "기본텍스트로드중", "게임파일내용꺼내오는중", "게임정보 마무리중"};

} // namespace

class TestLoading : public QObject
{
    Q_OBJECT
private slots:
    void storyNumber_data();
    void storyNumber();
    void handOver_data();
    void handOver();
    void captionsAndBar();
    void damagedRecord_data();
    void damagedRecord();
};

void TestLoading::storyNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number"); // NaN: not a number
    // The column holds a plain double, so NaN marks the rows where storyNumber() has to return an
    // empty optional.
    const double none = qQNaN();
    // Blanks around the digit, a sign, an exponent written with e or d, and a hexadecimal or octal
    // prefix are all accepted: "10d-1" is 10 × 0.1 = 1.
    for (const char *one : {"1", " 1", "01", "1.0", "+1", "1 ", "1e0", "1d0", "1D0", "10d-1", "&H1", "&h1", "&H01",
                            "&H1 ", "&O1", "&o1"})
        QTest::newRow(one) << one << 1.0;
    for (const char *two : {"2", "2.0", "&H2", "&O2", "2D0"})
        QTest::newRow(two) << two << 2.0;
    QTest::newRow("0") << "0" << 0.0;
    QTest::newRow("3") << "3" << 3.0;
    QTest::newRow("-1") << "-1" << -1.0;
    // The prefix sets the base: ff is 15 × 16 + 15 = 255, and the octal 17 in the next row is 8 +
    // 7 = 15.
    QTest::newRow("&Hff") << "&Hff" << 255.0;
    QTest::newRow("&O17") << "&O17" << 15.0;
    // A thousand sevens lie far beyond the largest double, about 1.8e308. Such an overflow has to
    // end as no number, not as infinity.
    QTest::newRow("a thousand digits") << QString(1000, QChar('7')) << none;
    // This is 2 to the power of 32, the first value that needs a 33rd bit.
    QTest::newRow("more than 32 bits of hexadecimal") << "&H100000000" << none;
    // Text that merely begins like a number is refused as a whole: a trailing letter, an exponent
    // or prefix without digits, a digit outside the base (8 in octal), a blank or sign in the
    // wrong place, or a full-width digit. The quotes in the row names make the empty and blank
    // texts visible.
    for (const char *text : {"", " ", "abc", "1a", "1abc", "nan", "inf", "0x1", "1,0", "１", "1e", "1d", "&", "&H",
                             "&O", "&1", "&H1G", "&HG", "&O8", "&O18", "&H 1", "& H1", "-&H1", "&H1.0"})
        QTest::newRow(qPrintable(QStringLiteral("not a number: '%1'").arg(text))) << text << none;
}

void TestLoading::storyNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    const std::optional<double> value = LoadingWindow::storyNumber(text);
    // Comparing two optionals makes an unexpectedly empty result fail the row without reading a
    // value that is not there.
    if (qIsNaN(number))
        QVERIFY(!value);
    else
        QCOMPARE(value, std::optional(number));
}

// The value decides, not its spelling: 1 leads to the intro and 2 to the city. Other numbers keep
// the loading window open, while text that is no number is treated like a missing record and leads
// to a new game.
void TestLoading::handOver_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("next"); // empty: the loading window stays
    QTest::newRow("1: the intro") << true << "1" << "speaknew";
    QTest::newRow("' 1': the intro") << true << " 1" << "speaknew";
    QTest::newRow("1.0: the intro") << true << "1.0" << "speaknew";
    QTest::newRow("+1: the intro") << true << "+1" << "speaknew";
    QTest::newRow("&H1: the intro") << true << "&H1" << "speaknew";
    QTest::newRow("&O1: the intro") << true << "&O1" << "speaknew";
    QTest::newRow("1d0: the intro") << true << "1d0" << "speaknew";
    QTest::newRow("2: the city") << true << "2" << "newcity";
    QTest::newRow("2.0: the city") << true << "2.0" << "newcity";
    QTest::newRow("&H2: the city") << true << "&H2" << "newcity";
    QTest::newRow("0: waits") << true << "0" << "";
    QTest::newRow("3: waits") << true << "3" << "";
    QTest::newRow("-1: waits") << true << "-1" << "";
    QTest::newRow("absent: a new game") << false << "" << "newform";
    QTest::newRow("empty: a new game") << true << "" << "newform";
    QTest::newRow("abc: a new game") << true << "abc" << "newform";
    QTest::newRow("1abc: a new game") << true << "1abc" << "newform";
    QTest::newRow("&H: a new game") << true << "&H" << "newform";
}

void TestLoading::handOver()
{
    QFETCH(bool, present);
    QFETCH(QString, story);
    QFETCH(QString, next);
    // A record left by an earlier row would otherwise be found by the row that wants none.
    QFile::remove(location());
    if (present)
        QVERIFY(write(kStory, story));

    auto game = testing::makeGame();
    QStringList created;
    QPointer<GameWindow> load;
    // Connected before show(), because the window is created and works through its captions inside
    // that call.
    connect(&game->windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        created << name;
        if (name != QLatin1String("load"))
            return;
        // The QPointer turns null when the window is deleted, which guards the slot below and ends
        // the wait further down.
        load = game->windows().window(name);
        // The check ticks again and again while the window fades out.
        connect(load, &GameWindow::alphaChanged, this, [&] {
            // Emitting the tick by hand at each step of the fade imitates a check that falls due
            // while the window closes. A second hand-over would add another name to the created
            // windows.
            if (load && load->state() == GameWindow::State::Closing)
                emit load->control<controls::Timer>("complete")->ticked();
        });
    });
    game->windows().show(QStringLiteral("load"));
    QVERIFY(load);
    QCOMPARE(load->control<controls::Label>("loadtext")->text(), kCaptions.last());

    // These rows end here, since the wait below is for the window's deletion, which must not
    // happen for them.
    if (next.isEmpty()) {
        QTest::qWait(1300); // two checks and more
        QCOMPARE(game->windows().openWindows(), QStringList{"load"});
        QCOMPARE(created, QStringList{"load"});
        return;
    }
    // Waiting for the deletion, not just for the next window, lets the whole fade with its extra
    // ticks pass before the created windows are compared.
    QVERIFY(testing::waitUntil([&] { return load.isNull(); }));
    QCOMPARE(created, QStringList({"load", next}));
    QCOMPARE(game->windows().openWindows(), QStringList{next});
    // The loading window only reads; the city, once open, saves "story" as "2" itself.
    QCOMPARE(read(kStory), next == QLatin1String("newcity") ? QStringLiteral("2") : story);
}

void TestLoading::captionsAndBar()
{
    // A story of 3 opens no next window, so the loading window is still there to be examined at
    // the end.
    QVERIFY(write(kStory, "3"));
    auto game = testing::makeGame();
    QStringList captions;
    QList<double> widths;
    QList<int> volumes;
    // -1 means "not seen yet", because 0 is a width the bar really has.
    double widthWhenShown = -1;
    double widthAtScriptStart = -1;
    QTimer watch; // looks at every pass of the event loop, also inside the window's pauses
    connect(&game->windows(), &WindowManager::windowCreated, this, [&](const QString &) {
        auto *w = game->windows().window(QStringLiteral("load"));
        auto *caption = w->control<controls::Label>("loadtext");
        auto *bar = w->control<controls::Shape>("loadbar");
        auto *fill = w->control<controls::Timer>("Timer1");
        // The control pointers are captured by value: they are locals of the outer slot and gone
        // by the time the inner slots run. The lists belong to the test itself and can be captured
        // by reference.
        connect(w, &GameWindow::firstShown, this, [&, bar] { widthWhenShown = bar->twipsWidth(); });
        connect(w->volumeControl(), &VolumeControl::volumeChanged, this, [&](int v) { volumes << v; });
        connect(&watch, &QTimer::timeout, this, [&, caption, bar, fill] {
            // Only changes are kept, so a caption that stays up for many passes is listed once.
            if (captions.isEmpty() || captions.last() != caption->text())
                captions << caption->text();
            if (widths.isEmpty() || widths.last() != bar->twipsWidth())
                widths << bar->twipsWidth();
            // The first pass that finds the fill timer enabled counts as the start of the script.
            if (fill->isEnabled() && widthAtScriptStart < 0)
                widthAtScriptStart = bar->twipsWidth();
        });
        watch.start(0);
    });
    game->windows().show(QStringLiteral("load"));
    QTest::qWait(300);
    GameWindow *w = game->windows().window(QStringLiteral("load"));

    QCOMPARE(captions, QStringList{"저장파일불러오는중"} + kCaptions);
    QCOMPARE(widthWhenShown, 0.0);
    QCOMPARE(widthAtScriptStart, 120.0);
    QVERIFY(std::is_sorted(widths.begin(), widths.end()));
    // The sum is 980 twips, a little over 65 pixels. It is a lower bound, so further growth by the
    // time of the check does no harm.
    QVERIFY(widths.last() >= 120 + 240 + 180 + 180 + 80 + 80 + 100);
    // The volume climbs from 0 in steps of 5, so the nineteenth change, at index 18, is 18 × 5 =
    // 90.
    QCOMPARE(volumes.at(18), 90);
    QCOMPARE(volumes.first(), 0);
    QCOMPARE(volumes.at(1), 5);
    QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
    // The bar's pixels follow its twips, 15 to the pixel, however it grew.
    auto *bar = w->control<controls::Shape>("loadbar");
    QCOMPARE(bar->width(), layouts::toPixels(bar->twipsWidth()));
    // Holds as long as the bar grows by multiples of 5 twips, a third of a pixel.
    QCOMPARE(std::fmod(bar->twipsWidth(), 5.0), 0.0);
    // The hidden scratch boxes are filled and emptied over and over, and never seen.
    auto *scratch = w->control<controls::TextArea>("Text1");
    // The box starts at or below the window's bottom edge, which keeps it out of sight. The check
    // can fall after a filling or after an emptying, so the next line accepts both contents.
    QVERIFY(scratch->y() >= w->height());
    QVERIFY(scratch->toPlainText().isEmpty() || scratch->toPlainText().startsWith(QStringLiteral("파일암호화")));
}

void TestLoading::damagedRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("next");
    // The broken bytes are the value of the story itself, so no number can be read from it.
    QTest::newRow("not UTF-8") << QByteArray("[game]\nstory=\xff\xfe\nname=\xc3(\n") << "newform";
    // The cut falls inside the second key. The story line before it is whole, so its 2 still
    // counts.
    QTest::newRow("truncated after story") << QByteArray("[game]\nstory=2\nna") << "newcity";
    QTest::newRow("truncated in the header") << QByteArray("[ga") << "newform";
    // 1 << 20 is 1,048,576 digits, far past the range of a double, so this ends like text that is
    // no number.
    QTest::newRow("1 MB of digits") << QByteArray("[game]\nstory=") + QByteArray(1 << 20, '1') + "\n" << "newform";
    QTest::newRow("1 MB name") << QByteArray("[game]\nstory=1\nname=") + QByteArray(1 << 20, 'x') + "\n" << "speaknew";
    QTest::newRow("binary garbage") << QByteArray(4096, '\x01') << "newform";
    // Empty bytes are the signal for damagedRecord() to make a folder at the record's path instead
    // of writing a file.
    QTest::newRow("a folder in the file's place") << QByteArray() << "newform";
}

void TestLoading::damagedRecord()
{
    // Continue with a damaged record: it resumes where it can, or offers a new game.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, next);
    // remove() deals with a file and removeRecursively() with a folder. Either may be left by a
    // row that failed, since a failure returns before the cleaning at the end.
    QFile::remove(location());
    QDir(location()).removeRecursively();
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(location()));
    else
        QVERIFY(testing::writeFile(location(), bytes));

    auto game = testing::makeGame();
    QStringList created;
    connect(&game->windows(), &WindowManager::windowCreated, this, [&](const QString &name) { created << name; });
    game->windows().show(QStringLiteral("load"));
    // The two are the loading window and its successor. The first may still be fading out at this
    // point, so the open windows get a wait of their own.
    QVERIFY(testing::waitUntil([&] { return created.size() == 2; }));
    QCOMPARE(created.last(), next);
    QVERIFY(testing::waitUntil([&] { return game->windows().openWindows() == QStringList{next}; }));
    // The game goes first, so that none of its windows is left to use the record while it is
    // removed.
    game.reset();
    QDir(location()).removeRecursively();
    QFile::remove(location());
}

MORASTORY_TEST_MAIN(TestLoading)
#include "tst_loading.moc"
