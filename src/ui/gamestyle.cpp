/*
 * Gives the game's panels their own look and scales the desktop style's lengths to the game's size
 * everywhere else. The look functions turn designed lengths into pixels and supply colours,
 * margins and the card; GameStyle is a proxy style that asks inPanel first and answers itself for
 * widgets under an Overlay, passing on what it does not handle. Sizes, rectangles, hit tests and
 * painting share the same helpers, so a change to one part's geometry has to be made in the helper
 * to keep them in step. Scale and contrast are read at each call and not stored here.
 */
#include "ui/gamestyle.h"

#include "aids/aids.h"
#include "ui/overlay.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace look {

// Rounds to the nearest whole pixel, halves away from zero: at a scale of 1.5, 3 becomes 4.5 and
// then 5. A small length can round to 0 at a small scale, which is why pen widths are held to at
// least 1 where they are used.
int px(double designed)
{
    return int(std::lround(designed * aids::scale()));
}

namespace {

// Hands the settings to aids::follow, with the layout held through a QPointer that turns null when
// the layout is deleted. Apply must capture its designed values by copy, because it runs again
// long after the caller has returned.
template<class Apply> void keep(QLayout *layout, Apply apply)
{
    // The layout goes with its widget; the margins are set again at every change of size while it lives.
    aids::follow(layout, [layout = QPointer<QLayout>(layout), apply] {
        if (layout)
            apply(layout.data());
    });
}

// Each side is rounded on its own, so equal designed margins stay equal at every scale.
QMargins scaled(QMargins m)
{
    return { px(m.left()), px(m.top()), px(m.right()), px(m.bottom()) };
}

} // namespace

void space(QLayout *layout, QMargins margins, int spacing)
{
    keep(layout, [margins, spacing](QLayout *l) {
        l->setContentsMargins(scaled(margins));
        l->setSpacing(px(spacing));
    });
}

// A grid keeps separate gaps for columns and rows, which the plain QLayout interface cannot set.
void space(QGridLayout *grid, QMargins margins, int horizontal, int vertical)
{
    keep(grid, [margins, horizontal, vertical](QLayout *l) {
        // The cast holds because keep hands back the very layout it was given, and that was a
        // grid.
        auto *g = static_cast<QGridLayout *>(l);
        g->setContentsMargins(scaled(margins));
        g->setHorizontalSpacing(px(horizontal));
        g->setVerticalSpacing(px(vertical));
    });
}

// The whole set of colours for the current contrast setting. The painting code asks for it anew on
// each call, so a change of contrast shows at the next repaint, while a palette built from it
// keeps the old colours until it is built again.
Ink ink()
{
    if (aids::highContrast()) {
        // Black on white, the keyboard's mark deep blue and three pixels wide.
        return { .card = Qt::white,
                 .frame = Qt::black,
                 .title = Qt::black,
                 .text = Qt::black,
                 .dim = QColor(0x40, 0x40, 0x40),
                 .rule = Qt::black,
                 .edge = Qt::black,
                 .accent = Qt::black,
                 .track = QColor(0xc0, 0xc0, 0xc0),
                 .hover = QColor(0xe8, 0xe8, 0xe8),
                 .pressed = QColor(0xd0, 0xd0, 0xd0),
                 .mark = aids::kFocusOnWhite,
                 .markWidth = 3 };
    }
    // The new-game card's: white, night-blue ink and lines, the lamplight's amber for the keyboard's mark (3.5:1
    // on the white).
    return { .card = Qt::white,
             .frame = QColor(0xb4, 0xc0, 0xdc),
             .title = QColor(0x2b, 0x3a, 0x67),
             .text = QColor(0x2a, 0x33, 0x52),
             .dim = QColor(0x6e, 0x77, 0x8f),
             .rule = QColor(0xe0, 0xe5, 0xf0),
             .edge = QColor(0x7d, 0x8b, 0xb0),
             .accent = QColor(0x3e, 0x6b, 0xd6),
             .track = QColor(0xdc, 0xe2, 0xf0),
             .hover = QColor(0xf0, 0xf3, 0xfb),
             .pressed = QColor(0xdf, 0xe6, 0xf6),
             .mark = QColor(0xc4, 0x7f, 0x00),
             .markWidth = 2 };
}

// The three groups differ in their text alone: disabled text takes the dim colour. Every role is
// set for Inactive too, so a panel does not change colour when its window loses the focus.
QPalette palette()
{
    const Ink colours = ink();
    QPalette p;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor text = group == QPalette::Disabled ? colours.dim : colours.text;
        p.setColor(group, QPalette::Window, colours.card);
        p.setColor(group, QPalette::Base, colours.card);
        p.setColor(group, QPalette::Button, colours.card);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, colours.accent);
        p.setColor(group, QPalette::HighlightedText, colours.card);
    }
    return p;
}

// Paints shadow, card and rule in that order, each over the last. The rule is drawn only when
// ruleAt lies below the card's top edge, so a caller that wants none passes the top or anything
// above it.
void paintCard(QPainter &p, const QRect &card, int ruleAt)
{
    const Ink colours = ink();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = px(10);
    // A soft shadow lifts the card off the painted scene, night or day.
    if (!aids::highContrast()) {
        // Four rounded rectangles, each a pixel larger at 1× than the one before, with alphas of
        // 27, 20, 13 and 6. They overlap, so the shade is deepest next to the card and fades
        // outwards. All of them sit one scaled pixel low, and the card painted afterwards covers
        // their middle.
        for (int i = 1; i <= 4; ++i) {
            const double out = px(i);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(10, 16, 40, 34 - 7 * i));
            p.drawRoundedRect(QRectF(card).adjusted(-out, -out + px(1), out, out + px(1)), radius + out, radius + out);
        }
    }
    // A pen is centred on its path, so the card is drawn half a line further in to keep the whole
    // frame inside the rectangle. At 1× the line is 1 and the inset 0.5; in high contrast they are
    // 2 and 1.
    const double line = std::max(1, px(aids::highContrast() ? 2 : 1));
    p.setPen(QPen(colours.frame, line));
    p.setBrush(colours.card);
    p.drawRoundedRect(QRectF(card).adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
    if (ruleAt > card.top()) {
        p.setPen(QPen(colours.rule, std::max(1, px(1))));
        p.drawLine(QPointF(card.left() + px(16), ruleAt), QPointF(card.right() - px(16), ruleAt));
    }
    p.restore();
}

} // namespace look

namespace {

using look::px;

// A length of the desktop's style, at the game's size: the metrics that are lengths, the others as they are.
bool isLength(QStyle::PixelMetric metric)
{
    // A metric left out of this list is passed on unscaled, which is right for counts, flags and
    // values that are not in pixels. One that is a length has to be added here, or it stays at the
    // desktop's size while its neighbours grow.
    switch (metric) {
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_ButtonDefaultIndicator:
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_ButtonShiftHorizontal:
    case QStyle::PM_ButtonShiftVertical:
    case QStyle::PM_DefaultFrameWidth:
    case QStyle::PM_SpinBoxFrameWidth:
    case QStyle::PM_ComboBoxFrameWidth:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderControlThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_FocusFrameVMargin:
    case QStyle::PM_FocusFrameHMargin:
    case QStyle::PM_ToolTipLabelFrameWidth:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_ButtonIconSize:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_LargeIconSize:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_LayoutHorizontalSpacing:
    case QStyle::PM_LayoutVerticalSpacing:
    case QStyle::PM_TextCursorWidth:
    case QStyle::PM_ScrollView_ScrollBarSpacing:
    case QStyle::PM_DialogButtonsSeparator:
    case QStyle::PM_DialogButtonsButtonWidth:
    case QStyle::PM_DialogButtonsButtonHeight:
    case QStyle::PM_LineEditIconSize:
    case QStyle::PM_LineEditIconMargin:
        return true;
    default:
        return false;
    }
}

// At a scale of 1.5 a frame of 10 becomes 15, while -1 and 0 come back unchanged. A positive
// length never drops below 1, so a thin border cannot vanish at a small scale.
int scaledMetric(QStyle::PixelMetric metric, int value)
{
    // Negative values mean "ask elsewhere" (the layout spacing of some styles); zero stays zero.
    return isLength(metric) && value > 0 ? std::max(1, px(value)) : value;
}

// The sizes of the panels' controls, designed at 1×.
constexpr int kIndicator = 16;
// These are designed lengths and have to go through px before they are used. The size, rectangle
// and painting code all take them from here, so changing one moves all three together.
constexpr int kLabelSpacing = 6;
constexpr int kHandle = 16;
constexpr int kGroove = 6;
constexpr int kTick = 4;
constexpr int kScrollBar = 10;
constexpr int kButtonPadX = 16;
constexpr int kButtonPadY = 4;

// The control without the ring kept free for the keyboard's mark. At 1× the ring is 3 wide, so a
// control of 100 by 30 leaves 94 by 24 to draw in.
QRect inside(const QRect &rect)
{
    const int room = GameStyle::markRoom();
    return rect.adjusted(room, room, -room, -room);
}

bool hasFocus(const QStyleOption *option)
{
    return option->state & QStyle::State_HasFocus;
}

bool enabled(const QStyleOption *option)
{
    return option->state & QStyle::State_Enabled;
}

// The keyboard's mark: a ring in the room round the control, the same on every control of every panel.
void drawMark(QPainter *p, const QRect &rect)
{
    const look::Ink colours = look::ink();
    const double width = std::max(1, px(colours.markWidth));
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(colours.mark, width));
    p->setBrush(Qt::NoBrush);
    // Half the pen's width inwards keeps the ring within the control's rectangle, where it is not
    // clipped. At 1× the usual ring is 2 wide in a room of 3, which leaves a pixel of air before
    // the control; in high contrast it is 3 wide and fills the room.
    const double half = width / 2;
    p->drawRoundedRect(QRectF(rect).adjusted(half, half, -half, -half), px(6), px(6));
    p->restore();
}

// The square of a check box or radio button: at the left, one scaled pixel in from the mark's
// room, and centred in the height. At 1×, a control of 100 by 26 at the origin gives a square of
// 16 at (4, 5).
QRect indicatorRect(const QRect &rect)
{
    const QRect in = inside(rect);
    const int size = px(kIndicator);
    return { in.left() + px(1), in.top() + (in.height() - size) / 2, size, size };
}

// Draws the indicator alone, filling option->rect, so a caller that has the whole control must
// first narrow the rectangle to the indicator's.
void drawCheck(QPainter *p, const QStyleOption *option, bool radio)
{
    const look::Ink colours = look::ink();
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // A partly checked box counts as on and gets the same tick as a checked one.
    const bool on = option->state & (QStyle::State_On | QStyle::State_NoChange);
    const QColor accent = enabled(option) ? colours.accent : colours.dim;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(on ? accent : (enabled(option) ? colours.edge : colours.dim), std::max(1.0, 1.5 * aids::scale())));
    // The pressed shade shows on an empty box and on a radio button's disc; a check box that is on
    // replaces it with the accent below.
    p->setBrush(option->state & QStyle::State_Sunken ? colours.pressed : colours.card);
    if (radio) {
        p->drawEllipse(box);
        if (on) {
            p->setPen(Qt::NoPen);
            p->setBrush(accent);
            // The dot's radius is taken from the box and not from px, so it stays in proportion to
            // the circle: 0.27 of the width, a little over half the circle's own radius.
            const double r = box.width() * 0.27;
            p->drawEllipse(box.center(), r, r);
        }
    } else {
        const double corner = px(4);
        if (on)
            p->setBrush(accent);
        p->drawRoundedRect(box, corner, corner);
        if (on) {
            QPainterPath tick;
            // The corners of the tick are fractions of the box, so it keeps its shape at every
            // size. The path is open and drawn with a pen alone; a brush would fill the angle
            // between its two strokes.
            tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
            tick.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.30);
            p->setPen(
                QPen(colours.card, std::max(1.5, 2.0 * aids::scale()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->setBrush(Qt::NoBrush);
            p->drawPath(tick);
        }
    }
    p->restore();
}

// The parts of a panel's horizontal slider: the track the handle runs along, the handle, the tick marks' row.
struct SliderParts
{
    QRect groove; // the whole run of the handle, as tall as the handle
    QRect handle;
    int ticksTop = 0;
};

// Where the parts of a slider lie, for hit tests and painting alike. At 1×, a slider of 126 by 30
// at the origin has its groove at (3, 3), 120 wide and 18 tall. With a range of 0 to 100 and a
// position of 50, the handle's left edge has a run of 104, so the handle stands 52 along, at x =
// 55. The ticks begin at y = 22.
SliderParts sliderParts(const QStyleOptionSlider *slider)
{
    const QRect in = inside(slider->rect);
    const int handle = px(kHandle);
    SliderParts parts;
    parts.groove = QRect(in.left(), in.top(), in.width(), handle + px(2));
    // The run is that of the handle's left edge, so the handle's own width is taken off. It is
    // held at 0 for a slider narrower than its handle.
    const int run = std::max(0, parts.groove.width() - handle);
    const int at = QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition, run,
                                                   slider->upsideDown);
    parts.handle = QRect(parts.groove.left() + at, parts.groove.top() + px(1), handle, handle);
    // QRect::bottom() is the last row inside the rectangle, so the 1 steps past it before the
    // scaled gap is added.
    parts.ticksTop = parts.groove.bottom() + 1 + px(1);
    return parts;
}

struct ScrollParts
{
    QRect groove;
    QRect slider;
};

// The groove is the whole bar, since there are no arrow buttons to leave room for. The thumb's
// length shows how much of the content is in view, and its place is worked out over what remains
// of the groove.
ScrollParts scrollParts(const QStyleOptionSlider *bar)
{
    ScrollParts parts;
    parts.groove = bar->rect;
    const bool vertical = bar->orientation == Qt::Vertical;
    const int length = vertical ? parts.groove.height() : parts.groove.width();
    const int range = bar->maximum - bar->minimum;
    int thumb = length;
    // The content's full length is the range plus one page. With a groove of 200, a range of 300
    // and a page of 100, the thumb is 200 * 100 / 400 = 50; with a page of 10 it would be 6 and is
    // raised to 28 at 1×, enough to grab. The product is taken in 64 bits, as a long list could
    // overflow an int. With no range the thumb fills the groove.
    if (range > 0) {
        const qint64 page = std::max(1, bar->pageStep);
        thumb = int(std::clamp<qint64>(qint64(length) * page / (range + page), px(28), length));
    }
    const int at = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                                   bar->upsideDown);
    parts.slider = vertical ? QRect(parts.groove.left(), parts.groove.top() + at, parts.groove.width(), thumb)
                            : QRect(parts.groove.left() + at, parts.groove.top(), thumb, parts.groove.height());
    return parts;
}

} // namespace

// A null base makes QProxyStyle stand on the platform's default style. The listener is tied to
// this object, and its event is sent to hidden widgets as well, so that a panel opened later does
// not come up with its old measurements.
GameStyle::GameStyle(QStyle *desktops)
    : QProxyStyle(desktops)
{
    // Every control measures itself again at another size: the metrics are the size's.
    aids::onChange(this, [] {
        for (QWidget *widget : QApplication::allWidgets()) {
            QEvent change(QEvent::StyleChange);
            // sendEvent delivers before it returns, so the event may live on the stack; a posted
            // one would have to be allocated.
            QCoreApplication::sendEvent(widget, &change);
        }
    });
}

// May be called more than once: when the application already has a GameStyle the call does
// nothing, so the size listener is not registered twice. QApplication takes ownership of the new
// style.
void GameStyle::install()
{
    if (qobject_cast<GameStyle *>(QApplication::style()))
        return;
    // Over the desktop's own style, which draws everything outside the panels.
    QApplication::setStyle(new GameStyle(nullptr));
}

// True for an Overlay and for what lies inside it. The Overlay test comes before the window test,
// so an overlay that is itself a window still counts. The walk stops at the first window, which
// keeps a separate dialog or popup in the desktop's look even when its parent sits in a panel. A
// null widget is outside.
bool GameStyle::inPanel(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const Overlay *>(w))
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

// The width of the free ring round each panel control. sizeFromContents adds it on both sides and
// inside() takes it off again, so the two have to use this same value.
int GameStyle::markRoom()
{
    return px(3);
}

// The panel's answers are already scaled and return at once. Whatever leaves the switch, or comes
// from outside a panel, takes the base style's value and is scaled once at the end; sending a
// panel value through there as well would scale it twice.
int GameStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (inPanel(widget)) {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return px(kIndicator);
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return px(kLabelSpacing);
        case PM_SliderThickness:
        case PM_SliderControlThickness:
            return px(kHandle + 2);
        case PM_SliderLength:
            return px(kHandle);
        case PM_SliderTickmarkOffset:
            return px(1);
        case PM_ScrollBarExtent:
            return px(kScrollBar);
        case PM_ScrollBarSliderMin:
            return px(28);
        case PM_ScrollView_ScrollBarSpacing:
            return px(4);
        case PM_ScrollView_ScrollBarOverlap:
            return 0;
        case PM_DefaultFrameWidth:
            // A list the keyboard can scroll has the mark's room round it.
            return qobject_cast<const QAbstractScrollArea *>(widget) ? markRoom() : 0;
        case PM_ButtonMargin:
            return px(kButtonPadX);
        // Zero for the shifts keeps a button's label still while it is pressed, and zero for the
        // focus frame adds no second margin to the mark's room.
        case PM_ButtonDefaultIndicator:
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
        case PM_FocusFrameHMargin:
        case PM_FocusFrameVMargin:
            return 0;
        default:
            break;
        }
    }
    return scaledMetric(metric, QProxyStyle::pixelMetric(metric, option, widget));
}

// The reverse of subElementRect: what is added here round the contents is what is taken off there.
// At 1×, a button text of 60 by 20 asks for 60 + 6 + 32 + 2 = 100 by 20 + 6 + 8 + 2 = 36: the
// mark's room, the padding and the border.
QSize GameStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                                  const QWidget *widget) const
{
    if (inPanel(widget)) {
        const int room = 2 * markRoom();
        switch (type) {
        case CT_PushButton:
            return { contents.width() + room + 2 * px(kButtonPadX) + 2 * px(1),
                     contents.height() + room + 2 * px(kButtonPadY) + 2 * px(1) };
        // The extra pixel on the left is the offset indicatorRect uses. At 1×, a label of 80 by 14
        // gives 6 + 1 + 16 + 6 + 80 = 109 wide and 6 + 18 = 24 tall, and the contents rectangle
        // for that size is 80 wide again.
        case CT_CheckBox:
        case CT_RadioButton:
            return { room + px(1) + px(kIndicator) + px(kLabelSpacing) + contents.width(),
                     room + std::max(px(kIndicator) + px(2), contents.height()) };
        // At least four handles wide, so that the handle has some way to travel. Ticks below add a
        // gap, the tick and a pixel under it: at 1× the height goes from 24 to 30. Ticks above get
        // no row of their own.
        case CT_Slider: {
            const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
            const bool ticks = slider && (slider->tickPosition & QSlider::TicksBelow);
            return { std::max(contents.width(), room + px(kHandle) * 4),
                     room + px(kHandle + 2) + (ticks ? px(1 + kTick + 1) : 0) };
        }
        // The size comes back as it was asked for, so the base style cannot add length for arrow
        // buttons that are not drawn.
        case CT_ScrollBar:
            return contents;
        default:
            break;
        }
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

// Splits a control into the parts that sizeFromContents has made room for. The right edges are
// inclusive, as QRect has them, hence the + 1 wherever a width or the next left edge is worked
// out.
QRect GameStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (inPanel(widget)) {
        switch (element) {
        case SE_CheckBoxIndicator:
        case SE_RadioButtonIndicator:
            return indicatorRect(option->rect);
        case SE_CheckBoxContents:
        case SE_RadioButtonContents: {
            const QRect in = inside(option->rect);
            const int left = indicatorRect(option->rect).right() + 1 + px(kLabelSpacing);
            return { left, in.top(), std::max(0, in.right() - left + 1), in.height() };
        }
        case SE_CheckBoxFocusRect:
        case SE_RadioButtonFocusRect:
        case SE_PushButtonFocusRect:
        // A click anywhere on the control counts, on its label and in the ring round it too.
        case SE_CheckBoxClickRect:
        case SE_RadioButtonClickRect:
            return option->rect;
        case SE_PushButtonContents:
            return inside(option->rect).adjusted(px(kButtonPadX), px(kButtonPadY), -px(kButtonPadX), -px(kButtonPadY));
        default:
            break;
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect GameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                const QWidget *widget) const
{
    // A frame with a caption, as the layouts mean it whatever the desktop's style: the caption at its top left on
    // the border, which runs through the middle of the caption's line (some styles set it above the border, where
    // what the layout puts 16 pixels below the frame's top would lie on the border).
    if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        control == CC_GroupBox && box && !inPanel(widget) && !(box->features & QStyleOptionFrame::Flat)) {
        const int line = box->fontMetrics.height();
        switch (sub) {
        case SC_GroupBoxFrame:
            return box->rect.adjusted(0, line / 2, 0, 0);
        case SC_GroupBoxLabel: {
            // The text gets two scaled pixels of air on either side, where the border is left out.
            // The width is capped so that a long caption stays within the box, six scaled pixels
            // from each end.
            const int wide = box->fontMetrics.horizontalAdvance(box->text) + 2 * px(2);
            return { box->rect.left() + px(6), box->rect.top(), std::min(wide, box->rect.width() - px(12)), line };
        }
        case SC_GroupBoxContents:
            return box->rect.adjusted(px(2), line, -px(2), -px(2));
        default:
            break;
        }
    }
    if (inPanel(widget)) {
        // For a panel's slider or scroll bar a part not named below gets an empty rectangle and
        // not the base style's, whose geometry would not fit the parts painted here.
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            if (control == CC_Slider) {
                const SliderParts parts = sliderParts(slider);
                switch (sub) {
                case SC_SliderGroove:
                    return parts.groove;
                case SC_SliderHandle:
                    return parts.handle;
                case SC_SliderTickmarks:
                    return { parts.groove.left(), parts.ticksTop, parts.groove.width(), px(kTick) };
                default:
                    return {};
                }
            }
            if (control == CC_ScrollBar) {
                const ScrollParts parts = scrollParts(slider);
                const bool vertical = slider->orientation == Qt::Vertical;
                switch (sub) {
                case SC_ScrollBarGroove:
                    return parts.groove;
                case SC_ScrollBarSlider:
                    return parts.slider;
                // The pieces before and after the thumb end a pixel short of it, since QRect's
                // corners are inclusive. With the thumb at the very start the first piece has a
                // height or width of 0 and contains no point, so a click there cannot page.
                case SC_ScrollBarSubPage:
                    return vertical
                        ? QRect(parts.groove.topLeft(), QPoint(parts.groove.right(), parts.slider.top() - 1))
                        : QRect(parts.groove.topLeft(), QPoint(parts.slider.left() - 1, parts.groove.bottom()));
                case SC_ScrollBarAddPage:
                    return vertical
                        ? QRect(QPoint(parts.groove.left(), parts.slider.bottom() + 1), parts.groove.bottomRight())
                        : QRect(QPoint(parts.slider.right() + 1, parts.groove.top()), parts.groove.bottomRight());
                default:
                    // No arrows: the wheel, the keys and the track page it.
                    return {};
                }
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

// Tests the parts through subControlRect, so the pointer meets them where they are painted.
QStyle::SubControl GameStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                    const QPoint &at, const QWidget *widget) const
{
    if (inPanel(widget) && (control == CC_Slider || control == CC_ScrollBar)) {
        // The order matters for the slider: its groove spans the handle's whole run, so testing it
        // first would hide the handle. A scroll bar's three pieces do not overlap. The unused
        // third place for the slider is SC_None, which the loop passes over.
        const SubControl parts[] = { control == CC_Slider ? SC_SliderHandle : SC_ScrollBarSlider,
                                     control == CC_Slider ? SC_SliderGroove : SC_ScrollBarSubPage,
                                     control == CC_Slider ? SC_None : SC_ScrollBarAddPage };
        for (SubControl part : parts) {
            if (part != SC_None && subControlRect(control, option, part, widget).contains(at))
                return part;
        }
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, at, widget);
}

// In a panel a left click on the slider sets its value directly, and no button is left to step it
// by a page.
int GameStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returned) const
{
    if (inPanel(widget)) {
        switch (hint) {
        case SH_ScrollView_FrameOnlyAroundContents:
            return false; // the mark goes round the list and its bar alike
        case SH_Slider_AbsoluteSetButtons:
            return Qt::LeftButton; // the handle goes where the player clicks
        case SH_Slider_PageSetButtons:
            return Qt::NoButton;
        default:
            break;
        }
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

// Returning without drawing is how the desktop's own decoration is kept out of a panel. An element
// missing from the switch falls through to the base style and appears in the desktop's look.
void GameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (inPanel(widget)) {
        switch (element) {
        case PE_IndicatorCheckBox:
            drawCheck(painter, option, false);
            return;
        case PE_IndicatorRadioButton:
            drawCheck(painter, option, true);
            return;
        case PE_FrameFocusRect:
            return; // the mark is drawn round the whole control
        // A frame in a panel is nothing but the keyboard's mark, so an unfocused one stays bare.
        // The widget is asked too, because the option handed over may lack the focus state.
        case PE_Frame:
            if (hasFocus(option) || (widget && widget->hasFocus()))
                drawMark(painter, option->rect);
            return;
        case PE_PanelScrollAreaCorner:
        case PE_FrameDefaultButton:
        case PE_PanelButtonCommand:
            return;
        default:
            break;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Draws buttons, check boxes and radio buttons whole, text and mark included, so their bevel and
// label elements are not asked for separately here. The mark comes last and goes round the full
// rectangle, outside the part the control is drawn in.
void GameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (inPanel(widget)) {
        const look::Ink colours = look::ink();
        switch (element) {
        case CE_PushButton:
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                // No fill of its own for the button the keyboard is on: the mark says where it is.
                const QRectF bevel = QRectF(inside(button->rect)).adjusted(0.5, 0.5, -0.5, -0.5);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                // Pressed or switched on wins over the pointer's shade, so a checkable button that
                // is on does not look released under the pointer. A disabled button takes no hover
                // shade.
                const bool down = button->state & (State_Sunken | State_On);
                const bool over = (button->state & State_MouseOver) && enabled(button);
                painter->setPen(QPen(enabled(button) ? colours.edge : colours.dim, std::max(1, px(1))));
                painter->setBrush(down ? colours.pressed : over ? colours.hover : colours.card);
                painter->drawRoundedRect(bevel, px(6), px(6));
                painter->restore();
                drawItemText(painter, subElementRect(SE_PushButtonContents, button, widget),
                             Qt::AlignCenter | Qt::TextShowMnemonic, button->palette, enabled(button), button->text,
                             QPalette::ButtonText);
                if (hasFocus(button))
                    drawMark(painter, button->rect);
            }
            return;
        case CE_CheckBox:
        case CE_RadioButton:
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                // The option is const and drawCheck fills whatever rectangle it is given, so a
                // copy carries the indicator's rectangle, with the state flags intact. The
                // original keeps the full one for the text and the mark.
                QStyleOptionButton indicator = *button;
                indicator.rect = indicatorRect(button->rect);
                drawCheck(painter, &indicator, element == CE_RadioButton);
                const QRect text = subElementRect(element == CE_CheckBox ? SE_CheckBoxContents : SE_RadioButtonContents,
                                                  button, widget);
                drawItemText(painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button->palette,
                             enabled(button), button->text, QPalette::WindowText);
                if (hasFocus(button))
                    drawMark(painter, button->rect);
            }
            return;
        default:
            break;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Paints from the same geometry as subControlRect: through that method for a captioned frame,
// through sliderParts and scrollParts in a panel. Flat group boxes, and those inside a panel, go
// to the base style.
void GameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        control == CC_GroupBox && box && !inPanel(widget) && !(box->features & QStyleOptionFrame::Flat)) {
        // A thin border in the desktop's outline colour, broken where the caption stands on it, and the caption.
        // (Drawn here: a style may move its own border down by a caption's height.)
        const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Cutting the caption out of the clip leaves the gap in the border without painting a
        // background over it, so whatever lies behind the box shows through.
        painter->setClipRegion(QRegion(box->rect) - QRegion(caption));
        const double line = std::max(1, px(1));
        painter->setPen(QPen(box->palette.color(QPalette::Window).darker(140), line));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget))
                                     .adjusted(line / 2, line / 2, -line / 2, -line / 2),
                                 px(2), px(2));
        // The clip must go before the caption is drawn, as it shuts out exactly the caption's
        // rectangle.
        painter->restore();
        drawItemText(painter, caption, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                     enabled(box), box->text, QPalette::WindowText);
        return;
    }
    if (inPanel(widget)) {
        const look::Ink colours = look::ink();
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control == CC_Slider && slider) {
            const SliderParts parts = sliderParts(slider);
            const QColor accent = enabled(slider) ? colours.accent : colours.dim;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            const double groove = px(kGroove);
            const double middle = parts.handle.center().y() + 0.5;
            // These are the places of the handle's centre at the two ends of its run and at
            // present. At 1×, a groove 120 wide from x = 3 gives 11 and 115, and a handle at 55
            // gives 63. The track reaches half its thickness past both ends, for the rounded caps.
            const double from = parts.groove.left() + px(kHandle) / 2.0;
            const double to = parts.groove.right() + 1 - px(kHandle) / 2.0;
            const double at = parts.handle.left() + px(kHandle) / 2.0;
            painter->setPen(Qt::NoPen);
            painter->setBrush(colours.track);
            painter->drawRoundedRect(QRectF(from - groove / 2, middle - groove / 2, to - from + groove, groove),
                                     groove / 2, groove / 2);
            painter->setBrush(accent);
            painter->drawRoundedRect(QRectF(from - groove / 2, middle - groove / 2, at - from + groove, groove),
                                     groove / 2, groove / 2);
            // The interval has to be above zero, or the loop would not advance; a slider without
            // one gets no ticks.
            if (slider->tickPosition & QSlider::TicksBelow && slider->tickInterval > 0) {
                painter->setPen(QPen(colours.edge, std::max(1, px(1))));
                // The same run as in sliderParts, so each tick falls under the handle's centre at
                // that value. From 0 to 100 in steps of 25 with a run of 104, the offsets are 0,
                // 26, 52, 78 and 104.
                const int run = std::max(0, parts.groove.width() - px(kHandle));
                for (int v = slider->minimum; v <= slider->maximum; v += slider->tickInterval) {
                    const double x = from
                        + QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, v, run, slider->upsideDown);
                    painter->drawLine(QPointF(x, parts.ticksTop), QPointF(x, parts.ticksTop + px(kTick)));
                }
            }
            // The ring is drawn half its width inwards, so the painted handle does not exceed the
            // rectangle that hit tests use.
            const double ring = std::max(1.0, 2.0 * aids::scale());
            painter->setPen(QPen(accent, ring));
            painter->setBrush(slider->state & State_Sunken ? colours.pressed : colours.card);
            painter->drawEllipse(QRectF(parts.handle).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
            painter->restore();
            if (hasFocus(slider))
                drawMark(painter, slider->rect);
            return;
        }
        if (control == CC_ScrollBar && slider) {
            const ScrollParts parts = scrollParts(slider);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            // Half the shorter side gives fully rounded ends whichever way the bar lies: a radius
            // of 5 for a bar 10 thick.
            const double round = std::min(parts.groove.width(), parts.groove.height()) / 2.0;
            painter->setBrush(colours.hover);
            painter->drawRoundedRect(QRectF(parts.groove), round, round);
            // The thumb darkens when the pointer is on the thumb itself, not merely somewhere over
            // the bar, and also while the bar is pressed.
            const bool active = (slider->activeSubControls & SC_ScrollBarSlider) && (slider->state & State_MouseOver);
            painter->setBrush(active || (slider->state & State_Sunken) ? colours.edge : colours.frame);
            // With nothing to scroll the thumb would cover the whole groove, so the empty track is
            // shown instead.
            if (slider->maximum > slider->minimum)
                painter->drawRoundedRect(QRectF(parts.slider), round, round);
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Without the hover attribute a widget is not repainted as the pointer enters or leaves it, and
// the hover colours would show late or not at all. The parents are looked at when this runs, so a
// widget polished before it is put into a panel does not get the attribute from that call.
void GameStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Buttons, boxes and bars of a panel answer the pointer passing over them.
    if (inPanel(widget))
        widget->setAttribute(Qt::WA_Hover);
}
