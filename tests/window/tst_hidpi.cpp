// The windows on a dense screen (run with QT_SCALE_FACTOR at 2, or 1.5): each window the same size and every
// control in the same place as on an ordinary screen, only with more pixels. A screenshot of each window on
// the dense screen, brought down to ordinary size, matches the same window drawn at ordinary size, control
// by control; lettering is drawn at the screen's density, not blown up; the pictures come drawn for the
// screen's ratio, in as many pixels as their place on it has.

#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/placed.h"
#include "testsupport.h"

#include <QFile>
#include <QPainter>

using controls::Image;
using controls::Placed;
using namespace savedrecord;

namespace {

// Mean difference per channel (0-255) between two images of the same size.
double difference(const QImage &a, const QImage &b)
{
    Q_ASSERT(a.size() == b.size());
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// One colour all over: nothing to see.
bool isFlat(const QImage &image)
{
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = x.pixel(0, 0);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (p[col] != first)
                return false;
        }
    }
    return true;
}

// The window drawn at ordinary density, one device pixel to the logical pixel.
QImage ordinary(QWidget *window)
{
    QImage image(window->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::black);
    window->render(&image);
    return image;
}

// What the dense screen shows of the window, in device pixels.
QImage dense(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestHiDpi : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_game.reset(); }
    void windows_data();
    void windows();
    void picturesAtDensity();
};

void TestHiDpi::initTestCase()
{
    // Run by the build at 2 and at 1.5; by hand at 1 it shows nothing.
    qInfo("device pixel ratio %.2f", qApp->devicePixelRatio());
    QVERIFY2(qApp->devicePixelRatio() > 1.0, "run with QT_SCALE_FACTOR=2 (or 1.5)");
}

void TestHiDpi::init()
{
    freshGame();
}

void TestHiDpi::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("then"); // a click area clicked after opening, if any
    QTest::newRow("title") << "main" << QString();
    QTest::newRow("title, maker card as glass") << "main"
                                                << "a_maker";
    QTest::newRow("new game") << "newform" << QString();
    QTest::newRow("intro, step 5") << "speaknew"
                                   << "Image2*4";
    QTest::newRow("city") << "newcity" << QString();
    QTest::newRow("spell") << "magic" << QString();
}

void TestHiDpi::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, then);
    QVERIFY(write(kName, "가나다") && write(kMove, "1"));
    GameWindow *w = open(testing::windowId(window));
    QVERIFY(w);
    if (!then.isEmpty()) {
        const QString name = then.section(QLatin1Char('*'), 0, 0);
        const int times = then.contains(QLatin1Char('*')) ? then.section(QLatin1Char('*'), 1).toInt() : 1;
        for (int i = 0; i < times; ++i)
            click(w, qPrintable(name));
    }
    const double ratio = w->devicePixelRatioF();
    QCOMPARE(ratio, qApp->devicePixelRatio());

    const QImage small = ordinary(w);
    const QImage big = dense(w);
    // The window is as large as on an ordinary screen, in more pixels.
    QCOMPARE(big.size(), QSize(qRound(w->width() * ratio), qRound(w->height() * ratio)));
    const QImage shrunk = big.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Control by control: where the ordinary drawing has it, the dense screen has it too.
    int compared = 0;
    for (QWidget *control : w->findChildren<QWidget *>()) {
        auto *placed = dynamic_cast<Placed *>(control);
        if (!placed || !control->isVisibleTo(w) || control->width() < 4 || control->height() < 4)
            continue;
        // Its place is its twips, whatever the density.
        QCOMPARE(control->geometry(),
                 QRect(layouts::toPixels(placed->left()), layouts::toPixels(placed->top()),
                       layouts::toPixels(placed->twipsWidth()), layouts::toPixels(placed->twipsHeight())));
        const QRect area = QRect(control->mapTo(w, QPoint(0, 0)), control->size()).intersected(small.rect());
        if (area.width() < 4 || area.height() < 4)
            continue;
        const double d = difference(small.copy(area), shrunk.copy(area));
        QVERIFY2(d < 14.0, qPrintable(QStringLiteral("%1 differs by %2").arg(control->objectName()).arg(d)));
        ++compared;
    }
    QVERIFY(compared >= 3);
    QVERIFY2(difference(small, shrunk) < 8.0, qPrintable(QString::number(difference(small, shrunk))));

    // Lettering is drawn at the density of the screen: the dense screenshot has detail that the ordinary
    // drawing, blown up, lacks.
    const QList<controls::Label *> labels = w->findChildren<controls::Label *>();
    for (controls::Label *label : labels) {
        if (!label->isVisibleTo(w) || label->text().trimmed().isEmpty() || label->width() < 20)
            continue;
        const QRect area = QRect(label->mapTo(w, QPoint(0, 0)), label->size()).intersected(small.rect());
        const QRect deviceArea(qRound(area.x() * ratio), qRound(area.y() * ratio), qRound(area.width() * ratio),
                               qRound(area.height() * ratio));
        const QImage plain = small.copy(area);
        if (isFlat(plain))
            continue; // covered, or the same colour as what lies behind it
        const QImage sharp = big.copy(deviceArea);
        const QImage blownUp = small.copy(area).scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(difference(sharp, blownUp) > 1.0, qPrintable(label->objectName()));
    }
}

void TestHiDpi::picturesAtDensity()
{
    // Every picture a window shows comes in the screen's pixels, shown at its size: sharp where it is lettered.
    GameWindow *title = open(WindowId::Title);
    QVERIFY(title);
    int pictures = 0;
    for (Image *image : title->findChildren<Image *>()) {
        if (image->picture().isNull())
            continue;
        const qreal ratio = qApp->devicePixelRatio();
        QCOMPARE(image->picture().devicePixelRatio(), ratio);
        QCOMPARE(image->picture().size(), QSize(qRound(image->width() * ratio), qRound(image->height() * ratio)));
        ++pictures;
    }
    QCOMPARE(pictures, 3);
    // The menu's lettering on the dense screen is not the ordinary picture blown up.
    auto *menu = title->control<Image>("Image1");
    const QImage big = menu->grab().toImage();
    QImage small(menu->size(), QImage::Format_RGB32);
    small.setDevicePixelRatio(1.0);
    menu->render(&small);
    const QImage blownUp = small.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(difference(big, blownUp) > 2.0);
}

MORASTORY_TEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
