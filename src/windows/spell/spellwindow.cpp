#include "windows/spell/spellwindow.h"

#include "aids/aids.h"
#include "app/game.h"
#include "app/messagebox.h"
#include "app/windowmanager.h"
#include "i18n/words.h"
#include "layouts/controls/frame.h"
#include "layouts/controls/label.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "layouts/layouts.h"
#include "save/savedrecord.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

// What the frame of a window adds round its client area, as the window manager drew it; none before it has.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
             frame.bottom() - client.bottom() };
}

qint64 areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

SpellWindow::SpellWindow(Game &game)
    : GameWindow(game, layouts::spell())
    , m_entry(control<controls::TextBox>("Text1"))
    , m_frame(control<controls::Frame>("Frame1"))
    , m_description(control<controls::Label>("Label1"))
{
    // A dialog of the game's: the window manager keeps it in front of the game's other windows, and of the
    // city it belongs to once opened from there (opening()).
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    on(control<controls::Timer>("Timer1"), &controls::Timer::ticked, [this] { check(); });
    i18n::follow(m_entry, [entry = m_entry] { entry->setAccessibleDescription(tr("배운 주문을 입력하세요.")); });
}

void SpellWindow::opening()
{
    if (GameWindow *city = game().windows().window(WindowId::City)) {
        m_city = city;
        // The city's own window: the window manager never lets the city cover it, as a desktop keeps a
        // dialog above the window it belongs to.
        create();
        windowHandle()->setTransientParent(city->windowHandle());
        placeBesideCity();
        // At another size both windows have grown round their middles (their own handlers, connected
        // before this one, have run): this one goes beside the city again.
        aids::onChange(this, [this] {
            if (aids::scale() != m_placedScale)
                placeBesideCity();
        });
    }
    bringForward();
}

QRect SpellWindow::beside(const QRect &screen, const QRect &city, const QRect &picture, const QRect &dialogue,
                          const QSize &frame)
{
    const auto within = [](int at, int low, int high) { return std::clamp(at, low, std::max(low, high)); };
    const int lastX = screen.right() + 1 - frame.width();
    const int lastY = screen.bottom() + 1 - frame.height();
    const int top = within(city.top(), screen.top(), lastY);
    const QRect right(QPoint(city.right() + 1 + kGap, top), frame);
    const QRect left(QPoint(city.left() - kGap - frame.width(), top), frame);
    if (screen.contains(right))
        return right;
    if (screen.contains(left))
        return left;

    // No room beside: along the screen's edges, the city's and the dialogue panel's, the place that covers
    // least of the panel, then least of the city's picture and of its frame, then lies nearest the place on the
    // city's right.
    const std::array xs = { screen.left(),
                            lastX,
                            left.left(),
                            right.left(),
                            city.left(),
                            city.right() + 1 - frame.width(),
                            dialogue.left() - kGap - frame.width(),
                            dialogue.right() + 1 + kGap };
    const std::array ys = { screen.top(),
                            lastY,
                            city.top() - kGap - frame.height(),
                            city.bottom() + 1 + kGap,
                            top,
                            dialogue.top() - kGap - frame.height(),
                            dialogue.bottom() + 1 + kGap };
    QRect best;
    std::tuple<qint64, qint64, qint64, int> least;
    for (const int x : xs) {
        for (const int y : ys) {
            const QRect place(QPoint(within(x, screen.left(), lastX), within(y, screen.top(), lastY)), frame);
            const std::tuple cost(areaOf(place & dialogue), areaOf(place & picture), areaOf(place & city),
                                  (place.topLeft() - right.topLeft()).manhattanLength());
            if (best.isNull() || cost < least) {
                best = place;
                least = cost;
            }
        }
    }
    return best;
}

void SpellWindow::placeBesideCity()
{
    // On Wayland itself the compositor places every window and ignores this move: it is asked for once, never
    // again. The compositor still keeps this window in front of the city.
    const QScreen *screen = m_city ? m_city->screen() : nullptr;
    if (!screen)
        return;
    m_placedScale = aids::scale();
    // Before the window manager has framed this window, its frame is taken to be the city's.
    QMargins frame = frameOf(this);
    if (frame.isNull())
        frame = frameOf(m_city);
    const auto *panel = m_city->control<QWidget>("Picture1");
    const QRect dialogue(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    const QRect picture(m_city->mapToGlobal(QPoint(0, 0)), m_city->size());
    const QRect place
        = beside(screen->availableGeometry(), m_city->frameGeometry(), picture, dialogue, size().grownBy(frame));
    setGeometry(place.marginsRemoved(frame));
}

void SpellWindow::bringForward()
{
    showWindow();
    raise();
    activateWindow();
    m_entry->setFocus();
}

bool SpellWindow::reaches(const QString &text, const QString &target)
{
    return QString::compare(text, target, Qt::CaseSensitive) >= 0;
}

QString SpellWindow::firstWord()
{
    //: The spell's first word: typing it shows the spell. The spell's words begin with it and a space.
    return tr("순간");
}

QString SpellWindow::spellWords(const QString &name)
{
    //: The spell's words: the first word, a space, the player's ID where {name} stands, a last word. The
    //: city teaches them in these very words.
    QString words = tr("순간 {name}방갈로");
    return words.replace(QLatin1String("{name}"), name);
}

void SpellWindow::check()
{
    // Ticks that fall due while the message is open wait for it: one message at a time.
    if (m_messageOpen)
        return;
    // The words as the box shows them, the syllable still being composed included; reading them commits
    // nothing, so the next letter still joins that syllable.
    if (savedrecord::read(savedrecord::kMove) == QLatin1String("1") && reaches(m_entry->shownText(), firstWord())) {
        m_frame->setWords(i18n::Words("SpellWindow", QT_TR_NOOP("순간이동마법")));
        m_description->setWords(i18n::Words("SpellWindow", QT_TR_NOOP("이 마법은 순간이동을 하는 마법 입니다. ")));
        // Told when it first shows: the spell's name and what it does.
        if (!std::exchange(m_revealed, true))
            announce(m_frame->title() + QLatin1Char('\n') + m_description->text().trimmed());
        const QString words = spellWords(savedrecord::read(savedrecord::kName));
        if (reaches(m_entry->shownText(), words)) {
            m_messageOpen = true;
            showMessage(this, tr("방으로 이동중 입니다."));
            m_messageOpen = false;
        }
    }
    // Kept in view, without taking the keyboard from the window the player is using.
    showWindow();
}
