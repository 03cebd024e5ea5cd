// Every control of every panel, and the message box, drawn at the game's size: at 2× each text's line, each
// indicator, handle and scroll bar, each button and each margin and spacing is twice what it is at 1×, within a
// pixel of rounding, in both languages, with high contrast and in the other fonts; a panel that is open when the
// size changes takes the new one at once. (On a screen of 1920 × 1080, which has room for 2×.)

#include "aids/size.h"
#include "app/messagebox.h"
#include "layouts/controls/image.h"
#include "layouts/layouts.h"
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

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <cmath>

namespace {

// A widget's place in its panel, the same at every size: the classes and names (or places among siblings of one
// class) from the panel down.
QString pathOf(const QWidget *widget, const QWidget *panel)
{
    QStringList parts;
    // The walk stops at the panel, so the panel's own path is empty and its keys begin with the
    // blank before the measure, as in " margin left".
    for (const QWidget *w = widget; w && w != panel; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        // Names that begin with qt_ are ones Qt gives its own inner widgets; those widgets are
        // told apart by number, like nameless ones.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            part += QLatin1Char('#') + w->objectName();
        } else if (const QWidget *up = w->parentWidget()) {
            int same = 0;
            // Hidden siblings are counted too, so a widget keeps its number when another is shown
            // or hidden. With a label, a button and a label in one parent, the second label is
            // QLabel[1].
            for (const QWidget *sibling : up->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (sibling == w)
                    break;
                same += sibling->metaObject() == w->metaObject();
            }
            part += QStringLiteral("[%1]").arg(same);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Adds the layout's measures to m under keys that begin with at, then goes down into layouts
// nested directly in it. A child widget's own layout is not reached from here; measuresOf comes to
// it when it visits that widget.
void measureLayout(QMap<QString, int> &m, const QLayout *layout, const QString &at)
{
    const QMargins margins = layout->contentsMargins();
    m[at + QStringLiteral(" margin left")] = margins.left();
    m[at + QStringLiteral(" margin top")] = margins.top();
    m[at + QStringLiteral(" margin right")] = margins.right();
    m[at + QStringLiteral(" margin bottom")] = margins.bottom();
    // A grid is asked for both spacings, because its plain spacing() is -1 when the two differ.
    if (const auto *grid = qobject_cast<const QGridLayout *>(layout)) {
        m[at + QStringLiteral(" spacing across")] = grid->horizontalSpacing();
        m[at + QStringLiteral(" spacing down")] = grid->verticalSpacing();
    } else if (layout->spacing() >= 0) {
        // A negative spacing is no length in pixels, so it gets no key.
        m[at + QStringLiteral(" spacing")] = layout->spacing();
    }
    for (int i = 0; i < layout->count(); ++i) {
        // The number is the item's place among all items, widgets and spacers included: a layout
        // that follows two widgets is layout[2].
        if (const QLayout *inner = layout->itemAt(i)->layout())
            measureLayout(m, inner, at + QStringLiteral(" layout[%1]").arg(i));
    }
}

// What the size aid must double, in pixels, of what the player sees of the panel now.
QMap<QString, int> measuresOf(QWidget *panel)
{
    QMap<QString, int> m;
    QList<QWidget *> widgets = panel->findChildren<QWidget *>();
    // findChildren leaves out the panel itself, whose margins and spacing count as well.
    widgets.prepend(panel);
    for (QWidget *w : std::as_const(widgets)) {
        // Asked relative to the panel, so that a hidden page or control adds no keys. A control
        // seen at 1× but hidden at 2× therefore turns up as a missing key in the comparison.
        if (w != panel && !w->isVisibleTo(panel))
            continue;
        const QString at = pathOf(w, panel);
        if (const QLayout *layout = w->layout())
            measureLayout(m, layout, at);
        const auto *label = qobject_cast<QLabel *>(w);
        // The height of one line in the widget's font, not of the widget, so text that wraps
        // differently at 2× does not disturb it.
        if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton *>(w))
            m[at + QStringLiteral(" text height")] = QFontMetrics(w->font()).height();
        // This is the label's left contents margin, not QLabel's indent property.
        if (label && !label->text().isEmpty())
            m[at + QStringLiteral(" indent")] = label->contentsMargins().left();
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            // The style works out the indicator's place from an option, and the widget's own way
            // of filling one is protected; initFrom supplies the rectangle, state and direction.
            QStyleOptionButton option;
            option.initFrom(w);
            const QRect indicator = w->style()->subElementRect(
                qobject_cast<QRadioButton *>(w) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                &option, w);
            m[at + QStringLiteral(" indicator")] = indicator.width();
            m[at + QStringLiteral(" indicator from the left")] = indicator.left();
            m[at + QStringLiteral(" height")] = w->height();
        } else if (auto *slider = qobject_cast<QSlider *>(w)) {
            QStyleOptionSlider option;
            option.initFrom(slider);
            // The style places the handle by these values, which initFrom does not know, so they
            // are copied from the slider.
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            option.tickPosition = slider->tickPosition();
            option.tickInterval = slider->tickInterval();
            const QRect handle = w->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, w);
            m[at + QStringLiteral(" handle")] = handle.width();
            m[at + QStringLiteral(" height")] = w->height();
        } else if (auto *bar = qobject_cast<QScrollBar *>(w); bar && bar->orientation() == Qt::Vertical) {
            // A horizontal scroll bar matches no branch and adds nothing.
            m[at + QStringLiteral(" width")] = bar->width();
        } else if (qobject_cast<QPushButton *>(w)) {
            // Check boxes and radio buttons were taken by the first branch; the height here is
            // that of push buttons.
            m[at + QStringLiteral(" height")] = w->height();
        } else if (auto *frame = qobject_cast<QFrame *>(w); frame && frame->frameWidth() > 0) {
            // Labels are frames too and come here when they have a border. A width of 0 is
            // skipped, since twice nothing would prove nothing.
            m[at + QStringLiteral(" frame")] = frame->frameWidth();
        }
    }
    return m;
}

} // namespace

class TestGameSize : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { freshGame(); }
    void cleanup()
    {
        // Runs after each row, a failed one included, so that the settings one row wrote do not
        // carry over into the next.
        m_game.reset();
        for (const preferences::Setting *aid :
             { &preferences::kScale, &preferences::kLanguage, &preferences::kHighContrast, &preferences::kFont })
            preferences::write(*aid, aid->fallback);
    }

    void controlsAtTheGameSize_data();
    void controlsAtTheGameSize();

private:
    // Opens the panel over the city at 1×, measures it, makes the game 2× while it is open and measures it again.
    void measure(const QString &panel, QMap<QString, int> &once, QMap<QString, int> &twice);
};

void TestGameSize::controlsAtTheGameSize_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("highContrast");
    QTest::addColumn<int>("font");
    const int korean = int(i18n::LanguageChoice::Korean);
    const int english = int(i18n::LanguageChoice::English);
    // Twelve rows, six panels in two languages; the four below add high contrast or another font
    // to single panels. measure() knows each name here except "history", which is its last else,
    // so a new name without a branch there would open the history.
    for (const char *panel : { "menu", "preferences", "accessibility", "help", "history", "message" }) {
        QTest::addRow("%s, Korean", panel) << QString::fromLatin1(panel) << korean << 0 << 0;
        QTest::addRow("%s, English", panel) << QString::fromLatin1(panel) << english << 0 << 0;
    }
    QTest::newRow("accessibility, English, high contrast") << QStringLiteral("accessibility") << english << 1 << 0;
    QTest::newRow("message, Korean, high contrast") << QStringLiteral("message") << korean << 1 << 0;
    QTest::newRow("preferences, Korean, plain font") << QStringLiteral("preferences") << korean << 0 << 1;
    QTest::newRow("help, English, OpenDyslexic") << QStringLiteral("help") << english << 0 << 2;
}

void TestGameSize::controlsAtTheGameSize()
{
    QFETCH(QString, panel);
    QFETCH(int, language);
    QFETCH(int, highContrast);
    QFETCH(int, font);
    // Checked first, because the doubled measures mean nothing if the game cannot reach 2×.
    QVERIFY2(aids::size().largest() >= 2.0, "the screen has no room for 2×");
    // The aids are written before measure() opens the city, so its window and panels start out
    // with them.
    QVERIFY(preferences::write(preferences::kLanguage, language));
    QVERIFY(preferences::write(preferences::kHighContrast, highContrast));
    QVERIFY(preferences::write(preferences::kFont, font));
    QVERIFY(savedrecord::write(savedrecord::kStory, "2"));
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    QMap<QString, int> once;
    QMap<QString, int> twice;
    measure(panel, once, twice);
    // A failed QVERIFY inside measure() returns only from measure(); without this check,
    // half-filled maps would be compared.
    if (QTest::currentTestFailed())
        return;
    // With few or no measures the loop below could pass without having compared anything worth the
    // name.
    QVERIFY2(once.size() > 8, qPrintable(QStringLiteral("only %1 measures").arg(once.size())));
    QStringList wrong;
    for (auto it = once.cbegin(); it != once.cend(); ++it) {
        // Asked before twice[...] is read, because operator[] would insert a 0 for a missing key.
        // A measure of 9 at 1× passes with 17, 18 or 19 at 2×; 20 is wrong. Keys found only at 2×
        // are not looked at.
        if (!twice.contains(it.key()))
            wrong << QStringLiteral("%1: not seen at 2×").arg(it.key());
        else if (std::abs(twice[it.key()] - 2 * it.value()) > 1)
            wrong << QStringLiteral("%1: %2 at 1×, %3 at 2×").arg(it.key()).arg(it.value()).arg(twice[it.key()]);
    }
    qInfo("%lld measures", qsizetype(once.size()));
    // All mismatches are gathered first, so one failure lists every control that is off.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void TestGameSize::measure(const QString &panel, QMap<QString, int> &once, QMap<QString, int> &twice)
{
    // Over the city, where every panel opens, a few steps into its story so that the history holds something.
    QVERIFY(preferences::write(preferences::kScale, 100));
    GameWindow *city = openActive(WindowId::City);
    QVERIFY(city);
    story::Reader &reader = qobject_cast<story::StoryWindow *>(city)->reader();
    for (int i = 0; i < 3; ++i) {
        // Each click waits until the reader rests between steps, and the wait after the loop lets
        // the last step end before a panel opens.
        QVERIFY(testing::waitUntil([&] { return reader.isBetweenSteps(); }));
        QTest::mouseClick(city->control<controls::Image>("Image3"), Qt::LeftButton);
    }
    QVERIFY(testing::waitUntil([&] { return reader.isBetweenSteps(); }));
    // A failed check in here leaves only the lambda, but marks the test as failed, which the
    // caller of measure() looks for. The window's size is compared straight after the write, with
    // no wait, so the change has to take effect at once.
    const auto toTwice = [&] {
        QVERIFY(preferences::write(preferences::kScale, 200));
        QCOMPARE(city->size(), testing::designedSize(layouts::city(), 2.0));
    };
    if (panel == QLatin1String("message")) {
        // A message box at each size (the game's size keys do not reach past one), measured while the player
        // reads it, then closed.
        QMap<QString, int> *into = &once;
        QTimer look;
        // The lambda holds into by reference, so pointing it at twice later sends the second box's
        // measures there. Ticks that find no visible box do nothing.
        connect(&look, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
                *into = measuresOf(box);
                // Closing the box lets showMessage return, so the measuring must come before it.
                box->accept();
            }
        });
        // The timer repeats, so it serves both boxes; it stops when it goes out of scope at the
        // return.
        look.start(100);
        showMessage(city, QStringLiteral("방으로 이동중 입니다."));
        toTwice();
        into = &twice;
        showMessage(city, QStringLiteral("방으로 이동중 입니다."));
        // An empty map means the timer never found that box.
        QVERIFY(!once.isEmpty() && !twice.isEmpty());
        return;
    }
    Panels *panels = Panels::of(city);
    Overlay *open = nullptr;
    if (panel == QLatin1String("menu")) {
        panels->openMenu();
        open = panels->menu();
    } else if (panel == QLatin1String("preferences")) {
        panels->openPreferences();
        open = panels->preferences();
    } else if (panel == QLatin1String("accessibility")) {
        panels->openAccessibility();
        open = panels->accessibility();
    } else if (panel == QLatin1String("help")) {
        panels->openHelp();
        open = panels->help();
    } else {
        // The history is opened through the reader, not through Panels, and looked up among the
        // city's children; a null result is caught by the check below.
        QVERIFY(reader.showHistory());
        open = city->findChild<story::HistoryView *>();
    }
    QVERIFY(open && open->isOpen());
    // Laid out as the player sees it, once the queued fitting has run.
    QTest::qWait(100);
    once = measuresOf(open);
    // The panel stays open through the change, so the second measuring sees the same widgets
    // resized, not a panel newly built at 2×.
    toTwice();
    QTest::qWait(100);
    // The change of size must not have closed the panel.
    QVERIFY(open->isOpen());
    twice = measuresOf(open);
}

MORASTORY_TEST_MAIN(TestGameSize)
#include "tst_gamesize.moc"
