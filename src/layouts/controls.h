#pragma once

#include "i18n/words.h"
#include "layouts/layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

// The control kinds of the layouts. Every visible control keeps its place in twips and derives its pixel
// geometry from it on each change, so a control moved in steps that are not whole pixels never drifts.

namespace controls {

QColor toQColor(layouts::Colour colour);
QFont fontFor(const layouts::Font &font);

class Placed
{
public:
    explicit Placed(QWidget *self)
        : m_self(self)
    { }
    virtual ~Placed() = default;
    Placed(const Placed &) = delete;
    Placed &operator=(const Placed &) = delete;

    QRectF twips() const { return m_twips; }
    double left() const { return m_twips.x(); }
    double top() const { return m_twips.y(); }
    double twipsWidth() const { return m_twips.width(); }
    double twipsHeight() const { return m_twips.height(); }

    void setTwips(const QRectF &twips);
    void setLeft(double left) { setTwips(QRectF(left, top(), twipsWidth(), twipsHeight())); }
    void setTop(double top) { setTwips(QRectF(left(), top, twipsWidth(), twipsHeight())); }
    void setTwipsWidth(double width) { setTwips(QRectF(left(), top(), width, twipsHeight())); }
    void setTwipsHeight(double height) { setTwips(QRectF(left(), top(), twipsWidth(), height)); }
    void moveTo(double left, double top) { setTwips(QRectF(left, top, twipsWidth(), twipsHeight())); }

protected:
    // Lets a control adjust its rectangle (alignment to an edge, size following the text).
    virtual QRectF constrain(const QRectF &twips) const { return twips; }
    // Called after the pixel geometry changed, also while the control is hidden.
    virtual void placed() { }
    void reapply() { setTwips(m_twips); }

private:
    QWidget *m_self;
    QRectF m_twips;
};

// An image: its picture drawn unscaled, or nothing. It takes the mouse over its whole rectangle, so an
// image without a picture is an invisible click area over whatever is painted behind it.
//
// A click area that says what the art under it shows (its accessible name) is also a button for the
// keyboard and for screen readers: Tab reaches it, Enter or Space presses it, and a frame shows where the
// keyboard is while the keyboard is in use.
class Image : public QWidget, public Placed
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    // Makes the image a keyboard button named after what the art shows, in the player's language.
    void setButtonName(const i18n::Words &name);
    bool isButton() const { return focusPolicy() != Qt::NoFocus; }

    // A press and release of the button in the middle of the image, as the mouse would make them, and for
    // the left button the click. An image that takes no mouse input (hidden, disabled or not taking input)
    // takes none from the keyboard either.
    void activate(Qt::MouseButton button = Qt::LeftButton);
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

// The mouse button a key stands for: the left for Enter, Return or Space, the right for the context-menu
// key or Shift+F10; no button for any other key, or for a key held down.
Qt::MouseButton buttonForKey(const QKeyEvent *event);

// A label: always plain text, transparent, never focused. Its text is kept exactly as the game wrote it,
// line breaks included; a carriage return and line feed starts a new line on screen.
class Label : public QLabel, public Placed
{
    Q_OBJECT
public:
    Label(QWidget *parent, bool autoSize, layouts::TextAlign align);

    // Shadows QLabel's pair: the game reads back what it wrote, "\r\n" and all.
    void setText(const QString &text);
    QString text() const { return m_text; }
    // Shows the words in the player's language, and again in the new one whenever it changes, until the
    // next setText() or setWords().
    void setWords(const i18n::Words &words);
    // The words shown; a text set with setText() comes back as plain words.
    i18n::Words words() const;

    void setForeColour(const QColor &colour);
    QColor foreColour() const;
    bool isAutoSize() const { return m_autoSize; }

protected:
    QRectF constrain(const QRectF &twips) const override;
    void changeEvent(QEvent *event) override;

private:
    void show(const QString &text);

    QString m_text;
    i18n::Words m_words;
    bool m_autoSize;
};

// A picture box: a container with a background colour, an optional picture and an optional one-pixel
// border. Its children live in client(), the inside within the border, and are clipped by it. A box aligned
// to the top or bottom spans the window's width and keeps to that edge when its height changes.
class PictureBox : public QWidget, public Placed
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, layouts::Border border, layouts::Align align);

    QWidget *client() const;
    layouts::Border border() const { return m_border; }
    layouts::Align align() const { return m_align; }

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    // The persistent drawing surface: once set, it is what the inside shows in place of the picture.
    void setSurface(const QImage &surface);
    QImage surface() const { return m_surface; }
    bool hasSurface() const { return !m_surface.isNull(); }

protected:
    QRectF constrain(const QRectF &twips) const override;
    void placed() override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Client;
    Client *m_client;
    layouts::Border m_border;
    layouts::Align m_align;
    QPixmap m_picture;
    QImage m_surface;
};

// A frame: with a border, a group box with its caption; without one, a plain rectangle in its colour.
class Frame : public QGroupBox, public Placed
{
    Q_OBJECT
public:
    Frame(QWidget *parent, layouts::Border border);
    layouts::Border border() const { return m_border; }
    // The caption, in the player's language and again in the new one whenever it changes.
    void setWords(const i18n::Words &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    layouts::Border m_border;
    i18n::Words m_caption;
};

// A filled rectangle without border.
class Shape : public QWidget, public Placed
{
    Q_OBJECT
public:
    explicit Shape(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A single-line text box.
//
// Korean is typed through an input method, which composes each syllable from its letters and shows it in
// the box, underlined, until the next letter, a space or Enter commits it. The player takes the syllable on
// screen as typed: shownText() is what the game reads.
class TextBox : public QLineEdit, public Placed
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent);

    // The most characters the box shows, counted as the player sees them (a character made of several
    // code points, or of two UTF-16 units, counts once and is never cut in two), the syllable still being
    // composed included; 0 for no limit.
    void setMaxCharacters(int count);
    int maxCharacters() const { return m_maxCharacters; }

    // The text as the box shows it: the committed text with the syllable still being composed where it
    // stands. Reading it leaves the composition alone: the next letter still joins the syllable.
    QString shownText() const;
    // The syllable still being composed, empty when there is none.
    QString composition() const { return m_composition; }
    // Has the input method commit the syllable still being composed into the box. Some input methods hand
    // it in only a moment later, so read shownText(), which holds it either way.
    void commitComposition();

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void enforceLimit();

    int m_maxCharacters = 0;
    QString m_composition;
    int m_compositionAt = 0; // where in the text the composition stands
};

// The number of characters as the player sees them, and the first count of them.
int visibleLength(const QString &text);
QString leftVisible(const QString &text, int count);

// A text box that is never seen: the text alone, appended to and cleared, with no widget to lay out, draw
// or tell screen readers about.
class TextBuffer : public QObject
{
    Q_OBJECT
public:
    TextBuffer(const QString &text, QObject *parent)
        : QObject(parent)
        , m_text(text)
    { }
    QString text() const { return m_text; }
    void append(QStringView text) { m_text += text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

// A timer as the layouts know it: it ticks once per interval while it is enabled and its interval is above
// 0; interval 0 never ticks. Setting the interval restarts the countdown.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void ticked();

private:
    void restart();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 0;
};

} // namespace controls
