#pragma once

#include <QString>
#include <QWidget>
#include <array>

// One notification of an Announcer: the text it says, never drawn.
class Announcement : public QWidget
{
    Q_OBJECT
public:
    explicit Announcement(QWidget *window);
    QString text;
};

// What a window has to say to a screen reader of something that appeared by itself, with the keyboard left
// where it was: a step of the story, a loading caption, the spell it shows. Each is said once, as a
// notification (screen readers speak one when it shows); nothing of it is drawn.
//
// A window that is not the active one keeps what it had to say until it is, and only the newest of it: the
// window that was active until now is still being put away, and a screen reader cuts off what it is saying when
// that happens. The keyboard comes first, then what is new.
class Announcer : public QObject
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);
    // What is said, or was said last.
    QString text() const { return m_text; }
    bool isPending() const { return m_pending; }

signals:
    // The moment it is said.
    void told(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tell();

    QWidget *m_window;
    // A screen reader asks for a notification's text after it shows, when the game may have said the next
    // thing already: the announcements take turns, so that each keeps its text while a few more are said.
    std::array<Announcement *, 4> m_notices {};
    std::size_t m_next = 0;
    QString m_text;
    bool m_pending = false;
};
