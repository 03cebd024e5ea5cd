// High contrast, measured on the game's own pictures of itself: at every pause of a play-through, in both
// languages, every text the player reads stands on a plate of one colour (nothing of a picture behind it) at
// a contrast of at least 7:1, as do the panels' texts, the history's and the spell's message; and the
// keyboard's mark changes what it covers by at least 3:1. In every font, at 1× and 1.25×, no text of a window
// is cut off, by its own place or by what holds it, and none runs off the picture it is written on.

#include "aids/aids.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/textbox.h"
#include "save/preferences.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "testsupport.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/overlay.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"
#include "windows/city/citywindow.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScrollArea>
#include <cmath>

using controls::Image;

namespace {

using testing::contrast;

// How far a colour lies from the blend of two others, in steps of one channel.
double offBlend(QRgb c, QRgb from, QRgb to)
{
    const double d[3]
        = { double(qRed(to) - qRed(from)), double(qGreen(to) - qGreen(from)), double(qBlue(to) - qBlue(from)) };
    const double p[3]
        = { double(qRed(c) - qRed(from)), double(qGreen(c) - qGreen(from)), double(qBlue(c) - qBlue(from)) };
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t = dd > 0 ? std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / dd, 0.0, 1.0) : 0.0;
    double off = 0;
    for (int i = 0; i < 3; ++i)
        off = std::max(off, std::abs(p[i] - t * d[i]));
    return off;
}

// A text as the player sees it: the colour most of its rectangle has (what is behind it), the colour that
// stands out most from that (the letters), and how many of its pixels are neither nor a blend of the two
// (something else behind the letters: a picture).
struct Reading
{
    QRgb behind = 0;
    QRgb letters = 0;
    double ratio = 0;
    qsizetype foreign = 0;
};

Reading read(const QImage &shot, const QRect &where)
{
    QHash<QRgb, int> counts;
    const QRect r = where & shot.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    Reading reading;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            reading.behind = it.key();
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (const double c = contrast(it.key(), reading.behind); c > reading.ratio) {
            reading.ratio = c;
            reading.letters = it.key();
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (offBlend(it.key(), reading.behind, reading.letters) > 40)
            reading.foreign += it.value();
    }
    return reading;
}

// The rectangle of a widget in its window, as far as what holds it shows it.
QRect shown(const QWidget *widget)
{
    QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        r &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
    return r;
}

// Whether a panel opened later, or a picture in front, lies over the middle of the widget: the player does
// not see it.
bool covered(QWidget *widget)
{
    QWidget *top = widget->window()->childAt(shown(widget).center());
    if (!top || top == widget || widget->isAncestorOf(top) || top->isAncestorOf(widget))
        return false;
    if (auto *picture = qobject_cast<Image *>(top); picture && !picture->picture().isNull())
        return true;
    for (QWidget *up = top; up; up = up->parentWidget()) {
        if (qobject_cast<Overlay *>(up))
            return !up->isAncestorOf(widget);
    }
    return false;
}

// The texts the player reads in a window now: the game's labels and boxes, and the words of its panels.
QList<QWidget *> texts(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || shown(w).isEmpty() || covered(w))
            continue;
        // A text that a scrolled list shows only in part is read once the list is scrolled to it.
        bool scrolled = false;
        for (QWidget *up = w->parentWidget(); up && !scrolled; up = up->parentWidget())
            scrolled = qobject_cast<QScrollArea *>(up);
        if (scrolled && shown(w) != QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().trimmed().isEmpty()) {
            if (auto *own = qobject_cast<controls::Label *>(w); !own || !own->isUnread())
                found << w;
        } else if (auto *box = qobject_cast<QLineEdit *>(w); box && !box->text().isEmpty())
            found << w;
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            found << w;
    }
    return found;
}

QString nameOf(const QWidget *w)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (auto *box = qobject_cast<const QLineEdit *>(w))
        text = box->text();
    return QStringLiteral("%1/%2 \"%3\"").arg(w->window()->objectName(), w->objectName(), text.left(24));
}

// Where a label is written on a picture (the item card's white), what lies under the whole of it: one colour of
// the picture, never its frame or past its foot. Empty when it is so; otherwise what is under it.
QString offItsPicture(controls::Label *label)
{
    QWidget *client = label->parentWidget();
    auto *box = client ? qobject_cast<controls::PictureBox *>(client->parentWidget()) : nullptr;
    if (!box || box->picture().isNull() || box->hasSurface())
        return {};
    // The picture as drawn, without the words on it.
    QList<QWidget *> words;
    for (auto *other : client->findChildren<controls::Label *>(Qt::FindDirectChildrenOnly)) {
        if (other->isVisible()) {
            words << other;
            other->hide();
        }
    }
    const QImage under = client->grab().toImage();
    for (QWidget *w : std::as_const(words))
        w->show();
    const QRect place = label->geometry();
    if (!QRect(QPoint(0, 0), client->size()).contains(place))
        return QStringLiteral("past the picture's edge");
    const double ratio = under.devicePixelRatio();
    const QRect pixels(QPoint(int(place.left() * ratio), int(place.top() * ratio)),
                       QPoint(int((place.right() + 1) * ratio) - 1, int((place.bottom() + 1) * ratio) - 1));
    const QRgb plate = under.pixel(pixels.center());
    qsizetype off = 0;
    QPoint first;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (under.pixel(x, y) != plate && off++ == 0)
                first = QPoint(x, y);
        }
    }
    if (off == 0)
        return {};
    return QStringLiteral("%1 pixels not the plate's %2, the first at %3,%4")
        .arg(off)
        .arg(QColor(plate).name())
        .arg(first.x())
        .arg(first.y());
}

} // namespace

class TestContrast : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void cleanup();

    void everyTextAtEveryPause_data();
    void everyTextAtEveryPause();
    void focusMarks();
    void noTextCutOff_data();
    void noTextCutOff();

private:
    // Measures every text of the window now; notes what falls short.
    void look(QWidget *window, const QString &when);
    void lookAtPanels(GameWindow *window);

    QStringList m_short;
    int m_texts = 0;
    QSet<QString> m_where;
};

void TestContrast::cleanup()
{
    m_game.reset();
    preferences::write(preferences::kHighContrast, 0);
    preferences::write(preferences::kFont, 0);
    preferences::write(preferences::kLanguage, 0);
    preferences::write(preferences::kScale, 100);
}

void TestContrast::look(QWidget *window, const QString &when)
{
    const QImage shot = window->grab().toImage();
    for (QWidget *text : texts(window)) {
        const QRect where = shown(text);
        const Reading r = read(shot, where);
        ++m_texts;
        m_where << nameOf(text);
        // The game's labels stand on a plate; the panels' words on the panel, the boxes' in their box.
        const bool plated = qobject_cast<controls::Label *>(text);
        if (r.ratio < 7.0 || (plated && r.foreign > 0)) {
            if (qEnvironmentVariableIsSet("CONTRAST_DUMP")) {
                shot.save(QStringLiteral("/tmp/short-%1.png").arg(text->objectName()));
                QWidget *top = window->childAt(where.center());
                qInfo() << nameOf(text) << where << (top ? top->metaObject()->className() : "")
                        << (top ? top->objectName() : QString());
            }
            m_short << QStringLiteral("%1 at %2: %3:1, #%4 on #%5, %6 pixels of something else")
                           .arg(nameOf(text), when)
                           .arg(r.ratio, 0, 'f', 1)
                           .arg(r.letters & 0xffffff, 6, 16, QLatin1Char('0'))
                           .arg(r.behind & 0xffffff, 6, 16, QLatin1Char('0'))
                           .arg(r.foreign);
        }
    }
}

void TestContrast::lookAtPanels(GameWindow *window)
{
    Panels *panels = Panels::of(window);
    panels->openMenu();
    look(window, QStringLiteral("the menu"));
    panels->openPreferences();
    look(window, QStringLiteral("the preferences"));
    panels->preferences()->close();
    panels->openAccessibility();
    look(window, QStringLiteral("the accessibility section"));
    panels->accessibility()->close();
    panels->openHelp();
    look(window, QStringLiteral("the help"));
    panels->help()->close();
    panels->menu()->close();
}

void TestContrast::everyTextAtEveryPause_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Korean") << int(i18n::LanguageChoice::Korean);
    QTest::newRow("English") << int(i18n::LanguageChoice::English);
}

void TestContrast::everyTextAtEveryPause()
{
    QFETCH(int, language);
    freshGame();
    QVERIFY(preferences::write(preferences::kLanguage, language));
    QVERIFY(preferences::write(preferences::kHighContrast, 1));
    m_short.clear();
    m_texts = 0;
    m_where.clear();
    int pauses = 0;
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        GameWindow *w = windows().window(*windowIdNamed(name));
        connect(w, &GameWindow::waitStarted, this, [&, w, name] {
            ++pauses;
            look(w, QStringLiteral("a pause of %1").arg(name));
        });
    });
    auto window = [&](WindowId id) { return windows().window(id); };
    auto open = [&](WindowId id) {
        return testing::waitUntil([&] { return window(id) && window(id)->state() == GameWindow::State::Open; });
    };

    windows().show(WindowId::Title);
    QVERIFY(open(WindowId::Title));
    look(window(WindowId::Title), QStringLiteral("the title"));
    lookAtPanels(window(WindowId::Title));
    QTest::mouseClick(window(WindowId::Title)->control<Image>("a_new"), Qt::LeftButton);
    QVERIFY(open(WindowId::NewGame));
    GameWindow *form = window(WindowId::NewGame);
    // The warning about an empty ID, then the ID.
    QTest::mouseClick(form->control<Image>("Image2"), Qt::LeftButton);
    look(form, QStringLiteral("the warning"));
    testing::type(form->control<controls::TextBox>("Text1"), QStringLiteral("가나다"));
    look(form, QStringLiteral("the ID typed"));
    QTest::mouseClick(form->control<Image>("Image2"), Qt::LeftButton);
    QVERIFY(open(WindowId::Intro));
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(window(WindowId::Intro)->control<Image>("Image2"), Qt::LeftButton);
    QVERIFY(open(WindowId::City));
    auto *city = qobject_cast<CityWindow *>(window(WindowId::City));
    for (int i = 0; i < 25; ++i) {
        QTest::mouseClick(city->control<Image>("Image3"), Qt::LeftButton);
        if (i == 10) {
            testing::waitUntil([&] { return city->reader().isBetweenSteps(); });
            lookAtPanels(city);
            city->reader().showHistory();
            look(city, QStringLiteral("the history"));
            city->reader().history()->close();
            city->reader().setAutoForward(true);
            look(city, QStringLiteral("the auto-forward mark"));
            city->reader().setAutoForward(false);
        }
    }
    QTest::mouseClick(city->control<Image>("Image3"), Qt::RightButton);
    QVERIFY(window(WindowId::Spell));
    GameWindow *spell = window(WindowId::Spell);
    look(spell, QStringLiteral("the spell window"));
    // The message, read before it is closed.
    bool messageSeen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
            look(box, QStringLiteral("the message"));
            messageSeen = true;
            box->accept();
        }
    });
    poll.start(20);
    spell->control<controls::TextBox>("Text1")->setText(QStringLiteral("순간 가나다방갈로"));
    QVERIFY(testing::waitUntil([&] { return messageSeen; }, 5000));
    poll.stop();

    // The loading screen, at each of its pauses.
    m_game.reset();
    QVERIFY(savedrecord::write(savedrecord::kStory, "3"));
    makeGame(0.02);
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        GameWindow *w = windows().window(*windowIdNamed(name));
        connect(w, &GameWindow::waitStarted, this, [&, w, name] {
            ++pauses;
            look(w, QStringLiteral("a pause of %1").arg(name));
        });
    });
    // Its script runs through its captions while it opens.
    QVERIFY(windows().show(WindowId::Loading));

    qInfo("%d texts read at %d pauses and in the panels, %lld different", m_texts, pauses, qsizetype(m_where.size()));
    QVERIFY(pauses > 40);
    QVERIFY2(m_short.isEmpty(), qPrintable(m_short.join('\n')));
}

void TestContrast::focusMarks()
{
    // The keyboard's mark, with high contrast, on every control of the panels and on the buttons of the
    // title and the new-game window: the pixels it changes, changed by at least 3:1, make a band at least
    // two pixels wide around the control (WCAG's focus appearance).
    freshGame();
    QVERIFY(preferences::write(preferences::kHighContrast, 1));
    QStringList weak;
    const auto measure = [&](QWidget *control) {
        QWidget *window = control->window();
        QWidget *elsewhere = window->focusWidget();
        control->clearFocus();
        if (elsewhere == control)
            elsewhere = nullptr;
        QApplication::processEvents();
        const QImage before = window->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage after = window->grab().toImage();
        if (qEnvironmentVariableIsSet("CONTRAST_DUMP")) {
            before.save(QStringLiteral("/tmp/focus-%1-before.png").arg(control->objectName()));
            after.save(QStringLiteral("/tmp/focus-%1-after.png").arg(control->objectName()));
        }
        const QRect r = shown(control).adjusted(-3, -3, 3, 3) & before.rect();
        qsizetype strong = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                strong += contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
        const qsizetype band = 2 * 2 * (control->width() + control->height());
        if (strong < band * 9 / 10)
            weak << QStringLiteral("%1: %2 pixels changed by 3:1, a band needs %3")
                        .arg(nameOf(control))
                        .arg(strong)
                        .arg(band);
    };
    GameWindow *title = openActive(WindowId::Title);
    for (Image *button : title->findChildren<Image *>())
        if (button->focusPolicy() != Qt::NoFocus && button->isVisible())
            measure(button);
    Panels *panels = Panels::of(title);
    panels->openMenu();
    for (QAbstractButton *entry : panels->menu()->findChildren<QAbstractButton *>())
        measure(entry);
    panels->openAccessibility();
    for (QAbstractButton *choice : panels->accessibility()->findChildren<QAbstractButton *>())
        if (choice->isVisible())
            measure(choice);
    panels->accessibility()->close();
    panels->openPreferences();
    for (QWidget *control : panels->preferences()->findChildren<QWidget *>())
        if (control->isVisible() && control->focusPolicy() == Qt::StrongFocus && !qobject_cast<Overlay *>(control))
            measure(control);
    panels->preferences()->close();
    panels->menu()->close();
    GameWindow *form = openActive(WindowId::NewGame);
    for (Image *button : form->findChildren<Image *>())
        if (button->focusPolicy() != Qt::NoFocus && button->isVisible())
            measure(button);
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join('\n')));
}

void TestContrast::noTextCutOff_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("size");
    for (const int size : { 100, 125 }) {
        for (const int font : { 0, 1, 2 }) {
            const char *fonts[] = { "the game's font", "plain", "OpenDyslexic" };
            if (font != 2)
                QTest::addRow("Korean, %s, %d%%", fonts[font], size)
                    << int(i18n::LanguageChoice::Korean) << font << size;
            QTest::addRow("English, %s, %d%%", fonts[font], size) << int(i18n::LanguageChoice::English) << font << size;
        }
    }
}

void TestContrast::noTextCutOff()
{
    // Every label of every window at every step of the story: as large as its text needs, and whole inside
    // everything that holds it.
    QFETCH(int, language);
    QFETCH(int, font);
    QFETCH(int, size);
    if (font == 2)
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("OpenDyslexic")), "fonts-opendyslexic is missing");
    freshGame();
    QVERIFY(preferences::write(preferences::kLanguage, language));
    QVERIFY(preferences::write(preferences::kFont, font));
    QVERIFY(preferences::write(preferences::kScale, size));
    QCOMPARE(std::lround(aids::scale() * 100), size);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    QStringList cut;
    QSet<QString> seen;
    const auto check = [&](QWidget *window, const QString &when) {
        for (auto *label : window->findChildren<controls::Label *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // What the player sees: the city's step counter lies behind its top strip.
            bool behind = false;
            for (const QWidget *w = window->childAt(shown(label).center()); w && w != window && !behind;
                 w = w->parentWidget())
                behind = qobject_cast<const controls::PictureBox *>(w) && !w->isAncestorOf(label);
            if (behind)
                continue;
            seen << nameOf(label);
            const QSize needs = label->isAutoSize() ? label->sizeHint()
                                                    : QSize(label->width(), label->heightForWidth(label->width()));
            const QRect whole(label->mapTo(window, QPoint(0, 0)), label->size());
            if (const QString off = offItsPicture(label); !off.isEmpty())
                cut << QStringLiteral("%1 at %2: off the picture it is written on: %3").arg(nameOf(label), when, off);
            if (needs.height() > label->height() || needs.width() > label->width() || shown(label) != whole)
                cut << QStringLiteral("%1 at %2: needs %3x%4, has %5x%6, shown %7 of %8")
                           .arg(nameOf(label), when)
                           .arg(needs.width())
                           .arg(needs.height())
                           .arg(label->width())
                           .arg(label->height())
                           .arg(QStringLiteral("%1x%2").arg(shown(label).width()).arg(shown(label).height()),
                                QStringLiteral("%1x%2").arg(whole.width()).arg(whole.height()));
        }
    };
    for (WindowId id : { WindowId::Title, WindowId::NewGame, WindowId::Spell })
        check(openActive(id), QStringLiteral("its start"));
    GameWindow *intro = openActive(WindowId::Intro);
    for (int i = 0; i < 8; ++i) {
        check(intro, QStringLiteral("step %1").arg(i + 1));
        QTest::mouseClick(intro->control<Image>("Image2"), Qt::LeftButton);
    }
    GameWindow *city = waitFor(WindowId::City);
    QVERIFY(city);
    for (int i = 0; i < 25; ++i) {
        testing::waitUntil([&] { return qobject_cast<CityWindow *>(city)->reader().isBetweenSteps(); });
        check(city, QStringLiteral("step %1").arg(i + 1));
        QTest::mouseClick(city->control<Image>("Image3"), Qt::LeftButton);
    }
    m_game.reset();
    QVERIFY(savedrecord::write(savedrecord::kStory, "3"));
    makeGame(0.05);
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &name) {
        GameWindow *w = windows().window(*windowIdNamed(name));
        connect(w, &GameWindow::waitStarted, this, [&, w] { check(w, QStringLiteral("a pause")); });
    });
    QVERIFY(windows().show(WindowId::Loading));
    qInfo("%lld labels looked at", qsizetype(seen.size()));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

MORASTORY_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
