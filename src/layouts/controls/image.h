#pragma once

#include "accessibility/accessibility.h"
#include "i18n/words.h"
#include "layouts/controls/placed.h"

#include <QPixmap>
#include <QWidget>

class QKeyEvent;

namespace controls {

// An image: its picture drawn unscaled, or nothing. It takes the mouse over its whole rectangle, so an
// image without a picture is an invisible click area over whatever is painted behind it.
//
// A click area that says what the art under it shows (its accessible name) is also a button for the
// keyboard and for screen readers: Tab reaches it, Enter or Space presses it, and a frame shows where the
// keyboard is while the keyboard is in use.
class Image : public QWidget, public Placed, public accessibility::Pressable
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    // Makes the image a keyboard button named after what the art shows, in the player's language.
    void setButtonName(const i18n::Words &name);
    bool isButton() const override { return focusPolicy() != Qt::NoFocus; }

    // A press and release of the button in the middle of the image, as the mouse would make them, and for
    // the left button the click. An image that takes no mouse input (hidden, disabled or not taking input)
    // takes none from the keyboard either.
    void activate(Qt::MouseButton button = Qt::LeftButton);
    void press(Qt::MouseButton button) override { activate(button); }
    // While not taking input the image lets every press, click and key that would press it go by, as a
    // disabled one does, but keeps the keyboard and stays what it is to screen readers, which would say it
    // again with the focus coming back.
    void setTakingInput(bool taking) { m_takingInput = taking; }
    bool isTakingInput() const { return m_takingInput && isEnabled(); }
    bool isFocusShown() const { return m_focusShown; }

signals:
    // Positions are in twips, relative to the image.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF at);
    void moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF at);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF at);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showFocus(bool shown);

    QPixmap m_picture;
    bool m_takingInput = true;
    i18n::Words m_buttonName;
    bool m_clickPending = false;
    bool m_focusShown = false;
};

// The mouse button a key pressed in that widget's window stands for, as the key table has it: the left for
// the keys that press, the right for those that press with the right button (the context-menu key, Shift+F10);
// no button for any other key, or for a key held down.
Qt::MouseButton buttonForKey(const QKeyEvent *event, const QWidget *where);

} // namespace controls
