/*
 * Implements the widgets the layouts are made of, placed in twips and drawn in pixels. A shared
 * base, Placed, stores the rectangle and calls two hooks: constrain(), where a class may change
 * the rectangle, and placed(), where it may arrange what is inside. Images turn mouse, keyboard
 * and screen reader input into the same signals, with positions in twips. Labels, frames and image
 * names keep their words so that a change of language can show them again. Text boxes hold a limit
 * in visible characters, counting the syllable still being composed.
 */
#include "layouts/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace controls {

using layouts::kTwipsPerPixel;
using layouts::toPixels;

// The named constants take the application's palette as it is at the time of the call. Other
// values hold red in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue
// 255.
QColor toQColor(layouts::Colour colour)
{
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case layouts::kWindowBackground:
        return palette.color(QPalette::Base);
    case layouts::kWindowText:
        return palette.color(QPalette::Text);
    case layouts::kButtonFace:
        return palette.color(QPalette::Button);
    case layouts::kButtonText:
    case layouts::kNoColour:
        return palette.color(QPalette::ButtonText);
    default:
        return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    }
}

// The size is rounded to whole pixels: 10 points come to 13.33 and give 13.
QFont fontFor(const layouts::Font &font)
{
    QFont f(QStringLiteral("굴림"));
    // Points at 96 dpi, in logical pixels: 9 pt is a 12-pixel line, as the layouts were measured.
    f.setPixelSize(int(std::lround(font.points * 96.0 / 72.0)));
    f.setBold(font.bold);
    return f;
}

// The rectangle kept is the one constrain() returns, not the one passed in. Negative widths and
// heights become 0 pixels. placed() runs last, when the widget already has its new size.
void Placed::setTwips(const QRectF &twips)
{
    m_twips = constrain(twips);
    m_self->setGeometry(toPixels(m_twips.x()), toPixels(m_twips.y()), std::max(0, toPixels(m_twips.width())),
                        std::max(0, toPixels(m_twips.height())));
    placed();
}

// Image ---------------------------------------------------------------------------------------------------

namespace {

// What screen readers see of an image: a button that can be pressed when it is one, else a picture.
class AccessibleImage : public QAccessibleWidget
{
public:
    explicit AccessibleImage(Image *image)
        : QAccessibleWidget(image)
    { }

    // Worked out at each query, because an image becomes a button only when it is given a name.
    QAccessible::Role role() const override { return image()->isButton() ? QAccessible::Button : QAccessible::Graphic; }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (image()->isButton())
            names = QStringList { pressAction(), showMenuAction() } + names;
        return names;
    }

    // Goes through activate(), so a screen reader gets the same signals as the keyboard and is
    // refused in the same cases.
    void doAction(const QString &name) override
    {
        if (name == pressAction() && image()->isButton())
            image()->activate(Qt::LeftButton);
        else if (name == showMenuAction() && image()->isButton())
            image()->activate(Qt::RightButton);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    Image *image() const { return static_cast<Image *>(widget()); }
};

// Qt asks with the class name of the object and then of its base classes, so classes derived from
// Image are served too. Null lets other factories answer. The name comes from the meta-object
// because it includes the namespace.
QAccessibleInterface *accessibleImage(const QString &className, QObject *object)
{
    if (className == QLatin1String(Image::staticMetaObject.className()) && object && object->isWidgetType())
        return new AccessibleImage(static_cast<Image *>(object));
    return nullptr;
}

} // namespace

Image::Image(QWidget *parent)
    : QWidget(parent)
    , Placed(this)
{
    // The static makes the installation happen once, with the first image. installFactory()
    // returns nothing, so the comma supplies a value to initialise it with.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleImage), true);
    Q_UNUSED(factoryInstalled);
    // Moves are reported with or without a button held, as the drag handles expect.
    setMouseTracking(true);
}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

// The picture is drawn unscaled from the top-left corner; the widget's size only clips it.
void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
    if (m_focusShown) {
        // Light over dark art and dark over light art: a yellow line inside a dark one.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // Both lines run along the same path, so the 1.5 wide yellow one leaves 0.75 of the dark
        // one on either side. The path is inset by 1.5, half the wider pen, to keep the frame
        // inside the widget.
        p.setPen(QPen(QColor(0, 0, 0, 200), 3));
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        p.setPen(QPen(QColor(255, 214, 64), 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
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

// Stands in for a mouse press and release at the middle of the image, with no modifiers. A left
// press also gives clicked(); a right one does not. Does nothing while the image is hidden or
// takes no input.
void Image::activate(Qt::MouseButton button)
{
    if (!isTakingInput() || !isVisible())
        return;
    const QPointF middle = QPointF(width() / 2.0, height() / 2.0) * kTwipsPerPixel;
    emit pressed(button, Qt::NoModifier, middle);
    emit released(button, Qt::NoModifier, middle);
    if (button == Qt::LeftButton)
        emit clicked();
}

// Says which mouse button a key stands for, or NoButton. Auto-repeat counts as no key, so holding
// Enter presses once. F10 needs Shift; other modifiers with it are not looked at.
Qt::MouseButton buttonForKey(const QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return Qt::NoButton;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return Qt::LeftButton;
    case Qt::Key_Menu:
        return Qt::RightButton;
    case Qt::Key_F10:
        return event->modifiers() & Qt::ShiftModifier ? Qt::RightButton : Qt::NoButton;
    default:
        return Qt::NoButton;
    }
}

void Image::keyPressEvent(QKeyEvent *event)
{
    const Qt::MouseButton button = buttonForKey(event);
    // A key that is not a button's goes to the base class, which ignores it, so that the parent
    // gets it.
    if (button == Qt::NoButton) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_takingInput)
        return; // taken, and nothing done: the key is let go by
    // The game may have put the focus here without a frame; from the first key press on, the
    // player sees where it is.
    showFocus(true);
    activate(button);
}

void Image::focusInEvent(QFocusEvent *event)
{
    // Shown when the keyboard brought the focus here, not when the game put it here.
    const Qt::FocusReason reason = event->reason();
    // Other reasons, such as the window becoming active again, leave the frame hidden until a key
    // is pressed.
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

// Mouse positions arrive in pixels; the signals report them in the layouts' unit.
static QPointF toTwips(const QPointF &pixels)
{
    return pixels * kTwipsPerPixel;
}

// The base class is not called, here or in the other mouse handlers, so the event stays accepted
// and does not reach the parent, even while no input is taken.
void Image::mousePressEvent(QMouseEvent *event)
{
    if (!m_takingInput)
        return;
    showFocus(false);
    // Only a left press can begin a click. Pressing another button meanwhile clears the flag, and
    // the left release then gives no click.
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
    // Decided before released() is emitted, so that a slot moving or resizing the image cannot
    // change the answer. Letting go outside the image gives released() but no click.
    const bool click = m_clickPending && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_clickPending = false;
    emit released(event->button(), event->modifiers(), toTwips(event->position()));
    if (click)
        emit clicked();
}

// A double-click gives pressed, released, clicked, then pressed, doubleClicked, released. With the
// flag cleared, the second release adds no further click.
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

// Label ---------------------------------------------------------------------------------------------------

Label::Label(QWidget *parent, bool autoSize, layouts::TextAlign align)
    : QLabel(parent)
    , Placed(this)
    , m_autoSize(autoSize)
{
    // Plain text keeps words with angle brackets from being read as markup.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
    // An auto-sized label breaks only at its own line breaks, which is what constrain() measures.
    // Margin and indent are 0 for the same reason: the measured width has no room for them.
    setWordWrap(!autoSize);
    setAlignment(Qt::AlignTop | (align == layouts::TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
}

// Forgets the stored words; otherwise the next change of language would put them back over this
// text.
void Label::setText(const QString &text)
{
    m_words = {};
    show(text);
}

void Label::setWords(const i18n::Words &words)
{
    m_words = words;
    show(words.shown());
}

// Text given through setText() comes back wrapped as plain words, so a caller need not know which
// of the two ways was used.
i18n::Words Label::words() const
{
    return m_words.isEmpty() && !m_text.isEmpty() ? i18n::Words::plain(m_text) : m_words;
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && !m_words.isEmpty()) {
        show(m_words.shown());
    }
}

void Label::show(const QString &text)
{
    m_text = text;
    QString shown = text;
    // The pair goes first: replacing single carriage returns before it would turn each "\r\n" into
    // two line breaks. m_text keeps the text as it was given.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The base class's setText() is named outright, because Label's own would clear the words and
    // call show() again.
    QLabel::setText(shown);
    if (m_autoSize)
        reapply();
}

void Label::setForeColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

QColor Label::foreColour() const
{
    return palette().color(QPalette::WindowText);
}

QRectF Label::constrain(const QRectF &twips) const
{
    if (!m_autoSize)
        return twips;
    // As wide as the longest line and as high as all lines, from the fixed top-left corner.
    const QFontMetrics fm(font());
    // Uses the text QLabel holds, not m_text, because only there is each line break a single
    // newline.
    const QStringList lines = QLabel::text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const int height = fm.height() * int(lines.size());
    return QRectF(twips.x(), twips.y(), width * kTwipsPerPixel, height * kTwipsPerPixel);
}

// PictureBox ----------------------------------------------------------------------------------------------

class PictureBox::Client : public QWidget
{
public:
    explicit Client(PictureBox *box)
        : QWidget(box)
        , m_box(box)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A surface goes before the picture, which is kept and shows again once there is no
        // surface. The client paints no background of its own, so the box's colour shows wherever
        // these leave it uncovered.
        QPainter p(this);
        if (m_box->hasSurface())
            p.drawImage(0, 0, m_box->m_surface);
        else if (!m_box->m_picture.isNull())
            p.drawPixmap(0, 0, m_box->m_picture);
    }

private:
    PictureBox *m_box;
};

PictureBox::PictureBox(QWidget *parent, layouts::Border border, layouts::Align align)
    : QWidget(parent)
    , Placed(this)
    , m_client(new Client(this))
    , m_border(border)
    , m_align(align)
{
    setAutoFillBackground(true);
}

QWidget *PictureBox::client() const
{
    return m_client;
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_client->update();
}

void PictureBox::setSurface(const QImage &surface)
{
    m_surface = surface;
    m_client->update();
}

// A docked box keeps only its height: it starts at the left edge and is as wide as its parent. At
// the top y is 0; otherwise it sits at the bottom, so a box 100 pixels high in a parent of 400
// starts at 300. The parent's size is read at the time of the call.
QRectF PictureBox::constrain(const QRectF &twips) const
{
    if (m_align == layouts::Align::None || !parentWidget())
        return twips;
    const double parentWidth = parentWidget()->width() * kTwipsPerPixel;
    if (m_align == layouts::Align::Top)
        return QRectF(0, 0, parentWidth, twips.height());
    const double parentHeight = parentWidget()->height() * kTwipsPerPixel;
    return QRectF(0, parentHeight - twips.height(), parentWidth, twips.height());
}

// The client leaves out the one-pixel border on each side: a bordered box of 100 by 50 gives a
// client of 98 by 48 at (1, 1). A box too small for its border gives 0 instead of a negative size.
void PictureBox::placed()
{
    const int b = m_border == layouts::Border::Single ? 1 : 0;
    m_client->setGeometry(b, b, std::max(0, QWidget::width() - 2 * b), std::max(0, QWidget::height() - 2 * b));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_border == layouts::Border::None)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past the given width and height, so 1 is taken off to
    // keep the right and bottom edges visible.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

// Frame ---------------------------------------------------------------------------------------------------

Frame::Frame(QWidget *parent, layouts::Border border)
    : QGroupBox(parent)
    , Placed(this)
    , m_border(border)
{
    setFlat(border == layouts::Border::None);
    setAutoFillBackground(true);
}

void Frame::setWords(const i18n::Words &caption)
{
    m_caption = caption;
    setTitle(caption.shown());
}

void Frame::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && !m_caption.isEmpty())
        setTitle(m_caption.shown());
}

void Frame::paintEvent(QPaintEvent *event)
{
    // Without a border the frame is only its background, which autoFillBackground has painted.
    if (m_border == layouts::Border::Single)
        QGroupBox::paintEvent(event);
}

// Shape ---------------------------------------------------------------------------------------------------

Shape::Shape(QWidget *parent)
    : QWidget(parent)
    , Placed(this)
{ }

// The colour is the palette's Window role, the one a back colour from the layout is written to.
void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

// Text boxes ----------------------------------------------------------------------------------------------

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
    , Placed(this)
{
    // textChanged also fires for text set by the program, so the limit holds for that as well as
    // for typing and pasting.
    connect(this, &QLineEdit::textChanged, this, &TextBox::enforceLimit);
}

// Zero or less means no limit. The new limit applies at once to the text already in the box.
void TextBox::setMaxCharacters(int count)
{
    m_maxCharacters = count;
    enforceLimit();
}

QString TextBox::shownText() const
{
    if (m_composition.isEmpty())
        return text();
    // Works on a copy; the box is not changed. With "ab" in the box and 한 composed at 1, this
    // gives "a한b". The clamp covers text that has become shorter since the position was noted.
    return text().insert(std::clamp(m_compositionAt, 0, int(text().size())), m_composition);
}

void TextBox::commitComposition()
{
    if (m_composition.isEmpty())
        return;
    // Not QInputMethod::commit(): IBus hands the syllable in itself and then has the engine commit it once
    // more, so it would stand twice in the box. A reset commits it once with IBus and with fcitx 5 alike.
    QGuiApplication::inputMethod()->reset();
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Runs first so that text committed by this event is already in the box, cut to the limit, and
    // the cursor stands where the new composition belongs.
    QLineEdit::inputMethodEvent(event);
    m_composition = event->preeditString();
    m_compositionAt = cursorPosition();
    if (m_composition.isEmpty() || m_maxCharacters <= 0 || visibleLength(shownText()) <= m_maxCharacters)
        return;
    // A full box takes no new syllable, as it takes no sixth letter: the composition is taken off the screen
    // and the input method told to forget it; should it commit the syllable instead, the limit cuts it.
    m_composition.clear();
    // An event with an empty composition makes QLineEdit drop the one it shows. It goes straight
    // to the base class, so this override is not entered again.
    QInputMethodEvent withdrawn;
    QLineEdit::inputMethodEvent(&withdrawn);
    // The input method works for whatever has the focus, so without it a reset would hit another
    // control's composition.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void TextBox::enforceLimit()
{
    if (m_maxCharacters <= 0 || visibleLength(text()) <= m_maxCharacters)
        return;
    // Typing or pasting past the limit keeps what fits, as whole characters.
    const int cursor = std::min(cursorPosition(), int(leftVisible(text(), m_maxCharacters).size()));
    // setText() emits textChanged and so calls this method once more; that call finds the text
    // within the limit and returns. It also moves the cursor to the end, which is why the position
    // was worked out beforehand.
    setText(leftVisible(text(), m_maxCharacters));
    setCursorPosition(cursor);
}

// Counts what a reader sees as one character: an "e" followed by a combining accent counts 1,
// though the string holds 2 units. Empty text gives 0.
int visibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The count is in visible characters, the cut in string units: for an "e" with a combining accent
// followed by "bc", a count of 2 keeps 3 units. Shorter text comes back whole, and a count of 0 or
// less gives an empty string.
QString leftVisible(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

// Timer ---------------------------------------------------------------------------------------------------

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    // Qt's default timer type may be off by about 5 percent of the interval.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::ticked);
}

void Timer::setEnabled(bool enabled)
{
    // Enabling a timer that is already enabled must not begin its interval anew.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void Timer::setInterval(int milliseconds)
{
    // Limits the interval to 0 to 65535: 70000 becomes 65535, and a negative value becomes 0,
    // which stops the ticks. Setting an interval always starts the wait again, even with the same
    // value.
    m_interval = std::clamp(milliseconds, 0, 65535);
    restart();
}

void Timer::restart()
{
    // A running QTimer with interval 0 would fire at every pass of the event loop; ours never fires.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace controls
