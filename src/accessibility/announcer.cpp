#include "accessibility/announcer.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

Announcement::Announcement(QWidget *window)
    : QWidget(window)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
}

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("announcer"));
    for (Announcement *&notice : m_notices)
        notice = new Announcement(window);
    window->installEventFilter(this);
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    m_pending = true;
    if (m_window->isActiveWindow())
        tell();
}

void Announcer::tell()
{
    if (!m_pending)
        return;
    m_pending = false;
    Announcement *notice = m_notices[m_next];
    m_next = (m_next + 1) % m_notices.size();
    notice->text = m_text;
    // The new name first: clients keep names, and drop one when told it changed. Then a screen reader speaks
    // the notification as it shows.
    QAccessibleEvent renamed(notice, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit told(m_text);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // After the activation has run its course, the focus included.
    if (watched == m_window && event->type() == QEvent::WindowActivate && m_pending)
        QTimer::singleShot(0, this, [this] {
            if (m_window->isActiveWindow())
                tell();
        });
    return QObject::eventFilter(watched, event);
}
