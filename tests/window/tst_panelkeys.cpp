// The keys of every window (the help, the accessibility section, the size keys, mute, self-voicing) do what
// the help says they do, in every window they work in, wherever the keyboard is there: over the game menu and
// the panels, on a slider or a check box, in the history and the help, and on the window's own controls; a
// text box types the letters it types, and a size key says the size it leaves the game at. A panel asked for
// over others opens over them, and closing it goes back
// down the same way.

#include "accessibility/announcer.h"
#include "aids/aids.h"
#include "aids/size.h"
#include "keys/keys.h"
#include "save/preferences.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

Q_DECLARE_METATYPE(keys::Action)

namespace {

Overlay *panelNamed(const QWidget *window, const QString &name)
{
    return window->findChild<Overlay *>(name, Qt::FindDirectChildrenOnly);
}

void resetPreferences()
{
    for (const preferences::Setting *s : { &preferences::kMute, &preferences::kSelfVoicing, &preferences::kScale })
        preferences::write(*s, s->fallback);
}

// The window a place of the test is in ("speaknew: menu").
WindowId windowOf(const QString &place)
{
    return testing::windowId(place.section(QStringLiteral(": "), 0, 0));
}

// The keys on the keypad too: the keypad's + and - with Ctrl are the same keys.
bool onTheKeypad(int key)
{
    return key == Qt::Key_Plus || key == Qt::Key_Minus || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

class TestPanelKeys : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowKeysWhereverTheKeyboardIs_data();
    void windowKeysWhereverTheKeyboardIs();
    void panelsOverPanels_data();
    void panelsOverPanels();
};

void TestPanelKeys::init()
{
    freshGame();
    resetPreferences();
}

void TestPanelKeys::cleanup()
{
    m_game.reset();
    resetPreferences();
}

void TestPanelKeys::windowKeysWhereverTheKeyboardIs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<keys::Action>("action"); // what the help says it does
    QTest::addColumn<bool>("typed"); // a text box types it
    QTest::addColumn<QString>("where");
    // Where the keyboard is: where each window of the table puts it as it opens (the ID box, the spell box, the
    // dialogue, the window itself), and in the panels over the intro and the title, opened by the steps the
    // test takes.
    QStringList places = { "speaknew: menu",
                           "speaknew: preferences, volume slider",
                           "speaknew: preferences, check box",
                           "speaknew: accessibility, size slider",
                           "speaknew: accessibility, check box",
                           "speaknew: help",
                           "speaknew: history",
                           "main: menu" };
    for (const WindowKind &kind : windowKinds())
        places << windowName(kind.id) + QStringLiteral(": as it opens");
    // The rows of the part everywhere that are not the panels' own keys: every key of every window, in each
    // window it works in.
    QList<keys::Action> actions;
    for (const keys::Row &row : keys::table()) {
        if (!testing::isWindowKey(row))
            continue;
        const keys::Action action = *testing::promised(row);
        actions << action;
        QList<Qt::KeyboardModifiers> variants = { row.modifiers };
        if (onTheKeypad(row.key))
            variants << (row.modifiers | Qt::KeypadModifier);
        for (const Qt::KeyboardModifiers modifiers : variants) {
            const QString name = QKeySequence(QKeyCombination(modifiers, Qt::Key(row.key))).toString();
            for (const QString &where : places) {
                if (row.where & windowKind(windowOf(where)).place)
                    QTest::addRow("%s, %s", qPrintable(name), qPrintable(where))
                        << row.key << int(modifiers) << action << row.typed << where;
            }
        }
    }
    // The table still has every one of them.
    using A = keys::Action;
    for (const A action : { A::Help, A::Accessibility, A::Mute, A::SelfVoicing, A::Larger, A::Smaller, A::ActualSize })
        QVERIFY2(actions.contains(action), "a key of every window has gone from the key table");
}

void TestPanelKeys::windowKeysWhereverTheKeyboardIs()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(keys::Action, action);
    QFETCH(bool, typed);
    QFETCH(QString, where);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    // A saved story the loading window does not go on to: it stays, loaded.
    QVERIFY(savedrecord::write(savedrecord::kStory, "3"));
    // The keys that make the game smaller start from a larger game.
    const bool fromLarger = action == keys::Action::Smaller || action == keys::Action::ActualSize;
    QVERIFY(preferences::write(preferences::kScale, fromLarger ? 125 : 100));
    QVERIFY2(aids::size().largest() >= 1.5, "the screen has no room for a larger game");

    const QString place = where.section(QStringLiteral(": "), 1);
    GameWindow *w = openActive(windowOf(where));
    QVERIFY(w);
    auto *story = qobject_cast<story::StoryWindow *>(w);
    if (story)
        QVERIFY(testing::waitUntil([&] { return story->dialogue().isReady(); }));
    Panels *panels = Panels::of(w);
    const auto focusOn = [](QWidget *widget) {
        QVERIFY(widget);
        widget->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), widget);
    };
    if (place == QLatin1String("menu")) {
        press(w, Qt::Key_Escape);
        QVERIFY(panels->menu() && panels->menu()->isOpen());
    } else if (place.startsWith(QLatin1String("preferences"))) {
        panels->openMenu();
        panels->menu()->entry(QStringLiteral("환경설정"))->click();
        const char *control = place.endsWith(QLatin1String("slider")) ? "musicVolume" : "skipUnseen";
        focusOn(panels->preferences()->findChild<QWidget *>(QLatin1String(control)));
    } else if (place.startsWith(QLatin1String("accessibility"))) {
        press(w, Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(panels->accessibility() && panels->accessibility()->isOpen());
        const char *control = place.endsWith(QLatin1String("slider")) ? "size" : "captions";
        focusOn(panels->accessibility()->findChild<QWidget *>(QLatin1String(control)));
    } else if (place == QLatin1String("help")) {
        press(w, Qt::Key_F1);
        focusOn(panels->help()->findChild<QWidget *>(QStringLiteral("helpText")));
    } else if (place == QLatin1String("history")) {
        press(w, Qt::Key_PageUp);
        QVERIFY(story->reader().history() && story->reader().history()->isOpen());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("historyList"));
    } else if (auto *box = w->findChild<QLineEdit *>()) {
        // A window with a text box opens with the keyboard in it.
        QVERIFY(testing::waitUntil([box] { return box->hasFocus(); }));
    }
    // Where the keyboard is: on a window that gives no control the keyboard, the window itself has it.
    const auto keyboard = [w] { return QApplication::focusWidget() ? QApplication::focusWidget() : w; };
    QWidget *focus = keyboard();
    QVERIFY(focus->window() == w);
    QVERIFY(focus != w || place == QLatin1String("as it opens"));
    const QStringList before = testing::openPanels(w);
    const int step = story ? story->dialogue().counter() : 0;
    auto *box = qobject_cast<QLineEdit *>(focus);
    const QString boxText = box ? box->text() : QString();
    QStringList heard;
    QObject listening;
    connect(w->announcer(), &Announcer::told, &listening, [&](const QString &text) { heard << text; });

    press(w, key, Qt::KeyboardModifiers(modifiers));

    if (story)
        QCOMPARE(story->dialogue().counter(), step); // the story went nowhere
    QCOMPARE(w->state(), GameWindow::State::Open);
    if (box && typed) {
        // The letter, typed, and nothing else.
        const QChar letter = modifiers & Qt::ShiftModifier ? QChar(key) : QChar(key).toLower();
        QCOMPARE(box->text(), boxText + letter);
        QCOMPARE(testing::openPanels(w), before);
        QCOMPARE(preferences::read(preferences::kMute), 0);
        QCOMPARE(preferences::read(preferences::kSelfVoicing), 0);
        return;
    }
    if (box)
        QCOMPARE(box->text(), boxText);
    QStringList panelsNow = before;
    QString opened;
    int mute = 0;
    int voicing = 0;
    int scale = fromLarger ? 125 : 100;
    switch (action) {
    case keys::Action::Help:
        opened = QStringLiteral("helpPanel");
        break;
    case keys::Action::Accessibility:
        opened = QStringLiteral("accessibilityPanel");
        break;
    case keys::Action::Mute:
        mute = 1;
        break;
    case keys::Action::SelfVoicing:
        voicing = 1;
        break;
    case keys::Action::Larger:
        scale = 125;
        break;
    case keys::Action::Smaller:
    case keys::Action::ActualSize:
        scale = 100;
        break;
    default:
        QFAIL("a key of every window that this test does not know: say what it should do");
    }
    if (!opened.isEmpty() && !panelsNow.contains(opened))
        panelsNow << opened;
    QCOMPARE(testing::openPanels(w), panelsNow);
    QCOMPARE(preferences::read(preferences::kMute), mute);
    QCOMPARE(preferences::read(preferences::kSelfVoicing), voicing);
    QCOMPARE(preferences::read(preferences::kScale), scale);
    QCOMPARE(qRound(aids::scale() * 100), scale);
    // A size key says the size it leaves the game at, where the player is.
    const QString size = QStringLiteral("크기: %1%").arg(scale);
    if (action == keys::Action::Larger || action == keys::Action::Smaller || action == keys::Action::ActualSize)
        QVERIFY2(testing::waitUntil([&] { return heard.contains(size); }), qPrintable(heard.join(" / ")));
    else
        QVERIFY(!heard.contains(size));
    if (opened.isEmpty() || before.contains(opened)) {
        // Nothing opened: the keyboard stays where it was.
        QCOMPARE(keyboard(), focus);
    } else {
        // The panel that opened has it, and gives it back when it closes.
        Overlay *panel = panelNamed(w, opened);
        QVERIFY(panel->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == panel);
        press(w, Qt::Key_Escape);
        QCOMPARE(testing::openPanels(w), before);
        QCOMPARE(keyboard(), focus);
    }
}

void TestPanelKeys::panelsOverPanels_data()
{
    // Each step a key, as the help names it, and the panels open after it, bottom first.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("help from the menu, and back")
        << QStringList { "Esc=gameMenu", "F1=gameMenu helpPanel", "Esc=gameMenu", "Esc=" };
    QTest::newRow("the accessibility section over the help, and back")
        << QStringList { "F1=helpPanel", "Shift+A=helpPanel accessibilityPanel", "Esc=helpPanel", "Esc=" };
    QTest::newRow("the help again from the section over it: back to the help") << QStringList {
        "Esc=gameMenu",          "F1=gameMenu helpPanel", "Shift+A=gameMenu helpPanel accessibilityPanel",
        "F1=gameMenu helpPanel", "Esc=gameMenu",          "Esc="
    };
    QTest::newRow("the help from the preferences, the section from the help")
        << QStringList { "Esc=gameMenu",
                         "Down=gameMenu",
                         "Down=gameMenu",
                         "Down=gameMenu",
                         "Return=gameMenu preferencesPanel",
                         "F1=gameMenu preferencesPanel helpPanel",
                         "Shift+A=gameMenu preferencesPanel helpPanel accessibilityPanel",
                         "Esc=gameMenu preferencesPanel helpPanel",
                         "Esc=gameMenu preferencesPanel",
                         "Esc=gameMenu",
                         "Esc=" };
    QTest::newRow("the help over the history")
        << QStringList { "PgUp=history", "F1=history helpPanel", "Esc=history", "Esc=" };
}

void TestPanelKeys::panelsOverPanels()
{
    QFETCH(QStringList, steps);
    GameWindow *w = openActive(WindowId::Intro);
    QVERIFY(w);
    auto *story = qobject_cast<story::StoryWindow *>(w);
    QVERIFY(testing::waitUntil([&] { return story->dialogue().isReady(); }));
    QWidget *focusBefore = QApplication::focusWidget();
    QVERIFY(focusBefore);
    const int step = story->dialogue().counter();
    // The keyboard in each panel as it was left there, to come back to.
    QHash<QString, QWidget *> focusIn;
    QStringList open;
    for (const QString &step : steps) {
        const QKeyCombination key = QKeySequence::fromString(step.section(QLatin1Char('='), 0, 0))[0];
        QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(step));
        if (!open.isEmpty())
            focusIn[open.last()] = QApplication::focusWidget();
        press(w, key.key(), key.keyboardModifiers());
        const QStringList wanted = step.section(QLatin1Char('='), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(testing::openPanels(w), wanted);
        // The keyboard is in the panel on top, where it was left if the panel was there before.
        QWidget *focus = QApplication::focusWidget();
        if (wanted.isEmpty()) {
            QCOMPARE(focus, focusBefore);
        } else {
            Overlay *top = panelNamed(w, wanted.last());
            QVERIFY2(top->isAncestorOf(focus) || focus == top, qPrintable(step));
            if (open.contains(wanted.last()) && wanted.size() < open.size())
                QCOMPARE(focus, focusIn.value(wanted.last()));
        }
        open = wanted;
    }
    QCOMPARE(story->dialogue().counter(), step);
}

MORASTORY_TEST_MAIN(TestPanelKeys)
#include "tst_panelkeys.moc"
