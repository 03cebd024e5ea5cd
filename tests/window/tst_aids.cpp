// The reading aids' own section: Shift+A opens it from every window (a text box types the letter instead), the
// game menu and the preferences lead to it, its choices are preferences kept beside the others and never in
// the saved game, and each change is told to screen readers in the game's language.

#include "accessibility/announcer.h"
#include "i18n/language.h"
#include "save/preferences.h"
#include "save/savedrecord.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

// Drives real game windows with key presses and button clicks, then checks what the section shows,
// announces and stores. The table-driven tests take their cases from the _data slot of the same
// name, and Qt Test runs init before and cleanup after each row. Every row therefore gets a new
// game, but preferences live in the settings store and outlast it, so cleanup has to put them
// back. Preferences a row depends on are written before its window opens, except in the last test,
// which changes the language under an open section.
class TestAids : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { freshGame(); }
    void cleanup();

    void shiftAOpensTheSection_data();
    void shiftAOpensTheSection();
    void theMenuAndThePreferencesLeadToIt_data();
    void theMenuAndThePreferencesLeadToIt();
    void choicesAreToldAndKept_data();
    void choicesAreToldAndKept();
    void openDyslexicOnlyInEnglish();
};

// The game goes first because open windows react to preference writes, as
// openDyslexicOnlyInEnglish relies on; with no window left, these writes only touch the store. A
// setting left out here would carry over into the next row.
void TestAids::cleanup()
{
    m_game.reset();
    preferences::write(preferences::kHighContrast, 0);
    preferences::write(preferences::kFont, 0);
    preferences::write(preferences::kLanguage, 0);
    for (const preferences::Setting *s :
         { &preferences::kCaptions, &preferences::kMono, &preferences::kAdvanceKeepsAuto })
        preferences::write(*s, 0);
}

void TestAids::shiftAOpensTheSection_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<bool>("inTextBox"); // the keyboard in the window's text box
    QTest::newRow("title") << WindowId::Title << false;
    QTest::newRow("new game, on a button") << WindowId::NewGame << false;
    QTest::newRow("new game, in the ID box") << WindowId::NewGame << true;
    QTest::newRow("loading") << WindowId::Loading << false;
    QTest::newRow("intro") << WindowId::Intro << false;
    QTest::newRow("city") << WindowId::City << false;
    QTest::newRow("spell, in its box") << WindowId::Spell << true;
}

// The same key must do opposite things depending on focus, so the test first forces the focus each
// row asks for and proves it before pressing anything.
void TestAids::shiftAOpensTheSection()
{
    QFETCH(WindowId, window);
    QFETCH(bool, inTextBox);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    GameWindow *w = openActive(window);
    QVERIFY(w);
    // Null in a window without a text box, which is why each later use is guarded by inTextBox or
    // a null check.
    auto *box = w->findChild<QLineEdit *>();
    if (inTextBox) {
        QVERIFY(box);
        box->setFocus();
    } else if (box && box->hasFocus()) {
        // A window may open with the keyboard already in its box; Tab moves it out, or the letter
        // would be typed there.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Checks both directions: a row outside the box fails if the box still has focus, and a
    // missing box counts as not focused.
    QVERIFY(inTextBox == (box && box->hasFocus()));
    // The step before the key press, compared again afterwards. Windows that are not story windows
    // have no counter and use 0.
    const int step
        = qobject_cast<story::StoryWindow *>(w) ? qobject_cast<story::StoryWindow *>(w)->dialogue().counter() : 0;
    // Sent to the focused widget, as a real key press would be; the window gets it only when
    // nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_A, Qt::ShiftModifier);
    AccessibilityPanel *section = Panels::of(w)->accessibility();
    if (inTextBox) {
        // Typed, as any capital letter.
        QVERIFY(!section || !section->isOpen());
        // Either case is accepted, since only the arrival of the letter matters.
        QVERIFY2(box->text().endsWith(QLatin1Char('A'), Qt::CaseInsensitive), qPrintable(box->text()));
        return;
    }
    QVERIFY(section && section->isOpen());
    // Nothing else: no auto-forward, no step.
    if (auto *story = qobject_cast<story::StoryWindow *>(w)) {
        QVERIFY(!story->reader().isAutoForward());
        QCOMPARE(story->dialogue().counter(), step);
    }
    press(w, Qt::Key_Escape);
    QVERIFY(!section->isOpen());
}

void TestAids::theMenuAndThePreferencesLeadToIt_data()
{
    QTest::addColumn<bool>("throughPreferences");
    QTest::newRow("menu") << false;
    QTest::newRow("preferences") << true;
}

void TestAids::theMenuAndThePreferencesLeadToIt()
{
    QFETCH(bool, throughPreferences);
    GameWindow *intro = openActive(WindowId::Intro);
    Panels *panels = Panels::of(intro);
    panels->openMenu();
    if (throughPreferences) {
        // Menu entries are asked for by their Korean words, so this needs the menu in Korean; the
        // button inside the preferences is found by object name instead.
        panels->menu()->entry(QStringLiteral("환경설정"))->click();
        panels->preferences()->findChild<QPushButton *>(QStringLiteral("accessibility"))->click();
    } else {
        panels->menu()->entry(QStringLiteral("접근성"))->click();
    }
    QVERIFY(panels->accessibility() && panels->accessibility()->isOpen());
    // Closed, it gives the keyboard back to what led there.
    press(intro, Qt::Key_Escape);
    QVERIFY(!panels->accessibility()->isOpen());
    // Escape may close only the topmost panel. In the preferences row the section lies over the
    // preferences, which must still be open; in the menu row, the menu must be.
    QVERIFY(throughPreferences ? panels->preferences()->isOpen() : panels->menu()->isOpen());
}

void TestAids::choicesAreToldAndKept_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("before"); // what it was set to before the section opened
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("told");
    // Each row starts from a value other than the one it stores, so that the key press makes a
    // real change. An on/off setting has one control for both directions: "captions" goes from 0
    // to 1 or from 1 to 0. The font has one control per value: from 0, "fontPlain" stores 1.
    const auto row = [](const char *name, const char *language, const char *key, const char *before,
                        const char *control, const char *stored, const char *told) {
        QTest::newRow(name) << language << key << before << control << stored << QString::fromUtf8(told);
    };
    row("high contrast", "ko", "highContrast", "0", "highContrast", "1", "고대비를 켰습니다.");
    row("high contrast off", "ko", "highContrast", "1", "highContrast", "0", "고대비를 껐습니다.");
    row("plain font", "ko", "font", "0", "fontPlain", "1", "글꼴: 읽기 쉬운 글꼴");
    row("the game's font", "ko", "font", "1", "fontGame", "0", "글꼴: 게임 글꼴");
    row("English: high contrast", "en", "highContrast", "0", "highContrast", "1", "High contrast is on.");
    row("English: OpenDyslexic", "en", "font", "0", "fontDyslexic", "2", "Font: OpenDyslexic");
    row("captions", "ko", "captions", "0", "captions", "1", "소리 자막을 켰습니다.");
    row("English: captions off", "en", "captions", "1", "captions", "0", "Sound captions are off.");
    row("English: mono", "en", "mono", "0", "mono", "1", "Mono audio is on.");
    row("mono off", "ko", "mono", "1", "mono", "0", "모노 오디오를 껐습니다.");
    row("English: clicks keep auto-forward", "en", "advanceKeepsAuto", "0", "advanceKeepsAuto", "1",
        "Clicking no longer stops auto-forward.");
    row("clicks stop auto-forward", "ko", "advanceKeepsAuto", "1", "advanceKeepsAuto", "0",
        "클릭하면 자동 진행이 멈춥니다.");
}

void TestAids::choicesAreToldAndKept()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, before);
    QFETCH(QString, control);
    QFETCH(QString, stored);
    QFETCH(QString, told);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    // 2 is English and 1 Korean. The fontDyslexic row has to be English, because that choice is
    // hidden otherwise.
    QVERIFY(preferences::write(preferences::kLanguage, language == "en" ? 2 : 1));
    // The table holds the key as text, so the matching setting is looked up by it and given its
    // starting value before the window opens.
    for (const preferences::Setting *setting : preferences::kAll) {
        if (key == QLatin1String(setting->key))
            QVERIFY(preferences::write(*setting, before.toInt()));
    }
    GameWindow *intro = openActive(WindowId::Intro);
    QStringList heard;
    // Connected before the section opens, so other announcements may be collected too; the check
    // below therefore looks for the expected sentence among them.
    connect(intro->announcer(), &Announcer::told, this, [&](const QString &text) { heard << text; });
    Panels::of(intro)->openAccessibility();
    auto *choice = Panels::of(intro)->accessibility()->findChild<QAbstractButton *>(control);
    QVERIFY(choice && choice->isVisible());
    // Space works the button that has the keyboard, so the focus must be on the choice first.
    choice->setFocus();
    press(intro, Qt::Key_Space);
    QVERIFY(testing::waitUntil([&] { return heard.contains(told); }));
    // Kept with the preferences, for the next start; the saved game has only its own.
    QSettings store = testing::openStore();
    // Read before beginGroup, after which keys are taken relative to "game" and this path would no
    // longer match.
    QCOMPARE(store.value("preferences/" + key).toString(), stored);
    store.beginGroup("game");
    // The name written at the start must be the only key directly in the group; a preference
    // stored there as well would fail the comparison.
    QCOMPARE(store.childKeys(), QStringList { "name" });
}

void TestAids::openDyslexicOnlyInEnglish()
{
    GameWindow *title = openActive(WindowId::Title);
    Panels::of(title)->openAccessibility();
    auto *dyslexic = Panels::of(title)->accessibility()->findChild<QAbstractButton *>("fontDyslexic");
    // findChild also returns hidden widgets, so the button exists in either language and only its
    // visibility changes.
    QVERIFY(!dyslexic->isVisible());
    // Switches to English with the section still open: the choice must appear without reopening
    // it, and the wait allows the change time to arrive.
    QVERIFY(preferences::write(preferences::kLanguage, 2));
    QVERIFY(testing::waitUntil([&] { return dyslexic->isVisible(); }));
}

MORASTORY_TEST_MAIN(TestAids)
#include "tst_aids.moc"
