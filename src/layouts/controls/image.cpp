#include "layouts/controls/image.h"

#include "aids/aids.h"
#include "keys/keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

Image::Image(QWidget *parent)
    : QWidget(parent)
    , Placed(this)
{
    // Moves are reported with or without a button held, as the drag handles expect.
    setMouseTracking(true);
}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
    if (m_focusShown) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        if (aids::highContrast()) {
            // Two pixels of black outside two of yellow: whatever the art, one of them stands out from it
            // by at least 3:1 all the way round.
            p.setPen(QPen(Qt::black, 2));
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
            p.setPen(QPen(aids::kFocusOnDark, 2));
            p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
        } else {
            // Light over dark art and dark over light art: a yellow line inside a dark one.
            p.setPen(QPen(QColor(0, 0, 0, 200), 3));
            p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
            p.setPen(QPen(QColor(255, 214, 64), 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        }
    }
}

void Image::setButtonName(const i18n::Words &name)
{
    m_buttonName = name;
    setAccessibleName(name.shown());
    // Tab only: a mouse click must not leave a focus frame behind on the art.
    setFocusPolicy(Qt::TabFocus);
}

void Image::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && !m_buttonName.isEmpty())
        setAccessibleName(m_buttonName.shown());
    QWidget::changeEvent(event);
}

void Image::activate(Qt::MouseButton button)
{
    if (!isTakingInput() || !isVisible())
        return;
    const QPointF middle(layouts::toTwips(width() / 2.0), layouts::toTwips(height() / 2.0));
    emit pressed(button, Qt::NoModifier, middle);
    emit released(button, Qt::NoModifier, middle);
    if (button == Qt::LeftButton)
        emit clicked();
}

Qt::MouseButton buttonForKey(const QKeyEvent *event, const QWidget *where)
{
    if (event->isAutoRepeat())
        return Qt::NoButton;
    switch (keys::actionFor(event, keys::placeOf(where))) {
    case keys::Action::Press:
        return Qt::LeftButton;
    case keys::Action::RightPress:
        return Qt::RightButton;
    default:
        return Qt::NoButton;
    }
}

void Image::keyPressEvent(QKeyEvent *event)
{
    const Qt::MouseButton button = buttonForKey(event, this);
    if (button == Qt::NoButton) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_takingInput)
        return; // taken, and nothing done: the key is let go by
    showFocus(true);
    activate(button);
}

void Image::focusInEvent(QFocusEvent *event)
{
    // Shown when the keyboard brought the focus here, not when the game put it here.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        showFocus(true);
    QWidget::focusInEvent(event);
}

void Image::focusOutEvent(QFocusEvent *event)
{
    showFocus(false);
    QWidget::focusOutEvent(event);
}

void Image::showFocus(bool shown)
{
    if (shown == m_focusShown)
        return;
    m_focusShown = shown;
    update();
}

static QPointF toTwips(const QPointF &pixels)
{
    return { layouts::toTwips(pixels.x()), layouts::toTwips(pixels.y()) };
}

void Image::mousePressEvent(QMouseEvent *event)
{
    if (!m_takingInput)
        return;
    showFocus(false);
    m_clickPending = event->button() == Qt::LeftButton;
    emit pressed(event->button(), event->modifiers(), toTwips(event->position()));
}

void Image::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_takingInput)
        return;
    emit moved(event->buttons(), event->modifiers(), toTwips(event->position()));
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_takingInput)
        return;
    const bool click = m_clickPending && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_clickPending = false;
    emit released(event->button(), event->modifiers(), toTwips(event->position()));
    if (click)
        emit clicked();
}

void Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_takingInput)
        return;
    // The second press of a double-click: reported as a press, and as a double-click instead of a click.
    m_clickPending = false;
    emit pressed(event->button(), event->modifiers(), toTwips(event->position()));
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace controls
