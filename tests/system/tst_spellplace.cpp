// Where the spell window opens, on a real X server under its window manager, as the X server has the frames:
// beside the city's frame, 8 pixels from it, on the screen, at every size the screen has room for, and again
// after the size is changed with the keys while both windows are open; where the screen has no room beside
// the city, over none of its dialogue and as little of its picture as can be. The city never moves for it and
// never comes in front of it, not even
// when the player clicks the city's title bar. The cases are those of the screen the test runs on: the
// shared 1280 × 1024 one, a 1920 × 1080 one and a 3840 × 2160 one.

#include "aids/aids.h"
#include "aids/size.h"
#include "app/game.h"
#include "layouts/controls/image.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <cmath>

using controls::Image;

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The window's client area as the X server has it: xwininfo's absolute corner and size.
QRect clientOnServer(const QWidget *window)
{
    const QString out = run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window->winId()) });
    const auto value = [&out](const char *name) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)))
            .match(out)
            .captured(1)
            .toInt();
    };
    return { value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height") };
}

// The frame the window manager drew round it: the client area grown by the extents it gives the window
// (_NET_FRAME_EXTENTS: left, right, top, bottom); null until it has framed it.
QRect frameOnServer(const QWidget *window)
{
    const QString out
        = run(QStringLiteral("xprop"),
              { QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_FRAME_EXTENTS") });
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(out);
    if (!m.hasMatch())
        return {};
    return clientOnServer(window).marginsAdded(
        QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt()));
}

// The window manager's stacking order, bottom first.
QList<WId> stacking()
{
    const QString out
        = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    QList<WId> ids;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(out))
        ids << m.captured(0).toULongLong(nullptr, 16);
    return ids;
}

bool above(const QWidget *upper, const QWidget *lower)
{
    const QList<WId> ids = stacking();
    return ids.contains(upper->winId()) && ids.indexOf(upper->winId()) > ids.indexOf(lower->winId());
}

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool clickAt(const QPoint &at, int button)
{
    return xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QString::number(button) });
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A control of the city as the X server shows it.
QRect onServer(GameWindow *city, const char *name)
{
    auto *control = city->control<QWidget>(name);
    return { clientOnServer(city).topLeft() + control->mapTo(city, QPoint(0, 0)), control->size() };
}

enum class Expect
{
    Right, // 8 pixels right of the city
    Over, // no room beside: over none of its dialogue panel, and no more of its picture than needed
};

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestSpellPlace : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { freshGame(); }
    void cleanup()
    {
        m_game.reset();
        preferences::write(preferences::kScale, 100);
    }

    void besideTheCity_data();
    void besideTheCity();

private:
    // Whether the spell window's frame is where the case expects it; why not, if not.
    QString misplaced(Expect expect, GameWindow *city, GameWindow *spell, QPoint middle) const;
    // A click on the city's title bar, away from the spell window and the close box: the city has the keyboard.
    bool turnToCity(GameWindow *city, GameWindow *spell) const;
};

void TestSpellPlace::besideTheCity_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("size"); // percent
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<QString>("keys"); // the size changed with the keys, then
    QTest::addColumn<Expect>("then");

    const QSize small(1280, 1024), hd(1920, 1080), large(3840, 2160);
    const struct
    {
        const char *name;
        QSize screen;
        int size;
        Expect expect;
        const char *keys;
        Expect then;
    } rows[] = {
        { "1280: 1×, then Ctrl+Plus", small, 100, Expect::Right, "ctrl+plus", Expect::Over },
        { "1280: 1.5×, then Ctrl+Plus", small, 150, Expect::Over, "ctrl+plus", Expect::Over },
        { "1280: 1.75×, then Ctrl+Minus", small, 175, Expect::Over, "ctrl+minus", Expect::Over },
        { "1920: 1×, then Ctrl+Plus", hd, 100, Expect::Right, "ctrl+plus", Expect::Right },
        { "1920: 1.5×, then Ctrl+Plus", hd, 150, Expect::Right, "ctrl+plus", Expect::Right },
        { "1920: 1.75×, then Ctrl+Plus", hd, 175, Expect::Right, "ctrl+plus", Expect::Over },
        { "1920: 2×, then Ctrl+Minus", hd, 200, Expect::Over, "ctrl+minus", Expect::Right },
        { "3840: 3.75×, then Ctrl+Plus", large, 375, Expect::Over, "ctrl+plus", Expect::Over },
        { "3840: 4×, then Ctrl+0", large, 400, Expect::Over, "ctrl+0", Expect::Right },
    };
    const QSize here = QGuiApplication::primaryScreen()->size();
    for (const auto &row : rows) {
        if (row.screen == here)
            QTest::newRow(row.name) << row.screen << row.size << row.expect << QString::fromLatin1(row.keys)
                                    << row.then;
    }
}

QString TestSpellPlace::misplaced(Expect expect, GameWindow *city, GameWindow *spell, QPoint middle) const
{
    const QRect screen = city->screen()->availableGeometry();
    const QRect c = frameOnServer(city);
    const QRect s = frameOnServer(spell);
    const QString where = QStringLiteral("the spell window's frame %1, the city's %2 (its middle was %3,%4): ")
                              .arg(text(s), text(c))
                              .arg(middle.x())
                              .arg(middle.y());
    if (s.isNull() || c.isNull())
        return where + QStringLiteral("not framed");
    if (!screen.contains(s) || !screen.contains(c))
        return where + QStringLiteral("not on the screen");
    // Within a pixel of rounding either way, where its middle was: the city never moves for the spell window.
    const QPoint moved = c.center() - middle;
    if (std::abs(moved.y()) > 2 || std::abs(moved.x()) > 2)
        return where + QStringLiteral("the city moved");
    if (expect == Expect::Over) {
        if (s.intersects(onServer(city, "Picture1")))
            return where + QStringLiteral("over the dialogue panel ") + text(onServer(city, "Picture1"));
        // No more of the city's picture than a corner of the screen by the city's top would cover.
        const QRect picture = clientOnServer(city);
        qint64 least = -1;
        for (const QPoint corner : { screen.topLeft(), QPoint(screen.right() + 1 - s.width(), screen.top()) }) {
            const QRect there = QRect(corner, s.size()) & picture;
            const qint64 area = there.isEmpty() ? 0 : qint64(there.width()) * there.height();
            least = least < 0 ? area : std::min(least, area);
        }
        const QRect covered = s & picture;
        if ((covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height()) > least)
            return where + QStringLiteral("covers more of the city's picture than a corner of the screen would");
        return {};
    }
    if (s.top() != c.top())
        return where + QStringLiteral("tops not level");
    if (s.left() != c.right() + 1 + 8)
        return where + QStringLiteral("not 8 pixels to the right");
    return {};
}

bool TestSpellPlace::turnToCity(GameWindow *city, GameWindow *spell) const
{
    const QRect c = frameOnServer(city);
    const QRect s = frameOnServer(spell);
    const int y = (c.top() + clientOnServer(city).top()) / 2;
    for (const int x : { c.center().x(), c.left() + 40, c.right() - 120 }) {
        if (!s.contains(x, y))
            return clickAt({ x, y }, 1) && QTest::qWaitForWindowActive(city);
    }
    return false;
}

void TestSpellPlace::besideTheCity()
{
    QFETCH(int, size);
    QFETCH(Expect, expect);
    QFETCH(QString, keys);
    QFETCH(Expect, then);
    QVERIFY2(size <= std::lround(aids::size().largest() * 100), "the screen has no room for this size");
    QVERIFY(preferences::write(preferences::kScale, size));
    QCOMPARE(aids::scale(), size / 100.0);

    GameWindow *city = openActive(WindowId::City);
    QVERIFY(city);
    story::Reader &reader = qobject_cast<story::StoryWindow *>(city)->reader();
    QVERIFY(testing::waitUntil([&] { return reader.isBetweenSteps() && !frameOnServer(city).isNull(); }));
    const QPoint opened = frameOnServer(city).center();

    // The player's right-click on the dialogue panel, through the X server.
    auto *area = city->control<Image>("Image3");
    QVERIFY(clickAt(area->mapToGlobal(area->rect().center()), 3));
    GameWindow *spell = waitFor(WindowId::Spell);
    QVERIFY(spell);
    QVERIFY(QTest::qWaitForWindowActive(spell));
    QVERIFY(testing::waitUntil([&] { return !frameOnServer(spell).isNull(); }));
    // Until the window manager has done what it does next, if anything; a slow one (a loaded machine) gets time.
    QString wrong;
    QTest::qWait(300);
    testing::waitUntil([&] { return (wrong = misplaced(expect, city, spell, opened)).isEmpty(); }, 5000);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    qInfo("at %d %%: city %s, spell window %s", size, qPrintable(text(frameOnServer(city))),
          qPrintable(text(frameOnServer(spell))));
    QVERIFY(above(spell, city));
    // The player turns to the city by its title bar: it takes the keyboard, and stays behind the spell window.
    QVERIFY(turnToCity(city, spell));
    QTest::qWait(200);
    QVERIFY2(above(spell, city), "the city came in front of the spell window");

    // The size changed with the keys while both are open: both grow round their middles, then the spell
    // window goes beside the city again.
    const QPoint middle = frameOnServer(city).center();
    QVERIFY(xdotool({ QStringLiteral("key"), keys }));
    QVERIFY(testing::waitUntil([&] { return aids::scale() != size / 100.0; }));
    const double scale = aids::scale();
    QVERIFY(testing::waitUntil([&] {
        return clientOnServer(city).size() == testing::designedSize(layouts::city(), scale)
            && clientOnServer(spell).size() == testing::designedSize(layouts::spell(), scale);
    }));
    QTest::qWait(300);
    testing::waitUntil([&] { return (wrong = misplaced(then, city, spell, middle)).isEmpty(); }, 5000);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after %1, at %2×: %3").arg(keys).arg(scale).arg(wrong)));
    qInfo("after %s, at %g×: city %s, spell window %s", qPrintable(keys), scale, qPrintable(text(frameOnServer(city))),
          qPrintable(text(frameOnServer(spell))));
    QVERIFY2(above(spell, city), "the city came in front of the spell window");
}

MORASTORY_TEST_MAIN(TestSpellPlace)
#include "tst_spellplace.moc"
