// The story windows clicked through with real mouse events: every step's speaker and lines, the pictures
// and where they stand, the item panel, the music and the saves; one step per accepted click whatever the
// player does meanwhile; and the intro handing over to the city exactly once.

#include "layouts/controls.h"
#include "story/dialogue.h"
#include "testsupport.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"

#include <QFile>

using controls::Image;
using controls::Label;
using controls::PictureBox;
using namespace savedrecord;
using testing::log;

namespace {

// Clicks through the intro and the city in a real game and compares the controls after each step
// with fixed expectations, which Seen holds as pairs of speaker and text for the intro. A window
// opens already showing step 1, so the first click shows step 2. A step runs to its end inside the
// mouse click, which is why most checks follow the click without waiting. Texts that must be read
// during a step are taken from the dialogue's stepShown signal. Every test starts with the record
// deleted, so values it needs are written before open().
struct Seen
{
    QString speaker;
    QString text;
};

// Qt sends the release to the widget that took the press, even when the pointer has left it. The
// area therefore gets both events, the second at (-50, -50), outside its bounds.
void pressLeftWithoutClick(Image *area)
{
    // The button goes down on the area and comes up outside it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), area->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-50, -50), area->mapToGlobal(QPointF(-50, -50)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &release);
}

} // namespace

class TestStory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void intro_data();
    void intro();
    void introItemPanel();
    void city();
    void quickClicksRunOneStep();
    void pressesThatAreNotClicksSkipSteps();

private:
    // Gives null if the window is not of class W, so the type passed must fit the name.
    template<class W>
    W *open(const char *name)
    {
        m_game->windows().show(QString::fromLatin1(name));
        return qobject_cast<W *>(m_game->windows().window(QString::fromLatin1(name)));
    }

    std::unique_ptr<Game> m_game;
    QStringList m_created;
};

void TestStory::init()
{
    QFile::remove(location());
    log().clear();
    m_created.clear();
    m_game = testing::makeGame(0.02);
    // Counts creations, not showings, so a window that is shown again adds nothing to the list.
    connect(&m_game->windows(), &WindowManager::windowCreated, this, [this](const QString &n) { m_created << n; });
}

void TestStory::intro_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("가나다") << "가나다";
    QTest::newRow("no saved name") << QString();
    QTest::newRow("spaces and angle brackets") << " <a> ";
    // The expected texts are built from the raw name, so trimming, escaping or rendering it as
    // markup anywhere on the way would fail this row or the one above.
    QTest::newRow("markup stays text") << "<b>x</b>&amp;";
}

void TestStory::intro()
{
    QFETCH(QString, name);
    // A null name writes nothing, so the key stays absent from the record.
    if (!name.isNull())
        QVERIFY(write(kName, name));
    auto *intro = open<IntroWindow>("speaknew");
    QVERIFY(intro);
    auto *area = intro->control<Image>("Image2");
    auto *tag = intro->control<Label>("Label1");
    auto *text = intro->control<Label>("Label2");
    auto *guide = intro->control<Image>("Image1");
    auto *player = intro->control<Image>("Image3");
    auto *town = intro->control<Image>("Image4");
    auto *top = intro->control<PictureBox>("Picture2");
    auto *bottom = intro->control<PictureBox>("Picture3");
    QCOMPARE(text->text(), QStringLiteral("안녕하세요. 모라벨의 세계에 오신것을 환영합니다.\r\n"
                                          "이제부터 모라벨에 관한 정보를 알려 드리겠습니다.\r\n다음글을 보시려면 클릭해 주세요."));
    QCOMPARE(tag->text(), QStringLiteral("<나오>"));

    // The intro shows the player's name as the speaker without angle brackets, unlike the city.
    // With no saved name both the tag and the name's place in the text are expected to be empty.
    const QString n = name;
    const QList<Seen> steps = {
        {"<나오>", "이 모라벨 세계는 도하린에 의해 제작 되었습니다.\r\n자세한 이야기는 도하린의님 집에 가시면 아실거에요.\r\n"
                 "전 도하린님의 심부름을 받고 온것이구요.."},
        {"<나오>", "우선 " + n + "님을 새내기 시티로 보내드리겠습니다."},
        {n, "새내기 시티가 뭐죠?"},
        {"<나오>", "아, 새내기시티는 초보들이 모라벨 생활을 할수 있도록\r\n돕는 곳이며, 친구들도 많아 만나기 좋은 곳 입니다.\r\n"
                 "지금 보이는곳이 새내기 시티랍니다."},
        {n, "아. 돈이 없는데 어떻게 하죠?"},
        {"<나오>", "제가 모라벨의 화폐인 5만삥을 드립니다. \r\n직업을 통해 돈은 버실수 있습니다.\r\n또한 돈으로 할 수 있는게 많습니다."},
        {"<나오>", "즐거운 여행 하시구요. 언젠가 제가 필요하면 찾아가겠습니다.\r\n그리고 저는 도하린님 집에 많이 있으니 놀러 오세요.\r\n"
                 "도하린님의 집은 삐에로시티 리치빌 입니다."},
        {"<나오>", "이제부터 10년후 새내기시티에서 기본과정을 마무리한뒤\r\n세상으로 나올것 입니다.^^ 그럼 안녕히 계세요."},
    };
    // Turns null when the window is destroyed, which is what the wait after the loop looks for.
    QPointer<IntroWindow> w = intro;
    // Clicks while the window fades out after its last step open no second city window.
    int lateClicks = 0;
    // The count goes up before the click, so an alpha change raised from within that click cannot
    // exceed the limit of five. Checking for exactly five afterwards proves that the late clicks
    // really happened.
    connect(intro, &GameWindow::alphaChanged, this, [&] {
        if (w && w->state() == GameWindow::State::Closing && lateClicks < 5) {
            ++lateClicks;
            QTest::mouseClick(area, Qt::LeftButton);
        }
    });
    for (int i = 0; i < steps.size(); ++i) {
        // The list starts at the first click: i = 0 is step 2 and i = 7 is step 9, the last.
        const int step = i + 2;
        if (step == 9) {
            // The last step closes the bars, then the window, and opens the city.
            connect(&intro->dialogue(), &story::Dialogue::stepShown, this, [&] {
                QCOMPARE(top->twipsHeight(), 2310.0);
                QCOMPARE(bottom->twipsHeight(), 2370.0);
                QCOMPARE(bottom->top(), 2400.0);
                // At 15 twips to the pixel, the top of 2400 is 160 pixels and the height of 2370
                // is 158, which add up to 318.
                QCOMPARE(bottom->y() + bottom->height(), 318);
                QVERIFY(!intro->control<PictureBox>("Picture4")->isVisible());
                QCOMPARE(tag->text(), steps[i].speaker);
                QCOMPARE(text->text(), steps[i].text);
            });
        }
        QTest::mouseClick(area, Qt::LeftButton);
        if (step == 9)
            break;
        QCOMPARE(intro->control<Label>("texts")->text(), QString::number(step));
        QCOMPARE(tag->text(), steps[i].speaker);
        QCOMPARE(text->text(), steps[i].text);
        QCOMPARE(text->foreColour(), QColor(Qt::black));
        QVERIFY(area->isEnabled());
        if (step == 4) {
            // The guide stands 180 twips beyond the left edge for this one step and is back at 660
            // in the next.
            QCOMPARE(guide->left(), -180.0);
            QVERIFY(player->isVisibleTo(intro));
        }
        if (step == 5) {
            QCOMPARE(player->left(), 6560.0);
            QCOMPARE(town->left(), 1800.0);
            QCOMPARE(guide->left(), 660.0);
            QVERIFY(town->isVisibleTo(intro));
        }
        if (step == 7)
            QVERIFY(intro->control<PictureBox>("Picture4")->isVisible());
    }
    QVERIFY(testing::waitUntil([&] { return w.isNull(); }));
    QCOMPARE(lateClicks, 5);
    QCOMPARE(m_game->windows().openWindows(), QStringList{"newcity"});
    QCOMPARE(m_created.count(QStringLiteral("newcity")), 1);
}

void TestStory::introItemPanel()
{
    auto *intro = open<IntroWindow>("speaknew");
    auto *area = intro->control<Image>("Image2");
    // Six clicks lead from step 1 to step 7, the step that shows the panel.
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(area, Qt::LeftButton);
    auto *panel = intro->control<PictureBox>("Picture4");
    QVERIFY(panel->isVisible());
    // Dragged by any part of it but the close box, with either button; the close box hides it.
    auto *handle = intro->control<Image>("Image6");
    const QPoint origin = panel->pos();
    QTest::mousePress(handle, Qt::RightButton, {}, QPoint(50, 80));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 90), handle->mapToGlobal(QPointF(40, 90)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::RightButton, {}, QPoint(40, 90));
    // The pointer went from (50, 80) to (40, 90), so the panel moves by (-10, 10), and the release
    // adds nothing to that.
    QCOMPARE(panel->pos(), origin + QPoint(-10, 10));
    QVERIFY(panel->isVisible());
    QTest::mouseClick(intro->control<Image>("Image5"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    // This click runs step 8, which must not bring the closed panel back.
    QTest::mouseClick(area, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
}

void TestStory::city()
{
    QVERIFY(write(kName, "가나다") && write(kMove, "0") && write(kStory, "1"));
    auto *city = open<CityWindow>("newcity");
    QVERIFY(city);
    QCOMPARE(read(kStory), QStringLiteral("2"));
    auto *area = city->control<Image>("Image3");
    auto *tag = city->control<Label>("Label2");
    auto *text = city->control<Label>("Label3");
    QVERIFY(city->control<PictureBox>("Picture1")->isVisible());
    QVERIFY(!city->control<Image>("Image1")->isVisible() && !city->control<Image>("Image2")->isVisible());
    QVERIFY(city->control<Image>("Image4")->isVisible());
    QCOMPARE(tag->text(), QStringLiteral("<가나다>"));
    QCOMPARE(text->text(), QStringLiteral("아.. 나는 캐리직장을 얻었다.\r\n그나마 나오님이 준 오만삥도 다 사용해 버렸다."));
    QVERIFY(log().contains(QStringLiteral("newcity open year.mid")));

    QMap<int, QString> tags, lines;
    // Keeps the texts as they stand when each step is shown. Step 1 came before this connection,
    // so steps 2 to 26 give the 25 entries checked below.
    connect(&city->dialogue(), &story::Dialogue::stepShown, this, [&](int step) {
        tags[step] = tag->text();
        lines[step] = text->text();
    });
    // Listed from the topmost scene down, so the first visible one is what the player sees. At
    // step 6 both Image5 and Image4 are visible and the answer is Image5.
    const QString front[] = {"Image7", "Image6", "Image5", "Image4"};
    auto frontScene = [&] {
        for (const QString &name : front) {
            if (city->findChild<Image *>(name)->isVisible())
                return name;
        }
        return QString();
    };
    QMap<int, QString> scenes;
    for (int step = 2; step <= 26; ++step) {
        QTest::mouseClick(area, Qt::LeftButton);
        QCOMPARE(city->dialogue().counter(), step);
        scenes[step] = frontScene();
        if (step == 19 || step == 25)
            QVERIFY(city->control<PictureBox>("Picture4")->isVisible());
        if (step == 23)
            QVERIFY(!city->control<PictureBox>("Picture4")->isVisible());
        // Still 0 here but 1 after the loop, so it is step 26 that grants the spell in the record.
        if (step == 25)
            QCOMPARE(read(kMove), QStringLiteral("0"));
    }
    QCOMPARE(lines.size(), 25);
    QCOMPARE(tags[2], QStringLiteral("<가나다>"));
    QCOMPARE(tags[6], QStringLiteral("<아파트경비:루파>"));
    QCOMPARE(lines[6].section("\r\n", 0, 0), QStringLiteral("가나다니마. 집값 내셔야져!"));
    QCOMPARE(tags[13], QStringLiteral("<물건사는사람>"));
    QCOMPARE(tags[17], QStringLiteral("<도하린>"));
    // Texts that end with an appended empty line keep their trailing line break.
    QCOMPARE(lines[3], QStringLiteral("나도 마법을 배우고 싶다.\r\n돈으로 마법도 배워야지.\r\n"));
    QCOMPARE(lines[11], QStringLiteral("얼렁 잠자고 내일 생각하지 모,,\r\n"));
    QCOMPARE(lines[23], QStringLiteral("현재 제가 소환할 힘이 지금 없어서;; \r\n아! 마법책 한권을 드리겠습니다."));
    QCOMPARE(lines[26], QStringLiteral("현재 가나다님 방에가시려면\r\n순간 가나다방갈로 라고 하시면 됩니다.\r\n"
                                       "이제 사용해보시구요~ 이제 이별해야겠네요."));
    // A later scene covers the earlier, which stays beneath it.
    QCOMPARE(scenes[5], QStringLiteral("Image4"));
    QCOMPARE(scenes[6], QStringLiteral("Image5"));
    QCOMPARE(scenes[10], QStringLiteral("Image6"));
    QCOMPARE(scenes[12], QStringLiteral("Image7"));
    QVERIFY(city->control<Image>("Image4")->isVisible() && city->control<Image>("Image5")->isVisible());
    // The item panel shows the spell permit; the music changed at step 12 and loops the new piece.
    QCOMPARE(city->control<Label>("Label4")->text(), QStringLiteral("순간이동마법권"));
    QCOMPARE(city->control<Label>("Label1")->text(),
             QStringLiteral("이제 모라벨의 고급 마법인 순간이동 마법권한을 받게 되었습니다. 축하드립니다^^"));
    QCOMPARE(read(kMove), QStringLiteral("1"));
    QCOMPARE(testing::playerOf(city)->fileName().section('/', -1), QStringLiteral("sp.mid"));
    QVERIFY(log().contains(QStringLiteral("newcity stop year.mid")));
    QCOMPARE(city->volumeControl()->volume(), 100);
    // Emptied so that the last entry can come from nothing but the end of the piece reached next.
    log().clear();
    testing::playerOf(city)->reach(500, 500);
    QCOMPARE(log().last(), QStringLiteral("newcity Play sp.mid"));

    // After the last step, clicks only acknowledge; the counter keeps growing.
    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(city->dialogue().counter(), 27);
    QCOMPARE(text->text(), lines[26]);

    // Closing: the steep volume fall, then the music stops and the volume is back at 100.
    QList<int> volumes;
    connect(city->volumeControl(), &VolumeControl::volumeChanged, this, [&](int v) { volumes << v; });
    m_game->windows().close(city);
    // The eighteenth change. Falling from 100 to -170 in 18 even changes takes 15 each, and the
    // value is not held at zero.
    QCOMPARE(volumes.at(17), -170);
    QCOMPARE(volumes.last(), 100);
}

void TestStory::quickClicksRunOneStep()
{
    auto *intro = open<IntroWindow>("speaknew");
    auto *area = intro->control<Image>("Image2");
    // Clicks that arrive during a step find the area disabled.
    int extra = 0;
    // The ticks come while the step waits, so these clicks land in the middle of it. The counter
    // goes on past ten although the clicking stops, and the check for at least two shows that the
    // step was really interrupted.
    connect(intro->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&] {
        if (extra++ < 10)
            QTest::mouseClick(area, Qt::LeftButton);
    });
    QTest::mouseClick(area, Qt::LeftButton);
    QVERIFY(extra >= 2);
    QCOMPARE(intro->dialogue().counter(), 2);

    auto *city = open<CityWindow>("newcity");
    auto *cityArea = city->control<Image>("Image3");
    int more = 0;
    connect(city->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&] {
        if (more++ < 10) {
            QTest::mouseClick(cityArea, Qt::LeftButton);
            QTest::mouseClick(cityArea, Qt::RightButton);
        }
    });
    QTest::mouseClick(cityArea, Qt::LeftButton);
    QCOMPARE(city->dialogue().counter(), 2);
    // The right clicks sent during the step were refused too, or the spell window would be open.
    QVERIFY(!m_game->windows().window(QStringLiteral("magic")));
}

void TestStory::pressesThatAreNotClicksSkipSteps()
{
    QVERIFY(write(kName, "가"));
    auto *city = open<CityWindow>("newcity");
    auto *area = city->control<Image>("Image3");
    pressLeftWithoutClick(area);
    // The counter rises from 1 to 2 even though the press never became a click, while showing a
    // step needs the full click. The text therefore stays at step 1, and the next click counts to
    // 3 and shows that step.
    QCOMPARE(city->dialogue().counter(), 2); // no step ran
    QCOMPARE(city->control<Label>("Label3")->text(), QStringLiteral("아.. 나는 캐리직장을 얻었다.\r\n그나마 나오님이 준 오만삥도 다 사용해 버렸다."));
    QTest::mouseClick(area, Qt::LeftButton);
    // Step 2 was skipped: this click showed step 3.
    QCOMPARE(city->dialogue().counter(), 3);
    QCOMPARE(city->control<Label>("Label3")->text(), QStringLiteral("나도 마법을 배우고 싶다.\r\n돈으로 마법도 배워야지.\r\n"));
}

MORASTORY_TEST_MAIN(TestStory)
#include "tst_story.moc"
