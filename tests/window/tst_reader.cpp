// Reading the story besides clicking: the history shows exactly the lines shown so far, intro and city, and
// opens only between steps, holding the story still while it is open; Ctrl skips steps read before (or all,
// by preference) across the hand-over, writing the record and playing the music as clicking does but
// starting no effect, and stops once Ctrl is released or the city's story is over; auto-forward waits
// longer for longer lines and less at a higher speed, never runs a step twice and never opens the spell
// window; and playing through notes the furthest step read in the preferences and nothing else.

#include "accessibility/announcer.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/timer.h"
#include "save/preferences.h"
#include "story/dialogue.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/overlay.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QWheelEvent>

using controls::Image;
using controls::Label;
using story::HistoryView;
using story::Reader;
using testing::log;

namespace {

constexpr int kIntroLast = 9;
constexpr int kCityLast = 26;

Reader *readerOf(GameWindow *w)
{
    return &qobject_cast<story::StoryWindow *>(w)->reader();
}

bool isIntro(const GameWindow *w)
{
    return qobject_cast<const IntroWindow *>(w);
}

story::Dialogue &dialogueOf(GameWindow *w)
{
    return qobject_cast<story::StoryWindow *>(w)->dialogue();
}

Image *areaOf(GameWindow *w)
{
    return w->control<Image>(isIntro(w) ? "Image2" : "Image3");
}

// What the dialogue panel shows now, as the history shows an entry.
QString shownNow(GameWindow *w)
{
    const QString tag = w->control<Label>(isIntro(w) ? "Label1" : "Label2")->text();
    const QString lines = w->control<Label>(isIntro(w) ? "Label2" : "Label3")->text();
    return tag + '\n' + QString(lines).replace("\r\n", "\n");
}

// Where the keyboard is, as the player's keys reach the game.
QWidget *keyTarget(GameWindow *w)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == w ? focus : w;
}

// Ctrl as the X server reports it: held once it went down, until it comes up.
void holdCtrl(GameWindow *w)
{
    QTest::keyPress(keyTarget(w), Qt::Key_Control, Qt::ControlModifier);
}

void releaseCtrl(GameWindow *w)
{
    QTest::keyRelease(keyTarget(w), Qt::Key_Control);
}

// The wheel turned over the middle of a widget.
void wheel(QWidget *target, int delta)
{
    testing::wheel(target, QPointF(target->rect().center()), delta);
}

// The widget a mouse press at the middle of the advance area lands on: what the player's click hits.
QWidget *underArea(GameWindow *w)
{
    Image *area = areaOf(w);
    return w->childAt(area->mapTo(w, area->rect().center()));
}

// Music calls only, without the effects.
QStringList musicCalls()
{
    QStringList calls;
    for (const QString &entry : log()) {
        if (!entry.startsWith(QLatin1String("effect ")))
            calls << entry;
    }
    return calls;
}

QStringList effectsLogged()
{
    QStringList effects;
    for (const QString &entry : log()) {
        if (entry.startsWith(QLatin1String("effect ")))
            effects << entry;
    }
    return effects;
}

// The values of one section of the per-user store.
QMap<QString, QString> section(const QString &group)
{
    QSettings store = testing::openStore();
    store.beginGroup(group);
    QMap<QString, QString> values;
    for (const QString &key : store.childKeys())
        values[key] = store.value(key).toString();
    return values;
}

} // namespace

class TestReader : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup()
    {
        m_game.reset();
        // The language back to the desktop's, for the tests that follow (the store goes with the next game).
        preferences::write(preferences::kLanguage, 0);
        QCoreApplication::processEvents();
    }

    void history_data();
    void history();
    void historyOnlyBetweenSteps();
    void historyHoldsTheStory_data();
    void historyHoldsTheStory();
    void historyCloses_data();
    void historyCloses();
    void skip_data();
    void skip();
    void skipStopsWhenCtrlIsReleased();
    void ctrlWithAnotherKeyIsNoSkip();
    void autoDelay();
    void autoAndTheAdvance_data();
    void autoAndTheAdvance();
    void autoStopsAtTheLastStep();
    void autoMark();
    void autoWaitsForThePanels();
    void autoHeldByAPanelOpenedDuringItsWait();
    void captions_data();
    void captions();
    void captionsOnlyWhereTheSkipStops();
    void panelAway_data();
    void panelAway();
    void panelAwayHoldsAutoForward();
    void seenNote_data();
    void seenNote();

private:
    GameWindow *intoCity();
    bool settle(GameWindow *window);
};

void TestReader::init()
{
    freshGame();
}

bool TestReader::settle(GameWindow *window)
{
    // Between steps, and still so after every pending event ran: nothing starts by itself any more. False
    // too when the window has gone meanwhile.
    const QPointer<GameWindow> w = window;
    while (w && !readerOf(w)->isBetweenSteps()) {
        QSignalSpy ready(&dialogueOf(w), &story::Dialogue::readyForNextStep);
        if (!ready.wait(20000))
            return false;
    }
    QTest::qWait(100);
    return w && readerOf(w)->isBetweenSteps();
}

GameWindow *TestReader::intoCity()
{
    GameWindow *city = waitFor(WindowId::City);
    if (city)
        settle(city);
    return city;
}

void TestReader::history_data()
{
    QTest::addColumn<int>("introClicks");
    QTest::addColumn<int>("cityClicks");
    QTest::newRow("intro at its start") << 0 << 0;
    QTest::newRow("intro, one step") << 1 << 0;
    QTest::newRow("intro, five steps") << 5 << 0;
    QTest::newRow("into the city") << 8 << 0;
    QTest::newRow("city, three steps") << 8 << 3;
    QTest::newRow("city to its end") << 8 << 25;
}

void TestReader::history()
{
    QFETCH(int, introClicks);
    QFETCH(int, cityClicks);
    QVERIFY(savedrecord::write(savedrecord::kName, "<b>x"));
    // What the panel showed after the opening and after every step, in order.
    QStringList shown;
    auto *intro = open<IntroWindow>(WindowId::Intro);
    connect(&intro->dialogue(), &story::Dialogue::stepShown, this, [&] { shown << shownNow(intro); });
    shown << shownNow(intro);
    for (int i = 0; i < introClicks; ++i)
        QTest::mouseClick(areaOf(intro), Qt::LeftButton);
    GameWindow *w = intro;
    if (introClicks == kIntroLast - 1) {
        w = intoCity();
        QVERIFY(w);
        shown << shownNow(w);
        connect(&dialogueOf(w), &story::Dialogue::stepShown, this, [&] { shown << shownNow(w); });
        for (int i = 0; i < cityClicks; ++i)
            QTest::mouseClick(areaOf(w), Qt::LeftButton);
    }
    QCOMPARE(shown.size(), 1 + introClicks + (introClicks == kIntroLast - 1 ? 1 + cityClicks : 0));
    QVERIFY(settle(w));

    QTest::keyClick(keyTarget(w), Qt::Key_PageUp);
    HistoryView *view = readerOf(w)->history();
    QVERIFY(view && view->isOpen());
    QCOMPARE(view->entries(), shown);
    // Opened at the bottom, the newest entry last; every line as plain text, markup and all.
    QVERIFY(view->isAtBottom());
    for (QLabel *label : view->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // A screen reader reads each entry as the panel showed it.
    QStringList told;
    for (QWidget *entry : view->findChildren<QWidget *>("entry")) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(entry);
        told << (iface ? iface->text(QAccessible::Name) : QString());
    }
    QCOMPARE(told, shown);
    if (introClicks >= 2) // the player's ID is in the lines from step 3 on
        QVERIFY(view->entries().join('\n').contains("<b>x"));
}

void TestReader::historyOnlyBetweenSteps()
{
    auto *intro = open<IntroWindow>(WindowId::Intro);
    Reader *reader = readerOf(intro);
    // Asked in every way at the first pause of a step: it stays shut.
    QStringList asked;
    connect(intro, &GameWindow::waitStarted, this, [&] {
        if (!asked.isEmpty())
            return;
        QTest::keyClick(keyTarget(intro), Qt::Key_PageUp);
        QTest::keyClick(keyTarget(intro), Qt::Key_Up);
        wheel(intro, 120);
        emit Panels::of(intro)->historyChosen();
        QCoreApplication::processEvents();
        asked << (reader->history() && reader->history()->isOpen() ? "open" : "shut");
    });
    QTest::mouseClick(areaOf(intro), Qt::LeftButton);
    QCOMPARE(asked, QStringList { "shut" });
    QVERIFY(settle(intro));
    QVERIFY(!reader->history() || !reader->history()->isOpen());
    QCOMPARE(intro->dialogue().counter(), 2);

    // Between steps each way opens it.
    const QList<std::function<void()>> ways = {
        [&] { QTest::keyClick(keyTarget(intro), Qt::Key_PageUp); },
        [&] { QTest::keyClick(keyTarget(intro), Qt::Key_Up); },
        [&] { wheel(intro->control<Image>("Image1"), 120); },
        [&] { emit Panels::of(intro)->historyChosen(); },
    };
    for (qsizetype i = 0; i < ways.size(); ++i) {
        ways[i]();
        QVERIFY2(testing::waitUntil([&] { return reader->history() && reader->history()->isOpen(); }, 2000),
                 qPrintable("way " + QString::number(i)));
        reader->history()->close();
    }
}

void TestReader::historyHoldsTheStory_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    QTest::newRow("intro, click") << "speaknew"
                                  << "left";
    QTest::newRow("intro, Enter") << "speaknew"
                                  << "enter";
    QTest::newRow("intro, Space") << "speaknew"
                                  << "space";
    QTest::newRow("city, click") << "newcity"
                                 << "left";
    QTest::newRow("city, right button") << "newcity"
                                        << "right";
    QTest::newRow("city, context-menu key") << "newcity"
                                            << "menu";
    QTest::newRow("city, Enter") << "newcity"
                                 << "enter";
}

void TestReader::historyHoldsTheStory()
{
    QFETCH(QString, window);
    QFETCH(QString, input);
    GameWindow *w = open(testing::windowId(window));
    QVERIFY(settle(w));
    QTest::mouseClick(areaOf(w), Qt::LeftButton);
    QVERIFY(settle(w));
    const int counter = dialogueOf(w).counter();
    const QString lines = shownNow(w);
    QTest::keyClick(keyTarget(w), Qt::Key_Up);
    HistoryView *view = readerOf(w)->history();
    QVERIFY(view && view->isOpen());
    QWidget *hit = underArea(w);
    QVERIFY(hit == view || view->isAncestorOf(hit));
    for (int i = 0; i < 3; ++i) {
        if (input == "left")
            QTest::mouseClick(hit, Qt::LeftButton);
        else if (input == "right")
            QTest::mousePress(hit, Qt::RightButton);
        else
            QTest::keyClick(keyTarget(w),
                            input == "enter"       ? Qt::Key_Return
                                : input == "space" ? Qt::Key_Space
                                                   : Qt::Key_Menu);
        QTest::qWait(50);
        if (input == "right") // the right button closes the history; it opens again for the next try
            QTest::keyClick(keyTarget(w), Qt::Key_Up);
    }
    QCOMPARE(dialogueOf(w).counter(), counter);
    QCOMPARE(shownNow(w), lines);
    QVERIFY(!windows().window(WindowId::Spell));
}

void TestReader::historyCloses_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("fromTop"); // scrolled to the top first
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << "escape" << false << true;
    QTest::newRow("Escape, scrolled up") << "escape" << true << true;
    QTest::newRow("right button") << "right" << false << true;
    QTest::newRow("wheel down at the bottom") << "wheel down" << false << true;
    QTest::newRow("wheel down not at the bottom") << "wheel down" << true << false;
    QTest::newRow("PageDown at the bottom") << "pagedown" << false << true;
    QTest::newRow("PageDown not at the bottom") << "pagedown" << true << false;
    QTest::newRow("Down at the bottom") << "down" << false << false;
    QTest::newRow("wheel up") << "wheel up" << false << false;
    QTest::newRow("left button") << "left" << false << false;
}

void TestReader::historyCloses()
{
    QFETCH(QString, way);
    QFETCH(bool, fromTop);
    QFETCH(bool, closes);
    auto *intro = open<IntroWindow>(WindowId::Intro);
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(areaOf(intro), Qt::LeftButton);
    QVERIFY(settle(intro));
    wheel(intro, 120);
    HistoryView *view = readerOf(intro)->history();
    QVERIFY(view && view->isOpen());
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the history is long enough to scroll");
    QVERIFY(view->isAtBottom());
    if (fromTop) {
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(keyTarget(intro), Qt::Key_Up);
        QCOMPARE(bar->value(), 0);
    }
    const int before = bar->value();
    QWidget *list = view->scrollArea()->viewport();
    if (way == "escape")
        QTest::keyClick(keyTarget(intro), Qt::Key_Escape);
    else if (way == "right")
        QTest::mousePress(list, Qt::RightButton);
    else if (way == "left")
        QTest::mouseClick(list, Qt::LeftButton);
    else if (way == "wheel down")
        wheel(list, -120);
    else if (way == "wheel up")
        wheel(list, 120);
    else if (way == "pagedown")
        QTest::keyClick(keyTarget(intro), Qt::Key_PageDown);
    else if (way == "down")
        QTest::keyClick(keyTarget(intro), Qt::Key_Down);
    QCOMPARE(!view->isOpen(), closes);
    if (!closes && fromTop)
        QVERIFY2(bar->value() > before, "scrolled down instead");
    if (closes) // the story takes clicks again
        QVERIFY(readerOf(intro)->isBetweenSteps());
}

void TestReader::skip_data()
{
    QTest::addColumn<int>("seenIntro");
    QTest::addColumn<int>("seenCity");
    QTest::addColumn<int>("skipUnseen");
    QTest::addColumn<QString>("stopsIn"); // the window where skipping stops
    QTest::addColumn<int>("stopsAt"); // and its step
    QTest::newRow("all read before") << 9 << 26 << 0 << "newcity" << 26;
    QTest::newRow("nothing read, unread skipped too") << 0 << 0 << 1 << "newcity" << 26;
    QTest::newRow("nothing read") << 0 << 0 << 0 << "speaknew" << 1;
    QTest::newRow("intro read to step 5") << 5 << 0 << 0 << "speaknew" << 5;
    QTest::newRow("intro read, city not") << 9 << 0 << 0 << "newcity" << 1;
    QTest::newRow("city read to step 12") << 9 << 12 << 0 << "newcity" << 12;
}

void TestReader::skip()
{
    QFETCH(int, seenIntro);
    QFETCH(int, seenCity);
    QFETCH(int, skipUnseen);
    QFETCH(QString, stopsIn);
    QFETCH(int, stopsAt);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));

    // The same steps clicked through: what the record holds, the music played and the lines shown.
    auto *clicked = open<IntroWindow>(WindowId::Intro);
    GameWindow *w = clicked;
    const bool intoTheCity = stopsIn == "newcity";
    for (int step = 2; step <= (intoTheCity ? kIntroLast : stopsAt); ++step)
        QTest::mouseClick(areaOf(w), Qt::LeftButton);
    if (intoTheCity) {
        w = intoCity();
        for (int step = 2; step <= stopsAt; ++step)
            QTest::mouseClick(areaOf(w), Qt::LeftButton);
    }
    QVERIFY(settle(w));
    const QStringList record = { savedrecord::read(savedrecord::kStory), savedrecord::read(savedrecord::kName),
                                 savedrecord::read(savedrecord::kMove) };
    const QStringList music = musicCalls();
    QTest::keyClick(keyTarget(w), Qt::Key_PageUp);
    const QStringList lines = readerOf(w)->history()->entries();
    readerOf(w)->history()->close();

    // A fresh run on a fresh record, with only the note of the steps read and the preference.
    freshGame();
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    QVERIFY(preferences::write(preferences::kSeenIntro, seenIntro));
    QVERIFY(preferences::write(preferences::kSeenCity, seenCity));
    QVERIFY(preferences::write(preferences::kSkipUnseen, skipUnseen));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    // No pause of a skipped step arms a window's timer: they take no time.
    int ticksWhileSkipping = 0;
    auto countTicks = [&](GameWindow *window) {
        connect(window->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&, window] {
            if (readerOf(window) && readerOf(window)->isSkipping())
                ++ticksWhileSkipping;
        });
    };
    countTicks(intro);
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        if (name == "newcity")
            countTicks(windows().window(WindowId::City));
    });
    holdCtrl(intro);
    const QPointer<GameWindow> stopped = intoTheCity ? waitFor(WindowId::City) : intro;
    QVERIFY(stopped);
    QVERIFY(testing::waitUntil([&] { return !stopped || dialogueOf(stopped).counter() >= stopsAt; }));
    QVERIFY2(settle(stopped), "skipping stopped in its window");
    QCOMPARE(stopped->name(), stopsIn);
    QCOMPARE(dialogueOf(stopped).counter(), stopsAt);
    QCOMPARE(ticksWhileSkipping, 0);
    releaseCtrl(stopped);

    QCOMPARE(QStringList({ savedrecord::read(savedrecord::kStory), savedrecord::read(savedrecord::kName),
                           savedrecord::read(savedrecord::kMove) }),
             record);
    QCOMPARE(musicCalls(), music);
    QCOMPARE(effectsLogged(), QStringList());
    QTest::keyClick(keyTarget(stopped), Qt::Key_PageUp);
    QCOMPARE(readerOf(stopped)->history()->entries(), lines);
}

void TestReader::skipStopsWhenCtrlIsReleased()
{
    QVERIFY(preferences::write(preferences::kSeenIntro, 9));
    const QPointer<IntroWindow> intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    // Released while step 4 runs: step 4 ends as it began, skipped, and nothing more starts. Screen readers
    // are told where the skip stopped, not each step on the way.
    QStringList told;
    connect(&intro->dialogue(), &story::Dialogue::announced, this,
            [&] { told << QString::number(intro->dialogue().counter()); });
    QStringList steps;
    connect(&intro->dialogue(), &story::Dialogue::stepShown, this, [&](int step) {
        steps << QString::number(step) + (readerOf(intro)->isSkipping() ? " skipped" : "");
        if (step == 4)
            releaseCtrl(intro);
    });
    holdCtrl(intro);
    QVERIFY(testing::waitUntil([&] { return steps.size() >= 3; }));
    QVERIFY(settle(intro));
    QCOMPARE(steps, QStringList({ "2 skipped", "3 skipped", "4 skipped" }));
    QCOMPARE(intro->dialogue().counter(), 4);
    QCOMPARE(told, QStringList { "4" });
    // Held again, it goes on from there.
    holdCtrl(intro);
    QVERIFY(testing::waitUntil([&] { return steps.size() >= 4; }));
    QCOMPARE(steps.at(3), QStringLiteral("5 skipped"));
    releaseCtrl(intro);
}

void TestReader::ctrlWithAnotherKeyIsNoSkip()
{
    // Ctrl held with another key is a shortcut, Ctrl+Plus say, never a skip, until Ctrl comes up; Ctrl and
    // Shift together are no skip either. Held alone again, it skips.
    QVERIFY(preferences::write(preferences::kSeenIntro, 9));
    const QPointer<IntroWindow> intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    holdCtrl(intro);
    QTest::keyPress(keyTarget(intro), Qt::Key_Plus, Qt::ControlModifier);
    QTest::qWait(200);
    QVERIFY(settle(intro));
    QVERIFY2(intro && intro->dialogue().counter() == 1, "skipped");
    QTest::keyRelease(keyTarget(intro), Qt::Key_Plus, Qt::ControlModifier);
    QTest::qWait(200);
    QVERIFY2(intro && intro->dialogue().counter() == 1, "skipped");
    releaseCtrl(intro);

    QTest::keyPress(keyTarget(intro), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(keyTarget(intro), Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(200);
    QVERIFY2(intro && intro->dialogue().counter() == 1, "skipped");
    QTest::keyRelease(keyTarget(intro), Qt::Key_Control, Qt::ShiftModifier);
    QTest::keyRelease(keyTarget(intro), Qt::Key_Shift, Qt::NoModifier);

    holdCtrl(intro);
    QVERIFY(testing::waitUntil([&] { return intro->dialogue().counter() >= 3; }));
    releaseCtrl(intro);
}

void TestReader::autoDelay()
{
    // The delay each step asks for, at three speeds, over the intro's opening lines (three lines) and step 3
    // (one short line).
    QMap<int, QList<int>> delays;
    for (int speed : { 0, 50, 100 }) {
        init();
        QVERIFY(preferences::write(preferences::kAutoSpeed, speed));
        auto *intro = open<IntroWindow>(WindowId::Intro);
        QVERIFY(settle(intro));
        connect(readerOf(intro), &Reader::autoWaitStarted, this, [&, speed](int ms) { delays[speed] << ms; });
        // Step 2 is clicked to; auto-forward then runs step 3 by itself.
        QTest::mouseClick(areaOf(intro), Qt::LeftButton);
        QVERIFY(settle(intro));
        QTest::keyClick(keyTarget(intro), Qt::Key_A);
        QVERIFY(testing::waitUntil([&] { return intro->dialogue().counter() == 3; }));
        QVERIFY(testing::waitUntil([&] { return delays[speed].size() == 2; }));
        QTest::keyClick(keyTarget(intro), Qt::Key_A);
        m_game.reset();
    }
    for (int speed : { 0, 50, 100 }) {
        // Longer lines, a longer wait.
        QVERIFY2(delays[speed][0] > delays[speed][1], qPrintable(QString::number(speed)));
    }
    // A faster speed, a shorter wait for the same lines.
    QVERIFY(delays[0][0] > delays[50][0] && delays[50][0] > delays[100][0]);
    QVERIFY(delays[0][1] > delays[50][1] && delays[50][1] > delays[100][1]);
}

void TestReader::autoAndTheAdvance_data()
{
    // Where, how the player goes on while auto-forward waits, and whether the preferences keep auto-forward on
    // through that.
    QTest::addColumn<bool>("inCity");
    QTest::addColumn<QString>("by");
    QTest::addColumn<bool>("keepsOn");
    for (const bool city : { false, true }) {
        for (const char *by : { "click", "Enter", "Space" })
            QTest::addRow("%s, %s ends it", city ? "city" : "intro", by) << city << by << false;
    }
    QTest::newRow("intro, click, kept on") << false << "click" << true;
    QTest::newRow("city, Enter, kept on") << true << "Enter" << true;
}

void TestReader::autoAndTheAdvance()
{
    QFETCH(bool, inCity);
    QFETCH(QString, by);
    QFETCH(bool, keepsOn);
    QVERIFY(preferences::write(preferences::kAutoSpeed, 0)); // long waits
    QVERIFY(preferences::write(preferences::kAdvanceKeepsAuto, keepsOn ? 1 : 0));
    GameWindow *w
        = inCity ? static_cast<GameWindow *>(open<CityWindow>(WindowId::City)) : open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(w));
    const int first = dialogueOf(w).counter();
    QStringList events;
    bool advanced = false;
    connect(readerOf(w), &Reader::autoWaitStarted, this, [&] {
        events << "wait";
        if (!advanced) {
            // The player goes on while auto-forward waits.
            advanced = true;
            QTimer::singleShot(0, this, [&] {
                events << "advance";
                if (by == "click")
                    QTest::mouseClick(areaOf(w), Qt::LeftButton);
                else
                    QTest::keyClick(keyTarget(w), by == "Enter" ? Qt::Key_Return : Qt::Key_Space);
            });
        }
    });
    connect(readerOf(w), &Reader::stepStarted, this, [&] { events << "by itself"; });
    connect(&dialogueOf(w), &story::Dialogue::stepShown, this, [&](int step) { events << QString::number(step); });
    QTest::keyClick(keyTarget(w), Qt::Key_A);
    auto mark = [w] { return w->findChild<QLabel *>("autoMark"); };
    if (keepsOn) {
        QVERIFY(testing::waitUntil([&] { return events.size() >= 7; }));
        // One step for the advance; auto-forward stays on and waits afresh before the next.
        const QString next = QString::number(first + 1), after = QString::number(first + 2);
        QCOMPARE(events.mid(0, 7), QStringList({ "wait", "advance", next, "wait", "by itself", after, "wait" }));
        QVERIFY(readerOf(w)->isAutoForward());
        QVERIFY(mark()->isVisible());
        return;
    }
    // (Were it to go on, the intro would hand over to the city and close.)
    const QPointer<GameWindow> still = w;
    QVERIFY(testing::waitUntil([&] { return !still || !readerOf(w)->isAutoForward(); }));
    QVERIFY(still);
    // It ended auto-forward, and did nothing else: no step, the counter where it was, the mark gone, and the
    // player told.
    QVERIFY(settle(w));
    QTest::qWait(300);
    QCOMPARE(events, QStringList({ "wait", "advance" }));
    QCOMPARE(dialogueOf(w).counter(), first);
    QVERIFY(!mark()->isVisible());
    QCOMPARE(w->announcer()->text(), QStringLiteral("자동 진행을 멈췄습니다."));
    // The next advance takes the next step as always.
    QSignalSpy shown(&dialogueOf(w), &story::Dialogue::stepShown);
    QTest::keyClick(keyTarget(w), Qt::Key_Return);
    QVERIFY(shown.count() == 1 || shown.wait(5000));
    QCOMPARE(shown.first().first().toInt(), first + 1);
}

void TestReader::autoStopsAtTheLastStep()
{
    QVERIFY(preferences::write(preferences::kAutoSpeed, 100));
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    QTest::keyClick(keyTarget(intro), Qt::Key_A);
    // On for the run: through the hand-over, then the whole city, by itself.
    GameWindow *city = waitFor(WindowId::City);
    QVERIFY(city);
    QVERIFY(readerOf(city)->isAutoForward());
    QVERIFY(testing::waitUntil([&] { return dialogueOf(city).counter() == kCityLast; }, 60000));
    int waits = 0;
    connect(readerOf(city), &Reader::autoWaitStarted, this, [&] { ++waits; });
    QVERIFY(settle(city));
    QTest::qWait(300);
    QCOMPARE(dialogueOf(city).counter(), kCityLast);
    QCOMPARE(waits, 0);
    QCOMPARE(savedrecord::read(savedrecord::kMove), QStringLiteral("1"));
    QVERIFY(!windows().window(WindowId::Spell));
}

void TestReader::autoMark()
{
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    auto mark = [](GameWindow *w) { return w->findChild<QLabel *>("autoMark"); };
    QVERIFY(!mark(intro) || !mark(intro)->isVisible());
    QTest::keyClick(keyTarget(intro), Qt::Key_A);
    QVERIFY(mark(intro) && mark(intro)->isVisible());
    // In a corner, clear of the dialogue panel, above everything of the window.
    const QRect panel = intro->control<controls::PictureBox>("Picture1")->geometry();
    QVERIFY(!mark(intro)->geometry().intersects(panel));
    QVERIFY(intro->rect().contains(mark(intro)->geometry()));
    QCOMPARE(mark(intro)->textFormat(), Qt::PlainText);
    // The menu's entry turns it off and on again.
    emit Panels::of(intro)->autoForwardChosen();
    QVERIFY(!mark(intro)->isVisible());
    QVERIFY(!readerOf(intro)->isAutoForward());
    emit Panels::of(intro)->autoForwardChosen();
    QVERIFY(mark(intro)->isVisible());
    QTest::keyClick(keyTarget(intro), Qt::Key_A);
    QVERIFY(!mark(intro)->isVisible());
    QVERIFY(!readerOf(intro)->isAutoForward());
}

void TestReader::autoWaitsForThePanels()
{
    QVERIFY(preferences::write(preferences::kAutoSpeed, 100));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    // Turned on under the menu and then the preferences over it, the story stays still until the last
    // panel has closed, and goes on then.
    Panels *panels = Panels::of(intro);
    panels->openMenu();
    panels->openPreferences();
    readerOf(intro)->setAutoForward(true);
    QSignalSpy shown(&intro->dialogue(), &story::Dialogue::stepShown);
    QVERIFY(!shown.wait(300));
    panels->preferences()->close();
    QVERIFY(!shown.wait(300));
    panels->menu()->close();
    QVERIFY(shown.wait(5000));
    QCOMPARE(shown.first().first().toInt(), 2);
}

void TestReader::autoHeldByAPanelOpenedDuringItsWait()
{
    QVERIFY(preferences::write(preferences::kAutoSpeed, 100));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    // The menu opens while auto-forward waits: the wait runs out under it and no step starts until it closes.
    QSignalSpy waits(readerOf(intro), &Reader::autoWaitStarted);
    QSignalSpy shown(&intro->dialogue(), &story::Dialogue::stepShown);
    QTest::keyClick(keyTarget(intro), Qt::Key_A);
    QVERIFY(waits.count() == 1 || waits.wait(5000));
    Panels::of(intro)->openMenu();
    const int wait = waits.first().first().toInt();
    QVERIFY(!shown.wait(wait + 1000));
    Panels::of(intro)->menu()->close();
    QVERIFY(shown.wait(wait + 5000));
    QCOMPARE(shown.first().first().toInt(), 2);
}

void TestReader::captions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("captions");
    QTest::newRow("Korean") << 1 << QStringLiteral("[반짝이는 마법 소리]\n[동전 짤랑이는 소리]");
    QTest::newRow("English") << 2 << QStringLiteral("[magical shimmer]\n[coins jingling]");
}

void TestReader::captions()
{
    QFETCH(int, language);
    QFETCH(QString, captions);
    QVERIFY(preferences::write(preferences::kLanguage, language));
    QVERIFY(preferences::write(preferences::kCaptions, 1));
    GameWindow *intro = openActive(WindowId::Intro);
    QVERIFY(settle(intro));
    auto line = [intro] { return intro->findChild<QLabel *>("captions"); };
    QList<QAccessibleInterface *> told;
    // Steps 2 to 6 play nothing: no captions. Step 7 plays a shimmer and coins.
    for (int step = 2; step <= 7; ++step) {
        QVERIFY(!line() || !line()->isVisible());
        QTest::keyClick(keyTarget(intro), Qt::Key_Return);
        QVERIFY(settle(intro));
    }
    QVERIFY(line() && line()->isVisible());
    QCOMPARE(line()->text(), captions);
    QCOMPARE(line()->textFormat(), Qt::PlainText);
    // Inside the window, above the dialogue's lines and never over them.
    const QRect lines(intro->control<Label>("Label2")->mapTo(intro, QPoint()), intro->control<Label>("Label2")->size());
    const QRect at = line()->geometry();
    QVERIFY(intro->rect().contains(at));
    QVERIFY2(!at.intersects(lines),
             qPrintable(QString("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
    QVERIFY(at.bottom() <= intro->control<QWidget>("Picture1")->geometry().top());
    // Told with the step's lines, as the screen reader's notification.
    QVERIFY(intro->announcer()->text().endsWith('\n' + captions));
    bool notified = false;
    for (Announcement *notice : intro->findChildren<Announcement *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
        notified |= iface->role() == QAccessible::Notification && iface->text(QAccessible::Name).endsWith(captions);
    }
    QVERIFY(notified);
    // Kept in the history beside the step.
    QVERIFY(readerOf(intro)->showHistory());
    QVERIFY(readerOf(intro)->history()->entries().last().endsWith('\n' + captions));
    readerOf(intro)->history()->close();
    // Waiting with the dialogue panel while it is away, and gone when the next step starts.
    readerOf(intro)->hidePanel();
    QVERIFY(!line()->isVisible());
    readerOf(intro)->showPanel();
    QVERIFY(line()->isVisible());
    QTest::keyClick(keyTarget(intro), Qt::Key_Return);
    QVERIFY(testing::waitUntil([&] { return !line()->isVisible(); }));
    QVERIFY(settle(intro));
    QVERIFY(!line()->isVisible());
}

void TestReader::captionsOnlyWhereTheSkipStops()
{
    // Skipping from the start of the city's story, the step with the market music (12) is passed, its caption
    // not shown or told; the skip stops at the first step not read, whose own are.
    QVERIFY(preferences::write(preferences::kCaptions, 1));
    QVERIFY(preferences::write(preferences::kSeenCity, 14));
    GameWindow *city = openActive(WindowId::City);
    QVERIFY(settle(city));
    QStringList told;
    connect(city->announcer(), &Announcer::told, this, [&](const QString &text) { told << text; });
    holdCtrl(city);
    QVERIFY(testing::waitUntil([&] { return dialogueOf(city).counter() == 14; }, 60000));
    QVERIFY(settle(city));
    releaseCtrl(city);
    QVERIFY(settle(city));
    QCOMPARE(told.size(), 1);
    QVERIFY(!told.join('\n').contains("장터 음악"));
    // Step 14 is where the skip stopped: it plays nothing.
    auto *line = city->findChild<QLabel *>("captions");
    QVERIFY(!line || !line->isVisible());
    // Step 15 plays the maker's tune.
    QTest::keyClick(keyTarget(city), Qt::Key_Return);
    QVERIFY(settle(city));
    line = city->findChild<QLabel *>("captions");
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("[경쾌한 등장 음악]"));
}

void TestReader::panelAway_data()
{
    // How the panel goes away, and the key or click that brings it back: that one does nothing else.
    QTest::addColumn<QString>("hideBy");
    QTest::addColumn<QString>("backBy");
    QTest::addColumn<bool>("inCity");
    QTest::newRow("H, then Enter") << "H"
                                   << "Enter" << false;
    QTest::newRow("H, then a click on the picture") << "H"
                                                    << "click" << false;
    QTest::newRow("H, then the middle button") << "H"
                                               << "middle" << false;
    QTest::newRow("middle button, then Escape") << "middle"
                                                << "Escape" << false;
    QTest::newRow("middle button, then Ctrl held") << "middle"
                                                   << "Ctrl" << false;
    QTest::newRow("city: H, then Space") << "H"
                                         << "Space" << true;
    QTest::newRow("city: middle button, then a click") << "middle"
                                                       << "click" << true;
}

void TestReader::panelAway()
{
    QFETCH(QString, hideBy);
    QFETCH(QString, backBy);
    QFETCH(bool, inCity);
    // Every step read before, so that a held Ctrl would skip if it were let through.
    QVERIFY(preferences::write(preferences::kSeenIntro, kIntroLast));
    QVERIFY(preferences::write(preferences::kSeenCity, kCityLast));
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    GameWindow *w = open<IntroWindow>(WindowId::Intro);
    if (inCity) {
        for (int i = 0; i < kIntroLast - 1; ++i)
            QTest::mouseClick(areaOf(w), Qt::LeftButton);
        w = intoCity();
    }
    QVERIFY(settle(w));
    auto *window = qobject_cast<story::StoryWindow *>(w);
    QWidget *panel = window->dialoguePanel();
    QStringList told;
    connect(w->announcer(), &Announcer::told, this, [&](const QString &text) { told << text; });
    const int step = dialogueOf(w).counter();

    if (hideBy == "H")
        QTest::keyClick(keyTarget(w), Qt::Key_H);
    else
        QTest::mouseClick(underArea(w), Qt::MiddleButton, {}, underArea(w)->mapFrom(w, panel->geometry().center()));
    QVERIFY(readerOf(w)->isPanelHidden());
    QVERIFY(!panel->isVisible());
    QVERIFY(!readerOf(w)->isBetweenSteps());
    QVERIFY(testing::waitUntil(
        [&] { return told.contains(tr("대화창을 숨겼습니다. 아무 키나 누르면 다시 나타납니다.")); }));

    if (backBy == "Enter")
        QTest::keyClick(keyTarget(w), Qt::Key_Return);
    else if (backBy == "Space")
        QTest::keyClick(keyTarget(w), Qt::Key_Space);
    else if (backBy == "Escape")
        QTest::keyClick(keyTarget(w), Qt::Key_Escape);
    else if (backBy == "click")
        QTest::mouseClick(underArea(w), Qt::LeftButton);
    else if (backBy == "middle")
        QTest::mouseClick(underArea(w), Qt::MiddleButton);
    else
        holdCtrl(w);
    QVERIFY(!readerOf(w)->isPanelHidden());
    QVERIFY(panel->isVisible());
    QVERIFY(testing::waitUntil([&] { return told.contains(tr("대화창이 다시 나타났습니다.")); }));
    // Nothing else: no step, no skip, no menu.
    const QPointer<GameWindow> still = w;
    QTest::qWait(400);
    QVERIFY2(still, "the story went on to the next window");
    QCOMPARE(dialogueOf(w).counter(), step);
    QVERIFY(!Overlay::anyOpen(w));
    QVERIFY(!readerOf(w)->isSkipping());
    QVERIFY(readerOf(w)->isBetweenSteps());
    if (backBy == "Ctrl") {
        // Still down: a Ctrl that went to the panel skips nothing until it comes up and goes down again.
        QCOMPARE(QGuiApplication::queryKeyboardModifiers(), Qt::ControlModifier);
        releaseCtrl(w);
    }
    // The keyboard is back on the dialogue, and the story goes on as before.
    QCOMPARE(QApplication::focusWidget(), dialogueOf(w).area());
    QTest::mouseClick(areaOf(w), Qt::LeftButton);
    QCOMPARE(dialogueOf(w).counter(), step + 1);
}

void TestReader::panelAwayHoldsAutoForward()
{
    QVERIFY(preferences::write(preferences::kAutoSpeed, 100));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(settle(intro));
    auto mark = [&] { return intro->findChild<QLabel *>("autoMark"); };
    QSignalSpy shown(&intro->dialogue(), &story::Dialogue::stepShown);
    // Auto-forward is waiting when the panel goes away: it waits on, with its mark put away too.
    QTest::keyClick(keyTarget(intro), Qt::Key_A);
    QVERIFY(mark()->isVisible());
    QTest::keyClick(keyTarget(intro), Qt::Key_H);
    QVERIFY(!mark()->isVisible());
    QVERIFY(!shown.wait(1500));
    QVERIFY(readerOf(intro)->isAutoForward());
    // Back, it goes on by itself.
    QTest::keyClick(keyTarget(intro), Qt::Key_Shift);
    QVERIFY(mark()->isVisible());
    QVERIFY(shown.wait(5000));
    QCOMPARE(shown.first().first().toInt(), 2);
}

void TestReader::seenNote_data()
{
    QTest::addColumn<int>("seenBefore"); // of the intro
    QTest::addColumn<int>("introClicks");
    QTest::addColumn<int>("cityClicks");
    QTest::addColumn<int>("seenIntro");
    QTest::addColumn<int>("seenCity");
    QTest::newRow("first steps") << 0 << 3 << 0 << 4 << 0;
    QTest::newRow("not lowered") << 7 << 2 << 0 << 7 << 0;
    QTest::newRow("through both") << 0 << 8 << 25 << 9 << 26;
    QTest::newRow("into the city") << 0 << 8 << 4 << 9 << 5;
}

void TestReader::seenNote()
{
    QFETCH(int, seenBefore);
    QFETCH(int, introClicks);
    QFETCH(int, cityClicks);
    QFETCH(int, seenIntro);
    QFETCH(int, seenCity);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    if (seenBefore)
        QVERIFY(preferences::write(preferences::kSeenIntro, seenBefore));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    for (int i = 0; i < introClicks; ++i)
        QTest::mouseClick(areaOf(intro), Qt::LeftButton);
    if (introClicks == kIntroLast - 1) {
        GameWindow *city = intoCity();
        for (int i = 0; i < cityClicks; ++i)
            QTest::mouseClick(areaOf(city), Qt::LeftButton);
    }
    QCOMPARE(preferences::read(preferences::kSeenIntro), seenIntro);
    QCOMPARE(preferences::read(preferences::kSeenCity), seenCity);
    // The saved game holds what the story writes and nothing more; the preferences only the note.
    QMap<QString, QString> game { { "name", "가나다" } };
    if (introClicks == kIntroLast - 1)
        game["story"] = "2";
    if (cityClicks == kCityLast - 1)
        game["move"] = "1";
    QCOMPARE(section("game"), game);
    QMap<QString, QString> note;
    if (seenIntro)
        note["seenIntro"] = QString::number(seenIntro);
    if (seenCity)
        note["seenCity"] = QString::number(seenCity);
    QCOMPARE(section("preferences"), note);
}

MORASTORY_TEST_MAIN(TestReader)
#include "tst_reader.moc"
