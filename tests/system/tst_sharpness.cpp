// The pictures as sharp as their drawings at any size: on a 3840 × 2160 screen at the largest ratio the game's
// windows fit (four device pixels to the logical pixel), every picture, in both languages, is what its SVG
// drawn by rsvg-convert at that exact pixel size is, and so is each picture the title and the city windows
// show on the X server; at ratios between the renderings (2.5, 3.25, …) a picture is brought down to its
// exact size from the next larger one, nearer its drawing at that size than the next smaller one blown up.
//
// It runs twice: with the desktop's scaling at four times (QT_SCALE_FACTOR=4), and with the game's own size at
// its largest on that screen (MORASTORY_GAME_SIZE=4, the preference at 400 %), a screen of one device pixel to
// the logical pixel. Four device pixels to the layouts' pixel either way.

#include "aids/aids.h"
#include "aids/size.h"
#include "app/game.h"
#include "assets/assets.h"
#include "layouts/controls/image.h"
#include "layouts/layout.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <cmath>

using controls::Image;

namespace {

const QString kArt = QStringLiteral(MORASTORY_ART);

// The screen the test wants: a 3840 × 2160 one, its windows at four device pixels to the logical pixel.
constexpr QSize kScreen(3840, 2160);
constexpr qreal kRatio = 4.0;

// The game's own size in this run, and the screen's device pixels to the logical pixel: four together.
qreal gameSize()
{
    const int size = qEnvironmentVariableIntValue("MORASTORY_GAME_SIZE");
    return size > 0 ? size : 1.0;
}
qreal screenRatio()
{
    return kRatio / gameSize();
}

// At a ratio the build renders at, a picture is its drawing at that size, to the pixel; one blown up from a
// smaller drawing blurs every edge and its lettering (the title's sky drawn at its size and stretched to four
// times it: 0.75 levels apart on average, 34 dB).
constexpr double kMostMeanDifference = 0.25; // levels of 255, per channel
constexpr double kLeastPsnr = 45.0; // dB
// Between the renderings a picture is brought down from the next larger one. It is not its drawing at that size
// to the pixel (rsvg-convert fits the lettering to each size of pixel on its own), but it is nearer to it than
// the next smaller rendering blown up (which blurs), by at least this much, and never far from it.
constexpr double kLeastGainOverBlownUp = 1.0; // dB
constexpr double kLeastPsnrBetween = 24.0; // dB

struct Listed
{
    QString id;
    QSize size;
    QString ground; // "none": see-through
};

// The art's own list, as render.sh reads it.
QList<Listed> listed()
{
    QList<Listed> pictures;
    QFile list(kArt + QStringLiteral("/pictures.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("no list of pictures at %s", qPrintable(list.fileName()));
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        pictures.append({ f[0], QSize(f[1].toInt(), f[2].toInt()), f[3] });
    }
    return pictures;
}

Listed listedAs(const QString &id)
{
    for (const Listed &l : listed()) {
        if (l.id == id)
            return l;
    }
    qFatal("%s is not in pictures.txt", qPrintable(id));
}

// The SVG the picture is drawn from in that language ("en": the English variant, where there is one).
QString sourceOf(const QString &id, const QString &language)
{
    const QString resolved = id == QLatin1String("newcity/Picture4") ? QStringLiteral("speaknew/Picture4") : id;
    const QString english = kArt + QStringLiteral("/en/") + resolved + QStringLiteral(".svg");
    if (language == QLatin1String("en") && QFile::exists(english))
        return english;
    return kArt + QLatin1Char('/') + resolved + QStringLiteral(".svg");
}

// The picture's SVG drawn by rsvg-convert at exactly that many pixels, on its ground as the build flattens it.
QImage drawing(const QString &id, const QString &language, QSize pixels)
{
    static QTemporaryDir folder;
    static int made = 0;
    const QString out = folder.filePath(QStringLiteral("%1.png").arg(++made));
    QStringList args { QStringLiteral("-w"), QString::number(pixels.width()), QStringLiteral("-h"),
                       QString::number(pixels.height()) };
    if (const QString ground
        = listedAs(id == QLatin1String("newcity/Picture4") ? QStringLiteral("speaknew/Picture4") : id).ground;
        ground != QLatin1String("none"))
        args << QStringLiteral("-b") << ground;
    args << QStringLiteral("-o") << out << sourceOf(id, language);
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), args);
    if (!rsvg.waitForFinished(120000) || rsvg.exitCode() != 0)
        qWarning("rsvg-convert %s: %s", qPrintable(args.join(' ')), rsvg.readAllStandardError().constData());
    return QImage(out).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Difference
{
    double mean; // per channel, in levels of 255
    double psnr; // dB; infinite where they are the same
};

// Channel by channel where the mask is set (everywhere without one), premultiplied so that what is
// see-through counts by what it shows.
Difference difference(const QImage &a, const QImage &b, const QImage &mask = {})
{
    Q_ASSERT(a.size() == b.size());
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0, squares = 0;
    qint64 counted = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        const uchar *m = mask.isNull() ? nullptr : mask.constScanLine(row);
        for (int col = 0; col < x.width(); ++col) {
            if (m && !m[col])
                continue;
            const int d[4] = { qRed(p[col]) - qRed(q[col]), qGreen(p[col]) - qGreen(q[col]),
                               qBlue(p[col]) - qBlue(q[col]), qAlpha(p[col]) - qAlpha(q[col]) };
            for (int c : d) {
                sum += std::abs(c);
                squares += double(c) * c;
            }
            counted += 4;
        }
    }
    if (counted == 0)
        return { 0, qInf() };
    const double mse = squares / double(counted);
    return { sum / double(counted), mse == 0 ? qInf() : 10 * std::log10(255.0 * 255.0 / mse) };
}

QString figures(const Difference &d)
{
    return QStringLiteral("mean difference %1, PSNR %2 dB").arg(d.mean, 0, 'f', 3).arg(d.psnr, 0, 'f', 1);
}

bool sharp(const Difference &d)
{
    return d.mean <= kMostMeanDifference && d.psnr >= kLeastPsnr;
}

// The picture's rendering at that many times its size, blown up smoothly to that many pixels: what the game
// would show without a larger rendering.
QImage blownUp(const QString &id, int times, QSize pixels)
{
    return assets::picture(id, times)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void useLanguage(const QString &language)
{
    preferences::write(
        preferences::kLanguage,
        int(language == QLatin1String("en") ? i18n::LanguageChoice::English : i18n::LanguageChoice::Korean));
    QCOMPARE(i18n::languageCode(i18n::currentLanguage()), language);
}

QString artifacts()
{
    const QString folder = QStringLiteral(MORASTORY_ARTIFACTS);
    QDir().mkpath(folder);
    return folder;
}

} // namespace

class TestSharpness : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyPicture_data();
    void everyPicture();
    void betweenRenderings_data();
    void betweenRenderings();
    void onScreen_data();
    void onScreen();
};

void TestSharpness::initTestCase()
{
    // Run by the build with QT_SCALE_FACTOR=4 on its own 3840 × 2160 X server.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    qInfo("screen %dx%d device pixels, ratio %.2f", qRound(screen->geometry().width() * screen->devicePixelRatio()),
          qRound(screen->geometry().height() * screen->devicePixelRatio()), screen->devicePixelRatio());
    QCOMPARE(screen->devicePixelRatio(), screenRatio());
    QCOMPARE((screen->geometry().size() * screenRatio()), kScreen);
    // The largest window, with a frame around it (drawn by the window manager in the screen's own pixels),
    // still fits the screen at that ratio.
    const QSize largest = layouts::largestWindow() * kRatio + QSize(16, 64);
    qInfo("largest window with its frame: %dx%d device pixels", largest.width(), largest.height());
    QVERIFY(largest.width() <= kScreen.width() && largest.height() <= kScreen.height());
}

void TestSharpness::init()
{
    freshGame();
    if (gameSize() > 1) {
        // The game's own size is as large as the screen has room for.
        QCOMPARE(aids::size().largest(), gameSize());
        QVERIFY(preferences::write(preferences::kScale, int(gameSize() * 100)));
        QCOMPARE(aids::scale(), gameSize());
    }
}

void TestSharpness::cleanup()
{
    m_game.reset();
    useLanguage(QStringLiteral("ko"));
}

void TestSharpness::everyPicture_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    int rows = 0;
    for (const Listed &l : listed()) {
        QTest::newRow(qPrintable(l.id)) << l.id << l.size << QStringLiteral("ko");
        if (QFile::exists(kArt + QStringLiteral("/en/") + l.id + QStringLiteral(".svg"))) {
            QTest::newRow(qPrintable(l.id + QStringLiteral(", English"))) << l.id << l.size << QStringLiteral("en");
            ++rows;
        }
        ++rows;
    }
    QCOMPARE(rows, 28);
}

void TestSharpness::everyPicture()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    QFETCH(QString, language);
    useLanguage(language);
    // As the windows ask for it: for the screen the game is on.
    const QPixmap shown = assets::shownAt(id, aids::scale());
    QCOMPARE(shown.devicePixelRatio(), screenRatio());
    const QSize pixels = size * kRatio;
    QCOMPARE(shown.size(), pixels);
    QCOMPARE(shown.deviceIndependentSize().toSize(), size * gameSize());
    const QImage drawn = drawing(id, language, pixels);
    const Difference d = difference(shown.toImage(), drawn);
    const QString both = figures(d) + QStringLiteral("; the ordinary picture blown up: ")
        + figures(difference(blownUp(id, 1, pixels), drawn));
    qInfo("%s", qPrintable(both));
    QVERIFY2(sharp(d), qPrintable(both));
}

void TestSharpness::betweenRenderings_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("ratio");
    // Lettered pictures, one see-through, at the game's sizes times the desktop's, between the renderings. Not the
    // city's hand-lettered cards: rsvg-convert sets their lettering glyph by glyph a pixel apart at each size, so
    // that its own drawings at neighbouring sizes are no nearer each other than to a blown-up one; at the ratios
    // of the renderings they are their drawings to the pixel (everyPicture).
    const QString ko = QStringLiteral("ko"), en = QStringLiteral("en");
    QTest::newRow("title menu, 1.25") << QStringLiteral("main/Image1") << ko << 1.25;
    QTest::newRow("title menu, English, 2.5") << QStringLiteral("main/Image1") << en << 2.5;
    QTest::newRow("maker card, 2.75") << QStringLiteral("main/Image3") << ko << 2.75;
    QTest::newRow("maker card, English, 3.5") << QStringLiteral("main/Image3") << en << 3.5;
    QTest::newRow("title screen, 3.25") << QStringLiteral("main/background") << ko << 3.25;
    QTest::newRow("loading screen, English, 1.5") << QStringLiteral("load/background") << en << 1.5;
    QTest::newRow("new-game screen, English, 3.75") << QStringLiteral("newform/background") << en << 3.75;
    QTest::newRow("item panel, 1.5 × 1.25") << QStringLiteral("newcity/Picture4") << ko << 1.875;
}

void TestSharpness::betweenRenderings()
{
    QFETCH(QString, id);
    QFETCH(QString, language);
    QFETCH(qreal, ratio);
    useLanguage(language);
    const QSize size
        = listedAs(id == QLatin1String("newcity/Picture4") ? QStringLiteral("speaknew/Picture4") : id).size;
    const QPixmap shown = assets::picture(id, ratio);
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QCOMPARE(shown.size(), pixels);
    // Asked again, the same pixels, drawn once.
    QCOMPARE(assets::picture(id, ratio).cacheKey(), shown.cacheKey());
    const QImage drawn = drawing(id, language, pixels);
    const Difference d = difference(shown.toImage(), drawn);
    const int smaller = int(std::floor(ratio));
    const Difference stretched = difference(blownUp(id, smaller, pixels), drawn);
    const QString both
        = figures(d) + QStringLiteral("; the rendering at %1 times blown up: ").arg(smaller) + figures(stretched);
    qInfo("%s", qPrintable(both));
    QVERIFY2(d.psnr >= kLeastPsnrBetween && d.psnr >= stretched.psnr + kLeastGainOverBlownUp, qPrintable(both));
}

void TestSharpness::onScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    QTest::newRow("title") << "main"
                           << "ko";
    QTest::newRow("title, English") << "main"
                                    << "en";
    QTest::newRow("city") << "newcity"
                          << "ko";
    QTest::newRow("city, English") << "newcity"
                                   << "en";
}

void TestSharpness::onScreen()
{
    QFETCH(QString, window);
    QFETCH(QString, language);
    useLanguage(language);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    GameWindow *w = open(testing::windowId(window));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->devicePixelRatioF(), screenRatio());
    QTest::qWait(300);
    QVERIFY(w->screen()->geometry().contains(w->frameGeometry()));
    // Drawn and sent to the X server as the window stands now, before the screenshot asks for it back.
    w->repaint();

    // What the X server holds of the window, in its device pixels.
    const QImage screenshot = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QSize pixels = w->size() * screenRatio();
    QCOMPARE(screenshot.size(), pixels);
    screenshot.save(artifacts() + QStringLiteral("/%1-%2@4x.png").arg(window, language));

    // What the window should show: its background and each picture over it, every one drawn by rsvg-convert
    // at its size on this screen; compared where nothing else (text, panels) is drawn over them.
    const layouts::Window &layout = window == QLatin1String("main") ? layouts::title() : layouts::city();
    QCOMPARE(QString::fromLatin1(layout.name), window);
    QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::black);
    QImage compared(pixels, QImage::Format_Grayscale8);
    compared.fill(0);
    QPainter paint(&expected);
    QPainter mark(&compared);
    const auto deviceRect = [&](QWidget *control) {
        return QRect(control->mapTo(w, QPoint(0, 0)) * screenRatio(), control->size() * screenRatio());
    };
    if (layout.background) {
        const QString id = QString::fromLatin1(layout.background);
        paint.drawImage(0, 0, drawing(id, language, listedAs(id).size * kRatio));
        mark.fillRect(QRect(QPoint(0, 0), listedAs(id).size * kRatio), Qt::white);
    }
    QStringList seen;
    // Back to front: the layouts list the controls front to back.
    for (auto c = layout.controls.rbegin(); c != layout.controls.rend(); ++c) {
        auto *control = w->findChild<QWidget *>(QString::fromLatin1(c->name));
        if (!control || !control->isVisibleTo(w))
            continue;
        const QRect area = deviceRect(control);
        auto *image = qobject_cast<Image *>(control);
        if (c->kind == layouts::Kind::Image && !image->picture().isNull()) {
            const QString id = QString::fromLatin1(c->picture);
            const Listed l
                = listedAs(id == QLatin1String("newcity/Picture4") ? QStringLiteral("speaknew/Picture4") : id);
            paint.drawImage(area.topLeft(), drawing(id, language, l.size * kRatio));
            mark.fillRect(QRect(area.topLeft(), l.size * kRatio).intersected(area), Qt::white);
            seen << QString::fromLatin1(c->name);
        } else if (c->kind != layouts::Kind::Image) {
            mark.fillRect(area, Qt::black);
        }
    }
    // Whatever the windows' code puts over the layout's controls (the dialogue panel, …) is left out too.
    for (QWidget *child : w->findChildren<QWidget *>()) {
        if (child->isVisibleTo(w) && !qobject_cast<Image *>(child)) {
            bool fromLayout = false;
            for (const layouts::Control &c : layout.controls)
                fromLayout = fromLayout || child->objectName() == QLatin1String(c.name);
            if (!fromLayout)
                mark.fillRect(deviceRect(child), Qt::black);
        }
    }
    paint.end();
    mark.end();
    QVERIFY2(!seen.isEmpty() || layout.background, "nothing to compare");

    const Difference d = difference(screenshot, expected.convertToFormat(QImage::Format_RGB32), compared);
    qInfo("%s (%s): %s", qPrintable(seen.join(QStringLiteral(", "))), layout.background, qPrintable(figures(d)));
    QVERIFY2(sharp(d), qPrintable(figures(d)));
}

MORASTORY_TEST_MAIN(TestSharpness)
#include "tst_sharpness.moc"
