// Every control of every window, as the player's screen has it: kind, container, pixel geometry,
// visibility at start, text and front-to-back order. The expectations are written in pixels, from the
// positions the pictures were drawn for, so a wrong conversion, nesting or stacking shows up here.

#include "assets/assets.h"
#include "layouts/controls/frame.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/shape.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "layouts/layouts.h"
#include "testsupport.h"

#include <QFontDatabase>

using namespace controls;

namespace {

// One row of the table below: what the layout must give a single control before anything has
// happened in the window. The rectangle is relative to the control's parent widget, so for a
// control inside a picture box or frame it counts from that container, not from the window.
struct Expected
{
    const char *window;
    const char *name;
    const char *kind;
    const char *container; // "" for the window
    QRect pixels; // width and height -1: the control takes the size of its text
    bool visible;
    const char *text; // nullptr: no text to check
};

// Row order matters. Among rows with the same window and container, the frontmost control comes
// first, because frontToBackOrder() builds its expected lists by reading the table downwards. Rows
// of different containers may be mixed freely. A named control added to a container listed here
// needs a row in the right place.
const Expected kControls[] = {
    // main
    { "main", "Picture1", "PictureBox", "", { 24, 136, 279, 183 }, false, nullptr },
    { "main", "Image3", "Image", "Picture1", { 0, 0, 298, 228 }, true, nullptr },
    { "main", "Picture2", "PictureBox", "", { 24, 136, 607, 287 }, false, nullptr },
    { "main",
      "stage",
      "Label",
      "Picture2",
      { 144, 8, -1, -1 },
      true,
      "텍스트내용 불러오는중. 이게 없으니 프로그램이 꺼져버리네요." },
    { "main", "Image7", "Image", "", { 24, 8, 233, 121 }, true, nullptr },
    { "main", "Image4", "Image", "", { 280, 424, 131, 51 }, true, nullptr },
    { "main", "a_exit", "Image", "", { 280, 384, 108, 27 }, true, nullptr },
    { "main", "a_maker", "Image", "", { 282, 359, 105, 26 }, true, nullptr },
    { "main", "a_load", "Image", "", { 282, 335, 105, 26 }, true, nullptr },
    { "main", "a_new", "Image", "", { 280, 304, 105, 29 }, true, nullptr },
    { "main", "Image1", "Image", "", { 272, 304, 125, 115 }, true, nullptr },
    // newform
    { "newform", "Frame1", "Frame", "", { 344, 96, 233, 129 }, true, "Frame1" },
    { "newform", "Label1", "Label", "Frame1", { 0, 0, -1, -1 }, true, "" },
    { "newform", "Text1", "TextBox", "", { 396, 57, 121, 18 }, true, "" },
    { "newform", "Image2", "Image", "", { 496, 360, 81, 25 }, true, nullptr },
    { "newform", "Image1", "Image", "", { 408, 360, 89, 25 }, true, nullptr },
    // load
    { "load", "loadtext", "Label", "", { 15, 427, 185, 17 }, true, "저장파일불러오는중" },
    { "load", "loadbar", "Shape", "", { 13, 443, 133, 9 }, true, nullptr },
    // speaknew
    { "speaknew", "Picture4", "PictureBox", "", { 296, 88, 121, 153 }, false, nullptr },
    { "speaknew", "Image5", "Image", "Picture4", { 96, 8, 17, 17 }, true, nullptr },
    { "speaknew", "Image6", "Image", "Picture4", { 0, 0, 121, 153 }, true, nullptr },
    { "speaknew", "Label4", "Label", "Picture4", { 14, 38, 57, 17 }, true, "5만삥" },
    { "speaknew",
      "Label3",
      "Label",
      "Picture4",
      { 16, 56, 89, 81 },
      true,
      "모라벨의 화폐단위인 돈입니다이 돈은 모라벨에서 유용하게 사용할수 있습니다." },
    { "speaknew", "Picture1", "PictureBox", "", { 24, 224, 401, 81 }, true, nullptr },
    { "speaknew", "Image2", "Image", "Picture1", { 0, 0, 401, 81 }, true, nullptr },
    { "speaknew",
      "Label2",
      "Label",
      "Picture1",
      { 16, 24, 377, 49 },
      true,
      "안녕하세요. 모라벨의 세계에 오신것을 환영합니다." },
    { "speaknew", "Label1", "Label", "Picture1", { 8, 8, 129, 17 }, true, "<나오>" },
    { "speaknew", "Picture3", "PictureBox", "", { 0, 253, 444, 65 }, true, nullptr },
    { "speaknew", "Picture2", "PictureBox", "", { 0, 0, 444, 61 }, true, nullptr },
    { "speaknew", "texts", "Label", "Picture2", { 0, 0, 57, 17 }, true, "1" },
    { "speaknew", "Image4", "Image", "", { 400, 56, 336, 212 }, false, nullptr },
    { "speaknew", "Image3", "Image", "", { 344, 104, 115, 214 }, false, nullptr },
    { "speaknew", "Image1", "Image", "", { 48, 72, 90, 227 }, true, nullptr },
    // newcity
    { "newcity", "Picture4", "PictureBox", "", { 288, 96, 121, 153 }, false, nullptr },
    { "newcity",
      "Label1",
      "Label",
      "Picture4",
      { 16, 56, 89, 81 },
      true,
      "모라벨의 화폐단위인 돈입니다이 돈은 모라벨에서 유용하게 사용할수 있습니다." },
    { "newcity", "Label4", "Label", "Picture4", { 14, 38, 97, 17 }, true, "40만삥" },
    { "newcity", "Image9", "Image", "Picture4", { 0, 0, 121, 153 }, true, nullptr },
    { "newcity", "Image8", "Image", "Picture4", { 96, 8, 17, 17 }, true, nullptr },
    { "newcity", "Picture1", "PictureBox", "", { 24, 232, 401, 81 }, false, nullptr },
    { "newcity", "Image3", "Image", "Picture1", { 0, 0, 401, 81 }, true, nullptr },
    { "newcity", "Label2", "Label", "Picture1", { 8, 8, 217, 17 }, true, "<나오>" },
    { "newcity", "Label3", "Label", "Picture1", { 16, 24, 377, 49 }, true, "dffwfwf" },
    { "newcity", "Picture3", "PictureBox", "", { 0, 263, 447, 65 }, true, nullptr },
    { "newcity", "Picture2", "PictureBox", "", { 0, 0, 447, 61 }, true, nullptr },
    { "newcity", "Image7", "Image", "", { 0, 64, 535, 188 }, false, nullptr },
    { "newcity", "Image6", "Image", "", { -8, 64, 535, 188 }, false, nullptr },
    { "newcity", "Image5", "Image", "", { -8, 64, 535, 188 }, false, nullptr },
    { "newcity", "texts", "Label", "", { 0, 0, 33, 9 }, true, "1" },
    { "newcity", "Image4", "Image", "", { -6, 64, 535, 188 }, false, nullptr },
    { "newcity", "Image2", "Image", "", { 88, 120, 283, 38 }, false, nullptr },
    { "newcity", "Image1", "Image", "", { 48, 72, 170, 45 }, true, nullptr },
    // magic
    { "magic", "Frame1", "Frame", "", { 8, 32, 273, 73 }, true, "마법설명" },
    { "magic", "Label1", "Label", "Frame1", { 8, 16, 257, 49 }, true, "마법설명이 여기에 보입니다." },
    { "magic", "Text1", "TextBox", "", { 8, 8, 273, 18 }, true, "" },
};

// What a window must look like as a whole. The client size is the area without the title bar and
// borders, which is what QWidget::size() reports.
struct ExpectedWindow
{
    const char *name;
    const char *caption;
    QSize client;
    // Enabled is written as 1 or 0, so "Timer1:0:100" is a stopped timer with an interval of 100.
    // Entries are separated by one space, the way windows() joins them.
    const char *timers; // name:enabled:interval, in layout order
};

const ExpectedWindow kWindows[] = {
    { "main", "모라벨 - Morabel Velunor", { 638, 479 }, "TmrWait:1:0 Timer1:0:100" },
    { "newform", "모라벨 - 새로운게임", { 606, 452 }, "TmrWait:1:0" },
    { "load",
      "모라벨 벨루노르",
      { 561, 462 },
      "Timer5:1:1 Timer2:0:2 Timer1:0:1 rool:1:100 complete:1:500 TmrWait:1:0" },
    { "speaknew", "새로운게임", { 444, 318 }, "TmrWait:1:0" },
    { "newcity", "모라벨 벨루노르", { 447, 328 }, "TmrWait:1:0" },
    { "magic", "마법사용", { 290, 112 }, "Timer1:1:800" },
};

// The name of the control that holds w: a picture box's children sit in its unnamed inside.
QString containerOf(const QWidget *w)
{
    // Climbs from the parent upwards, passing over unnamed widgets. For main's Image3 the first
    // parent is the picture box's unnamed inside and the next is Picture1, whose name is returned.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        // Tested before the name, so that a window with an object name of its own still gives the
        // empty string the table uses for it.
        if (p->isWindow())
            return QString();
        if (!p->objectName().isEmpty())
            return p->objectName();
    }
    return QString();
}

// The text of a control through its own class's getter. Kinds without text give an empty string,
// which equals an expected "", so controls() compares the kind first.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<Label *>(w))
        return label->text();
    if (auto *box = qobject_cast<TextBox *>(w))
        return box->text();
    if (auto *frame = qobject_cast<Frame *>(w))
        return frame->title();
    return QString();
}

// Named controls of one container, front to back.
QStringList frontToBack(QWidget *container)
{
    QStringList names;
    // Qt keeps child widgets in stacking order with the topmost last, so prepending each name
    // turns the list front to back. These are direct children only: controls nested in a container
    // belong to that container's own list.
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Timers and other children that are not widgets fail the cast, and unnamed helper widgets
        // have no row in the table, so both are left out.
        if (w && !w->objectName().isEmpty())
            names.prepend(w->objectName());
    }
    return names;
}

} // namespace

// QObject has to be the first base for moc. The windows kept here are members, so they are
// destroyed before the fixture base that holds the game they were built with.
class TestLayouts : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    // Runs once before all other slots. window() dereferences m_game, so the game must exist by
    // then.
    void initTestCase() { makeGame(); }
    void controls_data();
    void controls();
    void windows_data();
    void windows();
    void frontToBackOrder();
    void overlappingHotspots_data();
    void overlappingHotspots();
    void backgroundPictureIsClippedNotScaled();
    void labelsShowPlainText();
    void fonts();
    void everyWindowOfTheTable();

private:
    // Builds a window from its layout on first request and hands back the same one afterwards.
    // Test functions therefore share windows, and a change made by one is seen by those that run
    // later: labelsShowPlainText() replaces the text of speaknew's Label1, which controls() must
    // have checked already.
    GameWindow &window(const QString &name)
    {
        // For a name not met before, operator[] inserts an empty pointer, and the reference lets
        // the next lines fill it in place.
        auto &w = m_windows[name];
        if (!w)
            w = std::make_unique<GameWindow>(*m_game, windowKind(testing::windowId(name)).layout());
        return *w;
    }

    std::map<QString, std::unique_ptr<GameWindow>> m_windows;
};

// One data row per table entry, named like "main/stage" so that a failure points at the control.
// Only the index is passed on; controls() reads the entry itself.
void TestLayouts::controls_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kControls)); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(kControls[i].window, kControls[i].name))) << i;
}

void TestLayouts::controls()
{
    QFETCH(int, row);
    const Expected &e = kControls[row];
    GameWindow &w = window(QString::fromLatin1(e.window));
    // The search goes through all levels of the window, so a control in the wrong container is
    // still found here and is reported by the container comparison instead.
    auto *c = w.findChild<QWidget *>(QLatin1String(e.name));
    QVERIFY(c);

    // Compares the exact class name, namespace included. A cast would also accept a class derived
    // from the expected one.
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), QStringLiteral("controls::") + e.kind);
    QCOMPARE(containerOf(c), QString::fromLatin1(e.container));
    // Labels sized by their text depend on the font in use, so only their top left corner is
    // compared.
    if (e.pixels.width() < 0)
        QCOMPARE(c->pos(), e.pixels.topLeft());
    else
        QCOMPARE(c->geometry(), e.pixels);
    // Asks whether the control would show if its parent did, which keeps its own setting apart
    // from its container's. Main's Image3 is expected visible although Picture1 around it starts
    // hidden.
    QCOMPARE(c->isVisibleTo(c->parentWidget()), e.visible);
    if (e.text)
        QCOMPARE(textOf(c), QString::fromUtf8(e.text));
}

void TestLayouts::windows_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kWindows)); ++i)
        QTest::newRow(kWindows[i].name) << i;
}

void TestLayouts::windows()
{
    QFETCH(int, row);
    const ExpectedWindow &e = kWindows[row];
    GameWindow &w = window(QString::fromLatin1(e.name));
    QCOMPARE(w.windowTitle(), QString::fromUtf8(e.caption));
    // Equal size, minimum and maximum mean that the player cannot resize the window.
    QCOMPARE(w.size(), e.client);
    QCOMPARE(w.minimumSize(), e.client);
    QCOMPARE(w.maximumSize(), e.client);
    QVERIFY(!w.windowIcon().isNull());
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    // The mask holds both buttons, so either one being present fails the check.
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QStringList timers;
    for (controls::Timer *t : w.findChildren<controls::Timer *>())
        timers << QStringLiteral("%1:%2:%3").arg(t->objectName()).arg(int(t->isEnabled())).arg(t->interval());
    QCOMPARE(timers.join(' '), QString::fromLatin1(e.timers));

    // The magic window is the one without sound: both pointers must be null there, and its volume
    // must not be read.
    const bool hasMusic = QLatin1String(e.name) != QLatin1String("magic");
    QCOMPARE(w.music() != nullptr, hasMusic);
    QCOMPARE(w.volumeControl() != nullptr, hasMusic);
    if (hasMusic)
        QCOMPARE(w.volumeControl()->volume(), QLatin1String(e.name) == QLatin1String("load") ? 5 : 100);
}

// Checks the stacking of every container that has rows in the table. Whole lists are compared, so
// a missing, extra or misplaced named control fails alike.
void TestLayouts::frontToBackOrder()
{
    // Each container's controls, front to back, as the expectations list them.
    for (const ExpectedWindow &ew : kWindows) {
        GameWindow &w = window(QString::fromLatin1(ew.name));
        // Keyed by container name, with the empty key for the window itself. Appending keeps the
        // table's order within each list.
        QMap<QString, QStringList> expected;
        for (const Expected &e : kControls) {
            if (QLatin1String(e.window) == QLatin1String(ew.name))
                expected[QString::fromLatin1(e.container)] << QString::fromLatin1(e.name);
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QWidget *container = it.key().isEmpty() ? &w : w.findChild<QWidget *>(it.key());
            // A picture box's controls are children of its client widget. Listing the box's own
            // children would find only that unnamed inside and give an empty list.
            if (auto *box = qobject_cast<PictureBox *>(container))
                container = box->client();
            QCOMPARE(frontToBack(container), it.value());
        }
    }
}

// Points where neighbouring rectangles touch or overlap, given in window coordinates. A
// rectangle's last row is top + height - 1: a_new covers 304 to 332 and a_load starts at 335, so
// row 333 falls through to Image1. a_maker ends at 359 + 26 - 1 = 384, the row where a_exit
// starts.
void TestLayouts::overlappingHotspots_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("receiver");
    QTest::newRow("a_new's first row") << "main" << QPoint(300, 304) << "a_new";
    QTest::newRow("rows between a_new and a_load: the art") << "main" << QPoint(300, 333) << "Image1";
    QTest::newRow("a_load and a_maker share rows: a_maker wins") << "main" << QPoint(300, 360) << "a_maker";
    QTest::newRow("a_maker and a_exit share a row: a_exit wins") << "main" << QPoint(300, 384) << "a_exit";
    QTest::newRow("left margin of the art beside a_load") << "main" << QPoint(275, 340) << "Image1";
    QTest::newRow("below a_exit: the art") << "main" << QPoint(300, 412) << "Image1";
    // Image1 covers columns 408 to 496 and Image2 starts at 496, so this column belongs to both
    // and the stacking decides.
    QTest::newRow("start and back share a column: start wins") << "newform" << QPoint(496, 370) << "Image2";
    QTest::newRow("back button") << "newform" << QPoint(450, 370) << "Image1";
    // Less Picture1's corner at 24,224 this is 36,36, inside both Label2 and Image2. Picture3 also
    // reaches this point of the window, so Picture1 must be in front of it too.
    QTest::newRow("dialogue text is under the advance area") << "speaknew" << QPoint(60, 260) << "Image2";
    QTest::newRow("speaker tag is under the advance area") << "speaknew" << QPoint(40, 236) << "Image2";
}

void TestLayouts::overlappingHotspots()
{
    QFETCH(QString, windowName);
    QFETCH(QPoint, at);
    QFETCH(QString, receiver);
    GameWindow &w = window(windowName);
    // childAt() skips hidden widgets and descends to the innermost one. Main's Picture1 and
    // Picture2 both cover the point 300,304 but start hidden, so a_new is hit.
    QWidget *hit = w.childAt(at);
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), receiver);
}

// The art is two columns wider and one row taller than the client area, and the surplus must be
// cut off at the right and bottom. The sampled points lie outside every control of the main
// window, so only the background can show there.
void TestLayouts::backgroundPictureIsClippedNotScaled()
{
    GameWindow &w = window(QStringLiteral("main"));
    const QImage shot = w.grab().toImage();
    const QImage art = assets::picture(QStringLiteral("main/background")).toImage();
    QCOMPARE(art.size(), QSize(640, 480));
    QCOMPARE(shot.size(), QSize(638, 479));
    // Corners of the client area show the picture's own pixels, unscaled.
    for (const QPoint p : { QPoint(0, 0), QPoint(637, 0), QPoint(0, 478), QPoint(637, 100) })
        QCOMPARE(shot.pixelColor(p), art.pixelColor(p));
}

void TestLayouts::labelsShowPlainText()
{
    GameWindow &w = window(QStringLiteral("speaknew"));
    for (Label *label : w.findChildren<Label *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    auto *tag = w.control<Label>("Label1");
    // Markup and a CR LF line break in one string: left to guess the format, QLabel could take the
    // tags for rich text.
    tag->setText(QStringLiteral("<b>가</b>\r\n<img src=x>"));
    QCOMPARE(tag->text(), QStringLiteral("<b>가</b>\r\n<img src=x>"));
    // The cast reaches QLabel's own text(), the string that is drawn, where the line break has
    // become a single \n. Label's text() above still returns the string exactly as it was set.
    QCOMPARE(static_cast<QLabel *>(tag)->text(), QStringLiteral("<b>가</b>\n<img src=x>"));
}

void TestLayouts::fonts()
{
    // 9 points at 96 dpi is a 12-pixel line; 8.25 points is 11 pixels.
    QCOMPARE(window("speaknew").control<Label>("Label2")->font().pixelSize(), 12);
    QCOMPARE(window("speaknew").control<Label>("Label1")->font().bold(), true);
    QCOMPARE(window("magic").control<Label>("Label1")->font().pixelSize(), 11);
    QCOMPARE(window("newform").control<TextBox>("Text1")->font().pixelSize(), 11);
    // family() is the name that was asked for, whether or not it is installed. The QFontInfo below
    // tells which face is really used.
    QCOMPARE(window("magic").control<Label>("Label1")->font().family(), QStringLiteral("굴림"));
    // Where the system lacks the face, a Korean one stands in for it.
    const QFontInfo shown(window("magic").control<Label>("Label1")->font());
    // 0xB9C8 is 마, the first syllable of this label's text.
    QVERIFY2(QFontMetrics(shown.family()).inFont(QChar(0xB9C8)), qPrintable(shown.family()));
    // A Korean face itself: a Latin one drawing the Hangul from another would draw the digits and Latin letters
    // in a face of its own.
    QVERIFY2(QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Korean), qPrintable(shown.family()));
}

// Goes through the program's own window table, not kWindows above, so a new window takes part
// without a change here.
void TestLayouts::everyWindowOfTheTable()
{
    // What the screen must have room for is the largest window of the table, and the keys of every window
    // work in each window of it: a window added to the table is counted in both.
    QSize largest;
    keys::Places places;
    for (const WindowKind &kind : windowKinds()) {
        // expandedTo() takes the larger width and the larger height separately, so the result may
        // combine two windows. The default QSize is -1 by -1, which the first window replaces.
        largest = largest.expandedTo(testing::designedSize(kind.layout(), 1.0));
        places |= kind.place;
    }
    QCOMPARE(layouts::largestWindow(), largest);
    QCOMPARE(keys::kWindows, places);
}

MORASTORY_TEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
