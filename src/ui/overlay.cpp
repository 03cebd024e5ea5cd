#include "ui/overlay.h"

#include "accessibility/accessibility.h"
#include "aids/aids.h"
#include "keys/keys.h"
#include "layouts/controls/appearance.h"
#include "ui/gamestyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Room left between the panel and the window's edges, at 1×.
constexpr int kMargin = 6;
} // namespace

Overlay::Overlay(QWidget *host, const i18n::Words &title)
    : QWidget(host)
    , m_panel(new QWidget(this))
    , m_title(new QLabel(m_panel))
    , m_body(new QWidget(m_panel))
{
    hide();
    setFocusPolicy(Qt::StrongFocus);
    // The game's face at the game's size, and the card's colours: the panel is the game's, not the desktop's.
    aids::follow(this, [this] {
        setFont(controls::fontFor({}));
        setPalette(look::palette());
        QPalette title = palette();
        title.setColor(QPalette::WindowText, look::ink().title);
        m_title->setPalette(title);
    });
    // Bold, in the panel's font whatever it is.
    QFont bold;
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    i18n::follow(this, [this, title] {
        m_title->setText(title.shown());
        m_title->setAccessibleName(m_title->text());
        setAccessibleName(m_title->text());
    });

    auto *column = new QVBoxLayout(m_panel);
    look::space(column, { 14, 10, 14, 12 }, 10);
    column->addWidget(m_title);
    column->addWidget(m_body, 1);
    m_panel->installEventFilter(this);
    host->installEventFilter(this);
}

bool Overlay::anyOpen(const QWidget *host)
{
    const QList<Overlay *> overlays = host->findChildren<Overlay *>(Qt::FindDirectChildrenOnly);
    return std::any_of(overlays.cbegin(), overlays.cend(), [](const Overlay *o) { return o->isOpen(); });
}

QString Overlay::title() const
{
    return m_title->text();
}

void Overlay::open()
{
    auto *window = parentWidget();
    if (!m_open) {
        // The keyboard goes back here on closing; another panel of the window counts as a place too.
        QWidget *focus = window->focusWidget();
        m_focusBefore = focus && focus != this && !isAncestorOf(focus) ? focus : nullptr;
    }
    m_open = true;
    setGeometry(window->rect());
    place();
    show();
    raise();
    // Laid out now, as its controls measure once shown (polished, in the panel's font and the style's sizes, a list
    // with or without its scroll bar): the first picture of the panel is already the settled one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    place();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *first = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            first = w;
            break;
        }
    }
    (first ? first : this)->setFocus(Qt::PopupFocusReason);
    accessibility::tellShown(this);
}

void Overlay::close()
{
    if (!m_open)
        return;
    m_open = false;
    // The host's own keyboard focus, also while its window is not the active one (a desktop that sends the
    // keys to the window under the pointer): left on the hidden panel, it would keep the keys there.
    QWidget *focus = parentWidget()->focusWidget();
    const bool hadFocus = focus && (focus == this || isAncestorOf(focus));
    hide();
    if (hadFocus) {
        if (m_focusBefore && m_focusBefore->isVisible())
            m_focusBefore->setFocus(Qt::PopupFocusReason);
        else
            parentWidget()->setFocus(Qt::PopupFocusReason);
    }
    accessibility::tellHidden(this);
    emit closed();
}

void Overlay::escape()
{
    close();
}

void Overlay::place()
{
    const int margin = look::px(kMargin);
    const QSize room = rect().size() - QSize(2 * margin, 2 * margin);
    const QSize wanted = m_panel->sizeHint().expandedTo(m_panel->minimumSizeHint());
    const QSize size(std::min(wanted.width(), room.width()), std::min(wanted.height(), room.height()));
    m_panel->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    update();
}

bool Overlay::eventFilter(QObject *watched, QEvent *event)
{
    // The body's content changed its size: the panel follows it.
    if (watched == m_panel && event->type() == QEvent::LayoutRequest && m_open)
        QMetaObject::invokeMethod(this, &Overlay::place, Qt::QueuedConnection);
    // The window took another size (the game's size changed): the overlay covers it still.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool Overlay::event(QEvent *event)
{
    // The keys of the window go on to it from wherever the keyboard is in the panel: F1 opens the help over
    // the menu, the size keys work while a slider has the keyboard.
    if (m_open && event->type() == QEvent::KeyPress
        && keys::goesToWindow(static_cast<QKeyEvent *>(event), keys::placeOf(this))) {
        event->ignore();
        return false;
    }
    const bool handled = QWidget::event(event);
    if (!m_open)
        return handled;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // Whatever the panel did with it, it goes no further: the window below never sees it.
        event->accept();
        return true;
    default:
        return handled;
    }
}

bool Overlay::focusNextPrevChild(bool next)
{
    // Tab goes round the panel's own controls and never down to the window's.
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype count = chain.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Overlay::keyPressEvent(QKeyEvent *event)
{
    if (keys::actionFor(event, keys::Place::Panel) == keys::Action::Back)
        escape();
    event->accept();
}

void Overlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        escape();
    event->accept();
}

void Overlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The rule runs halfway between the title and what follows it.
    const QRect title = m_title->geometry().translated(m_panel->pos());
    const int rule = title.bottom() + 1 + m_panel->layout()->spacing() / 2;
    look::paintCard(p, m_panel->geometry(), rule);
}

void Overlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}
