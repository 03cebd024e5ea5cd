#pragma once

#include "i18n/words.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// A panel of the game drawn inside one of its windows (any widget that hosts it): the dialogue panel's white with a
// black frame, centred, the game's font, a title line and a body for the content. It covers the whole window while it
// is open and takes every mouse and key event over it, so nothing reaches the controls below; of the keys only
// those of every window (help, accessibility, the size keys, mute) go on to the window. Escape and a
// right-button press close it.
//
// Created hidden; open() shows it with the keyboard on its first control (or on itself), close() gives the
// keyboard back to where it was.
class Overlay : public QWidget
{
    Q_OBJECT
public:
    // The title in the player's language, and again in the new one whenever it changes.
    Overlay(QWidget *host, const i18n::Words &title);

    // Whether a panel is open over this host.
    static bool anyOpen(const QWidget *host);

    // Where the content goes: give it a layout. The panel sizes itself to it, within the window.
    QWidget *body() const { return m_body; }
    QString title() const;

    void open();
    void close();
    bool isOpen() const { return m_open; }

signals:
    void closed();

protected:
    // What Escape and the right button do; closes by default.
    virtual void escape();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    // First: events reach the panel while its parts below are being made.
    bool m_open = false;
    QWidget *m_panel;
    QLabel *m_title;
    QWidget *m_body;
    QPointer<QWidget> m_focusBefore;
};
