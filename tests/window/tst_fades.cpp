// Fades: every variant the windows use, step by step (18 steps of 15 that end exactly on 255 or 0, with the
// volume step at its place), the volume each leaves behind, and the transparency call with its error report.

#include "app/fade.h"
#include "layouts/controls/picturebox.h"
#include "layouts/layouts.h"
#include "testsupport.h"

namespace {

// Records what a fade asks of its window.
class FakeWindow : public FadeTarget
{
public:
    // Without a volume the pauses are recorded bare, as "wait 0.03". With one, each pause also
    // notes the volume at that moment. The pointer is only borrowed, so the VolumeControl must
    // outlive the fade.
    explicit FakeWindow(VolumeControl *volume = nullptr)
        : m_volume(volume)
    { }
    // Records the pause instead of sleeping, so a fade against this window runs through at once.
    void wait(double seconds) override { steps << QStringLiteral("wait %1").arg(seconds) + volumeNote(); }
    void showWindow() override { steps << QStringLiteral("show"); }
    // Kept twice: in steps for its place among the other calls, in alphas for comparing the values
    // alone.
    void setAlpha(int alpha) override
    {
        steps << QStringLiteral("alpha %1").arg(alpha);
        alphas << alpha;
    }
    void processEvents() override { steps << QStringLiteral("events"); }

    QStringList steps;
    QList<int> alphas;

private:
    QString volumeNote() const
    {
        return m_volume ? QStringLiteral(" at volume %1").arg(m_volume->volume()) : QString();
    }
    VolumeControl *m_volume;
};

// Both ends are included when the steps land on them: range(255, 0, -15) gives 255, 240, ... 15,
// 0, which is 18 values. The sign of step picks the comparison, so step must not be 0.
QList<int> range(int from, int to, int step)
{
    QList<int> values;
    for (int a = from; step > 0 ? a <= to : a >= to; a += step)
        values << a;
    return values;
}

} // namespace

// The fade functions are driven through FakeWindow and need no game. The tests of the closing fade
// and of the transparency call make a game first, since they use real windows.
class TestFades : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void cleanup() { m_game.reset(); }
    void standardFadeIn();
    void standardFadeOut();
    void volumeSteps_data();
    void volumeSteps();
    void loadingWindowsDoubleFadeOut();
    void volumeIsRestoredAfterAClosingFade();
    void transparencyRange_data();
    void transparencyRange();
    void transparencyModes();
};

void TestFades::standardFadeIn()
{
    FakeWindow w;
    fadeIn(w);
    // Opacity 0 comes before the first show, so the window never flashes up opaque. After these
    // two calls each step is pause, show, opacity, events.
    QCOMPARE(w.steps.mid(0, 6), QStringList({ "alpha 0", "show", "wait 0.03", "show", "alpha 0", "events" }));
    QCOMPARE(w.steps.size(), 2 + 18 * 4);
    // 0 comes twice, once before the window is shown and once as the first step, so there are 19
    // values.
    QCOMPARE(w.alphas, QList<int> { 0 } + range(0, 255, 15));
    QCOMPARE(w.steps.last(), QStringLiteral("events"));
}

void TestFades::standardFadeOut()
{
    FakeWindow w;
    fadeOut(w);
    QCOMPARE(w.steps.mid(0, 3), QStringList({ "wait 0.03", "alpha 255", "events" }));
    // Three calls a step, since a fade-out never calls showWindow().
    QCOMPARE(w.steps.size(), 18 * 3);
    QCOMPARE(w.alphas, range(255, 0, -15));
    QVERIFY(!w.alphas.contains(-15));
}

void TestFades::volumeSteps_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("beforePause");
    QTest::addColumn<QString>("firstWait"); // the volume the first pause sees
    QTest::addColumn<int>("end");
    // 18 steps of 5 from 0 end on 90. The first pause already sees 5 because the step comes before
    // it.
    QTest::newRow("loading window opens: volume rises before each pause")
        << true << 0 << 5 << true << "wait 0.03 at volume 5" << 90;
    QTest::newRow("closing: volume falls after each pause")
        << false << 100 << -5 << false << "wait 0.03 at volume 100" << 10;
    // 100 - 18 * 15 = -170: the volume is not held at 0.
    QTest::newRow("city closing: volume falls steeply")
        << false << 100 << -15 << false << "wait 0.03 at volume 100" << -170;
    QTest::newRow("city music change: falls") << false << 100 << -5 << false << "wait 0.03 at volume 100" << 10;
    QTest::newRow("city music change: rises after each pause")
        << true << 10 << 5 << false << "wait 0.03 at volume 10" << 100;
}

void TestFades::volumeSteps()
{
    QFETCH(bool, in);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(bool, beforePause);
    QFETCH(QString, firstWait);
    QFETCH(int, end);
    VolumeControl volume(start);
    QList<int> seen;
    // Counts the changes as well as the end value, so a skipped or doubled step shows up.
    connect(&volume, &VolumeControl::volumeChanged, this, [&](int v) { seen << v; });
    FakeWindow w(&volume);
    const VolumeStep step { .volume = &volume, .delta = delta, .beforePause = beforePause };
    if (in)
        fadeIn(w, step);
    else
        fadeOut(w, step);
    // A fade-in has "alpha 0" and "show" before its first pause, a fade-out starts with the pause.
    QCOMPARE(w.steps.at(in ? 2 : 0), firstWait);
    QCOMPARE(seen.size(), 18);
    QCOMPARE(volume.volume(), end);
    QCOMPARE(w.alphas.last(), in ? 255 : 0);
}

void TestFades::loadingWindowsDoubleFadeOut()
{
    // Once when the close is asked for and once when the window goes: shown at full opacity in between,
    // and 180 below where it started, with nothing setting it back.
    VolumeControl volume(90);
    FakeWindow w(&volume);
    fadeOut(w, { .volume = &volume, .delta = -5 });
    fadeOut(w, { .volume = &volume, .delta = -5 });
    QCOMPARE(w.alphas, range(255, 0, -15) + range(255, 0, -15));
    // 90 - 2 * 18 * 5 = -90. The first fade ends on 0 and the second goes on from there; below 0
    // the loudness stays 0.
    QCOMPARE(volume.volume(), -90);
    QCOMPARE(volume.loudness(), 0.0);
}

void TestFades::volumeIsRestoredAfterAClosingFade()
{
    makeGame();
    m_game->start();
    GameWindow *title = windows().window(WindowId::Title);
    QList<int> volumes;
    connect(title->volumeControl(), &VolumeControl::volumeChanged, this, [&](int v) { volumes << v; });
    windows().close(title);
    // 18 steps of the fade and one change that restores the volume.
    QCOMPARE(volumes.size(), 19);
    // The last step of the fade, 100 - 18 * 5, just before the restoring change.
    QCOMPARE(volumes.at(17), 10);
    QCOMPARE(volumes.last(), 100);
}

void TestFades::transparencyRange_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QStringList>("messages");
    const QString code = QString::number(kWindowTypeCode);
    // A refused value gives two messages, in this order.
    const QStringList outOfRange { "2222\tSub WindowTransparency." + code + ".ProcNamemust choose number between 0-255",
                                   "6\tmorastory." + code + ".ProcNameOverflow" };
    QTest::newRow("0") << 0 << QStringList {};
    QTest::newRow("255") << 255 << QStringList {};
    QTest::newRow("-1") << -1 << outOfRange;
    QTest::newRow("256") << 256 << outOfRange;
}

void TestFades::transparencyRange()
{
    QFETCH(int, alpha);
    QFETCH(QStringList, messages);
    makeGame();
    GameWindow w(*m_game, layouts::loading());
    // An opacity none of the rows passes, so a refused call can be told by its still being there.
    w.setAlpha(120);
    testing::MessageCatcher catcher;
    w.windowTransparency(GameWindow::Transparency::Alpha, 0, alpha);
    QCOMPARE(catcher.texts, messages);
    for (const QString &caption : catcher.captions)
        QCOMPARE(caption, QStringLiteral("모라벨"));
    QCOMPARE(w.alpha(), messages.isEmpty() ? alpha : 120);
    // Holds for the refused values too: the window becomes layered even when its opacity is left
    // alone.
    QVERIFY(w.isLayered());
}

void TestFades::transparencyModes()
{
    makeGame();
    GameWindow w(*m_game, layouts::city()); // black, with black bars: all of it is the colour key
    QVERIFY(!w.isLayered());
    w.windowTransparency(GameWindow::Transparency(2), 0, 0); // any other mode
    QVERIFY(w.isLayered());
    // The opacity argument 0 is ignored in this mode.
    QCOMPARE(w.alpha(), 255);
    QVERIFY(w.mask().isEmpty());

    // Colour key: black becomes see-through, the white dialogue panel stays; no overall opacity is set.
    w.control<controls::PictureBox>("Picture1")->show();
    // 77 must have no effect in this mode, so the opacity is still 255 below.
    w.windowTransparency(GameWindow::Transparency::ColourKey, 0x000000, 77);
    QCOMPARE(w.alpha(), 255);
    QVERIFY(!w.mask().contains(QPoint(5, 5)));
    QVERIFY(w.mask().contains(QPoint(200, 270)));
}

MORASTORY_TEST_MAIN(TestFades)
#include "tst_fades.moc"
