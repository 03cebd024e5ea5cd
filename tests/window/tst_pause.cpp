// The pause: how long it arms the timer for, that pauses of one window which overlap end together at the
// deadline of the most recently started one, and that a click is handled during a pause, not after it.

#include "layouts/controls/image.h"
#include "layouts/controls/timer.h"
#include "testsupport.h"

using controls::Timer;
using testing::log;

class TestPause : public QObject
{
    Q_OBJECT
private slots:
    void interval_data();
    void interval();
    void zeroPauseReturnsAtOnce();
    void overlappingPausesEndTogether_data();
    void overlappingPausesEndTogether();
    void pausesOfDifferentWindowsAreIndependent();
    void clickIsHandledDuringThePause();
    void tickWithoutPauseOnlyResetsTheInterval();
};

void TestPause::interval_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("msPerSecond");
    QTest::addColumn<int>("interval");
    QTest::newRow("0.03 s") << 0.03 << 1000 << 30;
    QTest::newRow("0.03 s in the loading window") << 0.03 << 300 << 9;
    QTest::newRow("1.4 s") << 1.4 << 1000 << 1400;
    QTest::newRow("1.4 s in the loading window") << 1.4 << 300 << 420;
    QTest::newRow("1.3 s in the loading window") << 1.3 << 300 << 390;
    QTest::newRow("0.4 s in the loading window") << 0.4 << 300 << 120;
    QTest::newRow("0.0004 s rounds to nothing") << 0.0004 << 1000 << 0;
    QTest::newRow("0.0005 s: half goes to even 0") << 0.0005 << 1000 << 0;
    QTest::newRow("0.0015 s: half goes to even 2") << 0.0015 << 1000 << 2;
    QTest::newRow("0.0025 s: half goes to even 2") << 0.0025 << 1000 << 2;
    QTest::newRow("0.0035 s: half goes to even 4") << 0.0035 << 1000 << 4;
    QTest::newRow("0.0026 s rounds up") << 0.0026 << 1000 << 3;
    QTest::newRow("negative is no pause") << -1.0 << 1000 << 0;
    QTest::newRow("beyond the timer's range") << 100.0 << 1000 << 65535;
}

void TestPause::interval()
{
    QFETCH(double, seconds);
    QFETCH(int, msPerSecond);
    QFETCH(int, interval);
    QCOMPARE(Pause::intervalFor(seconds, msPerSecond), interval);
}

void TestPause::zeroPauseReturnsAtOnce()
{
    Pause::setPace(1);
    QObject owner;
    Timer timer(&owner);
    timer.setEnabled(true);
    Pause pause(&timer, 1000);
    bool ran = false;
    QMetaObject::invokeMethod(
        &owner, [&] { ran = true; }, Qt::QueuedConnection);
    pause.wait(0.0004);
    QVERIFY2(!ran, "a pause of 0 ms processes no events");
    QVERIFY(!timer.isEnabled());
    QCoreApplication::processEvents();
    QVERIFY(ran);
}

void TestPause::overlappingPausesEndTogether_data()
{
    QTest::addColumn<double>("inner");
    QTest::addColumn<QStringList>("order");
    // A second pause started 0.1 s into a 1.4 s pause of the same window: both end when the second one
    // does, whether that is before or after the first one's own deadline. A mark at 1.0 s shows when.
    QTest::newRow("second pause of 1.2 s: both end at 1.3 s")
        << 1.2 << QStringList { "outer starts", "inner starts", "1.0 s", "inner ends", "outer ends", "1.4 s" };
    QTest::newRow("second pause of 0.03 s: both end at 0.13 s")
        << 0.03 << QStringList { "outer starts", "inner starts", "inner ends", "outer ends", "1.0 s", "1.4 s" };
}

void TestPause::overlappingPausesEndTogether()
{
    QFETCH(double, inner);
    QFETCH(QStringList, order);
    Pause::setPace(1);
    QObject owner;
    Timer timer(&owner);
    timer.setEnabled(true);
    Pause pause(&timer, 1000);
    log().clear();

    QTimer::singleShot(100, Qt::PreciseTimer, &owner, [&] {
        log() << "inner starts";
        pause.wait(inner);
        log() << "inner ends";
    });
    QTimer::singleShot(1000, Qt::PreciseTimer, &owner, [] { log() << "1.0 s"; });
    QTimer::singleShot(1400 + 100, Qt::PreciseTimer, &owner, [] { log() << "1.4 s"; });

    log() << "outer starts";
    pause.wait(1.4);
    log() << "outer ends";
    QVERIFY(QTest::qWaitFor([] { return log().size() == 6; }, 3000));
    QCOMPARE(log(), order);
    QVERIFY(!timer.isEnabled());
}

void TestPause::pausesOfDifferentWindowsAreIndependent()
{
    Pause::setPace(1);
    QObject a, b;
    Timer timerA(&a), timerB(&b);
    timerA.setEnabled(true);
    timerB.setEnabled(true);
    Pause pauseA(&timerA, 1000), pauseB(&timerB, 1000);
    log().clear();
    QTimer::singleShot(10, &b, [&] {
        log() << "b starts";
        pauseB.wait(0.3);
        log() << "b ends";
    });
    QTimer::singleShot(100, &a, [] { log() << "a's own deadline is near"; });
    log() << "a starts";
    pauseA.wait(0.05);
    log() << "a ends";
    // a's short pause cannot end while b's longer pause runs nested inside it, but b's pause does not end a's.
    QCOMPARE(log(), QStringList({ "a starts", "b starts", "a's own deadline is near", "b ends", "a ends" }));
}

void TestPause::clickIsHandledDuringThePause()
{
    Pause::setPace(1);
    QWidget window;
    window.resize(100, 100);
    auto *timer = new Timer(&window);
    timer->setEnabled(true);
    Pause pause(timer, 1000);
    auto *area = new controls::Image(&window);
    area->setTwips(QRectF(0, 0, 1500, 1500));
    window.show();
    log().clear();
    connect(area, &controls::Image::clicked, [] { log() << "click"; });

    QTimer::singleShot(50, &window, [area] { QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(5, 5)); });
    log() << "pause starts";
    pause.wait(0.3);
    log() << "pause ends";
    QCOMPARE(log(), QStringList({ "pause starts", "click", "pause ends" }));
}

void TestPause::tickWithoutPauseOnlyResetsTheInterval()
{
    QObject owner;
    Timer timer(&owner);
    Pause pause(&timer, 1000);
    timer.setEnabled(true);
    timer.setInterval(5);
    QVERIFY(QTest::qWaitFor([&] { return timer.interval() == 0; }, 1000));
    QVERIFY(timer.isEnabled());
    QVERIFY(!timer.isRunning());
}

MORASTORY_TEST_MAIN(TestPause)
#include "tst_pause.moc"
