// The spell window: opened from the city by the right button, the same window shown again and brought to the
// front with the keyboard, which its ticks never take; the spell check on every tick, revealing the spell and
// casting it, by UTF-16 order; one message at a time.

#include "layouts/controls/frame.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "story/dialogue.h"
#include "testsupport.h"
#include "windows/city/citywindow.h"
#include "windows/spell/spellwindow.h"

#include <QFile>
#include <QLocale>
#include <QMessageBox>

using controls::Image;
using controls::Label;
using controls::TextBox;
using namespace savedrecord;

namespace {

const QStringList kInitial { "마법설명", "마법설명이 여기에 보입니다." };
const QStringList kRevealed { "순간이동마법", "이 마법은 순간이동을 하는 마법 입니다. " };

// What the frame and its description say.
QStringList told(GameWindow *spell)
{
    return { spell->control<controls::Frame>("Frame1")->title(), spell->control<Label>("Label1")->text() };
}

// One tick of the spell window's timer, given by the test.
void tick(GameWindow *spell)
{
    emit spell->control<controls::Timer>("Timer1")->ticked();
}

} // namespace

class TestSpell : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_game.reset(); }

    void rightButton();
    void keyboard();
    void spell_data();
    void spell();
    void revealStays();
    void oneMessageAtATime();

private:
    // The spell window with its timer stopped: every tick is one the test gives.
    GameWindow *openSpell()
    {
        auto *spell = open<SpellWindow>(WindowId::Spell);
        if (spell)
            spell->control<controls::Timer>("Timer1")->setEnabled(false);
        return spell;
    }
};

void TestSpell::initTestCase()
{
    // The players' own locale, where an ordering by the language's rules would differ from the spell's.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
}

void TestSpell::init()
{
    freshGame();
}

void TestSpell::rightButton()
{
    auto *city = open<CityWindow>(WindowId::City);
    click(city, "Image3", Qt::RightButton);
    QVERIFY(windows().window(WindowId::Spell));
    QCOMPARE(city->dialogue().counter(), 1);
    // Again: the same spell window, shown again.
    GameWindow *spell = windows().window(WindowId::Spell);
    spell->hide();
    click(city, "Image3", Qt::RightButton);
    QCOMPARE(windows().window(WindowId::Spell), spell);
    QVERIFY(spell->isVisible());
    QCOMPARE(m_created.count(QStringLiteral("magic")), 1);
    QCOMPARE(city->dialogue().counter(), 1);
}

void TestSpell::keyboard()
{
    // The right press hands the keyboard to the spell box, the first time and every time after, also when the
    // player had gone back to the city; a tick keeps the window in view but leaves the keyboard to the city,
    // whose Enter and Space go on with the story.
    QVERIFY(write(kMove, "1") && write(kName, "가"));
    auto *city = open<CityWindow>(WindowId::City);
    city->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(city));
    auto *area = city->control<Image>("Image3");
    QTest::mouseClick(area, Qt::RightButton);
    auto *spell = qobject_cast<SpellWindow *>(windows().window(WindowId::Spell));
    QVERIFY(spell);
    spell->control<controls::Timer>("Timer1")->setEnabled(false);
    auto *box = spell->control<TextBox>("Text1");
    // Waited for as the game sees it: the spell window belongs to the city, and a window counts as active
    // (QWindow::isActive()) whenever the other of the two is.
    QTRY_COMPARE(QApplication::activeWindow(), spell);
    QCOMPARE(QApplication::focusWidget(), box);
    box->setText(QStringLiteral("순간"));

    city->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), city);
    tick(spell);
    QCoreApplication::processEvents();
    QCOMPARE(told(spell), kRevealed);
    QCOMPARE(QApplication::activeWindow(), city);
    QCOMPARE(QApplication::focusWidget(), area);

    QTest::mouseClick(area, Qt::RightButton);
    QTRY_COMPARE(QApplication::activeWindow(), spell);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(m_created.count(QStringLiteral("magic")), 1);
}

void TestSpell::spell_data()
{
    QTest::addColumn<QString>("move"); // "-": absent
    QTest::addColumn<QString>("name"); // "-": absent
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("revealed");
    QTest::addColumn<bool>("message");
    QTest::newRow("empty") << "1"
                           << "가나다"
                           << "" << false << false;
    QTest::newRow("순") << "1"
                        << "가나다"
                        << "순" << false << false;
    QTest::newRow("순간") << "1"
                          << "가나다"
                          << "순간" << true << false;
    QTest::newRow("the first words") << "1"
                                     << "가나다"
                                     << "순간 가나" << true << false;
    QTest::newRow("the spell words") << "1"
                                     << "가나다"
                                     << "순간 가나다방갈로" << true << true;
    QTest::newRow("the spell words and more") << "1"
                                              << "가나다"
                                              << "순간 가나다방갈로요" << true << true;
    QTest::newRow("하 orders after 순") << "1"
                                        << "가나다"
                                        << "하" << true << true;
    QTest::newRow("순간 then a syllable") << "1"
                                          << "가나다"
                                          << "순간가" << true << true;
    // In UTF-16 units: 'B' (0x42) before 'a' (0x61), whatever a dictionary says.
    QTest::newRow("B orders before a") << "1"
                                       << "a"
                                       << "순간 B" << true << false;
    // 😀 is U+1F600, the units 0xD83D 0xDE00: U+FF01 comes after it unit by unit, though before it by code point.
    QTest::newRow("！ orders after 😀's first unit") << "1"
                                                    << "😀"
                                                    << "순간 ！" << true << true;
    QTest::newRow("move 0") << "0"
                            << "가나다"
                            << "순간 가나다방갈로" << false << false;
    QTest::newRow("move absent") << "-"
                                 << "가나다"
                                 << "순간 가나다방갈로" << false << false;
    for (const char *move : { "01", " 1", "1.0", "1 " })
        QTest::addRow("move '%s'", move) << move << "가나다"
                                         << "순간 가나다방갈로" << false << false;
    QTest::newRow("name absent") << "1"
                                 << "-"
                                 << "순간 방갈로" << true << true;
    QTest::newRow("markup in the name") << "1"
                                        << "<b>"
                                        << "순간 <b>방갈로" << true << true;
}

void TestSpell::spell()
{
    QFETCH(QString, move);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, revealed);
    QFETCH(bool, message);
    if (move != QLatin1String("-"))
        QVERIFY(write(kMove, move));
    if (name != QLatin1String("-"))
        QVERIFY(write(kName, name));
    GameWindow *spell = openSpell();
    QVERIFY(spell);
    QCOMPARE(spell->focusWidget(), spell->control<TextBox>("Text1"));
    spell->control<TextBox>("Text1")->setText(typed);
    testing::MessageCatcher catcher;
    spell->hide();
    tick(spell);
    QCOMPARE(told(spell), revealed ? kRevealed : kInitial);
    QCOMPARE(catcher.texts, message ? QStringList { "방으로 이동중 입니다." } : QStringList {});
    // Every tick ends by showing the window, whatever the check found.
    QVERIFY(spell->isVisible());
}

void TestSpell::revealStays()
{
    // Revealed once, the spell stays revealed whatever is typed after; the window opened again starts from
    // its layout's texts.
    QVERIFY(write(kMove, "1") && write(kName, "가"));
    GameWindow *spell = openSpell();
    auto *box = spell->control<TextBox>("Text1");
    box->setText(QStringLiteral("순간"));
    tick(spell);
    QCOMPARE(told(spell), kRevealed);
    box->clear();
    tick(spell);
    QCOMPARE(told(spell), kRevealed);

    spell->close();
    QVERIFY(!windows().window(WindowId::Spell));
    spell = openSpell();
    QCOMPARE(m_created.count(QStringLiteral("magic")), 2);
    QCOMPARE(told(spell), kInitial);
    QCOMPARE(spell->control<TextBox>("Text1")->text(), QString());
}

void TestSpell::oneMessageAtATime()
{
    // Ticks that fall due while the message is open run no check: never a second box over the first. The
    // check remembers nothing, so the next tick after the box is closed shows it again.
    QVERIFY(write(kMove, "1") && write(kName, "가"));
    GameWindow *spell = openSpell();
    spell->control<TextBox>("Text1")->setText(QStringLiteral("순간 가방갈로"));
    bool tickedWhileOpen = false;
    // Runs inside the message's own event loop, before the catcher closes it.
    QMetaObject::invokeMethod(
        this,
        [&] {
            tickedWhileOpen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
            for (int i = 0; i < 3; ++i)
                tick(spell);
        },
        Qt::QueuedConnection);
    testing::MessageCatcher catcher;
    tick(spell);
    QVERIFY(tickedWhileOpen);
    QCOMPARE(catcher.texts, QStringList { "방으로 이동중 입니다." });
    QCOMPARE(catcher.mostAtOnce, 1);
    tick(spell);
    QCOMPARE(catcher.texts, (QStringList { "방으로 이동중 입니다.", "방으로 이동중 입니다." }));
}

MORASTORY_TEST_MAIN(TestSpell)
#include "tst_spell.moc"
