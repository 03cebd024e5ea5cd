// The game without a mouse and with a screen reader: Tab through the menus in reading order with the focus
// shown, Enter and Space pressing what a click presses, Escape harmless; the click areas named after the art
// they lie over; the dialogue and the loading caption telling screen readers what they now say; and text
// from an input method in the ID and spell boxes, read as the box shows it, the syllable still being composed
// included, the ID's limit counting it too.

#include "accessibility/announcer.h"
#include "layouts/controls/frame.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "story/dialogue.h"
#include "testsupport.h"
#include "ui/gamemenu.h"
#include "ui/panels.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QInputMethodEvent>
#include <functional>

using controls::Image;
using controls::Label;
using controls::TextBox;
using namespace savedrecord;

namespace {

// Every different value a function returns while the game runs, looked at every millisecond.
class Watcher
{
public:
    explicit Watcher(std::function<QString()> look)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, look] {
            const QString now = look();
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        });
        m_timer.start(1);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

void commit(QWidget *box, const QString &committed, const QString &preedit = QString())
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(committed);
    QApplication::sendEvent(box, &event);
}

void compose(QWidget *box, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(box, &event);
}

} // namespace

class TestAccess : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void names_data();
    void names();
    void titleMenu();
    void titleEscape();
    void newGameKeys();
    void storyKeys_data();
    void storyKeys();
    void keyDuringStep_data();
    void keyDuringStep();
    void spellWindowByKeyboard_data();
    void spellWindowByKeyboard();
    void dialogueAnnounced();
    void whatTheKeysDo_data();
    void whatTheKeysDo();
    void heldUntilActive();
    void loadingCaptionAnnounced();
    void spellAnnounced();
    void inputMethod_data();
    void inputMethod();
    void spellByInputMethod();
};

void TestAccess::init()
{
    freshGame();
}

void TestAccess::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("tabOrder"); // the click areas the keyboard reaches, in order
    QTest::addColumn<QStringList>("names");
    QTest::newRow("title") << "main" << QStringList { "a_new", "a_load", "a_maker", "a_exit" }
                           << QStringList { "새로운게임", "게임불러오기", "만든이소개", "게임나가기" };
    QTest::newRow("new game") << "newform" << QStringList { "Image1", "Image2" }
                              << QStringList { "뒤로가기", "시작하기" };
}

void TestAccess::names()
{
    QFETCH(QString, window);
    QFETCH(QStringList, tabOrder);
    QFETCH(QStringList, names);
    GameWindow *w = openActive(testing::windowId(window));
    QVERIFY(w);
    QStringList reached, spoken;
    QWidget *first = nullptr;
    for (int i = 0; i < 8; ++i) {
        press(w, Qt::Key_Tab);
        auto *image = qobject_cast<Image *>(QApplication::focusWidget());
        if (!image)
            continue;
        if (image == first)
            break;
        if (!first)
            first = image;
        QVERIFY2(image->isFocusShown(), qPrintable(image->objectName()));
        reached << image->objectName();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(image);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        spoken << iface->text(QAccessible::Name);
    }
    QCOMPARE(reached, tabOrder);
    QCOMPARE(spoken, names);
    // Only the named areas are buttons; the art and the other click areas are not in the keyboard's way.
    for (Image *image : w->findChildren<Image *>()) {
        if (!tabOrder.contains(image->objectName()))
            QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    }
}

void TestAccess::titleMenu()
{
    // Keys press what clicks press: Enter on 새로운게임 leads to the new-game window, as a click does; the
    // screen reader's press action on 게임불러오기 continues the game.
    GameWindow *title = openActive(WindowId::Title);
    QVERIFY(title);
    auto *newGame = title->control<Image>("a_new");
    // A mouse click leaves no focus frame behind.
    press(title, "a_load", Qt::LeftButton);
    QVERIFY(!title->control<Image>("a_load")->isFocusShown());
    release(title, "a_load", Qt::LeftButton, QPoint(-5, -5)); // not a click

    press(title, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), newGame);
    press(title, Qt::Key_Return);
    QVERIFY(waitFor(WindowId::NewGame));
    QVERIFY(testing::waitUntil([&] { return !windows().window(WindowId::Title); }));
    QCOMPARE(m_created, (QStringList { "main", "newform" }));

    windows().close(WindowId::NewGame);
    QVERIFY(write(kStory, "1"));
    GameWindow *again = openActive(WindowId::Title);
    QAccessibleInterface *load = QAccessible::queryAccessibleInterface(again->control<Image>("a_load"));
    load->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(waitFor(WindowId::Loading));
}

void TestAccess::titleEscape()
{
    GameWindow *title = openActive(WindowId::Title);
    auto *maker = title->control<Image>("a_maker");
    auto *panel = title->control<controls::PictureBox>("Picture1");
    // Escape with nothing to put away opens the game menu; a second Escape closes it, and nothing else has
    // changed.
    QWidget *focus = QApplication::focusWidget();
    press(title, Qt::Key_Escape);
    QVERIFY(Panels::of(title)->menu() && Panels::of(title)->menu()->isOpen());
    press(title, Qt::Key_Escape);
    QVERIFY(!Overlay::anyOpen(title));
    QCOMPARE(QApplication::focusWidget(), focus);
    QTest::qWait(50);
    QCOMPARE(title->state(), GameWindow::State::Open);
    QCOMPARE(m_created, QStringList { "main" });

    // Space on 만든이소개 opens the maker card; Escape puts it away and the keyboard is back on the entry.
    for (int i = 0; i < 3; ++i)
        press(title, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), maker);
    press(title, Qt::Key_Space);
    QVERIFY(panel->isVisible());
    QVERIFY(!maker->isVisible());
    press(title, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(maker->isVisible());
    QCOMPARE(QApplication::focusWidget(), maker);
    QVERIFY(maker->isFocusShown());
    QVERIFY(!Overlay::anyOpen(title)); // the card went away first
    // With the card away, Escape opens the menu.
    press(title, Qt::Key_Escape);
    QVERIFY(Panels::of(title)->menu()->isOpen());
    press(title, Qt::Key_Escape);
    QVERIFY(!Overlay::anyOpen(title));
    QCOMPARE(QApplication::focusWidget(), maker);
    QCOMPARE(title->state(), GameWindow::State::Open);
    QCOMPARE(windows().openWindows().size(), 1);
}

void TestAccess::newGameKeys()
{
    GameWindow *form = openActive(WindowId::NewGame);
    auto *id = form->control<TextBox>("Text1");
    QCOMPARE(QApplication::focusWidget(), id);
    press(form, Qt::Key_Escape);
    QTest::qWait(50);
    QCOMPARE(form->state(), GameWindow::State::Open);

    // Enter in an empty box warns as the start button does, and starts nothing.
    {
        Watcher message([form] { return form->control<Label>("Label1")->text(); });
        press(form, Qt::Key_Return);
        QVERIFY2(message.seen.contains(QStringLiteral("아이디가 공백입니다. 아이디를 써주세요!")),
                 qPrintable(message.seen.join('|')));
    }
    QCOMPARE(m_created, QStringList { "newform" });
    QVERIFY(read(kStory).isEmpty());

    testing::type(id, QStringLiteral("가나다"));
    press(form, Qt::Key_Enter);
    QVERIFY(testing::waitUntil([&] { return m_created.contains(QStringLiteral("load")); }));
    QCOMPARE(read(kName), QStringLiteral("가나다"));
    QCOMPARE(read(kStory), QStringLiteral("1"));
    QCOMPARE(m_created.count(QStringLiteral("load")), 1);
}

void TestAccess::storyKeys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("step3"); // the speaker tag and the lines step 3 shows
    const QStringList intro { "<나오>", "우선 가나다님을 새내기 시티로 보내드리겠습니다." };
    const QStringList city { "<가나다>", "나도 마법을 배우고 싶다.\r\n돈으로 마법도 배워야지.\r\n" };
    QTest::newRow("intro, Enter") << "speaknew"
                                  << "Image2" << int(Qt::Key_Return) << intro;
    QTest::newRow("intro, Space") << "speaknew"
                                  << "Image2" << int(Qt::Key_Space) << intro;
    QTest::newRow("city, keypad Enter") << "newcity"
                                        << "Image3" << int(Qt::Key_Enter) << city;
    QTest::newRow("city, Space") << "newcity"
                                 << "Image3" << int(Qt::Key_Space) << city;
}

void TestAccess::storyKeys()
{
    // A key shows the next step exactly as a click on the advance area does: the same lines, one step per
    // key; Escape opens the game menu and a second Escape closes it, and in between no step is shown and
    // nothing changes.
    QFETCH(QString, window);
    QFETCH(QString, area);
    QFETCH(int, key);
    QFETCH(QStringList, step3);
    QVERIFY(write(kName, "가나다"));
    GameWindow *w = openActive(testing::windowId(window));
    QVERIFY(w);
    auto *advance = w->control<Image>(area.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), advance);
    QVERIFY(!advance->isFocusShown()); // the game put the focus there, not the player
    auto &dialogue = window == QLatin1String("speaknew") ? qobject_cast<IntroWindow *>(w)->dialogue()
                                                         : qobject_cast<CityWindow *>(w)->dialogue();
    QStringList shown;
    connect(&dialogue, &story::Dialogue::stepShown, this, [&](int step) { shown << QString::number(step); });
    const auto lines = [w] {
        QStringList texts;
        for (const Label *label : w->findChildren<Label *>())
            texts << label->text();
        return texts;
    };
    const QStringList linesBefore = lines();
    const QString storyBefore = read(kStory);
    const QStringList musicBefore = testing::log();
    press(w, Qt::Key_Escape);
    QVERIFY(Panels::of(w)->menu() && Panels::of(w)->menu()->isOpen());
    press(w, Qt::Key_Escape);
    QVERIFY(!Overlay::anyOpen(w));
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), advance);
    QVERIFY(shown.isEmpty());
    QCOMPARE(dialogue.counter(), 1);
    QCOMPARE(lines(), linesBefore);
    QCOMPARE(read(kStory), storyBefore);
    QCOMPARE(testing::log(), musicBefore);
    press(w, Qt::Key(key));
    QCOMPARE(shown, QStringList { "2" });
    QCOMPARE(dialogue.counter(), 2);
    // The focus is back on the area after the step, for the next key and for the screen reader.
    QCOMPARE(QApplication::focusWidget(), advance);
    press(w, Qt::Key(key));
    QCOMPARE(shown, (QStringList { "2", "3" }));
    // And the panel says what a click on step 3 makes it say.
    const bool intro = window == QLatin1String("speaknew");
    QCOMPARE((QStringList { w->control<Label>(intro ? "Label1" : "Label2")->text(),
                            w->control<Label>(intro ? "Label2" : "Label3")->text() }),
             step3);
    QCOMPARE(w->state(), GameWindow::State::Open);
}

void TestAccess::keyDuringStep_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("focusElsewhere"); // the keys go to the window, not the area
    QTest::newRow("intro") << "speaknew" << false;
    QTest::newRow("city") << "newcity" << false;
    QTest::newRow("intro, focus on the window") << "speaknew" << true;
    QTest::newRow("city, focus on the window") << "newcity" << true;
}

void TestAccess::keyDuringStep()
{
    // Keys that arrive while a step runs find the area closed, as clicks do: one step per accepted key.
    QFETCH(QString, window);
    QFETCH(bool, focusElsewhere);
    GameWindow *w = openActive(testing::windowId(window));
    auto &dialogue = window == QLatin1String("speaknew") ? qobject_cast<IntroWindow *>(w)->dialogue()
                                                         : qobject_cast<CityWindow *>(w)->dialogue();
    if (focusElsewhere && QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    int extra = 0;
    connect(w->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&] {
        if (extra++ < 10) {
            press(w, Qt::Key_Return);
            press(w, Qt::Key_Space);
            press(w, Qt::Key_Menu);
        }
    });
    press(w, Qt::Key_Space);
    QVERIFY(extra >= 2);
    QCOMPARE(dialogue.counter(), 2);
    QVERIFY(!windows().window(WindowId::Spell));
}

void TestAccess::spellWindowByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("context-menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestAccess::spellWindowByKeyboard()
{
    // The keyboard's right button on the city's dialogue opens the spell window, as a right press does, and
    // leaves the story where it was; the spell box then has the keyboard.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(write(kName, "가나다"));
    GameWindow *city = openActive(WindowId::City);
    auto &dialogue = qobject_cast<CityWindow *>(city)->dialogue();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    GameWindow *spell = windows().window(WindowId::Spell);
    QVERIFY(spell);
    QCOMPARE(dialogue.counter(), 1);
    QVERIFY(testing::waitUntil([&] { return QApplication::focusWidget() == spell->control<TextBox>("Text1"); }));
    // In the intro the same key has nothing to open.
    windows().close(WindowId::Spell);
    GameWindow *intro = openActive(WindowId::Intro);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(qobject_cast<IntroWindow *>(intro)->dialogue().counter(), 1);
    QVERIFY(!windows().window(WindowId::Spell));
}

void TestAccess::dialogueAnnounced()
{
    QVERIFY(write(kName, "가나다"));
    GameWindow *intro = openActive(WindowId::Intro);
    Announcer *announcer = intro->announcer();
    auto *area = intro->control<Image>("Image2");
    QStringList told;
    connect(announcer, &Announcer::told, this, [&](const QString &text) { told << text; });
    // At opening: the guide and her welcome, the lines as they stand, told as a notification.
    const QString welcome
        = QStringLiteral("<나오>\n안녕하세요. 모라벨의 세계에 오신것을 환영합니다.\n"
                         "이제부터 모라벨에 관한 정보를 알려 드리겠습니다.\n다음글을 보시려면 클릭해 주세요.");
    QCOMPARE(announcer->text(), welcome);
    QVERIFY(!announcer->isPending());
    QList<QAccessibleInterface *> notices;
    for (Announcement *notice : intro->findChildren<Announcement *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QVERIFY(!notice->isVisible());
        if (iface->text(QAccessible::Name) == welcome)
            notices << iface;
    }
    QCOMPARE(notices.size(), 1);
    // The area keeps its name and says what the keys do; it does not say the lines again.
    QCOMPARE(accessibleName(area), QStringLiteral("대화"));
    QCOMPARE(QAccessible::queryAccessibleInterface(area)->text(QAccessible::Description),
             QStringLiteral("Enter나 Space를 누르면 이야기가 이어집니다."));
    for (int step = 2; step <= 5; ++step)
        QTest::mouseClick(area, Qt::LeftButton);
    // Once per step, when its lines are all there (step 5 appends its last line after a pause).
    QCOMPARE(
        told,
        (QStringList { "<나오>\n이 모라벨 세계는 도하린에 의해 제작 되었습니다.\n"
                       "자세한 이야기는 도하린의님 집에 가시면 아실거에요.\n전 도하린님의 심부름을 받고 온것이구요..",
                       "<나오>\n우선 가나다님을 새내기 시티로 보내드리겠습니다.", "가나다\n새내기 시티가 뭐죠?",
                       "<나오>\n아, 새내기시티는 초보들이 모라벨 생활을 할수 있도록\n"
                       "돕는 곳이며, 친구들도 많아 만나기 좋은 곳 입니다.\n지금 보이는곳이 새내기 시티랍니다." }));
    // Each notification keeps its words while the next few are said: a screen reader asks for them late.
    QStringList kept;
    for (Announcement *notice : intro->findChildren<Announcement *>())
        kept << QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name);
    kept.sort();
    QStringList last4 = told;
    last4.sort();
    QCOMPARE(kept, last4);
    // A name that looks like markup is told as it is written.
    QVERIFY(write(kName, "<b>나</b>"));
    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(told.last(), QStringLiteral("<b>나</b>\n아. 돈이 없는데 어떻게 하죠?"));
}

void TestAccess::whatTheKeysDo_data()
{
    // What each window tells a screen reader of its keys, the keys named by the key table.
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("control"); // whose description says it; empty: told as the window opens
    QTest::addColumn<QString>("said");
    QTest::newRow("title") << WindowId::Title << QString()
                           << QStringLiteral("Tab으로 메뉴를 고르고 Enter를 누르세요. F1을 누르면 도움말이 열립니다.");
    QTest::newRow("new game") << WindowId::NewGame << QStringLiteral("Text1")
                              << QStringLiteral("아이디를 입력하고 Enter를 누르면 게임이 시작됩니다.");
    QTest::newRow("intro") << WindowId::Intro << QStringLiteral("Image2")
                           << QStringLiteral("Enter나 Space를 누르면 이야기가 이어집니다.");
    QTest::newRow("city") << WindowId::City << QStringLiteral("Image3")
                          << QStringLiteral(
                                 "Enter나 Space를 누르면 이야기가 이어집니다. 메뉴\u00A0키나 Shift+F10을 누르면 "
                                 "마법 사용 창이 열립니다.");
}

void TestAccess::whatTheKeysDo()
{
    QFETCH(WindowId, window);
    QFETCH(QString, control);
    QFETCH(QString, said);
    GameWindow *w = openActive(window);
    QVERIFY(w);
    if (control.isEmpty())
        QCOMPARE(w->announcer()->text(), said);
    else
        QCOMPARE(
            QAccessible::queryAccessibleInterface(w->findChild<QWidget *>(control))->text(QAccessible::Description),
            said);
}

void TestAccess::heldUntilActive()
{
    // A window that is not the active one says nothing until it is, and then only its newest.
    GameWindow *title = openActive(WindowId::Title);
    GameWindow *form = open(WindowId::NewGame);
    title->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(title));
    QStringList told;
    connect(form->announcer(), &Announcer::told, this, [&](const QString &text) { told << text; });
    form->announce(QStringLiteral("하나"));
    form->announce(QStringLiteral("둘"));
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList());
    QVERIFY(form->announcer()->isPending());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QVERIFY(testing::waitUntil([&] { return !told.isEmpty(); }));
    QCOMPARE(told, QStringList { "둘" });
    // Active, it says each at once.
    form->announce(QStringLiteral("셋"));
    QCOMPARE(told, (QStringList { "둘", "셋" }));
}

void TestAccess::loadingCaptionAnnounced()
{
    // Each caption is told once, as it appears; the first with what the window does by itself.
    Pause::setPace(1.0);
    QVERIFY(write(kStory, "1"));
    QStringList told;
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        if (name != "load")
            return;
        GameWindow *loading = windows().window(WindowId::Loading);
        connect(loading->announcer(), &Announcer::told, this, [&](const QString &text) { told << text; });
        loading->activateWindow();
    });
    windows().show(WindowId::Loading);
    QVERIFY(testing::waitUntil([&] { return !windows().window(WindowId::Loading); }, 60000));
    QCOMPARE(told,
             (QStringList { "저장파일불러오는중\n다 불러오면 게임이 저절로 이어집니다.", "캐릭터카드 로드중",
                            "NPC캐릭터로드중", "애니매이션캐릭터로드중", "캐릭터압축중", "기본인터페이스 로드중",
                            "버그 삭제", "기본텍스트로드중", "게임파일내용꺼내오는중", "게임정보 마무리중" }));
}

void TestAccess::spellAnnounced()
{
    // The spell window's box says what to do; the spell, once shown, is told once, whatever is typed after.
    QVERIFY(write(kName, "가나다"));
    QVERIFY(write(kMove, "1"));
    GameWindow *spell = openActive(WindowId::Spell);
    auto *box = spell->control<TextBox>("Text1");
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QStringLiteral("주문"));
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
             QStringLiteral("배운 주문을 입력하세요."));
    QStringList told;
    connect(spell->announcer(), &Announcer::told, this, [&](const QString &text) { told << text; });
    commit(box, QStringLiteral("순간 가"));
    QVERIFY(testing::waitUntil([&] { return !told.isEmpty(); }));
    commit(box, QStringLiteral("나"));
    QTest::qWait(2000);
    QCOMPARE(told, QStringList { "순간이동마법\n이 마법은 순간이동을 하는 마법 입니다." });
}

void TestAccess::inputMethod_data()
{
    QTest::addColumn<QStringList>("events"); // "c:x" commits x, "p:x" composes x, "cp:x|y" commits x composing y
    QTest::addColumn<QString>("shown"); // what the box shows afterwards, the ID that start saves
    QTest::newRow("a syllable composed, committed, the next begun")
        << QStringList { "p:ㄱ", "p:가", "p:각", "c:가", "p:ㄴ" } << "가ㄴ";
    QTest::newRow("a composition given up") << QStringList { "p:ㄱ", "p:가", "c:" } << "";
    QTest::newRow("a composition alone") << QStringList { "p:ㄱ", "p:가" } << "가";
    QTest::newRow("composing the fifth") << QStringList { "c:가나다라", "p:ㅁ", "p:마" } << "가나다라마";
    QTest::newRow("no sixth in composition")
        << QStringList { "c:가", "c:나", "c:다", "c:라", "c:마", "p:ㅂ", "p:바" } << "가나다라마";
    QTest::newRow("no sixth committed") << QStringList {
        "c:가", "c:나", "c:다", "c:라", "c:마", "p:ㅂ", "p:바", "c:바"
    } << "가나다라마";
    QTest::newRow("composing at four, committed as the fifth")
        << QStringList { "c:가나다라", "p:ㅁ", "p:마", "p:맘", "c:맘" } << "가나다라맘";
    QTest::newRow("commit and new composition in one event")
        << QStringList { "c:가나다라", "cp:마|ㅂ", "cp:바|" } << "가나다라마";
    QTest::newRow("a long commit keeps whole characters") << QStringList { "c:가😀나다라마바" } << "가😀나다라";
    QTest::newRow("a syllable of jamo counts once")
        << QStringList { "c:\u1100\u1161\u11A8나다라", "p:ㅁ", "c:마", "c:바" } << "\u1100\u1161\u11A8나다라마";
}

void TestAccess::inputMethod()
{
    QFETCH(QStringList, events);
    QFETCH(QString, shown);
    GameWindow *form = openActive(WindowId::NewGame);
    auto *id = form->control<TextBox>("Text1");
    QVERIFY(id->testAttribute(Qt::WA_InputMethodEnabled));
    for (const QString &e : events) {
        const QString kind = e.section(QLatin1Char(':'), 0, 0);
        const QString value = e.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("c"))
            commit(id, value);
        else if (kind == QLatin1String("p"))
            compose(id, value);
        else
            commit(id, value.section(QLatin1Char('|'), 0, 0), value.section(QLatin1Char('|'), 1));
    }
    QCOMPARE(id->shownText(), shown);
    QVERIFY(controls::visibleLength(id->shownText()) <= 5);
    // Starting saves what the box shows, the syllable still being composed included.
    click(form, "Image2");
    if (shown.isEmpty()) {
        QTest::qWait(100);
        QVERIFY(!m_created.contains(QStringLiteral("load")));
        return;
    }
    QVERIFY(testing::waitUntil([&] { return m_created.contains(QStringLiteral("load")); }));
    QCOMPARE(read(kName), shown);
}

void TestAccess::spellByInputMethod()
{
    // The spell's words, composed and committed syllable by syllable as a Korean input method sends them,
    // reveal the spell and then cast it. The check reads what the box shows: a syllable still being composed
    // counts, and reading it leaves it composing.
    QVERIFY(write(kMove, "1") && write(kName, "가나"));
    GameWindow *spell = openActive(WindowId::Spell);
    QVERIFY(spell);
    auto *box = spell->control<TextBox>("Text1");
    auto *frame = spell->control<controls::Frame>("Frame1");
    auto *timer = spell->control<controls::Timer>("Timer1");
    timer->setEnabled(false); // the test ticks it, while each syllable is being composed
    testing::MessageCatcher catcher;
    const QString words = QStringLiteral("순간 가나방갈로");
    for (int i = 0; i < words.size(); ++i) {
        compose(box, words.mid(i, 1));
        emit timer->ticked();
        QCOMPARE(box->text(), words.left(i));
        QCOMPARE(box->composition(), words.mid(i, 1));
        // Revealed once the box shows "순간", "간" still being composed after "순" included.
        QCOMPARE(frame->title(), i >= 1 ? QStringLiteral("순간이동마법") : QStringLiteral("마법설명"));
        // Cast by the last syllable while it is still being composed.
        QCOMPARE(catcher.texts, i == words.size() - 1 ? QStringList { "방으로 이동중 입니다." } : QStringList {});
        commit(box, words.mid(i, 1));
    }
    QCOMPARE(box->text(), words);
}

MORASTORY_TEST_MAIN(TestAccess)
#include "tst_access.moc"
