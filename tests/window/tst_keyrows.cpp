// Every row of the key table that does something, pressed (or wheeled, or clicked with the middle button) in
// each place it works, does what the help's words say it does: what the test looks for comes from those words,
// never from the row's action, so a row with the wrong action fails here. The keys of every window are
// tst_panelkeys', which presses them wherever the keyboard is in each window; this test presses every other
// row, so that a row added to the table is pressed by one of the two.

#include "layouts/controls/image.h"
#include "layouts/controls/picturebox.h"
#include "save/preferences.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/panels.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

Q_DECLARE_METATYPE(keys::Place)

using controls::Image;
using keys::Action;
using keys::Place;

namespace {

// The window a place is in: a panel's, the history's and the help's are the intro's.
WindowId windowFor(Place place)
{
    for (const WindowKind &kind : windowKinds()) {
        if (kind.place == place)
            return kind.id;
    }
    return WindowId::Intro;
}

QString placeName(Place place)
{
    switch (place) {
    case Place::Panel:
        return QStringLiteral("the menu over the intro");
    case Place::History:
        return QStringLiteral("the history");
    case Place::HelpText:
        return QStringLiteral("the help");
    default:
        return windowName(windowFor(place));
    }
}

// The input as the help names it, Korean.
QString inputName(const keys::Row &row)
{
    return QString::fromUtf8(row.name);
}

// Whether a comes after b in reading order: a line further down, or further right on the same line.
bool after(const QWidget *a, const QWidget *b)
{
    const QPoint pa = a->mapToGlobal(a->rect().center());
    const QPoint pb = b->mapToGlobal(b->rect().center());
    return std::abs(pa.y() - pb.y()) > 2 ? pa.y() > pb.y() : pa.x() > pb.x();
}

// What the player can tell of the window, taken before and after the input.
struct Seen
{
    QStringList panels;
    QWidget *keyboard = nullptr;
    int step = 0;
    bool autoForward = false;
    bool panelHidden = false;
    bool card = false; // the title's maker card
    bool spell = false; // the spell window is open
    int mute = 0;
    int voicing = 0;
    int scale = 0;
};

} // namespace

class TestKeyRows : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyRowDoesWhatTheHelpSays_data();
    void everyRowDoesWhatTheHelpSays();

private:
    Seen look(GameWindow *w) const;
};

void TestKeyRows::init()
{
    freshGame();
    for (const preferences::Setting *s : { &preferences::kSeenIntro, &preferences::kSeenCity })
        preferences::write(*s, s->fallback);
}

void TestKeyRows::cleanup()
{
    m_game.reset();
    for (const preferences::Setting *s : { &preferences::kSeenIntro, &preferences::kSeenCity })
        preferences::write(*s, s->fallback);
}

Seen TestKeyRows::look(GameWindow *w) const
{
    Seen seen;
    seen.panels = testing::openPanels(w);
    seen.keyboard = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    if (auto *story = qobject_cast<story::StoryWindow *>(w)) {
        seen.step = story->dialogue().counter();
        seen.autoForward = story->reader().isAutoForward();
        seen.panelHidden = story->reader().isPanelHidden();
    }
    if (w->objectName() == QLatin1String("main"))
        seen.card = w->control<controls::PictureBox>("Picture1")->isVisible();
    seen.spell = windows().window(WindowId::Spell);
    seen.mute = preferences::read(preferences::kMute);
    seen.voicing = preferences::read(preferences::kSelfVoicing);
    seen.scale = preferences::read(preferences::kScale);
    return seen;
}

void TestKeyRows::everyRowDoesWhatTheHelpSays_data()
{
    QTest::addColumn<int>("row"); // in the table
    QTest::addColumn<Place>("place");
    const std::span<const keys::Row> table = keys::table();
    for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
        const keys::Row &row = table[i];
        const std::optional<Action> promise = testing::promised(row);
        QVERIFY2(promise,
                 qPrintable(QStringLiteral("%1: the help's words \"%2\" are new to the tests: say what they "
                                           "promise in testing::promised()")
                                .arg(inputName(row), QString::fromUtf8(row.what))));
        QVERIFY2(row.action == Action::None || *promise != Action::None,
                 qPrintable(QStringLiteral("%1 does something the help does not say").arg(inputName(row))));
        // The mouse's clicks and drags are the controls' own, and tested with them.
        if (testing::isWindowKey(row) || *promise == Action::None
            || (row.gesture != keys::Gesture::Key && row.action == Action::None))
            continue;
        for (unsigned bit = 1; bit <= unsigned(Place::HelpText); bit <<= 1) {
            if (row.where & Place(bit))
                QTest::addRow("%d %s, %s: %s", int(i), qPrintable(inputName(row)), qPrintable(placeName(Place(bit))),
                              row.what)
                    << int(i) << Place(bit);
        }
    }
}

void TestKeyRows::everyRowDoesWhatTheHelpSays()
{
    QFETCH(int, row);
    QFETCH(Place, place);
    const keys::Row &r = keys::table()[row];
    const Action promise = *testing::promised(r);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    // Every step read, so that a held Ctrl skips.
    QVERIFY(preferences::write(preferences::kSeenIntro, 9) && preferences::write(preferences::kSeenCity, 26));

    GameWindow *w = openActive(windowFor(place));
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
    // The keyboard where the row works: on an entry of the menu between two others, in the history at its
    // bottom, in the help's text; on a button between two others (the title's, the new-game window's), or in
    // the ID box for the key that starts from it; the maker card out for the key that puts it away.
    QWidget *scrolled = nullptr; // what the wheel turns over
    if (place == Place::Panel) {
        panels->openMenu();
        focusOn(panels->menu()->findChild<QPushButton *>(QStringLiteral("history")));
    } else if (place == Place::History) {
        QVERIFY(story->reader().showHistory());
        story::HistoryView *history = story->reader().history();
        QVERIFY(testing::waitUntil([&] { return history->isAtBottom(); }));
        scrolled = history->scrollArea()->viewport();
    } else if (place == Place::HelpText) {
        panels->openHelp();
        focusOn(panels->help()->findChild<QWidget *>(QStringLiteral("helpText")));
    } else if (place == Place::Title) {
        // 만든이소개, whose press brings the card out and leaves the window where it is.
        if (QString::fromUtf8(r.what).contains(QStringLiteral("만든이 카드")))
            w->control<Image>("a_maker")->activate();
        else if (promise != Action::Back)
            focusOn(w->control<Image>("a_maker"));
    } else if (place == Place::NewGame) {
        // 뒤로가기 between the ID box and 시작하기; 시작하기 pressed with no ID only says to type one.
        if (promise != Action::Press)
            focusOn(w->control<Image>("Image1"));
        else if (!QString::fromUtf8(r.what).contains(QStringLiteral("아이디 칸에서")))
            focusOn(w->control<Image>("Image2"));
    } else if (story) {
        scrolled = story->dialogue().area();
    }

    const Seen before = look(w);
    // Every click area and button of the window that is pressed, in order.
    QStringList pressed;
    QObject listener;
    for (Image *image : w->findChildren<Image *>())
        connect(image, &Image::clicked, &listener, [&pressed, image] { pressed << image->objectName(); });
    for (QAbstractButton *button : w->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, &listener, [&pressed, button] { pressed << button->objectName(); });

    switch (r.gesture) {
    case keys::Gesture::Key: {
        // The keypad's Enter comes with the keypad's modifier.
        const Qt::KeyboardModifiers modifiers = r.key == Qt::Key_Enter ? r.modifiers | Qt::KeypadModifier : r.modifiers;
        if (r.held) {
            // Held as the window system reports it until the story has gone on two steps, or long enough.
            QTest::keyPress(before.keyboard, Qt::Key(r.key), modifiers);
            testing::waitUntil([&] { return story && story->dialogue().counter() >= before.step + 2; }, 5000);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key(r.key));
        } else {
            press(w, r.key, modifiers);
        }
        break;
    }
    case keys::Gesture::WheelUp:
    case keys::Gesture::WheelDown:
        QVERIFY(scrolled);
        testing::wheel(scrolled, QPointF(scrolled->rect().center()), r.gesture == keys::Gesture::WheelUp ? 120 : -120);
        break;
    case keys::Gesture::MiddleButton: {
        Image *area = story->dialogue().area();
        QTest::mouseClick(w->childAt(area->mapTo(w, area->rect().center())), Qt::MiddleButton);
        break;
    }
    default:
        QFAIL("an input this test cannot make: teach it");
    }
    const Seen now = look(w);
    const QString done = QStringLiteral("panels %1 -> %2, pressed [%3], step %4 -> %5, keyboard %6 -> %7")
                             .arg(before.panels.join(' '), now.panels.join(' '), pressed.join(' '))
                             .arg(before.step)
                             .arg(now.step)
                             .arg(before.keyboard->objectName(), now.keyboard->objectName());

    // What the help's words promise, and nothing else of what the other rows do.
    QStringList panelsWanted = before.panels;
    int stepWanted = before.step;
    switch (promise) {
    case Action::Back:
        if (before.card)
            QVERIFY2(!now.card, qPrintable(done));
        else if (before.panels.isEmpty())
            panelsWanted << QStringLiteral("gameMenu");
        else
            panelsWanted.removeLast();
        break;
    case Action::Press:
        // The click area or button that has the keyboard, or, from the ID box, the one that starts the game.
        QVERIFY2(pressed.size() == 1, qPrintable(done));
        if (qobject_cast<Image *>(before.keyboard) || qobject_cast<QAbstractButton *>(before.keyboard))
            QCOMPARE(pressed.first(), before.keyboard->objectName());
        else
            QCOMPARE(pressed.first(), QStringLiteral("Image2"));
        if (story && place != Place::Panel)
            stepWanted = before.step + 1;
        panelsWanted = now.panels; // an entry of the menu does what it says
        break;
    case Action::RightPress:
        QVERIFY2(now.spell, qPrintable(done));
        break;
    case Action::Previous:
    case Action::Next:
        QVERIFY2(now.keyboard != before.keyboard, qPrintable(done));
        QCOMPARE(now.keyboard->window(), w);
        QVERIFY2(after(now.keyboard, before.keyboard) == (promise == Action::Next), qPrintable(done));
        break;
    case Action::History:
        panelsWanted << QStringLiteral("history");
        break;
    case Action::CloseAtBottom:
        panelsWanted.removeAll(QStringLiteral("history"));
        break;
    case Action::Skip:
        stepWanted = std::max(now.step, before.step + 2);
        break;
    case Action::AutoForward:
        QVERIFY2(now.autoForward != before.autoForward, qPrintable(done));
        break;
    case Action::HidePanel:
        QVERIFY2(now.panelHidden && !before.panelHidden, qPrintable(done));
        break;
    default:
        QFAIL(qPrintable(QStringLiteral("the help's words for %1 name what this test does not look for: teach it")
                             .arg(inputName(r))));
    }
    QVERIFY2(now.panels == panelsWanted, qPrintable(done));
    QVERIFY2(now.step == stepWanted, qPrintable(done));
    if (promise != Action::Press)
        QVERIFY2(pressed.isEmpty(), qPrintable(done));
    if (promise != Action::AutoForward)
        QCOMPARE(now.autoForward, before.autoForward);
    if (promise != Action::HidePanel)
        QCOMPARE(now.panelHidden, before.panelHidden);
    if (promise != Action::RightPress)
        QCOMPARE(now.spell, before.spell);
    if (promise != Action::Back && promise != Action::Press)
        QCOMPARE(now.card, before.card);
    QCOMPARE(now.mute, before.mute);
    QCOMPARE(now.voicing, before.voicing);
    QCOMPARE(now.scale, before.scale);
    if (story)
        story->reader().setAutoForward(false);
}

MORASTORY_TEST_MAIN(TestKeyRows)
#include "tst_keyrows.moc"
