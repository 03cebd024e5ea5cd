// The game's size changed while it runs, on a real X server under its window manager: from 1× to 1.5×, to the
// largest the screen has room for and back to 1×, the open windows (and a panel over one of them) take their
// size at once, keep their middles where they were, and the X server agrees; at 1.5× a real click, made by
// xdotool where the player sees a button, lands on that button. Each step is looked at once the game has read
// the window manager's answer to it: an answer to the step before that comes in later takes the window back to
// that size until the next one arrives.

#include "aids/aids.h"
#include "aids/size.h"
#include "app/game.h"
#include "layouts/controls/image.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "testsupport.h"
#include "ui/gamemenu.h"
#include "ui/panels.h"

#include <QProcess>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>

using controls::Image;

namespace {

// The window's client area as the X server has it, on the screen: xwininfo's absolute corner and size.
QRect onServer(const QWidget *window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window->winId()) });
    if (!xwininfo.waitForFinished(5000))
        return {};
    const QString out = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const auto value = [&out](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return re.match(out).captured(1).toInt();
    };
    return { value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height") };
}

// A left click by the X server at a point of the screen, as the player's mouse makes it.
bool clickAt(const QPoint &global)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             { QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                               QStringLiteral("click"), QStringLiteral("1") })
        == 0;
}

// The size the window system last gave a window, as the game has read it. The window manager answers each
// change of size after the X server has taken it; the game takes the answer as the window's size.
class Answers : public QObject
{
public:
    // From a window the window manager has placed and given the keyboard: its answers to the opening are in.
    explicit Answers(QWidget *window)
        : QObject(window)
        , m_size(window->size())
    {
        window->windowHandle()->installEventFilter(this);
    }
    QSize size() const { return m_size; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && event->spontaneous())
            m_size = static_cast<QResizeEvent *>(event)->size();
        return false;
    }

private:
    QSize m_size;
};

} // namespace

class TestSize : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { freshGame(); }
    void cleanup()
    {
        m_game.reset();
        preferences::write(preferences::kScale, 100);
    }

    void liveSteps();
};

void TestSize::liveSteps()
{
    const double largest = aids::size().largest();
    qInfo("the largest size on this screen: %g×", largest);
    QVERIFY2(largest > 1.5, "the screen has no room for more than 1.5×");
    GameWindow *title = openActive(WindowId::Title);
    GameWindow *form = openActive(WindowId::NewGame);
    QVERIFY(title && form);
    Panels::of(title)->openMenu();
    const QList<QPair<GameWindow *, const layouts::Window *>> open
        = { { title, &layouts::title() }, { form, &layouts::newGame() } };
    QMap<GameWindow *, QPoint> middles;
    QMap<GameWindow *, const Answers *> answers;
    for (const auto &[w, layout] : open) {
        middles[w] = w->frameGeometry().center();
        answers[w] = new Answers(w);
    }
    // The X server has the size, and the game has the window manager's answer with it: no answer to an earlier
    // step is still on its way.
    const auto settled = [&](GameWindow *w, QSize size) {
        return testing::waitUntil([&] { return answers[w]->size() == size && onServer(w).size() == size; });
    };

    for (const double scale : { 1.0, 1.5, largest, 1.0 }) {
        const QString at = QStringLiteral("at %1×").arg(scale);
        QVERIFY(preferences::write(preferences::kScale, int(std::lround(scale * 100))));
        QCOMPARE(aids::scale(), scale);
        for (const auto &[w, layout] : open) {
            const QSize size = testing::designedSize(*layout, scale);
            QVERIFY2(settled(w, size),
                     qPrintable(QStringLiteral("%1 %2: %3x%4 on the X server, %5x%6 from the window manager, not %7x%8")
                                    .arg(w->objectName(), at)
                                    .arg(onServer(w).width())
                                    .arg(onServer(w).height())
                                    .arg(answers[w]->size().width())
                                    .arg(answers[w]->size().height())
                                    .arg(size.width())
                                    .arg(size.height())));
            QCOMPARE(w->size(), size);
            // Its middle where it was, within a pixel of rounding, on the screen and as the X server has it.
            QVERIFY(testing::waitUntil([&] {
                return (w->frameGeometry().center() - middles[w]).manhattanLength() <= 2
                    && onServer(w).topLeft() == w->mapToGlobal(QPoint(0, 0));
            }));
            QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
        }
        // The panel over the title covers it whole, its words at the size's font.
        QCOMPARE(Panels::of(title)->menu()->geometry(), title->rect());
        QCOMPARE(Panels::of(title)->menu()->font().pixelSize(), int(std::lround(12 * scale)));
        // Every control where the layout puts it, at that size.
        auto *back = form->control<Image>("Image1");
        QCOMPARE(back->geometry().topLeft(),
                 QPoint(int(std::lround(back->left() * scale / 15)), int(std::lround(back->top() * scale / 15))));
    }

    // At 1.5×, a real click in the middle of 뒤로가기, where the player sees it: the new-game window goes back
    // to the title.
    QVERIFY(preferences::write(preferences::kScale, 150));
    auto *back = form->control<Image>("Image1");
    QVERIFY(settled(form, testing::designedSize(layouts::newGame(), 1.5)));
    QVERIFY(testing::waitUntil([&] { return onServer(form).topLeft() == form->mapToGlobal(QPoint(0, 0)); }));
    QVERIFY(clickAt(back->mapToGlobal(back->rect().center())));
    QVERIFY2(testing::waitUntil([&] { return !windows().window(WindowId::NewGame); }), "the click missed 뒤로가기");
}

MORASTORY_TEST_MAIN(TestSize)
#include "tst_size.moc"
