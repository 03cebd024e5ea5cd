// The pictures as the game draws them: each one by its identifier at its exact pixel size, see-through
// pixels only where the game expects them, and the painted lettering and buttons exactly under the
// invisible click areas that the layouts put over them.

#include "assets/assets.h"
#include "testsupport.h"

#include <QFile>

namespace {

QImage picture(const char *id)
{
    return assets::picture(QString::fromLatin1(id)).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool hasSeeThrough(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 255)
                return true;
        }
    }
    return false;
}

bool isRed(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110;
}

bool isDark(QRgb c)
{
    return qGray(c) < 110;
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT
private slots:
    void sizesAndTransparency_data();
    void sizesAndTransparency();
    void icon();
    void aliases();
    void menuLetteringUnderTheHotspots();
    void newGameArtUnderItsControls();
    void itemPanelCloseBox();
};

void TestAssets::sizesAndTransparency_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    // The art's own list: identifier, width, height and the ground it is flattened onto ("none": see-through).
    QFile list(QFINDTESTDATA("../../assets/art/pictures.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(f.size(), 4);
        const QString id = f[0];
        // The icon's sizes are drawn as app/icon-32 and app/icon-16; the game shows them as one icon.
        if (id.startsWith(QLatin1String("app/icon-")))
            continue;
        QTest::newRow(qPrintable(id)) << id << QSize(f[1].toInt(), f[2].toInt()) << (f[3] == QLatin1String("none"));
        ++rows;
    }
    QCOMPARE(rows, 16);
}

void TestAssets::sizesAndTransparency()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    const QImage image = assets::picture(id).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    QCOMPARE(hasSeeThrough(image), transparent);
}

void TestAssets::icon()
{
    const QIcon icon = assets::icon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(!hasSeeThrough(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32)));
}

void TestAssets::aliases()
{
    QCOMPARE(picture("newcity/Picture4"), picture("speaknew/Picture4"));
    QVERIFY(assets::picture(QStringLiteral("main/nothing")).isNull());
}

void TestAssets::menuLetteringUnderTheHotspots()
{
    // The menu art is a piece of the night sky at its place on the title screen, with four lines of
    // lettering. Where it differs from the sky is lettering, and lettering lies only under its hotspot.
    const QImage menu = picture("main/Image1");
    const QImage sky = picture("main/background").copy(272, 304, 125, 115);
    struct Line
    {
        int top, bottom, left, right; // the hotspot over the line, in the art's pixels
    };
    const Line lines[] = { { 10, 22, 8, 112 }, { 34, 48, 10, 114 }, { 58, 70, 10, 114 }, { 82, 98, 8, 115 } };
    int lettered[4] = {};
    for (int y = 0; y < menu.height(); ++y) {
        for (int x = 0; x < menu.width(); ++x) {
            if (menu.pixel(x, y) == sky.pixel(x, y))
                continue;
            bool inside = false;
            for (int i = 0; i < 4; ++i) {
                const Line &l = lines[i];
                if (y >= l.top && y <= l.bottom && x >= l.left && x <= l.right) {
                    inside = true;
                    ++lettered[i];
                }
            }
            QVERIFY2(inside, qPrintable(QStringLiteral("lettering at %1,%2 outside the hotspots").arg(x).arg(y)));
        }
    }
    for (int count : lettered)
        QVERIFY(count > 100);
    // And the lettering is white.
    int bright = 0;
    for (int x = 0; x < menu.width(); ++x)
        bright += qGray(menu.pixel(x, 16)) > 200;
    QVERIFY(bright > 10);
}

void TestAssets::newGameArtUnderItsControls()
{
    const QImage art = picture("newform/background");
    // The notice box: one-pixel dark lines at columns 339 and 580 and rows 93 and 227, light inside.
    for (int y = 93; y <= 227; ++y) {
        QVERIFY2(isDark(art.pixel(339, y)) && isDark(art.pixel(580, y)), qPrintable(QString::number(y)));
        QVERIFY(!isDark(art.pixel(340, y == 93 || y == 227 ? 150 : y)));
    }
    for (int x = 339; x <= 580; ++x)
        QVERIFY2(isDark(art.pixel(x, 93)) && isDark(art.pixel(x, 227)), qPrintable(QString::number(x)));
    QVERIFY(!isDark(art.pixel(460, 94)) && !isDark(art.pixel(460, 226)));

    // The name prompt is lettered at columns 370-389, rows 62-71, centred beside the ID box, which is plain white
    // inside the field drawn round it.
    int ink = 0;
    for (int y = 62; y <= 71; ++y) {
        for (int x = 370; x <= 389; ++x)
            ink += isDark(art.pixel(x, y));
    }
    QVERIFY(ink > 10);
    for (int y = 57; y <= 74; ++y) {
        for (int x = 396; x <= 516; ++x)
            QCOMPARE(QColor(art.pixel(x, y)), QColor(Qt::white));
    }

    // The two buttons on rows 360-384: back on columns 408-495, start on 496-576. Their edges are exactly
    // there, and each has its own face.
    const int row = 372;
    QVERIFY(art.pixel(407, row) != art.pixel(408, row));
    QVERIFY(art.pixel(495, row) != art.pixel(496, row));
    QVERIFY(art.pixel(576, row) != art.pixel(577, row));
    for (int x : { 450, 536 }) {
        QVERIFY(art.pixel(x, 359) != art.pixel(x, 360));
        QVERIFY(art.pixel(x, 384) != art.pixel(x, 385));
    }
    QVERIFY(art.pixel(410, row) != art.pixel(498, row));
    QCOMPARE(art.pixel(410, row), art.pixel(493, row));
    QCOMPARE(art.pixel(498, row), art.pixel(574, row));
}

void TestAssets::itemPanelCloseBox()
{
    const QImage panel = picture("speaknew/Picture4");
    // Red over columns 99-109 and rows 9-19 (its white cross inside), and nowhere outside 97-111 × 7-21.
    for (int i = 99; i <= 109; ++i) {
        QVERIFY(isRed(panel.pixel(i, 9)) && isRed(panel.pixel(i, 19)));
        QVERIFY(isRed(panel.pixel(99, i - 90)) && isRed(panel.pixel(109, i - 90)));
    }
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            if (isRed(panel.pixel(x, y)))
                QVERIFY2(x >= 97 && x <= 111 && y >= 7 && y <= 21, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // Where the item's name and description are written, the panel is plain white.
    QCOMPARE(QColor(panel.pixel(14, 38)), QColor(Qt::white));
    QCOMPARE(QColor(panel.pixel(60, 100)), QColor(Qt::white));
}

MORASTORY_TEST_MAIN(TestAssets)
#include "tst_assets.moc"
