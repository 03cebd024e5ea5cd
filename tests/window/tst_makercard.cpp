// The maker card as the player reads it on the glass of the title window, in both languages: at the panel's
// first place and dragged to each corner of the window, every line of its lettering lies inside the part the
// panel shows, and every letter stands at 4.5:1 or more from the pixels right round it, whatever the glass
// shows there.

#include "layouts/controls/image.h"
#include "layouts/controls/picturebox.h"
#include "save/preferences.h"
#include "testsupport.h"

using controls::Image;
using controls::PictureBox;
using testing::contrast;

namespace {

// Kept clear inside the shown part, all round.
constexpr int kMargin = 3;

// A letter pixel of the card: at least half covered by the black of its letters.
bool isLetter(QRgb card)
{
    return qAlpha(card) >= 128 && std::max({ qRed(card), qGreen(card), qBlue(card) }) < 128;
}

// The card's lines of lettering: runs of rows that hold letter pixels, each with its letter pixels.
QList<QList<QPoint>> linesOf(const QImage &card)
{
    QList<QList<QPoint>> lines;
    bool inLine = false;
    for (int y = 0; y < card.height(); ++y) {
        QList<QPoint> row;
        for (int x = 0; x < card.width(); ++x) {
            if (isLetter(card.pixel(x, y)))
                row << QPoint(x, y);
        }
        if (row.isEmpty()) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.append(QList<QPoint>());
        lines.last() << row;
        inLine = true;
    }
    return lines;
}

} // namespace

class TestMakerCard : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void cleanup();

    void readable_data();
    void readable();

private:
    GameWindow *title() const { return windows().window(WindowId::Title); }
};

void TestMakerCard::cleanup()
{
    m_game.reset();
    preferences::write(preferences::kLanguage, 0);
}

void TestMakerCard::readable_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<QPointF>("corner"); // where to, as a share of the room the window has for the panel
    struct Place
    {
        const char *name;
        bool dragged;
        QPointF corner;
    };
    const Place places[] = { { "first place", false, {} },
                             { "top left", true, { 0, 0 } },
                             { "top right", true, { 1, 0 } },
                             { "bottom left", true, { 0, 1 } },
                             { "bottom right", true, { 1, 1 } } };
    for (const auto &[language, choice] :
         { std::pair("Korean", i18n::LanguageChoice::Korean), std::pair("English", i18n::LanguageChoice::English) }) {
        for (const Place &place : places)
            QTest::addRow("%s, %s", language, place.name) << int(choice) << place.dragged << place.corner;
    }
}

void TestMakerCard::readable()
{
    QFETCH(int, language);
    QFETCH(bool, dragged);
    QFETCH(QPointF, corner);
    QVERIFY(preferences::write(preferences::kLanguage, language));
    makeGame();
    m_game->start();
    QVERIFY(title());
    click(title(), "a_maker");
    auto *panel = title()->control<PictureBox>("Picture1");
    auto *card = title()->control<Image>("Image3");
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), QPoint(24, 136));
    if (dragged) {
        // The real drag: pressed on the card, moved by the way to the corner, released with the left button,
        // which leaves the panel open.
        const QSize room = title()->size() - panel->size();
        const QPoint to(qRound(corner.x() * room.width()), qRound(corner.y() * room.height()));
        const QPoint from(60, 60);
        drag(title(), "Image3", from, from + to - panel->pos(), Qt::LeftButton);
        release(title(), "Image3", Qt::LeftButton, from);
        QCOMPARE(panel->pos(), to);
        QVERIFY(panel->isVisible());
    }

    const QImage shot = title()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = card->picture().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(298, 228));
    const QPoint origin = card->mapTo(title(), QPoint(0, 0));
    const QRect shown(panel->client()->mapTo(title(), QPoint(0, 0)), panel->client()->size());
    QCOMPARE(shown.size(), QSize(277, 181));
    const QRect clear = shown.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // Lines: heading, six roles, the related titles and the closing line at least, each with a fair number of
    // letter pixels.
    const QList<QList<QPoint>> lines = linesOf(picture);
    QVERIFY2(lines.size() >= 9, qPrintable(QStringLiteral("%1 lines of lettering").arg(lines.size())));
    // The letters' own colour as shown: the darkest of their pixels (the others are their soft edges, or thin
    // strokes that cover no pixel whole).
    QRgb ink = qRgb(255, 255, 255);
    for (const QList<QPoint> &line : lines) {
        for (const QPoint &p : line) {
            if (shown.contains(origin + p) && qGray(shot.pixel(origin + p)) < qGray(ink))
                ink = shot.pixel(origin + p);
        }
    }
    double lowest = 21;
    QString where;
    QStringList outside;
    qsizetype edges = 0;
    qsizetype letters = 0;
    for (const QList<QPoint> &line : lines) {
        const int top = line.first().y();
        QVERIFY2(line.size() >= 20,
                 qPrintable(QStringLiteral("%1 letter pixels in the line at row %2").arg(line.size()).arg(top)));
        const auto out
            = std::count_if(line.cbegin(), line.cend(), [&](QPoint p) { return !clear.contains(origin + p); });
        if (out > 0)
            outside << QStringLiteral("%1 of the %2 letter pixels of the line at row %3")
                           .arg(out)
                           .arg(line.size())
                           .arg(top);
        letters += line.size();
        // Right round the letters: every pixel next to one that is not a letter pixel itself, as far as shown.
        for (const QPoint &p : line) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint q = p + QPoint(dx, dy);
                    if (!picture.valid(q) || isLetter(picture.pixel(q)) || !shown.contains(origin + q))
                        continue;
                    ++edges;
                    if (const double c = contrast(ink, shot.pixel(origin + q)); c < lowest) {
                        lowest = c;
                        where = QStringLiteral("at %1,%2 of the card: #%3 round #%4")
                                    .arg(q.x())
                                    .arg(q.y())
                                    .arg(shot.pixel(origin + q) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                    .arg(ink & 0xFFFFFF, 6, 16, QLatin1Char('0'));
                    }
                }
            }
        }
    }
    qInfo("%lld lines, %lld letter pixels, %lld pixels round them; lowest contrast %.2f:1 %s", qsizetype(lines.size()),
          letters, edges, lowest, qPrintable(where));
    QVERIFY2(outside.isEmpty(),
             qPrintable("outside the shown part, or less than 3 pixels inside its edges: " + outside.join(", ")));
    QVERIFY2(lowest >= 4.5, qPrintable(QStringLiteral("%1:1 %2").arg(lowest, 0, 'f', 2).arg(where)));
}

MORASTORY_TEST_MAIN(TestMakerCard)
#include "tst_makercard.moc"
