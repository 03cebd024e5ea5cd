// The story windows clicked through with real mouse events: every step's speaker and lines, as text and
// drawn as text, the pictures and where they stand, the item panel, the effects and the moment each one
// starts, the acknowledgement's colours, the music and volume around the fades, and the saves; one step per
// accepted click whatever the player does meanwhile; and the intro handing over to the city exactly once.

#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/timer.h"
#include "story/dialogue.h"
#include "testsupport.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <functional>

using controls::Image;
using controls::Label;
using controls::PictureBox;
using namespace savedrecord;
using testing::log;

namespace {

struct Seen
{
    QString speaker;
    QString text;
};

// The tables keep a step to a row, its lines unbroken.
// clang-format off
// The intro's speaker tag and lines after start-up (1) and after each step, for a saved name.
QMap<int, Seen> introLines(const QString &n)
{
    return {
        {1, {"<나오>", "안녕하세요. 모라벨의 세계에 오신것을 환영합니다.\r\n이제부터 모라벨에 관한 정보를 알려 드리겠습니다.\r\n"
                    "다음글을 보시려면 클릭해 주세요."}},
        {2, {"<나오>", "이 모라벨 세계는 도하린에 의해 제작 되었습니다.\r\n자세한 이야기는 도하린의님 집에 가시면 아실거에요.\r\n"
                    "전 도하린님의 심부름을 받고 온것이구요.."}},
        {3, {"<나오>", "우선 " + n + "님을 새내기 시티로 보내드리겠습니다."}},
        {4, {n, "새내기 시티가 뭐죠?"}},
        {5, {"<나오>", "아, 새내기시티는 초보들이 모라벨 생활을 할수 있도록\r\n돕는 곳이며, 친구들도 많아 만나기 좋은 곳 입니다.\r\n"
                    "지금 보이는곳이 새내기 시티랍니다."}},
        {6, {n, "아. 돈이 없는데 어떻게 하죠?"}},
        {7, {"<나오>", "제가 모라벨의 화폐인 5만삥을 드립니다. \r\n직업을 통해 돈은 버실수 있습니다.\r\n또한 돈으로 할 수 있는게 많습니다."}},
        {8, {"<나오>", "즐거운 여행 하시구요. 언젠가 제가 필요하면 찾아가겠습니다.\r\n그리고 저는 도하린님 집에 많이 있으니 놀러 오세요.\r\n"
                    "도하린님의 집은 삐에로시티 리치빌 입니다."}},
        {9, {"<나오>", "이제부터 10년후 새내기시티에서 기본과정을 마무리한뒤\r\n세상으로 나올것 입니다.^^ 그럼 안녕히 계세요."}},
    };
}

// The city's speaker tag and lines after start-up (1) and after each step, for a saved name.
QMap<int, Seen> cityLines(const QString &n)
{
    const QString player = "<" + n + ">";
    const QString guard = "<아파트경비:루파>";
    const QString buyer = "<물건사는사람>";
    const QString maker = "<도하린>";
    return {
        {1, {player, "아.. 나는 캐리직장을 얻었다.\r\n그나마 나오님이 준 오만삥도 다 사용해 버렸다."}},
        {2, {player, "이제야 일을 끝냈군. 철광석 가격은 왜이렇게 싸지=_=.\r\n좀 비싸게 팔아야 이득이 남는데.. 내일은 쇼팽시티가서\r\n"
                     "철광석 좀 팔고 와야겠다.ㅎ"}},
        {3, {player, "나도 마법을 배우고 싶다.\r\n돈으로 마법도 배워야지.\r\n"}},
        {4, {player, "이 동네에는 「엘리트:마법학원」이 있다.\r\n그곳은 갑부집 아들들만 다닌다구 한다.ㅎ\r\n"}},
        {5, {player, "오늘은 피곤해서 집에가서 잠자야겠다.\r\n돈벌면 엘리트 마법학원을 다녀야지 ㅎ\r\n"}},
        {6, {guard, n + "니마. 집값 내셔야져!\r\n제가 넘 착해서 3일 더 기간 드리겠어영!\r\n내지 않으시면 쫒아낼줄알ㅇ ㅏ ㅎㅎ"}},
        {7, {player, "네.. 철광석 팔아서 갚도록 할께요..ㅠㅠ."}},
        {8, {guard, "즐. 밀린돈이 얼마나 많은지 아십니까?\r\n밀린 아파트세가 이자까지해서 60만원이 되거덩\r\n"}},
        {9, {player, "잉. 내 패션을 보구 말해"}},
        {10, {player, "이방과 이별해야된다니 넘 슬프네...\r\n내일 다른집 하나 구해봐야겠어ㅎ.\r\n"}},
        {11, {player, "얼렁 잠자고 내일 생각하지 모,,\r\n"}},
        {12, {player, "철광석 팔아요!! 철광석 사세요!!\r\n철광석 100개에 40만원!! 매우 싸여.\r\n님들아 사세여."}},
        {13, {buyer, "What's your name?\r\nMy name is abc.\r\n"}},
        {14, {player, "혹시, 도하린님 이세요?"}},
        {15, {buyer, "어떻게 아셨어요?\r\n"}},
        {16, {player, "정신나간 짓을 하길래 도하린님인지 알았어요.\r\n신문에서 정신병원에 자주 드나드신다고 들엇거든여.\r\n"}},
        {17, {maker, "아네; ㅡㅡ;; ^^;;"}},
        {18, {maker, "오.. 집값을 못내셨군요. 전 척 보면 압니다! ^^;\r\n흠. 그럼 제가 집값을 내 드리겠습니다.\r\n"}},
        {19, {maker, "그리고 집값은 웨이터 시켜서 보내드리겠구요..\r\n그 철광석도 살게요^^\r\n"}},
        {20, {player, "정말로 감사해요 흑흑ㅠㅠㅠ"}},
        {21, {maker, "시간 나시면 언제 놀러오세요~^^\r\n전 집을 수리해야되는 관계로.. 그럼 안녕히계세요~"}},
        {22, {player, "앗! 도하린님 죄송한데요. 저희집으로 소환시켜 주시면 안될까요?"}},
        {23, {maker, "현재 제가 소환할 힘이 지금 없어서;; \r\n아! 마법책 한권을 드리겠습니다."}},
        {24, {maker, "이 책은 순간이동에 관한 책이에요.\r\n순간이동 마법은 말 그대로 순간이동 하는 마법입니다.\r\n"
                     "순간이동의 좌표가 다르니 배우시면 됩니다."}},
        {25, {maker, "아이템 받으셨나요?\r\n마법을 사용하시려면 현재 대화창의 오른쪽을 누르시면 됩니다."}},
        {26, {maker, "현재 " + n + "님 방에가시려면\r\n순간 " + n + "방갈로 라고 하시면 됩니다.\r\n"
                     "이제 사용해보시구요~ 이제 이별해야겠네요."}},
    };
}

// Every effect the story plays, in the order it plays them, and what the window shows as it starts: the
// speaker tag of one step and the lines of one step (a step's own or the one before, whichever the step
// has set by then), the front scene picture (city only), the item panel and the opacity.
struct EffectAt
{
    const char *window;
    int step;
    const char *file;
    int tagOf;
    int linesOf;
    const char *scene;
    bool panel;
    int alpha;
};

const EffectAt kEffects[] = {
    {"speaknew", 7, "change.wav", 6, 6, "", true, 255}, // after the panel, before the tag and lines
    {"speaknew", 7, "money.wav", 7, 7, "", true, 255},  // last
    {"newcity", 6, "change.wav", 6, 6, "Image5", false, 255}, // after the new scene has faded in
    {"newcity", 7, "cry1.wav", 6, 6, "Image5", false, 255},
    {"newcity", 9, "cry2.wav", 8, 8, "Image5", false, 255},
    {"newcity", 10, "cry1.wav", 10, 9, "Image5", false, 0}, // faded out, between the tag and the lines
    {"newcity", 15, "harina.wav", 15, 14, "Image7", false, 255}, // between the tag and the lines
    {"newcity", 17, "harina.wav", 16, 16, "Image7", false, 255},
    {"newcity", 19, "money.wav", 18, 18, "Image7", true, 255}, // once the panel is up
    {"newcity", 20, "cry1.wav", 19, 19, "Image7", true, 255},
};

// clang-format on

QString shownWithEffect(const QString &file, int step, const Seen &seen, const QString &scene, bool panel, int alpha)
{
    return file + " at step " + QString::number(step) + ": opacity " + QString::number(alpha)
        + (scene.isEmpty() ? QString() : " / scene " + scene) + " / item panel " + (panel ? "shown" : "hidden") + " / "
        + seen.speaker + " / " + QString(seen.text).replace("\r\n", " | ");
}

// The city's scene picture in front: a later scene lies above the earlier ones.
QString frontScene(const GameWindow *city)
{
    for (const char *name : { "Image7", "Image6", "Image5", "Image4" }) {
        if (city->control<Image>(name)->isVisible())
            return QLatin1String(name);
    }
    return QString();
}

// The label as drawn, beside its text drawn as plain text by a label of the same font, colours, size and
// alignment: the two are alike only if the label draws its text as text, whatever markup it holds.
std::pair<QImage, QImage> drawnAndPlain(Label *label)
{
    QLabel plain(label->parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setMargin(label->margin());
    plain.setIndent(label->indent());
    plain.setGeometry(label->geometry());
    plain.setText(label->QLabel::text());
    return { label->grab().toImage(), plain.grab().toImage() };
}

// What a screen reader is told a label says.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Puts what a window does into testing::log(), beside its music commands: "wait 0.03", "volume 95",
// "alpha 240"; "show Image7" when a watched picture appears; and "lines of step 12" when the dialogue has
// come to show a step's lines, noted before the next thing the window does.
class EventLog : public QObject
{
public:
    explicit EventLog(GameWindow *window)
        : QObject(window)
    {
        connect(window, &GameWindow::waitStarted, this, [this](double s) { note("wait " + QString::number(s)); });
        connect(window->volumeControl(), &VolumeControl::volumeChanged, this,
                [this](int v) { note("volume " + QString::number(v)); });
        connect(window, &GameWindow::alphaChanged, this, [this](int a) { note("alpha " + QString::number(a)); });
    }

    void watchLines(Label *text, const QMap<int, Seen> &lines)
    {
        m_text = text;
        m_lines = lines;
        m_shown = text->text();
    }
    void watchShown(QWidget *picture) { picture->installEventFilter(this); }

    void noteLines()
    {
        if (!m_text || m_text->text() == m_shown)
            return;
        m_shown = m_text->text();
        QString what = "lines " + m_shown;
        for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
            if (it->text == m_shown)
                what = "lines of step " + QString::number(it.key());
        }
        log() << what;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            note("show " + watched->objectName());
        return false;
    }

private:
    void note(const QString &event)
    {
        noteLines();
        log() << event;
    }

    QPointer<Label> m_text;
    QMap<int, Seen> m_lines;
    QString m_shown;
};

// A recording player that first lets the test look at the window before each call.
class WatchedPlayer : public testing::RecordingPlayer
{
public:
    using RecordingPlayer::RecordingPlayer;
    std::function<void()> before;

protected:
    void record(const QString &call) override
    {
        if (before)
            before();
        RecordingPlayer::record(call);
    }
};

// The 18 passes of a fade: its pause, then the volume step if any, then the opacity.
QStringList fadePasses(bool in, int volumeFrom = 0, int volumeStep = 0)
{
    QStringList passes;
    for (int i = 0; i < kFadeSteps; ++i) {
        passes << "wait 0.03";
        if (volumeStep)
            passes << "volume " + QString::number(volumeFrom + (i + 1) * volumeStep);
        passes << "alpha " + QString::number(in ? i * kFadeStep : 255 - i * kFadeStep);
    }
    return passes;
}

// Where two event logs part: the first event that differs, or nothing when they are alike.
QByteArray firstDifference(const QStringList &actual, const QStringList &expected)
{
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString a = actual.value(i, "(nothing)");
        const QString e = expected.value(i, "(nothing)");
        if (a != e)
            return ("event " + QString::number(i) + " is \"" + a + "\", expected \"" + e + "\"").toUtf8();
    }
    return QByteArray();
}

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

class TestStory : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void intro_data();
    void intro();
    void introItemPanel();
    void introMusic();
    void city();
    void cityMusicChange();
    void effects_data();
    void effects();
    void effectsReadAhead_data();
    void effectsReadAhead();
    void acknowledgement_data();
    void acknowledgement();
    void quickClicksRunOneStep();
    void pressesThatAreNotClicksSkipSteps();

private:
};

void TestStory::init()
{
    freshGame();
}

void TestStory::intro_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("가나다") << "가나다";
    QTest::newRow("no saved name") << QString();
    QTest::newRow("spaces and angle brackets") << " <a> ";
    QTest::newRow("markup stays text") << "<b>x</b>&amp;";
}

void TestStory::intro()
{
    QFETCH(QString, name);
    if (!name.isNull())
        QVERIFY(write(kName, name));
    auto *intro = open<IntroWindow>(WindowId::Intro);
    QVERIFY(intro);
    auto *area = intro->control<Image>("Image2");
    auto *tag = intro->control<Label>("Label1");
    auto *text = intro->control<Label>("Label2");
    auto *guide = intro->control<Image>("Image1");
    auto *player = intro->control<Image>("Image3");
    auto *town = intro->control<Image>("Image4");
    auto *top = intro->control<PictureBox>("Picture2");
    auto *bottom = intro->control<PictureBox>("Picture3");
    const QMap<int, Seen> steps = introLines(name);
    // The player sees, and a screen reader is told, the text as it is written: a name is never markup.
    auto notAsText = [](Label *label) -> QString {
        QString shown = label->text();
        shown.replace("\r\n", "\n");
        if (const auto [drawn, plain] = drawnAndPlain(label); drawn != plain)
            return label->objectName() + " draws \"" + shown + "\" otherwise than as plain text. ";
        if (const QString told = accessibleName(label); told != shown)
            return label->objectName() + " is told to screen readers as \"" + told + "\". ";
        return QString();
    };
    auto check = [&](int step) -> QByteArray {
        const QString problem = notAsText(tag) + notAsText(text);
        return problem.isEmpty() ? QByteArray() : ("step " + QString::number(step) + ": " + problem).toUtf8();
    };
    QCOMPARE(text->text(), steps[1].text);
    QCOMPARE(tag->text(), steps[1].speaker);
    const QByteArray atStart = check(1);
    QVERIFY2(atStart.isEmpty(), atStart.constData());

    QPointer<IntroWindow> w = intro;
    // Clicks while the window fades out after its last step open no second city window.
    int lateClicks = 0;
    connect(intro, &GameWindow::alphaChanged, this, [&] {
        if (w && w->state() == GameWindow::State::Closing && lateClicks < 5) {
            ++lateClicks;
            QTest::mouseClick(area, Qt::LeftButton);
        }
    });
    for (int step = 2; step <= 9; ++step) {
        if (step == 9) {
            // The last step closes the bars, then the window, and opens the city.
            connect(&intro->dialogue(), &story::Dialogue::stepShown, this, [&] {
                QCOMPARE(top->twipsHeight(), 2310.0);
                QCOMPARE(bottom->twipsHeight(), 2370.0);
                QCOMPARE(bottom->top(), 2400.0);
                QCOMPARE(bottom->y() + bottom->height(), 318);
                QVERIFY(!intro->control<PictureBox>("Picture4")->isVisible());
                QCOMPARE(tag->text(), steps[step].speaker);
                QCOMPARE(text->text(), steps[step].text);
                const QByteArray problem = check(step);
                QVERIFY2(problem.isEmpty(), problem.constData());
            });
        }
        QTest::mouseClick(area, Qt::LeftButton);
        if (step == 9)
            break;
        QCOMPARE(intro->control<Label>("texts")->text(), QString::number(step));
        QCOMPARE(tag->text(), steps[step].speaker);
        QCOMPARE(text->text(), steps[step].text);
        const QByteArray problem = check(step);
        QVERIFY2(problem.isEmpty(), problem.constData());
        QCOMPARE(text->foreColour(), QColor(Qt::black));
        QVERIFY(area->isEnabled());
        if (step == 4) {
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
    QCOMPARE(windows().openWindows(), QStringList { "newcity" });
    QCOMPARE(m_created.count(QStringLiteral("newcity")), 1);
}

void TestStory::introItemPanel()
{
    auto *intro = open<IntroWindow>(WindowId::Intro);
    auto *area = intro->control<Image>("Image2");
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(area, Qt::LeftButton);
    auto *panel = intro->control<PictureBox>("Picture4");
    QVERIFY(panel->isVisible());
    // Dragged by any part of it but the close box, with either button; the close box hides it.
    const QPoint origin = panel->pos();
    drag(intro, "Image6", { 50, 80 }, { 40, 90 }, Qt::RightButton);
    release(intro, "Image6", Qt::RightButton, { 40, 90 });
    QCOMPARE(panel->pos(), origin + QPoint(-10, 10));
    QVERIFY(panel->isVisible());
    click(intro, "Image5");
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(area, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
}

void TestStory::introMusic()
{
    connect(&windows(), &WindowManager::windowCreated, this, [this](const QString &name) {
        if (name == QLatin1String("speaknew"))
            new EventLog(windows().window(WindowId::Intro));
    });
    auto *intro = open<IntroWindow>(WindowId::Intro);
    // Opening: the music starts, the volume is full, and the window fades in.
    const QByteArray opening = firstDifference(
        log(),
        QStringList({ "speaknew open Bangor.mp3", "speaknew play Bangor.mp3", "volume 100", "alpha 0" })
            + fadePasses(true));
    QVERIFY2(opening.isEmpty(), opening.constData());
    // Closing: every pass lowers the volume by 5 after its pause; then the music stops and the volume is full.
    log().clear();
    windows().close(intro);
    const QByteArray closing
        = firstDifference(log(),
                          fadePasses(false, 100, -5)
                              + QStringList({ "speaknew stop Bangor.mp3", "speaknew close Bangor.mp3", "volume 100" }));
    QVERIFY2(closing.isEmpty(), closing.constData());
}

void TestStory::city()
{
    QVERIFY(write(kName, "가나다") && write(kMove, "0") && write(kStory, "1"));
    auto *city = open<CityWindow>(WindowId::City);
    QVERIFY(city);
    QCOMPARE(read(kStory), QStringLiteral("2"));
    auto *area = city->control<Image>("Image3");
    auto *tag = city->control<Label>("Label2");
    auto *text = city->control<Label>("Label3");
    const QMap<int, Seen> expected = cityLines("가나다");
    QVERIFY(city->control<PictureBox>("Picture1")->isVisible());
    QVERIFY(!city->control<Image>("Image1")->isVisible() && !city->control<Image>("Image2")->isVisible());
    QVERIFY(city->control<Image>("Image4")->isVisible());
    QCOMPARE(tag->text(), expected[1].speaker);
    QCOMPARE(text->text(), expected[1].text);
    QVERIFY(log().contains(QStringLiteral("newcity open year.mid")));

    // Every step's speaker and lines, the name spliced in where the script has it.
    QStringList shown, lines;
    for (int step = 2; step <= 26; ++step)
        lines << QString::number(step) + " " + expected[step].speaker + " " + expected[step].text;
    connect(&city->dialogue(), &story::Dialogue::stepShown, this,
            [&](int step) { shown << QString::number(step) + " " + tag->text() + " " + text->text(); });
    QMap<int, QString> scenes;
    for (int step = 2; step <= 26; ++step) {
        QTest::mouseClick(area, Qt::LeftButton);
        QCOMPARE(city->dialogue().counter(), step);
        scenes[step] = frontScene(city);
        if (step == 19 || step == 25)
            QVERIFY(city->control<PictureBox>("Picture4")->isVisible());
        if (step == 23)
            QVERIFY(!city->control<PictureBox>("Picture4")->isVisible());
        if (step == 25)
            QCOMPARE(read(kMove), QStringLiteral("0"));
    }
    QCOMPARE(shown, lines);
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
    log().clear();
    testing::playerOf(city)->reach(500, 500);
    QCOMPARE(log().last(), QStringLiteral("newcity play sp.mid"));

    // After the last step, clicks only acknowledge; the counter keeps growing.
    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(city->dialogue().counter(), 27);
    QCOMPARE(text->text(), expected[26].text);

    // Closing: the steep volume fall, then the music stops and the volume is back at 100.
    QList<int> volumes;
    connect(city->volumeControl(), &VolumeControl::volumeChanged, this, [&](int v) { volumes << v; });
    windows().close(city);
    QCOMPARE(volumes.at(17), -170);
    QCOMPARE(volumes.last(), 100);
}

void TestStory::cityMusicChange()
{
    QVERIFY(write(kName, "가나다"));
    m_game->setPlayerMaker([](QObject *parent) { return new WatchedPlayer(parent); });
    auto *city = open<CityWindow>(WindowId::City);
    auto *area = city->control<Image>("Image3");
    for (int step = 2; step <= 11; ++step)
        QTest::mouseClick(area, Qt::LeftButton);
    auto *events = new EventLog(city);
    events->watchLines(city->control<Label>("Label3"), cityLines("가나다"));
    events->watchShown(city->control<Image>("Image7"));
    static_cast<WatchedPlayer *>(city->music())->before = [events] { events->noteLines(); };
    log().clear();
    QTest::mouseClick(area, Qt::LeftButton);
    // The acknowledgement; the fade-out, every pass lowering the volume by 5 right after its pause; the new
    // music; the lines; the last scene; and the fade-in raising the volume by 5 after each pause, back to 100.
    const QByteArray difference = firstDifference(
        log(),
        QStringList({ "wait 0.2", "wait 0.8" }) + fadePasses(false, 100, -5)
            + QStringList({ "alpha 0", "newcity stop year.mid", "newcity close year.mid", "newcity open sp.mid",
                            "newcity play sp.mid", "lines of step 12", "show Image7", "alpha 0" })
            + fadePasses(true, 10, 5));
    QVERIFY2(difference.isEmpty(), difference.constData());
    QCOMPARE(city->volumeControl()->volume(), 100);
}

void TestStory::effects_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("intro") << "speaknew";
    QTest::newRow("city") << "newcity";
}

void TestStory::effects()
{
    QFETCH(QString, window);
    const QString name = QStringLiteral("가나다");
    QVERIFY(write(kName, name));
    const bool isIntro = window == QLatin1String("speaknew");
    const QMap<int, Seen> lines = isIntro ? introLines(name) : cityLines(name);
    QStringList expected;
    for (const EffectAt &e : kEffects) {
        if (window == QLatin1String(e.window))
            expected << shownWithEffect(e.file, e.step, { lines[e.tagOf].speaker, lines[e.linesOf].text }, e.scene,
                                        e.panel, e.alpha);
    }

    auto *w = open(testing::windowId(window));
    auto *area = w->control<Image>(isIntro ? "Image2" : "Image3");
    auto *tag = w->control<Label>(isIntro ? "Label1" : "Label2");
    auto *text = w->control<Label>(isIntro ? "Label2" : "Label3");
    auto *panel = w->control<PictureBox>("Picture4");
    auto *counter = w->control<Label>("texts");
    QStringList seen;
    connect(testing::effectsOf(*m_game), &testing::RecordingEffects::started, w, [&](const QString &file) {
        seen << shownWithEffect(file, counter->text().toInt(), { tag->text(), text->text() },
                                isIntro ? QString() : frontScene(w), panel->isVisible(), w->alpha());
    });
    for (int step = 2; step <= (isIntro ? 9 : 26); ++step)
        QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(seen, expected);
}

void TestStory::effectsReadAhead_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("files"); // each once, in the order the script first plays them
    QTest::newRow("intro") << "speaknew" << QStringList { "change.wav", "money.wav" };
    QTest::newRow("city") << "newcity"
                          << QStringList { "change.wav", "cry1.wav", "cry2.wav", "harina.wav", "money.wav" };
}

void TestStory::effectsReadAhead()
{
    // A story window reads ahead exactly the effects its script plays, so each starts at once.
    QFETCH(QString, window);
    QFETCH(QStringList, files);
    open(testing::windowId(window));
    QStringList preloaded;
    for (const QString &file : testing::effectsOf(*m_game)->preloaded) {
        QVERIFY2(file.startsWith(QLatin1String("/opt/morastory/res/sound/")), qPrintable(file));
        preloaded << file.section('/', -1);
    }
    QCOMPARE(preloaded, files);
}

void TestStory::acknowledgement_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("pauses"); // in the whole click
    QTest::newRow("intro") << "speaknew" << 2 << 2;
    QTest::newRow("city") << "newcity" << 2 << 2;
    QTest::newRow("city, a step with fades") << "newcity" << 6 << 2 + 2 * kFadeSteps;
}

void TestStory::acknowledgement()
{
    QFETCH(QString, window);
    QFETCH(int, step);
    QFETCH(int, pauses);
    QVERIFY(write(kName, "가나다"));
    const bool isIntro = window == QLatin1String("speaknew");
    const QMap<int, Seen> lines = isIntro ? introLines("가나다") : cityLines("가나다");
    auto *w = open(testing::windowId(window));
    auto *area = w->control<Image>(isIntro ? "Image2" : "Image3");
    auto *text = w->control<Label>(isIntro ? "Label2" : "Label3");
    for (int s = 2; s < step; ++s)
        QTest::mouseClick(area, Qt::LeftButton);
    // The colour of the lines as each pause of the click starts.
    QStringList seen;
    connect(w, &GameWindow::waitStarted, this, [&](double seconds) {
        seen << QString::number(seconds) + " " + text->foreColour().name()
                + (seen.size() < 2 && text->text() != lines[step - 1].text ? " (not the last lines)" : "");
    });
    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(seen.size(), pauses);
    // The last lines, black for 0.2 s, then dark grey for 0.8 s; black for every later pause and after.
    QStringList expected = { "0.2 #000000", "0.8 #404040" };
    for (int i = 2; i < seen.size(); ++i)
        expected << seen[i].section(' ', 0, 0) + " #000000";
    QCOMPARE(seen, expected);
    QCOMPARE(text->foreColour(), QColor(Qt::black));
    QCOMPARE(text->text(), lines[step].text);
}

void TestStory::quickClicksRunOneStep()
{
    auto *intro = open<IntroWindow>(WindowId::Intro);
    auto *area = intro->control<Image>("Image2");
    // Clicks that arrive during a step find the area disabled.
    int extra = 0;
    connect(intro->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, this, [&] {
        if (extra++ < 10)
            QTest::mouseClick(area, Qt::LeftButton);
    });
    QTest::mouseClick(area, Qt::LeftButton);
    QVERIFY(extra >= 2);
    QCOMPARE(intro->dialogue().counter(), 2);

    auto *city = open<CityWindow>(WindowId::City);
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
    QVERIFY(!windows().window(WindowId::Spell));
}

void TestStory::pressesThatAreNotClicksSkipSteps()
{
    QVERIFY(write(kName, "가"));
    auto *city = open<CityWindow>(WindowId::City);
    auto *area = city->control<Image>("Image3");
    pressLeftWithoutClick(area);
    QCOMPARE(city->dialogue().counter(), 2); // no step ran
    QCOMPARE(city->control<Label>("Label3")->text(),
             QStringLiteral("아.. 나는 캐리직장을 얻었다.\r\n그나마 나오님이 준 오만삥도 다 사용해 버렸다."));
    QTest::mouseClick(area, Qt::LeftButton);
    // Step 2 was skipped: this click showed step 3.
    QCOMPARE(city->dialogue().counter(), 3);
    QCOMPARE(city->control<Label>("Label3")->text(),
             QStringLiteral("나도 마법을 배우고 싶다.\r\n돈으로 마법도 배워야지.\r\n"));
}

MORASTORY_TEST_MAIN(TestStory)
#include "tst_story.moc"
