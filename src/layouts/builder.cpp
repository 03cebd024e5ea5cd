/*
 * Turns a layout table into live widgets: it sets up the window, then walks the controls once,
 * creating, naming, placing and showing each. Kinds without a picture on screen become child
 * objects of the window instead of widgets. A map from container name to widget gives later
 * controls their parent, so a container has to be listed before what stands in it. Stacking and
 * Tab order are settled after the loop, when every widget exists and has its place. Fonts,
 * pictures, the caption and the window's size are registered with the aids and i18n helpers so
 * that they can be set again later.
 */
#include "layouts/builder.h"

#include "aids/aids.h"
#include "assets/assets.h"
#include "layouts/controls/appearance.h"
#include "layouts/controls/frame.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "layouts/controls/placed.h"
#include "layouts/controls/shape.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/textbuffer.h"
#include "layouts/controls/timer.h"

#include <QCoreApplication>
#include <QHash>
#include <QWidget>
#include <algorithm>

namespace layouts {
namespace {

using namespace controls;

// kNoColour leaves the palette as it is, so the widget goes on inheriting its parent's colour for
// that role.
void setBackColour(QWidget *w, Colour colour, QPalette::ColorRole role = QPalette::Window)
{
    if (colour == kNoColour)
        return;
    QPalette p = w->palette();
    p.setColor(role, toQColor(colour));
    w->setPalette(p);
}

// Unlike the background, a missing colour is not left to inheritance: it becomes the button text
// colour.
void setForeColour(QWidget *w, Colour colour, QPalette::ColorRole role)
{
    QPalette p = w->palette();
    p.setColor(role, toQColor(colour == kNoColour ? kButtonText : colour));
    w->setPalette(p);
}

// The layouts' words, in the player's language.
QString text(const char *s)
{
    // A null pointer, a control without words, gives an empty string instead of reaching
    // translate().
    return s ? QCoreApplication::translate("layouts", s) : QString();
}

// A picture of the layouts, again in the new language's drawing whenever the language changes, and drawn
// again for the game's size whenever that changes.
template<class Shown> void showPicture(Shown *shown, const char *picture)
{
    if (!picture)
        return;
    const auto show
        = [shown, id = QString::fromLatin1(picture)] { shown->setPicture(assets::shownAt(id, aids::scale())); };
    i18n::follow(shown, show);
    aids::onChange(shown, show);
}

// Makes the widget for one control and leaves name, place and visibility to build(). Returns null
// for the kinds that have no widget, which build() has to handle before it calls this.
QWidget *makeWidget(const Control &c, QWidget *container)
{
    switch (c.kind) {
    case Kind::PictureBox: {
        auto *box = new PictureBox(container, c.border, c.align);
        setBackColour(box, c.back == kNoColour ? kButtonFace : c.back);
        showPicture(box, c.picture);
        return box;
    }
    case Kind::Image: {
        auto *image = new Image(container);
        showPicture(image, c.picture);
        // A label makes the image a button: setButtonName() also lets Tab reach it, which is what
        // puts it among the stops at the end of build().
        if (c.label)
            image->setButtonName(i18n::Words("layouts", c.label));
        return image;
    }
    case Kind::Label: {
        auto *label = new Label(container, c.autoSize, c.textAlign);
        aids::follow(label, [label, font = c.font] { label->setFont(fontFor(font)); });
        label->setForeColour(toQColor(c.fore == kNoColour ? kButtonText : c.fore));
        label->setWords(i18n::Words("layouts", c.text ? c.text : ""));
        return label;
    }
    case Kind::TextBox: {
        // Every text box the players see holds one line; the designers' multi-line boxes are never seen
        // (Kind::TextBuffer).
        auto *box = new TextBox(container);
        // Set once and not followed: setting it again on a change of language would overwrite what
        // the player has typed.
        box->setText(text(c.text));
        box->setFrame(c.border != Border::None);
        if (const char *label = c.label)
            i18n::follow(box, [box, label] { box->setAccessibleName(text(label)); });
        aids::follow(box, [box, font = c.font] { box->setFont(fontFor(font)); });
        // A line edit paints its field with Base and its letters with Text, hence other roles than
        // for the rest of the controls.
        setBackColour(box, c.back, QPalette::Base);
        setForeColour(box, c.fore == kNoColour ? kWindowText : c.fore, QPalette::Text);
        return box;
    }
    case Kind::Frame: {
        auto *frame = new Frame(container, c.border);
        frame->setWords(i18n::Words("layouts", c.text ? c.text : ""));
        aids::follow(frame, [frame, font = c.font] { frame->setFont(fontFor(font)); });
        setBackColour(frame, c.back == kNoColour ? kButtonFace : c.back);
        return frame;
    }
    case Kind::Shape: {
        auto *shape = new Shape(container);
        setBackColour(shape, c.back);
        return shape;
    }
    case Kind::Timer:
    case Kind::MusicPlayer:
    case Kind::VolumeControl:
    case Kind::TextBuffer:
        break;
    }
    return nullptr;
}

Placed *placed(QWidget *w)
{
    // Placed is a second base beside the widget class, so only a dynamic cast gets from one to the
    // other. Each class that makeWidget() creates has it, which is why build() uses the result
    // unchecked.
    return dynamic_cast<Placed *>(w);
}

} // namespace

void build(QWidget *window, const Window &layout, const ComponentMaker &makeComponent)
{
    window->setObjectName(QString::fromLatin1(layout.name));
    i18n::follow(window, [window, caption = layout.caption] { window->setWindowTitle(text(caption)); });
    // The layout is captured by reference and read again when the size is set anew, so it has to
    // outlive the window.
    aids::follow(window, [window, &layout] {
        window->setFixedSize(toPixels(layout.clientWidth), toPixels(layout.clientHeight));
    });
    aids::follow(window, [window] { window->setFont(fontFor({})); });
    window->setAutoFillBackground(true);
    setBackColour(window, layout.back);
    if (layout.pointer == Pointer::BusyArrow)
        window->setCursor(Qt::BusyCursor);

    QHash<QString, QWidget *> inside; // where the children of each container go
    // Example: with A, B, C in the table, lowering A, then B, then C leaves C at the bottom and A
    // on top.
    QList<QWidget *> order; // front to back
    for (const Control &c : layout.controls) {
        const QString name = QString::fromLatin1(c.name);
        QWidget *container = c.container ? inside.value(QString::fromLatin1(c.container)) : window;
        Q_ASSERT_X(container, "layouts::build", c.name);

        if (c.kind == Kind::Timer) {
            auto *timer = new Timer(window);
            timer->setObjectName(name);
            // For a timer, the table's visible column says whether it starts enabled.
            timer->setInterval(c.interval);
            timer->setEnabled(c.visible);
            continue;
        }
        if (c.kind == Kind::TextBuffer) {
            auto *buffer = new TextBuffer(text(c.text), window);
            buffer->setObjectName(name);
            continue;
        }
        if (c.kind == Kind::MusicPlayer || c.kind == Kind::VolumeControl) {
            // The maker may be empty or may return null; the control is then passed over.
            if (QObject *component = makeComponent ? makeComponent(c, window) : nullptr)
                component->setObjectName(name);
            continue;
        }

        QWidget *w = makeWidget(c, container);
        w->setObjectName(name);
        // Comes after the font and words are set, because an auto-sized label measures them here.
        // The container already has its size, which a docked picture box reads.
        placed(w)->setTwips(QRectF(c.left, c.top, c.width, c.height));
        w->setVisible(c.visible);
        // Children of a picture box go into its client area, inside the border; those of a frame
        // go into the frame itself.
        if (auto *box = qobject_cast<PictureBox *>(w))
            inside.insert(name, box->client());
        else if (c.kind == Kind::Frame)
            inside.insert(name, w);
        order << w;
    }
    // Front to back: lowering each in turn leaves the first-listed control on top of its siblings.
    for (QWidget *w : order)
        w->lower();

    // The keyboard goes through the window in reading order, top to bottom and left to right, whatever the
    // order of the table.
    QList<QWidget *> stops;
    for (QWidget *w : order) {
        if (w->focusPolicy() & Qt::TabFocus)
            stops << w;
    }
    // Positions are compared in window coordinates, since the stops may sit in different
    // containers. Rows are exact: a control at y 101 comes after one at y 100 even if it is
    // further left. Equal positions keep their table order.
    std::stable_sort(stops.begin(), stops.end(), [window](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace layouts
