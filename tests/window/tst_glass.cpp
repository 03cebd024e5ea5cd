// The title window's glass panels: each shows the window's content from one pixel right of and one below the
// panel's own corner, whatever its border, combined with the glass tint by a bitwise AND; the first panel
// of a run turns a tint of 0 into red 1, green 255, blue 255. The window is painted with a pattern in which
// every pixel tells its own place, so a copy one pixel off shows.

#include "layouts/controls/image.h"
#include "layouts/controls/picturebox.h"
#include "testsupport.h"

#include <QPainter>

using controls::Image;
using controls::PictureBox;

namespace {

// Green and blue carry the pixel's place; red changes from pixel to pixel, so that the tint's red shows.
QRgb pattern(int x, int y)
{
    return qRgb((x * 7 + y * 3) & 0xFF, x & 0xFF, y & 0xFF);
}

// Paints the pattern in place of the window's own drawing.
class PatternPainter : public QObject
{
public:
    explicit PatternPainter(QWidget *window)
        : QObject(window)
        , m_image(window->size(), QImage::Format_RGB32)
    {
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x)
                m_image.setPixel(x, y, pattern(x, y));
        }
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QPainter p(static_cast<QWidget *>(watched));
        p.drawImage(0, 0, m_image);
        return true;
    }

private:
    QImage m_image;
};

} // namespace

class TestGlass : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_game.reset(); }

    void panel_data();
    void panel();

private:
    GameWindow *title() const { return windows().window(WindowId::Title); }
};

void TestGlass::init()
{
    makeGame();
    m_game->start();
    QVERIFY(title());
    new PatternPainter(title());
}

void TestGlass::panel_data()
{
    QTest::addColumn<QString>("how"); // what opens the panel
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("tint"); // the run's tint before
    QTest::addColumn<uint>("used"); // the tint the panel is made with, and that the run keeps
    QTest::addColumn<QPoint>("corner"); // the panel's top-left corner in the window, in pixels
    QTest::addColumn<QSize>("inside"); // what the panel shows, within its border if it has one

    // Both panels open at 360, 2040 twips; the maker panel has a one-pixel border, the roll panel none.
    const QPoint origin(24, 136);
    const QSize maker(277, 181);
    const QSize roll(607, 287);
    QTest::newRow("maker panel, first of the run") << "a_maker"
                                                   << "Picture1" << 0u << 0xFFFF01u << origin << maker;
    QTest::newRow("roll panel, first of the run") << "Image4"
                                                  << "Picture2" << 0u << 0xFFFF01u << origin << roll;
    QTest::newRow("maker panel, tint kept") << "a_maker"
                                            << "Picture1" << 0x3C81E6u << 0x3C81E6u << origin << maker;
    QTest::newRow("roll panel, tint kept") << "Image4"
                                           << "Picture2" << 0xE6813Cu << 0xE6813Cu << origin << roll;
    // Dragged 10 px right and 5 px up, the panel is glass over its new place.
    QTest::newRow("maker panel, dragged") << "drag"
                                          << "Picture1" << 0u << 0xFFFF01u << QPoint(34, 131) << maker;
}

void TestGlass::panel()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(uint, tint);
    QFETCH(uint, used);
    QFETCH(QPoint, corner);
    QFETCH(QSize, inside);

    m_game->glassTint() = tint;
    if (how == QLatin1String("Image4")) {
        QTest::mouseDClick(title()->control<Image>("Image4"), Qt::LeftButton);
    } else {
        click(title(), "a_maker");
        if (how == QLatin1String("drag"))
            drag(title(), "Image3", { 50, 50 }, { 60, 45 }, Qt::LeftButton);
    }
    auto *panel = title()->control<PictureBox>(qPrintable(name));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), corner);
    QCOMPARE(m_game->glassTint(), used);

    // Pixel (0, 0) of what the panel shows is the window's pixel at the corner plus one each way.
    const QImage surface = panel->surface().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(surface.size(), inside);
    const int red = used & 0xFF;
    const int green = (used >> 8) & 0xFF;
    const int blue = (used >> 16) & 0xFF;
    int differing = 0;
    QString first;
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x) {
            const QRgb under = pattern(corner.x() + 1 + x, corner.y() + 1 + y);
            const QRgb expected = qRgb(qRed(under) & red, qGreen(under) & green, qBlue(under) & blue);
            if (surface.pixel(x, y) == expected)
                continue;
            if (differing++ == 0) {
                first = QStringLiteral("at %1,%2: %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(surface.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                            .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, first %2").arg(differing).arg(first)));
}

MORASTORY_TEST_MAIN(TestGlass)
#include "tst_glass.moc"
